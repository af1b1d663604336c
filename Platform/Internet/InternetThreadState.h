// What the calling thread last learnt from the internet layer: the number of
// its last internet error and the server's complete last reply (all lines,
// as they came), which the error text of 12003 shows.
#pragma once

#include <QString>

namespace InternetThreadState {

// The longest reply kept, in characters.
constexpr int s_iReplyLimit = 4096;

unsigned long ulGetLastError();
void vSetLastError(unsigned long ulCode);

QString cStrGetLastReply();
// Keeps at most s_iReplyLimit characters.
void vSetLastReply(const QString& clStrReply);

} // namespace InternetThreadState
