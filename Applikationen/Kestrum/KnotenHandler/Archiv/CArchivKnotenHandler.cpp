#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivKnotenHandler.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/ArchivPictures.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"

CArchivKnotenHandler::CArchivKnotenHandler() : m_clDWAryImageIndex(g_iArchivPictureCount, -1) {}

CArchivKnotenHandler::~CArchivKnotenHandler() = default;

int CArchivKnotenHandler::HR_KnotenCommand(CManagerCommand* pclCommand)
{
    try {
        if (pclCommand->fHasInitPara == 1) {
            CVarDatumArray& clInit = pclCommand->clVDAryInitPara;
            m_pclDatabase = static_cast<CDaoDatabase*>(clInit.GetAt(0)->pvGetPointer());
            m_pclAllPresentationsHandling = static_cast<CAllPresentationsHandling*>(clInit.GetAt(2)->pvGetPointer());
        }
        CVarDatumArray& clParameters = pclCommand->clVDAryAllPara;
        if (pclCommand->iCommand == CMD_INIT) {
            auto* pclTree = static_cast<CTreeCtrlNavigationInterface*>(clParameters.GetAt(0)->pvGetPointer());
            if (m_pclRootTree && pclTree == m_pclTreeCtrl)
                vRemoveEarlierBuild(*pclTree);
            m_pclRootTree.reset();
            m_pclTreeCtrl = pclTree;
            // The pane builds at the top level (0).
            m_hParentItem = nullptr;
            m_clStrBezeichnung = clParameters.GetAt(2)->cStrGetText();
            m_lKnotenHandlerId = clParameters.GetAt(3)->lGetLong();
            m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(4)->pvGetPointer());
            vBuildTree();
        } else if (pclCommand->iCommand == CMD_DbChanged && m_pclRootTree) {
            m_pclRootTree->vRefreshTree();
        }
    } catch (const CException& clError) {
        vReportError(clError);
    }
    return 0;
}

void CArchivKnotenHandler::vReportError(const CException& clError)
{
    CKestrumException(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul ")
                          + QLatin1String(g_szArchivModulBezeichnung),
                      clError.pclClone())
        .ReportError(MB_OK);
}

void CArchivKnotenHandler::vRemoveEarlierBuild(CTreeCtrlNavigationInterface& clTree)
{
    // Found by its data, not by a kept handle: the pane may have emptied the tree since.
    for (HTREEITEM hItem : clTree.clGetChildren(nullptr)) {
        const CTreeViewEntry* pclEntry = clTree.pclFindEntry(hItem);
        if (pclEntry && pclEntry->m_pclOwner == this && pclEntry->m_lTableId == DBD_Archiv) {
            // The levels go first: no lazily filled entry may outlive its handler.
            m_pclRootTree.reset();
            clTree.vDeleteItem(hItem);
            return;
        }
    }
}

void CArchivKnotenHandler::vBuildTree()
{
    // Without the tree or the project's record sets there is nothing to show.
    if (!m_pclTreeCtrl || !m_pclAllPresentationsHandling)
        return;
    vLoadPictures();
    vReadOwnFileName();
    const auto iImage = [this](int iPicture) { return m_clDWAryImageIndex[iPicture]; };
    HTREEITEM hTop = m_pclTreeCtrl->hInsertItemType(
        m_hParentItem, TVI_LAST, m_clStrBezeichnung, iImage(2), iImage(1), m_clStrFileName + QStringLiteral(".HTM"),
        QStringLiteral("archiv.chm::/hlp_extern/area_archiv/index.htm"), QString(), DBD_Archiv, 0, this, 4);
    if (!hTop)
        return;
    m_pclTreeCtrl->vSetItemBold(hTop, true);
    m_pclRootTree = std::make_unique<CRootTree>();
    CTreeHandlerParameters clParameters;
    clParameters.pclAllPresentationsHandling = m_pclAllPresentationsHandling;
    clParameters.pclTreeCtrl = m_pclTreeCtrl;
    clParameters.pclKnotenHandlerInterface = this;
    clParameters.clStrBaseName = m_clStrFileName;
    clParameters.pclDWAryImageIndex = &m_clDWAryImageIndex;
    m_pclRootTree->vSetParameters(clParameters);
    m_pclRootTree->vAttach(hTop, 0, nullptr, 0, false);
}

void CArchivKnotenHandler::vLoadPictures()
{
    m_clDWAryImageIndex.fill(-1, g_iArchivPictureCount);
    for (int iPicture = 1; iPicture < g_iArchivPictureCount; ++iPicture) {
        const QPixmap clBitmap = clArchivPicture(iPicture);
        if (!clBitmap.isNull())
            m_clDWAryImageIndex[iPicture] = m_pclTreeCtrl->iAddBitmap(clBitmap);
    }
}

void CArchivKnotenHandler::vReadOwnFileName()
{
    m_clStrFileName.clear();
    if (!m_pclDatabase)
        return;
    CDaoRecordset clRow(m_pclDatabase);
    clRow.Open(dbOpenSnapshot, QStringLiteral("SELECT FileName FROM MainKnotenHandler WHERE ID = %1").arg(m_lKnotenHandlerId));
    if (!clRow.IsEOF())
        m_clStrFileName = clRow.GetFieldValue(0).cStrGetText();
}
