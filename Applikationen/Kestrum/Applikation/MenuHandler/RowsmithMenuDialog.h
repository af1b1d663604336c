// The structure dialog of the user database from the library Rowsmith,
// registered as the main menu's dialog of "&Interne Datenbank..." (command
// 40511). The application answers the dialog which file the user database is.
#pragma once

class CApplikationInterface;

void vRegisterRowsmithMenuDialog(CApplikationInterface* pclApplicationInterface);
