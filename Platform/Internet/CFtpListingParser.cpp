/*
 * Turns the raw bytes of a folder listing into entries. clParse cuts the bytes into lines and
 * hands each one to a reader: the MLSD reader when the listing answers MLSD, else the Unix reader
 * first and the DOS reader when that one refuses. A reader fills the entry it is given and answers
 * whether the line had its form. clParse then drops entries without a usable name and marks the
 * hidden ones. Nothing of a listing is kept between calls, so today's date has to come from the
 * caller.
 */
#include "Platform/Internet/CFtpListingParser.h"

#include "Platform/Internet/CFtpNameCodec.h"

#include <QRegularExpression>

namespace {

bool fMlsdEntry(const QByteArray& baLine, const CFtpNameCodec& clCodec, CFtpFileEntry& clEntry)
{
    // The facts end at the first blank; the name is everything after it.
    const qsizetype iBlank = baLine.indexOf(' ');
    // No blank gives -1 and a blank in front gives 0. Either way there are no facts, so the line
    // is refused.
    if (iBlank <= 0)
        return false;
    QByteArray baType;
    for (const QByteArray& baFact : baLine.left(iBlank).split(';')) {
        const qsizetype iEquals = baFact.indexOf('=');
        // Also skips the empty piece that split leaves after the closing ";" of the facts.
        if (iEquals <= 0)
            continue;
        const QByteArray baName = baFact.left(iEquals).toLower();
        const QByteArray baValue = baFact.mid(iEquals + 1);
        // "modify=20260102103000" gives 2026-01-02 from the first 8 digits and 10:30:00 from the
        // next 6; a fraction of a second behind them is ignored. A size that is no number leaves
        // iSize at 0 and fSizeKnown false.
        if (baName == "type")
            baType = baValue.toLower();
        else if (baName == "size")
            clEntry.iSize = baValue.toLongLong(&clEntry.fSizeKnown);
        else if (baName == "modify")
            clEntry.clTime = QDateTime(QDate::fromString(QString::fromLatin1(baValue.left(8)), QStringLiteral("yyyyMMdd")),
                                       QTime::fromString(QString::fromLatin1(baValue.mid(8, 6)), QStringLiteral("HHmmss")),
                                       Qt::UTC);
    }
    // "cdir" and "pdir" stand for the listed folder itself and its parent, whatever name the line
    // carries. Without a type, file and folder could not be told apart.
    if (baType.isEmpty() || baType == "cdir" || baType == "pdir")
        return false;
    clEntry.fDirectory = baType == "dir";
    // Only the first blank separates, so further blanks stay part of the name.
    clEntry.clStrName = clCodec.clStrDecode(baLine.mid(iBlank + 1));
    return true;
}

int iMonth(const QString& clStrMonth)
{
    static const QStringList s_clStrMonths = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                              QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                              QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                              QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    // An unknown month gives -1 + 1 = 0, which the caller takes as no match; "mar" has index 2 and
    // gives 3.
    return int(s_clStrMonths.indexOf(clStrMonth.toLower())) + 1;
}

bool fUnixEntry(const QString& clStrLine, const QDate& dtToday, CFtpFileEntry& clEntry)
{
    // Type and rights, links, owner (and group), size, month, day, time or year, one blank, name.
    static const QRegularExpression s_clUnix(QStringLiteral(
        "^([-dlbcps])[-rwxsStT]{9}\\S*\\s+\\d+\\s+(?:\\S+\\s+){1,2}(\\d+)\\s+([A-Za-z]{3})\\s+(\\d{1,2})\\s+"
        "(?:(\\d{1,2}):(\\d{2})|(\\d{4})) (.+)$"));
    const QRegularExpressionMatch clMatch = s_clUnix.match(clStrLine);
    // Both refusals come before anything is written to clEntry, so the DOS reader gets it
    // untouched.
    const int iMonthNumber = clMatch.hasMatch() ? iMonth(clMatch.captured(3)) : 0;
    if (iMonthNumber == 0)
        return false;
    const int iDay = clMatch.captured(4).toInt();
    QString clStrName = clMatch.captured(8);
    // A link is listed as "name -> target" and only the name is kept: "a -> b/c" gives "a".
    if (clMatch.captured(1) == QLatin1String("l")) {
        const qsizetype iArrow = clStrName.indexOf(QLatin1String(" -> "));
        if (iArrow > 0)
            clStrName.truncate(iArrow);
    }
    // Group 7 is the year. When it is empty, the line matched through the time in groups 5 and 6.
    if (clMatch.capturedLength(7) > 0) {
        clEntry.clTime = QDateTime(QDate(clMatch.captured(7).toInt(), iMonthNumber, iDay), QTime(0, 0), Qt::UTC);
    } else {
        // Without a year the date lies within the last twelve months.
        QDate dtDate(dtToday.year(), iMonthNumber, iDay);
        // One day ahead is allowed because the server's local date may already be tomorrow in UTC.
        // With today 2026-01-02, "Jan 03" stays in 2026 and "Jan 04" becomes 2025.
        if (dtDate > dtToday.addDays(1))
            dtDate = QDate(dtToday.year() - 1, iMonthNumber, iDay);
        clEntry.clTime = QDateTime(dtDate, QTime(clMatch.captured(5).toInt(), clMatch.captured(6).toInt()), Qt::UTC);
    }
    clEntry.fDirectory = clMatch.captured(1) == QLatin1String("d");
    clEntry.iSize = clMatch.captured(2).toLongLong(&clEntry.fSizeKnown);
    // The number listed for a folder is not a file size. It stays in iSize, so fSizeKnown must be
    // asked first.
    clEntry.fSizeKnown = clEntry.fSizeKnown && !clEntry.fDirectory;
    clEntry.clStrName = clStrName;
    return true;
}

bool fDosEntry(const QString& clStrLine, CFtpFileEntry& clEntry)
{
    static const QRegularExpression s_clDos(QStringLiteral(
        "^(\\d{2})-(\\d{2})-(\\d{2,4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.+)$"));
    const QRegularExpressionMatch clMatch = s_clDos.match(clStrLine);
    if (!clMatch.hasMatch())
        return false;
    int iYear = clMatch.captured(3).toInt();
    // Two-digit years turn at 70: 26 gives 2026, 69 gives 2069, 70 gives 1970. Four digits are
    // taken as they are.
    if (iYear < 100)
        iYear += iYear < 70 ? 2000 : 1900;
    // In the twelve-hour form 12 counts as 0 before "pm" adds 12: 12:30AM is 0:30, 12:30PM is
    // 12:30 and 01:05PM is 13:05.
    int iHour = clMatch.captured(4).toInt() % (clMatch.capturedLength(6) > 0 ? 12 : 24);
    if (clMatch.captured(6).compare(QLatin1String("pm"), Qt::CaseInsensitive) == 0)
        iHour += 12;
    clEntry.clTime = QDateTime(QDate(iYear, clMatch.captured(1).toInt(), clMatch.captured(2).toInt()),
                               QTime(iHour, clMatch.captured(5).toInt()), Qt::UTC);
    clEntry.fDirectory = clMatch.captured(7) == QLatin1String("<DIR>");
    // For a folder no number is read, so fSizeKnown keeps its default of false.
    clEntry.iSize = clEntry.fDirectory ? 0 : clMatch.captured(7).toLongLong(&clEntry.fSizeKnown);
    clEntry.clStrName = clMatch.captured(8);
    return true;
}

} // namespace

namespace CFtpListingParser {

QList<CFtpFileEntry> clParse(const QByteArray& baListing, bool fMlsd, bool fCut, const CFtpNameCodec& clCodec,
                             const QDate& dtToday)
{
    // Even an empty listing splits into one empty piece, so last() below has something to read. A
    // last line without a line end is kept when the listing was not cut.
    QList<QByteArray> abaLines = baListing.split('\n');
    // The text after the last line end is an incomplete line when the listing was cut.
    if (fCut || abaLines.last().isEmpty())
        abaLines.removeLast();
    QList<CFtpFileEntry> aclEntries;
    for (QByteArray& baLine : abaLines) {
        // Lines end in CR LF on the wire; a CR left here would become part of an MLSD name.
        if (baLine.endsWith('\r'))
            baLine.chop(1);
        CFtpFileEntry clEntry;
        bool fKnown = false;
        if (fMlsd) {
            fKnown = fMlsdEntry(baLine, clCodec, clEntry);
        } else {
            const QString clStrLine = clCodec.clStrDecode(baLine);
            fKnown = fUnixEntry(clStrLine, dtToday, clEntry) || fDosEntry(clStrLine, clEntry);
        }
        if (!fKnown || clEntry.clStrName.isEmpty() || clEntry.clStrName == QLatin1String(".")
            || clEntry.clStrName == QLatin1String(".."))
            continue;
        clEntry.fHidden = clEntry.clStrName.startsWith(QLatin1Char('.'));
        aclEntries.append(clEntry);
    }
    return aclEntries;
}

} // namespace CFtpListingParser
