// Where a file or folder dialog opens when its caller names no folder: in
// the folder the user last chose something in, else in the user's home,
// never in the program's own working folder.
#pragma once

#include <QString>

class QFileDialog;

QString cStrFileDialogStartFolder();
// The dialog opens in the start folder, and its folder is remembered when
// the user accepts it.
void vStartInUsersFolder(QFileDialog& clDialog);
