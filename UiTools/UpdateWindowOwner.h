// The online update's window stays above all other windows, so the programs
// it starts (the container it starts again, the engine switch) would show
// their messages behind it. The update names its window in the environment
// those programs inherit; a message of theirs without a window of its own
// then belongs to that window while the update runs, and the window manager
// keeps it in front of it.
#pragma once

class QWidget;

// Called by the update program once its window is shown.
void vPublishUpdateWindow(const QWidget& clUpdateWindow);

// Makes a message without an owner belong to the update's window, where a
// running update named one and the platform places windows of other programs.
void vAttachToUpdateWindow(QWidget& clMessage);
