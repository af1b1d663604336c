// The exports of Rowsmith, resolved by name with C linkage.
#pragma once

class CApplikationInterface;
class CDaoDatabase;
class QWidget;

extern "C" {
// Runs the structure dialog of the user database over the application's main
// window; the application answers which file that is. True when a table or
// a field was created, changed, deleted or reordered.
bool ShowUserDbStructureDlg(CDaoDatabase* pclProjectDatabase, CApplikationInterface* pclApplicationInterface);
// Runs the data-view synchronisation dialog over the parent, after making
// sure of an online connection.
void vShowSynchronizeDlg(CDaoDatabase* pclProjectDatabase, QWidget* pclParent);
}

using FnShowUserDbStructureDlg = bool (*)(CDaoDatabase*, CApplikationInterface*);
