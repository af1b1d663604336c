// Gives the applets of an HTML page a code base: a tag without one gets
// CODEBASE="<root folder>", an empty code base gets the root folder, another
// code base stays. The page is patched whole so that its length is right.
#pragma once

#include <QByteArray>

namespace CAppletCodebase {

QByteArray clPatch(const QByteArray& clPage, const QByteArray& clRoot);

} // namespace CAppletCodebase
