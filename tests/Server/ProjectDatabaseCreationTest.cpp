// The project database the container's first start makes (every table the
// data model and the application library declare) is made with one statement
// per table: each table holds the declared columns in their order, and equals
// one that grew column by column: the same statements in the schema, the
// same columns, the same catalogue rows (apart from their times).
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "support/TempDirFixture.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The rows of a query as text, one line per row; the columns named in
// clStrAryLeftOut are left out.
QStringList clStrAryRowsOf(const QString& clStrDatabase, const QString& clStrSql, const QStringList& clStrAryLeftOut = {})
{
    QStringList clStrAryRows;
    sqlite3* pDatabase = nullptr;
    sqlite3_stmt* pStatement = nullptr;
    if (sqlite3_open_v2(clStrDatabase.toUtf8().constData(), &pDatabase, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(pDatabase, clStrSql.toUtf8().constData(), -1, &pStatement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(pStatement) == SQLITE_ROW) {
            QStringList clStrAryValues;
            for (int i = 0; i < sqlite3_column_count(pStatement); ++i)
                if (!clStrAryLeftOut.contains(QString::fromUtf8(sqlite3_column_name(pStatement, i))))
                    clStrAryValues.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pStatement, i))));
            clStrAryRows.append(clStrAryValues.join(u'|'));
        }
    }
    sqlite3_finalize(pStatement);
    sqlite3_close(pDatabase);
    return clStrAryRows;
}

QStringList clStrAryUserTablesOf(const QString& clStrDatabase)
{
    return clStrAryRowsOf(clStrDatabase, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                                        "'sqlite%' AND name <> '__DaoCatalog' ORDER BY name"));
}

} // namespace

class ProjectDatabaseCreationTest : public TempDirFixture {};

TEST_F(ProjectDatabaseCreationTest, EachDeclaredTableHoldsItsColumnsInDeclarationOrder)
{
    const QString clStrNew = path(QStringLiteral("Neu.mdb"));
    CDaoDatabase clNew;
    CProjectDatabase::vCreate(clNew, clStrNew);
    int iChecked = 0;
    for (En_DbDataType eTableId : CDB::clGetCheckOrder()) {
        const std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTableId, &clNew, nullptr);
        if (!pclRecord || pclRecord->m_clStrTableName.isEmpty())
            continue;
        const QString clStrTable = pclRecord->m_clStrTableName;
        EXPECT_EQ(clStrAryRowsOf(clStrNew, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(clStrTable)),
                  pclRecord->m_clStrAryFieldNames)
            << clStrTable.toStdString();
        ++iChecked;
    }
    clNew.Close();
    EXPECT_GT(iChecked, 10);
}

TEST_F(ProjectDatabaseCreationTest, EachTableEqualsOneThatGrewColumnByColumn)
{
    const QString clStrNew = path(QStringLiteral("Neu.mdb"));
    const QString clStrGrown = path(QStringLiteral("Gewachsen.mdb"));
    CDaoDatabase clNew;
    CProjectDatabase::vCreate(clNew, clStrNew);
    const QStringList clStrAryTables = clStrAryUserTablesOf(clStrNew);
    // Table names are kept as the record classes declare them ("Document"),
    // and the database finds them without case, as the SQL writes them.
    ASSERT_TRUE(clStrAryTables.contains(QStringLiteral("MainKnotenHandler"), Qt::CaseInsensitive))
        << "the application library's tables are declared";
    ASSERT_TRUE(clStrAryTables.contains(QStringLiteral("DOCUMENT"), Qt::CaseInsensitive)) << clStrAryTables.join(u' ').toStdString();

    CDaoDatabase clGrown;
    clGrown.Create(clStrGrown);
    for (const QString& clStrTable : clStrAryTables) {
        CDaoTableDef clMade(&clNew);
        clMade.Open(clStrTable);
        CDaoTableDef clGrowing(&clGrown);
        clGrowing.Create(clStrTable);
        for (short i = 0; i < clMade.GetFieldCount(); ++i) {
            CDaoFieldInfo clField;
            clMade.GetFieldInfo(i, clField, AFX_DAO_ALL_INFO);
            clGrowing.CreateField(clField);
            if (i == 0)
                clGrowing.Append();
        }
    }
    clGrown.Close();
    clNew.Close();

    ASSERT_EQ(clStrAryUserTablesOf(clStrGrown), clStrAryTables);
    for (const QString& clStrTable : clStrAryTables) {
        const QString clStrSchema = QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(clStrTable);
        EXPECT_EQ(clStrAryRowsOf(clStrNew, clStrSchema), clStrAryRowsOf(clStrGrown, clStrSchema)) << clStrTable.toStdString();
        const QString clStrColumns = QStringLiteral("PRAGMA table_info('%1')").arg(clStrTable);
        EXPECT_EQ(clStrAryRowsOf(clStrNew, clStrColumns), clStrAryRowsOf(clStrGrown, clStrColumns)) << clStrTable.toStdString();
        const QString clStrCatalogue =
            QStringLiteral("SELECT * FROM __DaoCatalog WHERE TableName = '%1' ORDER BY FieldName").arg(clStrTable);
        const QStringList clStrAryTimes{QStringLiteral("Created"), QStringLiteral("Updated")};
        const QStringList clStrAryCatalogue = clStrAryRowsOf(clStrNew, clStrCatalogue, clStrAryTimes);
        EXPECT_GT(clStrAryCatalogue.size(), 1) << clStrTable.toStdString();
        EXPECT_EQ(clStrAryCatalogue, clStrAryRowsOf(clStrGrown, clStrCatalogue, clStrAryTimes)) << clStrTable.toStdString();
    }
}
