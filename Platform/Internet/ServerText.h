// Text a server sent, as messages and protocols show it: control characters
// escaped ("\x00"), so that none reaches a window or a log as it came, and a
// reply cut to a few lines of a readable length.
#pragma once

#include <QString>

namespace ServerText {

// Every control character, line ends too, escaped.
QString cStrEscaped(const QString& clStrText);
// A reply: its line ends kept, other control characters escaped, at most a
// few lines, each of a limited length; a cut is marked "…".
QString cStrReplyForMessages(const QString& clStrReply);

} // namespace ServerText
