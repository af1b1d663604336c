// An object import that renumbers a data view: a selection parameter fixed
// to it follows with its FixedSourceTableId and with the data view named in
// its selection settings; other parameters keep their Properties as written.
#include "../DB/ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include <gtest/gtest.h>

namespace {

class CDBCodingParameterImportTest : public ImportFixture {
protected:
    // Passes m_clTarget as lScalar's database, so the checks read what the import wrote and not
    // the database the export was taken from.
    long lTargetScalar(const QString& clStrSql) { return lScalar(clStrSql, &m_clTarget); }

    const CDBRecordClassRegistration<CDBSourceTable> m_clViews{DBD_SourceTable};
    const CDBRecordClassRegistration<CDBCodingParameter> m_clParameters{DBD_CodingParameter};
};

} // namespace

TEST_F(CDBCodingParameterImportTest, ASelectionFollowsItsRenumberedDataViewInsideItsSettings)
{
    // lView goes into the export twice, as FixedSourceTableId and inside the settings string. The
    // import has to replace both, or the parameter would name two different data views.
    const long lView = lAdd(DBD_SourceTable, {{"Name", "Farben"}, {"DatabasePath", "farben.db"}, {"SqlCommand", "SELECT * FROM T"}});
    CDBSelectionTypeHandler clSettings;
    clSettings.m_lSourceKind = AQ_Datensicht;
    clSettings.m_lSourceTableId = lView;
    clSettings.m_lDisplayFieldId = 11;
    clSettings.m_lValueFieldId = 12;
    // The handler writes the settings itself and the same class reads them back after the import,
    // so the test does not depend on how the string is laid out.
    const QString clStrSettings = clSettings.clStrGetCodingPara();
    lAdd(DBD_CodingParameter, {{"Name", "Farbe"}, {"Type", 4}, {"FixedSourceTableId", lView}, {"Properties", clStrSettings}});
    // This Properties string holds no data view id. The column FixedSourceTableId must still
    // follow, while the text has to arrive character for character.
    lAdd(DBD_CodingParameter, {{"Name", "Sicht"}, {"Type", 6}, {"FixedSourceTableId", lView}, {"Properties", "clientdb=1;onlydocuments=0"}});
    // Two data views in the target push the imported one to another id.
    for (const char* pszName : {"Eins", "Zwei"})
        lAdd(DBD_SourceTable, {{"Name", pszName}, {"DatabasePath", "andere.db"}, {"SqlCommand", "SELECT * FROM A"}}, &m_clTarget);
    ASSERT_TRUE(importIntoTarget(exportTables({DBD_SourceTable, DBD_CodingParameter}))) << errors().join(u'\n').toStdString();

    const long lNewView = lTargetScalar(QStringLiteral("SELECT ID FROM SOURCETABLE WHERE Name = \"Farben\""));
    // Guards the checks below: with equal ids they would pass even if the import renumbered
    // nothing.
    ASSERT_NE(lNewView, lView);
    EXPECT_EQ(lTargetScalar(QStringLiteral("SELECT FixedSourceTableId FROM CODINGPARAMETER WHERE Name = \"Farbe\"")), lNewView);
    CDaoRecordset clImported(&m_clTarget);
    // The order by name puts "Farbe" first and "Sicht" second, which the single MoveNext below
    // relies on. Field 1 is Properties.
    clImported.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, Properties FROM CODINGPARAMETER ORDER BY Name"));
    ASSERT_FALSE(clImported.IsEOF());
    const QString clStrImported = clImported.GetFieldValue(1).cStrGetText();
    CDBSelectionTypeHandler clRead;
    clRead.vSetCodingPara(&clStrImported);
    EXPECT_EQ(clRead.m_lSourceTableId, lNewView);
    // The field ids 11 and 12 must stay as they were, since the renumbering concerns the data view
    // alone.
    EXPECT_EQ(clRead.m_lDisplayFieldId, 11);
    EXPECT_EQ(clRead.m_lValueFieldId, 12);
    clImported.MoveNext();
    ASSERT_FALSE(clImported.IsEOF());
    EXPECT_EQ(clImported.GetFieldValue(1).cStrGetText(), QStringLiteral("clientdb=1;onlydocuments=0"));
    EXPECT_EQ(lTargetScalar(QStringLiteral("SELECT FixedSourceTableId FROM CODINGPARAMETER WHERE Name = \"Sicht\"")), lNewView);
}
