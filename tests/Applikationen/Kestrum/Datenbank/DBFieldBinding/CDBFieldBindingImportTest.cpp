// An object import renumbers field bindings: the selection settings and the
// selection values that came with the archive follow their bindings to the
// new ids, also when the renumberings chain (1 becomes 2 while 2 becomes 3).
#include "../DB/ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include <gtest/gtest.h>

namespace {

// Exports tables from the source project and imports them into a target that already holds one
// binding, so the imported ids have to move. Binding ids are planted in two places, in the
// serialized settings of a coding parameter and inside a text value of a variable parameter. After
// the import the test reads the new ids by name and compares both places with them.
class CDBFieldBindingImportTest : public ImportFixture {
protected:
    // Returns the first column of the first row as text. Null becomes an empty string, which the
    // callers' toLong() turns into 0.
    QString cStrText(CDaoDatabase& clDatabase, const QString& clStrSql)
    {
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        const COleVariant clValue = clSet.GetFieldValue(0);
        return clValue.IsNull() ? QString() : clValue.cStrGetText();
    }

    const CDBRecordClassRegistration<CDBSourceTable> m_clViews{DBD_SourceTable};
    const CDBRecordClassRegistration<CDBFieldBinding> m_clBindings{DBD_FieldBinding};
};

} // namespace

TEST_F(CDBFieldBindingImportTest, SelectionSettingsAndValuesFollowRenumberedBindings)
{
    const long lView = lAdd(DBD_SourceTable, {{"Name", "Farben"}, {"DatabasePath", "farben.db"}, {"SqlCommand", "SELECT * FROM T"}});
    const long lName = lAdd(DBD_FieldBinding, {{"Name", "Name"}, {"FieldName", "Name"}, {"SourceTableId", lView}, {"Position", 0}});
    const long lCode = lAdd(DBD_FieldBinding, {{"Name", "Code"}, {"FieldName", "Code"}, {"SourceTableId", lView}, {"Position", 1}});
    CDBSelectionTypeHandler clSettings;
    clSettings.m_lSourceKind = AQ_Datensicht;
    clSettings.m_lSourceTableId = lView;
    clSettings.m_lDisplayFieldId = lName;
    clSettings.m_lValueFieldId = lCode;
    // The index field shares the display field's binding, so two settings have to follow the same
    // renumbering.
    clSettings.m_lIndexFieldId = lName;
    lAdd(DBD_CodingParameter, {{"Name", "Farbe"}, {"Type", 4}, {"FixedSourceTableId", lView}, {"Properties", clSettings.clStrGetCodingPara()}});
    const QString clStrValue = QStringLiteral("-:#3#:-\u00A01\u00A0%1\u00A0Rot\u00A0%2\u00A0").arg(QString::number(lName), QString::number(lView));
    lAdd(DBD_VariableParameter, {{"Value", clStrValue}, {"SourceTableId", lView}, {"Type", 4}});

    // One binding in the target shifts every imported one by one.
    const long lOther = lAdd(DBD_SourceTable, {{"Name", "Andere"}, {"DatabasePath", "andere.db"}, {"SqlCommand", "SELECT * FROM A"}}, &m_clTarget);
    lAdd(DBD_FieldBinding, {{"Name", "X"}, {"FieldName", "X"}, {"SourceTableId", lOther}}, &m_clTarget);
    const QString clStrArchive = exportTables({DBD_SourceTable, DBD_FieldBinding, DBD_CodingParameter, DBD_VariableParameter});
    ASSERT_TRUE(importIntoTarget(clStrArchive)) << errors().join(u'\n').toStdString();

    const long lNewName = cStrText(m_clTarget, QStringLiteral("SELECT ID FROM FIELDBINDING WHERE Name = \"Name\"")).toLong();
    const long lNewCode = cStrText(m_clTarget, QStringLiteral("SELECT ID FROM FIELDBINDING WHERE Name = \"Code\"")).toLong();
    // With ids 1 and 2 in the source and 1 taken in the target, Name moves from 1 to 2 and Code
    // from 2 to 3. Replacing one id after the other in the same text would carry Name's 1 on to 3;
    // the comparisons below would notice that.
    ASSERT_EQ(lNewName, lCode) << "the renumbering chains";
    const QString clStrProperties = cStrText(m_clTarget, QStringLiteral("SELECT Properties FROM CODINGPARAMETER WHERE Name = \"Farbe\""));
    CDBSelectionTypeHandler clImported;
    // Parses the imported text back into fields, so the test does not depend on how the settings
    // are written.
    clImported.vSetCodingPara(&clStrProperties);
    EXPECT_EQ(clImported.m_lDisplayFieldId, lNewName);
    EXPECT_EQ(clImported.m_lValueFieldId, lNewCode);
    EXPECT_EQ(clImported.m_lIndexFieldId, lNewName);
    const QString clStrImportedValue = cStrText(m_clTarget, QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE Type = 4"));
    // The data view's id inside the value is the data-view link's to move; the index field's is the binding's.
    EXPECT_EQ(clStrImportedValue.split(QChar(0xA0)).value(2), QString::number(lNewName)) << clStrImportedValue.toStdString();
}
