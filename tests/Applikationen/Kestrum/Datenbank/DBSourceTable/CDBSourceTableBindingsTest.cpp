// The field bindings follow what a data view's query delivers from a real
// user database: new, moved, retyped and vanished fields, the field masks
// of action labels with the warning below "minfields", masks of fields at
// position 32 and beyond, and a view over the project database that never
// binds a secret column.
#include "DataViewRecordFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <gtest/gtest.h>

namespace {

class CDBSourceTableBindingsTest : public DataViewRecordFixture {
protected:
    // An action label with a data-view value of the view and a field mask related to it; the mask value's id.
    long lMaskedLabel(long lView, const char* pszMask, const char* pszProperties)
    {
        const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}});
        const long lDocument = lAdd(DBD_Document, {{"Name", "Liste"}, {"PresentationId", lPresentation}});
        const long lLabel = lAdd(DBD_Variable, {{"Name", "Tabelle"}, {"DocumentId", lDocument}});
        const long lViewParameter = lAdd(DBD_CodingParameter, {{"Name", "Sicht"}, {"Type", 6}});
        const long lMaskParameter = lAdd(DBD_CodingParameter, {{"Name", "Felder"}, {"Type", 11}, {"RelatedTo", lViewParameter},
                                                              {"Properties", pszProperties}});
        lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"CodingParameterId", lViewParameter}, {"SourceTableId", lView}, {"Type", 6}});
        return lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"CodingParameterId", lMaskParameter}, {"Value", pszMask}, {"Type", 11}});
    }
    QString cStrMask(long lValueId)
    {
        return clNames(QStringLiteral("SELECT Value AS Name FROM VARIABLEPARAMETER WHERE ID = %1").arg(lValueId)).value(0);
    }

    QStringList clStrAryMessages() const
    {
        QStringList clStrAryTexts;
        for (const CScriptedInteraction::Report& clReport : m_clDialogs.m_aclReports)
            clStrAryTexts << clReport.clStrText;
        return clStrAryTexts;
    }

    CScriptedInteraction m_clDialogs;
    // The publication targets with their password column.
    const CDBRecordClassRegistration<CDBPublication> m_clPublications{DBD_Publication};
};

} // namespace

TEST_F(CDBSourceTableBindingsTest, BindingsFollowNewMovedRenamedAndVanishedFields)
{
    const QString clStrLongName = QString(60, u'L');
    const QString clStrUser = cStrUserDatabase(QStringLiteral("kunden.db"),
                                               {QStringLiteral("CREATE TABLE T (Name TEXT, Nr INTEGER, Preis CURRENCY, %1 TEXT)").arg(clStrLongName),
                                                QStringLiteral("INSERT INTO T VALUES ('Anna', 1, 2.5, 'x')")});
    const long lView = lAddView(QStringLiteral("Kunden"), clStrUser, QStringLiteral("SELECT * FROM T"));
    pclView(lView)->UpdateFieldBindings();
    const QStringList clStrAryFirst = clBindings(lView);
    ASSERT_EQ(clStrAryFirst.size(), 4) << clStrAryFirst.join(u' ').toStdString();
    EXPECT_EQ(clStrAryFirst[0], QStringLiteral("Name@0:1"));
    EXPECT_EQ(clStrAryFirst[1], QStringLiteral("Nr@1:2"));
    EXPECT_EQ(clStrAryFirst[3], clStrLongName + QStringLiteral("@3:1"));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM FIELDBINDING WHERE Position = 3")).value(0), clStrLongName.left(50));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT MIN(BlockSize) FROM FIELDBINDING WHERE SourceTableId = %1").arg(lView)), 64);

    // Nr moves to the front, Name is renamed: a new binding at its place, the old one goes.
    const long lNr = lScalar(QStringLiteral("SELECT ID FROM FIELDBINDING WHERE FieldName = \"Nr\""));
    vSetSql(lView, QStringLiteral("SELECT Nr, Name AS Kunde, Preis FROM T"));
    pclView(lView)->UpdateFieldBindings();
    EXPECT_EQ(clBindings(lView), (QStringList{"Nr@0:2", "Kunde@1:1", "Preis@2:3"}));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT ID FROM FIELDBINDING WHERE FieldName = \"Nr\"")), lNr);
}

TEST_F(CDBSourceTableBindingsTest, FieldMasksFollowTheirFieldsAndShortMasksAreListed)
{
    const QString clStrUser = cStrUserDatabase(QStringLiteral("m.db"), {QStringLiteral("CREATE TABLE T (A TEXT, B TEXT, C TEXT)")});
    const long lView = lAddView(QStringLiteral("Masken"), clStrUser, QStringLiteral("SELECT A, B, C FROM T"));
    pclView(lView)->UpdateFieldBindings();
    const long lBoth = lMaskedLabel(lView, "5", "minfields=2");   // A and C
    const long lOnlyB = lMaskedLabel(lView, "2", "minfields=1");  // B
    // C moves from 2 to 0, A goes.
    vSetSql(lView, QStringLiteral("SELECT C, B FROM T"));
    pclView(lView)->UpdateFieldBindings();
    EXPECT_EQ(cStrMask(lBoth), QStringLiteral("1"));
    EXPECT_EQ(cStrMask(lOnlyB), QStringLiteral("2"));
    const QStringList clStrAryShown = clStrAryMessages();
    ASSERT_EQ(clStrAryShown.size(), 1) << clStrAryShown.join(u'|').toStdString();
    EXPECT_TRUE(clStrAryShown[0].startsWith(
        QStringLiteral("Durch das Entfernen von Feldern aus einer Datensicht\r\nentstanden bei folgenden Aktionsmarken ungültige "
                       "Feldmaskenzuweisungen :\r\n")));
    EXPECT_TRUE(clStrAryShown[0].contains(QStringLiteral("Tabelle"))) << clStrAryShown[0].toStdString();
}

TEST_F(CDBSourceTableBindingsTest, AFieldBeyondPosition31NeverStandsInForAnEarlierOne)
{
    QStringList clStrAryColumns;
    for (int i = 0; i < 34; ++i)
        clStrAryColumns << QStringLiteral("F%1 TEXT").arg(i);
    const QString clStrUser =
        cStrUserDatabase(QStringLiteral("breit.db"), {QStringLiteral("CREATE TABLE T (%1)").arg(clStrAryColumns.join(QStringLiteral(", ")))});
    const long lView = lAddView(QStringLiteral("Breit"), clStrUser, QStringLiteral("SELECT * FROM T"));
    pclView(lView)->UpdateFieldBindings();
    ASSERT_EQ(clBindings(lView).size(), 34);
    const long lField1 = lMaskedLabel(lView, "2", "minfields=1");
    // F32 goes, F33 moves to position 32: the mask of F1 stays as it is.
    QStringList clStrAryKept;
    for (int i = 0; i < 34; ++i)
        if (i != 32)
            clStrAryKept << QStringLiteral("F%1").arg(i);
    vSetSql(lView, QStringLiteral("SELECT %1 FROM T").arg(clStrAryKept.join(QStringLiteral(", "))));
    pclView(lView)->UpdateFieldBindings();
    EXPECT_EQ(clBindings(lView).size(), 33);
    EXPECT_EQ(cStrMask(lField1), QStringLiteral("2"));
}

TEST_F(CDBSourceTableBindingsTest, AViewOverTheProjectDatabaseNeverBindsSecrets)
{
    lAdd(DBD_Publication, {{"Name", "FTP"}, {"Protocol", 2}, {"UserPassword", "geheim"}, {"DefaultDocument", "index.htm"}});
    const long lAll = lAddView(QStringLiteral("Orte"), QStringLiteral("KESTRUM.MDB"), QStringLiteral("SELECT * FROM PUBLICATION"));
    pclView(lAll)->UpdateFieldBindings();
    const QStringList clStrAryAll = clBindings(lAll);
    EXPECT_TRUE(clStrAryAll.join(u' ').contains(QStringLiteral("ServerAddress@"))) << clStrAryAll.join(u' ').toStdString();
    EXPECT_FALSE(clStrAryAll.join(u' ').contains(QStringLiteral("UserPassword"), Qt::CaseInsensitive)) << clStrAryAll.join(u' ').toStdString();
    const long lHidden = lAddView(QStringLiteral("Versteckt"), QStringLiteral("Kestrum.mdb"),
                                  QStringLiteral("SELECT Name, UserPassword AS P, Protocol + 0 AS Q FROM PUBLICATION"));
    pclView(lHidden)->UpdateFieldBindings();
    EXPECT_TRUE(pclView(lHidden)->m_fSQLValid);
    // An aliased secret is known by its source; a computed field of a query naming one is not bound either.
    EXPECT_EQ(clBindings(lHidden), (QStringList{"Name@0:1"}));
}
