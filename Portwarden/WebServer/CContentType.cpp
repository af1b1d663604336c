// Content types by file extension, looked up once per extension.
#include "Portwarden/WebServer/CContentType.h"

#include <QHash>
#include <QMimeDatabase>

QByteArray CContentType::clForPath(const QString& clStrPath)
{
    const qsizetype iDot = clStrPath.lastIndexOf('.');
    if (iDot < 0 || clStrPath.indexOf('/', iDot) >= 0)
        return QByteArray();
    const QString clStrExtension = clStrPath.mid(iDot).toLower();
    static QHash<QString, QByteArray> s_clCache;
    const auto it = s_clCache.constFind(clStrExtension);
    if (it != s_clCache.constEnd())
        return *it;
    static const QMimeDatabase s_clDatabase;
    const QList<QMimeType> clTypes = s_clDatabase.mimeTypesForFileName("x" + clStrExtension);
    const QByteArray clType = clTypes.isEmpty() ? QByteArray() : clTypes.first().name().toLatin1();
    s_clCache.insert(clStrExtension, clType);
    return clType;
}
