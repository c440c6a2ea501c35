/*
 * Carries a signal from its handler to the event loop through a socket pair. The handler writes
 * one byte to m_fds[0]; the notifier on m_fds[1] then runs Drain, which emits SessionEnding
 * outside the handler.
 */
#include "SessionEndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// Where the handler writes; only async-signal-safe calls touch it.
volatile sig_atomic_t g_writeFd = -1;
struct sigaction g_previous[std::size(kSignals)];

extern "C" void NoteSessionEnd(int /*signal*/) {
    // write() may change errno under the code that was interrupted.
    const int savedErrno = errno;
    const char byte = 1;
    if (g_writeFd >= 0) {
        // A full pipe already holds a note: nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(g_writeFd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

SessionEndSignals::SessionEndSignals(QObject* parent) : QObject(parent) {
    // Returning early leaves m_notifier null, which makes IsActive() false and the destructor do
    // nothing.
    if (g_writeFd >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_fds) != 0)
        return;
    // Set before the handlers, so the first signal already has somewhere to write.
    g_writeFd = m_fds[0];
    struct sigaction action {};
    action.sa_handler = NoteSessionEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    m_notifier = new QSocketNotifier(m_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionEndSignals::Drain);
}

SessionEndSignals::~SessionEndSignals() {
    if (!m_notifier)
        return;
    // Handlers go back first, so none writes to a closed descriptor.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_writeFd = -1;
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void SessionEndSignals::Drain() {
    char bytes[16];
    bool arrived = false;
    // The socket does not block, so read() fails once it is empty. Several signals waiting
    // together give one SessionEnding.
    while (::read(m_fds[1], bytes, sizeof bytes) > 0)
        arrived = true;
    if (arrived)
        emit SessionEnding();
}
