/*
 * Puts a function into the shared CMenuDialogs object; each call builds a fresh about box, sets
 * its two pointers and runs it, so no dialog outlives its call.
 */
#include "Applikationen/Kestrum/Applikation/AboutDlg/AboutDlgRegistration.h"

#include "Applikationen/Kestrum/Applikation/AboutDlg/CAboutDlg.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"

void vRegisterAboutDlg()
{
    CMenuDialogs::instance().fnAboutDlg = [](CApplikationInterface* pclInterface, CDaoDatabase* pclDatabase, QWidget* pclParent) {
        CAboutDlg clDialog(pclParent);
        clDialog.m_pclApplikationInterface = pclInterface;
        clDialog.m_pclDatabase = pclDatabase;
        clDialog.DoModal();
    };
}
