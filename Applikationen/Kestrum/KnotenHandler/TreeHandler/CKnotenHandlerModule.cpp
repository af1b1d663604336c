/*
 * Receives the pane's commands and turns them into calls of the plug-in's own level code. The init
 * command stores the tree, the row's id and the services, then loads the pictures and the file
 * name, and lets vBuildLevels create the entries. A change command goes straight to vRefreshTree.
 * Errors of type CException from either end in vReportError.
 */
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CKnotenHandlerModule.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Exception/CPellmoorException.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CKnotenAndManagerTableAccess.h"

CKnotenHandlerModule::CKnotenHandlerModule(int iPictureCount, QPixmap (*pfnPicture)(int))
    : m_clDWAryImageIndex(iPictureCount, -1), m_iPictureCount(iPictureCount), m_pfnPicture(pfnPicture)
{
}

int CKnotenHandlerModule::HR_KnotenCommand(CManagerCommand* pclCommand)
{
    try {
        // These two pointers are kept as members, so later commands without init parameters still
        // use them.
        if (pclCommand->fHasInitPara == 1) {
            CVarDatumArray& clInit = pclCommand->clVDAryInitPara;
            m_pclTableAccess = static_cast<CKnotenAndManagerTableAccess*>(clInit.GetAt(1)->pvGetPointer());
            m_pclAllPresentationsHandling = static_cast<CAllPresentationsHandling*>(clInit.GetAt(2)->pvGetPointer());
        }
        CVarDatumArray& clParameters = pclCommand->clVDAryAllPara;
        if (pclCommand->iCommand == CMD_INIT) {
            auto* pclTree = static_cast<CTreeCtrlNavigationInterface*>(clParameters.GetAt(0)->pvGetPointer());
            // Compared before m_pclTreeCtrl is overwritten, since only the old value tells whether
            // this tree holds an earlier build. On the first init the member is null and nothing
            // is removed.
            if (pclTree && pclTree == m_pclTreeCtrl)
                vRemoveEarlierBuild(*pclTree);
            m_pclTreeCtrl = pclTree;
            // The pane builds at the top level (0).
            m_hParentItem = nullptr;
            m_clStrBezeichnung = clParameters.GetAt(2)->cStrGetText();
            m_lKnotenHandlerId = clParameters.GetAt(3)->lGetLong();
            m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(4)->pvGetPointer());
            vBuildTree();
        } else if (pclCommand->iCommand == CMD_DbChanged) {
            vRefreshTree();
        }
    } catch (const CException& clError) {
        // The caller gets 0 after an error too; the report is the only sign of it.
        vReportError(clError);
    }
    return 0;
}

void CKnotenHandlerModule::vBuildTree()
{
    // Without the tree or the project's record sets there is nothing to show.
    if (!m_pclTreeCtrl || !m_pclAllPresentationsHandling)
        return;
    // Pictures and file name must be ready before the levels, whose handlers get both through
    // clTreeHandlerParameters.
    vLoadPictures();
    vReadOwnFileName();
    vBuildLevels();
}

CTreeHandlerParameters CKnotenHandlerModule::clTreeHandlerParameters()
{
    CTreeHandlerParameters clParameters;
    clParameters.pclAllPresentationsHandling = m_pclAllPresentationsHandling;
    clParameters.pclTreeCtrl = m_pclTreeCtrl;
    clParameters.pclKnotenHandlerInterface = this;
    // The name is copied as it is now, whereas the picture table below is passed by address. This
    // object must therefore outlive the handlers that use it.
    clParameters.clStrBaseName = m_clStrFileName;
    clParameters.pclDWAryImageIndex = &m_clDWAryImageIndex;
    return clParameters;
}

void CKnotenHandlerModule::vLoadPictures()
{
    // Resets every slot, so a rebuild keeps no index from an earlier tree. Slot 0 and pictures
    // that come back null stay at -1.
    m_clDWAryImageIndex.fill(-1, m_iPictureCount);
    for (int iPicture = 1; iPicture < m_iPictureCount; ++iPicture) {
        const QPixmap clBitmap = m_pfnPicture(iPicture);
        if (!clBitmap.isNull())
            m_clDWAryImageIndex[iPicture] = m_pclTreeCtrl->iAddBitmap(clBitmap);
    }
}

void CKnotenHandlerModule::vReadOwnFileName()
{
    // Without table access the name stays empty instead of keeping that of an earlier row.
    m_clStrFileName.clear();
    if (m_pclTableAccess)
        m_pclTableAccess->vGetKnotenHandler(m_lKnotenHandlerId, nullptr, &m_clStrFileName, nullptr);
}
