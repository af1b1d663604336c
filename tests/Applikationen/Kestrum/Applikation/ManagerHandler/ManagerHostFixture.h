// A manager host on a real project database with manager plug-ins staged in
// the manager folder of the run's temporary installation and loaded for
// real, an application whose settings, ports and container-facing services
// the test sets and reads, and the manager pane on the offscreen platform.
// Each test has a registry store of its own.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerHostServices.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/CMemorySettings.h"
#include "support/RegistryDirFixture.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QTabBar>

#include <functional>
#include <memory>

// The application as the host sees it.
class CManagerTestApplication : public CApplikationInterface, public CManagerHostServices {
public:
    CManagerTestApplication() { m_pclSettings = &m_clSettings; }

    int iRequest(CVarDatumArray* pclRequest) override;
    QString cStrGetPortSuffix(char cServerKind) override;
    long lGetPort(char cServerKind) override { return m_clPorts.value(cServerKind); }

    void vSetEntryTitle(const QString& clStrTitle) override { m_clStrTitles.append(clStrTitle); }
    void vSetFocusPositionState(int iPosition, int iState) override { m_clFocusStates.append({iPosition, iState}); }
    void vCycleFocusFrom(int iPosition) override { m_aiFocusCycles.append(iPosition); }
    void vNoteFocusWindow(void*) override {}
    void vUpdateBaudRateField(int iState) override { m_aiBaudRateStates.append(iState); }
    void vUpdateWebRoutingField(int iState) override { m_aiRoutingStates.append(iState); }
    bool fStartWithoutLastManager() override { return m_fSwitchT; }
    bool fEnsurePreviewServer() override { return m_fnEnsurePreviewServer && m_fnEnsurePreviewServer(); }
    // With a delivery set, the data model's reports are queued and sent as the program does.
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override
    {
        if (m_fnSendChanges)
            vQueueChange(eTableId, lRecordId, eKind);
    }
    void vSendChanges() override
    {
        if (m_fnSendChanges)
            m_fnSendChanges();
    }

    CMemorySettings m_clSettings;
    CDaoDatabase* m_pclDatabase = nullptr;
    CAllKnotenHandlerAndManagerHandling* m_pclTables = nullptr;
    QHash<char, long> m_clPorts;
    QStringList m_clStrTitles;
    QList<QPair<int, int>> m_clFocusStates;
    QList<int> m_aiFocusCycles;
    QList<int> m_aiBaudRateStates;
    QList<int> m_aiRoutingStates;
    bool m_fSwitchT = false;
    // What the application does when the host makes sure the preview server is there.
    // Answers whether a port moved, as the application does.
    std::function<bool()> m_fnEnsurePreviewServer;
    // What the application does when the data model sends its queued changes
    // (the navigation's delivery); none: reports are neither queued nor sent.
    std::function<void()> m_fnSendChanges;
};

// Copies a built plug-in into the installation's manager folder under the
// file name (once per run: a loaded library's file is never rewritten).
void vStageManagerPlugin(const QString& clStrBuilt, const QString& clStrFileName);

// Runs a function inside a test manager's handling of each command, with the
// command's code: the test manager notes every code in its view's property
// "commands" before it does anything else, so the host's guard is set.
// The watch ends when it goes.
class CManagerCommandWatch : public QObject {
public:
    CManagerCommandWatch(QWidget* pclView, std::function<void(int)> fnOnCommand);

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    std::function<void(int)> m_fnOnCommand;
};

class ManagerHostFixture : public RegistryDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A row of table Manager.
    long lAddManager(const QString& clStrFileName, const QString& clStrName, long lOrder);
    // An entry offering the managers, each with its type codes.
    static CTreeViewEntry clEntry(long lTableId, long lRecordId,
                                  const QList<QPair<long, QList<std::uint32_t>>>& clManagers);
    // Makes the pane (and shows it) with the host's windows.
    void vMakePane();
    // The view of a manager, null when none was made.
    QWidget* pclView(const QString& clStrFileName) const;
    // The command codes a manager's view received.
    QList<int> clCommands(const QString& clStrFileName) const;
    QStringList clTabTexts() const;
    QTabBar* pclTabs() const;

    CScriptedInteraction m_clInteraction;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clTables;
    CManagerTestApplication m_clApplication;
    std::unique_ptr<CManagerContainer> m_pclHost;
    std::unique_ptr<CManagerFormView> m_pclPane;
};
