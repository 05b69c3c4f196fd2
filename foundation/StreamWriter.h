#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <memory>

namespace NvCore {

// Writes lines to a descriptor (standard error) on a thread of its own, so
// that a reader that stops reading (a pager left on its first page, a
// terminal paused by Ctrl+S) never holds up a thread that logs. What does
// not fit into the bounded queue while the stream takes nothing is dropped,
// and how many lines were is said in one line once it takes again. A stream
// whose reader has gone gets nothing more. Where nothing waits before it
// and the stream is a pipe with room, a line is written at once on the
// caller's thread, without waiting: a reader has it as it is logged.
//
// The descriptor is duplicated, never changed: its open file description is
// shared with the terminal or the parent. The thread ignores signals.
class StreamWriter
{
public:
    static constexpr qsizetype defaultCapacity = 64 * 1024;

    explicit StreamWriter(int descriptor, qsizetype capacityBytes = defaultCapacity);
    // Waits at most `endBound` for what is queued; a thread still blocked
    // then is left to end with the process.
    ~StreamWriter();
    StreamWriter(const StreamWriter &) = delete;
    StreamWriter &operator=(const StreamWriter &) = delete;

    // `line` without its line feed.
    void write(const QByteArray &line);
    // True once everything given so far is written (or the reader has gone);
    // false after `bound`.
    bool flush(std::chrono::milliseconds bound);
    // Lines dropped so far.
    [[nodiscard]] quint64 dropped() const;

    // The line said where `count` lines were dropped.
    [[nodiscard]] static QByteArray droppedLine(quint64 count);

    static constexpr std::chrono::milliseconds endBound {2000};

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The process's standard error, made on first use and kept to the end;
// a last bounded flush runs at exit. Its queue holds 16 MiB, or
// TAVRIN_STDERR_QUEUE_BYTES (1 KiB to 64 MiB).
StreamWriter &standardErrorWriter();

} // namespace NvCore
