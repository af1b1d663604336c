// The update lists. Update lists come from a server, so a list is used only
// when every key it needs is there and no entry leads out of its folders.
#include "BasicTools/CFileInfoList.h"

#include "BasicTools/CFileVersionInfo.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/VersionCompare.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CPellmoorException.h"
#include "Exception/CheckReport.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CFileStatus.h"
#include "Platform/System/CProfile.h"
#include "Platform/System/CProfileException.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

const QString s_clStrUpdateInfo = QStringLiteral("UpdateInfo");
const QString s_clStrIllegal = QStringLiteral("!illegal!");
const QString s_clStrUnknownVersion = QStringLiteral("!unknown!");
const QString s_clStrStampFormat = QStringLiteral("yyyyMMddHHmmss");
constexpr qsizetype s_iMaxValueLength = 1023;

QString clStrFileInfoSection(int i)
{
    return QStringLiteral("FileInfo%1").arg(i);
}

QString clStrReadError(const QString& clStrSection, const QString& clStrKey)
{
    return QStringLiteral("Fehler beim Lesen eines Schlüssels aus einer .INF-Datei :\r\nSektion : \t\"%1\"\r\nSchlüssel :\t\"%2\"")
        .arg(clStrSection, clStrKey);
}

std::optional<QString> optReadText(const CProfile::CSnapshot& clProfile, const QString& clStrSection, const QString& clStrKey)
{
    const QString clStrValue = clProfile.GetString(clStrSection, clStrKey, s_clStrIllegal).left(s_iMaxValueLength);
    if (clStrValue == s_clStrIllegal)
        return std::nullopt;
    return clStrValue;
}

// A decimal number as the C library reads one: blanks, a sign, the digits.
std::optional<qint64> optReadNumber(const CProfile::CSnapshot& clProfile, const QString& clStrSection, const QString& clStrKey)
{
    const std::optional<QString> optText = optReadText(clProfile, clStrSection, clStrKey);
    if (!optText)
        return std::nullopt;
    const QString clStrText = optText->trimmed();
    qsizetype i = 0;
    const bool fNegative = clStrText.startsWith(QLatin1Char('-'));
    if (fNegative || clStrText.startsWith(QLatin1Char('+')))
        ++i;
    qint64 llValue = 0;
    for (; i < clStrText.size() && clStrText[i].isDigit() && llValue < (qint64(1) << 40); ++i)
        llValue = llValue * 10 + clStrText[i].digitValue();
    return fNegative ? -llValue : llValue;
}

bool fIsDivider(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// A folder of an entry stays below the base folder: relative, and ".." only
// as its first part (the program folders are "..\Hilfe" and the like).
bool fIsSafeFolder(const QString& clStrFolder)
{
    if (!clStrFolder.isEmpty() && fIsDivider(clStrFolder[0]))
        return false;
    if (clStrFolder.size() >= 2 && clStrFolder[1] == QLatin1Char(':'))
        return false;
    const QStringList clStrAryParts = CPathTools::cStrWithSlashes(clStrFolder).split(QLatin1Char('/'));
    for (qsizetype i = 1; i < clStrAryParts.size(); ++i) {
        if (clStrAryParts[i] == QLatin1String(".."))
            return false;
    }
    return true;
}

bool fIsSafeName(const QString& clStrName)
{
    return !clStrName.isEmpty() && clStrName != QLatin1String(".") && clStrName != QLatin1String("..")
        && std::none_of(clStrName.begin(), clStrName.end(), fIsDivider) && !clStrName.contains(QLatin1Char(':'));
}

// The folder on disk: base and relative folder joined, found without case.
QString clStrFolderOnDisk(const QString& clStrBaseFolder, const QString& clStrFolder)
{
    QString clStrPath = QDir::cleanPath(CPathTools::cStrWithSlashes(clStrBaseFolder) + QLatin1Char('/')
                                        + CPathTools::cStrWithSlashes(clStrFolder));
    CPathTools::fFindPathIgnoringCase(clStrPath);
    return clStrPath;
}

[[noreturn]] void vThrowProfileError(const CProfileException& e, const QString& clStrFile)
{
    throw CGetLastErrorException(clStrFile, e.pclClone(), static_cast<unsigned long>(std::max(0L, e.m_lOsError)));
}

} // namespace

CFileInfoList::CFileInfoList() = default;
CFileInfoList::~CFileInfoList() = default;

void CFileInfoList::vSetFolders(const QStringList& clStrAryFolders)
{
    m_clStrAryFolders = clStrAryFolders;
}

void CFileInfoList::vSetProgramFolders()
{
    m_clStrAryFolders = {
        QStringLiteral(".\\"),
        QStringLiteral("..\\Hilfe"),
        QStringLiteral("..\\SharedDLL"),
        QStringLiteral("..\\Applikationen\\KnotenHandler"),
        QStringLiteral("..\\Applikationen"),
        QStringLiteral("..\\Applikationen\\Manager"),
        QStringLiteral("..\\Hilfe\\BrowserFileListIcons"),
        QStringLiteral("..\\Hilfe\\image"),
        QStringLiteral("..\\TEMP"),
    };
}

void CFileInfoList::vClear()
{
    m_aclEntries.clear();
    m_clNameIndex.clear();
    m_fNameIndexValid = true;
}

void CFileInfoList::vAppend(SEntry clEntry)
{
    if (m_fNameIndexValid) {
        const QString clStrKey = clEntry.clStrName.toUpper();
        if (!m_clNameIndex.contains(clStrKey))
            m_clNameIndex.insert(clStrKey, iGetCount());
    }
    m_aclEntries.push_back(std::move(clEntry));
}

void CFileInfoList::vCollectFiles(const QString& clStrBaseFolder, const QStringList* pclStrAryExclusions,
                                  const QString& clStrFirstName, const std::function<void(const QString&)>& fnProgress,
                                  QString* pclStrDuplicateLog)
{
    vClear();
    QSet<QString> clSeen{QStringLiteral("_UPDATE.INF"), QStringLiteral("_ROLLBACK.INF")};
    int iFirst = -1;
    int iDuplicates = 0;
    for (const QString& clStrFolder : std::as_const(m_clStrAryFolders)) {
        const QDir clDir(clStrFolderOnDisk(clStrBaseFolder, clStrFolder));
        // A folder of the list that is not there is reported; the others are collected all the same.
        const bool fFileFound = clDir.exists();
        if (!PELLMOOR_CHECK(fFileFound))
            continue;
        const QStringList clStrAryNames =
            clDir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QString& clStrName : clStrAryNames) {
            const QString clStrFullPath = clDir.filePath(clStrName);
            if (fnProgress)
                fnProgress(QStringLiteral("Erfasse ") + clStrFullPath);
            const QString clStrUpper = clStrName.toUpper();
            if (clSeen.contains(clStrUpper)) {
                ++iDuplicates;
                if (pclStrDuplicateLog)
                    *pclStrDuplicateLog += QLatin1Char('\t') + clStrFullPath + QStringLiteral("\r\n");
                continue;
            }
            clSeen.insert(clStrUpper);
            const int iIndex = iGetCount();
            vAddFile(clStrBaseFolder, clStrFolder, clStrName, pclStrAryExclusions);
            // Only a file that was listed can go first.
            if (iGetCount() > iIndex && clStrName.compare(clStrFirstName, Qt::CaseInsensitive) == 0)
                iFirst = iIndex;
        }
    }
    if (iFirst > 0) {
        std::swap(m_aclEntries[0], m_aclEntries[iFirst]);
        m_fNameIndexValid = false;
    }
    if (fnProgress)
        fnProgress(QStringLiteral("Erstellung des Updates beendet (%1 doppelte Dateien ignoriert).").arg(iDuplicates));
}

bool CFileInfoList::fIsExcluded(const QString& clStrName, const QStringList& clStrAryExclusions)
{
    if (clStrAryExclusions != m_clStrAryCompiledExclusions || m_aclExclusions.size() != size_t(clStrAryExclusions.size())) {
        m_aclExclusions.clear();
        for (const QString& clStrPattern : clStrAryExclusions) {
            QByteArray baRegex = CCodePage::baToAnsi(clStrPattern.toUpper());
            CRegularExpression::vWildcardToRegex(baRegex);
            m_aclExclusions.push_back(std::make_unique<CRegularExpression>());
            // A pattern that is no expression would exclude nothing: the
            // collection stops instead of listing what was meant to stay out.
            if (!m_aclExclusions.back()->pclCompile(baRegex.constData())) {
                m_aclExclusions.clear();
                throw CPellmoorException(
                    QStringLiteral("Das Ausschlussmuster \"%1\" ist kein gültiger regulärer Ausdruck.").arg(clStrPattern));
            }
        }
        m_clStrAryCompiledExclusions = clStrAryExclusions;
    }
    const QByteArray baName = CCodePage::baToAnsi(clStrName.toUpper());
    return std::any_of(m_aclExclusions.begin(), m_aclExclusions.end(),
                       [&](const auto& pclRegex) { return pclRegex->iExecute(baName) >= 0; });
}

void CFileInfoList::vAddFile(const QString& clStrBaseFolder, const QString& clStrFolder, const QString& clStrName,
                             const QStringList* pclStrAryExclusions)
{
    if (pclStrAryExclusions && fIsExcluded(clStrName, *pclStrAryExclusions))
        return;
    QString clStrFullPath = clStrFolderOnDisk(clStrBaseFolder, clStrFolder) + QLatin1Char('/') + clStrName;
    CPathTools::fFindPathIgnoringCase(clStrFullPath);
    CFileStatus clStatus;
    if (!CFileStatus::GetStatus(clStrFullPath, clStatus))
        throw CGetLastErrorException(clStrFullPath, nullptr, 0);

    SEntry clEntry;
    CFileVersionInfo clVersion;
    const QString clStrVersion = clVersion.fRead(clStrFullPath) ? clVersion.cStrGetFixedFileVersion() : QString();
    clEntry.clStrVersion = clStrVersion.isEmpty() ? s_clStrUnknownVersion : QString(clStrVersion).replace(QLatin1Char(','), QLatin1Char('.'));
    clEntry.clStrDatum = cStrFromOleDateTime(clStatus.m_mtime);
    const quint32 dwSize = static_cast<quint32>(clStatus.m_size);
    if (fIsGzipName(clStrName))
        clEntry.dwComprGroesse = dwSize;
    else
        clEntry.dwGroesse = dwSize;
    clEntry.clStrPfad = clStrFolder;
    clEntry.clStrName = clStrName;
    vAppend(std::move(clEntry));
}

void CFileInfoList::vWriteInf(const QString& clStrFile, const QString* pclStrDate)
{
    m_clStrListDate = pclStrDate ? *pclStrDate : cStrFromOleDateTime(QDateTime::currentDateTime());
    QList<CProfile::SEntry> aclKeys = {
        {s_clStrUpdateInfo, QStringLiteral("Version"), QString::number(m_uiListVersion)},
        {s_clStrUpdateInfo, QStringLiteral("DateiAnzahl"), QString::number(iGetCount())},
        {s_clStrUpdateInfo, QStringLiteral("Datum"), m_clStrListDate},
        {s_clStrUpdateInfo, QStringLiteral("UpdateExeVersion"), QStringLiteral("2.0.0.0")},
        {s_clStrUpdateInfo, QStringLiteral("ShuttlerDllVersion"), QStringLiteral("2.0.0.0")},
    };
    aclKeys.reserve(aclKeys.size() + 6 * iGetCount());
    for (int i = 0; i < iGetCount(); ++i) {
        const SEntry& clEntry = m_aclEntries[i];
        const QString clStrSection = clStrFileInfoSection(i);
        aclKeys.append({clStrSection, QStringLiteral("Pfad"), clEntry.clStrPfad});
        aclKeys.append({clStrSection, QStringLiteral("Name"), clEntry.clStrName});
        aclKeys.append({clStrSection, QStringLiteral("Version"), clEntry.clStrVersion});
        aclKeys.append({clStrSection, QStringLiteral("Datum"), clEntry.clStrDatum});
        aclKeys.append({clStrSection, QStringLiteral("Groesse"), QString::number(clEntry.dwGroesse)});
        aclKeys.append({clStrSection, QStringLiteral("ComprGroesse"), QString::number(clEntry.dwComprGroesse)});
    }
    try {
        CProfile(clStrFile).WriteStrings(aclKeys);
    } catch (const CProfileException& e) {
        vThrowProfileError(e, clStrFile);
    }
}

bool CFileInfoList::fReadInf(const QString& clStrFile, QString& clStrError)
{
    vClear();
    const CProfile::CSnapshot clProfile = CProfile(clStrFile).clReadSnapshot();
    auto fFail = [&](const QString& clStrSection, const QString& clStrKey) {
        vClear();
        clStrError = clStrReadError(clStrSection, clStrKey);
        return false;
    };
    const std::optional<qint64> optVersion = optReadNumber(clProfile, s_clStrUpdateInfo, QStringLiteral("Version"));
    if (!optVersion)
        return fFail(s_clStrUpdateInfo, QStringLiteral("Version"));
    const std::optional<qint64> optCount = optReadNumber(clProfile, s_clStrUpdateInfo, QStringLiteral("DateiAnzahl"));
    if (!optCount || *optCount < 0)
        return fFail(s_clStrUpdateInfo, QStringLiteral("DateiAnzahl"));
    const std::optional<QString> optDate = optReadText(clProfile, s_clStrUpdateInfo, QStringLiteral("Datum"));
    if (!optDate)
        return fFail(s_clStrUpdateInfo, QStringLiteral("Datum"));

    // The count is outside input: the list grows with what is really there.
    for (qint64 i = 0; i < *optCount; ++i) {
        const QString clStrSection = clStrFileInfoSection(static_cast<int>(i));
        SEntry clEntry;
        const struct {
            const char* pszKey;
            QString* pclStrValue;
        } aTexts[] = {{"Pfad", &clEntry.clStrPfad}, {"Name", &clEntry.clStrName}, {"Version", &clEntry.clStrVersion},
                      {"Datum", &clEntry.clStrDatum}};
        for (const auto& c : aTexts) {
            const std::optional<QString> optText = optReadText(clProfile, clStrSection, QLatin1String(c.pszKey));
            if (!optText)
                return fFail(clStrSection, QLatin1String(c.pszKey));
            *c.pclStrValue = *optText;
        }
        if (!fIsSafeFolder(clEntry.clStrPfad))
            return fFail(clStrSection, QStringLiteral("Pfad"));
        if (!fIsSafeName(clEntry.clStrName))
            return fFail(clStrSection, QStringLiteral("Name"));
        const std::optional<qint64> optSize = optReadNumber(clProfile, clStrSection, QStringLiteral("Groesse"));
        if (!optSize)
            return fFail(clStrSection, QStringLiteral("Groesse"));
        clEntry.dwGroesse = static_cast<quint32>(*optSize);
        clEntry.dwComprGroesse =
            static_cast<quint32>(optReadNumber(clProfile, clStrSection, QStringLiteral("ComprGroesse")).value_or(0));
        vAppend(std::move(clEntry));
    }
    m_uiListVersion = static_cast<unsigned>(*optVersion);
    m_clStrListDate = *optDate;
    return true;
}

void CFileInfoList::vCompareWith(const CFileInfoList& clOther)
{
    // Kept entries close up in one pass, in their order.
    const auto itKeptEnd = std::stable_partition(m_aclEntries.begin(), m_aclEntries.end(), [&](const SEntry& clEntry) {
        const int iOther = clOther.iFindName(clEntry.clStrName);
        if (iOther < 0 || clOther.m_aclEntries[iOther].clStrPfad.compare(clEntry.clStrPfad, Qt::CaseInsensitive) != 0)
            return true;
        const SEntry& clOtherEntry = clOther.m_aclEntries[iOther];
        // A gzip file's size is its compressed size, on both sides.
        const bool fSameSize = fIsGzipName(clEntry.clStrName) ? clEntry.dwComprGroesse == clOtherEntry.dwComprGroesse
                                                              : clEntry.dwGroesse == clOtherEntry.dwGroesse;
        if (clEntry.clStrVersion != s_clStrUnknownVersion) {
            const int iOrder = iCompareVersions(clEntry.clStrVersion, clOtherEntry.clStrVersion);
            return !(iOrder < 0 || (iOrder == 0 && fSameSize));
        }
        return !(fSameSize && clOtherEntry.clStrDatum.toLongLong() >= clEntry.clStrDatum.toLongLong());
    });
    if (itKeptEnd != m_aclEntries.end()) {
        m_aclEntries.erase(itKeptEnd, m_aclEntries.end());
        m_fNameIndexValid = false;
    }
}

int CFileInfoList::iFindName(const QString& clStrName) const
{
    if (!m_fNameIndexValid) {
        m_clNameIndex.clear();
        for (int i = iGetCount() - 1; i >= 0; --i)
            m_clNameIndex.insert(m_aclEntries[i].clStrName.toUpper(), i);
        m_fNameIndexValid = true;
    }
    return m_clNameIndex.value(clStrName.toUpper(), -1);
}

void CFileInfoList::vRemoveAt(int i)
{
    m_aclEntries.erase(m_aclEntries.begin() + i);
    m_fNameIndexValid = false;
}

bool CFileInfoList::fIsGzipName(const QString& clStrName)
{
    return clStrName.size() > 3 && clStrName.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive);
}

QString cStrFromOleDateTime(const QDateTime& clDateTime)
{
    return clDateTime.toLocalTime().toString(s_clStrStampFormat);
}

QDateTime cOleDateTimeFromStamp(const QString& clStrStamp)
{
    if (clStrStamp.isEmpty())
        return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    auto iPart = [&](int iFrom, int iLength) { return clStrStamp.mid(iFrom, iLength).toInt(); };
    return QDateTime(QDate(iPart(0, 4), iPart(4, 2), iPart(6, 2)), QTime(iPart(8, 2), iPart(10, 2), iPart(12, 2)));
}

bool fReadInfDate(const QString& clStrFile, QDateTime& clDateTime)
{
    QString clStrDate;
    if (!fReadInfString(s_clStrUpdateInfo, QStringLiteral("Datum"), clStrDate, clStrFile))
        return false;
    clDateTime = cOleDateTimeFromStamp(clStrDate);
    return true;
}

void vWriteInfUnsigned(const QString& clStrSection, const QString& clStrKey, unsigned uiValue, const QString& clStrFile)
{
    try {
        CProfile(clStrFile).WriteString(clStrSection, clStrKey, QString::number(uiValue));
    } catch (const CProfileException& e) {
        vThrowProfileError(e, clStrFile);
    }
}

bool fReadInfString(const QString& clStrSection, const QString& clStrKey, QString& clStrValue, const QString& clStrFile)
{
    const std::optional<QString> optText = optReadText(CProfile(clStrFile).clReadSnapshot(), clStrSection, clStrKey);
    clStrValue = optText.value_or(QString());
    return optText.has_value();
}

bool fReadInfInt(const QString& clStrSection, const QString& clStrKey, int& iValue, const QString& clStrFile)
{
    const std::optional<qint64> optNumber = optReadNumber(CProfile(clStrFile).clReadSnapshot(), clStrSection, clStrKey);
    iValue = optNumber ? static_cast<int>(*optNumber) : -1;
    return optNumber.has_value();
}
