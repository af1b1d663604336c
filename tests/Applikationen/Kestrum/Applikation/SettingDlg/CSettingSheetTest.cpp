/*
 * Checks the whole settings sheet: its five tabs, how values are validated and stored, and how
 * pages influence one another. A typical test opens a sheet through the fixture, shows a page,
 * edits controls by their numeric object names and calls fApply, then compares settings, messages
 * and change flags. A page takes part in OK only once it has been shown, and a refusal by one page
 * keeps the others from writing. Settings outlive a sheet, so loops that open several sheets have
 * to mind what the previous one stored. Layout, keyboard paging and the registration of the
 * sheet's menu command are covered too.
 */
#include "SettingSheetFixture.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingPage.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/SettingSheetRegistration.h"
#include "support/NextModalDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

namespace {


class CSettingSheetTest : public SettingSheetFixture {};

} // namespace

TEST_F(CSettingSheetTest, OkAtOnceAppliesOnlyTheFirstTabAndCancelReturnsTwo)
{
    CSettingSheet& clSheet = clNewSheet();
    EXPECT_EQ(clSheet.findChild<QTabWidget*>()->count(), 5);
    // Stored after the sheet was built, so a backup page that wrote without being shown would be
    // noticed if it replaced this 1.
    clSettings().vSetDWord(RNI_AutoSaving, 1);
    int iResult = -1;
    // Has to be set up before iDoModal, which blocks in its own event loop until the dialog
    // closes. Button 1 is OK and button 2 is Cancel.
    vInNextDialog([](QDialog& clDialog) { QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton); });
    iResult = clSheet.iDoModal();
    EXPECT_EQ(iResult, 0);
    // The never-shown backup page wrote nothing; the time-out was written.
    EXPECT_EQ(clSettings().dwGetDWord(RNI_AutoSaving), 1u);
    EXPECT_EQ(clSettings().cStrGetString(RNI_BaseCurrency), "DEM");

    CSettingSheet& clSecond = clNewSheet();
    vInNextDialog([](QDialog& clDialog) {
        // This time the backup page is shown and really edited, so only the Cancel keeps the
        // stored 1 from changing.
        clDialog.findChild<QTabWidget*>()->setCurrentIndex(s_iTabBackup);
        clDialog.findChild<QTabWidget*>()->currentWidget()->findChild<QCheckBox*>(QStringLiteral("1024"))->setChecked(false);
        QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    });
    EXPECT_EQ(clSecond.iDoModal(), 2);
    EXPECT_EQ(clSettings().dwGetDWord(RNI_AutoSaving), 1u);
}

TEST_F(CSettingSheetTest, ARefusalOfTheWebServerPageWritesNoPage)
{
    CSettingSheet& clSheet = clNewSheet();
    clSheet.clShowPage(s_iTabBackup);
    // A valid edit on another page. It serves as the probe for the refusal below: the setting must
    // stay 1 until the whole sheet is accepted.
    pclControl<QCheckBox>("1023")->setChecked(false);
    clSheet.clShowPage(s_iTabWebServer);
    // Presentations and templates both fixed at 80.
    pclControl<QCheckBox>("1042")->setChecked(false);
    pclControl<QLineEdit>("1038")->setText(QStringLiteral("80"));
    EXPECT_FALSE(clSheet.fApply());
    EXPECT_EQ(clSheet.findChild<QTabWidget*>()->currentIndex(), s_iTabWebServer);
    ASSERT_EQ(clStrAryMessages().size(), 1);
    EXPECT_TRUE(clStrAryMessages().first().startsWith("Sie können eine Portadresse nur Einmal vergeben."));
    EXPECT_EQ(clSettings().dwGetDWord(RNI_BoundVariableWarning), 1u);
    EXPECT_EQ(clSettings().dwGetDWord(RNI_TemplateAutoPortId), 1u);

    // Automatic assignment for templates may share the number.
    pclControl<QCheckBox>("1042")->setChecked(true);
    // The same sheet can be applied after the correction, and the backup page's edit from before
    // the refusal is now written as well.
    EXPECT_TRUE(clSheet.fApply());
    EXPECT_EQ(clSettings().dwGetDWord(RNI_BoundVariableWarning), 0u);
}

TEST_F(CSettingSheetTest, OutOfRangeNumbersKeepTheirPageShown)
{
    // Ports run from 1 to 65535 and the edit on the first page from 1 to 600, so 0 and 601 lie
    // just outside. Text that is no number gets the same message as a number out of range.
    struct Case {
        int iTab;
        const char* pszEdit;
        const char* pszText;
        const char* pszMessage;
    } const aclCases[] = {
        {s_iTabWebServer, "1037", "0", "Bitte geben Sie eine ganze Zahl zwischen 1 und 65535 ein."},
        {s_iTabWebServer, "1040", "70000", "Bitte geben Sie eine ganze Zahl zwischen 1 und 65535 ein."},
        {0, "1061", "601", "Bitte geben Sie eine ganze Zahl zwischen 1 und 600 ein."},
        {0, "1061", "x", "Bitte geben Sie eine ganze Zahl zwischen 1 und 600 ein."},
    };
    for (const Case& clCase : aclCases) {
        // Without this, value(0) below would still be the message of the previous case.
        m_clInteraction.m_aclReports.clear();
        CSettingSheet& clSheet = clNewSheet();
        clSheet.clShowPage(clCase.iTab);
        pclControl<QLineEdit>(clCase.pszEdit)->setText(QString::fromLatin1(clCase.pszText));
        // Both ways out of the page run the check: the tab change is turned back to the faulty
        // page, and OK is refused after it.
        clSheet.findChild<QTabWidget*>()->setCurrentIndex(s_iTabBackup);
        EXPECT_EQ(clSheet.findChild<QTabWidget*>()->currentIndex(), clCase.iTab) << clCase.pszText;
        EXPECT_FALSE(clSheet.fApply());
        EXPECT_EQ(clStrAryMessages().value(0), clCase.pszMessage);
    }
}

TEST_F(CSettingSheetTest, WebServerPageSetsTheBitsOfTheChangedKinds)
{
    // Each kind has its own bit: 0x0100 for P, 0x0800 for H, and 0x0200 and 0x0400 together for R
    // and T. The speed switch reports only P, the one letter in the simulated list at that point.
    struct Case {
        const char* pszWhat;
        std::function<void(CSettingSheet&)> fnEdit;
        int iBits;
        const char* pszSimulated;
    } const aclCases[] = {
        {"nothing", [](CSettingSheet&) {}, 0, "P"},
        {"port of P", [](CSettingSheet& f) { pclShownPage(f)->findChild<QLineEdit*>("1037")->setText("8080"); }, 0x0100, "P"},
        {"auto of H", [](CSettingSheet& f) { pclShownPage(f)->findChild<QCheckBox*>("1044")->setChecked(false); }, 0x0800, "P"},
        {"simulation of R and T",
         [](CSettingSheet& f) {
             pclShownPage(f)->findChild<QCheckBox*>("1048")->setChecked(true);
             pclShownPage(f)->findChild<QCheckBox*>("1047")->setChecked(true);
         },
         0x0600, "PRT"},
        {"speed switch on", [](CSettingSheet& f) { pclShownPage(f)->findChild<QCheckBox*>("1021")->setChecked(true); }, 0x0100, "P"},
    };
    for (const Case& clCase : aclCases) {
        CSettingSheet& clSheet = clNewSheet();
        clSheet.clShowPage(s_iTabWebServer);
        clCase.fnEdit(clSheet);
        ASSERT_TRUE(clSheet.fApply()) << clCase.pszWhat;
        EXPECT_EQ(clSheet.m_iChangeFlags, clCase.iBits) << clCase.pszWhat;
        EXPECT_EQ(clSettings().cStrGetString(RNI_SimBaudRateForServer), clCase.pszSimulated) << clCase.pszWhat;
        // fApply has stored this row's edits, so every value a row can change goes back to its
        // start; otherwise the next row would report wrong bits or none.
        clSettings().vSetString(RNI_SimBaudRateForServer, QStringLiteral("P"));
        clSettings().vSetDWord(RNI_SimBaudRateValid, 0);
        clSettings().vSetDWord(RNI_HelpAutoPortId, 1);
        clSettings().vSetDWord(RNI_PreviewDefaultPortId, 80);
    }
}

TEST_F(CSettingSheetTest, WebServerPageShowsSpeedsAndActualPorts)
{
    clSettings().vSetDWord(RNI_SimBaudRate, 115200);
    // The actual ports are looked up by the kind's letter. They appear in brackets beside the
    // settings, and a kind without a port shows (0).
    m_clInterface.m_clPorts['T'] = 81;
    CSettingSheet& clSheet = clNewSheet();
    clSheet.clShowPage(s_iTabWebServer);
    auto* pclSpeeds = pclControl<QComboBox>("1022");
    EXPECT_EQ(pclSpeeds->currentText(), "Allgemein 115200 bps");
    EXPECT_EQ(pclSpeeds->itemText(0), "Allgemein 115200 bps");
    EXPECT_EQ(pclSpeeds->itemText(1), "ISDN  64.000 bps");
    EXPECT_EQ(pclSpeeds->itemText(2), "Modem  4.800 bps");
    // The number 1061 names a label here but an edit on the first page, so a number identifies a
    // control only together with its page.
    EXPECT_EQ(pclControl<QLabel>("1061")->text(), "(81)");
    EXPECT_EQ(pclControl<QLabel>("1060")->text(), "(0)");
    ASSERT_TRUE(clSheet.fApply());
    // The speed shown in the general entry goes back as the same number, not as one of the listed
    // line speeds.
    EXPECT_EQ(clSettings().dwGetDWord(RNI_SimBaudRate), 115200u);
}

TEST_F(CSettingSheetTest, RoutingCheckDrivesTheWebServerPagesRoutingChecks)
{
    CSettingSheet& clSheet = clNewSheet();
    clSheet.show();
    clSheet.clShowPage(s_iTabWebServer);
    EXPECT_FALSE(pclControl<QCheckBox>("1049")->isEnabled());
    clSheet.clShowPage(s_iTabWebRouting);
    QTest::mouseClick(pclControl<QCheckBox>("1059"), Qt::LeftButton);
    pclControl<QLineEdit>("1058")->setText(QStringLiteral("router"));
    // Nothing has been applied in between: the web server page follows the routing box of the open
    // sheet, not the stored setting.
    clSheet.clShowPage(s_iTabWebServer);
    EXPECT_TRUE(pclControl<QCheckBox>("1049")->isEnabled());
    EXPECT_TRUE(pclControl<QCheckBox>("1051")->isEnabled());
}

TEST_F(CSettingSheetTest, UntickingEverySimulationAndRoutingBoxSticks)
{
    CSettingSheet& clSheet = clNewSheetShowing(s_iTabWebRouting);
    // Routing has to be on first. Box 1049 is disabled without it, and click() on a disabled box
    // does nothing.
    pclControl<QCheckBox>("1059")->click();
    pclControl<QLineEdit>("1058")->setText(QStringLiteral("router"));
    clSheet.clShowPage(s_iTabWebServer);
    // The presentations' boxes, the only ones ticked by default.
    for (const char* pszBox : {"1046", "1049"}) {
        QCheckBox* pclBox = pclControl<QCheckBox>(pszBox);
        ASSERT_TRUE(pclBox->isChecked()) << pszBox;
        pclBox->click();
        ASSERT_FALSE(pclBox->isChecked()) << pszBox;
    }
    ASSERT_TRUE(clSheet.fApply());
    // Only the presentations' bit is tested, since switching routing on may set others too.
    EXPECT_NE(clSheet.m_iChangeFlags & 0x0100, 0);

    const ERegistryNameId aeSettings[] = {RNI_SimBaudRateForServer, RNI_RoutingForServer};
    // Asks only that the letter is gone, which leaves open how an emptied list is stored.
    for (const ERegistryNameId eId : aeSettings)
        EXPECT_FALSE(CApplicationSettingsAccess().cStrGetString(eId).contains(u'P')) << eId;
    // If an emptied list were read as the default, the presentations' boxes would be ticked again
    // in this second sheet.
    CSettingSheet& clAgain = clNewSheetShowing(s_iTabWebServer);
    for (const char* pszBox : {"1046", "1047", "1048", "1049", "1050", "1051"})
        EXPECT_FALSE(pclControl<QCheckBox>(pszBox)->isChecked()) << pszBox;
    ASSERT_TRUE(clAgain.fApply());
    // The mask covers the bits of all four kinds, 0x0100 to 0x0800.
    EXPECT_EQ(clAgain.m_iChangeFlags & 0x0F00, 0) << "nothing changed since";
}

// OK after a walk over every page writes back nothing the user did not touch,
// whatever form the stored value had.
TEST_F(CSettingSheetTest, OkAfterVisitingEveryPageKeepsUntouchedValuesAsStored)
{
    // Ends every entry of the filter list, the last one included. The entries are stored in
    // reverse order, so writing back the sorted list would show up as a difference.
    const QChar cEnd(0xA0);
    struct Case {
        ERegistryNameId eId;
        QString clStrStored;
    } const aclCases[] = {
        // The factor as the user typed it, not in the "%f" form of the page.
        {RNI_UserWaehrungen, QStringLiteral("Schweizer Franken\rCHF\r1,5383\rKrone\rDKK\r7,4\r")},
        // The list shows the names sorted.
        {RNI_RoutingServerFilter, QStringLiteral("zeta.htm") + cEnd + QStringLiteral("alpha.htm") + cEnd},
    };
    for (const Case& clCase : aclCases)
        clSettings().vSetString(clCase.eId, clCase.clStrStored);
    // Above the signed range of the edit's number.
    clSettings().vSetDWord(RNI_LimitRecords, 3000000000u);
    // The table must hold the stored currencies before the sheet opens, since the generation page
    // is the first one shown.
    m_clInterface.m_clCurrencies.vMergeUserCurrencies(clSettings().cStrGetString(RNI_UserWaehrungen));
    CSettingSheet& clSheet = clNewSheetShowing(s_iTabGeneration);
    // The walk ends on the generation page, so that its limit edit can be read below.
    for (int iTab : {s_iTabBackup, s_iTabWebServer, s_iTabWebRouting, s_iTabDirectories, s_iTabGeneration})
        clSheet.clShowPage(iTab);
    EXPECT_EQ(pclControl<QLineEdit>("1020")->text(), "3000000000");
    ASSERT_TRUE(clSheet.fApply());
    for (const Case& clCase : aclCases)
        EXPECT_EQ(clSettings().cStrGetString(clCase.eId), clCase.clStrStored) << clCase.eId;
    EXPECT_EQ(clSettings().dwGetDWord(RNI_LimitRecords), 3000000000u);
    EXPECT_EQ(clSheet.m_iChangeFlags, 0);
}

// One size on every page, shown first on any of them; and every edit wide
// enough for its whole value (five digits of a port among them).
TEST_F(CSettingSheetTest, TheSheetKeepsOneSizeAndEveryEditShowsItsWholeValue)
{
    // The largest port and a ten-digit limit make the number edits need their full width.
    clSettings().vSetDWord(RNI_PreviewDefaultPortId, 65535);
    clSettings().vSetDWord(RNI_RoutingServerPort, 65535);
    clSettings().vSetDWord(RNI_LimitRecords, 4000000000u);
    QSize clFirstSize;
    for (int iFirst : {s_iTabGeneration, s_iTabWebServer, s_iTabDirectories}) {
        CSettingSheet& clSheet = clNewSheetShowing(iFirst);
        // Lets pending layout and resize events run, so that the size read next is the settled
        // one.
        QApplication::processEvents();
        // A default QSize is invalid, so only the very first sheet sets the measure. The later
        // sheets, opened on other pages, are compared with it and not with themselves.
        if (!clFirstSize.isValid())
            clFirstSize = clSheet.size();
        for (int iTab : {s_iTabGeneration, s_iTabBackup, s_iTabWebServer, s_iTabWebRouting, s_iTabDirectories}) {
            clSheet.clShowPage(iTab);
            QApplication::processEvents();
            EXPECT_EQ(clSheet.size(), clFirstSize) << "first " << iFirst << ", then " << iTab;
            // The number edits: their text fits between the frame's margins.
            for (QLineEdit* pclEdit : pclShownPage(clSheet)->findChildren<QLineEdit*>()) {
                // Parsed as 64 bits because 4000000000 does not fit a signed int. Edits holding
                // other text are skipped, as they may well be longer than their field.
                bool fNumber = false;
                pclEdit->text().toULongLong(&fNumber);
                if (!fNumber || !pclEdit->isVisible())
                    continue;
                QStyleOptionFrame clOption;
                clOption.initFrom(pclEdit);
                const QRect clContents = pclEdit->style()->subElementRect(QStyle::SE_LineEditContents, &clOption, pclEdit);
                EXPECT_GE(clContents.width(), pclEdit->fontMetrics().horizontalAdvance(pclEdit->text()))
                    << pclEdit->objectName().toStdString() << " " << pclEdit->text().toStdString();
            }
        }
    }
}

// Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp
// back, wherever the focus is on the page.
TEST_F(CSettingSheetTest, CtrlTabAndCtrlPageKeysChangeThePages)
{
    CSettingSheet& clSheet = clNewSheetShowing(s_iTabGeneration);
    // Widgets get keyboard focus only in an active window, so the steps must not start before the
    // window system has confirmed it.
    clSheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&clSheet));
    auto* pclTabs = clSheet.findChild<QTabWidget*>();
    // The steps form one chain: each starts on the page where the one before it ended, so its
    // focus control must belong to that page. Inserting or reordering steps means adjusting the
    // neighbours. Shift+Tab is sent as Key_Backtab, the key Qt reports for it.
    const struct {
        Qt::Key eKey;
        Qt::KeyboardModifiers eModifiers;
        const char* pszFocus;   // a control of the page before the key
        int iPage;
    } aclSteps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, "1061", s_iTabBackup},
        {Qt::Key_PageDown, Qt::ControlModifier, "1024", s_iTabWebServer},
        {Qt::Key_PageDown, Qt::ControlModifier, "1021", s_iTabWebRouting},
        {Qt::Key_PageUp, Qt::ControlModifier, "1059", s_iTabWebServer},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "1041", s_iTabBackup},
        {Qt::Key_PageUp, Qt::ControlModifier, "1023", s_iTabGeneration},
        {Qt::Key_PageDown, Qt::ControlModifier, "1025", s_iTabBackup},
    };
    for (const auto& clStep : aclSteps) {
        QWidget* pclFocus = pclShownPage(clSheet)->findChild<QWidget*>(QString::fromLatin1(clStep.pszFocus));
        ASSERT_NE(pclFocus, nullptr) << clStep.pszFocus;
        pclFocus->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([pclFocus] { return pclFocus->hasFocus(); })) << clStep.pszFocus;
        // Sent to the window and not to the control, so the key takes the usual way through
        // shortcuts and the focused widget, which might otherwise swallow it.
        QTest::keyClick(clSheet.windowHandle(), clStep.eKey, clStep.eModifiers);
        EXPECT_EQ(pclTabs->currentIndex(), clStep.iPage) << "from " << clStep.pszFocus;
    }
}

TEST(CSettingSheetRegistration, TheMenuCommandFindsTheSheet)
{
    // A copy of the global registry, put back at the end so that the registration does not leak
    // into other tests.
    const CMenuDialogs clBefore = CMenuDialogs::instance();
    vRegisterSettingSheet();
    EXPECT_FALSE(CMenuDialogs::instance().fLacksDialog(40506));
    CMenuDialogs::instance() = clBefore;
}

TEST_F(CSettingSheetTest, TheBackupPageWrapsItsLongCheckBoxAndKeepsTheSheetsWidth)
{
    CSettingSheet& clSheet = clNewSheet();
    clSheet.clShowPage(0);
    clSheet.show();
    QApplication::processEvents();
    // Measured on the first page, before the backup page with its long text has been shown.
    const int iWidth = clSheet.width();
    clSheet.clShowPage(s_iTabBackup);
    QApplication::processEvents();
    EXPECT_EQ(clSheet.width(), iWidth);
    const auto* pclWarning = pclControl<QCheckBox>("1023");
    // QCheckBox does not wrap its text by itself, so the page has to put line breaks into it.
    EXPECT_TRUE(pclWarning->text().contains(u'\n')) << pclWarning->text().toStdString();
    // Turning the breaks back into spaces must give the original sentence: a break may replace a
    // space, but never split a word or drop a character.
    EXPECT_EQ(pclWarning->text().replace(u'\n', u' '),
              "&Warnmeldung bei Vorlagenänderungen, falls auf Basis dieser Vorlagen Dokumente mit gebundenen Aktionsmarken existieren.");
    // geometry() is in the parent's coordinates, so the right edge can be compared directly with
    // the parent's width.
    EXPECT_LE(pclWarning->geometry().right(), pclWarning->parentWidget()->width());
}
