// What a worker thread of a parallel generation run sees of the application:
// the folders, the settings (read under one lock, the store is not made for
// threads), the ports of the local servers and the currency tables as they
// were when the run began. Everything else belongs to the main thread and
// refuses, so that the page is generated there again.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"

#include <array>
#include <mutex>

// Read on the main thread before the workers start; shared by them.
class CGenerationRunFacts {
public:
    explicit CGenerationRunFacts(CApplikationInterface* pclMain);

    // The settings of the main interface, read under the lock; writing refuses.
    class CLockedSettings final : public CDefaultSettingsAccess {
    public:
        explicit CLockedSettings(CDefaultSettingsAccess* pclStore) : m_pclStore(pclStore) {}
        void vSetString(int, const QString&) override;
        void vSetDWord(int, std::uint32_t) override;
        QString cStrGetString(int iSettingId) override;
        std::uint32_t dwGetDWord(int iSettingId) override;

    private:
        CDefaultSettingsAccess* m_pclStore;
        std::mutex m_clLock;
    };

    CKestrumPathHandler* m_pclPathHandler = nullptr;
    std::unique_ptr<CLockedSettings> m_pclSettings;
    static constexpr std::array<char, 4> s_acServerKinds{'H', 'P', 'R', 'T'};
    std::array<QString, 4> m_aclStrPortSuffixes;
    std::array<long, 4> m_alPorts{};
    void* m_pvCurrencyCodes = nullptr;
    void* m_pvCurrencyRates = nullptr;
};

class CGenerationWorkerInterface final : public CApplikationInterface {
public:
    explicit CGenerationWorkerInterface(CGenerationRunFacts& clFacts);

    void vCompleteDaoException(CException& clException) override;
    void vNotifyChange(En_DbDataType eTableIdIn, long lRecordId, En_KindOfChange eKindOfChangeIn) override;
    void vSendChanges() override;
    void vDiscardChanges() override;
    void vRenotifyManager() override;
    CDaoDatabase* pclOpenOdbcDatabase(int iExclusive, int iReadOnly) override;
    QString cStrGetPortSuffix(char cServerKind) override;
    long lGetPort(char cServerKind) override;
    void vRebuildNavigation() override;
    void vShowToolbarButtons(int iButtonSet, int iState) override;
    int iGetToolbarButtonState(int iButtonBit) override;
    void vSetSplashText(const QString& clStrText) override;
    long lAddStatusField(int a, int b, int c, void* pvOut) override;
    // The info line is the main thread's: it names the pages as they are done.
    void vSetInfoText(const QString& clStrText) override;
    void vSetStatusFieldText(long lFieldId, const QString& clStrText) override;
    void vDeleteStatusField(long lFieldId) override;
    void vSetBusy(int iLevel) override;
    QString cStrGetInfoText() override;
    void vGetInfoText(QString& clStrText) override;
    std::unique_ptr<CMenu> pclGetNodeMenu(CTreeViewEntry* pclNode) override;
    void vPostMenuCommand(int iCommandId) override;
    bool fHandleNodeKey(QKeyCombination clKey, CTreeViewEntry* pclNode) override;
    // Request 8 (the currency tables) is answered from the run's facts.
    int iRequest(CVarDatumArray* pclRequest) override;

private:
    CGenerationRunFacts& m_clFacts;
};
