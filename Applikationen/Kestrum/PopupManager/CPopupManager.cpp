#include "Applikationen/Kestrum/PopupManager/CPopupManager.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/PopupManager/CManagerHostInterface.h"
#include "Applikationen/Kestrum/PopupManager/CManagerInfo.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CheckReport.h"

namespace {

// The application's manager host, found through the first bound outer interface.
CManagerHostInterface* g_pclManagerContainer = nullptr;

bool fPopupHasManagerContainer(int iLine)
{
    if (!g_pclManagerContainer)
        vReportFailedCondition("g_pclManagerContainer != NULL", __FILE__, iLine, true);
    return g_pclManagerContainer != nullptr;
}

} // namespace

CPopupManager::CPopupManager() : m_pclManagerInfo(std::make_unique<CManagerInfo>()) {}

CPopupManager::~CPopupManager() = default;

void CPopupManager::vInit(CApplikationInterface* pclOuter, const QString& clStrManagerName, QWidget* pclPlaceholder,
                          QWidget* pclWindow)
{
    m_pclOuter = pclOuter;
    m_clStrManagerName = clStrManagerName;
    m_pclPlaceholder = pclPlaceholder;
    // Member reads answer like the outer interface from now on.
    m_clAryChangeKind = pclOuter->m_clAryChangeKind;
    m_clAryChangeTable = pclOuter->m_clAryChangeTable;
    m_clAryChangeId = pclOuter->m_clAryChangeId;
    m_pclPathHandler = pclOuter->m_pclPathHandler;
    m_hMainWnd = pclOuter->m_hMainWnd;
    m_pclInfoLine = pclOuter->m_pclInfoLine;
    m_pclRegistry = pclOuter->m_pclRegistry;
    m_pclSettings = pclOuter->m_pclSettings;

    CVarDatumArray clRequest;
    clRequest.iAddInt(1);
    clRequest.iAddPointer(g_pclManagerContainer);
    pclOuter->iRequest(&clRequest);
    if (clRequest.GetAt(1)->eGetType() == Dt_Pointer)
        g_pclManagerContainer = static_cast<CManagerHostInterface*>(clRequest.GetAt(1)->pvGetPointer());

    clRequest.vDeleteAll();
    clRequest.iAddInt(2);
    clRequest.iAddText(clStrManagerName);
    clRequest.iAddText(QString());
    pclOuter->iRequest(&clRequest);
    m_clStrManagerText = clRequest.GetAt(2)->cStrGetText();

    CManagerInfo& clRecord = *m_pclManagerInfo;
    clRecord.m_clStrFileName = clStrManagerName;
    if (fPopupHasManagerContainer(__LINE__))
        g_pclManagerContainer->vLoadManager(&clRecord, pclWindow, this);
}

bool CPopupManager::fShow(En_DbDataType eTableId, long lRecordId, bool fForce)
{
    if (!fPopupHasManagerContainer(__LINE__))
        return false;
    if (!fForce && !fQueryState(0))
        return false;
    CTreeViewEntry clNode;
    clNode.m_lTableId = eTableId;
    clNode.m_lRecordId = lRecordId;
    g_pclManagerContainer->vNotifyManager(&clGetManagerInfo(), false, &clNode);
    vAlignToPlaceholder();
    g_pclManagerContainer->vShowManager(&clGetManagerInfo(), 0);
    return true;
}

void CPopupManager::vAlignToPlaceholder()
{
    QWidget* pclView = clGetManagerInfo().m_pCWnd;
    if (!m_pclPlaceholder || !pclView || !pclView->parentWidget())
        return;
    const QPoint clTopLeft = m_pclPlaceholder->mapTo(pclView->parentWidget(), QPoint(0, 0));
    pclView->setGeometry(QRect(clTopLeft, m_pclPlaceholder->size()));
}

bool CPopupManager::fQueryState(int iFlag)
{
    if (!g_pclManagerContainer)
        return true;
    return g_pclManagerContainer->fIsHideable(iFlag != 0, nullptr, &clGetManagerInfo());
}

bool CPopupManager::fHideIfHideable()
{
    if (!fQueryState(0))
        return false;
    vHide();
    return true;
}

void CPopupManager::vSendToolbarBit(int iBit)
{
    if (!g_pclManagerContainer)
        return;
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_TOOLBAR;
    clCommand.clVDAryAllPara.iAddInt(iBit);
    g_pclManagerContainer->HR_SendCommand(&clCommand, &clGetManagerInfo());
}

void CPopupManager::vFlush()
{
    vSendToolbarBit(TOOLBAR_APPLY);
}

void CPopupManager::vRestore()
{
    vSendToolbarBit(TOOLBAR_RESTORE);
}

void CPopupManager::vHide()
{
    if (!g_pclManagerContainer)
        return;
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_HIDE;
    g_pclManagerContainer->HR_SendCommand(&clCommand, &clGetManagerInfo());
    // The view is a child of the dialog, not of the page: it would stay over
    // whatever the dialog shows next.
    if (QWidget* pclView = clGetManagerInfo().m_pCWnd)
        pclView->hide();
}
