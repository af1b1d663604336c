// The schema check on a real database: creation, added, rebuilt and removed
// columns, and a failed upgrade that leaves the table as it was.
#include "Applikationen/Kestrum/Datenbank/DB/CTableDeclaration.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationIndexes.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// A declaration checked against the test's database.
class CDeclaredTable : public CTableDeclaration {
public:
    // Keeps a reference, so the database must outlive the declaration. The table name belongs to
    // the base class and is therefore set in the body.
    CDeclaredTable(CDaoDatabase& clDatabase, const char* pszTable) : m_clDatabase(clDatabase)
    {
        m_clStrTableName = QString::fromUtf8(pszTable);
    }

protected:
    // The base class asks for its database here, which lets the schema check run without a record
    // class.
    CDaoDatabase* pclGetDeclaredDatabase() const override { return &m_clDatabase; }

private:
    CDaoDatabase& m_clDatabase;
};

// Names are compared with their case, so a column stored as "name" is not equal to "Name".
// Attributes are left out; the test that creates a table checks the one of ID separately.
struct CStoredColumn {
    QString clStrName;
    short nType;
    long lSize;
    bool operator==(const CStoredColumn&) const = default;
};

// Lets a failed comparison print columns as name(type,size). GoogleTest finds it through the
// namespace of CStoredColumn, so it must stay in the same one.
std::ostream& operator<<(std::ostream& clOut, const CStoredColumn& c)
{
    return clOut << c.clStrName.toStdString() << '(' << c.nType << ',' << c.lSize << ')';
}

} // namespace

class CTableDeclarationTest : public TempDirFixture {
protected:
    void SetUp() override { m_clDatabase.Create(path(QStringLiteral("Kestrum.mdb"))); }

    // Returns the columns in their stored order. The tests rely on this, because a rebuilt column
    // moves to the end and so gives itself away.
    std::vector<CStoredColumn> aclColumns(const char* pszTable)
    {
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Open(QString::fromUtf8(pszTable));
        std::vector<CStoredColumn> aclResult;
        for (int i = 0; i < clTable.GetFieldCount(); ++i) {
            CDaoFieldInfo clInfo;
            clTable.GetFieldInfo(i, clInfo);
            aclResult.push_back({clInfo.m_strName, clInfo.m_nType, clInfo.m_lSize});
        }
        return aclResult;
    }

    // Reads the first column of each row as text; a query without rows gives an empty list.
    QStringList clValues(const QString& clStrSql)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        QStringList clStrAryValues;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clStrAryValues << clSet.GetFieldValue(0).cStrGetText();
        return clStrAryValues;
    }

    // KUNDE as it was stored by an older version: Name text 30, Punkte as
    // text, an extra column Alt; three rows.
    void vCreateOldKunde()
    {
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Create(QStringLiteral("KUNDE"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.CreateField(QStringLiteral("Alt"), dbText, 10);
        // Stored in small letters while the declaration says "Name", so the upgrade has to match
        // names without regard to case.
        clTable.CreateField(QStringLiteral("name"), dbText, 30);
        clTable.CreateField(QStringLiteral("Punkte"), dbText, 10);
        clTable.CreateField(QStringLiteral("Notiz"), dbMemo, 0);
        // The table comes into being here, so the columns must be defined before and the rows can
        // follow only after.
        clTable.Append();
        for (const char* pszRow : {"('x', 'Meier', '10', 'a')", "('y', 'Müller', '20', NULL)", "('z', 'Schulz', '30', 'c')"})
            m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Alt, name, Punkte, Notiz) VALUES %1").arg(QString::fromUtf8(pszRow)));
    }

    // The declaration of the current version.
    static void vDeclareKunde(CDeclaredTable& clKunde)
    {
        // Against the old table this asks for four things: Name grows from 30 to 50, Punkte turns
        // from text into a number, Notiz stays, Ort is new. Alt is not declared and so has to go.
        clKunde.vAddField(QStringLiteral("Name"), dbText, 50, 0);
        clKunde.vAddField(QStringLiteral("Punkte"), dbLong, 4, 0);
        clKunde.vAddField(QStringLiteral("Notiz"), dbMemo, 0, 0);
        clKunde.vAddField(QStringLiteral("Ort"), dbText, 30, 0);
    }

    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

TEST_F(CTableDeclarationTest, AMissingTableIsCreatedWithTheDeclaredColumnsIdFirst)
{
    CDeclaredTable clTable(m_clDatabase, "TVARIABLE");
    clTable.vAddField(QStringLiteral("Name"), dbText, 50, 0);
    clTable.vAddField(QStringLiteral("Position"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("Aktiv"), dbBoolean, 1, 0);
    clTable.vAddField(QStringLiteral("Text"), dbMemo, 0, 0);
    EXPECT_FALSE(clTable.fDoesTableExist());
    EXPECT_TRUE(clTable.fCheckAndOrCreateTable());
    EXPECT_TRUE(clTable.fDoesTableExist());
    // ID is expected first although it was never declared: the check adds it on its own.
    const std::vector<CStoredColumn> aclExpected = {
        {"ID", dbLong, 4}, {"Name", dbText, 50}, {"Position", dbLong, 4}, {"Aktiv", dbBoolean, 1}, {"Text", dbMemo, 0}};
    EXPECT_EQ(aclColumns("TVARIABLE"), aclExpected);
    CDaoTableDef clStored(&m_clDatabase);
    clStored.Open(QStringLiteral("TVARIABLE"));
    CDaoFieldInfo clId;
    clStored.GetFieldInfo(0, clId);
    // Masked, because the stored attributes may carry further bits besides the one for automatic
    // numbering.
    EXPECT_EQ(clId.m_lAttributes & dbAutoIncrField, dbAutoIncrField);
}

TEST_F(CTableDeclarationTest, AnOldTableIsUpgradedKeepingItsData)
{
    vCreateOldKunde();
    // Spelled unlike the stored KUNDE. If case mattered, the check would take the table for
    // missing and not upgrade it.
    CDeclaredTable clKunde(m_clDatabase, "Kunde");
    vDeclareKunde(clKunde);
    ASSERT_TRUE(clKunde.fCheckAndOrCreateTable());

    // Alt is gone; name (a matching name in other letters) and Punkte were
    // rebuilt at the end; Notiz (memo 0 as declared) and ID stayed; Ort was added.
    const std::vector<CStoredColumn> aclExpected = {
        {"ID", dbLong, 4}, {"Notiz", dbMemo, 0}, {"Ort", dbText, 30}, {"name", dbText, 50}, {"Punkte", dbLong, 4}};
    EXPECT_EQ(aclColumns("KUNDE"), aclExpected);
    EXPECT_EQ(clValues(QStringLiteral("SELECT Name FROM KUNDE ORDER BY ID")),
              (QStringList{QStringLiteral("Meier"), QStringLiteral("Müller"), QStringLiteral("Schulz")}));
    // 10 + 20 + 30 = 60 shows that the texts arrived in the new column as numbers.
    EXPECT_EQ(clValues(QStringLiteral("SELECT Sum(Punkte) FROM KUNDE")), QStringList{QStringLiteral("60")});
    // The NULL in the row of "Müller" must stay NULL and not become an empty text.
    EXPECT_EQ(clValues(QStringLiteral("SELECT Count(*) FROM KUNDE WHERE Notiz IS NULL")), QStringList{QStringLiteral("1")});

    // A second check finds nothing to do.
    ASSERT_TRUE(clKunde.fCheckAndOrCreateTable());
    // The stored "name" still differs from the declared "Name" in its first letter, which must not
    // count as a change: rebuilt on its own, it would now stand behind Punkte.
    EXPECT_EQ(aclColumns("KUNDE"), aclExpected);
}

TEST_F(CTableDeclarationTest, AttributesAreNotComparedAndAnEmptyTableIsRebuiltWithoutCopying)
{
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Create(QStringLiteral("GRUPPE"));
    clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    // Stored with attributes that the declaration below gives as 0, as is Nummer. Only the size of
    // Name, 20 against 50, is a real difference.
    clTable.CreateField(QStringLiteral("Name"), dbText, 20, dbVariableField);
    clTable.CreateField(QStringLiteral("Nummer"), dbLong, 4, dbFixedField);
    clTable.Append();
    clTable.Close();
    CDeclaredTable clGruppe(m_clDatabase, "Gruppe");
    clGruppe.vAddField(QStringLiteral("Name"), dbText, 50, 0);
    clGruppe.vAddField(QStringLiteral("Nummer"), dbLong, 4, 0);
    ASSERT_TRUE(clGruppe.fCheckAndOrCreateTable());
    // Name was rebuilt and moved to the end. Nummer kept its place, which shows that the differing
    // attribute alone caused no rebuild.
    const std::vector<CStoredColumn> aclExpected = {{"ID", dbLong, 4}, {"Nummer", dbLong, 4}, {"Name", dbText, 50}};
    EXPECT_EQ(aclColumns("GRUPPE"), aclExpected);
}

TEST_F(CTableDeclarationTest, AFailedUpgradeLeavesTheTableAsItWas)
{
    vCreateOldKunde();
    m_clDatabase.Execute(QStringLiteral("UPDATE KUNDE SET Punkte = 'viele' WHERE name = 'Müller'"));
    // Taken before the check, so the comparison afterwards covers names, types, sizes and order at
    // once.
    const std::vector<CStoredColumn> aclBefore = aclColumns("KUNDE");
    CDeclaredTable clKunde(m_clDatabase, "KUNDE");
    vDeclareKunde(clKunde);

    // "viele" is no number: copying it into the long column fails.
    EXPECT_THROW(clKunde.fCheckAndOrCreateTable(), CDaoException);
    EXPECT_EQ(aclColumns("KUNDE"), aclBefore) << "no helper column, nothing renamed, nothing dropped";
    // The numbers that could have been converted must be back as well, not just the text that
    // could not.
    EXPECT_EQ(clValues(QStringLiteral("SELECT Punkte FROM KUNDE ORDER BY ID")),
              (QStringList{QStringLiteral("10"), QStringLiteral("viele"), QStringLiteral("30")}));
    // A transaction left open by the failure would swallow later writes, so the depth has to be
    // back at 0 once the exception has left the check.
    EXPECT_EQ(m_clWorkspace.iGetTransactionDepth(), 0);
}

TEST_F(CTableDeclarationTest, ARebuiltColumnKeepsItsRelationIndex)
{
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Create(QStringLiteral("VARIABLE"));
    clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    // Two bytes here against four in the declaration, so the column must be rebuilt while it
    // carries an index. Gruppe is not declared below and has to be removed together with its
    // index.
    clTable.CreateField(QStringLiteral("DocumentId"), dbInteger, 2);
    clTable.CreateField(QStringLiteral("Gruppe"), dbLong, 4);
    clTable.Append();
    clTable.Close();
    m_clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLE (DocumentId, Gruppe) VALUES (7, 1)"));
    // Both indexes are made on the old columns, so the check meets one on a column to rebuild and
    // one on a column to remove.
    CRelationIndexes::vCreate(m_clDatabase, QStringLiteral("VARIABLE"), QStringLiteral("DocumentId"));
    CRelationIndexes::vCreate(m_clDatabase, QStringLiteral("VARIABLE"), QStringLiteral("Gruppe"));

    CDeclaredTable clVariable(m_clDatabase, "VARIABLE");
    clVariable.vAddField(QStringLiteral("DocumentId"), dbLong, 4, 0);
    ASSERT_TRUE(clVariable.fCheckAndOrCreateTable());
    const std::vector<CStoredColumn> aclExpected = {{"ID", dbLong, 4}, {"DocumentId", dbLong, 4}};
    EXPECT_EQ(aclColumns("VARIABLE"), aclExpected);
    EXPECT_EQ(clValues(QStringLiteral("SELECT DocumentId FROM VARIABLE")), QStringList{QStringLiteral("7")});
    // The index moved to the new column (so it can be dropped), the removed column's went with it.
    EXPECT_TRUE(CRelationIndexes::fDrop(m_clDatabase, QStringLiteral("VARIABLE"), QStringLiteral("DocumentId")));
    // An index that outlived its column would still be found here.
    EXPECT_FALSE(CRelationIndexes::fDrop(m_clDatabase, QStringLiteral("VARIABLE"), QStringLiteral("Gruppe")));
}

TEST_F(CTableDeclarationTest, WithoutADatabaseThereIsNoTableAndNoCheck)
{
    CDB clUnbound(nullptr);
    // The name is set so that the false results below come from the missing database and not from
    // a missing name.
    clUnbound.m_clStrTableName = QStringLiteral("Document");
    EXPECT_FALSE(clUnbound.fDoesTableExist());
    // Without a database the check returns false instead of throwing, so a caller has to look at
    // the result.
    EXPECT_FALSE(clUnbound.fCheckAndOrCreateTable());
    // Works without a database too, and must leave the lists of names and attributes both empty.
    clUnbound.vRemoveAllFieldsForCreate();
    EXPECT_TRUE(clUnbound.m_clStrAryFieldNames.isEmpty());
    EXPECT_TRUE(clUnbound.m_clAryFieldAttributes.isEmpty());
}
