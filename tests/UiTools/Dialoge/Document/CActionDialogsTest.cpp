// "Neue Aktion" and "Aktion duplizieren" on a real project database through
// the window interaction: the group list with and without groups, OK held
// back for a taken or empty name with the warning on leaving the edit, the
// new action's row, made with its new group or not at all; the proposed
// name of a copy, the refusal of a taken one, and a copy whose parameters
// link among themselves, not to the source's.
#include "UiTools/Dialoge/Document/CDuplicateCodingDlg.h"
#include "UiTools/Dialoge/Document/CNewCodingDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/support/BlockedInserts.h"
#include "UiTools/CWindowInteraction.h"

#include "DocumentDialogsFixture.h"
#include "UiTools/UiTestPrinters.h"
#include "support/TypeText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CActionDialogsTest : public DocumentDialogsFixture {
protected:
    void SetUp() override
    {
        DocumentDialogsFixture::SetUp();
        // Starts each test without action groups, so the lists contain just what the test adds.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM CODINGGROUP"));
    }
    long lGroup(const char* pszName) { return lAdd(DBD_CodingGroup, {{"Name", QString::fromUtf8(pszName)}}); }
    // Without a group id the action is stored with group 0, which is enough for tests that only
    // need its name to be taken.
    long lAction(const char* pszName, long lGroupId = 0)
    {
        return lAdd(DBD_Coding, {{"Name", QString::fromUtf8(pszName)}, {"CodingGroupId", COleVariant(lGroupId)}, {"ParameterMarker", "%%"}});
    }
};

} // namespace

TEST_F(CActionDialogsTest, WithoutGroupsTheNewActionGoesIntoANewGroupAllgemein)
{
    QStringList clStrAryGroups;
    QString clStrProposed;
    // The dialog exists only during lNewAction, so its list and proposed name are copied into
    // locals and checked after the call.
    vInNextDialog([&](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Neue Aktion"));
        auto* pclGroups = clDialog.findChild<QComboBox*>("1075");
        for (int i = 0; i < pclGroups->count(); ++i)
            clStrAryGroups << pclGroups->itemText(i);
        auto* pclName = clDialog.findChild<QLineEdit*>("1076");
        clStrProposed = pclName->text();
        // Typed without clearing the edit first; the row checked below holds the typed text alone,
        // so the proposal must have given way to it.
        vTypeText(pclName, QStringLiteral("Bildergalerie Ü"));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    const long lId = CWindowInteraction().lNewAction(0, nullptr, &m_clDatabase, &m_clInterface);
    // The list offers "Allgemein" although the table holds no group; the row is made together with
    // the action.
    EXPECT_EQ(clStrAryGroups, QStringList{"Allgemein"});
    EXPECT_EQ(clStrProposed, QStringLiteral("Neue Aktion"));
    ASSERT_NE(lId, 0);
    // The inner join finds the action only if its group id points at an existing group. The cells
    // of a row come back joined by "|".
    EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT c.Name, g.Name, g.Description FROM CODING c INNER JOIN CODINGGROUP g ON g.ID = c.CodingGroupId "
                                          "WHERE c.ID=%1").arg(lId)),
              QStringList{QStringLiteral("Bildergalerie Ü|Allgemein|Allgemeine Aktionsgruppe")});
}

TEST_F(CActionDialogsTest, AnActionThatCannotBeMadeLeavesNoGroupAllgemeinAndTheDialogOpen)
{
    const long lActionsBefore = lCount(QStringLiteral("CODING"));
    // Only inserts into CODING are blocked. The new group could still be written, which is the
    // case that must not leave it behind.
    ASSERT_TRUE(fBlockInserts(path(QStringLiteral("Kestrum.mdb")), "CODING"));
    bool fOpenAfterFailure = false;
    vInNextDialog([&](QDialog& clDialog) {
        vTypeText(clDialog.findChild<QLineEdit*>("1076"), QStringLiteral("Galerie"));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        // Noted before Escape, since the dialog is gone by the time lNewAction returns.
        fOpenAfterFailure = clDialog.isVisible();
        QTest::keyClick(&clDialog, Qt::Key_Escape);
    });
    // The 0 is the answer to the Escape at the end of the steps; the failed insert itself keeps
    // the dialog open.
    EXPECT_EQ(CWindowInteraction().lNewAction(0, nullptr, &m_clDatabase, &m_clInterface), 0);
    EXPECT_TRUE(fOpenAfterFailure);
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1) << "the failure is shown";
    EXPECT_TRUE(m_clUser.m_aclReports[0].clStrText.startsWith(QStringLiteral("Fehler beim Anlegen einer neuen Aktion")))
        << m_clUser.m_aclReports[0].clStrText.toStdString();
    // The group "Allgemein" must disappear with the failed action. Otherwise each failed try would
    // leave an empty group in the project.
    EXPECT_EQ(lCount(QStringLiteral("CODINGGROUP")), 0) << "no group without its action";
    EXPECT_EQ(lCount(QStringLiteral("CODING")), lActionsBefore);
}

TEST_F(CActionDialogsTest, ThePreselectedGroupOrTheFirstIsChosenAndCancelMakesNothing)
{
    // Added in the order Zeit, Anker, Menü, so that a list in insertion order differs from the
    // sorted one: Anker, Menü, Zeit.
    const long lZeit = lGroup("Zeit");
    const long lAnker = lGroup("Anker");
    lGroup("Menü");
    struct SGroupCase {
        long lPreselected;
        const char* pszChosen;
    };
    // An existing id selects its group. The unknown id 999 and the id 0 both fall back to the
    // first entry of the sorted list, "Anker", and not to "Zeit", which was added first.
    const SGroupCase aclCases[] = {{lZeit, "Zeit"}, {lAnker, "Anker"}, {999, "Anker"}, {0, "Anker"}};
    const long lActionsBefore = lCount(QStringLiteral("CODING"));
    for (const SGroupCase& clCase : aclCases) {
        // The groups are already listed after construction, so the choice can be checked before
        // the dialog is shown.
        CNewCodingDlg clDialog(&m_clDatabase, &m_clInterface, clCase.lPreselected);
        auto* pclGroups = clDialog.findChild<QComboBox*>("1075");
        EXPECT_EQ(pclGroups->currentText(), QString::fromUtf8(clCase.pszChosen)) << clCase.lPreselected;
        EXPECT_EQ(pclGroups->itemText(2), QStringLiteral("Zeit")) << "sorted";
        vInNextDialog([](QDialog& clShown) { QTest::keyClick(&clShown, Qt::Key_Escape); });
        EXPECT_EQ(clDialog.DoModal(), IDCANCEL);
        // After Cancel the getters are empty and 0 although the list still shows a chosen group,
        // so a caller cannot mistake the selection for an answer.
        EXPECT_EQ(clDialog.cStrGetName(), QString());
        EXPECT_EQ(clDialog.lGetGroupId(), 0);
    }
    // The same cancel once more through the window interaction, which has to pass it on as id 0.
    vInNextDialog([](QDialog& clShown) { QTest::keyClick(&clShown, Qt::Key_Escape); });
    EXPECT_EQ(CWindowInteraction().lNewAction(lZeit, nullptr, &m_clDatabase, &m_clInterface), 0);
    EXPECT_EQ(lCount(QStringLiteral("CODING")), lActionsBefore);
}

TEST_F(CActionDialogsTest, ATakenOrEmptyNameHoldsOkBackAndLeavingTheEditWarnsOncePerFocusLoss)
{
    const long lGroupId = lGroup("Allgemein");
    lAction("Menü", lGroupId);
    struct SNameCase {
        const char* pszTyped;
        bool fOk;
        int iWarnings;   // after the edit lost the focus once
    };
    // Blanks around the name and its case make no difference: " Menü " and "menü" are taken by
    // "Menü". An empty name also holds OK back but brings no warning on leaving the edit. "Menü 2"
    // is free.
    const SNameCase aclCases[] = {{"Menü", false, 1}, {" Menü ", false, 1}, {"menü", false, 1}, {"", false, 0}, {"Menü 2", true, 0}};
    for (const SNameCase& clCase : aclCases) {
        // Emptied for each case, so the number of warnings belongs to this name alone.
        m_clUser.m_aclReports.clear();
        bool fOk = true;
        vInNextDialog([&](QDialog& clDialog) {
            // Focus events reach only the active window, and without them leaving the edit would
            // not warn.
            QApplication::setActiveWindow(&clDialog);
            auto* pclName = clDialog.findChild<QLineEdit*>("1076");
            pclName->setFocus();
            pclName->selectAll();
            QTest::keyClick(pclName, Qt::Key_Delete);
            vTypeText(pclName, QString::fromUtf8(clCase.pszTyped));
            // Read straight after the last key, so OK has to follow the typing and not wait for
            // the focus to leave.
            fOk = clDialog.findChild<QPushButton*>("1")->isEnabled();
            // Moving the focus to the group list is the one focus loss that iWarnings counts.
            clDialog.findChild<QComboBox*>("1075")->setFocus();
            // Return goes directly to the name edit. With a free name it makes the action; with a
            // taken one it must neither make a row nor add a second warning.
            QTest::keyClick(pclName, Qt::Key_Return);
        });
        const long lId = CWindowInteraction().lNewAction(lGroupId, nullptr, &m_clDatabase, &m_clInterface);
        EXPECT_EQ(fOk, clCase.fOk) << clCase.pszTyped;
        EXPECT_EQ(m_clUser.m_aclReports.size(), clCase.iWarnings) << clCase.pszTyped;
        if (clCase.iWarnings > 0) {
            EXPECT_EQ(m_clUser.m_aclReports.value(0).clStrText,
                      QStringLiteral("Der von Ihnen gewählte Name der neuen Aktion ist nicht endeutig.\r\nBitte wählen sie einen eindeutigen Name"));
        }
        EXPECT_EQ(lId != 0, clCase.fOk) << clCase.pszTyped;
    }
    // The star is the wildcard in this LIKE. Only the row from the start and "Menü 2" may match,
    // so none of the refused names was stored.
    EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT Name FROM CODING WHERE Name LIKE 'Men*' ORDER BY ID")),
              (QStringList{QStringLiteral("Menü"), QStringLiteral("Menü 2")}));
}

TEST_F(CActionDialogsTest, DuplicateProposesTheNextFreeNumber)
{
    struct SProposalCase {
        QStringList clStrAryTaken;
        const char* pszProposed;
    };
    // The cases build on each other, since rows stay in the database between rounds. First only
    // "Galerie" exists and the copy is proposed as "(2)"; with "(2)" taken it becomes "(3)", and
    // with both taken "(4)".
    const SProposalCase aclCases[] = {
        {{}, "Galerie (2)"}, {{"Galerie (2)"}, "Galerie (3)"}, {{"Galerie (2)", "Galerie (3)"}, "Galerie (4)"}};
    const long lSource = lAction("Galerie");
    for (const SProposalCase& clCase : aclCases) {
        // "Galerie (2)" is still there from the second case when the third begins, so a name is
        // added only if no row has it yet.
        for (const QString& clStrName : clCase.clStrAryTaken)
            if (clStrAryRows(QStringLiteral("SELECT ID FROM CODING WHERE Name='%1'").arg(clStrName)).isEmpty())
                lAdd(DBD_Coding, {{"Name", clStrName}});
        auto pclSource = pclOn<CDBCoding>("CODING", lSource);
        // The dialog is only constructed, never run: the proposal must be in the edit from the
        // start.
        CDuplicateCodingDlg clDialog(&m_clDatabase, &m_clInterface, pclSource.get());
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Aktion duplizieren"));
        EXPECT_EQ(clDialog.findChild<QLineEdit*>("1017")->text(), QString::fromUtf8(clCase.pszProposed));
    }
}

TEST_F(CActionDialogsTest, DuplicateRefusesATakenNameThenCopiesRowParametersAndResourceLinks)
{
    const long lGroupId = lGroup("Bilder");
    // Takes the name that the first attempt in the dialog will try.
    lAction("Menü");
    // Each column that matters gets a value of its own, so a column left out or swapped in the
    // copy shows up in the comparison below.
    const long lSource = lAdd(DBD_Coding, {{"Name", "Galerie"},
                                           {"Description", QStringLiteral("Bilder über Bilder")},
                                           {"BodyFormat", QStringLiteral("<p>%%_ACTIONLABELNAME_%% %%Bild%%</p>")},
                                           {"CodingGroupId", COleVariant(lGroupId)},
                                           {"ParameterMarker", "%%"},
                                           {"Producer", QStringLiteral("Jörg")},
                                           {"Language", "VBScript"},
                                           {"LegalContext", " HTM ASP "},
                                           {"IsReadOnly", COleVariant(true)},
                                           {"HelpDir", "galerie"},
                                           {"DependsOnActionLabelAttributes", COleVariant(true)}});
    // "Nr" is added first because the next parameter needs its id for both of its links.
    const long lNr = lAdd(DBD_CodingParameter, {{"Name", "Nr"}, {"CodingId", COleVariant(lSource)}, {"Type", COleVariant(1L)}, {"Position", COleVariant(1L)}});
    // IndexedBy and DependsOn hold row ids. Copied as they are, they would point into the source's
    // parameters, so the copy has to translate them to its own "Nr".
    lAdd(DBD_CodingParameter, {{"Name", "Bild"}, {"CodingId", COleVariant(lSource)}, {"Type", COleVariant(5L)}, {"IndexedBy", COleVariant(lNr)},
                               {"DependsOn", COleVariant(lNr)}, {"Properties", "maxlen=50"}, {"Position", COleVariant(2L)}});
    const long lResource = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}});
    lAdd(DBD_CResource, {{"ResourceId", COleVariant(lResource)}, {"CodingId", COleVariant(lSource)}});
    // The row was added without a version, so whatever the database holds is read here and
    // expected in the copy.
    const QString clStrSourceVersion = clStrAryRows(QStringLiteral("SELECT Version FROM CODING WHERE ID=%1").arg(lSource)).value(0);

    bool fOpenAfterTaken = false;
    vInNextDialog([&](QDialog& clDialog) {
        auto* pclName = clDialog.findChild<QLineEdit*>("1017");
        pclName->setFocus();
        pclName->selectAll();
        vTypeText(pclName, QStringLiteral("Menü"));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        // Noted between the two attempts: the taken name must leave the dialog open, so that the
        // second name can be typed into the same edit.
        fOpenAfterTaken = clDialog.isVisible();
        pclName->selectAll();
        vTypeText(pclName, QStringLiteral("Galerie Größer"));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    auto pclSource = pclOn<CDBCoding>("CODING", lSource);
    CWindowInteraction().vDuplicateAction(*pclSource, nullptr);
    EXPECT_TRUE(fOpenAfterTaken);
    // Exactly one message, for "Menü"; the second name has to pass in silence.
    EXPECT_EQ(clStrAryMessages(), QStringList{QStringLiteral("Neue Aktion: Der von Ihnen gewählte Aktionsname ist schon vergeben.\r\n"
                                                             "Bitte wählen Sie einen anderen Namen.")});
    ASSERT_EQ(m_clUser.m_aclReports.value(0).uiType, unsigned(MB_OK | MB_ICONHAND));

    // ID comes first so that it can be split off as the key for the queries on the copy's
    // parameters and resource links.
    const QStringList clStrAryCopy = clStrAryRows(
        QStringLiteral("SELECT ID, Description, BodyFormat, CodingGroupId, ParameterMarker, Producer, Version, Language, LegalContext, "
                       "IsReadOnly, HelpDir, DependsOnActionLabelAttributes FROM CODING WHERE Name='Galerie Größer'"));
    ASSERT_EQ(clStrAryCopy.size(), 1);
    // Splitting relies on no cell containing "|", which holds for the values given above.
    const QStringList clStrAryCells = clStrAryCopy[0].split(u'|');
    const long lCopy = clStrAryCells[0].toLong();
    // mid(1) drops the new id. The expected "Falsch", empty text and "Wahr" are IsReadOnly,
    // HelpDir and DependsOnActionLabelAttributes: the first two are reset in the copy, the last is
    // taken over.
    EXPECT_EQ(clStrAryCells.mid(1), (QStringList{QStringLiteral("Bilder über Bilder"), QStringLiteral("<p>%%_ACTIONLABELNAME_%% %%Bild%%</p>"),
                                                 QString::number(lGroupId), "%%", QStringLiteral("Jörg"), clStrSourceVersion, "VBScript",
                                                 " HTM ASP ", "Falsch", "", "Wahr"}))
        << "read-only flag and help folder stay with the source";
    // Bild(Nr) of the copy is indexed by, and depends on, the copy's Nr.
    EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT p.Name, p.Type, p.Properties, p.Position, i.Name, i.CodingId, d.CodingId FROM CODINGPARAMETER p "
                                          "LEFT JOIN CODINGPARAMETER i ON i.ID = p.IndexedBy LEFT JOIN CODINGPARAMETER d ON d.ID = p.DependsOn "
                                          "WHERE p.CodingId=%1 ORDER BY p.Position").arg(lCopy)),
              (QStringList{QStringLiteral("Nr|1||1|||"), QStringLiteral("Bild|5|maxlen=50|2|Nr|%1|%1").arg(lCopy)}));
    // The copy gets a link of its own to the same resource, so the resource id is the source's.
    EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT ResourceId FROM CRESOURCE WHERE CodingId=%1").arg(lCopy)), QStringList{QString::number(lResource)});
    EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT ID FROM CODINGPARAMETER WHERE CodingId=%1").arg(lSource)).size(), 2) << "the source keeps its own";
}

TEST_F(CActionDialogsTest, NeuMakesAGroupAndChoosesIt)
{
    lGroup("Anker");
    lGroup("Zeit");
    // Set up before the dialog runs, because button "3" asks for the new group's name during the
    // steps.
    CGroupNamingUser clUser(QStringLiteral("Menü"));
    QStringList clStrAryGroups;
    vInNextDialog([&](QDialog& clDialog) {
        QTest::mouseClick(clDialog.findChild<QPushButton*>("3"), Qt::LeftButton);
        // The list is read after the click, so it shows whether the new group was added without
        // reopening the dialog.
        auto* pclGroups = clDialog.findChild<QComboBox*>("1075");
        for (int i = 0; i < pclGroups->count(); ++i)
            clStrAryGroups << pclGroups->itemText(i);
        // No group is picked and no name is typed by hand, so the action goes wherever the button
        // "3" left the selection.
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    const long lId = CWindowInteraction().lNewAction(0, nullptr, &m_clDatabase, &m_clInterface);
    // "Menü" is sorted in between the two existing groups, not appended at the end.
    EXPECT_EQ(clStrAryGroups, (QStringList{"Anker", QStringLiteral("Menü"), "Zeit"}));
    // With 0 as preselection "Anker" would have been chosen; finding "Menü" proves that the new
    // group became the selection.
    EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT g.Name FROM CODING c INNER JOIN CODINGGROUP g ON g.ID = c.CodingGroupId WHERE c.ID=%1").arg(lId)),
              QStringList{QStringLiteral("Menü")});
}
