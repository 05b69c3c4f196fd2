#include "app/QuitOnSignal.h"

#include "foundation/Logging.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

NV_LOGGING_CATEGORY(lcQuitOnSignal, "app.signals")

namespace {

int wakeFds[2] = {-1, -1};

// In the order of QuitOnSignal's own arrays.
constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe work here: one byte wakes the event loop. Where it
// does not listen any more the byte stays unread, or is dropped once the
// socket is full.
void onSignal(int signal)
{
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::send(wakeFds[0], &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
}

// Caught once the quit is complete, and dropped.
void afterTheQuit(int) {}

} // namespace

QuitOnSignal::QuitOnSignal(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0) {
        qCWarning(lcQuitOnSignal) << "Cannot watch for termination signals";
        return;
    }
    auto *notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        if (::read(wakeFds[1], &byte, 1) != 1)
            return;
        // One quit: the end of a session may send SIGHUP and SIGTERM at once,
        // and a quit asked again while one runs would close the windows
        // under its writes.
        if (m_requested || m_quitting) {
            qCInfo(lcQuitOnSignal) << "Signal" << int(byte) << "while the quit is under way";
            return;
        }
        m_requested = true;
        qCInfo(lcQuitOnSignal) << "Quit on signal" << int(byte);
        m_quit();
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_quitting = true; });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    static_assert(std::size(quitSignals) == signalCount);
    for (std::size_t i = 0; i < std::size(quitSignals); ++i) {
        if (::sigaction(quitSignals[i], nullptr, &m_before[i]) != 0)
            continue;
        if (quitSignals[i] == SIGHUP && m_before[i].sa_handler == SIG_IGN) {
            qCInfo(lcQuitOnSignal) << "SIGHUP ignored, as the program was started";
            continue;
        }
        m_taken[i] = ::sigaction(quitSignals[i], &action, nullptr) == 0;
    }
}

QuitOnSignal::~QuitOnSignal()
{
    // The default actions given back here would let a signal of the session's
    // end, arriving between here and the process's end, end it with the
    // signal's status after a complete quit. The wake sockets stay open: a
    // handler may be running on another thread.
    struct sigaction dropped = {};
    dropped.sa_handler = afterTheQuit;
    sigemptyset(&dropped.sa_mask);
    dropped.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(quitSignals); ++i) {
        if (m_taken[i])
            ::sigaction(quitSignals[i], &dropped, nullptr);
    }
}
