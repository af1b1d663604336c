/*
 * Finds a project folder in three steps: the kept text, then the setting in the ini file, then a
 * default built from the program's path. The debug defaults hang on the development root; the
 * release defaults of the data, resource, template and document folders hang on the database
 * folder, so finding one of them finds that folder first. The folder setters write the ini file
 * and then the kept text, which later questions use without reading the file again. The web server
 * address, external programs and help links are read from the file on every call.
 */
#include "BasicTools/CKestrumPathHandler.h"

#include "BasicTools/HexCoding.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CProfile.h"

#include <mutex>

namespace {

// Ties the ini key of a link to the address used when the key is missing.
struct CHelpLink {
    const char* pszKey;
    const char* pszDefault;
};

// By index 1 to 10.
constexpr CHelpLink s_aclHelpLinks[] = {
    {"URL_TipsAndTricks", "https://www.borvane.de/telluvo/tipps.htm"},
    {"URL_Tutorials", "https://www.borvane.de/telluvo/tutorials.htm"},
    {"URL_FAQ", "https://www.borvane.de/telluvo/faq.htm"},
    {"URL_Msgboard", "https://www.borvane.de/forum/"},
    {"URL_Shows", "https://www.borvane.de/telluvo/beispiele.htm"},
    {"URL_Presentation", "https://www.borvane.de/telluvo/praesentationen.htm"},
    {"URL_Coding", "https://www.borvane.de/telluvo/aktionen.htm"},
    {"URL_Template", "https://www.borvane.de/telluvo/vorlagen.htm"},
    {"URL_Resource", "https://www.borvane.de/telluvo/ressourcen.htm"},
    {"URL_BORVANEHome", "https://www.borvane.de/"},
};
// Taken from the table, so the range check and the copy loop below follow when a row is added.
constexpr int s_iHelpLinks = sizeof s_aclHelpLinks / sizeof s_aclHelpLinks[0];

// Debug and release share this part; only the root put before it differs.
const QString s_clStrDatabaseBelowRoot = QStringLiteral("Applikationen/Kestrum/Datenbank");

} // namespace

CKestrumPathHandler::CKestrumPathHandler()
    : m_clStrSection(QStringLiteral("Kestrum")),
      m_clStrDocumentWord(QStringLiteral("Dokument")),
      m_clStrTemplateWord(QStringLiteral("Vorlage")),
      m_clStrResourceWord(QStringLiteral("Ressource"))
{
}

// The cache is one of the mutable members, passed by reference so that a const getter can fill it.
// Both forms are virtual, and a call through the member pointer still reaches an override in a
// derived class.
QString CKestrumPathHandler::cStrCachedFolder(QString& clStrCache, FolderForm pfnDebug, FolderForm pfnRelease) const
{
    // The pages of a parallel run ask from several threads; a folder found
    // beside another asks for that one inside.
    static std::recursive_mutex s_clFolderLock;
    // Held until the folder exists, so a second thread never gets a folder that the first is still
    // creating. The release forms come back here through cStrBesideDatabase on the same thread,
    // which a plain mutex would not allow.
    const std::lock_guard<std::recursive_mutex> clGuard(s_clFolderLock);
    if (clStrCache.isEmpty()) {
        const QString clStrModulePath = cStrGetModulePath();
        // When the root is not found this throws before the assignment, so the cache stays empty
        // and the next call tries again.
        clStrCache = (this->*(fIsDebugVersion() ? pfnDebug : pfnRelease))(clStrModulePath);
        if (!fIstVerzeichnisVorhanden(clStrCache))
            fCreateDirectoryTree(clStrCache);
    }
    return clStrCache;
}

// Callers build the default before the setting is read, so a root that cannot be found throws even
// when the key is present.
QString CKestrumPathHandler::cStrFolderSetting(const QString& clStrKey, const QString& clStrDefault) const
{
    return cStrWithSlashes(CProfile(cStrGetIniFile()).GetString(m_clStrSection, clStrKey, clStrDefault));
}

// The folder of that name beside the database folder. The parent is what lies
// before the database folder's last separator (a dot in its name is no
// separator here).
QString CKestrumPathHandler::cStrBesideDatabase(const QString& clStrName) const
{
    // With the database in "/opt/k/Datenbank" the name "Vorlagen" gives "/opt/k/Vorlagen". A
    // changed DatabaseDirectory setting therefore moves these defaults as well.
    return cStrAppendPath(cStrGetFolder(cStrWithoutBackslash(cStrGetDatabaseDirectory())), clStrName);
}

// Does not look at the database folder: the program "/home/k/Server/debug/app" has the root
// "/home/k", so "Vorlagen" lies in "/home/k/Applikationen/Kestrum/DemoPresentation/Vorlagen".
QString CKestrumPathHandler::cStrInDemoPresentation(const QString& clStrModulePath, const QString& clStrName) const
{
    return cStrAppendPath(cStrGetRequiredRoot(true, clStrModulePath), QStringLiteral("Applikationen/Kestrum/DemoPresentation/") + clStrName);
}

void CKestrumPathHandler::vWriteFolderSetting(const QString& clStrKey, const QString& clStrFolder, QString& clStrCache)
{
    // The file comes first: if writing throws, the cache keeps the old folder and still agrees
    // with the file.
    CProfile(cStrGetIniFile()).WriteString(m_clStrSection, clStrKey, clStrFolder);
    // Kept as passed, without the slash conversion of cStrFolderSetting. An empty folder leaves
    // the cache empty, so the next getter reads the setting again.
    clStrCache = clStrFolder;
}

// Database

QString CKestrumPathHandler::cStrGetDatabaseFile() const
{
    // Asking for the file path also finds the database folder and, if it is missing, creates it.
    if (m_clStrDatabaseFile.isEmpty())
        m_clStrDatabaseFile = cStrAppendPath(cStrGetDatabaseDirectory(), QStringLiteral("Kestrum.mdb"));
    return m_clStrDatabaseFile;
}

QString CKestrumPathHandler::cStrGetDatabaseDirectory() const
{
    return cStrCachedFolder(m_clStrDatabaseDirectory, &CKestrumPathHandler::cStrGetDatabaseDirectoryDebug,
                            &CKestrumPathHandler::cStrGetDatabaseDirectoryRelease);
}

QString CKestrumPathHandler::cStrGetDatabaseDirectoryDebug(const QString& clStrModulePath) const
{
    // Debug and release read the same key, so a stored folder wins in both layouts and only the
    // default depends on the form.
    return cStrFolderSetting(QStringLiteral("DatabaseDirectory"), cStrAppendPath(cStrGetRequiredRoot(true, clStrModulePath), s_clStrDatabaseBelowRoot));
}

QString CKestrumPathHandler::cStrGetDatabaseDirectoryRelease(const QString& clStrModulePath) const
{
    return cStrFolderSetting(QStringLiteral("DatabaseDirectory"), cStrAppendPath(cStrGetRequiredRoot(false, clStrModulePath), s_clStrDatabaseBelowRoot));
}

// Web server

void CKestrumPathHandler::vSetWebServerAddress(const QString& clStrAddress)
{
    // Two hexadecimal digits stand for one byte of the ANSI text, not for one character of the
    // QString: "ab" is stored as "6162".
    const QByteArray baAddress = CCodePage::baToAnsi(clStrAddress);
    QString clStrHex;
    vHexEncode(clStrHex, baAddress, baAddress.size());
    CProfile(cStrGetIniFile()).WriteString(m_clStrSection, QStringLiteral("WebServerAdresse"), clStrHex);
}

QString CKestrumPathHandler::cStrGetWebServerAddress() const
{
    const QString clStrHex = CProfile(cStrGetIniFile()).GetString(m_clStrSection, QStringLiteral("WebServerAdresse"));
    QByteArray baAddress;
    // The length passed is the number of digits, twice the number of bytes that come out.
    vHexDecode(baAddress, clStrHex, clStrHex.size());
    // The stored empty address is one zero byte: the text ends there.
    const qsizetype iZero = baAddress.indexOf('\0');
    // "00" has its zero byte at index 0 and becomes an empty text; an address without a zero byte
    // gives -1 and stays whole.
    if (iZero >= 0)
        baAddress.truncate(iZero);
    return CCodePage::clStrFromAnsi(baAddress);
}

// Generated data files

QString CKestrumPathHandler::cStrGetSdbDirectory() const
{
    return cStrCachedFolder(m_clStrSdbDirectory, &CKestrumPathHandler::cStrGetSdbDirectoryDebug,
                            &CKestrumPathHandler::cStrGetSdbDirectoryRelease);
}

QString CKestrumPathHandler::cStrGetSdbDirectoryDebug(const QString& clStrModulePath) const
{
    return cStrFolderSetting(QStringLiteral("SdbDirectory"), cStrInDemoPresentation(clStrModulePath, QStringLiteral("DBRessourcen")));
}

// The module path is not needed, since the default lies beside the database folder. Asking for
// that one enters cStrCachedFolder a second time.
QString CKestrumPathHandler::cStrGetSdbDirectoryRelease(const QString&) const
{
    return cStrFolderSetting(QStringLiteral("SdbDirectory"), cStrBesideDatabase(QStringLiteral("DBRessourcen")));
}

// Resources

QString CKestrumPathHandler::cStrGetResourceDirectory() const
{
    return cStrCachedFolder(m_clStrResourceDirectory, &CKestrumPathHandler::cStrGetResourceDirectoryDebug,
                            &CKestrumPathHandler::cStrGetResourceDirectoryRelease);
}

QString CKestrumPathHandler::cStrGetResourceDirectoryDebug(const QString& clStrModulePath) const
{
    return cStrFolderSetting(QStringLiteral("ResourceDirectory"), cStrInDemoPresentation(clStrModulePath, QStringLiteral("Ressourcen")));
}

QString CKestrumPathHandler::cStrGetResourceDirectoryRelease(const QString&) const
{
    return cStrFolderSetting(QStringLiteral("ResourceDirectory"), cStrBesideDatabase(QStringLiteral("Ressourcen")));
}

void CKestrumPathHandler::vSetResourceDirectory(const QString& clStrFolder)
{
    // The next cStrGetResourceDirectory returns this text from the cache, without looking whether
    // the folder exists.
    vWriteFolderSetting(QStringLiteral("ResourceDirectory"), clStrFolder, m_clStrResourceDirectory);
}

// Templates

QString CKestrumPathHandler::cStrGetTemplateDirectory() const
{
    return cStrCachedFolder(m_clStrTemplateDirectory, &CKestrumPathHandler::cStrGetTemplateDirectoryDebug,
                            &CKestrumPathHandler::cStrGetTemplateDirectoryRelease);
}

QString CKestrumPathHandler::cStrGetTemplateDirectoryDebug(const QString& clStrModulePath) const
{
    return cStrFolderSetting(QStringLiteral("TemplateDirectory"), cStrInDemoPresentation(clStrModulePath, QStringLiteral("Vorlagen")));
}

QString CKestrumPathHandler::cStrGetTemplateDirectoryRelease(const QString&) const
{
    return cStrFolderSetting(QStringLiteral("TemplateDirectory"), cStrBesideDatabase(QStringLiteral("Vorlagen")));
}

void CKestrumPathHandler::vSetTemplateDirectory(const QString& clStrFolder)
{
    vWriteFolderSetting(QStringLiteral("TemplateDirectory"), clStrFolder, m_clStrTemplateDirectory);
}

// Documents

QString CKestrumPathHandler::cStrGetDocumentDirectory() const
{
    return cStrCachedFolder(m_clStrDocumentDirectory, &CKestrumPathHandler::cStrGetDocumentDirectoryDebug,
                            &CKestrumPathHandler::cStrGetDocumentDirectoryRelease);
}

QString CKestrumPathHandler::cStrGetDocumentDirectoryDebug(const QString& clStrModulePath) const
{
    return cStrFolderSetting(QStringLiteral("DocumentDirectory"), cStrInDemoPresentation(clStrModulePath, QStringLiteral("Dokumente")));
}

QString CKestrumPathHandler::cStrGetDocumentDirectoryRelease(const QString&) const
{
    return cStrFolderSetting(QStringLiteral("DocumentDirectory"), cStrBesideDatabase(QStringLiteral("Dokumente")));
}

void CKestrumPathHandler::vSetDocumentDirectory(const QString& clStrFolder)
{
    vWriteFolderSetting(QStringLiteral("DocumentDirectory"), clStrFolder, m_clStrDocumentDirectory);
}

// External programs

QString CKestrumPathHandler::cStrGetExtProgDef(const QString& clStrProgram) const
{
    // The program name becomes part of the key: "Viewer" is looked up as "EXTPROGDEF_Viewer".
    // vSetExtProgDef must build the key the same way, or a stored definition is not found again.
    return CProfile(cStrGetIniFile()).GetString(m_clStrSection, QStringLiteral("EXTPROGDEF_%1").arg(clStrProgram));
}

void CKestrumPathHandler::vSetExtProgDef(const QString& clStrProgram, const QString& clStrDefinition)
{
    CProfile(cStrGetIniFile()).WriteString(m_clStrSection, QStringLiteral("EXTPROGDEF_%1").arg(clStrProgram), clStrDefinition);
}

// Help links

QString CKestrumPathHandler::cStrGetHelpUrl(int iIndex) const
{
    return cStrGetHelpUrlFromIni(iIndex, cStrGetIniFile());
}

QString CKestrumPathHandler::cStrGetHelpUrlFromIni(int iIndex, const QString& clStrIniFile, QString* pclStrKey) const
{
    if (iIndex < 1 || iIndex > s_iHelpLinks) {
        // Cleared so that a caller who reuses the variable does not keep the key of an earlier
        // index.
        if (pclStrKey)
            pclStrKey->clear();
        return QString();
    }
    // The index counts from 1 and the table from 0: index 3 takes row 2, "URL_FAQ".
    const CHelpLink& clLink = s_aclHelpLinks[iIndex - 1];
    if (pclStrKey)
        *pclStrKey = QLatin1String(clLink.pszKey);
    return CProfile(clStrIniFile).GetString(m_clStrSection, QLatin1String(clLink.pszKey), QLatin1String(clLink.pszDefault));
}

void CKestrumPathHandler::vWriteHelpUrls(const QString& clStrSourceIni, const QString& clStrTargetIni) const
{
    CProfile clTarget(clStrTargetIni);
    for (int iIndex = 1; iIndex <= s_iHelpLinks; ++iIndex) {
        QString clStrKey;
        // A key missing in the source yields its default, so the target receives every link even
        // from an empty source. The key name comes back from the same call and stays written in
        // one place, the table.
        const QString clStrUrl = cStrGetHelpUrlFromIni(iIndex, clStrSourceIni, &clStrKey);
        clTarget.WriteString(m_clStrSection, clStrKey, clStrUrl);
    }
}

QString CKestrumPathHandler::cStrGetResourceKind(const QString& clStrKind) const
{
    // Both texts go in with a single arg call, so a "%1" inside the kind is not replaced in turn.
    return QStringLiteral("%1(%2)").arg(m_clStrResourceWord, clStrKind);
}

// Lists of triples

bool CKestrumPathHandler::fFindListField(const QString& clStrList, int iField, qsizetype& iStart, qsizetype& iLength)
{
    if (iField < 0)
        return false;
    qsizetype iOpen = -1;
    qsizetype iPos = -1;
    // Field n needs n + 2 bars. In "|a|b|" field 1 opens at the bar at 2 and closes at the bar at
    // 4, which gives start 3 and length 1, the "b".
    for (int iBar = 0; iBar <= iField + 1; ++iBar) {
        iPos = clStrList.indexOf(QLatin1Char('|'), iPos + 1);
        // A missing bar ends the search before the outputs are written, so the caller's values
        // stay as they were.
        if (iPos < 0)
            return false;
        if (iBar == iField)
            iOpen = iPos;
    }
    iStart = iOpen + 1;
    // Two adjacent bars give length 0: an empty field is found, unlike a missing one.
    iLength = iPos - iStart;
    return true;
}

bool CKestrumPathHandler::fGetListTriple(const QString& clStrList, int iTriple, QString& clStrFirst, QString& clStrSecond,
                                         QString& clStrThird)
{
    QString* apclStrOut[] = {&clStrFirst, &clStrSecond, &clStrThird};
    for (int i = 0; i < 3; ++i) {
        qsizetype iStart = 0, iLength = 0;
        // Triple 1 reads the fields 3, 4 and 5.
        if (!fFindListField(clStrList, 3 * iTriple + i, iStart, iLength))
            return false;
        *apclStrOut[i] = clStrList.mid(iStart, iLength);
    }
    return true;
}

void CKestrumPathHandler::vSetListTriple(QString& clStrList, int iTriple, const QString& clStrFirst, const QString& clStrSecond,
                                         const QString& clStrThird)
{
    if (iTriple < 0)
        return;
    // The opening bar must be there before fields are appended, since field 0 starts behind it.
    if (clStrList.isEmpty())
        clStrList = QStringLiteral("|");
    // Setting triple 1 in an empty list turns "|" into four bars for triple 0 and then seven for
    // triple 1. Triples already present are left alone.
    for (int j = 0; j <= iTriple; ++j) {
        QString clStrA, clStrB, clStrC;
        if (!fGetListTriple(clStrList, j, clStrA, clStrB, clStrC))
            clStrList += QStringLiteral("|||");
    }
    qsizetype iFirstStart = 0, iFirstLength = 0, iLastStart = 0, iLastLength = 0;
    // Both fields exist after the loop, so the results need no check.
    fFindListField(clStrList, 3 * iTriple, iFirstStart, iFirstLength);
    fFindListField(clStrList, 3 * iTriple + 2, iLastStart, iLastLength);
    // Replaces from the start of the first field to the end of the third and keeps the bars around
    // them. In "|a|b|c|" triple 0 covers 5 + 1 - 1 = 5 characters from position 1. The texts must
    // hold no "|", which would shift the fields behind it.
    clStrList.replace(iFirstStart, iLastStart + iLastLength - iFirstStart, clStrFirst + QLatin1Char('|') + clStrSecond + QLatin1Char('|') + clStrThird);
}
