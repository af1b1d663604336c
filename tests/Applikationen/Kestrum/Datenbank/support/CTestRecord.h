// Record classes for the tests and the benchmark of the data model, standing
// in for the record classes of the presentation tree, templates, resources
// and publication targets until those come with their own steps. Each
// declares its table with the columns the relations walk and binds every
// column (Name to m_clStrName); CTestRecordClasses registers them all for
// its lifetime.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"

#include <QByteArray>

#include <memory>
#include <vector>

// A declared column of a test table: name, DAO type, size.
struct CTestColumn {
    const char* pszName;
    short nType;
    long lSize;
};

class CTestRecord : public CDB {
public:
    CTestRecord(CDaoDatabase* pclDatabase, En_DbDataType eTableId);
    // A table of the test's own: longs are bound as numbers, the rest as texts.
    CTestRecord(CDaoDatabase* pclDatabase, En_DbDataType eTableId, const char* pszTable, const std::vector<CTestColumn>& aclColumns);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Throws for a record whose name is s_clStrFailingName, to show what a
    // failure in the middle of a deletion does.
    void Delete() override;

    int iGetEditMode() const { return m_eEditMode; }
    using CDB::iGetFieldIndexFromName;
    using CDB::vChangeIdRef;

    long m_lID = 0;
    QString m_clStrName;
    // The other columns, by declared index (slot 0 is the ID's).
    std::vector<long> m_alLongs;
    std::vector<QString> m_aclStrTexts;

    static QString s_clStrFailingName;

private:
    std::vector<QByteArray> m_abaBindNames;
};

template <En_DbDataType eTableId>
class CTestRecordOf : public CTestRecord {
public:
    explicit CTestRecordOf(CDaoDatabase* pclDatabase) : CTestRecord(pclDatabase, eTableId) {}
};

class CTestRecordClasses {
public:
    CTestRecordClasses();
    CTestRecordClasses(const CTestRecordClasses&) = delete;
    CTestRecordClasses& operator=(const CTestRecordClasses&) = delete;
    ~CTestRecordClasses();

    struct CHolder;

private:
    std::vector<std::unique_ptr<CHolder>> m_aclRegistrations;
};
