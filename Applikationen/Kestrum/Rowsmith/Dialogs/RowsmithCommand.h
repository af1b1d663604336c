// The one place where a command of Rowsmith's windows ends when it fails:
// the error is reported with an OK button and the window stays usable.
#pragma once

#include <functional>

class QString;

void vRunReported(const std::function<void()>& fnCommand);

// A message box with the caption "Fehler" and an OK button; nothing for an empty text.
void vShowErrorMessage(const QString& clStrMessage);
// A Yes/No question; true on Yes.
bool fAskYesNo(const QString& clStrQuestion, const QString& clStrCaption);
// The warning beep of refused input.
void vWarningBeep();
