// The action-tag link manager loaded from its built library as the host
// drives it, over a project with labels of every binding mode, a label
// without template label and one whose action the filter leaves out: the
// lists and their locks, editing and applying, browsing that writes nothing,
// the save prompt and the bad input the view refuses.
#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/PropertyList/CIPCEdit.h"
#include "support/TypeText.h"
#include "../support/ManagerPluginFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QRect>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds one small project for all tests: a group with two actions and their parameters, a
// template and a document. The tests add labels to the document and open them in the plug-in.
class TaglinkerTest : public ManagerPluginFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        // The "(Keine)" action is read, not added: it has to be in the database once the base
        // class is set up.
        m_lNone = lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = \"(Keine)\""));
        m_lGroup = lAdd(DBD_CodingGroup, {{"Name", "Bilder"}, {"Description", "Alles zu Bildern"}});
        // Both actions carry " HTM ", which suits the template's seite.htm; the filter test
        // changes this one to " GIF " to have it left out.
        m_lAction = lAdd(DBD_Coding, {{"Name", "Bildlink"}, {"CodingGroupId", m_lGroup}, {"HelpDir", "Bildlink"}, {"LegalContext", " HTM "}});
        m_lOther = lAdd(DBD_Coding, {{"Name", "Textlink"}, {"CodingGroupId", m_lGroup}, {"LegalContext", " HTM "}});
        // Titel takes up to 20 characters and Breite a number from 1 to 10. Tests go past these
        // limits on purpose, with 25 characters and with 15.
        m_lText = lAdd(DBD_CodingParameter, {{"Name", "Titel"}, {"Type", 1}, {"CodingId", m_lAction}, {"Group", "Allgemein"},
                                             {"Properties", "maxlen=20;case=0;multiline=0"}, {"DefaultValue", "Bild"}});
        m_lNumber = lAdd(DBD_CodingParameter, {{"Name", "Breite"}, {"Type", 2}, {"CodingId", m_lAction}, {"Group", "Allgemein"},
                                               {"Properties", "minvalue=1;maxvalue=10"}, {"DefaultValue", "5"}});
        // The one parameter of Textlink, so a label switched to that action ends up with exactly
        // one stored value.
        lAdd(DBD_CodingParameter, {{"Name", "Inhalt"}, {"Type", 1}, {"CodingId", m_lOther}, {"Properties", "maxlen=20"},
                                   {"DefaultValue", "neu"}});
        m_lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
        m_lPresentation = lAdd(DBD_Presentation, {{"Name", "Web"}, {"Destination", "Web"}});
        m_lDocument = lAdd(DBD_Document, {{"Name", "index"}, {"PresentationId", m_lPresentation}, {"TemplateId", m_lTemplate}});
    }
    // Adds a label to the document and returns its id. A binding mode of 0 or more also creates a
    // template label to carry it; with -1 the TVariableId stays 0, which makes a label without
    // template label.
    long lLabel(long lCodingId, long lBindingMode = -1)
    {
        long lTemplateLabel = 0;
        if (lBindingMode >= 0)
            lTemplateLabel = lAdd(DBD_TVariable, {{"Name", "Marke"}, {"TemplateId", m_lTemplate}, {"BindingMode", lBindingMode}});
        return lAdd(DBD_Variable, {{"Name", "Marke"}, {"CodingId", lCodingId}, {"DocumentId", m_lDocument}, {"TVariableId", lTemplateLabel}});
    }
    // The plug-in is loaded and shown on the first call. Later calls just send the notification,
    // so a test can take the same view through several labels.
    void vOpen(long lLabelId)
    {
        if (!m_pclView) {
            vLoadPlugin(TAGLINKER_PLUGIN);
            vShow();
            m_pclPane->show();
        }
        vNotify(DBD_Variable, lLabelId);
    }
    // The plug-in's own copy of the list class: found by its base of the shared library.
    CTagPropertyList& clList() const { return *static_cast<CTagPropertyList*>(pclControl<CPropertyList>("1008")); }
    // Finds a row by its shown name, or gives nullptr. The cast is unchecked, so ask for names of
    // parameters. Look the row up again after an action or an index value has changed, since the
    // set of rows changes with it.
    CParameterRow* pclRow(const QString& clStrName) const
    {
        for (int i = 0; i < clList().iGetRowCount(); ++i)
            if (clList().cStrGetName(i) == clStrName)
                return static_cast<CParameterRow*>(clList().pGetRow(i));
        return nullptr;
    }
    // Lists what is stored for the label as "parameter=value/system;" by rising parameter id, for
    // example "12=Bild/0;13=10/0;" for ids 12 and 13. An empty string means that nothing is
    // stored, and the number of semicolons is the number of values.
    QString cStrValues(long lLabelId)
    {
        QString clStr;
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT CodingParameterId, Value, SystemId FROM VARIABLEPARAMETER WHERE VariableId = %1 ORDER BY CodingParameterId").arg(lLabelId));
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clStr += QStringLiteral("%1=%2/%3;").arg(clSet.GetFieldValue(0).cStrGetText(), clSet.GetFieldValue(1).cStrGetText(),
                                                     clSet.GetFieldValue(2).cStrGetText());
        return clStr;
    }
    // The state the plug-in last gave the toolbar button. The tests expect 2 while valid changes
    // wait and 3 where there is nothing to apply.
    int iButton(int iBit) const { return m_clInterface.m_clButtons.value(iBit); }
    // Collapses the category with a click on its header's name, as the user does.
    void vCollapse(const QString& clStrGroup)
    {
        for (int i = 0; i < clList().iGetRowCount(); ++i) {
            if (!clList().fIsGroupRow(i) || clList().pGetRow(i)->cStrGetGroup() != clStrGroup)
                continue;
            // The click toggles the header, so it has to be expanded beforehand. A failed ASSERT
            // leaves just this helper, and the calling test goes on.
            ASSERT_TRUE(clList().pGetRow(i)->fIsExpanded());
            const QRect clCell = clList().visualRect(clList().model()->index(i, 0));
            QTest::mouseClick(clList().viewport(), Qt::LeftButton, {}, clCell.center());
            ASSERT_FALSE(clList().pGetRow(i)->fIsExpanded()) << clStrGroup.toStdString();
            return;
        }
        FAIL() << "no header " << clStrGroup.toStdString();
    }
    // Types the text into the row's editor; the apply closes it.
    void vType(const QString& clStrRow, const QString& clStrText)
    {
        CParameterRow* pclEdited = pclRow(clStrRow);
        ASSERT_NE(pclEdited, nullptr) << clStrRow.toStdString();
        ASSERT_TRUE(clList().fEditCell(1, clList().iFindRow(pclEdited)));
        // With the old text selected, typing replaces it instead of adding to it.
        pclEdited->pclGetEdit()->selectAll();
        vTypeText(pclEdited->pclGetEdit(), clStrText);
        QCoreApplication::sendPostedEvents();
    }
    // The label's stored values of the parameter, in the order of their ids.
    QStringList clStrAryStored(long lLabelId, long lParameterId)
    {
        // An indexed parameter has several rows under one parameter id, so the order by ID is what
        // keeps their sequence comparable.
        QStringList clStrAry;
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE VariableId = %1 AND CodingParameterId = %2 "
                                                  "ORDER BY ID").arg(QString::number(lLabelId), QString::number(lParameterId)));
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clStrAry << clSet.GetFieldValue(0).cStrGetText();
        return clStrAry;
    }

    long m_lNone = 0, m_lGroup = 0, m_lAction = 0, m_lOther = 0, m_lText = 0, m_lNumber = 0;
    long m_lTemplate = 0, m_lPresentation = 0, m_lDocument = 0;
};

TEST_F(TaglinkerTest, TheTemplateLabelsBindingModeLocksTheLists)
{
    // Mode 0 leaves both lists free, 1 locks the categories, 2 locks the action names as well, and
    // a label without template label (-1) is as free as with mode 0.
    const struct {
        long lMode;
        bool fCategories;
        bool fNames;
    } aclCases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {-1, true, true}};
    for (const auto& clCase : aclCases) {
        vOpen(lLabel(m_lAction, clCase.lMode));
        EXPECT_EQ(pclControl<QListWidget>("1020")->isEnabled(), clCase.fCategories) << clCase.lMode;
        EXPECT_EQ(pclControl<QListWidget>("1019")->isEnabled(), clCase.fNames) << clCase.lMode;
        // A locked list still has to show the label's own action and its category as the current
        // entries.
        ASSERT_NE(pclControl<QListWidget>("1019")->currentItem(), nullptr);
        EXPECT_EQ(pclControl<QListWidget>("1019")->currentItem()->text(), QStringLiteral("Bildlink"));
        EXPECT_EQ(pclControl<QListWidget>("1020")->currentItem()->text(), QStringLiteral("Bilder"));
    }
    EXPECT_EQ(cStrReports(), QString());
}

TEST_F(TaglinkerTest, AnEditedValueIsWrittenOnApplyAndTheButtonsFollow)
{
    const long lLabelId = lLabel(m_lAction, 0);
    vOpen(lLabelId);
    ASSERT_NE(pclRow(QStringLiteral("Titel")), nullptr);
    // Nothing is stored for the new label yet, so the row shows the parameter's default.
    EXPECT_EQ(pclRow(QStringLiteral("Titel"))->clGetValue().pcGetValue(), QStringLiteral("Bild"));
    EXPECT_EQ(iButton(TOOLBAR_RESTORE), 3);

    CParameterRow* pclNumber = pclRow(QStringLiteral("Breite"));
    ASSERT_TRUE(clList().fEditCell(1, clList().iFindRow(pclNumber)));
    pclNumber->pclGetEdit()->selectAll();
    // 15 lies above the maxvalue of 10, so the stored value tells whether the correction ran
    // before the write.
    vTypeText(pclNumber->pclGetEdit(), QStringLiteral("15"));
    QCoreApplication::sendPostedEvents();
    // Apply closes the editor first: its range correction is what is written.
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrReports(), QString());
    // Titel was never touched, yet its default is written along with the edited number.
    EXPECT_EQ(cStrValues(lLabelId), QStringLiteral("%1=Bild/0;%2=10/0;").arg(m_lText).arg(m_lNumber));
    EXPECT_EQ(iButton(TOOLBAR_RESTORE), 3);
    EXPECT_EQ(iButton(TOOLBAR_APPLY), 3);
}

TEST_F(TaglinkerTest, BrowsingWritesNothingAndOnlyALabelWhoseActionIsGoneGetsKeine)
{
    // The template's filter (actions for .htm pages) leaves the label's action out.
    vChange(DBD_Coding, m_lAction, {{"LegalContext", " GIF "}});
    const long lFiltered = lLabel(m_lAction, 0);
    vOpen(lFiltered);
    // The group has two actions; with Bildlink filtered out, one is left in the list.
    EXPECT_EQ(pclControl<QListWidget>("1019")->count(), 1);
    EXPECT_NE(pclRow(QStringLiteral("Titel")), nullptr) << "the label's own action stays shown";
    // Looking at another category is no choice of an action.
    pclControl<QListWidget>("1020")->setCurrentRow(0);
    // No answer is queued here: the view lets itself be hidden because browsing left no pending
    // change.
    EXPECT_TRUE(fIsHideAble(false));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT CodingId FROM VARIABLE WHERE ID = %1").arg(lFiltered)), m_lAction);
    EXPECT_EQ(cStrValues(lFiltered), QString());

    // No action has the id 4711, so this label points at nothing.
    const long lGone = lLabel(4711, -1);
    vOpen(lGone);
    EXPECT_TRUE(fIsHideAble(false));
    // Opening and leaving the label is enough to have "(Keine)" stored in it.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT CodingId FROM VARIABLE WHERE ID = %1").arg(lGone)), m_lNone);
    EXPECT_EQ(cStrReports(), QString());
}

TEST_F(TaglinkerTest, ChoosingAnotherActionReplacesTheValuesOnApply)
{
    const long lLabelId = lLabel(m_lAction, 0);
    vOpen(lLabelId);
    // The first apply stores the two defaults of Bildlink, so that there are old values to be
    // replaced.
    vToolbar(TOOLBAR_APPLY);
    QListWidget* pclNames = pclControl<QListWidget>("1019");
    pclNames->setCurrentItem(pclNames->findItems(QStringLiteral("Textlink"), Qt::MatchExactly).value(0));
    // Choosing an action counts as a pending change before anything is written.
    EXPECT_EQ(iButton(TOOLBAR_RESTORE), 2);
    ASSERT_NE(pclRow(QStringLiteral("Inhalt")), nullptr);
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrReports(), QString());
    EXPECT_EQ(lScalar(QStringLiteral("SELECT CodingId FROM VARIABLE WHERE ID = %1").arg(lLabelId)), m_lOther);
    // One value remains: both values of Bildlink are gone and the default of Inhalt has come in.
    EXPECT_EQ(cStrValues(lLabelId).count(u';'), 1);
    // The fixture keeps no id for Inhalt, so the check covers just the part after the parameter
    // id.
    EXPECT_TRUE(cStrValues(lLabelId).endsWith(QStringLiteral("=neu/0;")));
}

TEST_F(TaglinkerTest, AWriteThatFailsLeavesTheLabelAsItWas)
{
    const long lLabelId = lLabel(m_lAction, 0);
    vOpen(lLabelId);
    vToolbar(TOOLBAR_APPLY);
    // The state to compare with after the failure, holding the stored defaults of Bildlink.
    const QString clStrBefore = cStrValues(lLabelId);
    QListWidget* pclNames = pclControl<QListWidget>("1019");
    pclNames->setCurrentItem(pclNames->findItems(QStringLiteral("Textlink"), Qt::MatchExactly).value(0));
    // The parameter is renamed behind the list's back: the write fails after
    // the action changed and the old values were deleted.
    vChange(DBD_CodingParameter, lScalar(QStringLiteral("SELECT ID FROM CODINGPARAMETER WHERE Name = \"Inhalt\"")),
            {{"Name", "Umbenannt"}});
    vToolbar(TOOLBAR_APPLY);
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("In der Eigenschaftsliste definierte Eigenschaft \"Inhalt\" nicht in "
                                                      "Aktionseigenschaften gefunden")));
    // Action and values are both back at their old state, so the write takes effect as a whole or
    // not at all.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT CodingId FROM VARIABLE WHERE ID = %1").arg(lLabelId)), m_lAction);
    EXPECT_EQ(cStrValues(lLabelId), clStrBefore);
    EXPECT_EQ(iButton(TOOLBAR_RESTORE), 2) << "the changes stay pending";
}

TEST_F(TaglinkerTest, AnIndexValueAddsAndRemovesTheRowsItGoverns)
{
    // Anzahl is the count that governs "Bild (Links)" through IndexedBy: a count of 2 gives two
    // rows, numbered 01 and 02.
    const long lCount = lAdd(DBD_CodingParameter, {{"Name", "Anzahl"}, {"Type", 10}, {"CodingId", m_lAction}, {"Group", "Bilder"},
                                                   {"Properties", "minamount=0;maxamount=9"}});
    lAdd(DBD_CodingParameter, {{"Name", "Bild (Links)"}, {"Type", 1}, {"CodingId", m_lAction}, {"IndexedBy", lCount},
                               {"Properties", "maxlen=20"}, {"DefaultValue", "b"}});
    const long lLabelId = lLabel(m_lAction, 0);
    vOpen(lLabelId);
    EXPECT_EQ(pclRow(QStringLiteral("  01 - Bild ")), nullptr) << "no index rows before the count is raised";
    // The cases build on each other: the rows grow from two to four and then shrink to one, so
    // both adding and removing are covered.
    const struct {
        const char* pszCount;
        QStringList clStrAryRows;
    } aclCases[] = {{"2", {QStringLiteral("  01 - Bild "), QStringLiteral("  02 - Bild ")}},
                    {"4", {QStringLiteral("  01 - Bild "), QStringLiteral("  02 - Bild "), QStringLiteral("  03 - Bild "),
                           QStringLiteral("  04 - Bild ")}},
                    {"1", {QStringLiteral("  01 - Bild ")}}};
    for (const auto& clCase : aclCases) {
        // The row gets the value first and the list is told afterwards, by category and name; the
        // rows are rebuilt from there.
        pclRow(QStringLiteral("Anzahl"))->vSetValue(CIPCValue(clCase.pszCount), false);
        clList().vOnValueChanged(QStringLiteral("Bilder"), QStringLiteral("Anzahl"), CIPCValue(clCase.pszCount));
        QStringList clStrAryRows;
        for (int i = 0; i < clList().iGetRowCount(); ++i)
            if (clList().cStrGetName(i).startsWith(QStringLiteral("  ")))
                clStrAryRows << clList().cStrGetName(i);
        EXPECT_EQ(clStrAryRows, clCase.clStrAryRows) << clCase.pszCount;
    }
    vToolbar(TOOLBAR_APPLY);
    // The last case left the count at 1, so the default "b" is stored once; the removed rows 02 to
    // 04 leave nothing behind.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLEPARAMETER WHERE VariableId = %1 AND Value = \"b\"").arg(lLabelId)), 1);
    EXPECT_EQ(cStrReports(), QString());
}

TEST_F(TaglinkerTest, TheRowsOfACollapsedCategoryAreWrittenOnApply)
{
    const long lCount = lAdd(DBD_CodingParameter, {{"Name", "Anzahl"}, {"Type", 10}, {"CodingId", m_lAction}, {"Group", "Bilder"},
                                                   {"Properties", "minamount=0;maxamount=9"}});
    // The default "b" differs from the values x1 and x2 stored below, so a row written back from
    // its default would be noticed.
    const long lPicture = lAdd(DBD_CodingParameter, {{"Name", "Bild (Links)"}, {"Type", 1}, {"CodingId", m_lAction}, {"IndexedBy", lCount},
                                                     {"Properties", "maxlen=20"}, {"DefaultValue", "b"}});
    // Farbton belongs to the other action, so its category Gestaltung appears once Textlink is
    // chosen.
    const long lColour = lAdd(DBD_CodingParameter, {{"Name", "Farbton"}, {"Type", 1}, {"CodingId", m_lOther}, {"Group", "Gestaltung"},
                                                    {"Properties", "maxlen=20"}, {"DefaultValue", "rot"}});
    const auto fnNothing = [] {};
    // Each case says what happens before and after the collapse, and which parameter's stored
    // values are compared at the end.
    const struct {
        const char* pszCase;
        // Before the category collapses, and after it.
        std::function<void()> fnBefore;
        const char* pszCollapsed;
        std::function<void()> fnAfter;
        long lParameter;
        QStringList clStrAryStored;
    } aclCases[] = {
        // The indexed values are deleted before every write and must come back.
        {"another value edited", fnNothing, "Bilder", [this] { vType(QStringLiteral("Breite"), QStringLiteral("7")); }, lPicture,
         {QStringLiteral("x1"), QStringLiteral("x2")}},
        // A new action's values replace all of the label's.
        {"another action chosen",
         [this] {
             // This has to happen before the collapse, as the header to be clicked comes with the
             // new action.
             QListWidget* pclNames = pclControl<QListWidget>("1019");
             pclNames->setCurrentItem(pclNames->findItems(QStringLiteral("Textlink"), Qt::MatchExactly).value(0));
         },
         "Gestaltung", fnNothing, lColour, {QStringLiteral("rot")}},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        // Each case gets a label of its own with a stored count of 2 and two indexed values, so
        // the first case's writing cannot affect the second.
        const long lLabelId = lLabel(m_lAction, 0);
        lAdd(DBD_VariableParameter, {{"VariableId", lLabelId}, {"CodingParameterId", lCount}, {"Type", 10}, {"Value", "2"}});
        for (const char* pszValue : {"x1", "x2"})
            lAdd(DBD_VariableParameter, {{"VariableId", lLabelId}, {"CodingParameterId", lPicture}, {"Type", 1}, {"Value", pszValue}});
        vOpen(lLabelId);
        clCase.fnBefore();
        vCollapse(QString::fromUtf8(clCase.pszCollapsed));
        clCase.fnAfter();
        vToolbar(TOOLBAR_APPLY);
        EXPECT_EQ(cStrReports(), QString());
        // Compares values as well as order: x1 has to stay before x2.
        EXPECT_EQ(clStrAryStored(lLabelId, clCase.lParameter), clCase.clStrAryStored);
        // After a successful apply nothing is pending, so the button is back at 3.
        EXPECT_EQ(iButton(TOOLBAR_APPLY), 3);
    }
}

TEST_F(TaglinkerTest, AnInvalidValueInACollapsedCategoryKeepsApplyDisabled)
{
    // The limit is 5 characters; the text stored below has 12, so the label is invalid from the
    // moment it is opened.
    const long lEdge = lAdd(DBD_CodingParameter, {{"Name", "Rand"}, {"Type", 1}, {"CodingId", m_lAction}, {"Group", "Layout"},
                                                  {"Properties", "maxlen=5"}, {"DefaultValue", "0"}});
    const long lLabelId = lLabel(m_lAction, 0);
    lAdd(DBD_VariableParameter, {{"VariableId", lLabelId}, {"CodingParameterId", lEdge}, {"Type", 1}, {"Value", "viel zu lang"}});
    vOpen(lLabelId);
    vCollapse(QStringLiteral("Layout"));
    // A valid edit elsewhere gives the label a pending change; the hidden invalid row still has to
    // hold back the apply.
    vType(QStringLiteral("Breite"), QStringLiteral("7"));
    EXPECT_EQ(iButton(TOOLBAR_APPLY), 3);
    // The command is sent although the button is at 3, and it must not write.
    vToolbar(TOOLBAR_APPLY);
    // Breite had no stored value before, so an empty list proves that the 7 was not written.
    EXPECT_EQ(clStrAryStored(lLabelId, m_lNumber), QStringList());
    EXPECT_EQ(clStrAryStored(lLabelId, lEdge), QStringList{QStringLiteral("viel zu lang")});
    // The answer has to be queued first, because fIsHideAble asks the question while it runs.
    m_clInteraction.vQueueAnswer(IDNO);
    EXPECT_FALSE(fIsHideAble(false));
    ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty());
    // The message names the parameter although its row is hidden in the collapsed category.
    EXPECT_TRUE(m_clInteraction.m_aclReports.last().clStrText.contains(QStringLiteral("Parameter \"Rand\" : ")))
        << m_clInteraction.m_aclReports.last().clStrText.toStdString();
}

TEST_F(TaglinkerTest, ThePromptAndAutoSavingDecideAboutPendingChanges)
{
    const long lLabelId = lLabel(m_lAction, 0);
    vOpen(lLabelId);
    pclRow(QStringLiteral("Titel"))->vSetValue(CIPCValue("Neu"), false);
    clList().vOnValueChanged(QStringLiteral("Allgemein"), QStringLiteral("Titel"), CIPCValue("Neu"));
    // Unlike in the cases with invalid values, the button is at 2: the change can be applied.
    EXPECT_EQ(iButton(TOOLBAR_APPLY), 2);
    EXPECT_FALSE(fIsHideAble(true)) << "a menu command is refused without a question";
    // Cancelling keeps the view and the pending change; the check after it shows that nothing was
    // stored.
    m_clInteraction.vQueueAnswer(IDCANCEL);
    EXPECT_FALSE(fIsHideAble(false));
    EXPECT_EQ(cStrValues(lLabelId), QString());
    // With this setting at 1 the same call writes the pending value and lets the view go, with no
    // answer queued.
    m_clSettings.vSetDWord(6, 1);
    EXPECT_TRUE(fIsHideAble(false));
    EXPECT_TRUE(cStrValues(lLabelId).contains(QStringLiteral("=Neu/0;")));

    // Invalid changes are named, and "Nein" keeps them.
    m_clSettings.vSetDWord(6, 0);
    // 25 characters against a maxlen of 20 make the change invalid.
    pclRow(QStringLiteral("Titel"))->vSetValue(CIPCValue(QString(25, u'x')), false);
    // The value passed here is empty, yet the row keeps its 25 characters, as the last check
    // shows.
    clList().vOnValueChanged(QStringLiteral("Allgemein"), QStringLiteral("Titel"), CIPCValue());
    EXPECT_EQ(iButton(TOOLBAR_APPLY), 3);
    // Earlier steps may have left reports, so the test counts from here and expects exactly one
    // more.
    const qsizetype iBefore = m_clInteraction.m_aclReports.size();
    m_clInteraction.vQueueAnswer(IDNO);
    EXPECT_FALSE(fIsHideAble(false));
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), iBefore + 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports.last().clStrText.startsWith(
        QStringLiteral("Die geänderten Daten sind aus folgenden Gründen nicht gültig :\r\n\r\nParameter \"Titel\" : ")));
    EXPECT_EQ(pclRow(QStringLiteral("Titel"))->clGetValue().pcGetValue(), QString(25, u'x'));
}

TEST_F(TaglinkerTest, BadInputIsReportedAndNothingIsWritten)
{
    const long lBad = lAdd(DBD_Coding, {{"Name", "Kaputt"}, {"CodingGroupId", m_lGroup}, {"LegalContext", " HTM "}});
    // No row exists for parameter type 7, so opening the label has to report it.
    lAdd(DBD_CodingParameter, {{"Name", "Sieben"}, {"Type", 7}, {"CodingId", lBad}});
    const long lLabelId = lLabel(lBad, 0);
    vOpen(lLabelId);
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Ungültiger CodingParametertyp")));
    EXPECT_EQ(cStrValues(lLabelId), QString());

    // Cleared so that the next check cannot be met by the report about the parameter type.
    m_clInteraction.m_aclReports.clear();
    // No label has this id; the notification itself has to lead to the report.
    vOpen(9999);
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Variable mit ID 9999 existiert nicht")));
}

} // namespace
