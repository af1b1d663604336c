/*
 * Creates and owns the root level of the presentations, passes refreshes on to it and shows errors
 * to the user. Until the levels are built the root pointer is null, and both refreshing and
 * removing do nothing.
 */
#include "Applikationen/Kestrum/KnotenHandler/Presentation/CPresentationKnotenHandler.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/KnotenHandler/Presentation/PresentationPictures.h"
#include "Exception/CKestrumException.h"

CPresentationKnotenHandler::CPresentationKnotenHandler() : CKnotenHandlerModule(g_iPresentationPictureCount, clPresentationPicture) {}

CPresentationKnotenHandler::~CPresentationKnotenHandler() = default;

void CPresentationKnotenHandler::vReportError(const CException& clError)
{
    // The error arrives const, so a copy is completed with the database details and then handed
    // over as the cause of the reported message.
    std::unique_ptr<CException> pclCause = clError.pclClone();
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vCompleteDaoException(*pclCause);
    CKestrumException(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul ")
                          + QLatin1String(g_szPresentationModulBezeichnung),
                      std::move(pclCause))
        .ReportError(MB_OK);
}

void CPresentationKnotenHandler::vRemoveEarlierBuild(CTreeCtrlNavigationInterface&)
{
    if (m_pclRootTree)
        m_pclRootTree->vRemoveAll();
}

void CPresentationKnotenHandler::vBuildLevels()
{
    m_pclRootTree = std::make_unique<CPresentationTree>();
    m_pclRootTree->vSetParameters(clTreeHandlerParameters());
    // The parameters must be set before this call, because the final false has the level filled at
    // once.
    m_pclRootTree->vAttach(m_hParentItem, 0, nullptr, 0, false);
}

void CPresentationKnotenHandler::vRefreshTree()
{
    if (m_pclRootTree)
        m_pclRootTree->vRefreshTree();
}
