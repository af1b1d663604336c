/*
 * Registers the user database's structure dialog in the shared CMenuDialogs object; the stored
 * function keeps the raw interface pointer, which must stay valid while it can be called.
 */
#include "Applikationen/Kestrum/Applikation/MenuHandler/RowsmithMenuDialog.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithExports.h"

void vRegisterRowsmithMenuDialog(CApplikationInterface* pclApplicationInterface)
{
    CMenuDialogs::instance().fnShowUserDbStructureDlg = [pclApplicationInterface](CDaoDatabase* pclDatabase) {
        return ShowUserDbStructureDlg(pclDatabase, pclApplicationInterface);
    };
}
