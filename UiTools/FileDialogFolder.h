// Where a file or folder dialog opens when its caller names no folder: in
// the folder the user last chose something in, else in the user's home,
// never in the program's own working folder.
#pragma once

#include <QString>

class QFileDialog;

QString cStrFileDialogStartFolder();
// The dialog opens in the start folder; when the user accepts it, the folder
// of the chosen file (of a folder dialog: the folder shown) is remembered.
void vStartInUsersFolder(QFileDialog& clDialog);
