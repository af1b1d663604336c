/*
 * Keeps the last error number and the last server reply in thread-local variables, so one thread's
 * failure never overwrites what another is about to report.
 */
#include "Platform/Internet/InternetThreadState.h"

#include "Platform/Internet/ServerText.h"

namespace {

thread_local unsigned long t_ulLastError = 0;
thread_local QString t_clStrLastReply;

} // namespace

namespace InternetThreadState {

unsigned long ulGetLastError()
{
    return t_ulLastError;
}

void vSetLastError(unsigned long ulCode)
{
    t_ulLastError = ulCode;
}

QString cStrGetLastReply()
{
    return t_clStrLastReply;
}

void vSetLastReply(const QString& clStrReply)
{
    // The cut comes before the escaping, so the limit counts characters as received.
    t_clStrLastReply = ServerText::cStrReplyForMessages(clStrReply.left(s_iReplyLimit));
}

} // namespace InternetThreadState
