/*
 * Wraps one run of the check in a C function: the dialog object lives on the stack for the call,
 * and the protocol path decides whether it is shown or only used to run the check.
 */
#include "Applikationen/Kestrum/Dbaudit/DbauditExport.h"

#include "Applikationen/Kestrum/Dbaudit/CDbauditDlg.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Exception/CKestrumException.h"
#include "UiTools/CWindowInteraction.h"

int fShowDbauditDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, const char* pszProtocolPath,
                    int iSimulate, int iReferential, int iObject)
{
    try {
        // Over the application's main window, else over the active one.
        QWidget* pclParent = pclApplicationInterface ? qobject_cast<QWidget*>(pclApplicationInterface->m_hMainWnd) : nullptr;
        CDbauditDlg clDialog(pclDatabase, pclApplicationInterface, pclParent ? pclParent : CWindowInteraction::pclGetDialogParent());
        // Only the low byte counts: 0x100 switches off, 0x101 switches on.
        clDialog.vSetSwitches((iSimulate & 0xFF) != 0, (iReferential & 0xFF) != 0, (iObject & 0xFF) != 0);
        const QString clStrPath = pszProtocolPath ? QString::fromUtf8(pszProtocolPath) : QString();
        if (clStrPath.isEmpty()) {
            clDialog.exec();
        } else {
            clDialog.fOpenLogFile(clStrPath);
            // The dialog is not shown on this path, so DoDbaudit sets up no event gate and the run
            // cannot be cancelled from the window.
            clDialog.DoDbaudit();
        }
        return clDialog.fGetResult() ? 1 : 0;
    } catch (const CException& clCause) {
        // No exception crosses the C boundary: a protocol that cannot be
        // written is reported here.
        CKestrumException(clCause).ReportError(MB_OK);
        return 0;
    }
}
