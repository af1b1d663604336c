// The Resources page's buttons with the resource selection answered by the
// user script: links added and deleted, the delete button and the focus
// following the list, the version stamped, the navigation's notification
// swallowed only while a link command runs; and the Code page's F1 and the
// version-date dialog opened from the General page.
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskFixture.h"

#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "support/NextModalDialog.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Drives pages of the action window through controls found by number and compares what they show
// with what the database holds. SetUp leaves the action m_lAnmeldung shown on tab 3 with two
// resources on record, so a test of another page switches the tab first. The user's answers are
// put into m_clUser before the click that asks for them, and the reports and opened help pages are
// read from there afterwards.
class TabDlgRessourcenTest : public ActiondeskFixture {
protected:
    void SetUp() override
    {
        ActiondeskFixture::SetUp();
        m_lLogo = lAddRecord(m_clDatabase, DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1L}});
        m_lStil = lAddRecord(m_clDatabase, DBD_Resource, {{"Name", "Stil"}, {"Source", "stil.css"}, {"Type", 5L}});
        // A fatal failure in SetUp makes the test body be skipped, so no test runs against a
        // window that shows no action.
        ASSERT_NE(pclShowAction(m_lAnmeldung), nullptr);
        vSelectTab(3);
    }

    // Asks the link table itself, so a list that shows a link it did not store is found out.
    // Count(*) gives one row even when nothing matches, so no links come back as 0 without a check
    // for an empty recordset.
    long lLinks()
    {
        CDaoRecordset clCount(&m_clDatabase);
        clCount.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM CRESOURCE WHERE CodingId = %1").arg(m_lAnmeldung));
        return long(clCount.GetFieldValue(0).dGetDouble());
    }
    QTreeWidget* pclList() const { return pclControl<QTreeWidget>("1044"); }
    void vClick(const char* pszId) { QTest::mouseClick(pclControl<QPushButton>(pszId), Qt::LeftButton); }

    long m_lLogo = 0;
    long m_lStil = 0;
};

} // namespace

TEST_F(TabDlgRessourcenTest, AddingAndDeletingLinksStampsTheVersionAndTheButtonsFollowTheList)
{
    // The steps build on each other's links and must stay in this order: 0 rows, then 2, then 1,
    // then 0. Deleting the last link disables the delete button 1046, so the focus is expected on
    // 1045 instead.
    const struct {
        const char* pszButton;
        QList<long> alChoose;
        int iRows;
        bool fDeleteEnabled;
        const char* pszFocus;
    } aclSteps[] = {
        {"1045", {}, 0, false, "1045"},
        {"1045", {1, 2}, 2, true, "1045"},
        {"1046", {}, 1, true, "1046"},
        {"1046", {}, 0, false, "1045"},
    };
    for (const auto& clStep : aclSteps) {
        SCOPED_TRACE(clStep.pszButton + std::to_string(clStep.iRows));
        m_clUser.m_alChoose.clear();
        // A 1 in the table becomes m_lLogo and any other number m_lStil; an empty list is a
        // selection closed with nothing chosen.
        for (const long lWhich : clStep.alChoose)
            m_clUser.m_alChoose.append(lWhich == 1 ? m_lLogo : m_lStil);
        // An old version, shown again: a stamp within the second the view last
        // read the action would otherwise equal what it read and write nothing.
        m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET Version = #2001-01-01# WHERE ID = %1").arg(m_lAnmeldung));
        ASSERT_NE(pclShowAction(m_lAnmeldung), nullptr);
        ASSERT_TRUE(pclControl<QLineEdit>("1203")->text().startsWith(QStringLiteral("01.01.2001")));
        // Delete works on the current row, which showing the action again may have reset.
        // Comparing with a QString compares the characters, not the pointers.
        if (clStep.pszButton == QStringLiteral("1046") && pclList()->topLevelItemCount() > 0)
            pclList()->setCurrentItem(pclList()->topLevelItem(0));
        vClick(clStep.pszButton);
        EXPECT_EQ(pclList()->topLevelItemCount(), clStep.iRows);
        EXPECT_EQ(lLinks(), clStep.iRows);
        EXPECT_EQ(pclControl<QPushButton>("1046")->isEnabled(), clStep.fDeleteEnabled);
        EXPECT_TRUE(pclControl<QWidget>(clStep.pszFocus)->hasFocus());
        // Stamped even when nothing was chosen or deleted.
        EXPECT_FALSE(cStrColumn(m_lAnmeldung, "Version").startsWith(QStringLiteral("01.01.2001")));
    }
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(TabDlgRessourcenTest, ANotificationWhileTheSelectionIsOpenDoesNotReloadAndAFailedCommandLetsTheNextOneThrough)
{
    // Runs while the selection is open, in the middle of the link command: another action is
    // navigated to, and the window must still show the first one afterwards.
    m_clUser.m_fnWhileSelecting = [this] { pclShowAction(m_lAbmeldung); };
    m_clUser.m_alChoose = {m_lLogo};
    vClick("1045");
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("Anmeldung"));
    // The link belongs to the action the command began with, as lLinks counts for m_lAnmeldung.
    EXPECT_EQ(lLinks(), 1);

    // The selection fails: reported, and the next navigation loads again.
    m_clUser.m_fnWhileSelecting = [] { throw CKestrumException(QStringLiteral("Auswahl gestört")); };
    vClick("1045");
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clUser.m_aclReports[0].clStrText.startsWith(QStringLiteral("Auswahl gestört")));
    // Would still show "Anmeldung" if the exception had left the swallowing of notifications
    // switched on.
    pclShowAction(m_lAbmeldung);
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("Abmeldung"));
}

TEST_F(TabDlgRessourcenTest, F1InTheCodeEditorOpensTheHelpOfTheWordAtTheCaretOrTheEditorsOwn)
{
    vSelectTab(1);
    QPlainTextEdit* pclEditor = pclCodeEditor();
    // The four spaces matter: Ctrl+End puts the caret behind them, where no word is, and Ctrl+Home
    // puts it at the start of "Response". The first help address therefore ends in a bare "?", the
    // second in "?Response".
    pclEditor->setPlainText(QStringLiteral("Response    "));
    pclEditor->setFocus();
    QTest::keyClick(pclEditor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(pclEditor, Qt::Key_F1);
    QTest::keyClick(pclEditor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(pclEditor, Qt::Key_F1);
    ASSERT_EQ(m_clUser.m_clStrAryHelp.size(), 2);
    EXPECT_TRUE(m_clUser.m_clStrAryHelp[0].contains(QStringLiteral("mdefinition"))) << qPrintable(m_clUser.m_clStrAryHelp[0]);
    EXPECT_TRUE(m_clUser.m_clStrAryHelp[0].endsWith(u'?'));
    EXPECT_TRUE(m_clUser.m_clStrAryHelp[1].contains(QStringLiteral("Quillon"))) << qPrintable(m_clUser.m_clStrAryHelp[1]);
    EXPECT_TRUE(m_clUser.m_clStrAryHelp[1].endsWith(QStringLiteral("?Response")));
}

TEST_F(TabDlgRessourcenTest, TheVersionDateDialogKeepsOkDisabledForAnImpossibleDateAndStoresAPossibleOne)
{
    vSelectTab(0);
    // 2001 is no leap year, April has 30 days and no month has 32; 1 January 1899 is a real date
    // but still refused. The accepted date must stay last, because the dialog is closed with it.
    const struct {
        const char* pszDay;
        const char* pszMonth;
        const char* pszYear;
        bool fOk;
    } aclDates[] = {{"29", "2", "2001", false}, {"31", "4", "2020", false}, {"32", "1", "2020", false},
                    {"1", "1", "1899", false}, {"29", "2", "2000", true}};
    // Handed over before the click on 1247 that opens the dialog, since a modal dialog holds up
    // the test until it is closed. The references it captures stay valid, as the dialog ends
    // within this test.
    vInNextDialog([&](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Versionsdatum ändern"));
        EXPECT_EQ(clDialog.findChild<QLineEdit*>(QStringLiteral("1248"))->text(), QStringLiteral("4"));
        EXPECT_EQ(clDialog.findChild<QLineEdit*>(QStringLiteral("1246"))->text(), QStringLiteral("30"));
        auto* pclOk = clDialog.findChild<QPushButton*>(QStringLiteral("1"));
        for (const auto& clDate : aclDates) {
            SCOPED_TRACE(clDate.pszDay);
            const std::pair<const char*, const char*> aclFields[] = {{"1248", clDate.pszDay}, {"1249", clDate.pszMonth}, {"1250", clDate.pszYear}};
            for (const auto& [pszId, pszText] : aclFields) {
                auto* pclEdit = clDialog.findChild<QLineEdit*>(QString::fromLatin1(pszId));
                pclEdit->setText(QString::fromLatin1(pszText));
                // setText moves no focus, so each field is sent the event it would get when the
                // user tabs out of it.
                QFocusEvent clLeave(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(pclEdit, &clLeave);
            }
            EXPECT_EQ(pclOk->isEnabled(), clDate.fOk);
        }
        // Only digits can be typed.
        auto* pclHour = clDialog.findChild<QLineEdit*>(QStringLiteral("1245"));
        pclHour->setFocus();
        // With the old hour selected, the refused "x" leaves it alone and the "7" replaces it.
        pclHour->selectAll();
        QTest::keyClicks(pclHour, QStringLiteral("x7"));
        EXPECT_EQ(pclHour->text(), QStringLiteral("7"));
        pclOk->click();
    });
    vClick("1247");
    // The hour typed as 7 and the untouched 30 of field 1246 give 07:30; the stored value has zero
    // seconds.
    EXPECT_EQ(pclControl<QLineEdit>("1203")->text(), QStringLiteral("29.02.2000 07:30"));
    EXPECT_EQ(cStrColumn(m_lAnmeldung, "Version"), QStringLiteral("29.02.2000 07:30:00"));
}
