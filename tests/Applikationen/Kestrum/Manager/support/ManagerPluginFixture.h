// A manager plug-in as the manager host drives it: the built library loaded
// through its exports, its view made in a pane, commands sent as the host
// sends them, over a real project database in the test's temporary
// installation. The application interface records what the plug-in asks of
// the application (tool-bar buttons, status fields, requests, renotifies).
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/CMemorySettings.h"
#include "support/RegistryDirFixture.h"

#include <QHash>
#include "Platform/System/CSharedLibrary.h"
#include <QWidget>

#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>

class CDB;
class CManagerHostInterface;

class CManagerTestInterface : public CApplikationInterface {
public:
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override;
    void vSendChanges() override;
    void vRenotifyManager() override { ++m_iRenotified; }
    void vShowToolbarButtons(int iButtonSet, int iState) override;
    int iGetToolbarButtonState(int iButtonBit) override { return m_clButtons.value(iButtonBit); }
    long lAddStatusField(int a, int b, int c, void* pvOut) override;
    void vSetStatusFieldText(long lFieldId, const QString& clStrText) override { m_clStatusFields[lFieldId] = clStrText; }
    void vDeleteStatusField(long lFieldId) override { m_clStatusFields.remove(lFieldId); }
    int iRequest(CVarDatumArray* pclRequest) override;
    std::unique_ptr<CMenu> pclGetNodeMenu(CTreeViewEntry* pclNode) override;
    void vPostMenuCommand(int iCommandId) override;
    bool fHandleNodeKey(QKeyCombination clKey, CTreeViewEntry* pclNode) override;

    // Request 1 answers it (the manager host a popup manager asks for).
    CManagerHostInterface* m_pclManagerHost = nullptr;
    // The reports "table/id/kind" in order, and the deliveries.
    QStringList m_clStrAryChanges;
    int m_iSends = 0;
    int m_iRenotified = 0;
    // Button bit -> the state last set.
    QHash<int, int> m_clButtons;
    QHash<long, QString> m_clStatusFields;
    long m_lLastStatusField = 0;
    // Each request as its elements joined by "/".
    QStringList m_clStrAryRequests;
    // The entries the menu and the keys were asked for: "table/id/ids".
    QStringList m_clStrAryMenuEntries;
    QStringList m_clStrAryKeyEntries;
    // Set: the node menu offers the one command 40100 "Testbefehl". The
    // commands posted, and what runs while the application carries one out.
    bool m_fOfferNodeMenu = false;
    QList<int> m_aiMenuCommands;
    std::function<void()> m_fnDuringMenuCommand;
};

// The scripted interaction; the bound-label warning answered as the test says.
class CManagerTestInteraction : public CScriptedInteraction {
public:
    int iBoundVariableWarning(bool&) override
    {
        ++m_iWarnings;
        return m_iWarningAnswer;
    }
    int m_iWarnings = 0;
    int m_iWarningAnswer = IDCANCEL;
};

struct CManagerCell {
    CManagerCell(const char* pszText) : m_clValue(QString::fromUtf8(pszText)) {}
    CManagerCell(const QString& clStrText) : m_clValue(clStrText) {}
    template <std::integral T>
    CManagerCell(T lNumber) : m_clValue(static_cast<long>(lNumber))
    {
    }
    COleVariant m_clValue;
};
using CManagerValues = std::initializer_list<std::pair<const char*, CManagerCell>>;

class ManagerPluginFixture : public RegistryDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the plug-in, makes its view and sends CMD_INIT.
    void vLoadPlugin(const char* pszLibrary);
    long lAdd(En_DbDataType eTableId, CManagerValues aclValues);
    void vChange(En_DbDataType eTableId, long lId, CManagerValues aclValues);
    // The record through its record class, reporting to the test's interface.
    std::unique_ptr<CDB> pclRecord(En_DbDataType eTableId, long lId);
    long lScalar(const QString& clStrSql);
    QString cStrScalar(const QString& clStrSql);
    // A file below the folder (created with its folders); its path.
    static QString cStrWrite(const QString& clStrFolder, const QString& clStrName, const QByteArray& baContent);

    void vSend(int iCommand);
    void vShow() { vSend(CMD_SHOW); }
    void vNotify(long lTableId, long lRecordId, const QList<long>& alIds = {});
    // CMD_ISHIDEABLE's answer.
    bool fIsHideAble(bool fStay);
    void vToolbar(int iBit);
    void vDataChanged() { vSend(CMD_DbChanged); }
    template <class T = QWidget>
    T* pclControl(const char* pszId) const
    {
        return m_pclView->findChild<T*>(QString::fromLatin1(pszId));
    }
    // The texts of the reports so far, one per line.
    QString cStrReports() const;

    CManagerTestInteraction m_clInteraction;
    CManagerTestInterface m_clInterface;
    CMemorySettings m_clSettings;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllPresentationsHandling m_clAll;
    CKestrumPathHandler m_clPaths;
    CSharedLibrary m_clLibrary;
    std::unique_ptr<QWidget> m_pclPane;
    QWidget* m_pclView = nullptr;
    CManagerInterface* m_pclManager = nullptr;
    CTreeViewEntry m_clEntry;
};
