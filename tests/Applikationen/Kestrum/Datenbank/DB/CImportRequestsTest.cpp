// The import's requests to the user: the report's remembered placement and
// the presentation for documents that come without one.
#include "Applikationen/Kestrum/Datenbank/DB/CImportRequests.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "BasicTools/CScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// A user on a screen of 1024 × 768.
class CImportUser : public CScriptedInteraction {
public:
    // The size is fixed because the expected results depend on it: a stored rectangle is accepted
    // or refused by whether it fits these 1024 by 768 pixels.
    CScreenFacts clGetScreenFacts() override { return {QSize(1024, 768), std::nullopt}; }
};

// The tests never hand m_clUser to the functions they call; the requests reach it because it
// exists while they run. Answers are therefore scripted on m_clUser before a call, and what was
// shown is read from its lists afterwards.
class CImportRequestsTest : public ProjectFixture {
protected:
    CImportUser m_clUser;
    CMemoryRegistry m_clRegistry;
};

} // namespace

TEST(CImportRequestsPlacement, OnlyAWellFormedPlacementOnTheScreenCounts)
{
    // fDetails and clRect are compared only where fValid is true, so the refused rows leave them
    // at false and empty.
    struct Case {
        const char* pszSetting;
        bool fValid;
        bool fDetails;
        QRect clRect;
    };
    // The setting reads details flag, left, top, width, height. A window 300 wide may start at
    // 1024 - 300 = 724 at most and one 200 high at 768 - 200 = 568, so 724 and 568 pass while 725
    // and 569 fail. A left or top of 0 is refused too.
    const Case aclCases[] = {
        {"1,10,20,300,200", true, true, QRect(10, 20, 300, 200)},
        {"0,10,20,300,200", true, false, QRect(10, 20, 300, 200)},
        {"1,724,568,300,200", true, true, QRect(724, 568, 300, 200)},
        {"1,725,20,300,200", false, false, {}},   // beyond the right edge
        {"1,10,569,300,200", false, false, {}},   // beyond the bottom
        {"1,0,20,300,200", false, false, {}},
        {"1,10,0,300,200", false, false, {}},
        {"1,10,20,300", false, false, {}},
        {"1,a,20,300,200", false, false, {}},
        {"", false, false, {}},
    };
    for (const Case& c : aclCases) {
        const auto oclPlacement = CImportRequests::oclParsePlacement(QString::fromUtf8(c.pszSetting), QSize(1024, 768));
        // This has to be an ASSERT: if a valid row yielded no placement, the lines below would
        // dereference an empty optional.
        ASSERT_EQ(oclPlacement.has_value(), c.fValid) << c.pszSetting;
        if (!c.fValid)
            continue;
        EXPECT_EQ(oclPlacement->fDetails, c.fDetails) << c.pszSetting;
        EXPECT_EQ(oclPlacement->clRect, c.clRect) << c.pszSetting;
        // Formatting must give back the very string that was parsed, or a placement would change
        // between being stored and being read again.
        EXPECT_EQ(CImportRequests::cStrFormatPlacement(*oclPlacement), QString::fromUtf8(c.pszSetting));
    }
}

TEST_F(CImportRequestsTest, TheReportOpensWhereOkLeftItAndEscapeStoresNothing)
{
    // The interface keeps a bare pointer to the fixture's registry. The registry is destroyed
    // before the inherited interface, which is why the pointer is taken back at the end of the
    // test.
    m_clInterface.m_pclRegistry = &m_clRegistry;
    // No answer has been scripted yet, which stands for leaving the report with Escape.
    CImportRequests::vShowImportCompleted(QStringLiteral("Bericht"), &m_clInterface, nullptr);
    ASSERT_EQ(m_clUser.m_aclImportPlacements.size(), 1);
    EXPECT_FALSE(m_clUser.m_aclImportPlacements[0].fDetails) << "a first report opens compact";
    EXPECT_TRUE(m_clUser.m_aclImportPlacements[0].clRect.isEmpty());
    EXPECT_FALSE(m_clRegistry.m_clValues.contains(DBSetting::ImportCompletedDlgMode)) << "Escape stores nothing";

    // A set answer stands for OK with the window's last state; its rectangle is what must arrive
    // in the registry as "1,40,30,500,400".
    m_clUser.m_oclImportReportAnswer = CInteraction::CImportReportPlacement{true, QRect(40, 30, 500, 400)};
    CImportRequests::vShowImportCompleted(QStringLiteral("Bericht"), &m_clInterface, nullptr);
    EXPECT_EQ(m_clRegistry.m_clValues.value(DBSetting::ImportCompletedDlgMode), QStringLiteral("1,40,30,500,400"));

    // With the answer gone, the third report can have its placement only from the string the
    // second one stored.
    m_clUser.m_oclImportReportAnswer.reset();
    CImportRequests::vShowImportCompleted(QStringLiteral("Bericht"), &m_clInterface, nullptr);
    ASSERT_EQ(m_clUser.m_aclImportPlacements.size(), 3);
    EXPECT_TRUE(m_clUser.m_aclImportPlacements[2].fDetails);
    EXPECT_EQ(m_clUser.m_aclImportPlacements[2].clRect, QRect(40, 30, 500, 400));

    // Stored on a larger screen: it opens compact again.
    m_clRegistry.m_clValues[DBSetting::ImportCompletedDlgMode] = QStringLiteral("1,900,30,500,400");
    // 900 + 500 = 1400 lies beyond the width of 1024, so the stored string is ignored as a whole,
    // its details flag included.
    CImportRequests::vShowImportCompleted(QStringLiteral("Bericht"), &m_clInterface, nullptr);
    EXPECT_FALSE(m_clUser.m_aclImportPlacements[3].fDetails);
    EXPECT_TRUE(m_clUser.m_aclImportPlacements[3].clRect.isEmpty());
    m_clInterface.m_pclRegistry = nullptr;
}

TEST_F(CImportRequestsTest, WithoutAPresentationTheImportCannotPlaceItsDocuments)
{
    // The project holds no presentation yet. The result -1 sets this case apart from 0, which
    // means that the user ended the import.
    EXPECT_EQ(CImportRequests::lSetPresentation(&m_clDatabase, nullptr), -1);
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clUser.m_aclReports[0].clStrText.startsWith(
        QStringLiteral("In dem zu importierenden Archiv befinden sich Dokumente,\r\ndie keinen Präsentationen zugewiesen sind.\r\n"
                       "Bitte erstellen sie vor dem Import eine Präsentation,\r\nder sie diese Dokumente zuweisen können.")));
    EXPECT_TRUE(m_clUser.m_aclPresentationChoices.isEmpty()) << "no list is shown";
}

TEST_F(CImportRequestsTest, TheChosenPresentationByNameOrNoneWhenTheImportIsEnded)
{
    const long lZeta = lAdd(DBD_Presentation, {{"Name", "Zeta"}});
    // Added second but expected first: the list is sorted by name without regard to case, as
    // neither the ids nor a plain character order would put it ahead of "Zeta". Its apostrophe
    // also checks that the name survives the look-up as a value.
    const long lAlpha = lAdd(DBD_Presentation, {{"Name", "alpha's"}});
    m_clUser.vQueueChosenPresentation(QStringLiteral("Zeta"));
    EXPECT_EQ(CImportRequests::lSetPresentation(&m_clDatabase, nullptr), lZeta);
    ASSERT_EQ(m_clUser.m_aclPresentationChoices.size(), 1);
    EXPECT_EQ(m_clUser.m_aclPresentationChoices[0].clStrAryNames, (QStringList{"alpha's", "Zeta"}));
    EXPECT_EQ(m_clUser.m_aclPresentationChoices[0].clStrCaption, QStringLiteral("Präsentationslose Dokumente"));

    // A name that is gone is reported and the list shown again.
    m_clUser.vQueueChosenPresentation(QStringLiteral("weg"));
    m_clUser.vQueueChosenPresentation(QStringLiteral("alpha's"));
    // One call uses up both queued names: "weg" leads to a report and a new list, then "alpha's"
    // is found and its id returned.
    EXPECT_EQ(CImportRequests::lSetPresentation(&m_clDatabase, nullptr), lAlpha);
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clUser.m_aclReports[0].clStrText.startsWith(QStringLiteral("Präsentation weg nicht gefunden")));

    // Nothing is queued any more, so the scripted user ends the request without choosing.
    EXPECT_EQ(CImportRequests::lSetPresentation(&m_clDatabase, nullptr), 0) << "Import abbrechen";
}
