#include "Applikationen/Kestrum/Datenbank/DBDocument/CGenerationWorkerInterface.h"

#include "BasicTools/CVarDatumArray.h"
#include "Platform/System/CWorkerThreadScope.h"

namespace {

constexpr int s_iCurrencyRequest = 8;

// The position of a server kind among the facts; -1 for another kind.
int iServerKindIndex(char cServerKind)
{
    const auto& acKinds = CGenerationRunFacts::s_acServerKinds;
    for (size_t i = 0; i < acKinds.size(); ++i)
        if (acKinds[i] == cServerKind)
            return int(i);
    return -1;
}

} // namespace

CGenerationRunFacts::CGenerationRunFacts(CApplikationInterface* pclMain)
{
    if (!pclMain)
        return;
    m_pclPathHandler = pclMain->m_pclPathHandler;
    if (pclMain->m_pclSettings)
        m_pclSettings = std::make_unique<CLockedSettings>(pclMain->m_pclSettings);
    for (size_t i = 0; i < s_acServerKinds.size(); ++i) {
        m_aclStrPortSuffixes[i] = pclMain->cStrGetPortSuffix(s_acServerKinds[i]);
        m_alPorts[i] = pclMain->lGetPort(s_acServerKinds[i]);
    }
    CVarDatumArray clRequest;
    clRequest.iAddInt(s_iCurrencyRequest);
    clRequest.iAddPointer(nullptr);
    clRequest.iAddPointer(nullptr);
    pclMain->iRequest(&clRequest);
    m_pvCurrencyCodes = clRequest.GetAt(1)->pvGetPointer();
    m_pvCurrencyRates = clRequest.GetAt(2)->pvGetPointer();
}

void CGenerationRunFacts::CLockedSettings::vSetString(int, const QString&)
{
    CWorkerThreadScope::vRefuseOnWorker();
}

void CGenerationRunFacts::CLockedSettings::vSetDWord(int, std::uint32_t)
{
    CWorkerThreadScope::vRefuseOnWorker();
}

QString CGenerationRunFacts::CLockedSettings::cStrGetString(int iSettingId)
{
    const std::lock_guard<std::mutex> clGuard(m_clLock);
    return m_pclStore->cStrGetString(iSettingId);
}

std::uint32_t CGenerationRunFacts::CLockedSettings::dwGetDWord(int iSettingId)
{
    const std::lock_guard<std::mutex> clGuard(m_clLock);
    return m_pclStore->dwGetDWord(iSettingId);
}

CGenerationWorkerInterface::CGenerationWorkerInterface(CGenerationRunFacts& clFacts) : m_clFacts(clFacts)
{
    m_pclPathHandler = clFacts.m_pclPathHandler;
    m_pclSettings = clFacts.m_pclSettings.get();
}

void CGenerationWorkerInterface::vCompleteDaoException(CException&)
{
    CWorkerThreadScope::vRefuseOnWorker();
}

void CGenerationWorkerInterface::vNotifyChange(En_DbDataType, long, En_KindOfChange)
{
    CWorkerThreadScope::vRefuseOnWorker();
}

void CGenerationWorkerInterface::vSendChanges()
{
    CWorkerThreadScope::vRefuseOnWorker();
}

void CGenerationWorkerInterface::vDiscardChanges()
{
    CWorkerThreadScope::vRefuseOnWorker();
}

void CGenerationWorkerInterface::vRenotifyManager()
{
    CWorkerThreadScope::vRefuseOnWorker();
}

CDaoDatabase* CGenerationWorkerInterface::pclOpenOdbcDatabase(int, int)
{
    CWorkerThreadScope::vRefuseOnWorker();
    return nullptr;
}

QString CGenerationWorkerInterface::cStrGetPortSuffix(char cServerKind)
{
    const int i = iServerKindIndex(cServerKind);
    if (i < 0)
        CWorkerThreadScope::vRefuseOnWorker();
    return i < 0 ? QString() : m_clFacts.m_aclStrPortSuffixes[size_t(i)];
}

long CGenerationWorkerInterface::lGetPort(char cServerKind)
{
    const int i = iServerKindIndex(cServerKind);
    if (i < 0)
        CWorkerThreadScope::vRefuseOnWorker();
    return i < 0 ? 0 : m_clFacts.m_alPorts[size_t(i)];
}

void CGenerationWorkerInterface::vRebuildNavigation()
{
    CWorkerThreadScope::vRefuseOnWorker();
}

void CGenerationWorkerInterface::vShowToolbarButtons(int, int)
{
    CWorkerThreadScope::vRefuseOnWorker();
}

int CGenerationWorkerInterface::iGetToolbarButtonState(int)
{
    CWorkerThreadScope::vRefuseOnWorker();
    return 0;
}

void CGenerationWorkerInterface::vSetSplashText(const QString&) {}

long CGenerationWorkerInterface::lAddStatusField(int, int, int, void*)
{
    CWorkerThreadScope::vRefuseOnWorker();
    return 0;
}

void CGenerationWorkerInterface::vSetInfoText(const QString&) {}

void CGenerationWorkerInterface::vSetStatusFieldText(long, const QString&)
{
    CWorkerThreadScope::vRefuseOnWorker();
}

void CGenerationWorkerInterface::vDeleteStatusField(long)
{
    CWorkerThreadScope::vRefuseOnWorker();
}

void CGenerationWorkerInterface::vSetBusy(int) {}

QString CGenerationWorkerInterface::cStrGetInfoText()
{
    CWorkerThreadScope::vRefuseOnWorker();
    return QString();
}

void CGenerationWorkerInterface::vGetInfoText(QString&)
{
    CWorkerThreadScope::vRefuseOnWorker();
}

std::unique_ptr<CMenu> CGenerationWorkerInterface::pclGetNodeMenu(CTreeViewEntry*)
{
    CWorkerThreadScope::vRefuseOnWorker();
    return nullptr;
}

void CGenerationWorkerInterface::vPostMenuCommand(int)
{
    CWorkerThreadScope::vRefuseOnWorker();
}

bool CGenerationWorkerInterface::fHandleNodeKey(QKeyCombination, CTreeViewEntry*)
{
    CWorkerThreadScope::vRefuseOnWorker();
    return false;
}

int CGenerationWorkerInterface::iRequest(CVarDatumArray* pclRequest)
{
    if (!pclRequest || pclRequest->GetSize() < 3 || pclRequest->GetAt(0)->iGetInt() != s_iCurrencyRequest)
        CWorkerThreadScope::vRefuseOnWorker();
    pclRequest->GetAt(1)->AssignPointer(m_clFacts.m_pvCurrencyCodes);
    pclRequest->GetAt(2)->AssignPointer(m_clFacts.m_pvCurrencyRates);
    return 0;
}
