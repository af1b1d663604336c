/*
 * Puts the bold archive entry into the navigation tree and hangs one root level below it, which
 * this handler owns. Building makes the entry first, because the level attaches to its handle;
 * taking down runs the other way, level before entry. A refresh is passed on to the root level and
 * does nothing while there is none.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivKnotenHandler.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/ArchivPictures.h"
#include "Exception/CKestrumException.h"

CArchivKnotenHandler::CArchivKnotenHandler() : CKnotenHandlerModule(g_iArchivPictureCount, clArchivPicture) {}

CArchivKnotenHandler::~CArchivKnotenHandler() = default;

void CArchivKnotenHandler::vReportError(const CException& clError)
{
    CKestrumException(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul ")
                          + QLatin1String(g_szArchivModulBezeichnung),
                      clError.pclClone())
        .ReportError(MB_OK);
}

void CArchivKnotenHandler::vRemoveEarlierBuild(CTreeCtrlNavigationInterface& clTree)
{
    if (!m_pclRootTree)
        return;
    // Found by its data, not by a kept handle: the pane may have emptied the tree since.
    for (HTREEITEM hItem : clTree.clGetChildren(nullptr)) {
        const CTreeViewEntry* pclEntry = clTree.pclFindEntry(hItem);
        // Owner and table id must both match, so an entry of another handler at the top of the
        // tree is left alone.
        if (pclEntry && pclEntry->m_pclOwner == this && pclEntry->m_lTableId == DBD_Archiv) {
            // The levels go first: no lazily filled entry may outlive its handler.
            m_pclRootTree.reset();
            clTree.vDeleteItem(hItem);
            return;
        }
    }
}

void CArchivKnotenHandler::vBuildLevels()
{
    // A level can still be here when no earlier entry was found in the tree; it goes before a new
    // entry is made.
    m_pclRootTree.reset();
    const auto iImage = [this](int iPicture) { return m_clDWAryImageIndex[iPicture]; };
    HTREEITEM hTop = m_pclTreeCtrl->hInsertItemType(
        m_hParentItem, TVI_LAST, m_clStrBezeichnung, iImage(2), iImage(1), m_clStrFileName + QStringLiteral(".HTM"),
        QStringLiteral("archiv.chm::/hlp_extern/area_archiv/index.htm"), QString(), DBD_Archiv, 0, this, 4);
    // Without an entry there is nothing to attach to: m_pclRootTree stays null and later refreshes
    // do nothing.
    if (!hTop)
        return;
    m_pclTreeCtrl->vSetItemBold(hTop, true);
    m_pclRootTree = std::make_unique<CRootTree>();
    m_pclRootTree->vSetParameters(clTreeHandlerParameters());
    m_pclRootTree->vAttach(hTop, 0, nullptr, 0, false);
}

void CArchivKnotenHandler::vRefreshTree()
{
    if (m_pclRootTree)
        m_pclRootTree->vRefreshTree();
}
