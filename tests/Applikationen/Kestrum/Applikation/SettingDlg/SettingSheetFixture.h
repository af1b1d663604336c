// A settings sheet on a real settings store (the test's own registry folder),
// a real project database and an application that serves the currency table
// and the ports, with a scripted interaction that records every message.
#pragma once

#include "Applikationen/Kestrum/Applikation/Kestrum/CApplicationSettingsAccess.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/CCurrencyTable.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingSheet.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "support/RegistryDirFixture.h"

#include <QMap>
#include <QTabWidget>

#include <memory>

inline QWidget* pclShownPage(CSettingSheet& clSheet)
{
    return clSheet.findChild<QTabWidget*>()->currentWidget();
}

// The sheet's tabs, in their order.
enum ESettingTab : int { s_iTabGeneration, s_iTabBackup, s_iTabWebServer, s_iTabWebRouting, s_iTabDirectories };

class CSheetTestInterface : public CApplikationInterface {
public:
    long lGetPort(char cServerKind) override { return m_clPorts.value(cServerKind); }
    int iRequest(CVarDatumArray* pclRequest) override;
    void vRenotifyManager() override { ++m_iRenotified; }

    QMap<char, long> m_clPorts;
    CCurrencyTable m_clCurrencies;
    int m_iRenotified = 0;
};

class SettingSheetFixture : public RegistryDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new sheet, as the menu command builds it.
    CSettingSheet& clNewSheet();
    // A new sheet on the screen with the tab's page shown, laid out so that
    // clicks reach its controls.
    CSettingSheet& clNewSheetShowing(int iTab);
    // A control of the shown page (pages share ids).
    template <typename Widget>
    Widget* pclControl(const char* pszId) const
    {
        Widget* pclWidget = pclShownPage(*m_pclSheet)->findChild<Widget*>(QString::fromLatin1(pszId));
        EXPECT_NE(pclWidget, nullptr) << pszId;
        return pclWidget;
    }
    QStringList clStrAryMessages() const;
    CApplicationSettingsAccess& clSettings() { return *m_pclSettings; }

    CScriptedInteraction m_clInteraction;
    CDaoDatabase m_clDatabase;
    CKestrumPathHandler m_clPaths;
    std::unique_ptr<CApplicationSettingsAccess> m_pclSettings;
    CSheetTestInterface m_clInterface;
    std::unique_ptr<CSettingSheet> m_pclSheet;
};
