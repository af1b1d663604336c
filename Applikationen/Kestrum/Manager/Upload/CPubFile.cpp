/*
 * Keeps the display texts of a file record in step with its values. Each setter stores the raw
 * value and derives the matching text at once, so the getters just return finished strings.
 */
#include "Applikationen/Kestrum/Manager/Upload/CPubFile.h"

#include "BasicTools/ThousandsFormat.h"

#include <QDateTime>

namespace {

struct CPubFileKind {
    const char* pszExtension;
    const char* pszDescription;
};

// Extensions are compared whole and without regard to case, so ".htm" does not match ".html" and
// the order of the entries is free.
constexpr CPubFileKind s_aclPubFileKinds[] = {
    {".asp", "Serverseitiges Präsentationsdokument"},
    {".bmp", "Bilddatei"},
    {".class", "Java-Programm"},
    {".css", "Kaskadierendes Hypertext-Stylesheet-Dokument"},
    {".gif", "Bilddatei"},
    {".htm", "Präsentationsdokument"},
    {".html", "Präsentationsdokument"},
    {".hta", "Präsentationsdokument"},
    {".jar", "Java-Archiv"},
    {".jpg", "Bilddatei"},
    {".js", "Javascript-Bibliothek"},
    {".ocx", "ActiveX-Control"},
    {".php", "Serverseitiges Präsentationsdokument"},
    {".tmp", "Temporärdatei"},
    {".txt", "Textdatei"},
    {".vbs", "Visual Basic Script-Bibliothek"},
    {".wav", "Audiodatei"},
};

QString cStrPubFileTime(std::uint32_t ulTime)
{
    // The seconds are counted in UTC, but the text shows the local time of the machine.
    return QDateTime::fromSecsSinceEpoch(ulTime, Qt::UTC).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

QString CPubFile::cStrDescribe(const QString& clStrName, bool fDataView)
{
    // The last dot counts: "a.b.js" has the extension ".js". A name without a dot gets no
    // description.
    const qsizetype iDot = clStrName.lastIndexOf(QLatin1Char('.'));
    if (iDot < 0)
        return QString();
    const QString clStrExtension = clStrName.mid(iDot);
    // Data views are handled before the table, which would call their ".js" files an ordinary
    // library. Unlike other files, they get a general description even for an unknown extension.
    if (fDataView) {
        if (clStrExtension.compare(QLatin1String(".sdb"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Datensicht-Bibliothek Java");
        if (clStrExtension.compare(QLatin1String(".js"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Datensicht-Bibliothek Javascript");
        return QStringLiteral("Datensicht-Bibliothek");
    }
    for (const CPubFileKind& clKind : s_aclPubFileKinds)
        if (clStrExtension.compare(QLatin1String(clKind.pszExtension), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(clKind.pszDescription);
    return QString();
}

void CPubFile::vSetName(const QString& clStrName, bool fDataView)
{
    m_clStrName = clStrName;
    m_fDataView = fDataView;
    // The description depends on both the name and the data view flag, which is why one setter
    // takes the two together.
    m_clStrTypeDescription = cStrDescribe(clStrName, fDataView);
}

void CPubFile::vSetSize(std::int32_t lSize)
{
    m_lSize = lSize;
    // A damaged state file may hold a negative size: the sign stays in front of the groups.
    QString clStrDigits;
    // The size is widened to 64 bits before qAbs, because -2147483648 has no positive counterpart
    // in 32 bits.
    fFormatThousands(QString::number(qAbs(static_cast<qint64>(lSize))), clStrDigits);
    m_clStrSize = (lSize < 0 ? QStringLiteral("-") : QString()) + clStrDigits + QStringLiteral(" Bytes");
}

void CPubFile::vSetModified(std::uint32_t ulTime)
{
    m_ulModified = ulTime;
    // A time of 0 is converted like any other here and shows a date around the start of 1970,
    // whereas vSetPublished turns 0 into "-".
    m_clStrModified = cStrPubFileTime(ulTime);
}

void CPubFile::vSetPublished(std::uint32_t ulTime)
{
    m_ulPublished = ulTime;
    m_clStrPublished = ulTime != 0 ? cStrPubFileTime(ulTime) : QStringLiteral("-");
}
