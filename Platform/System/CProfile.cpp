/*
 * Reads and changes the entries of a settings file made of sections and keys. The file is parsed
 * anew for each read or write, while a snapshot parses it once for many lookups. A write checks
 * its input, takes the lock, reads the lines, changes them in memory and hands the whole text to
 * CAtomicFile. Lines keep their own text, so those a write does not concern keep their wording.
 * Names are compared without case, and where a key occurs twice in a section the first one counts.
 */
#include "Platform/System/CProfile.h"

#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CProfileException.h"

#include <QLockFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <list>
#include <map>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// How long a write waits for another program's write to finish.
constexpr int s_iLockTimeoutMs = 10000;

// One line of the file. Lines that are neither a section header nor an entry
// are kept only as text, so they go back into the file unchanged.
struct CLine {
    enum Kind { Other, Section, Entry };
    Kind eKind = Other;
    QString clStrText;
    QString clStrName;   // section or key, without the blanks around it
    QString clStrValue;  // entries only, without the blanks around it
};

CLine clParseLine(const QString& clStrText)
{
    CLine clLine;
    clLine.clStrText = clStrText;
    const QString clStrTrimmed = clStrText.trimmed();
    // A line that starts with "[" is never an entry, even if it holds a "=". "[ Main ] rest" names
    // the section "Main"; "[Main" without the closing bracket is kept as plain text.
    if (clStrTrimmed.startsWith(QLatin1Char('['))) {
        const qsizetype iClose = clStrTrimmed.indexOf(QLatin1Char(']'));
        if (iClose > 0) {
            clLine.eKind = CLine::Section;
            clLine.clStrName = clStrTrimmed.mid(1, iClose - 1).trimmed();
        }
        return clLine;
    }
    const qsizetype iEquals = clStrText.indexOf(QLatin1Char('='));
    // The first "=" divides the line, so " Port = 80=x" gives the key "Port" and the value "80=x".
    // A line that starts with "=" has no key and stays plain text.
    if (iEquals > 0) {
        const QString clStrKey = clStrText.left(iEquals).trimmed();
        if (!clStrKey.isEmpty()) {
            clLine.eKind = CLine::Entry;
            clLine.clStrName = clStrKey;
            clLine.clStrValue = clStrText.mid(iEquals + 1).trimmed();
        }
    }
    return clLine;
}

std::vector<CLine> aclParse(const QByteArray& baContent)
{
    std::vector<CLine> aclLines;
    const QString clStrContent = CCodePage::clStrFromAnsi(baContent);
    qsizetype iStart = 0;
    while (iStart < clStrContent.size()) {
        qsizetype iEnd = clStrContent.indexOf(QLatin1Char('\n'), iStart);
        // The last line may lack its line feed. A file that does end in one gets no extra empty
        // line, because iStart then equals the size and the loop stops.
        if (iEnd < 0)
            iEnd = clStrContent.size();
        qsizetype iLength = iEnd - iStart;
        // Accepts both CR LF and LF. The length test makes sure that the character looked at
        // belongs to this line and not to the one before.
        if (iLength > 0 && clStrContent.at(iEnd - 1) == QLatin1Char('\r'))
            --iLength;
        aclLines.push_back(clParseLine(clStrContent.mid(iStart, iLength)));
        iStart = iEnd + 1;
    }
    return aclLines;
}

QByteArray baCompose(const std::vector<CLine>& aclLines)
{
    QString clStrContent;
    // Each line is written with CR LF, the last one included, so a file with bare LF ends is
    // converted by its first write.
    for (const CLine& clLine : aclLines)
        clStrContent += clLine.clStrText + QStringLiteral("\r\n");
    return CCodePage::baToAnsi(clStrContent);
}

bool fSameName(const QString& clStrA, const QString& clStrB)
{
    return clStrA.compare(clStrB, Qt::CaseInsensitive) == 0;
}

QString clStrFileText(int iCause, long lOsError, const QString& clStrFileName)
{
    return CFileException(iCause, lOsError, clStrFileName).cStrGetErrorMessage();
}

[[noreturn]] void vThrowReadError(int iOsError, const QString& clStrFileName)
{
    const int iCause = CFileException::OsErrorToException(iOsError);
    throw CProfileException(QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden.\r\n%2")
                                .arg(clStrFileName, clStrFileText(iCause, iOsError, clStrFileName)),
                            iCause, iOsError, clStrFileName);
}

[[noreturn]] void vThrowWriteError(int iOsError, const QString& clStrFileName)
{
    // An error number of 0 names no system reason, so the general cause is used instead of
    // translating it.
    const int iCause = iOsError != 0 ? CFileException::OsErrorToException(iOsError) : int(CFileException::genericException);
    throw CProfileException(QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden.\r\n%2")
                                .arg(clStrFileName, clStrFileText(iCause, iOsError, clStrFileName)),
                            iCause, iOsError, clStrFileName);
}

// The whole file; empty when there is no such file.
QByteArray baReadFile(const QString& clStrFileName)
{
    const QByteArray baPath = clStrFileName.toLocal8Bit();
    const int iFd = ::open(baPath.constData(), O_RDONLY | O_CLOEXEC);
    if (iFd < 0) {
        // A missing file counts as empty: reads then give their defaults, and a write starts from
        // no lines. Any other error is raised, so that an unreadable file is not taken for an
        // empty one and overwritten.
        if (errno == ENOENT)
            return {};
        vThrowReadError(errno, clStrFileName);
    }
    QByteArray baContent;
    struct stat stInfo {};
    // Opening a folder for reading succeeds, so it is turned into an error here. The loop below
    // runs only while iError is 0.
    int iError = ::fstat(iFd, &stInfo) != 0 ? errno : (S_ISDIR(stInfo.st_mode) ? EISDIR : 0);
    char acBuffer[16384];
    while (iError == 0) {
        // A read interrupted by a signal (EINTR) sets no error and is tried again; a result of 0
        // is the end of the file.
        const ssize_t iRead = ::read(iFd, acBuffer, sizeof acBuffer);
        if (iRead > 0)
            baContent.append(acBuffer, iRead);
        else if (iRead == 0)
            break;
        else if (errno != EINTR)
            iError = errno;
    }
    ::close(iFd);
    // The error is raised only now because vThrowReadError does not return and would otherwise
    // leave the descriptor open.
    if (iError != 0)
        vThrowReadError(iError, clStrFileName);
    return baContent;
}

void vWriteFile(const QString& clStrFileName, const QByteArray& baContent)
{
    // Callers of the profile get the same exception type for reading and writing, with the
    // system's error number carried over.
    try {
        CAtomicFile::vWriteFile(clStrFileName, baContent);
    } catch (const CFileException& e) {
        vThrowWriteError(static_cast<int>(e.m_lOsError), clStrFileName);
    }
}

bool fHasLineBreak(const QString& clStr)
{
    return clStr.contains(QLatin1Char('\r')) || clStr.contains(QLatin1Char('\n'));
}

// Whether the entry would be read back as it is written.
bool fIsStorable(const QString& clStrSection, const QString& clStrKey, const QString* pclStrValue)
{
    // Each test matches a way the parser would misread the line. The section "a]b" would come back
    // as "a", the key "a=b" with the value "c" as the key "a" with the value "b=c", and a key
    // starting with "[" would not be an entry at all. A null value means removal and has nothing
    // to check.
    const QString clStrTrimmedKey = clStrKey.trimmed();
    return !fHasLineBreak(clStrSection) && !clStrSection.contains(QLatin1Char(']'))
        && !fHasLineBreak(clStrKey) && !clStrTrimmedKey.isEmpty() && !clStrKey.contains(QLatin1Char('='))
        && !clStrTrimmedKey.startsWith(QLatin1Char('['))
        && !(pclStrValue && fHasLineBreak(*pclStrValue));
}

// Where an entry lives: the line of the key (or none), and the line after
// which a new key of the section goes (or none when the section is missing).
struct CPlace {
    // Indexes into the parsed lines, with -1 for none; they hold only until a line is inserted or
    // erased.
    qsizetype iEntry = -1;
    qsizetype iInsertAfter = -1;
};

CPlace clFind(const std::vector<CLine>& aclLines, const QString& clStrSection, const QString& clStrKey)
{
    CPlace clPlace;
    bool fInSection = false;
    bool fInFirstSection = false;   // new keys go into the first of equally named sections
    const QString clStrWantedSection = clStrSection.trimmed();
    const QString clStrWantedKey = clStrKey.trimmed();
    for (qsizetype i = 0; i < qsizetype(aclLines.size()); ++i) {
        const CLine& clLine = aclLines[i];
        if (clLine.eKind == CLine::Section) {
            fInSection = fSameName(clLine.clStrName, clStrWantedSection);
            // Sections of the same name are all searched for the key, but only the first sets the
            // insert position, which is still -1 when that section is met.
            fInFirstSection = fInSection && clPlace.iInsertAfter < 0;
            if (fInFirstSection)
                clPlace.iInsertAfter = i;
        } else if (fInSection && clLine.eKind == CLine::Entry) {
            if (fInFirstSection)
                clPlace.iInsertAfter = i;
            if (fSameName(clLine.clStrName, clStrWantedKey)) {
                clPlace.iEntry = i;
                return clPlace;
            }
        }
    }
    return clPlace;
}

std::optional<QString> optReadValue(const QString& clStrFileName, const QString& clStrSection, const QString& clStrKey)
{
    const std::vector<CLine> aclLines = aclParse(baReadFile(clStrFileName));
    const CPlace clPlace = clFind(aclLines, clStrSection, clStrKey);
    if (clPlace.iEntry < 0)
        return std::nullopt;
    return aclLines[clPlace.iEntry].clStrValue;
}

} // namespace

CProfile::CProfile(const QString& clStrFileName)
    : m_clStrFileName(clStrFileName)
{
}

QString CProfile::GetString(const QString& clStrSection, const QString& clStrKey, const QString& clStrDefault) const
{
    return optReadValue(m_clStrFileName, clStrSection, clStrKey).value_or(clStrDefault);
}

namespace {

// An optional sign, then digits; what follows is ignored, no digits give 0.
int iParseProfileInt(const QString& clStrValue)
{
    // The value arrives trimmed, so the sign can only be the first character. "-12abc" gives -12,
    // and "-" or "abc" gives 0.
    qsizetype i = 0;
    const bool fNegative = clStrValue.startsWith(QLatin1Char('-'));
    if (fNegative || clStrValue.startsWith(QLatin1Char('+')))
        ++i;
    // Saturates instead of overflowing; the bound is one past INT_MAX so that INT_MIN stays reachable.
    const long long llLimit = static_cast<long long>(INT_MAX) + 1;
    long long llValue = 0;
    // Capping after each digit keeps the next product near 21474836480 at most, so long long
    // cannot overflow however many digits follow.
    for (; i < clStrValue.size() && clStrValue.at(i) >= QLatin1Char('0') && clStrValue.at(i) <= QLatin1Char('9'); ++i)
        llValue = qMin(llValue * 10 + (clStrValue.at(i).unicode() - '0'), llLimit);
    if (fNegative)
        llValue = -llValue;
    // "99999999999" was capped at 2147483648 and becomes 2147483647 here; with a minus sign it
    // becomes -2147483648, which fits.
    return static_cast<int>(qBound(static_cast<long long>(INT_MIN), llValue, static_cast<long long>(INT_MAX)));
}

} // namespace

int CProfile::GetInt(const QString& clStrSection, const QString& clStrKey, int iDefault) const
{
    const std::optional<QString> optValue = optReadValue(m_clStrFileName, clStrSection, clStrKey);
    // The default stands for a missing key only. A key that is there without digits, such as
    // "Port=", gives 0.
    return optValue ? iParseProfileInt(*optValue) : iDefault;
}

void CProfile::WriteString(const QString& clStrSection, const QString& clStrKey, const QString& clStrValue)
{
    vUpdate(clStrSection, clStrKey, &clStrValue);
}

void CProfile::WriteString(const QString& clStrSection, const QString& clStrKey, std::nullptr_t)
{
    // The null pointer tells vUpdate to remove the key. An empty string is a value of its own and
    // leaves the line "Key=" in the file.
    vUpdate(clStrSection, clStrKey, nullptr);
}

void CProfile::vCheckStorable(const QString& clStrSection, const QString& clStrKey, const QString* pclStrValue) const
{
    if (!fIsStorable(clStrSection, clStrKey, pclStrValue))
        throw CProfileException(QStringLiteral("Der Eintrag \"%1\" des Abschnitts \"%2\" kann nicht in der Einstellungsdatei %3 "
                                               "gespeichert werden: Abschnitt, Schlüssel und Wert dürfen keinen Zeilenumbruch "
                                               "enthalten, der Schlüssel darf nicht leer sein und kein \"=\" enthalten.")
                                    .arg(clStrKey, clStrSection, m_clStrFileName),
                                CFileException::genericException, 0, m_clStrFileName);
}

void CProfile::vLock(QLockFile& clLock) const
{
    if (clLock.tryLock(s_iLockTimeoutMs))
        return;
    // LockFailedError means that the lock was still held when the time-out ran out, so the user is
    // asked to try again later. Other lock errors are reported as a failure to write.
    if (clLock.error() == QLockFile::LockFailedError)
        throw CProfileException(QStringLiteral("Die Einstellungsdatei %1 wird gerade von einem anderen Programm geändert. "
                                               "Bitte versuchen Sie es später noch einmal.").arg(m_clStrFileName),
                                CFileException::sharingViolation, 0, m_clStrFileName);
    vThrowWriteError(errno, m_clStrFileName);
}

void CProfile::vUpdate(const QString& clStrSection, const QString& clStrKey, const QString* pclStrValue)
{
    // Checked before the lock is taken, so a refused entry neither waits for other programs nor
    // touches the file.
    vCheckStorable(clStrSection, clStrKey, pclStrValue);
    // The lock is a file of its own beside the settings file. The destructor releases it on each
    // way out, including the early return and exceptions.
    QLockFile clLock(m_clStrFileName + QStringLiteral(".lock"));
    vLock(clLock);

    // The file must be read while the lock is held. If two programs read first and locked later,
    // the second write would put back the old lines and lose the first one's change.
    std::vector<CLine> aclLines = aclParse(baReadFile(m_clStrFileName));
    const CPlace clPlace = clFind(aclLines, clStrSection, clStrKey);
    if (!pclStrValue) {
        // Removing a key that is not there ends without writing, so the file stays as it is.
        if (clPlace.iEntry < 0)
            return;
        aclLines.erase(aclLines.begin() + clPlace.iEntry);
    } else if (clPlace.iEntry >= 0) {
        CLine& clLine = aclLines[clPlace.iEntry];
        clLine.clStrValue = pclStrValue->trimmed();
        // The key keeps the spelling it has in the file, while blanks around it are dropped. The
        // value is written as given, and clStrValue holds the trimmed form a later parse would
        // yield.
        clLine.clStrText = clLine.clStrName + QLatin1Char('=') + *pclStrValue;
    } else {
        CLine clEntry = clParseLine(clStrKey.trimmed() + QLatin1Char('=') + *pclStrValue);
        // A missing section is added at the end of the file, its header before the entry.
        // Otherwise the new line goes right behind the position found, hence the + 1.
        if (clPlace.iInsertAfter < 0) {
            aclLines.push_back(clParseLine(QLatin1Char('[') + clStrSection.trimmed() + QLatin1Char(']')));
            aclLines.push_back(std::move(clEntry));
        } else {
            aclLines.insert(aclLines.begin() + clPlace.iInsertAfter + 1, std::move(clEntry));
        }
    }
    vWriteFile(m_clStrFileName, baCompose(aclLines));
}

namespace {

QString clStrEntryId(const QString& clStrSection, const QString& clStrKey)
{
    // Names read from the file cannot contain a line feed, so it divides the two parts without
    // doubt: "ab" with "c" and "a" with "bc" get different ids. The loops that build ids from
    // parsed lines must use the same form, or lookups miss.
    return clStrSection.trimmed().toLower() + QLatin1Char('\n') + clStrKey.trimmed().toLower();
}

} // namespace

void CProfile::WriteStrings(const QList<SEntry>& aclEntries)
{
    // The whole batch is checked first, so one entry that cannot be stored keeps all the others
    // from being written too.
    for (const SEntry& clEntry : aclEntries)
        vCheckStorable(clEntry.clStrSection, clEntry.clStrKey, &clEntry.clStrValue);
    QLockFile clLock(m_clStrFileName + QStringLiteral(".lock"));
    vLock(clLock);

    // The places clFind would find, looked up by hash; new lines wait beside
    // the line they follow so that no index moves.
    std::vector<CLine> aclLines = aclParse(baReadFile(m_clStrFileName));
    // Holds pointers into aclLines, so that vector must not grow or shrink from here on. New lines
    // go into lists instead, where adding one does not move the others.
    QHash<QString, CLine*> clEntries;
    QHash<QString, qsizetype> clInsertAfter;   // first section of each name: its last entry line
    // The key is the index of the existing line that the new lines follow.
    std::map<qsizetype, std::list<CLine>> clInserted;
    std::list<std::list<CLine>> aclNewSections;
    // Points into aclNewSections, a list for the same reason: its elements stay in place as more
    // sections are added.
    QHash<QString, std::list<CLine>*> clNewSections;
    QString clStrSection;
    bool fInSection = false;
    bool fFirstOfName = false;
    for (qsizetype i = 0; i < qsizetype(aclLines.size()); ++i) {
        CLine& clLine = aclLines[i];
        if (clLine.eKind == CLine::Section) {
            clStrSection = clLine.clStrName.toLower();
            fInSection = true;
            // As in clFind, a section name met again does not move the insert position, though its
            // entries can still be found.
            fFirstOfName = !clInsertAfter.contains(clStrSection);
            if (fFirstOfName)
                clInsertAfter.insert(clStrSection, i);
        } else if (fInSection && clLine.eKind == CLine::Entry) {
            if (fFirstOfName)
                clInsertAfter[clStrSection] = i;
            const QString clStrId = clStrSection + QLatin1Char('\n') + clLine.clStrName.toLower();
            // The first line with an id is kept, so a repeated key further down is neither found
            // nor changed.
            if (!clEntries.contains(clStrId))
                clEntries.insert(clStrId, &clLine);
        }
    }
    for (const SEntry& clEntry : aclEntries) {
        const QString clStrId = clStrEntryId(clEntry.clStrSection, clEntry.clStrKey);
        // This also finds lines added earlier in this loop. If the batch holds "Port" twice, first
        // 80 and then 81, one line "Port=81" results.
        if (CLine* pclLine = clEntries.value(clStrId)) {
            pclLine->clStrValue = clEntry.clStrValue.trimmed();
            pclLine->clStrText = pclLine->clStrName + QLatin1Char('=') + clEntry.clStrValue;
            continue;
        }
        const QString clStrWantedSection = clEntry.clStrSection.trimmed().toLower();
        std::list<CLine>* paclTarget = nullptr;
        if (clInsertAfter.contains(clStrWantedSection)) {
            // Further new keys of a section join the same list, so they keep the order of the
            // batch.
            paclTarget = &clInserted[clInsertAfter.value(clStrWantedSection)];
        } else if (!(paclTarget = clNewSections.value(clStrWantedSection))) {
            paclTarget = &aclNewSections.emplace_back();
            // The first entry for a new section decides how its header is spelled; later ones that
            // differ in case join it.
            paclTarget->push_back(clParseLine(QLatin1Char('[') + clEntry.clStrSection.trimmed() + QLatin1Char(']')));
            clNewSections.insert(clStrWantedSection, paclTarget);
        }
        paclTarget->push_back(clParseLine(clEntry.clStrKey.trimmed() + QLatin1Char('=') + clEntry.clStrValue));
        // Registers the new line, so that a later entry with the same id replaces its value
        // instead of adding a second line.
        clEntries.insert(clStrId, &paclTarget->back());
    }

    QString clStrContent;
    auto vAppend = [&clStrContent](const CLine& clLine) { clStrContent += clLine.clStrText + QStringLiteral("\r\n"); };
    // Indexes still match the lines as read, because nothing was inserted so far. New lines are
    // merged in behind their predecessor, and new sections follow at the end in the order they
    // first appeared.
    for (qsizetype i = 0; i < qsizetype(aclLines.size()); ++i) {
        vAppend(aclLines[i]);
        const auto it = clInserted.find(i);
        if (it != clInserted.end())
            std::for_each(it->second.begin(), it->second.end(), vAppend);
    }
    for (const std::list<CLine>& aclSection : aclNewSections)
        std::for_each(aclSection.begin(), aclSection.end(), vAppend);
    vWriteFile(m_clStrFileName, CCodePage::baToAnsi(clStrContent));
}

CProfile::CSnapshot CProfile::clReadSnapshot() const
{
    CSnapshot clSnapshot;
    QString clStrSection;
    // Entries above the first header belong to no section and are left out, as clFind does.
    bool fInSection = false;
    for (const CLine& clLine : aclParse(baReadFile(m_clStrFileName))) {
        if (clLine.eKind == CLine::Section) {
            clStrSection = clLine.clStrName.toLower();
            fInSection = true;
        } else if (fInSection && clLine.eKind == CLine::Entry) {
            const QString clStrId = clStrSection + QLatin1Char('\n') + clLine.clStrName.toLower();
            // Keeps the first of repeated keys, so a snapshot answers as a single read would.
            // Values written later do not appear in it.
            if (!clSnapshot.m_clValues.contains(clStrId))
                clSnapshot.m_clValues.insert(clStrId, clLine.clStrValue);
        }
    }
    return clSnapshot;
}

QString CProfile::CSnapshot::GetString(const QString& clStrSection, const QString& clStrKey, const QString& clStrDefault) const
{
    const auto it = m_clValues.constFind(clStrEntryId(clStrSection, clStrKey));
    // A key with an empty value gives the empty string; the default is for a missing key alone.
    return it == m_clValues.constEnd() ? clStrDefault : it.value();
}

int CProfile::CSnapshot::GetInt(const QString& clStrSection, const QString& clStrKey, int iDefault) const
{
    const auto it = m_clValues.constFind(clStrEntryId(clStrSection, clStrKey));
    return it == m_clValues.constEnd() ? iDefault : iParseProfileInt(it.value());
}

bool CProfile::CSnapshot::fHasKey(const QString& clStrSection, const QString& clStrKey) const
{
    return m_clValues.contains(clStrEntryId(clStrSection, clStrKey));
}
