// The OK and "Abbrechen" buttons of the publication's dialogs, with the ids
// 1 and 2 as their names; OK is the default and calls the dialog's accept.
#pragma once

class QDialog;
class QWidget;

// The caller places the box in its layout.
QWidget* pclOkCancelButtons(QDialog& clDialog);
