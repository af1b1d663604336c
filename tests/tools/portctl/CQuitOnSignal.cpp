// The signal handler only writes a byte into a pipe; the event loop reads it.
#include "CQuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Turns SIGTERM and SIGINT into an ordinary quit of the event loop. The pipe is global because a
// signal handler is given no object.
int s_aiPipe[2] = {-1, -1};

void vOnSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t iWritten = ::write(s_aiPipe[1], &c, 1);
}

} // namespace

CQuitOnSignal::CQuitOnSignal()
{
    // O_NONBLOCK keeps the handler from hanging on a full pipe and lets the draining loop end on
    // an empty one. Without a pipe no handler is installed.
    if (::pipe2(s_aiPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_pclNotifier = new QSocketNotifier(s_aiPipe[0], QSocketNotifier::Read, this);
    connect(m_pclNotifier, &QSocketNotifier::activated, this, [] {
        char c = 0;
        while (::read(s_aiPipe[0], &c, 1) == 1) {
        }
        QCoreApplication::quit();
    });
    struct sigaction clAction {};
    clAction.sa_handler = vOnSignal;
    sigemptyset(&clAction.sa_mask);
    clAction.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &clAction, nullptr);
    ::sigaction(SIGINT, &clAction, nullptr);
}

CQuitOnSignal::~CQuitOnSignal()
{
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}
