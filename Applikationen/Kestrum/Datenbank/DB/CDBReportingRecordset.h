// What the two record bases share: a record set over a declared table that
// reports every added, changed and deleted record to the application
// interface, opens with the data model's error texts, deletes listed ids and
// knows the database-engine flag. CDB builds the record classes on it,
// CDBRecordSetFirstBasic the small helper sets.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CTableDeclaration.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "BasicTools/MyCArray.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QString>

class CApplikationInterface;

class CDBReportingRecordset : public CDaoRecordset, public CTableDeclaration {
public:
    // The database may be null; vInit binds the object later.
    explicit CDBReportingRecordset(CDaoDatabase* pclDatabase);
    ~CDBReportingRecordset() override;

    // Binds the object to the open database and the application interface
    // (null: changes are not reported).
    void vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    CApplikationInterface* pcGetApplicationInterfaceOfRecord() const { return m_pclApplicationInterface; }
    En_DbDataType eGetTableId() const { return m_eTableId; }

    // Every change goes through these four, so that it is reported once.
    void AddNew() override;
    void Edit() override;
    // Stores the record; with an application interface the set then stands
    // on a new record, and the change is reported.
    void Update() override;
    // Reports the deletion (while the record still exists), then deletes.
    void Delete() override;

    // Called before a listed deletion.
    virtual void vProDelete(MyCArray<long, long>* pclIds);
    // Deletes the listed records of the set that exist, in list order.
    virtual void vDelete(MyCArray<long, long>* pclIds);
    void vDelete(long lId);
    // Checks the declared table, then opens.
    virtual void vCreateAndOrOpen(const QString& clStrSql = QString());
    // Opens with the default type and the SQL (empty: GetDefaultSQL()).
    virtual void vOpen(const QString& clStrSql = QString());

    // Whether the database engine is the one of setting 39; asked once per
    // process as soon as an object with an application interface asks.
    bool fUsesDao360() const;

protected:
    // The record id a change report carries.
    virtual long lGetReportedId() = 0;
    CDaoDatabase* pclGetDeclaredDatabase() const override { return m_pDatabase; }

    En_DbDataType m_eTableId = DBD_First;
    CApplikationInterface* m_pclApplicationInterface = nullptr;
    // The pending edit: 0 none, then the change kinds 1 new, 2 changed, 3 deleted.
    int m_eEditMode = 0;
};
