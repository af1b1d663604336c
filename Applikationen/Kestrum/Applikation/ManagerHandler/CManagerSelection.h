// The manager host's policy for a new selection in the navigation tree,
// without any window: which managers an entry offers under the view
// settings, whether the manager on screen may stay and only hear of the new
// entry, which manager the early choice activates, in which order the tabs
// stand and which one is selected. The host supplies its records and
// operations through CManagerSelectionHost.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"

#include <QList>

#include <cstdint>

class CManagerInfo;

class CManagerSelectionHost {
public:
    virtual CManagerInfo* pclGetCurrentManager() = 0;
    virtual bool fHasRecords() = 0;
    // False for an id table Manager does not have; true with null for a
    // known manager that has no record yet.
    virtual bool fFindRecord(long lManagerId, CManagerInfo*& pclRecord) = 0;
    // The offered test against the entry being selected.
    virtual bool fIsOffered(long lManagerId) = 0;
    virtual void vActivate(CManagerInfo* pclRecord) = 0;
    // CMD_NOTIFY to the current manager for the selected entry, remembered as its last manager.
    virtual void vNotifyCurrent() = 0;

protected:
    ~CManagerSelectionHost() = default;
};

class CManagerSelection {
public:
    // Main type codes the view filter looks at, and the help-type code.
    static constexpr std::uint32_t s_dwHelpType = 4;
    static constexpr std::uint32_t s_dwOptionalFileType = 1;
    static constexpr std::uint32_t s_dwPreviewType = 3;

    // The offered test: with the extended view off, a document or template
    // entry refuses main types 25 and 26 and a data-view entry 6 and 25; with
    // the internal help off, a manager serving type 4 is refused.
    static bool fIsOffered(long lTableId, const CManagerTypeList& clTypes, bool fExtendedView, bool fInternalHelp);

    // The early choice: keeps the current manager when the entry offers it,
    // else activates the one the entry last showed or the user last chose.
    // True when it activated or notified a manager. Throws CKestrumException
    // for an id the table Manager does not have.
    bool fChooseManager(CManagerSelectionHost& clHost, const QList<std::uint32_t>& clEntryManagerIds,
                        long lEntryLastManagerId);

    // The available records as tabs: ascending by Reihenfolge, a record of
    // equal order that comes later standing to the left.
    static QList<CManagerInfo*> clOrderTabs(const QList<CManagerInfo*>& clRecords);
    // The tab to select: the one of the manager id when it is not 0, else on
    // the first selection the stored last manager, else the current one; the
    // last match wins, 0 without a match, -1 without tabs.
    static int iChooseTab(const QList<CManagerInfo*>& clTabs, long lManagerId, bool fFirstTime,
                          long lStoredLastManagerId, const CManagerInfo* pclCurrent);

    // A tab became the selected one (by the user when fUserChoice).
    void vTabActivated(const CManagerInfo& clRecord, bool fUserChoice);

    // The one-shot request of the next selection.
    long m_lRequestedManagerId = 0;
    // The manager the user last chose by a tab (help types excepted), or one kept twice in a row.
    std::uint32_t m_dwUserManagerId = 0;
    std::uint32_t m_dwKeepCount = 0;
    bool m_fListShown = false;
};
