// A manager plug-in's fixture over a data view that reads a table of a
// private PostgreSQL server through its ODBC driver: the server starts once
// per suite, each test makes its table anew, and the conditions a test
// checks are evaluated on the server itself.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CPostgresTestServer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// A FIELDBINDING row of the data view: the field, its DAO type, its value type.
struct CPostgresBinding {
    const char* pszField;
    long lDaoType;
    long lValueType;
};

template <class Base>
class PostgresDataViewFixture : public Base {
protected:
    static void SetUpTestSuite()
    {
        s_pclServer = std::make_unique<CPostgresTestServer>();
        s_pclServer->fStart(s_clStrSkipReason);
    }
    static void TearDownTestSuite() { s_pclServer.reset(); }

    void SetUp() override
    {
        Base::SetUp();
        if (!s_clStrSkipReason.isEmpty())
            GTEST_FAIL() << "no PostgreSQL server can be started here: " << s_clStrSkipReason.toStdString();
        vAddServerView();
    }
    // Makes the test's table on the server and adds its data view.
    virtual void vAddServerView() = 0;
    // The customers' table: a serial key, a required name and an amount, three rows.
    long lAddCustomersView(const char* pszCommand, std::initializer_list<CPostgresBinding> aclBindings)
    {
        return lAddPostgresView("Kunden", "kunden",
                                "DROP TABLE IF EXISTS kunden;"
                                "CREATE TABLE kunden (id serial PRIMARY KEY, name varchar(80) NOT NULL, preis numeric(12,2));"
                                "INSERT INTO kunden (name, preis) VALUES ('Anna', 1.5), ('Bert', 2), ('Carla', NULL);",
                                pszCommand, aclBindings);
    }

    // Makes the table by the SQL and adds the data view "pszName" over the
    // server's table, reading pszCommand, with its bindings in that order,
    // the driver's items appended to its connect text; its id.
    long lAddPostgresView(const char* pszName, const char* pszTable, const char* pszTableSql, const char* pszCommand,
                          std::initializer_list<CPostgresBinding> aclBindings, const char* pszDriverItems = "")
    {
        m_pszTable = pszTable;
        QString clStrError;
        if (!s_pclServer->fRunSql(QString::fromUtf8(pszTableSql), clStrError)) {
            ADD_FAILURE() << clStrError.toStdString();
            return 0;
        }
        const long lView = this->lAdd(DBD_SourceTable, {{"Name", pszName}, {"TableName", m_pszTable}, {"SqlCommand", pszCommand}});
        std::unique_ptr<CDB> pclRow = CDB::GetInstanceFromId(DBD_SourceTable, &this->m_clDatabase, nullptr);
        auto* pclView = dynamic_cast<CDBSourceTable*>(pclRow.get());
        pclView->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = %1").arg(lView));
        pclView->Edit();
        pclView->vSetDatabaseOpenParameters(s_pclServer->cStrOdbcConnect(QString::fromUtf8(pszDriverItems)));
        pclView->Update();
        int iPosition = 0;
        for (const CPostgresBinding& clBinding : aclBindings)
            this->lAdd(DBD_FieldBinding, {{"Name", clBinding.pszField}, {"FieldName", clBinding.pszField}, {"SourceTableId", lView},
                                          {"Type", clBinding.lValueType}, {"FieldType", clBinding.lDaoType}, {"BlockSize", 64},
                                          {"Position", iPosition++}});
        return lView;
    }
    // True when the condition holds on the server; otherwise false, and the
    // test shows the rows of the fixture's table.
    bool fHolds(const char* pszCondition) const
    {
        QString clStrError;
        const bool fHeld = s_pclServer->fRunSql(QStringLiteral("DO $$ BEGIN IF NOT (%1) THEN RAISE EXCEPTION 'Zeilen: %', (SELECT string_agg(t::text, ', ') "
                                                               "FROM %2 t); END IF; END $$;")
                                                    .arg(QString::fromUtf8(pszCondition), QString::fromUtf8(m_pszTable)),
                                                clStrError);
        EXPECT_TRUE(fHeld) << pszCondition << ": " << clStrError.toStdString();
        return fHeld;
    }

    static inline std::unique_ptr<CPostgresTestServer> s_pclServer;
    static inline QString s_clStrSkipReason;
    // The server table the data view reads.
    const char* m_pszTable = "";
};
