// What the calling thread last learnt from the internet layer: the number of
// its last internet error and the server's last reply as messages show it,
// which the error text of 12003 shows.
#pragma once

#include <QString>

namespace InternetThreadState {

// The longest reply kept, in characters.
constexpr int s_iReplyLimit = 4096;

unsigned long ulGetLastError();
void vSetLastError(unsigned long ulCode);

QString cStrGetLastReply();
// Keeps the reply as messages show it: at most s_iReplyLimit characters of
// it, in a few lines of a limited length, control characters other than the
// line ends escaped ("\x00").
void vSetLastReply(const QString& clStrReply);

} // namespace InternetThreadState
