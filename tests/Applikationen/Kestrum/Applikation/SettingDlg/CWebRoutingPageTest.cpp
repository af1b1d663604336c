/*
 * Drives the web routing page of a shown settings sheet through its real controls and checks both
 * the page and the settings store. Each test writes its settings first and then calls
 * clRoutingShown, since the page is filled from the store. Names are typed, rows and buttons are
 * clicked, and fApply carries the result back. Controls are found by their ids: 1052 is the list,
 * 1053 the name edit, 1055 adds, 1054 changes, 1056 removes, and 1058 and 1057 hold server address
 * and port.
 */
#include "SettingSheetFixture.h"

#include "Applikationen/Kestrum/Applikation/SettingDlg/CFramedEdit.h"
#include "UiTools/CListCtrlManager.h"
#include "support/RowClick.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Closes each name in the stored list, the last one included, so the names a and b are stored as
// two characters with this one after each.
const QChar s_cEnd(0xA0);

class CWebRoutingPageTest : public SettingSheetFixture {
protected:
    CSettingSheet& clRoutingShown()
    {
        return clNewSheetShowing(s_iTabWebRouting);
    }
    void vTypeName(const QString& clStrName)
    {
        auto* pclName = pclControl<QLineEdit>("1053");
        pclName->clear();
        // Real key events make the edit emit textEdited as it would for a user; setText and clear
        // do not emit that signal.
        QTest::keyClicks(pclName, clStrName);
    }
};

} // namespace

TEST_F(CWebRoutingPageTest, NamesComeFromSettingTwentySevenAndGoBackUnchanged)
{
    clSettings().vSetString(RNI_RoutingServerFilter, QStringLiteral("a") + s_cEnd + "b" + s_cEnd);
    CSettingSheet& clSheet = clRoutingShown();
    auto* pclList = pclControl<CListCtrlManager>("1052");
    EXPECT_EQ(pclList->headerItem()->text(0), QStringLiteral("zu routende Objekte"));
    ASSERT_EQ(pclList->topLevelItemCount(), 2);
    EXPECT_EQ(pclList->topLevelItem(0)->text(0), "a");
    EXPECT_EQ(pclList->topLevelItem(1)->text(0), "b");
    // Nothing is selected at first: only the name edit can start a change.
    EXPECT_EQ(pclList->iGetFirstSelected(), -1);
    ASSERT_TRUE(clSheet.fApply());
    // Applying an untouched page must report no change, and the stored list must survive the trip
    // through the rows unaltered.
    EXPECT_EQ(clSheet.m_iChangeFlags, 0);
    EXPECT_EQ(clSettings().cStrGetString(RNI_RoutingServerFilter), QStringLiteral("a") + s_cEnd + "b" + s_cEnd);
}

TEST_F(CWebRoutingPageTest, NameEditAllowsOnlyUsableNames)
{
    clSettings().vSetDWord(RNI_RoutingServerValid, 1);
    clSettings().vSetString(RNI_RoutingServerName, QStringLiteral("router"));
    // One stored name is needed here, because the change button 1054 stays disabled while the list
    // is empty, whatever the name edit holds.
    clSettings().vSetString(RNI_RoutingServerFilter, QStringLiteral("a") + s_cEnd);
    clRoutingShown();
    struct Case {
        const char* pszName;
        bool fAdd;
        bool fRed;
    } const aclCases[] = {
        {"*.htm", true, false},
        {"index.htm?x=1", false, true},
        // An empty name would route every path.
        {"", false, false},
    };
    for (const Case& clCase : aclCases) {
        // The name is typed and then erased back to the case's text.
        vTypeName(QString::fromLatin1(clCase.pszName) + "x");
        // Erasing the extra x makes the last event a key press for every row. For the empty name
        // this matters, as typing an empty string would send no event at all.
        QTest::keyClick(pclControl<QLineEdit>("1053"), Qt::Key_Backspace);
        EXPECT_EQ(pclControl<QPushButton>("1055")->isEnabled(), clCase.fAdd) << clCase.pszName;
        EXPECT_EQ(pclControl<QPushButton>("1054")->isEnabled(), clCase.fAdd) << clCase.pszName;
        // 255 is pure red when red sits in the lowest byte. A name with a question mark is marked
        // red, whereas the empty name is refused without the colour.
        EXPECT_EQ(pclControl<CFramedEdit>("1053")->crGetTextColor() == 255, clCase.fRed) << clCase.pszName;
    }
}

TEST_F(CWebRoutingPageTest, ATenthNameIsRefused)
{
    clSettings().vSetDWord(RNI_RoutingServerValid, 1);
    clRoutingShown();
    // The names n0 to n8 fill the list, and n9 is the one refused.
    for (int i = 0; i < 10; ++i) {
        vTypeName(QStringLiteral("n%1").arg(i));
        QTest::mouseClick(pclControl<QPushButton>("1055"), Qt::LeftButton);
    }
    EXPECT_EQ(pclControl<CListCtrlManager>("1052")->topLevelItemCount(), 9);
    // The comparison covers all messages of the loop, so it also shows that the first nine
    // additions raised none.
    EXPECT_EQ(clStrAryMessages(), QStringList{"Die Objektliste kann höchstens 9 Einträge aufnehmen."});
    EXPECT_EQ(pclControl<QLineEdit>("1053")->maxLength(), 259);
    EXPECT_EQ(pclControl<QLineEdit>("1058")->maxLength(), 259);
}

TEST_F(CWebRoutingPageTest, ServerEntriesAreCheckedOnlyWhileRoutingIsOn)
{
    // The ports 0 and 65536 lie just outside the allowed range on either side.
    struct Case {
        bool fOn;
        const char* pszAddress;
        const char* pszPort;
        const char* pszMessage;   // none: accepted
    } const aclCases[] = {
        {true, "", "80", "Bitte geben Sie in dem Feld <Serveradresse> einen Namen oder eine TCP/IP-Adresse für den Server an."},
        {true, "router", "", "Bitte geben Sie in dem Feld <Serverport> die Port-Adresse des Servers an (z.B. 80)."},
        {true, "router", "0", "Bitte geben Sie eine ganze Zahl zwischen 1 und 65535 ein."},
        {true, "router", "65536", "Bitte geben Sie eine ganze Zahl zwischen 1 und 65535 ein."},
        {true, "router", "8080", nullptr},
        {false, "", "", nullptr},
    };
    for (const Case& clCase : aclCases) {
        // All rows share the fixture's recorder, so messages of the previous row would otherwise
        // be read as this row's.
        m_clInteraction.m_aclReports.clear();
        // Set before the sheet is made, so that the new page starts with routing on or off as the
        // row asks.
        clSettings().vSetDWord(RNI_RoutingServerValid, clCase.fOn ? 1 : 0);
        CSettingSheet& clSheet = clRoutingShown();
        // Both edits are set in every row, since the new sheet reads the same store that earlier
        // rows have applied to.
        pclControl<QLineEdit>("1058")->setText(QString::fromLatin1(clCase.pszAddress));
        pclControl<QLineEdit>("1057")->setText(QString::fromLatin1(clCase.pszPort));
        const bool fApplied = clSheet.fApply();
        EXPECT_EQ(fApplied, clCase.pszMessage == nullptr) << clCase.pszPort;
        if (clCase.pszMessage) {
            EXPECT_EQ(clStrAryMessages().value(0), QString::fromUtf8(clCase.pszMessage));
        } else if (clCase.fOn) {
            // Only this bit is checked; other change flags may be set beside it.
            EXPECT_EQ(clSheet.m_iChangeFlags & 0x0100, 0x0100);
        }
    }
    // Routing off stores an empty port as 0.
    EXPECT_EQ(clSettings().dwGetDWord(RNI_RoutingServerPort), 0u);
}

TEST_F(CWebRoutingPageTest, ARowClickedIsChangedAndRemovedAndTheLastRowTakesTheListAlong)
{
    clSettings().vSetDWord(RNI_RoutingServerValid, 1);
    // Server name and port must be valid because routing is on; otherwise the final fApply would
    // be refused by the entry checks.
    clSettings().vSetString(RNI_RoutingServerName, QStringLiteral("router"));
    clSettings().vSetDWord(RNI_RoutingServerPort, 80);
    clSettings().vSetString(RNI_RoutingServerFilter, QStringLiteral("a") + s_cEnd);
    CSettingSheet& clSheet = clRoutingShown();
    auto* pclList = pclControl<CListCtrlManager>("1052");
    // Mouse events for an item view have to go to its viewport. The first row is looked up on
    // every call, so the click also fits after the row has been changed.
    const auto vClickRow = [pclList] {
        QTest::mouseClick(pclList->viewport(), Qt::LeftButton, Qt::NoModifier, clRowClickPoint(pclList, pclList->topLevelItem(0)));
    };
    vClickRow();
    EXPECT_EQ(pclControl<QLineEdit>("1053")->text(), QStringLiteral("a"));
    EXPECT_TRUE(pclControl<QPushButton>("1056")->isEnabled());

    // Typing replaces the text that the row click put into the edit, and the row stays the target
    // of the change button.
    vTypeName(QStringLiteral("b.htm"));
    ASSERT_TRUE(pclControl<QPushButton>("1054")->isEnabled());
    QTest::mouseClick(pclControl<QPushButton>("1054"), Qt::LeftButton);
    EXPECT_EQ(pclList->topLevelItem(0)->text(0), QStringLiteral("b.htm"));

    vClickRow();
    QTest::mouseClick(pclControl<QPushButton>("1056"), Qt::LeftButton);
    EXPECT_EQ(pclList->topLevelItemCount(), 0);
    EXPECT_FALSE(pclList->isEnabled());
    // Changing needs a row and is disabled with the emptied list, but adding stays possible, so
    // the list can be started again.
    EXPECT_FALSE(pclControl<QPushButton>("1054")->isEnabled());
    EXPECT_TRUE(pclControl<QPushButton>("1055")->isEnabled());
    ASSERT_TRUE(clSheet.fApply());
    // An empty list is stored as an empty string, without a lone end character.
    EXPECT_EQ(clSettings().cStrGetString(RNI_RoutingServerFilter), QString());
}
