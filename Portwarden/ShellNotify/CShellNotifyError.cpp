// The tray icon's error texts.
#include "Portwarden/ShellNotify/CShellNotifyError.h"

// Chooses the message text by kind and sets it through vSetMessage; the id is written into the
// LoadIcon and UnknownId texts, while Notify ignores it.
CShellNotifyError::CShellNotifyError(Kind eKind, unsigned uiId)
{
    switch (eKind) {
    case Kind::Notify: vSetMessage("Fehler beim Setzen des Icons in der Statusleiste."); break;
    case Kind::LoadIcon: vSetMessage(QStringLiteral("Fehler bei LoadIcon mit der ID :%1").arg(uiId)); break;
    case Kind::UnknownId:
        vSetMessage(QStringLiteral("Unbekannte Id für die Darstellung eines Icons.\r\nID :%1").arg(uiId));
        break;
    }
}
