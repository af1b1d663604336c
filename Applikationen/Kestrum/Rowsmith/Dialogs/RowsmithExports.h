// The exports of Rowsmith, resolved by name with C linkage.
#pragma once

class CDaoDatabase;
class QWidget;

extern "C" {
// Runs the data-view synchronisation dialog over the parent, after making
// sure of an online connection.
void vShowSynchronizeDlg(CDaoDatabase* pclProjectDatabase, QWidget* pclParent);
}
