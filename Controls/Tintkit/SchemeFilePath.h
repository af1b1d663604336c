// Where a scheme file named by a caller lies: a bare file name means the
// file of that name in the program's own folder, anything else is a path.
#pragma once

#include <QString>

namespace Tintkit {

// The name and extension without the folder ("\" and "/" both separate).
QString cStrSchemeFileNamePart(const QString& clStrName);
// The path to open: a name whose file-name part differs from it (without
// regard to case) is used as it stands; a bare name is looked up in the
// program's folder, without regard to case when no file has its exact name.
QString cStrSchemeFilePath(const QString& clStrName);

} // namespace Tintkit
