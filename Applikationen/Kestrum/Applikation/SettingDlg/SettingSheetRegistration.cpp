/*
 * Installs a callback that runs the settings sheet modally and returns its result as an unsigned
 * number, with 0 for a cancelled sheet.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/SettingSheetRegistration.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingSheet.h"

void vRegisterSettingSheet()
{
    CMenuDialogs::instance().fnSettingSheet = [](QWidget* pclParent, CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface) {
        CSettingSheet clSheet(QStringLiteral("Grundeinstellungen"), pclParent);
        // Both pointers are set before the sheet runs, because CWebServerPage::vInitPage asks the
        // interface for the actual ports.
        clSheet.m_pclDatabase = pclDatabase;
        clSheet.m_pclApplikationInterface = pclInterface;
        const int iResult = clSheet.iDoModal();
        // Cancel (2) changed nothing that needs renewing.
        return iResult == 2 ? 0u : static_cast<unsigned>(iResult);
    };
}
