// The manager host's selection policy without any window: the offered test
// under the view settings, the early choice against a host of records, the
// tab order and the tab to select.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerSelection.h"

#include "Applikationen/Kestrum/PopupManager/CManagerInfo.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// Records by id; a known id without a record stands for a row not yet registered.
class CPolicyTestHost : public CManagerSelectionHost {
public:
    // Stores a new record and returns a reference that stays valid however many records follow,
    // because m_clOwned holds each one on the heap. m_clRecords keeps just the plain pointer for
    // lookup by id. Adding an id twice redirects the lookup to the newer record, while the older
    // one stays alive in m_clOwned.
    CManagerInfo& clAdd(long lId, std::uint32_t dwType = 0)
    {
        auto pclRecord = std::make_unique<CManagerInfo>();
        pclRecord->m_lId = lId;
        pclRecord->m_dwType = dwType;
        m_clRecords[lId] = pclRecord.get();
        m_clOwned.push_back(std::move(pclRecord));
        return *m_clOwned.back();
    }

    CManagerInfo* pclGetCurrentManager() override { return m_pclCurrent; }
    bool fHasRecords() override { return !m_clOwned.empty(); }
    // Has three outcomes: true with a record, true with null for an id in m_clUnregistered, and
    // false with null for an id it does not know at all. The selection treats the last two
    // differently: one makes it give up the early choice, the other makes it throw.
    bool fFindRecord(long lManagerId, CManagerInfo*& pclRecord) override
    {
        if (m_clUnregistered.contains(lManagerId)) {
            pclRecord = nullptr;
            return true;
        }
        pclRecord = m_clRecords.value(lManagerId);
        return pclRecord != nullptr;
    }
    bool fIsOffered(long lManagerId) override { return !m_clRefused.contains(lManagerId); }
    // Changes the current manager as well as logging the id, so a further choice on the same host
    // starts from the activated record.
    void vActivate(CManagerInfo* pclRecord) override
    {
        m_alActivated.append(pclRecord->m_lId);
        m_pclCurrent = pclRecord;
    }
    void vNotifyCurrent() override { ++m_iNotified; }

    CManagerInfo* m_pclCurrent = nullptr;
    QMap<long, CManagerInfo*> m_clRecords;
    std::vector<std::unique_ptr<CManagerInfo>> m_clOwned;
    QList<long> m_clUnregistered;
    QList<long> m_clRefused;
    QList<long> m_alActivated;
    int m_iNotified = 0;
};

} // namespace

TEST(ManagerSelectionTest, TheViewSettingsRefuseManagersByEntryKindAndHelpType)
{
    // The first code in clTypes is the main type: on table 3, {25} is refused but {3, 25} passes.
    // The help type is not bound to that place: {3, 4} on table 2 is refused without the internal
    // help although 4 stands second. An empty list passes on table 2.
    const struct {
        long lTableId;
        QList<std::uint32_t> clTypes;
        bool fExtendedView;
        bool fInternalHelp;
        bool fOffered;
    } aclCases[] = {
        {3, {25}, false, false, false},   // document, main type 25
        {3, {26, 3}, false, false, false},
        {15, {26}, false, false, false},  // template
        {3, {25}, true, false, true},     // the extended view offers it
        {3, {3, 25}, false, false, true}, // only the main type counts
        {14, {6}, false, false, false},   // data view
        {14, {25}, false, false, false},
        {14, {26}, false, false, true},
        {2, {25}, false, false, true},    // any other entry passes
        {2, {3, 4}, false, false, false}, // help type without the internal help
        {2, {3, 4}, false, true, true},
        {2, {}, false, false, true},
    };
    for (const auto& clCase : aclCases) {
        // The message prints 0 for an empty type list, since first() must not be called on one.
        EXPECT_EQ(CManagerSelection::fIsOffered(clCase.lTableId, clCase.clTypes, clCase.fExtendedView, clCase.fInternalHelp),
                  clCase.fOffered)
            << "table " << clCase.lTableId << ", first type " << (clCase.clTypes.isEmpty() ? 0 : clCase.clTypes.first());
    }
}

TEST(ManagerSelectionTest, TabsStandByOrderWithALaterRecordOfEqualOrderToTheLeft)
{
    CPolicyTestHost clHost;
    // Record 4 is not available and gets no tab. Of the two with order 10, record 5 comes later
    // and so stands left of 2; of the two with order 20, 3 stands left of 1. That gives 5, 2, 3,
    // 1.
    const struct { long lId; long lOrder; bool fAvailable; } aclRecords[] = {
        {1, 20, true}, {2, 10, true}, {3, 20, true}, {4, 5, false}, {5, 10, true}};
    QList<CManagerInfo*> clRecords;
    for (const auto& clSpec : aclRecords) {
        CManagerInfo& clRecord = clHost.clAdd(clSpec.lId);
        clRecord.m_lReihenfolge = clSpec.lOrder;
        clRecord.m_fAvailable = clSpec.fAvailable;
        clRecords.append(&clRecord);
    }
    QList<long> alOrder;
    for (const CManagerInfo* pclTab : CManagerSelection::clOrderTabs(clRecords))
        alOrder.append(pclTab->m_lId);
    EXPECT_EQ(alOrder, (QList<long>{5, 2, 3, 1}));
}

TEST(ManagerSelectionTest, TheSelectedTabIsTheAskedTheStoredOrTheCurrentManagersLastMatchWinning)
{
    CPolicyTestHost clHost;
    QList<CManagerInfo*> clTabs = {&clHost.clAdd(7), &clHost.clAdd(8), &clHost.clAdd(9)};
    // Id 8 now stands at index 1 and at index 3, which is what lets the "last match wins" case
    // expect 3.
    clTabs.append(clTabs.at(1));   // a manager listed twice
    // An lManagerId of 0 means that no manager was asked for. On the first selection a stored id
    // that is not among the tabs falls back to index 0, even though the current manager stands at
    // index 2. An asked id without a tab, such as 42, also ends at index 0.
    const struct {
        const char* pszCase;
        long lManagerId;
        bool fFirstTime;
        long lStored;
        int iCurrent;   // index into the tabs, -1 none
        int iExpected;
    } aclCases[] = {
        {"asked manager", 9, true, 8, 0, 2},
        {"asked wins over stored", 7, true, 9, 2, 0},
        {"stored on the first selection", 0, true, 9, 0, 2},
        {"stored not offered", 0, true, 42, 2, 0},
        {"current later", 0, false, 9, 2, 2},
        {"last match wins", 8, false, 0, -1, 3},
        {"no match", 42, false, 0, -1, 0},
    };
    for (const auto& clCase : aclCases) {
        const CManagerInfo* pclCurrent = clCase.iCurrent < 0 ? nullptr : clTabs.at(clCase.iCurrent);
        EXPECT_EQ(CManagerSelection::iChooseTab(clTabs, clCase.lManagerId, clCase.fFirstTime, clCase.lStored, pclCurrent),
                  clCase.iExpected)
            << clCase.pszCase;
    }
    // Without tabs there is no index to fall back to, so the answer is -1 and not the 0 of an
    // unmatched id.
    EXPECT_EQ(CManagerSelection::iChooseTab({}, 0, true, 0, nullptr), -1);
}

TEST(ManagerSelectionTest, TheEarlyChoiceKeepsActivatesOrLeavesTheChoiceToTheTabs)
{
    // A result of false leaves the choice to the tabs, with nothing activated and nobody notified.
    // In the third case managers 1 and 3 are refused, so the user's choice 2 is activated. A
    // request goes ahead of an offered current manager: 3 is activated although the entry lists
    // just 1 and 2, and for 4, which has no record, manager 1 is not even told of the entry.
    const struct {
        const char* pszCase;
        long lCurrent;            // 0: none
        std::uint32_t dwCurrentType;
        QList<std::uint32_t> clEntryIds;
        long lEntryLast;
        long lRequested;
        std::uint32_t dwUserManager;
        QList<long> clRefused;
        bool fExpected;
        int iNotified;
        QList<long> alActivated;
    } aclCases[] = {
        {"current offered: kept and told", 1, 0, {2, 1}, 0, 0, 0, {}, true, 1, {}},
        {"current refused, entry's last manager", 1, 0, {2, 3}, 3, 0, 0, {1}, true, 0, {3}},
        {"entry's last manager refused, user's choice", 1, 0, {2, 3}, 3, 0, 2, {1, 3}, true, 0, {2}},
        {"nothing to go by", 1, 0, {2, 3}, 0, 0, 0, {}, false, 0, {}},
        {"no current, entry's last manager", 0, 0, {2, 3}, 2, 0, 0, {}, true, 0, {2}},
        {"request for a loaded manager", 1, 0, {1, 2}, 0, 3, 0, {}, true, 0, {3}},
        {"request for a manager not registered", 1, 0, {1, 2}, 0, 4, 0, {}, false, 0, {}},
        {"help-type current manager kept before any list showed", 1, 4, {1}, 0, 0, 0, {}, true, 1, {}},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        // Host and selection are new for each case, so notification counts, activations and the
        // keep count do not carry over.
        CPolicyTestHost clHost;
        for (long lId = 1; lId <= 3; ++lId)
            clHost.clAdd(lId, lId == clCase.lCurrent ? clCase.dwCurrentType : 0);
        // Id 4 is known but has no record, so a request for it finds null instead of throwing.
        clHost.m_clUnregistered = {4};
        clHost.m_clRefused = clCase.clRefused;
        // An lCurrent of 0 stands for no current manager and becomes a null pointer without a
        // lookup.
        clHost.m_pclCurrent = clCase.lCurrent ? clHost.m_clRecords.value(clCase.lCurrent) : nullptr;
        CManagerSelection clSelection;
        clSelection.m_lRequestedManagerId = clCase.lRequested;
        clSelection.m_dwUserManagerId = clCase.dwUserManager;
        EXPECT_EQ(clSelection.fChooseManager(clHost, clCase.clEntryIds, clCase.lEntryLast), clCase.fExpected);
        EXPECT_EQ(clHost.m_iNotified, clCase.iNotified);
        EXPECT_EQ(clHost.m_alActivated, clCase.alActivated);
    }
}

TEST(ManagerSelectionTest, AManagerKeptTwiceInARowBecomesTheUsersChoice)
{
    CPolicyTestHost clHost;
    clHost.m_pclCurrent = &clHost.clAdd(5);
    CManagerSelection clSelection;
    // The first keep only counts; the user's choice stays 0 until the second keep raises the count
    // to 2. The second entry lists 5 behind 6, so a current manager is kept wherever it stands in
    // the list.
    EXPECT_TRUE(clSelection.fChooseManager(clHost, {5}, 0));
    EXPECT_EQ(clSelection.m_dwUserManagerId, 0u);
    EXPECT_TRUE(clSelection.fChooseManager(clHost, {6, 5}, 0));
    EXPECT_EQ(clSelection.m_dwUserManagerId, 5u);
    EXPECT_EQ(clSelection.m_dwKeepCount, 2u);

    // A tab click resets the count; a help-type manager is never the user's choice.
    clSelection.vTabActivated(clHost.clAdd(9, 4), true);
    EXPECT_EQ(clSelection.m_dwKeepCount, 0u);
    EXPECT_EQ(clSelection.m_dwUserManagerId, 5u);
}

TEST(ManagerSelectionTest, ACandidateThatTableManagerDoesNotKnowThrows)
{
    // Id 77 has neither a record nor a mark in m_clUnregistered, so fFindRecord answers false.
    // Both the entry and the user's choice name it, which makes it a candidate that cannot be
    // resolved.
    CPolicyTestHost clHost;
    clHost.clAdd(1);
    CManagerSelection clSelection;
    clSelection.m_dwUserManagerId = 77;
    EXPECT_THROW(clSelection.fChooseManager(clHost, {77}, 0), CKestrumException);
}
