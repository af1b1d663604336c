/*
 * Carries the installation import from the list of archives to the backup, on one shared instance.
 * iGetImportFileCount lists the archives and opens the database, cStrImportNextFile imports one
 * archive per call, and vClose releases the database after the last. fFreezeDB then builds the
 * backup from the folders it is given. The path handler outlives vClose, because fFreezeDB still
 * takes the template folder from it.
 */
#include "Tools/Setupaid/CSetupaidImport.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Exception/CKestrumException.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

namespace {

// Copies the files (not the folders) of a folder; false at the first failure.
bool fCopyFiles(const QString& clStrSource, const QString& clStrTarget)
{
    const QDir clSource(clStrSource);
    // QFile::copy does not overwrite, so a name that already exists in the target counts as a
    // failure.
    for (const QString& clStrName : clSource.entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(clSource.filePath(clStrName), QDir(clStrTarget).filePath(clStrName)))
            return false;
    return true;
}

// The folder of an installation above the path: the first that holds its
// settings file or its Container folder.
QString cStrInstallationAbove(const QString& clStrPath)
{
    // Tests the starting folder first and then each parent, but not the root itself: from
    // "/opt/k/Daten" it looks there, then in "/opt/k" and "/opt".
    for (QDir clFolder(clStrPath); !clFolder.isRoot(); ) {
        if (QFileInfo::exists(clFolder.filePath(QStringLiteral("Applikationen.ini")))
            || QFileInfo(clFolder.filePath(QStringLiteral("Container"))).isDir())
            return clFolder.absolutePath();
        if (!clFolder.cdUp())
            break;
    }
    return QString();
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// CDBPresentation, and unique_ptr needs the complete type to delete it.
CSetupaidImport::CSetupaidImport() = default;

CSetupaidImport::~CSetupaidImport()
{
    vClose();
}

CSetupaidImport& CSetupaidImport::instance()
{
    static CSetupaidImport s_clImport;
    return s_clImport;
}

// Releases in order of dependence: the record first, then the services, the database and last the
// workspace it was opened on. The file list and position stay, since iGetImportFileCount resets
// them itself.
void CSetupaidImport::vClose()
{
    CDB::CloseAndDeleteDBObject(m_pclRecord);
    CDB::clGetInvalidRecords().vRemoveDBObjects();
    // The data model's services let go of the database (the build-on-demand
    // service saves its list beside it) before it closes.
    if (m_pclDatabase)
        CDB::vExitModule();
    if (m_pclDatabase && m_pclDatabase->IsOpen())
        m_pclDatabase->Close();
    m_pclDatabase.reset();
    if (m_pclWorkspace && m_pclWorkspace->IsOpen())
        m_pclWorkspace->Close();
    m_pclWorkspace.reset();
}

int CSetupaidImport::iGetImportFileCount(const QString& clStrFolder, const QString& clStrInstallPath, QString& clStrFirstName)
{
    // Ends an earlier import before its list is dropped, so a repeated call starts afresh.
    vClose();
    m_clStrAryFiles.clear();
    m_iPosition = 0;
    const QDir clFolder(clStrFolder);
    if (clStrFolder.isEmpty() || !clFolder.exists())
        return 0;
    // The listing order of the file system is arbitrary: the names decide, without case.
    static const QRegularExpression s_clArchive(QStringLiteral("^.*\\.qk.$"), QRegularExpression::CaseInsensitiveOption);
    // Exactly one character must follow "qk": "a.QK1" is kept, "a.qk" and "a.qk12" are not.
    QStringList clStrAryNames = clFolder.entryList(QDir::Files).filter(s_clArchive);
    std::sort(clStrAryNames.begin(), clStrAryNames.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& clStrName : clStrAryNames)
        m_clStrAryFiles << clFolder.filePath(clStrName);
    if (m_clStrAryFiles.isEmpty())
        return 0;

    m_pclPathHandler = std::make_unique<CKestrumPathHandler>();
    m_pclPathHandler->vSetModulePath(clStrInstallPath.endsWith(u'/') ? clStrInstallPath : clStrInstallPath + u'/');
    try {
        m_pclWorkspace = std::make_unique<CDaoWorkspace>();
        m_pclWorkspace->Create(QStringLiteral("Pellmoor"), QStringLiteral("Admin"), QString());
        m_pclDatabase = std::make_unique<CDaoDatabase>(m_pclWorkspace.get());
        CProjectDatabase::vOpen(*m_pclDatabase, m_pclPathHandler->cStrGetDatabaseFile(), false, false, m_pclPathHandler.get());
    } catch (const CException& clCause) {
        CKestrumException(clCause).ReportError(MB_OK);
        // Drops the partly built state; with no database left, cStrImportNextFile returns an empty
        // name at once.
        vClose();
        return -1;
    }
    m_pclInterface = std::make_unique<CSetupaidStubInterface>(m_pclPathHandler.get());
    // The service gets raw pointers, so database and interface must stay alive until vExitModule,
    // which vClose calls before it closes the database.
    CDB::pcGetBOD()->vInit(m_pclDatabase.get(), m_pclInterface.get());
    clStrFirstName = QFileInfo(m_clStrAryFiles.first()).fileName();
    return int(m_clStrAryFiles.size());
}

QString CSetupaidImport::cStrImportNextFile()
{
    if (m_iPosition >= m_clStrAryFiles.size() || !m_pclDatabase)
        return QString();
    try {
        // The record object is made for the first archive and reused for the following ones.
        if (!m_pclRecord) {
            m_pclRecord = std::make_unique<CDBPresentation>(nullptr);
            m_pclRecord->vInit(m_pclDatabase.get(), nullptr);
            m_pclRecord->vOpen();
        }
        // Quiet: no regeneration, no report; a failure is reported by the import itself.
        m_pclRecord->vImport(m_clStrAryFiles.at(m_iPosition), true);
    } catch (const CException& clCause) {
        CKestrumException(clCause).ReportError(MB_OK);
    }
    // Moves on after a failure too, so one bad archive does not hold up the rest. With 3 files the
    // third call reaches 3, closes and returns an empty name.
    ++m_iPosition;
    if (m_iPosition < m_clStrAryFiles.size())
        return QFileInfo(m_clStrAryFiles.at(m_iPosition)).fileName();
    // Closing with the last file, not at unloading, releases the database before the backup that
    // follows the import.
    vClose();
    return QString();
}

QString CSetupaidImport::cStrTemplateFolder(const QString& clStrDatabaseFolder)
{
    if (m_pclPathHandler)
        return m_pclPathHandler->cStrGetTemplateDirectory();
    const QString clStrRoot = cStrInstallationAbove(clStrDatabaseFolder);
    if (clStrRoot.isEmpty())
        return QString();
    // A local handler, so that m_pclPathHandler still tells whether an import has set the
    // installation.
    CKestrumPathHandler clPaths;
    clPaths.vSetModulePath(QDir(clStrRoot).filePath(QStringLiteral("Container/Setupaid")));
    return clPaths.cStrGetTemplateDirectory();
}

// Works in two stages: it fills a temporary folder, then swaps it in by renaming. A return before
// the swap leaves the old backup untouched, and QTemporaryDir deletes the unfinished copy.
bool CSetupaidImport::fFreezeDB(const QString& clStrDatabaseFolder, const QString& clStrResourceFolder)
{
    const QDir clDatabaseFolder(clStrDatabaseFolder);
    const QString clStrBackup = clDatabaseFolder.filePath(QStringLiteral("Backup"));
    // The new backup is made beside the old one, which it replaces only when complete.
    QTemporaryDir clFresh(clDatabaseFolder.filePath(QStringLiteral("Backup.neu-XXXXXX")));
    if (!clFresh.isValid())
        return false;
    const QDir clNew(clFresh.path());
    bool fResult = clNew.mkpath(QStringLiteral("Ressourcen")) && clNew.mkpath(QStringLiteral("Vorlagen"));
    // A copy through the database engine holds what its log has not yet written into the file.
    try {
        CDaoWorkspace::CompactDatabase(clDatabaseFolder.filePath(QStringLiteral("Kestrum.mdb")), clNew.filePath(QStringLiteral("Kestrum.mdb")));
    } catch (const CException&) {
        fResult = false;
    }
    fResult = fResult && fCopyFiles(clStrResourceFolder, clNew.filePath(QStringLiteral("Ressourcen")));
    // The restored database names the templates of this state.
    const QString clStrTemplates = cStrTemplateFolder(clStrDatabaseFolder);
    // An unknown template folder is no failure: "Vorlagen" then stays empty.
    fResult = fResult && (clStrTemplates.isEmpty() || fCopyFiles(clStrTemplates, clNew.filePath(QStringLiteral("Vorlagen"))));
    if (!fResult)
        return false;
    // The unique suffix avoids a clash with a folder set aside by an earlier run, which would make
    // the rename fail.
    const QString clStrAside = clStrBackup + QStringLiteral(".alt-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool fHadBackup = QFileInfo::exists(clStrBackup);
    if (fHadBackup && !QDir().rename(clStrBackup, clStrAside))
        return false;
    // The old backup had to move first, because a rename does not replace a filled folder. If this
    // one fails, the old backup gets its name back.
    if (!QDir().rename(clFresh.path(), clStrBackup)) {
        if (fHadBackup)
            QDir().rename(clStrAside, clStrBackup);
        return false;
    }
    // The folder now lives on as the backup, so the temporary object has nothing left to delete.
    clFresh.setAutoRemove(false);
    if (fHadBackup)
        QDir(clStrAside).removeRecursively();
    return true;
}
