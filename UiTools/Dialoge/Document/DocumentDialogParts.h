// What the action and document dialogs share: a label naming its control,
// the separator line above the buttons, and the report of a failure of
// their OK processing.
#pragma once

class CApplikationInterface;
class CException;
class QFrame;
class QLabel;
class QWidget;

// The label with its mnemonic, leading to the control.
QLabel* pclDocumentDialogLabel(const char* pszText, QWidget* pclBuddy, QWidget* pclParent);
QFrame* pclDocumentDialogSeparator(QWidget* pclParent);
// The failure, completed by the application interface (when there is one),
// in the message dialog; the dialog that asks stays open.
void vReportDocumentDialogFailure(const CException& clFailure, CApplikationInterface* pclApplicationInterface);
