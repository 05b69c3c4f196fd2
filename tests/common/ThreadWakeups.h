#pragma once

// How often a thread of this process woke, as the kernel counts it in
// /proc/self/task/<tid>/status: every time a thread that slept (in a wait, a
// sleep, a poll) is woken, its voluntary context switches grow by one.
// Preemptions on a loaded machine count as involuntary switches, and a thread
// that sleeps is never preempted, so the voluntary count of a sleeping thread
// holds however busy the machine is.
//
//     const QList<qint64> earlier = TestSupport::threadsNamed("LightingPlayer");
//     ... start the player ...
//     const auto tid = TestSupport::newThreadNamed("LightingPlayer", earlier);
//     ... see it go idle (a log line, an event) ...
//     QCOMPARE(TestSupport::wakeUpsWhileIdle({*tid}), 0); // over one second

#include "common/TestWait.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <thread>

namespace TestSupport {

inline QByteArray taskFile(qint64 tid, const char *name)
{
    QFile file(QStringLiteral("/proc/self/task/%1/%2").arg(tid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The threads of this process whose system name is `name`.
inline QList<qint64> threadsNamed(const QString &name)
{
    QList<qint64> tids;
    const QStringList entries = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (QString::fromUtf8(taskFile(entry.toLongLong(), "comm").trimmed()) == name)
            tids.append(entry.toLongLong());
    }
    return tids;
}

// The one thread of that name that is not among `earlier` (the threads of
// that name before it was started): other objects' threads of the same name
// may not have ended yet. Waits for it: a thread takes its name once it runs.
inline std::optional<qint64> newThreadNamed(const QString &name, const QList<qint64> &earlier)
{
    std::optional<qint64> found;
    waitUntil([&] {
        QList<qint64> tids = threadsNamed(name);
        tids.removeIf([&](qint64 tid) { return earlier.contains(tid); });
        if (tids.size() == 1)
            found = tids.first();
        return found.has_value();
    });
    return found;
}

// The thread's voluntary context switches so far; -1 once it has ended.
inline qint64 wakeUps(qint64 tid)
{
    for (const QByteArray &line : taskFile(tid, "status").split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

// The thread's state letter from its stat line ('S' sleeping, 'R' running, ...).
inline char threadState(qint64 tid)
{
    const QByteArray stat = taskFile(tid, "stat");
    const qsizetype close = stat.lastIndexOf(')');
    return close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : '?';
}

// Until the thread sleeps and has not woken between two looks; the caller
// has already seen the event after which it must go to sleep for good.
inline bool waitUntilAsleep(qint64 tid, int timeoutMs = 5000)
{
    qint64 seen = -2;
    return waitUntil(
        [&] {
            if (threadState(tid) != 'S')
                return false;
            const qint64 now = wakeUps(tid);
            const bool still = now == seen;
            seen = now;
            return still;
        },
        timeoutMs);
}

// The measuring window itself: a wake-up count is only meaningful over time.
inline void sleepWatching(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Once the threads sleep (see waitUntilAsleep), how many times they woke in
// all over a window of `ms`; -1 when one of them never went to sleep.
inline qint64 wakeUpsWhileIdle(const QList<qint64> &tids, int ms = 1000)
{
    qint64 before = 0;
    for (const qint64 tid : tids) {
        if (!waitUntilAsleep(tid))
            return -1;
        before += wakeUps(tid);
    }
    sleepWatching(ms);
    qint64 after = 0;
    for (const qint64 tid : tids)
        after += wakeUps(tid);
    return after - before;
}

} // namespace TestSupport
