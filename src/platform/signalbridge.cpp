/*
 * Sends SIGTERM, SIGINT and SIGHUP through a non-blocking pipe to the event loop. The handler
 * writes one byte per signal, and a QSocketNotifier on the reading end calls readPipe, which emits
 * received for each byte.
 */
#include "signalbridge.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Installed together by setHandler and reset together in the destructor.
constexpr std::array handledSignals{SIGTERM, SIGINT, SIGHUP};
// The writing end of the bridge's pipe; only the async-signal-safe write() touches it.
volatile sig_atomic_t writeEnd = -1;

void forward(int signalNumber)
{
    // write() may change errno, which the interrupted code could be reading.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // -1 before the pipe exists and after the destructor, so a late signal writes nothing.
    if (writeEnd >= 0) [[maybe_unused]]
        const auto written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by these signals restart instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}
} // namespace

SignalBridge::SignalBridge(QObject *parent)
    : QObject(parent)
{
    // Non-blocking, so the handler never waits on a full pipe and readPipe's loop ends when the
    // pipe is empty. If the pipe cannot be made, the handlers are never installed.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalBridge::readPipe);
    setHandler(forward);
}

SignalBridge::~SignalBridge()
{
    // Restores the default dispositions before the pipe closes.
    setHandler(SIG_DFL);
    writeEnd = -1;
    for (int end : m_pipe) {
        if (end >= 0)
            ::close(end);
    }
}

void SignalBridge::readPipe()
{
    unsigned char byte = 0;
    // Drains every pending byte, since several signals may arrive before one notification.
    while (::read(m_pipe[0], &byte, 1) == 1)
        Q_EMIT received(byte);
}
