// The exported entry points of Rowsmith.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithExports.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CSynchronizeDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CUserDbStructureDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithCommand.h"
#include "UiTools/CWindowInteraction.h"
#include "Platform/Internet/COnlineConnection.h"

// Opens Rowsmith's two dialogs modally for callers outside, each returning only when its dialog
// has closed. The synchronisation is framed by one COnlineConnection, which is asked for a
// connection before the dialog and about hanging up after it. The structure dialog runs inside
// vRunReported and passes back its changed flag.
void vShowSynchronizeDlg(CDaoDatabase* pclProjectDatabase, QWidget* pclParent)
{
    COnlineConnection clOnline;
    // The dialog opens whether or not a connection was made.
    clOnline.fEnsureOnline(pclParent, QStringLiteral("Das Synchronisieren benötigt eine bestehende Onlineverbindung\r\n\r\n"
                                                     "Möchten sie jetzt eine Onlineverbindung herstellen?"));
    CSynchronizeDlg clDialog(pclProjectDatabase, pclParent);
    clDialog.exec();
    clOnline.vAskHangUp(pclParent);
}

bool ShowUserDbStructureDlg(CDaoDatabase* pclProjectDatabase, CApplikationInterface* pclApplicationInterface)
{
    // Declared outside the lambda to survive it; it stays false when building or running the
    // dialog throws.
    bool fChanged = false;
    // No exception crosses the C boundary.
    vRunReported([&] {
        // The cast gives null when the main window is unset or no widget; CWindowInteraction then
        // supplies the parent.
        QWidget* pclParent = pclApplicationInterface ? qobject_cast<QWidget*>(pclApplicationInterface->m_hMainWnd) : nullptr;
        CUserDbStructureDlg clDialog(pclProjectDatabase, pclApplicationInterface, pclParent ? pclParent : CWindowInteraction::pclGetDialogParent());
        clDialog.exec();
        fChanged = clDialog.fGetChanged();
    });
    return fChanged;
}
