// The content type of a served file, by the text from the last "." of its
// path, as the system's MIME database knows it; empty when it knows none.
#pragma once

#include <QByteArray>
#include <QString>

namespace CContentType {

QByteArray clForPath(const QString& clStrPath);

} // namespace CContentType
