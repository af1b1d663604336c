/*
 * Hands CMenuDialogs a callback that builds the script list for each call, runs it modally and
 * returns true when it was closed with "Beenden". Registration has to come before the callback is
 * used.
 */
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/ObjectScriptDlgRegistration.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptListDlg.h"

void vRegisterObjectScriptListDlg()
{
    CMenuDialogs::instance().fnObjectScriptListDlg = [](CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface,
                                                        QWidget* pclParent) {
        CObjectScriptListDlg clDialog(pclDatabase, pclApplikationInterface, pclParent);
        return clDialog.DoModal() == QDialog::Accepted;
    };
}
