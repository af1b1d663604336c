// The button row most dialogs end with: "OK" (id 1, the default button) and
// "Abbrechen" (id 2) side by side at the lower right, wired to accept and reject.
#pragma once

class QDialog;
class QHBoxLayout;

QHBoxLayout* pclOkCancelRow(QDialog* pclDialog);
