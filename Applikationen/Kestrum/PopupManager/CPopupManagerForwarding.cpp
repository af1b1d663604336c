// The forwarding half of the popup manager: every operation of the
// application interface reaches the outer interface with its arguments
// unchanged; before the popup manager is bound, the interface's own bodies answer.
#include "Applikationen/Kestrum/PopupManager/CPopupManager.h"

#include "BasicTools/CMenu.h"

void CPopupManager::vCompleteDaoException(CException& clException)
{
    if (m_pclOuter)
        return m_pclOuter->vCompleteDaoException(clException);
    return CApplikationInterface::vCompleteDaoException(clException);
}

void CPopupManager::vNotifyChange(En_DbDataType eTableIdIn, long lRecordId, En_KindOfChange eKindOfChangeIn)
{
    if (m_pclOuter)
        return m_pclOuter->vNotifyChange(eTableIdIn, lRecordId, eKindOfChangeIn);
    return CApplikationInterface::vNotifyChange(eTableIdIn, lRecordId, eKindOfChangeIn);
}

void CPopupManager::vSendChanges()
{
    if (m_pclOuter)
        return m_pclOuter->vSendChanges();
    return CApplikationInterface::vSendChanges();
}

void CPopupManager::vDiscardChanges()
{
    if (m_pclOuter)
        return m_pclOuter->vDiscardChanges();
    return CApplikationInterface::vDiscardChanges();
}

void CPopupManager::vRenotifyManager()
{
    if (m_pclOuter)
        return m_pclOuter->vRenotifyManager();
    return CApplikationInterface::vRenotifyManager();
}

CDaoDatabase* CPopupManager::pclOpenOdbcDatabase(int iExclusive, int iReadOnly)
{
    if (m_pclOuter)
        return m_pclOuter->pclOpenOdbcDatabase(iExclusive, iReadOnly);
    return CApplikationInterface::pclOpenOdbcDatabase(iExclusive, iReadOnly);
}

QString CPopupManager::cStrGetPortSuffix(char cServerKind)
{
    if (m_pclOuter)
        return m_pclOuter->cStrGetPortSuffix(cServerKind);
    return CApplikationInterface::cStrGetPortSuffix(cServerKind);
}

long CPopupManager::lGetPort(char cServerKind)
{
    if (m_pclOuter)
        return m_pclOuter->lGetPort(cServerKind);
    return CApplikationInterface::lGetPort(cServerKind);
}

void CPopupManager::vRebuildNavigation()
{
    if (m_pclOuter)
        return m_pclOuter->vRebuildNavigation();
    return CApplikationInterface::vRebuildNavigation();
}

void CPopupManager::vShowToolbarButtons(int iButtonSet, int iState)
{
    if (m_pclOuter)
        return m_pclOuter->vShowToolbarButtons(iButtonSet, iState);
    return CApplikationInterface::vShowToolbarButtons(iButtonSet, iState);
}

int CPopupManager::iGetToolbarButtonState(int iButtonBit)
{
    if (m_pclOuter)
        return m_pclOuter->iGetToolbarButtonState(iButtonBit);
    return CApplikationInterface::iGetToolbarButtonState(iButtonBit);
}

void CPopupManager::vSetSplashText(const QString& clStrText)
{
    if (m_pclOuter)
        return m_pclOuter->vSetSplashText(clStrText);
    return CApplikationInterface::vSetSplashText(clStrText);
}

long CPopupManager::lAddStatusField(int a, int b, int c, void* pvOut)
{
    if (m_pclOuter)
        return m_pclOuter->lAddStatusField(a, b, c, pvOut);
    return CApplikationInterface::lAddStatusField(a, b, c, pvOut);
}

void CPopupManager::vSetInfoText(const QString& clStrText)
{
    if (m_pclOuter)
        return m_pclOuter->vSetInfoText(clStrText);
    return CApplikationInterface::vSetInfoText(clStrText);
}

void CPopupManager::vSetStatusFieldText(long lFieldId, const QString& clStrText)
{
    if (m_pclOuter)
        return m_pclOuter->vSetStatusFieldText(lFieldId, clStrText);
    return CApplikationInterface::vSetStatusFieldText(lFieldId, clStrText);
}

void CPopupManager::vDeleteStatusField(long lFieldId)
{
    if (m_pclOuter)
        return m_pclOuter->vDeleteStatusField(lFieldId);
    return CApplikationInterface::vDeleteStatusField(lFieldId);
}

void CPopupManager::vSetBusy(int iLevel)
{
    if (m_pclOuter)
        return m_pclOuter->vSetBusy(iLevel);
    return CApplikationInterface::vSetBusy(iLevel);
}

QString CPopupManager::cStrGetInfoText()
{
    if (m_pclOuter)
        return m_pclOuter->cStrGetInfoText();
    return CApplikationInterface::cStrGetInfoText();
}

void CPopupManager::vGetInfoText(QString& clStrText)
{
    if (m_pclOuter)
        return m_pclOuter->vGetInfoText(clStrText);
    return CApplikationInterface::vGetInfoText(clStrText);
}

std::unique_ptr<CMenu> CPopupManager::pclGetNodeMenu(CTreeViewEntry* pclNode)
{
    if (m_pclOuter)
        return m_pclOuter->pclGetNodeMenu(pclNode);
    return CApplikationInterface::pclGetNodeMenu(pclNode);
}

void CPopupManager::vPostMenuCommand(int iCommandId)
{
    if (m_pclOuter)
        return m_pclOuter->vPostMenuCommand(iCommandId);
    return CApplikationInterface::vPostMenuCommand(iCommandId);
}

bool CPopupManager::fHandleNodeKey(QKeyCombination clKey, CTreeViewEntry* pclNode)
{
    if (m_pclOuter)
        return m_pclOuter->fHandleNodeKey(clKey, pclNode);
    return CApplikationInterface::fHandleNodeKey(clKey, pclNode);
}

int CPopupManager::iRequest(CVarDatumArray* pclRequest)
{
    if (m_pclOuter)
        return m_pclOuter->iRequest(pclRequest);
    return CApplikationInterface::iRequest(pclRequest);
}
