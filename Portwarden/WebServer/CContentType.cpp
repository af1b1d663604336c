// Content types by file extension, looked up once per extension, and the
// charset of an HTML page, judged once per version of the file.
#include "Portwarden/WebServer/CContentType.h"

#include "Platform/System/CPageEncoding.h"

#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <algorithm>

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

// A page is judged by its first bytes at most: its head declares, and a
// longer page is UTF-8 or not from its start.
constexpr qint64 s_iScanLength = 4 << 20;
constexpr qsizetype s_iMaxKeptCharsets = 4096;

struct CCharsetDecision {
    qint64 iSize = -1;
    qint64 iModified = 0;
    QByteArray clCharset;
};

QByteArray clCharsetOf(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray clBytes = clFile.read(s_iScanLength);
    const bool fBeyondAscii = std::any_of(clBytes.begin(), clBytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return fBeyondAscii ? CPageEncoding::baCharset(CPageEncoding::clDetect(clBytes, true).eEncoding) : QByteArray();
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

QByteArray CContentType::clForFile(const QString& clStrPath, qint64 iSize, qint64 iModified)
{
    const QByteArray clType = clForPath(clStrPath);
    if (clType != "text/html")
        return clType;
    thread_local QHash<QString, CCharsetDecision> s_clDecisions;
    if (s_clDecisions.size() >= s_iMaxKeptCharsets && !s_clDecisions.contains(clStrPath))
        s_clDecisions.clear();
    CCharsetDecision& clDecision = s_clDecisions[clStrPath];
    if (clDecision.iSize != iSize || clDecision.iModified != iModified)
        clDecision = {iSize, iModified, clCharsetOf(clStrPath)};
    return clDecision.clCharset.isEmpty() ? clType : clType + "; charset=" + clDecision.clCharset;
}

QByteArray CContentType::clForPath(const QString& clStrPath)
{
    QByteArray clType = clForExtension(clStrPath);
    if (!clType.isEmpty() && fIsDataLibrary(clStrPath))
        clType += "; charset=windows-1252";
    return clType;
}
