// F1 on a dialog opens its topic of the compiled help.
#pragma once

class QWidget;

void vAddDialogHelp(QWidget* pclDialog, int iTopic);
