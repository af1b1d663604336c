/*
 * Picks the manager for a newly selected entry and remembers enough between selections to respect
 * what the user was looking at. fChooseManager tries a requested manager first, then keeping the
 * current one, then the entry's last manager and at last the user's. It acts through the host,
 * which activates or notifies. The user's manager and the keep count carry over from call to call,
 * and vTabActivated updates both when a tab is selected. The tab functions and the offered test
 * are static and use no such state.
 */
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerSelection.h"

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/PopupManager/CManagerInfo.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"

namespace {

[[noreturn]] void vThrowUnknownManagerForSelection()
{
    THROW_KESTRUM(QStringLiteral("Der angeforderte Manager ist unbekannt. Starten Sie das Programm erneut."));
}

} // namespace

bool CManagerSelection::fIsOffered(long lTableId, const CManagerTypeList& clTypes, bool fExtendedView, bool fInternalHelp)
{
    if (!fExtendedView) {
        // An empty type list counts as main type 0, which no refusal below matches, so such a
        // manager is offered under every setting.
        const std::uint32_t dwMainType = clTypes.isEmpty() ? 0 : clTypes.first();
        if ((lTableId == DBD_Document || lTableId == DBD_Template) && (dwMainType == 25 || dwMainType == 26))
            return false;
        if (lTableId == DBD_SourceTable && (dwMainType == 6 || dwMainType == 25))
            return false;
    }
    // Here the help type counts at any place in the list, while the tests above look at the first
    // type alone.
    return fInternalHelp || !clTypes.contains(s_dwHelpType);
}

bool CManagerSelection::fChooseManager(CManagerSelectionHost& clHost, const QList<std::uint32_t>& clEntryManagerIds,
                                       long lEntryLastManagerId)
{
    CManagerInfo* pclCurrent = clHost.pclGetCurrentManager();
    bool fKept = false;
    bool fHelpKept = false;
    if (pclCurrent) {
        if (m_lRequestedManagerId > 0 && clHost.fHasRecords()) {
            CManagerInfo* pclRequested = nullptr;
            if (clHost.fFindRecord(m_lRequestedManagerId, pclRequested)) {
                // A known manager without a record ends the choice with false; an id the host does
                // not know falls through to the ordinary choice.
                if (!pclRequested)
                    return false;
                clHost.vActivate(pclRequested);
                return true;
            }
        }
        for (const std::uint32_t dwId : clEntryManagerIds) {
            if (long(dwId) != pclCurrent->m_lId || !clHost.fIsOffered(long(dwId)))
                continue;
            // Once the list has been shown, a help manager is not kept outright. It is only noted,
            // and the code further down decides whether it stays.
            if (pclCurrent->m_dwType == s_dwHelpType && m_fListShown) {
                fHelpKept = true;
                continue;
            }
            clHost.vNotifyCurrent();
            fKept = true;
            // The first keep changes nothing; the second in a row (count 1 to 2) makes the current
            // manager the user's, as if its tab had been chosen.
            if (++m_dwKeepCount > 1)
                m_dwUserManagerId = std::uint32_t(pclCurrent->m_lId);
            break;
        }
    }
    if (!clHost.fHasRecords())
        return false;
    // Set after the help test above, so a help manager can still be kept like any other the first
    // time records exist.
    m_fListShown = true;
    if (fKept)
        return true;
    // Keeps count only when they follow each other, so a selection that gets here starts again
    // from 0.
    m_dwKeepCount = 0;

    // 0 stands for no candidate. The entry's own last manager goes before the user's, and either
    // must be among the entry's ids and offered.
    long lCandidate = 0;
    for (const std::uint32_t dwId : clEntryManagerIds) {
        if (lEntryLastManagerId != 0 && long(dwId) == lEntryLastManagerId && clHost.fIsOffered(long(dwId))) {
            lCandidate = long(dwId);
            break;
        }
    }
    if (lCandidate == 0) {
        for (const std::uint32_t dwId : clEntryManagerIds) {
            if (m_dwUserManagerId != 0 && dwId == m_dwUserManagerId && clHost.fIsOffered(long(dwId))) {
                lCandidate = long(dwId);
                break;
            }
        }
    }
    if (lCandidate == 0)
        return false;

    // This comes after the candidate search, so the search still used the earlier user's manager.
    // The manager being left now takes that place unless it is a help type. A noted help manager
    // stays on screen when no user's manager is known, even if the entry has a last manager of its
    // own.
    if (pclCurrent) {
        if (pclCurrent->m_dwType != s_dwHelpType) {
            m_dwUserManagerId = std::uint32_t(pclCurrent->m_lId);
        } else if (m_dwUserManagerId == 0 && fHelpKept) {
            clHost.vNotifyCurrent();
            return true;
        }
    }
    CManagerInfo* pclCandidate = nullptr;
    if (!clHost.fFindRecord(lCandidate, pclCandidate))
        vThrowUnknownManagerForSelection();
    const bool fRegistered = pclCandidate != nullptr;
    if (!KESTRUM_CHECK(fRegistered))
        return false;
    clHost.vActivate(pclCandidate);
    return true;
}

QList<CManagerInfo*> CManagerSelection::clOrderTabs(const QList<CManagerInfo*>& clRecords)
{
    QList<CManagerInfo*> clTabs;
    for (CManagerInfo* pclRecord : clRecords) {
        if (!pclRecord->m_fAvailable)
            continue;
        // Inserted from the tail: before the first record whose order is not greater.
        qsizetype i = clTabs.size();
        // Orders 10 (A), 20 (B), 10 (C) arriving in this sequence give A, then A B, then C A B: C
        // passes B and also A, because equal orders are passed too.
        while (i > 0 && clTabs.at(i - 1)->m_lReihenfolge >= pclRecord->m_lReihenfolge)
            --i;
        clTabs.insert(i, pclRecord);
    }
    return clTabs;
}

int CManagerSelection::iChooseTab(const QList<CManagerInfo*>& clTabs, long lManagerId, bool fFirstTime,
                                  long lStoredLastManagerId, const CManagerInfo* pclCurrent)
{
    if (clTabs.isEmpty())
        return -1;
    int iSelected = 0;
    for (int i = 0; i < clTabs.size(); ++i) {
        const CManagerInfo* pclTab = clTabs.at(i);
        // One criterion is picked for the whole loop. A manager id without a tab does not fall
        // back to the stored or current manager but leaves the first tab selected.
        const bool fMatch = lManagerId != 0 ? pclTab->m_lId == lManagerId
                            : fFirstTime    ? pclTab->m_lId == lStoredLastManagerId
                                            : pclTab == pclCurrent;
        if (fMatch)
            iSelected = i;
    }
    return iSelected;
}

void CManagerSelection::vTabActivated(const CManagerInfo& clRecord, bool fUserChoice)
{
    // Any activation breaks a run of keeps, whether or not the user caused it.
    m_dwKeepCount = 0;
    if (fUserChoice && clRecord.m_dwType != s_dwHelpType)
        m_dwUserManagerId = std::uint32_t(clRecord.m_lId);
}
