// Makes the object-script list the program's dialog for "&Skripte...".
#pragma once

void vRegisterObjectScriptListDlg();
