// The build-on-demand service over the record classes of documents, data
// views, presentations and templates, reached through the record factory.
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBODStatusFile.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBuildOnDemand.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>

namespace {

long lLongOf(const COleVariant& clValue)
{
    return static_cast<long>(clValue.dGetDouble());
}

QString cStrIdCondition(const QList<long>& alIds)
{
    QStringList clStrAryIds;
    for (const long lId : alIds)
        clStrAryIds << QString::number(lId);
    // One IN list rather than a chain of ORs: a long chain would exceed the engine's expression depth.
    return QStringLiteral("ID IN (%1)").arg(clStrAryIds.join(u','));
}

} // namespace

CBOD::CBOD(CKestrumPathHandler* pclPathHandler)
    : m_pclPathHandler(pclPathHandler)
{
}

CBOD::~CBOD()
{
    m_fKeepWatching = false;
    vSaveBODStatus();
    while (m_fWatchLoopRunning)
        QThread::msleep(10);
}

void CBOD::vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    m_pclDatabase = pclDatabase;
    m_pclApplicationInterface = pclApplicationInterface;
    CKestrumPathHandler* pclFolders = pclApplicationInterface ? pclApplicationInterface->m_pclPathHandler : nullptr;
    if (!pclFolders)
        pclFolders = CDB::pcGetKPH();
    m_clStrTemplateDirectory = pclFolders->cStrGetTemplateDirectory();
    m_pclStatusFiles = std::make_unique<CBODStatusFile>(pclFolders->cStrGetDatabaseDirectory());
    // The list of an unclean end is rebuilt from the project's records; bound
    // to no project there is nothing to rebuild it from, and the marker stays
    // for the next binding.
    if (bGetPersistentBODFlag()) {
        if (m_pclDatabase)
            vRebuild();
    } else {
        vRestoreBODStatus();
    }
}

void CBOD::vRelease()
{
    m_pclApplicationInterface = nullptr;
    m_pclDatabase = nullptr;
}

void CBOD::vRebuild()
{
    m_clPending.vClear();
    m_fMarkerSet = true;   // the marker of the unclean end stays until the list is known
    std::unique_ptr<CDB> pclDocuments = CDB::GetInstanceFromId(DBD_Document, m_pclDatabase, m_pclApplicationInterface);
    std::unique_ptr<CDB> pclDataViews = CDB::GetInstanceFromId(DBD_SourceTable, m_pclDatabase, m_pclApplicationInterface);
    for (CDB* pclRecords : {pclDocuments.get(), pclDataViews.get()}) {
        if (pclRecords) {
            pclRecords->Open();
            pclRecords->vInvalidateAll();
        }
    }
    if (pclDocuments)
        pclDocuments->vUpdateInvalideRecords();
    vSetPersistentBODFlag(!m_clPending.fIsEmpty());
}

void CBOD::vDefine(const QString& clStrPath, En_DbDataType eTableId, long lId, long lPresentationId)
{
    // Marked on the first change after a save, even to a list restored
    // non-empty: BOD.PER still holds the list without this entry, so an
    // unclean end from here on must rebuild rather than restore it.
    if (!m_fMarkerSet)
        vSetPersistentBODFlag(true);
    const QString clStrKey = lPresentationId == -1 ? clStrPath : u'/' + cStrPresentationIdToPath(lPresentationId) + u'/' + clStrPath;
    m_clPending.vDefine(clStrKey, CBODPendingMap::dwObjectValue(eTableId, lId));
}

void CBOD::vEnsureUptodate(const QString& clStrRequestPath)
{
    if (fReleased())
        return;
    const qsizetype iLast = clStrRequestPath.lastIndexOf(u'/');
    if (iLast > 0) {
        const std::optional<std::uint32_t> ofValue = m_clPending.ofFindRequest(clStrRequestPath);
        if (!ofValue)
            return;
        m_clPending.vRemoveAllMapValues(*ofValue);
        vBuild(*ofValue);
    } else if (iLast == 0) {
        if (const long lId = lPresentationPathToId(clStrRequestPath.mid(1)); lId != 0)
            vEnsureUptodate(lId);
    }
}

void CBOD::vEnsureUptodate(En_DbDataType eTableId, long lId)
{
    if (fReleased())
        return;
    const std::uint32_t dwValue = CBODPendingMap::dwObjectValue(eTableId, lId);
    if (!m_clPending.fHolds(dwValue))
        return;
    vBuild(dwValue);
    m_clPending.vRemoveAllMapValues(dwValue);
}

void CBOD::vEnsureUptodate(long lPresentationId)
{
    if (fReleased())
        return;
    QList<long> alDocuments;
    QList<long> alDataViews;
    for (const std::uint32_t dwValue : m_clPending.clTakePresentation(cStrPresentationIdToPath(lPresentationId)))
        (CBODPendingMap::fIsDataView(dwValue) ? alDataViews : alDocuments).append(CBODPendingMap::lRecordId(dwValue));
    if (!alDocuments.isEmpty())
        vBuild(DBD_Document, cStrIdCondition(alDocuments));
    if (!alDataViews.isEmpty())
        vBuild(DBD_SourceTable, cStrIdCondition(alDataViews));
}

void CBOD::vEnsureUptodate()
{
    if (fReleased())
        return;
    std::unique_ptr<CDB> pclPresentations = pclSelect(DBD_Presentation, QString(), true);
    if (!pclPresentations)
        return;
    QList<long> alIds;
    for (; !pclPresentations->IsEOF(); pclPresentations->MoveNext())
        alIds << lLongOf(pclPresentations->GetFieldValue(QStringLiteral("ID")));
    pclPresentations->Close();
    for (const long lId : alIds)
        vEnsureUptodate(lId);
}

std::unique_ptr<CDB> CBOD::pclSelect(En_DbDataType eTableId, const QString& clStrCondition, bool fReadOnly)
{
    std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(eTableId, m_pclDatabase, m_pclApplicationInterface);
    if (!pclRecords)
        return nullptr;
    QString clStrSql = QStringLiteral("SELECT * FROM ") + pclRecords->GetDefaultSQL();
    if (!clStrCondition.isEmpty())
        clStrSql += QStringLiteral(" WHERE ") + clStrCondition;
    pclRecords->Open(dbOpenDynaset, clStrSql, fReadOnly ? dbReadOnly : 0);
    return pclRecords;
}

void CBOD::vBuild(En_DbDataType eTableId, const QString& clStrCondition)
{
    // Data views write their own records while they build, documents only read theirs.
    std::unique_ptr<CDB> pclRecords = pclSelect(eTableId, clStrCondition, eTableId != DBD_SourceTable);
    if (auto* pclBuilder = dynamic_cast<CBuildOnDemand*>(pclRecords.get()); pclBuilder && !pclRecords->IsEmpty())
        pclBuilder->vBuildOnDemand();
}

void CBOD::vBuild(std::uint32_t dwValue)
{
    vBuild(CBODPendingMap::fIsDataView(dwValue) ? DBD_SourceTable : DBD_Document,
           QStringLiteral("ID=%1").arg(CBODPendingMap::lRecordId(dwValue)));
}

QString CBOD::cStrPresentationIdToPath(long lPresentationId)
{
    if (const qsizetype i = m_alPresentationIds.indexOf(lPresentationId); i >= 0)
        return m_clStrAryPresentationPaths[i];
    std::unique_ptr<CDB> pclPresentation = pclSelect(DBD_Presentation, QStringLiteral("ID=%1").arg(lPresentationId), true);
    if (!pclPresentation || pclPresentation->IsEmpty())
        return QString();
    const QString clStrPath = pclPresentation->GetFieldValue(QStringLiteral("Destination")).cStrGetText();
    m_alPresentationIds << lPresentationId;
    m_clStrAryPresentationPaths << clStrPath;
    return clStrPath;
}

long CBOD::lPresentationPathToId(const QString& clStrPath)
{
    // The database finds a Destination without case, so the cache must too:
    // otherwise every request in another spelling would add one more entry.
    for (qsizetype i = 0; i < m_clStrAryPresentationPaths.size(); ++i) {
        if (m_clStrAryPresentationPaths[i].compare(clStrPath, Qt::CaseInsensitive) == 0)
            return m_alPresentationIds[i];
    }
    std::unique_ptr<CDB> pclPresentation =
        pclSelect(DBD_Presentation, QStringLiteral("Destination = ") + cStrSqlTextLiteral(clStrPath), true);
    if (!pclPresentation || pclPresentation->IsEmpty())
        return 0;
    const long lId = lLongOf(pclPresentation->GetFieldValue(QStringLiteral("ID")));
    m_alPresentationIds << lId;
    m_clStrAryPresentationPaths << pclPresentation->GetFieldValue(QStringLiteral("Destination")).cStrGetText();
    return lId;
}

void CBOD::vSaveBODStatus()
{
    if (!m_pclStatusFiles)
        return;
    try {
        m_pclStatusFiles->vSave(m_clPending.clGetMap());
    } catch (const CException& e) {
        // The marker stays, so the next start rebuilds the list.
        CKestrumException(QStringLiteral("Fehler beim Schreiben des offenen Datenarchiv-/Dokumentenstatus"), e).ReportError();
        return;
    }
    vSetPersistentBODFlag(false);
}

void CBOD::vRestoreBODStatus()
{
    m_clPending.vClear();
    try {
        m_clPending.vSetMap(m_pclStatusFiles->clRestore());
    } catch (const CException& e) {
        // A damaged list is rebuilt from the records rather than lost.
        CKestrumException(QStringLiteral("Fehler beim Lesen des offenen Datenarchiv-/Dokumentenstatus"), e).ReportError();
        vRebuild();
    }
}

void CBOD::vSetPersistentBODFlag(bool fSet)
{
    if (!m_pclStatusFiles)
        return;
    if (fSet)
        m_pclStatusFiles->vCreateMarker();
    else
        m_pclStatusFiles->vDeleteMarker();
    m_fMarkerSet = fSet;
}

bool CBOD::bGetPersistentBODFlag() const
{
    return m_pclStatusFiles && m_pclStatusFiles->fMarkerExists();
}

unsigned CBOD::StartDirectoryWatchProcess(void* pvService)
{
    static_cast<CBOD*>(pvService)->vStartDirectoryWatchProcess();
    return 0;
}

namespace {

// The last-write times of the folder's files (not of its subfolders).
QHash<QString, qint64> clWriteTimes(const QDir& clFolder)
{
    QHash<QString, qint64> clTimes;
    for (const QFileInfo& clFile : clFolder.entryInfoList(QDir::Files | QDir::Hidden))
        clTimes.insert(clFile.fileName(), clFile.lastModified().toMSecsSinceEpoch());
    return clTimes;
}

} // namespace

void CBOD::vStartDirectoryWatchProcess()
{
    m_fWatchLoopRunning = true;
    const QDir clFolder(CPathTools::cStrWithSlashes(m_clStrTemplateDirectory));
    if (m_clStrTemplateDirectory.isEmpty() || !clFolder.exists()) {
        m_fWatchLoopRunning = false;
        THROW_KESTRUM(QStringLiteral("Fehler beim Installieren der Überwachungsfunktion für das Vorlagenverzeichnis"));
    }
    // The folder is compared every 500 ms; a changed time of any file is a change.
    QHash<QString, qint64> clTimes = clWriteTimes(clFolder);
    while (m_fKeepWatching) {
        QThread::msleep(500);
        QHash<QString, qint64> clNow = clWriteTimes(clFolder);
        if (clNow != clTimes) {
            clTimes = std::move(clNow);
            try {
                vEqualizeTemplateLastWriteDate();
            } catch (const CException& e) {
                // Reported here: an exception leaving the watch thread would end the program.
                CKestrumException(QStringLiteral("Fehler beim Abgleich der Vorlagendateien"), e).ReportError();
            }
        }
    }
    m_fWatchLoopRunning = false;
}

void CBOD::vEqualizeTemplateLastWriteDate()
{
    std::unique_ptr<CDB> pclTemplates = pclSelect(DBD_Template, QString(), false);
    if (!pclTemplates)
        return;
    for (; !pclTemplates->IsEOF(); pclTemplates->MoveNext()) {
        const QFileInfo clFile(CPathTools::cStrWithSlashes(pclTemplates->cStrSourcePath()));
        if (!clFile.exists())
            continue;
        const auto lSeconds = static_cast<long>(static_cast<std::int32_t>(clFile.lastModified().toSecsSinceEpoch()));
        if (lLongOf(pclTemplates->GetFieldValue(QStringLiteral("LastWrite"))) != lSeconds) {
            pclTemplates->Edit();
            pclTemplates->SetFieldValue(QStringLiteral("LastWrite"), COleVariant(lSeconds));
            pclTemplates->Update();
        }
    }
}
