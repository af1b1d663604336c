// The object archive stream that export and import share: the header and end
// mark of the file, the table ids of the body, and the replacement report the
// import writes. Table blocks and file blocks are written and read on its
// archive stream by the record classes and their file collections. An import
// keeps its transaction here too (database, change reports and files), so
// that its two phases and whoever deletes the archive share it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"

#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

class CApplikationInterface;
class CDataModelTransaction;
class CDB;
class CFileTransaction;
class CImportJournal;
class CDaoDatabase;
class CFile;

class CQKArchive {
public:
    static constexpr std::uint32_t s_dwMagic = 0xDA7ABA5E;
    static constexpr std::uint16_t s_wVersion = 1;
    // Table ids a body may hold.
    static constexpr std::uint16_t s_wFirstTableId = 1;
    static constexpr std::uint16_t s_wLastTableId = 29;

    // Store mode writes the header; load mode reads and checks it. The file
    // stays the caller's; the caller closes the stream before deleting this.
    CQKArchive(CFile* pclFile, bool fLoad);
    virtual ~CQKArchive();
    CQKArchive(const CQKArchive&) = delete;
    CQKArchive& operator=(const CQKArchive&) = delete;

    CArchiveStream& clGetArchive() { return m_clArchive; }
    bool fIsLoading() const { return m_clArchive.IsLoading(); }

    // The import's transaction: the database changes and the change reports
    // of both phases, and the file changes that the file step stages, with
    // their journal beside the database file. clStrWorkspaces: the folder the
    // import unpacks into, where copies no running import owns are removed.
    void vBeginTransaction(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                           const QString& clStrWorkspaces = QString());
    bool fTransactionOpen() const { return m_pclTransaction != nullptr; }
    // Writes the placement of the staged files to the journal, then commits
    // the database; the files are placed with vPlaceFiles.
    void vCommitTransaction();
    // After the commit: places the staged files; the journal goes, whether
    // that succeeds or (having put every file back) raises.
    void vPlaceFiles();
    // Takes back the database changes and the change reports; the staged
    // files and the folders made for them go. Nothing when none is open.
    void vRollbackTransaction();
    // The file changes of the import; an empty one outside a transaction.
    CFileTransaction& clGetFileTransaction();

    // Ends the body: WORD 0 and the magic again.
    void vWriteEndMark();
    // The id of the next table block, or 0 after the end mark was read and
    // checked. An id no table has raises: the length of its block is unknown.
    std::uint16_t wReadNextTableId();

    // Load mode: the report of the replacements the import made.
    QString& cStrGetReplacementReport() { return m_clStrReplacementReport; }
    // The head of the report's section of the table's objects; empty for a table without one.
    static QString cStrReportSection(En_DbDataType eTableId);
    // Adds the text at the end of the table's section of the report, after
    // the replacements already there; a section not yet there is begun.
    void vAddToReportSection(En_DbDataType eTableId, const QString& clStrText);

    // The record the import was started on; table 0 when none.
    void vSetImportTarget(En_DbDataType eTableId, long lId);
    En_DbDataType eGetImportTargetType() const { return m_eImportTargetType; }
    long lGetImportTargetId() const { return m_lImportTargetId; }

    // Takes the loaded record set into the slot of its table; the first one
    // also gives the archive its database and application interface.
    void vAddTableRecords(std::unique_ptr<CDB> pclRecords);
    // The slot's record set on its first record, or null.
    CDB* pcGetTableRecords(En_DbDataType eTableId);
    // The same; an empty slot gets a record set over the whole table that
    // holds no imported records.
    CDB* pcGetOrCreateTableRecords(En_DbDataType eTableId);
    // The slot's record set where it stands, or null: for work on what the
    // import keeps beside the rows, which must not read a row. After a failed
    // commit the database has undone the rows the set still lists.
    CDB* pcGetTableRecordsUnmoved(En_DbDataType eTableId) const;
    // The foreign keys the import rewrote already: CDB::Int64Key-like keys of
    // table, record and column.
    QSet<qint64>* pcGetChangedFieldSet() { return &m_clChangedFields; }
    // The key of a rewritten column in that set: table id in the top 16 bits,
    // record id in the middle 32, column index in the low 16.
    static qint64 i64ChangedFieldKey(En_DbDataType eTableId, long lId, int iColumn)
    {
        return (static_cast<qint64>(eTableId) << 48) | (static_cast<qint64>(static_cast<quint32>(lId)) << 16)
               | static_cast<quint16>(iColumn);
    }

private:
    void vReadHeader();
    // A record the import appended and kept (bracketed table name and id);
    // none when it kept none.
    std::pair<QString, long> clGetCommittedRecord();

    CArchiveStream m_clArchive;
    QString m_clStrReplacementReport;
    std::array<std::unique_ptr<CDB>, s_wLastTableId + 1> m_apclTableRecords;
    QSet<qint64> m_clChangedFields;
    En_DbDataType m_eImportTargetType = DBD_First;
    long m_lImportTargetId = 0;
    CDaoDatabase* m_pcDD = nullptr;
    CApplikationInterface* m_pclApplicationInterface = nullptr;
    // Declared before the file transaction, which notes into it.
    std::unique_ptr<CImportJournal> m_pclJournal;
    std::unique_ptr<CFileTransaction> m_pclFiles;
    std::unique_ptr<CDataModelTransaction> m_pclTransaction;
};
