// Dialog 173: the rule texts, when OK is allowed, the corrections that keep
// a valid choice valid, and masks at and past the 32nd entry.
#include "UiTools/PropertyList/CFieldSelectionDlg.h"
#include "UiTools/PropertyList/FieldSelectionRules.h"
#include "UiTools/UiTestPrinters.h"

#include "Platform/System/MessageBoxTypes.h"
#include "support/RowClick.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QStringList clStrAryNames(int iCount)
{
    QStringList clStrAry;
    for (int i = 0; i < iCount; ++i)
        clStrAry << QStringLiteral("Feld %1").arg(i + 1);
    return clStrAry;
}

TEST(FieldSelectionRulesTest, RuleTexts)
{
    const QString clStrPrefix = QStringLiteral("Selektieren Sie die gewünschte Auswahl der Einträge.\r\n");
    struct SCase {
        bool fOptions;
        int iEntries;
        int iMinimum;
        int iMaximum;
        QString clStrText;
    };
    const SCase aCases[] = {
        {true, 3, 0, 0, clStrPrefix + "Sie können keine oder beliebig viele Einträge selektieren."},
        {true, 2, 3, 0, clStrPrefix + "Sie müssen alle Einträge selektieren ( Nur 2 vorhanden, die Mindestanzahl ist aber 3)."},
        {true, 5, 2, 0, clStrPrefix + "Sie müssen mindestens 2 oder beliebig mehr Einträge selektieren."},
        {true, 3, 0, 1, clStrPrefix + "Sie können keinen oder maximal 1 Eintrag selektieren."},
        {true, 3, 0, 5, clStrPrefix + "Sie können keine oder maximal 3 Einträge selektieren."},
        {true, 3, 2, 2, clStrPrefix + "Sie müssen 2 Einträge selektieren."},
        {true, 3, 1, 1, clStrPrefix + "Sie müssen 1 Eintrag selektieren."},
        {true, 4, 1, 3, clStrPrefix + "Sie müssen zwischen 1 und 3 Einträge selektieren."},
        {false, 4, 1, 0,
         "Markieren/demarkieren Sie die gewünschten Felder der Datensicht. Die getroffene Auswahl muss zwischen 1 und 0 "
         "Feld(ern) beinhalten."},
    };
    for (const SCase& c : aCases)
        EXPECT_EQ(FieldSelectionRules::cStrRuleText(c.fOptions, c.iEntries, c.iMinimum, c.iMaximum), c.clStrText)
            << c.iEntries << " " << c.iMinimum << " " << c.iMaximum;
}

class CFieldSelectionDlgTest : public ::testing::Test {
protected:
    struct SDialog {
        std::unique_ptr<CFieldSelectionDlg> pclDialog;
        QListWidget* pclList;
        QPushButton* pclOk;
        QLabel* pclRule;
    };
    static SDialog clOpen(int iNames, int iMask, int iMinimum, int iMaximum, bool fOptions = true)
    {
        SDialog cl;
        cl.pclDialog = std::make_unique<CFieldSelectionDlg>(clStrAryNames(iNames), iMask, iMinimum, iMaximum, nullptr, fOptions);
        cl.pclList = cl.pclDialog->findChild<QListWidget*>(QStringLiteral("1206"));
        cl.pclOk = cl.pclDialog->findChild<QPushButton*>(QStringLiteral("1"));
        cl.pclRule = cl.pclDialog->findChild<QLabel*>(QStringLiteral("1207"));
        cl.pclDialog->show();
        return cl;
    }
    static void vClick(QListWidget* pclList, int iRow)
    {
        QTest::mouseClick(pclList->viewport(), Qt::LeftButton, {}, clRowClickPoint(pclList, pclList->item(iRow)));
    }
};

TEST_F(CFieldSelectionDlgTest, CaptionTextAndTheGivenMask)
{
    SDialog cl = clOpen(3, 0b101, 2, 2);
    EXPECT_EQ(cl.pclDialog->windowTitle(), QStringLiteral("Mehrfachauswahl"));
    EXPECT_EQ(cl.pclRule->text(),
              QStringLiteral("Selektieren Sie die gewünschte Auswahl der Einträge.\r\nSie müssen 2 Einträge selektieren."));
    EXPECT_TRUE(cl.pclList->item(0)->isSelected());
    EXPECT_FALSE(cl.pclList->item(1)->isSelected());
    EXPECT_TRUE(cl.pclList->item(2)->isSelected());
    EXPECT_TRUE(cl.pclOk->isEnabled());
    SDialog clFields = clOpen(3, 1, 1, 3, false);
    EXPECT_EQ(clFields.pclDialog->windowTitle(), QStringLiteral("Datensichtfeldauswahl"));
    // Cancel keeps the mask given.
    clFields.pclDialog->reject();
    EXPECT_EQ(clFields.pclDialog->iGetMask(), 1);
}

TEST_F(CFieldSelectionDlgTest, OkStateOfTheGivenMask)
{
    struct SCase {
        const char* pszWhat;
        int iNames;
        int iMask;
        int iMinimum;
        int iMaximum;
        bool fOk;
    };
    const SCase aCases[] = {
        {"no limits, nothing chosen", 3, 0, 0, 0, true},
        {"below the minimum", 3, 0b001, 2, 0, false},
        {"above the maximum", 3, 0b111, 0, 2, false},
        {"a minimum above the number of names never blocks", 2, 0, 3, 0, true},
        {"a bit without an entry", 3, 0b1001, 0, 0, false},
        {"bit 31 without an entry", 3, int(0x80000001u), 0, 0, false},
        {"bit 31 with 32 entries", 32, int(0x80000001u), 0, 0, true},
    };
    for (const SCase& c : aCases) {
        SDialog cl = clOpen(c.iNames, c.iMask, c.iMinimum, c.iMaximum);
        EXPECT_EQ(cl.pclOk->isEnabled(), c.fOk) << c.pszWhat;
        EXPECT_EQ(cl.pclDialog->fIsOkAllowed(), c.fOk) << c.pszWhat;
    }
}

TEST_F(CFieldSelectionDlgTest, AValidChoiceStaysValid)
{
    // Maximum 1: choosing a second entry unchooses the first.
    SDialog cl = clOpen(3, 0b001, 0, 1);
    EXPECT_EQ(cl.pclRule->text().section(u'\n', 1), QStringLiteral("Sie können keinen oder maximal 1 Eintrag selektieren."));
    vClick(cl.pclList, 2);
    EXPECT_FALSE(cl.pclList->item(0)->isSelected());
    EXPECT_TRUE(cl.pclList->item(2)->isSelected());
    cl.pclOk->click();
    EXPECT_EQ(cl.pclDialog->result(), IDOK);
    EXPECT_EQ(cl.pclDialog->iGetMask(), 0b100);

    // Minimum 1: the last chosen entry cannot be unchosen.
    SDialog clMinimum = clOpen(3, 0b010, 1, 0);
    vClick(clMinimum.pclList, 1);
    EXPECT_TRUE(clMinimum.pclList->item(1)->isSelected());
    EXPECT_TRUE(clMinimum.pclOk->isEnabled());
}

TEST_F(CFieldSelectionDlgTest, AnInvalidStartIsCorrectedByHand)
{
    // Too many chosen: no correction, OK waits until the user has unchosen enough.
    SDialog cl = clOpen(4, 0b1111, 0, 2);
    vClick(cl.pclList, 0);
    EXPECT_FALSE(cl.pclOk->isEnabled());
    vClick(cl.pclList, 1);
    EXPECT_TRUE(cl.pclOk->isEnabled());
    // A bit without an entry goes with the user's first change.
    SDialog clStray = clOpen(3, 0b1001, 0, 0);
    vClick(clStray.pclList, 1);
    EXPECT_TRUE(clStray.pclOk->isEnabled());
    clStray.pclOk->click();
    EXPECT_EQ(clStray.pclDialog->iGetMask(), 0b011);
    // A minimum above the number of names allows OK with any choice.
    SDialog clFew = clOpen(2, 0, 3, 0);
    EXPECT_NE(clFew.pclRule->text().indexOf(QStringLiteral("Nur 2 vorhanden")), -1);
    vClick(clFew.pclList, 0);
    EXPECT_TRUE(clFew.pclOk->isEnabled());
}

TEST_F(CFieldSelectionDlgTest, EntriesPastThe32ndAreListedButCannotBeChosen)
{
    SDialog cl = clOpen(33, -1, 0, 0);
    ASSERT_EQ(cl.pclList->count(), 33);
    EXPECT_EQ(cl.pclList->selectedItems().size(), 32);
    EXPECT_FALSE(cl.pclList->item(32)->flags() & Qt::ItemIsSelectable);
    vClick(cl.pclList, 32);
    EXPECT_FALSE(cl.pclList->item(32)->isSelected());
    cl.pclOk->click();
    // All 32 bits: bit 31 makes the number negative.
    EXPECT_EQ(cl.pclDialog->iGetMask(), -1);
    SDialog clAgain = clOpen(33, int(0x80000000u), 0, 0);
    EXPECT_TRUE(clAgain.pclList->item(31)->isSelected());
    clAgain.pclOk->click();
    EXPECT_EQ(clAgain.pclDialog->iGetMask(), int(0x80000000u));
}

} // namespace
