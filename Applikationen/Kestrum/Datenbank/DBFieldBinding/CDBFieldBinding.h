// The record class of field bindings (table FIELDBINDING): one column of a
// data view as the system publishes it, with the source column it reads,
// the name pages and scripts show, its kind of value and the block size of
// its data files. The data view's synchronisation creates and keeps them in
// step with the source; selection settings refer to them by id.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"

class CRecordListInfo;

class CDBFieldBinding : public CDB {
public:
    // The block size of a new binding and the largest one, in units of 512 bytes.
    static constexpr long s_lDefaultBlockSize = 64;

    explicit CDBFieldBinding(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;
    QString toString() override;
    using CDB::toString;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    // Moves the references to imported bindings that were renumbered or
    // replaced (selection settings and selection values) to their final ids.
    void vModifyImportedRecordsAfterInsert(CQKArchive& clArchive) override;

    // The display name of the row's kind, or of a kind; "nicht unterstützer
    // Datentyp" for any other number.
    QString cStrTypeName();
    static QString cStrTypeName(long lType);
    // The Name of the row's data view; "" when there is none.
    QString clGetSourceTableName();

    long m_lID = 0;
    long m_lType = 0;            // OP_FIELDVALUETYPE
    QString m_clStrFieldName;    // the column in the data source
    QString m_clStrName;         // unique among the bindings of one data view
    QString m_clStrRemark;
    long m_lSourceTableId = 0;
    long m_lBlockSize = 0;       // in units of 512 bytes, 1 to 64
    long m_lFieldType = 0;       // the DAO type of the source column
    long m_lFilterType = 0;
    long m_lPosition = 0;        // from 0, in the order the query delivers the columns

private:
    void vAddArrayEntriesForFile(const QString& clStrPath, const QString& clStrKind, const QString& clStrDataViewName,
                                 CRecordListInfo* pclFiles);
};
