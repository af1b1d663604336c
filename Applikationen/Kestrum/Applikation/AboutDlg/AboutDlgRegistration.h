// Makes the about box the program's dialog for the about command.
#pragma once

void vRegisterAboutDlg();
