// The exported entry points of Rowsmith.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithExports.h"

#include "Applikationen/Kestrum/Rowsmith/Dialogs/CSynchronizeDlg.h"
#include "Platform/Internet/COnlineConnection.h"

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
