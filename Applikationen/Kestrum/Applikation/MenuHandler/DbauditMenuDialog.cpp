/*
 * Registers the database check as a function in the shared CMenuDialogs object, so that the menu
 * code can open it without including the Dbaudit header itself.
 */
#include "Applikationen/Kestrum/Applikation/MenuHandler/DbauditMenuDialog.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Dbaudit/DbauditExport.h"

void vRegisterDbauditMenuDialog()
{
    CMenuDialogs::instance().fnShowDbauditDlg = [](CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                                   const QString& clStrPath, bool fSimulate, bool fReferential, bool fObject) {
        // The bytes need a named variable, because constData() points into them for the whole
        // call.
        const QByteArray baPath = clStrPath.toUtf8();
        // The answer counts by its low byte.
        return (fShowDbauditDlg(pclDatabase, pclApplicationInterface, baPath.constData(), fSimulate, fReferential, fObject) & 0xFF) != 0;
    };
}
