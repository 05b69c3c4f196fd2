#include "foundation/StreamWriter.h"

#include <condition_variable>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <climits>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/uio.h>
#include <unistd.h>

namespace NvCore {

namespace {

struct Entry
{
    QByteArray line;
    // Dropped between the line before and this one.
    quint64 droppedBefore = 0;
};

// False where the stream takes nothing more (its reader has gone, or it
// was closed).
bool writeAll(int descriptor, const QByteArray &bytes)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, size_t(left));
        if (written > 0) {
            next += written;
            left -= written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        // Someone else made the shared description non-blocking.
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready {descriptor, POLLOUT, 0};
            (void)::poll(&ready, 1, -1);
            continue;
        }
        return false;
    }
    return true;
}

enum class Direct { Written, Queued, NeverHere };

// A write that cannot wait on the reader: the whole line, or nothing where
// the stream has no room now. A stream that cannot be asked so (a terminal,
// a file) is left to the thread, as is a line while a gone reader would end
// the process.
Direct writtenWithoutWaiting(int descriptor, const QByteArray &bytes)
{
    struct sigaction pipeAction {};
    if (::sigaction(SIGPIPE, nullptr, &pipeAction) != 0 || pipeAction.sa_handler != SIG_IGN)
        return Direct::Queued;
    iovec part {const_cast<char *>(bytes.constData()), size_t(bytes.size())};
    for (;;) {
        const ssize_t written = ::pwritev2(descriptor, &part, 1, -1, RWF_NOWAIT);
        if (written == bytes.size())
            return Direct::Written;
        if (written < 0 && errno == EINTR)
            continue;
        // No room now, or the reader gone (which the thread then finds).
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EPIPE))
            return Direct::Queued;
        // A part of the line written would come apart from its rest.
        return Direct::NeverHere;
    }
}

} // namespace

// Shared with the thread, which may outlive the writer while a write blocks.
struct StreamWriter::State
{
    int descriptor = -1;
    qsizetype capacity = 0;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable written;
    std::deque<Entry> queue;
    qsizetype queuedBytes = 0;
    // Dropped after the last line queued.
    quint64 pendingDropped = 0;
    quint64 droppedTotal = 0;
    // Batches written so far, and their count when a flush last gave up.
    quint64 batches = 0;
    quint64 batchesAtTimeOut = ~quint64(0);
    bool writing = false;
    // Whether a line may be written on the caller's thread, where it cannot
    // wait (a pipe that has room).
    bool writesWithoutWaiting = true;
    bool stopping = false;
    bool ended = false;
    bool gone = false;

    [[nodiscard]] bool idle() const
    {
        return gone || ended || (queue.empty() && pendingDropped == 0 && !writing);
    }

    static void run(const std::shared_ptr<State> &state);
};

void StreamWriter::State::run(const std::shared_ptr<State> &state)
{
    State &s = *state;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&s] { return !s.queue.empty() || s.pendingDropped > 0 || s.stopping; });
        if (s.queue.empty() && s.pendingDropped == 0)
            break;
        QByteArray batch;
        batch.reserve(s.queuedBytes + 128);
        for (const Entry &entry : s.queue) {
            if (entry.droppedBefore > 0)
                batch += droppedLine(entry.droppedBefore) + '\n';
            batch += entry.line + '\n';
        }
        s.queue.clear();
        s.queuedBytes = 0;
        // Dropped after every line taken now.
        if (s.pendingDropped > 0)
            batch += droppedLine(std::exchange(s.pendingDropped, 0)) + '\n';
        s.writing = true;
        lock.unlock();
        const bool taken = writeAll(s.descriptor, batch);
        batch.clear();
        lock.lock();
        s.writing = false;
        ++s.batches;
        if (!taken) {
            s.gone = true;
            s.queue.clear();
            s.queuedBytes = 0;
            s.pendingDropped = 0;
            break;
        }
        if (s.idle())
            s.written.notify_all();
    }
    ::close(s.descriptor);
    s.descriptor = -1;
    s.ended = true;
    s.written.notify_all();
}

StreamWriter::StreamWriter(int descriptor, qsizetype capacityBytes) : m_state(std::make_shared<State>())
{
    State &s = *m_state;
    s.capacity = capacityBytes;
    // A descriptor of its own: one the owner closes meanwhile, and reuses,
    // never gets what a blocked write still holds.
    s.descriptor = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
    if (s.descriptor < 0) {
        s.gone = s.ended = true;
        return;
    }
    // Made with every signal blocked, and so it stays: a signal's handler
    // runs on a thread that serves it.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
        std::thread(&State::run, m_state).detach();
    } catch (const std::system_error &) {
        ::close(s.descriptor);
        s.descriptor = -1;
        s.gone = s.ended = true;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

StreamWriter::~StreamWriter()
{
    State &s = *m_state;
    std::unique_lock lock(s.mutex);
    s.stopping = true;
    s.wake.notify_one();
    (void)s.written.wait_for(lock, endBound, [&s] { return s.ended; });
}

void StreamWriter::write(const QByteArray &line)
{
    State &s = *m_state;
    const std::lock_guard lock(s.mutex);
    if (s.gone || s.stopping)
        return;
    const qsizetype size = line.size() + 1;
    // Nothing before it still to write: at once where it cannot wait, so
    // that a reader has each line as it is logged. Up to PIPE_BUF a pipe
    // takes it whole or not at all.
    if (s.writesWithoutWaiting && s.queue.empty() && s.pendingDropped == 0 && !s.writing && size <= PIPE_BUF) {
        const Direct written = writtenWithoutWaiting(s.descriptor, line + '\n');
        if (written == Direct::Written)
            return;
        if (written == Direct::NeverHere)
            s.writesWithoutWaiting = false;
    }
    // One line always fits into an empty queue, whatever its length.
    if (s.queuedBytes > 0 && s.queuedBytes + size > s.capacity) {
        ++s.pendingDropped;
        ++s.droppedTotal;
        return;
    }
    s.queue.push_back({line, std::exchange(s.pendingDropped, 0)});
    s.queuedBytes += size;
    s.wake.notify_one();
}

bool StreamWriter::flush(std::chrono::milliseconds bound)
{
    State &s = *m_state;
    std::unique_lock lock(s.mutex);
    // Still where the last flush gave up on it: the stream has taken nothing
    // since, and a process's end does not wait on it twice.
    if (s.batches == s.batchesAtTimeOut && !s.idle())
        return false;
    if (s.written.wait_for(lock, bound, [&s] { return s.idle(); }))
        return true;
    s.batchesAtTimeOut = s.batches;
    return false;
}

quint64 StreamWriter::dropped() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->droppedTotal;
}

QByteArray StreamWriter::droppedLine(quint64 count)
{
    return "(" + QByteArray::number(count) + (count == 1 ? " line" : " lines")
           + " dropped here: this output was not read)";
}

namespace {

// Enough that a reader which is only slow for a while (a terminal scrolling,
// a loaded machine) loses nothing, also while a firmware installation logs
// each of its chunks; tests make it small to see a stall.
qsizetype standardErrorCapacity()
{
    constexpr qsizetype usual = 16 * 1024 * 1024;
    bool given = false;
    const int asked = qEnvironmentVariableIntValue("TAVRIN_STDERR_QUEUE_BYTES", &given);
    return given && asked >= 1024 && asked <= 64 * 1024 * 1024 ? qsizetype(asked) : usual;
}

} // namespace

StreamWriter &standardErrorWriter()
{
    // Never destroyed: a handler may still log while the process ends.
    static StreamWriter *const writer = [] {
        auto *made = new StreamWriter(STDERR_FILENO, standardErrorCapacity());
        std::atexit([] { (void)standardErrorWriter().flush(StreamWriter::endBound); });
        return made;
    }();
    return *writer;
}

} // namespace NvCore
