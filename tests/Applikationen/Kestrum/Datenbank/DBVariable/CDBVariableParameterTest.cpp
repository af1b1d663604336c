// Parameter values of document labels: the default of each parameter type,
// the consistency check that puts back defaults where a value no longer fits
// its parameter (with the same answer in test mode, which changes nothing),
// and a data view's new id inside a selection value.
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CSelectionRules.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"

#include "../DBTemplate/NeighbourTable.h"
#include "../QKArchive/ArchiveBytes.h"
#include "../DBTemplate/TemplateFolderFixture.h"

#include "Applikationen/Kestrum/Datenbank/support/CPropertyListRules.h"

#include <gtest/gtest.h>

namespace {

// Properties "key=value;..."; a number parameter (type 2) takes digits and
// "-" and may not exceed its "maxvalue".
class CNumberRules final : public CPropertyListRules {
public:
    // Text that is no number reads as 0 in toLong, so "12a" passes this limit and has to be caught
    // by the legal characters. With "maxvalue=100", "500" is refused and "50" accepted.
    bool fIsValid(const QString& clStrValue, const QString& clStrProperties, long lType, QString*) override
    {
        return lType != 2 || !bPropertyExist(clStrProperties, QStringLiteral("maxvalue"))
               || clStrValue.toLong() <= GetPropertyAsInt(clStrProperties, QStringLiteral("maxvalue"));
    }
    QString cStrGetLegalChars(const QString&, long lType) override { return lType == 2 ? QStringLiteral("1234567890-") : QString(); }
    void vSetDefault(CDB&, long, long) override {}
};

// Selections: "multi" allows several choices, "view" reads a data view; a
// value is a number; a data view's id stands in the value as "st<id>".
class CSelections final : public CSelectionRules {
public:
    // Both flags come from a plain substring search in the properties. The leading "1" is the
    // choice that turns up as the value in new and repaired selection rows, as in "4 1 0 0 0 0".
    CSelection clReadSelection(const QString& clStrProperties) override
    {
        return {QStringLiteral("1"), clStrProperties.contains(QLatin1String("view")) ? 1 : 0, clStrProperties.contains(QLatin1String("multi"))};
    }
    // The reason is written only on refusal. For "rot" it is the "Keine Zahl." with which the
    // expected report of the consistency check begins.
    bool fIsSelectionValueValid(const QString&, const QString& clStrValue, QString& clStrReason) override
    {
        bool fNumber = false;
        clStrValue.toLong(&fNumber);
        if (!fNumber && !clStrValue.startsWith(QLatin1String("st")))
            clStrReason = QStringLiteral("Keine Zahl.");
        return fNumber || clStrValue.startsWith(QLatin1String("st"));
    }
    // Replaces the id in place and keeps the rest of the value: with 5 and 8, "st5;1" becomes
    // "st8;1". A false result means the value was not touched.
    bool fChangeSourceTableIdInSelection(QString& clStrValue, long lOldId, long lNewId) override
    {
        const QString clStrOld = QStringLiteral("st%1").arg(lOldId);
        if (!clStrValue.contains(clStrOld))
            return false;
        clStrValue.replace(clStrOld, QStringLiteral("st%1").arg(lNewId));
        return true;
    }
};

// The using-declarations make these members callable from a test, which can then change one
// reference directly without going through a whole data view.
class CExposedValues : public CDBVariableParameter {
public:
    using CDBVariableParameter::CDBVariableParameter;
    using CDBVariableParameter::vChangeIdRef;
    using CDBVariableParameter::iGetFieldIndexFromName;
};

// Sets up the tables that parameter values refer to and swaps in the rule objects above for the
// length of one test. Parameters and resources are written through lInsert, and results are read
// back as one line of text through clStrRow.
class LabelParameterValues : public TemplateFolderFixture {
protected:
    void SetUp() override
    {
        TemplateFolderFixture::SetUp();
        CNeighbourTable clParameters(&m_clDatabase, "CODINGPARAMETER",
                                     {{"Name", dbText, 50}, {"Type", dbLong, 4}, {"Properties", dbMemo, 0}, {"DefaultValue", dbText, 255},
                                      {"CodingId", dbLong, 4}, {"FixedSourceTableId", dbLong, 4}});
        ASSERT_TRUE(clParameters.fCheckAndOrCreateTable());
        CNeighbourTable clResources(&m_clDatabase, "RESOURCE", {{"Name", dbText, 50}, {"Source", dbText, 50}, {"ResourceGroupId", dbLong, 4}, {"Type", dbLong, 4}});
        ASSERT_TRUE(clResources.fCheckAndOrCreateTable());
        // The data view that a type 6 parameter without a fixed view is expected to start with.
        m_lDocuments = lAdd(DBD_SourceTable, {{"Name", "Dokumente"}});
        // Registering returns the rules that were in force; they are kept so that TearDown can put
        // them back.
        m_pclPreviousRules = CActionParameterRules::pclRegister(&m_clRules);
        m_pclPreviousSelections = CSelectionRules::pclRegister(&m_clSelections);
    }
    void TearDown() override
    {
        // Must happen before the fixture is destroyed, because the registered pointers lead to its
        // own members. Left in place, they would dangle for whatever test runs next.
        CActionParameterRules::pclRegister(m_pclPreviousRules);
        CSelectionRules::pclRegister(m_pclPreviousSelections);
        TemplateFolderFixture::TearDown();
    }
    // A row of a table whose record class has not come yet (or binds fewer columns).
    long lInsert(const char* pszTable, CValues aclValues)
    {
        CDaoRecordset clTable(&m_clDatabase);
        clTable.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(pszTable)));
        clTable.AddNew();
        // Empty texts stay NULL, as the record classes store them.
        for (const auto& [pszColumn, clCell] : aclValues)
            if (clCell.m_clValue.vt != VT_BSTR || !clCell.m_clValue.cStrGetText().isEmpty())
                clTable.SetFieldValue(QString::fromUtf8(pszColumn), clCell.m_clValue);
        clTable.Update();
        // After Update a DAO recordset does not stand on the row just added. Without the move to
        // the last modified bookmark, the ID would be read from the wrong record or from none.
        clTable.SetBookmark(clTable.GetLastModifiedBookmark());
        return static_cast<long>(clTable.GetFieldValue(QStringLiteral("ID")).dGetDouble());
    }
    // Leaves Name and CodingId unset, as the tests here do not look at them. A fixed view of 0
    // stands for none.
    long lParameter(long lType, const char* pszProperties, const char* pszDefault = "", long lFixedView = 0)
    {
        return lInsert("CODINGPARAMETER", {{"Type", lType}, {"Properties", pszProperties}, {"DefaultValue", pszDefault},
                                           {"FixedSourceTableId", lFixedView}});
    }
    std::unique_ptr<CExposedValues> pclValues(const QString& clStrSql = QString())
    {
        auto pcl = std::make_unique<CExposedValues>(&m_clDatabase);
        pcl->vInit(&m_clDatabase, &m_clInterface);
        pcl->vOpen(clStrSql);
        return pcl;
    }
    // "type value resource view document group" of the value.
    QString clStrRow(long lId)
    {
        // Reads the row through a new object, so the text shows what was stored. An empty value is
        // written as "-" to keep six columns, as in "12 - 0 0 0 3" for a resource group with id 3.
        // The arg call with several texts replaces all places in one pass, so a percent sign
        // inside a value is not taken for a placeholder.
        auto pcl = pclValues(QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE ID = %1").arg(lId));
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(QString::number(pcl->m_lType), pcl->m_clStrValue.isEmpty() ? QStringLiteral("-") : pcl->m_clStrValue, QString::number(pcl->m_lResourceId), QString::number(pcl->m_lSourceTableId), QString::number(pcl->m_lDocumentId), QString::number(pcl->m_lResourceGroupId));
    }

    CNumberRules m_clRules;
    CSelections m_clSelections;
    CActionParameterRules* m_pclPreviousRules = nullptr;
    CSelectionRules* m_pclPreviousSelections = nullptr;
    CDBRecordClassRegistration<CDBVariableParameter> m_clValueClass{DBD_VariableParameter};
    long m_lDocuments = 0;
};

} // namespace

TEST_F(LabelParameterValues, EveryTypeStartsWithItsDefault)
{
    const long lPicture = lInsert("RESOURCE", {{"Name", "Bild"}, {"Source", "qkDefaultBild.gif"}, {"Type", 1}});
    // A decoy: neither its type nor its file fits, so the image case must find the first resource,
    // and the case without properties must stay at 0.
    lInsert("RESOURCE", {{"Name", "Andere"}, {"Source", "logo.gif"}, {"Type", 3}});
    const long lGroup = lAdd(DBD_ResourceGroup, {{"Name", "Erste"}});
    // The second group shows that a choice is made among several: the default has to be the one
    // added first.
    lAdd(DBD_ResourceGroup, {{"Name", "Zweite"}});
    const long lView = lAdd(DBD_SourceTable, {{"Name", "Kunden"}});
    struct Case {
        const char* pszName;
        long lType;
        const char* pszProperties;
        const char* pszDefault;
        long lFixedView;
        QString clStrExpected;
    };
    // Selections keep the fixed view only if the properties name one: with "view" the row carries
    // lView, without it the same lView is dropped to 0. For type 13 the leading number counts the
    // options, and "3;multi" gives 7, the three lowest bits set. A text without a number, such as
    // "x", gives 0.
    const Case aCases[] = {
        {"text", 1, "", "abc", 0, "1 abc 0 0 0 0"},
        {"colour", 3, "", "#ff0000", 0, "3 #ff0000 0 0 0 0"},
        {"selection of a data view", 4, "view", "", lView, QStringLiteral("4 1 0 %1 0 0").arg(lView)},
        {"selection of fixed choices", 4, "", "", lView, "4 1 0 0 0 0"},
        {"image resource", 5, "resourcetype=1", "", 0, QStringLiteral("5 - %1 0 0 0").arg(lPicture)},
        {"other resource without a default file", 5, "", "", 0, "5 - 0 0 0 0"},
        {"data view, none fixed", 6, "", "", 0, QStringLiteral("6 - 0 %1 0 0").arg(m_lDocuments)},
        {"data view read by the client", 6, "clientdb=1", "", lView, QStringLiteral("6 Js 0 %1 0 0").arg(lView)},
        {"document", 8, "", "x", 0, "8 qkDefault.html 0 0 0 0"},
        {"index", 10, "minamount=2", "", 0, "10 2 0 0 0 0"},
        {"resource group", 12, "", "", 0, QStringLiteral("12 - 0 0 0 %1").arg(lGroup)},
        {"three options", 13, "3;multi", "", 0, "13 7 0 0 0 0"},
        {"no option count", 13, "x", "", 0, "13 0 0 0 0 0"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const long lParam = lParameter(c.lType, c.pszProperties, c.pszDefault, c.lFixedView);
        // The test adds no label with id 17; it is just a number that must arrive in VariableId.
        // Rows of earlier cases stay in the table, so each result is read by its own id.
        const long lId = pclValues()->lCreateDefault(17, lParam);
        EXPECT_EQ(clStrRow(lId), c.clStrExpected);
        EXPECT_EQ(lScalar(QStringLiteral("SELECT VariableId FROM VARIABLEPARAMETER WHERE ID = %1").arg(lId)), 17);
        EXPECT_EQ(lScalar(QStringLiteral("SELECT CodingParameterId FROM VARIABLEPARAMETER WHERE ID = %1").arg(lId)), lParam);
    }
}

TEST_F(LabelParameterValues, AResourceGroupDefaultWithoutAnyGroupFailsAndLeavesNoRow)
{
    // No resource group has been added by this test, so type 12 has nothing to take as its
    // default.
    const long lParam = lParameter(12, "");
    try {
        pclValues()->lCreateDefault(17, lParam);
        FAIL();
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetErrorMessage(), QStringLiteral("Fehler beim Erzeugen eines Aktionsmarkenparameters mit Defaultwerten"));
        // The outer message names only the failed creation. The cause sits further down the chain,
        // so the whole chain is searched.
        EXPECT_TRUE(cStrChainText(e).contains(QStringLiteral("Keine RessourcenGruppe gefunden."))) << cStrChainText(e).toStdString();
    }
    // A creation that fails halfway must not leave a row without a usable value behind.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLEPARAMETER")), 0);
}

TEST_F(LabelParameterValues, TheCheckPutsBackWhatNoLongerFitsAndTestModeAnswersAlikeWithoutChanges)
{
    const long lText = lParameter(1, "", "leer");
    const long lNumber = lParameter(2, "maxvalue=100", "5");
    const long lMulti = lParameter(4, "multi");
    const long lSingle = lParameter(4, "");
    // The fixed view 9 is what the repair takes over: a row with value 2 and view 3 ends as "4 1 0
    // 9 0 0", with both the value and the view reset.
    const long lViewSelection = lParameter(4, "view", "", 9);
    struct Case {
        const char* pszName;
        CValues aclValues;
        bool fConsistent;
        QString clStrRepaired;
        const char* pszReport;
    };
    // A resource link empties the text but stays itself, while a document link may stand beside a
    // text. Type 13 under a multiple selection counts as consistent and is still stored as type 4
    // by the real run, without a report. Under a single selection the same change of type is
    // reported, and the value 3 survives because it is a valid number.
    const Case aCases[] = {
        {"a text linked to a resource", {{"Type", 1}, {"CodingParameterId", lText}, {"Value", "abc"}, {"ResourceId", 4}}, false,
         "1 - 4 0 0 0", "Trotz gesetztem Link-Feld ist der Wert nicht leer. Er wird auf \"\" gesetzt."},
        {"a text linked to a document", {{"Type", 1}, {"CodingParameterId", lText}, {"Value", "abc"}, {"DocumentId", 4}}, true,
         "1 abc 0 0 4 0", ""},
        {"several choices under a multiple selection", {{"Type", 13}, {"CodingParameterId", lMulti}, {"Value", "3"}}, true,
         "4 3 0 0 0 0", ""},
        {"several choices under a single selection", {{"Type", 13}, {"CodingParameterId", lSingle}, {"Value", "3"}}, false,
         "4 3 0 0 0 0", "Der Typ stimmt nicht mit dem zugehörigen Aktionsparameter überein."},
        {"a choice that is none", {{"Type", 4}, {"CodingParameterId", lSingle}, {"Value", "rot"}}, false, "4 1 0 0 0 0",
         "Keine Zahl. Der Eintrag wird auf den DefaultWert des Aktionsparameters gesetzt."},
        {"a selection of another data view", {{"Type", 4}, {"CodingParameterId", lViewSelection}, {"Value", "2"}, {"SourceTableId", 3}},
         false, "4 1 0 9 0 0", "Die zugehörige Datensicht stimmt nicht mit der Datensicht der Aktion überein."},
        {"a number with a letter", {{"Type", 2}, {"CodingParameterId", lNumber}, {"Value", "12a"}}, false, "2 5 0 0 0 0",
         "Der Wert enthält für den Aktionsparameterkontexts ungültige Zeichen."},
        {"a number too large", {{"Type", 2}, {"CodingParameterId", lNumber}, {"Value", "500"}}, false, "2 5 0 0 0 0",
         "Der Wert ist innerhalb des Aktionsparameterkontexts ungültig."},
        {"a number that fits", {{"Type", 2}, {"CodingParameterId", lNumber}, {"Value", "50"}}, true, "2 50 0 0 0 0", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The check runs over the table, so a row left by an earlier case would mix its own
        // findings into this answer.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM VARIABLEPARAMETER"));
        const long lId = lAdd(DBD_VariableParameter, c.aclValues);
        const QString clStrBefore = clStrRow(lId);
        // Test mode has to come first: after a repair there would be nothing left to find. It must
        // give the same answer and the same report while the row stays as it was.
        for (const bool fSimulate : {true, false}) {
            CTextOutEdit clProtocol;
            EXPECT_EQ(pclValues()->CheckTableConsistency(&clProtocol, nullptr, fSimulate), c.fConsistent) << fSimulate;
            EXPECT_EQ(clStrRow(lId), fSimulate ? clStrBefore : c.clStrRepaired);
            // An empty expected report is a demand of its own: the protocol must then hold nothing
            // at all.
            if (*c.pszReport)
                EXPECT_TRUE(clProtocol.cStrGetProtocol().contains(QString::fromUtf8(c.pszReport))) << clProtocol.cStrGetProtocol().toStdString();
            else
                EXPECT_TRUE(clProtocol.cStrGetProtocol().isEmpty()) << clProtocol.cStrGetProtocol().toStdString();
        }
    }
}

TEST_F(LabelParameterValues, ADataViewsNewIdIsWrittenIntoSelectionValuesOnly)
{
    // Both rows hold "st5" and point to view 5, so they differ in what may be rewritten by type
    // alone.
    const long lSelection = lAdd(DBD_VariableParameter, {{"Type", 4}, {"Value", "st5;1"}, {"SourceTableId", 5}});
    const long lView = lAdd(DBD_VariableParameter, {{"Type", 6}, {"Value", "st5"}, {"SourceTableId", 5}});
    for (const long lId : {lSelection, lView}) {
        auto pcl = pclValues(QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE ID = %1").arg(lId));
        // The field index tells which column held the old id. SourceTableId moves from 5 to 8 in
        // both rows, but the text follows only for type 4.
        pcl->vChangeIdRef(5, 8, pcl->iGetFieldIndexFromName(QStringLiteral("SourceTableId")), nullptr);
    }
    EXPECT_EQ(clStrRow(lSelection), "4 st8;1 0 8 0 0");
    EXPECT_EQ(clStrRow(lView), "6 st5 0 8 0 0");
}
