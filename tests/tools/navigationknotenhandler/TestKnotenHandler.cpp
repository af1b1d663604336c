// A node handler for the navigation tests: under its parent it inserts
//   "Präsentation A" (table 2, id 1) with "Dokument 11" .. "Dokument 13" (table 3),
//   "Präsentation B" (table 2, id 2), whose documents 21 and 22 are filled
//   when it is first expanded.
// The presentations offer type 2, the documents type 3. On refresh every
// queued new document (table 3) is added under "Präsentation A" and every
// deleted one removed; a queued change of table 29 makes the refresh throw.
#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CLazyChildrenSource.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Exception/CKestrumException.h"

#include <QString>

namespace {

// Control enters through HR_KnotenCommand: CMD_INIT hands over the tree and builds the nodes, and
// CMD_DbChanged replays the application's change queue onto that same tree, so the init command
// has to come first. Each inserted item is given this object as its handler, and the second
// presentation also names it as the source of its children. One static instance is handed out by
// the exported function, so the tree pointer and the node handle it keeps are state shared by all
// callers.
class CTestKnotenHandler : public CKnotenHandlerInterface, public CLazyChildrenSource {
public:
    int HR_KnotenCommand(CManagerCommand* pclCommand) override
    {
        // What slot 0 points to depends on the command: the tree for CMD_INIT, the application
        // interface for CMD_DbChanged. The casts check nothing, so sender and handler must agree
        // on it.
        CVarDatumArray& clParameters = pclCommand->clVDAryAllPara;
        if (pclCommand->iCommand == CMD_INIT) {
            m_pclTree = static_cast<CTreeCtrlNavigationInterface*>(clParameters.GetAt(0)->pvGetPointer());
            m_hParent = nullptr;
            m_lKnotenHandlerId = clParameters.GetAt(3)->lGetLong();
            vBuild();
        } else if (pclCommand->iCommand == CMD_DbChanged) {
            vRefresh(*static_cast<CApplikationInterface*>(clParameters.GetAt(0)->pvGetPointer()));
        }
        // Commands other than the two above are ignored and also answered with 0.
        return 0;
    }

    void vFillChildren(CTreeCtrlNavigationInterface& clTree, HTREEITEM hItem) override
    {
        for (long lId : {21L, 22L})
            clTree.hInsertItemType(hItem, TVI_LAST, QStringLiteral("Dokument %1").arg(lId), 0, 0, QString(), QString(),
                                   QString(), 3, lId, this, 3);
    }

private:
    void vBuild()
    {
        m_hPresentationA = m_pclTree->hInsertItemType(m_hParent, TVI_LAST, QStringLiteral("Präsentation A"), 0, 1,
                                                      QString(), QString(), QString(), 2, 1, this, 2);
        // The ids come unsorted, so the order 11, 12, 13 in the tree is the work of TVI_SORT and
        // not of the order of insertion.
        for (long lId : {13L, 11L, 12L})
            m_pclTree->hInsertItemType(m_hPresentationA, TVI_SORT, QStringLiteral("Dokument %1").arg(lId), 0, 0,
                                       QString(), QString(), QString(), 3, lId, this, 3);
        HTREEITEM hPresentationB = m_pclTree->hInsertItemType(m_hParent, TVI_LAST, QStringLiteral("Präsentation B"),
                                                              0, 1, QString(), QString(), QString(), 2, 2, this, 2);
        m_pclTree->vSetLazyChildren(hPresentationB, this);
    }

    void vRefresh(CApplikationInterface& clQueue)
    {
        // Entry i of the queue is spread over three parallel arrays. The loop runs to the size of
        // the id array, so the other two must be at least as long.
        for (qsizetype i = 0; i < clQueue.m_clAryChangeId.size(); ++i) {
            // Entries before the throwing one have already been applied: with a new document 14
            // queued ahead of a table 29 change, 14 is in the tree when the exception leaves.
            if (clQueue.m_clAryChangeTable[i] == 29)
                throw CKestrumException(QStringLiteral("Testfehler beim Aktualisieren"));
            if (clQueue.m_clAryChangeTable[i] == 3 && clQueue.m_clAryChangeKind[i] == KoC_Deleted)
                m_pclTree->vDeleteItem(m_pclTree->hFindChildItem(nullptr, 3, clQueue.m_clAryChangeId[i]));
            if (clQueue.m_clAryChangeTable[i] == 3 && clQueue.m_clAryChangeKind[i] == KoC_New)
                m_pclTree->hInsertItemType(m_hPresentationA, TVI_SORT,
                                           QStringLiteral("Dokument %1").arg(clQueue.m_clAryChangeId[i]), 0, 0,
                                           QString(), QString(), QString(), 3, clQueue.m_clAryChangeId[i], this, 3);
        }
    }

    CTreeCtrlNavigationInterface* m_pclTree = nullptr;
    HTREEITEM m_hParent = nullptr;
    HTREEITEM m_hPresentationA = nullptr;
};

CTestKnotenHandler s_clTestKnotenHandler;

} // namespace

extern "C" Q_DECL_EXPORT int iGetKnotenHandlerInterfaceVersion()
{
#ifdef TEST_KNOTENHANDLER_WRONG_VERSION
    return g_iKnotenHandlerInterfaceVersion + 1;
#else
    return g_iKnotenHandlerInterfaceVersion;
#endif
}

#ifndef TEST_KNOTENHANDLER_WITHOUT_EXPORT
// The caller receives a pointer to the static object and must not delete it; it stays valid only
// while this library is loaded.
extern "C" Q_DECL_EXPORT void vGetKnotenHandlerInterface(CKnotenHandlerInterface** ppclInterface)
{
    *ppclInterface = &s_clTestKnotenHandler;
}
#endif
