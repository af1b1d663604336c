// The consistency check of the database library Dbaudit, registered as the
// main menu's dialog of "&Datenbankprüfung..." (command 40509).
#pragma once

void vRegisterDbauditMenuDialog();
