// The record set over a data view's data: it connects to the data view's
// database (the project database itself, an SQLite user database or an ODBC
// source), opens the data view's SQL, records in the SOURCETABLE row whether
// the connection and the SQL work, falls back to the project database's
// replacement table _DefaultDataView when they do not, and turns field values
// into the display texts of the field kinds. Values are read unbound, with
// GetFieldValue; a record limit narrows what the readers see.
//
// Errors of the tests are reported (message dialog) or, in quiet mode,
// collected as text (GetErrorMessages); the tests return false. Only
// OpenDataView throws, when even the replacement table cannot be opened.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QString>
#include <QStringList>

#include <memory>

class CAnsiValues;
class CApplikationInterface;
class CDBSourceTable;
class CException;

class CDataView : public CDaoRecordset {
public:
    explicit CDataView(bool fQuiet = false);
    ~CDataView() override;

    // Whether the data view's SQL could be opened; with fTestConnection the
    // database is connected first (TestDbConnect), else the open one is used.
    // A ReadOnly data view adds dbReadOnly; read-only sets are snapshots.
    bool TestDataView(CDBSourceTable* pclSourceTable, int nOptions, bool fTestConnection);
    // Whether the data view's database could be opened; records DBValid.
    bool TestDbConnect(CDBSourceTable* pclSourceTable);
    bool IsDefault() const { return m_fDefault; }

    // The current record's field as the text of its kind.
    QString GetFieldValue(const QString& clStrName, OP_FIELDVALUETYPE eType);
    QString GetFieldValue(int nIndex, OP_FIELDVALUETYPE eType);
    // The raw values: the record set's own GetFieldValue.
    using CDaoRecordset::GetFieldValue;
    // A value as the text of a field kind; a value that has no such text
    // gives the conversion-error text (no exception).
    static QString cStrOleVariant2Kestrum(const COleVariant& clValue, OP_FIELDVALUETYPE eType);
    // The same text of a stored cell of a field of the DAO type: the common
    // pairs straight from the cell, the others through the cell's variant.
    static QString cStrCell2Kestrum(const CDaoCell& clCell, const char* pcBytes, short nType, OP_FIELDVALUETYPE eType);
    // That text appended as Windows-1252 bytes: numbers and well-formed
    // texts straight from the cell, the others through cStrCell2Kestrum.
    static void vAppendCellAnsi(const CDaoCell& clCell, const char* pcBytes, short nType, OP_FIELDVALUETYPE eType,
                                CAnsiValues& clValues);

    // Not open, or no record.
    bool IsEmpty();
    // Closes the record set and, when the view owns it, its database.
    void CloseDatabase();
    void SetQuiet(bool fQuiet) { m_fQuiet = fQuiet; }
    void ClearErrorMessages() { m_clStrErrors.clear(); }
    QString GetErrorMessages() const { return m_clStrErrors; }

    // A sort term: a field name, optionally followed by ASC or DESC. A name
    // that is no plain word goes in bracketed, so no term changes what the
    // SQL does; a name holding "]" cannot be written and is refused
    // (CKestrumException). The terms apply at the next open.
    void AddOrder(const QString& clStrOrder);
    // The SQL with the sort terms as its ORDER BY, unless it has one already
    // (in any letter case).
    QString cStrPrepareSQL(const QString& clStrSql) const;

    // Appends the names of the database's tables (system tables left out).
    void EnumerateDBTables(QStringList& clStrAryTables);
    // Appends the column names of the table.
    void EnumerateDBTableFields(const QString& clStrTable, QStringList& clStrAryFields);
    // The open set's field names, in order (the list is replaced).
    void EnumerateDBFields(QStringList& clStrAryFields);
    // One kind code per field of the open set: "TZ", "BT" or "T" (the list is replaced).
    void EnumerateDBFieldTypes(QStringList& clStrAryTypes);

    // The record count, at most m_lRecordLimit when that is above 0.
    long GetRecordCount() override;
    long lCountRecords() override;
    // End of data; with a limit above 0 also once the position reaches it.
    bool IsEOF() const override;

    // The most records a reader may see; 0: no limit. Set before the open,
    // a read-only view then loads no more records than these.
    long m_lRecordLimit = 0;

protected:
    long lOpenRowLimit() const override { return m_lRecordLimit > 0 ? m_lRecordLimit : 0; }

    // Opens the data view, or the replacement table when it fails (IsDefault);
    // throws CKestrumException when even that cannot be opened.
    // CDBSourceTable::InitializeDataView is the way in.
    void OpenDataView(CDBSourceTable* pclSourceTable, int nOptions);
    friend class CDBSourceTable;

    bool m_fDefault = false;
    bool m_fSharedDatabase = false;
    bool m_fQuiet = false;
    QString m_clStrErrors;
    QString m_clStrOrder;

private:
    // The count, narrowed by the record limit.
    long lWithinRecordLimit(long lCount) const;
    // Reports an error of a test: collected in quiet mode, shown otherwise.
    void vReportError(const QString& clStrMessage, const CException& clCause);
    // The application completes the DAO details of an error, when there is one.
    void vCompleteDaoDetails(CException& clException) const;
    // Stores a changed DBValid or SQLValid in the data view's row.
    void vStoreDBValid(CDBSourceTable* pclSourceTable, bool fValid) const;
    void vStoreSQLValid(CDBSourceTable* pclSourceTable, bool fValid) const;
    // Delivers the queued change notifications unless a batch update runs.
    void vSendChanges() const;

    std::unique_ptr<CDaoDatabase> m_pclOwnDatabase;
    // The application of the last data view opened (for the DAO details).
    CApplikationInterface* m_pclInterface = nullptr;
};
