// The help folder of an action lives below the help folder's "Aktionen" and
// is named by the action's HelpDir. A rename moves it; the move never leaves
// "Aktionen" (an imported HelpDir may be a path) and never replaces a folder.
#pragma once

#include <QString>

// Whether the HelpDir names one folder directly below "Aktionen".
bool fIsPlainHelpDir(const QString& clStrHelpDir);
// Moves <Aktionen>/<old> to <Aktionen>/<new>; a failure (also a target that
// exists) is raised as an operating-system error naming the old folder.
void vMoveHelpFolder(const QString& clStrAktionenFolder, const QString& clStrOldHelpDir, const QString& clStrNewHelpDir);
