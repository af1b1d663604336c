// Controls the panes of the structure dialog share in their making: buttons
// that Enter does not press, and the timer that checks an entry once the
// user has stopped typing.
#pragma once

#include <QString>

#include <functional>

class QEvent;
class QFormLayout;
class QPushButton;
class QTimer;
class QWidget;

// The id goes into the object name, as for every control.
QPushButton* pclMakeButton(const QString& clStrText, int iId, QWidget* pclParent);
// The settings' "&Übernehmen" (9024) and "&Wiederherstellen" (9023) as the
// form's last row, to the right.
void vAddApplyRestoreRow(QFormLayout* pclForm, QWidget* pclParent, QPushButton*& pclApply, QPushButton*& pclRestore);
// A single-shot timer of the interval that calls fnFired; starting it again
// replaces a pending one.
QTimer* pclMakeCheckTimer(int iMilliseconds, QWidget* pclParent, std::function<void()> fnFired);
// A focus-out event by the user's own move (a click, a key), not because a
// window came up over the pane.
bool fLeftByUser(const QEvent* pclEvent);
