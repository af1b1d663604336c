// The application's services of the application interface and of the
// web-server link: most go to the container as container commands.
#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CContextMenuGrouping.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Exception/CheckReport.h"
#include "Exception/EngineMessages.h"

#include <QKeyEvent>

void CKestrumApp::vCompleteDaoException(CException& clException)
{
    vCompleteDaoErrorText(clException);
}

void CKestrumApp::vNotifyChange(En_DbDataType eTableIdIn, long lRecordId, En_KindOfChange eKindOfChangeIn)
{
    if (m_pclNavigation)
        m_pclNavigation->vQueueChange(eTableIdIn, lRecordId, eKindOfChangeIn);
}

void CKestrumApp::vSendChanges()
{
    if (m_pclNavigation)
        m_pclNavigation->vSendDeliverChanges();
}

void CKestrumApp::vDiscardChanges()
{
    if (m_pclNavigation)
        m_pclNavigation->vDiscardChanges();
}

void CKestrumApp::vRenotifyManager()
{
    CTreeViewEntry* pclEntry = m_pclNavigation ? m_pclNavigation->clGetTree().pclGetCurrentEntry() : nullptr;
    m_clManagerContainer.vNotifyManager(nullptr, true, pclEntry);
}

void CKestrumApp::vRebuildNavigation()
{
    if (m_pclNavigation)
        m_pclNavigation->vPost(CKestromNav::WM_NAV_REBUILD);
}

std::unique_ptr<CMenu> CKestrumApp::pclGetNodeMenu(CTreeViewEntry* pclNode)
{
    if (!m_pclNavigation)
        return nullptr;
    // The handler keeps its menu; the caller gets one of its own.
    const CMenu* pclMenu = m_pclNavigationMenu->clGetMenuHandler().pclGetContextMenu(pclNode);
    if (!pclMenu)
        return nullptr;
    auto pclCopy = std::make_unique<CMenu>();
    vCopyMenu(*pclMenu, *pclCopy);
    return pclCopy;
}

bool CKestrumApp::fHandleNodeKey(QKeyCombination clKey, CTreeViewEntry* pclNode)
{
    if (!m_pclNavigation || !pclNode)
        return false;
    CMenuHandler& clHandler = m_pclNavigationMenu->clGetMenuHandler();
    CMenu* pclMenu = clHandler.pclGetContextMenu(pclNode);
    if (!pclMenu)
        return false;
    QKeyEvent clEvent(QEvent::KeyPress, clKey.key(), clKey.keyboardModifiers());
    const unsigned uiCommand = clHandler.uiGetCommandForKey(&clEvent);
    if (uiCommand == 0)
        return false;
    clHandler.vExecuteIfPresent(uiCommand, pclMenu);
    return true;
}

void CKestrumApp::vPostMenuCommand(int iCommandId)
{
    if (m_pclNavigation)
        m_pclNavigationMenu->vPostCommand(iCommandId);
}

CDaoDatabase* CKestrumApp::pclOpenOdbcDatabase(int iExclusive, int iReadOnly)
{
    CCoCommand clCommand;
    clCommand.m_iCode = 35;
    clCommand.m_clVDAryAllPara.iAddBool(iExclusive == 1);
    clCommand.m_clVDAryAllPara.iAddBool(iReadOnly == 1);
    if (!fSendContainerCommand(clCommand) || !KESTRUM_CHECK(clCommand.m_clVDAryAllPara.GetSize() >= 3))
        return nullptr;
    return static_cast<CDaoDatabase*>(clCommand.m_clVDAryAllPara.GetAt(2)->pvGetPointer());
}

QString CKestrumApp::cStrGetPortSuffix(char cServerKind)
{
    return m_clWebServer.cStrGetPortSuffix(cServerKind);
}

long CKestrumApp::lGetPort(char cServerKind)
{
    return m_clWebServer.iGetPort(cServerKind);
}

void CKestrumApp::vSetSplashText(const QString& clStrText)
{
    CCoCommand clCommand;
    clCommand.m_iCode = 34;
    clCommand.m_clVDAryAllPara.iAddText(clStrText);
    fSendContainerCommand(clCommand);
}

long CKestrumApp::lAddStatusField(int iWidth, int iStyle, int iThird, void* pvAnimationOut)
{
    CCoCommand clCommand;
    clCommand.m_iCode = 20;
    CVarDatumArray& clParameters = clCommand.m_clVDAryAllPara;
    clParameters.iAddInt(iStyle);
    clParameters.iAddInt(iWidth);
    clParameters.iAddInt(iThird);
    if (pvAnimationOut) {
        clParameters.iAddInt(0);
        clParameters.iAddPointer(pvAnimationOut);
    }
    if (!fSendContainerCommand(clCommand) || !KESTRUM_CHECK(clParameters.GetSize() >= 4))
        return 0;
    return clParameters.GetAt(3)->iGetInt();
}

void CKestrumApp::vSetStatusFieldText(long lFieldId, const QString& clStrText)
{
    CCoCommand clCommand;
    clCommand.m_iCode = 21;
    clCommand.m_clVDAryAllPara.iAddLong(lFieldId);
    clCommand.m_clVDAryAllPara.iAddText(clStrText);
    fSendContainerCommand(clCommand);
}

void CKestrumApp::vDeleteStatusField(long lFieldId)
{
    CCoCommand clCommand;
    clCommand.m_iCode = 32;
    clCommand.m_clVDAryAllPara.iAddLong(lFieldId);
    fSendContainerCommand(clCommand);
}

void CKestrumApp::vSetBusy(int iLevel)
{
    if (iLevel == 5) {
        if (m_lBusyFieldId) {
            ++m_iBusyCount;
            return;
        }
        m_lBusyFieldId = lAddStatusField(100, 0, 0, &m_pclBusyAnimation);
        m_iBusyCount = 1;
    } else if (iLevel == 0) {
        if (!m_lBusyFieldId) {
            m_iBusyCount = 0;
            return;
        }
        if (--m_iBusyCount == 0) {
            vDeleteStatusField(m_lBusyFieldId);
            m_lBusyFieldId = 0;
            m_pclBusyAnimation = nullptr;
        }
    }
}

int CKestrumApp::iRequest(CVarDatumArray* pclRequest)
{
    CVarDatumArray& clRequest = *pclRequest;
    if (!KESTRUM_CHECK(clRequest.GetSize() >= 1))
        return 0;
    const int iCode = clRequest.GetAt(0)->iGetInt();
    const auto fHas = [&](int iMinimum) {
        return iMinimum == 2 ? KESTRUM_CHECK(clRequest.GetSize() >= 2) : KESTRUM_CHECK(clRequest.GetSize() >= 3);
    };
    switch (iCode) {
    case 1:
        // The host by its abstract interface: the cast gives that base's
        // address, which is what the caller reads the pointer as.
        if (!fHas(2))
            return 0;
        clRequest.GetAt(1)->AssignPointer(static_cast<CManagerHostInterface*>(&m_clManagerContainer));
        return 1;
    case 2:
        if (fHas(3)) {
            QString clStrName;
            long lManagerId = 0;
            if (m_clAllKnotenHandlerAndManager.fFindManager(clRequest.GetAt(1)->cStrGetText(), nullptr, nullptr, &lManagerId))
                m_clAllKnotenHandlerAndManager.vGetManager(lManagerId, &clStrName, nullptr, nullptr);
            clRequest.GetAt(2)->AssignString(clStrName);
        }
        return 0;
    case 3:
        if (fHas(2))
            clRequest.GetAt(1)->AssignString(QLatin1String(s_pszUserDatabase));
        return 0;
    case 4:
        if (fHas(2))
            clRequest.GetAt(1)->AssignPointer(m_pclDaoDatabase.get());
        return 0;
    case 5:
        if (fHas(2))
            clRequest.GetAt(1)->AssignPointer(m_pclDaoWorkspace.get());
        return 0;
    case 6:
        if (fHas(2))
            clRequest.GetAt(1)->AssignPointer(&m_clAllKnotenHandlerAndManager);
        return 0;
    case 7:
        if (fHas(2))
            clRequest.GetAt(1)->AssignPointer(&m_clAllPresentations);
        return 0;
    case 8:
        if (fHas(3)) {
            clRequest.GetAt(1)->AssignPointer(&m_clCurrencies.m_clStrAryIsoCode);
            clRequest.GetAt(2)->AssignPointer(&m_clCurrencies.m_clDFlAryKurs);
            if (clRequest.GetSize() > 3)
                clRequest.GetAt(3)->AssignPointer(&m_clCurrencies.m_clStrAryIsoCodeName);
            if (clRequest.GetSize() > 4)
                clRequest.GetAt(4)->AssignInt(m_clCurrencies.m_iLastBaseCurrency);
        }
        return 0;
    case 9:
        if (fHas(3))
            vSelectRequestedObject(clRequest);
        return 0;
    case 10:
        if (fHas(3) && clRequest.GetSize() > 3)
            vListOfferedManagers(clRequest);
        return 0;
    default:
        return 0;
    }
}

QTreeWidgetItem* CKestrumApp::pclFindRequestedItem(const CVarDatumArray& clRequest)
{
    CTrCtrlNavigation& clTree = m_pclNavigation->clGetTree();
    const long lTableId = clRequest.GetAt(1)->lGetLong();
    const long lRecordId = clRequest.GetAt(2)->lGetLong();
    if (clRequest.GetSize() < 5)
        return clTree.hFindChildItem(nullptr, lTableId, lRecordId);
    // The tree looks at the parent's ids only where they are above 0.
    const long lParentTableId = clRequest.GetAt(4)->lGetLong();
    const long lParentRecordId = clRequest.GetSize() > 5 ? clRequest.GetAt(5)->lGetLong() : 0;
    const QList<HTREEITEM> clItems = clTree.clFindItems(nullptr, lTableId, lRecordId, lParentTableId, lParentRecordId);
    return clItems.isEmpty() ? nullptr : clItems.first();
}

void CKestrumApp::vSelectRequestedObject(CVarDatumArray& clRequest)
{
    if (!m_pclNavigation)
        return;
    HTREEITEM hItem = pclFindRequestedItem(clRequest);
    if (!hItem && clRequest.GetSize() >= 5)
        return;
    if (clRequest.GetSize() > 3) {
        const QString clStrManager = clRequest.GetAt(3)->cStrGetText();
        long lManagerId = 0;
        if (!clStrManager.isEmpty()
            && m_clAllKnotenHandlerAndManager.fFindManager(clStrManager, nullptr, nullptr, &lManagerId))
            m_clManagerContainer.vSetRequestedManager(lManagerId);
    }
    // The selection runs the pane's usual handling; a direct lookup that
    // found nothing clears it.
    CTrCtrlNavigation& clTree = m_pclNavigation->clGetTree();
    if (hItem)
        clTree.fSelectItem(hItem);
    else
        clTree.setCurrentItem(nullptr);
}

void CKestrumApp::vListOfferedManagers(CVarDatumArray& clRequest)
{
    if (!m_pclNavigation)
        return;
    auto* pclNames = static_cast<QStringList*>(clRequest.GetAt(3)->pvGetPointer());
    HTREEITEM hItem = pclFindRequestedItem(clRequest);
    CTreeViewEntry* pclEntry = hItem ? m_pclNavigation->clGetTree().pclFindEntry(hItem) : nullptr;
    if (!pclNames || !pclEntry)
        return;
    for (const std::uint32_t dwManagerId : pclEntry->m_clDwAryManagerIds) {
        if (!m_clManagerContainer.fIsManagerOffered(long(dwManagerId), pclEntry))
            continue;
        QString clStrName;
        m_clAllKnotenHandlerAndManager.vGetManager(long(dwManagerId), &clStrName, nullptr, nullptr);
        pclNames->append(clStrName);
    }
}

std::uint32_t CKestrumApp::hGetMainWindow()
{
    return m_hMainWnd ? m_hMainWnd->property(g_szChannelHandleProperty).toUInt() : 0;
}

int CKestrumApp::iAddStatusField(int iSize, int iValue1, int iValue2, void* pvData)
{
    return static_cast<int>(lAddStatusField(iSize, iValue1, iValue2, pvData));
}

void CKestrumApp::vSetStatusFieldText(int iFieldId, const QString& clStrText)
{
    vSetStatusFieldText(static_cast<long>(iFieldId), clStrText);
}

void CKestrumApp::vRemoveStatusField(int iFieldId)
{
    vDeleteStatusField(static_cast<long>(iFieldId));
}

void CKestrumApp::vShowToolbarButtons(int iButtonSet, int iState)
{
    m_clManagerContainer.vShowToolbarButtons(iButtonSet, iState);
}

int CKestrumApp::iGetToolbarButtonState(int iButtonBit)
{
    return m_clManagerContainer.iGetToolbarButtonState(iButtonBit);
}

void CKestrumApp::vSetEntryTitle(const QString& clStrTitle)
{
    CCoCommand clCommand;
    clCommand.m_iCode = 36;
    clCommand.m_clVDAryAllPara.iAddText(clStrTitle);
    fSendContainerCommand(clCommand);
}

void CKestrumApp::vSetFocusPositionState(int iPosition, int iState)
{
    m_clFocusCycle.vSetPositionState(iPosition, iState);
}
