// Replays a key on a window of this program as the window system delivers a
// typed one: the modifier keys go down first, the window's shortcuts (menu
// keys, pane keys) see the key before its widgets do, and the modifiers come
// up last, so key hooks that follow Ctrl and Shift see them too.
#pragma once

#include <QKeyCombination>

class QWindow;

void vReplayContainerKey(QWindow& clWindow, QKeyCombination clKey);
