// Content types by file extension, looked up once per extension.
#include "Portwarden/WebServer/CContentType.h"

#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

QByteArray clLookUp(const QString& clStrExtension)
{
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

QByteArray clForExtension(const QString& clStrPath)
{
    const qsizetype iDot = clStrPath.lastIndexOf('.');
    if (iDot < 0 || clStrPath.indexOf('/', iDot) >= 0)
        return QByteArray();
    // Most requests ask for the type of the extension asked for last.
    thread_local QString s_clStrLastExtension;
    thread_local QByteArray s_clLastType;
    const QStringView clExtension = QStringView(clStrPath).mid(iDot);
    if (!s_clStrLastExtension.isNull() && clExtension.compare(s_clStrLastExtension, Qt::CaseInsensitive) == 0)
        return s_clLastType;
    const QString clStrExtension = clExtension.toString().toLower();
    s_clStrLastExtension = clStrExtension;
    s_clLastType = clLookUp(clStrExtension);
    return s_clLastType;
}

// The data libraries the generator writes for data views (qkDB<id>_<position>.js)
// are Windows-1252 text; a page in another encoding reads them rightly only
// when the answer says so.
bool fIsDataLibrary(const QString& clStrPath)
{
    if (!clStrPath.endsWith(QLatin1String(".js"), Qt::CaseInsensitive))
        return false;
    static const QRegularExpression s_clName(QStringLiteral("(^|/)qkDB[0-9]+_[0-9]+\\.js$"), QRegularExpression::CaseInsensitiveOption);
    return s_clName.match(clStrPath).hasMatch();
}

} // namespace

QByteArray CContentType::clForPath(const QString& clStrPath)
{
    QByteArray clType = clForExtension(clStrPath);
    if (!clType.isEmpty() && fIsDataLibrary(clStrPath))
        clType += "; charset=windows-1252";
    return clType;
}
