#include "Applikationen/Kestrum/KnotenHandler/Presentation/CPresentationKnotenHandler.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/KnotenHandler/Presentation/PresentationPictures.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"

CPresentationKnotenHandler::CPresentationKnotenHandler() : m_clDWAryImageIndex(g_iPresentationPictureCount, -1) {}

CPresentationKnotenHandler::~CPresentationKnotenHandler() = default;

int CPresentationKnotenHandler::HR_KnotenCommand(CManagerCommand* pclCommand)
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
            // A second build in the same tree replaces the entries of the
            // first, whose levels would otherwise fill after their handlers went.
            if (m_pclRootTree && pclTree == m_pclTreeCtrl)
                m_pclRootTree->vRemoveAll();
            m_pclTreeCtrl = pclTree;
            // The pane builds at the top level (0).
            m_hParentItem = nullptr;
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

void CPresentationKnotenHandler::vReportError(const CException& clError)
{
    std::unique_ptr<CException> pclCause = clError.pclClone();
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vCompleteDaoException(*pclCause);
    CKestrumException(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul ")
                          + QLatin1String(g_szPresentationModulBezeichnung),
                      std::move(pclCause))
        .ReportError(MB_OK);
}

void CPresentationKnotenHandler::vBuildTree()
{
    // Without the tree or the project's record sets there is nothing to show.
    if (!m_pclTreeCtrl || !m_pclAllPresentationsHandling)
        return;
    vLoadPictures();
    vReadOwnFileName();
    m_pclRootTree = std::make_unique<CPresentationTree>();
    CTreeHandlerParameters clParameters;
    clParameters.pclAllPresentationsHandling = m_pclAllPresentationsHandling;
    clParameters.pclTreeCtrl = m_pclTreeCtrl;
    clParameters.pclKnotenHandlerInterface = this;
    clParameters.clStrBaseName = m_clStrFileName;
    clParameters.pclDWAryImageIndex = &m_clDWAryImageIndex;
    m_pclRootTree->vSetParameters(clParameters);
    m_pclRootTree->vAttach(m_hParentItem, 0, nullptr, 0, false);
}

void CPresentationKnotenHandler::vLoadPictures()
{
    m_clDWAryImageIndex.fill(-1, g_iPresentationPictureCount);
    for (int iPicture = 1; iPicture < g_iPresentationPictureCount; ++iPicture) {
        const QPixmap clBitmap = clPresentationPicture(iPicture);
        if (!clBitmap.isNull())
            m_clDWAryImageIndex[iPicture] = m_pclTreeCtrl->iAddBitmap(clBitmap);
    }
}

void CPresentationKnotenHandler::vReadOwnFileName()
{
    m_clStrFileName.clear();
    if (!m_pclDatabase)
        return;
    CDaoRecordset clRow(m_pclDatabase);
    clRow.Open(dbOpenSnapshot, QStringLiteral("SELECT FileName FROM MainKnotenHandler WHERE ID = %1").arg(m_lKnotenHandlerId));
    if (!clRow.IsEOF())
        m_clStrFileName = clRow.GetFieldValue(0).cStrGetText();
}
