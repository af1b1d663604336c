// The content type of a served file, by the text from the last "." of its
// path, as the system's MIME database knows it; empty when it knows none.
#pragma once

#include <QByteArray>
#include <QString>

namespace CContentType {

QByteArray clForPath(const QString& clStrPath);
// The type of the file as served: an HTML page with characters beyond ASCII
// also names the charset its bytes are in, by the rule the templates are
// read and generated with, so the browser shows what the page holds. The
// size and time of the file say when a decision made before still holds.
QByteArray clForFile(const QString& clStrPath, qint64 iSize, qint64 iModified);

} // namespace CContentType
