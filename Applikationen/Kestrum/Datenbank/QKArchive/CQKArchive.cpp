// Header and end mark of object archives, the table slots and the import's
// transaction. A file that does not start with the magic is no archive at
// all; one with a higher version comes from a newer program and is refused
// before any of its body is read.
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileTransaction.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CImportJournal.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Exception/CheckReport.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CFile.h"


CQKArchive::CQKArchive(CFile* pclFile, bool fLoad)
    : m_clArchive(pclFile, fLoad ? CArchiveStream::load : CArchiveStream::store)
{
    if (!fLoad) {
        m_clArchive.vWriteDword(s_dwMagic);
        m_clArchive.vWriteWord(s_wVersion);
        return;
    }
    m_clStrReplacementReport = QStringLiteral("Folgende Objektersetzungen fanden während des Imports statt:\r\n\r\n");
    vReadHeader();
}

CQKArchive::~CQKArchive()
{
    for (std::unique_ptr<CDB>& pclRecords : m_apclTableRecords)
        CDB::CloseAndDeleteDBObject(pclRecords);
    // An import that was not committed leaves nothing behind; its record
    // sets are closed first.
    vRollbackTransaction();
}

QString CQKArchive::cStrReportSection(En_DbDataType eTableId)
{
    switch (eTableId) {
    case DBD_Resource: return QStringLiteral("<!-- Ressourcen -->\r\n\r\n");
    case DBD_SourceTable: return QStringLiteral("<!-- Datensichten -->\r\n\r\n");
    case DBD_Template: return QStringLiteral("<!-- Vorlagen -->\r\n\r\n");
    case DBD_System: return QStringLiteral("<!-- Konstanten -->\r\n\r\n");
    case DBD_Coding: return QStringLiteral("<!-- Aktionen -->\r\n\r\n");
    default: return QString();
    }
}

void CQKArchive::vAddToReportSection(En_DbDataType eTableId, const QString& clStrText)
{
    const QString clStrSection = cStrReportSection(eTableId);
    const qsizetype iSection = clStrSection.isEmpty() ? -1 : m_clStrReplacementReport.indexOf(clStrSection);
    if (iSection < 0) {
        m_clStrReplacementReport += clStrSection + clStrText;
        return;
    }
    // The sections follow one another in table order; the next one's head ends this one.
    const qsizetype iNext = m_clStrReplacementReport.indexOf(QStringLiteral("<!-- "), iSection + clStrSection.size());
    m_clStrReplacementReport.insert(iNext < 0 ? m_clStrReplacementReport.size() : iNext, clStrText);
}

void CQKArchive::vBeginTransaction(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                   const QString& clStrWorkspaces)
{
    vRollbackTransaction();
    // A journal a killed import left may place unpacked copies it owned:
    // it is recovered before they go.
    if (pclDatabase && pclDatabase->IsOpen() && !pclDatabase->GetName().isEmpty())
        m_pclJournal = std::make_unique<CImportJournal>(*pclDatabase, clStrWorkspaces);
    if (!clStrWorkspaces.isEmpty())
        CUnpackWorkspaces::vRemoveUnowned(clStrWorkspaces);
    m_pclFiles = std::make_unique<CFileTransaction>();
    m_pclFiles->vSetJournal(m_pclJournal.get());
    m_pclTransaction = std::make_unique<CDataModelTransaction>(pclDatabase, pclApplicationInterface);
}

std::pair<QString, long> CQKArchive::clGetCommittedRecord()
{
    // Any record the import appended and kept exists exactly when the
    // commit is done: ids only grow, and a rollback takes the row away.
    for (std::unique_ptr<CDB>& pclRecords : m_apclTableRecords) {
        if (!pclRecords || !pclRecords->IsOpen() || !pclRecords->pcGetImportIdMap() || pclRecords->m_lFirstImportedId == 2147483647L
            || pclRecords->IsEmpty())
            continue;
        if (pclRecords->FindFirst(QStringLiteral("ID >= %1").arg(pclRecords->m_lFirstImportedId)))
            return {pclRecords->GetDefaultSQL(), pclRecords->GetID()};
    }
    return {QString(), 0};
}

void CQKArchive::vCommitTransaction()
{
    if (!m_pclTransaction)
        return;
    const auto [clStrTable, lId] = clGetCommittedRecord();
    clGetFileTransaction().vPrepare(clStrTable, lId);
    CImportJournal::vStopPoint("planned");
    m_pclTransaction->vCommit();
    m_pclTransaction.reset();
    CImportJournal::vStopPoint("committed");
}

void CQKArchive::vPlaceFiles()
{
    try {
        clGetFileTransaction().vPlace();
    } catch (...) {
        m_pclJournal.reset();
        throw;
    }
    m_pclJournal.reset();
    CImportJournal::vStopPoint("journal-deleted");
}

void CQKArchive::vRollbackTransaction()
{
    m_pclTransaction.reset();
    m_pclFiles.reset();
    m_pclJournal.reset();
}

CFileTransaction& CQKArchive::clGetFileTransaction()
{
    if (!m_pclFiles)
        m_pclFiles = std::make_unique<CFileTransaction>();
    return *m_pclFiles;
}

void CQKArchive::vSetImportTarget(En_DbDataType eTableId, long lId)
{
    m_eImportTargetType = eTableId;
    m_lImportTargetId = lId;
}

void CQKArchive::vAddTableRecords(std::unique_ptr<CDB> pclRecords)
{
    const int iTableId = pclRecords->eGetTableId();
    if (iTableId < s_wFirstTableId || iTableId > s_wLastTableId)
        THROW_KESTRUM(QStringLiteral("Unbekannte Tabellenkennung (%1) im Archiv").arg(iTableId));
    if (!m_pcDD) {
        m_pcDD = pclRecords->m_pDatabase;
        m_pclApplicationInterface = pclRecords->pcGetApplicationInterfaceOfRecord();
    }
    CDB::CloseAndDeleteDBObject(m_apclTableRecords[iTableId]);
    m_apclTableRecords[iTableId] = std::move(pclRecords);
}

CDB* CQKArchive::pcGetTableRecordsUnmoved(En_DbDataType eTableId) const
{
    if (eTableId < s_wFirstTableId || eTableId > s_wLastTableId)
        return nullptr;
    return m_apclTableRecords[eTableId].get();
}

CDB* CQKArchive::pcGetTableRecords(En_DbDataType eTableId)
{
    CDB* pclRecords = pcGetTableRecordsUnmoved(eTableId);
    if (pclRecords && pclRecords->IsOpen() && !pclRecords->IsEmpty())
        pclRecords->MoveFirst();
    return pclRecords;
}

CDB* CQKArchive::pcGetOrCreateTableRecords(En_DbDataType eTableId)
{
    if (eTableId < s_wFirstTableId || eTableId > s_wLastTableId)
        return nullptr;
    if (CDB* pclRecords = pcGetTableRecords(eTableId))
        return pclRecords;
    KESTRUM_CHECK(m_pcDD != NULL);
    if (!m_pcDD)
        return nullptr;
    std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(eTableId, m_pcDD, m_pclApplicationInterface);
    if (!pclRecords)
        return nullptr;
    // No id is at or above the largest long: the set holds no imported records.
    pclRecords->m_lFirstImportedId = 2147483647L;
    pclRecords->Open(dbOpenDynaset);
    CDB* pclResult = pclRecords.get();
    m_apclTableRecords[eTableId] = std::move(pclRecords);
    return pclResult;
}

void CQKArchive::vReadHeader()
{
    // A foreign file shorter than the magic is no archive either, rather
    // than one that ends too early.
    unsigned char aucMagic[4] = {};
    const unsigned uRead = m_clArchive.Read(aucMagic, sizeof aucMagic);
    const std::uint32_t dwMagic = static_cast<std::uint32_t>(aucMagic[0]) | (aucMagic[1] << 8) | (aucMagic[2] << 16)
                                | (static_cast<std::uint32_t>(aucMagic[3]) << 24);
    if (uRead < sizeof aucMagic || dwMagic != s_dwMagic) {
        const QString clStrName = m_clArchive.GetFile() ? m_clArchive.GetFile()->GetFileName() : QString();
        THROW_KESTRUM(QStringLiteral("Datei \"%1\" ist keine Telluvo!-Importdatei").arg(clStrName));
    }
    const std::uint16_t wVersion = m_clArchive.wReadWord();
    if (wVersion > s_wVersion)
        THROW_KESTRUM(QStringLiteral("Neuere Archivversion (%1) nicht lesbar").arg(wVersion));
}

void CQKArchive::vWriteEndMark()
{
    m_clArchive.vWriteWord(0);
    m_clArchive.vWriteDword(s_dwMagic);
}

std::uint16_t CQKArchive::wReadNextTableId()
{
    const std::uint16_t wTableId = m_clArchive.wReadWord();
    if (wTableId == 0) {
        if (m_clArchive.dwReadDword() != s_dwMagic)
            THROW_KESTRUM(QStringLiteral("Unerwartetes Ende des Archivs"));
        return 0;
    }
    if (wTableId < s_wFirstTableId || wTableId > s_wLastTableId)
        THROW_KESTRUM(QStringLiteral("Unbekannte Tabellenkennung (%1) im Archiv").arg(wTableId));
    return wTableId;
}
