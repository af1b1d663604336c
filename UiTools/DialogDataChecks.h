// Checks of a dialog's entries when it takes them (on OK): a failed check
// shows its message with the exclamation icon, puts the focus back on the
// control and answers false, so the dialog stays open.
#pragma once

#include <QString>

class QWidget;

// Fails when the text is shorter than the minimum; the message gets the
// minimum as its insert %1.
bool DDV_MinLength(const QString& clStrText, int iMinLength, const QString& clStrMessage, QWidget* pclControl = nullptr);
// Fails at the first character that is not a digit; the message is the first
// text, a line feed, and the second text with that character as its insert %1.
bool DDV_DigitsOnly(const QString& clStrText, const QString& clStrMessage, const QString& clStrCharacterMessage,
                    QWidget* pclControl = nullptr);
