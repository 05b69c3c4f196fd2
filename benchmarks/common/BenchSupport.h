#pragma once

// What the host-stack benchmarks share: the process CPU clock and a main()
// that gives them the Qt application their facades need.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace BenchSupport {

// CPU time of the whole process (all threads: the adapter's and the
// emulator's included), in seconds.
inline double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Voluntary context switches of the whole process so far (every thread's, as
// /proc counts them; threads that ended are not counted): a thread that
// sleeps and is woken switches once. Preemptions on a loaded machine are
// not counted.
inline double processContextSwitches()
{
    double switches = 0;
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + tid + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
        }
    }
    return switches;
}

// The middle value (the upper one of an even count), 0 for none.
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The median of one field of each run.
template<typename Run>
double medianOf(const QList<Run> &runs, double Run::*field)
{
    QList<double> values;
    for (const Run &run : runs)
        values.append(run.*field);
    return median(values);
}

// A summary's line: a figure beside the same figure of the floor it is
// measured against, and their ratio.
inline void printBeside(const char *what, double value, double floor, const char *unit, int indent = 2)
{
    std::printf("%*s%-28s %8.2f / %8.2f %s, %.2fx\n", indent, "", what, value, floor, unit,
                floor > 0 ? value / floor : 0);
}

// Runs the event loop until `done` (checked between events), for two
// minutes at the most; false where it never was.
inline bool waitForEvents(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 120000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// "--rounds=N" taken out of the arguments: N, or `fallback` without it.
inline int takeRounds(int &argc, char **argv, int fallback)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrncmp(argv[i], "--rounds=", 9) != 0)
            continue;
        const int rounds = std::max(1, std::atoi(argv[i] + 9));
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        return rounds;
    }
    return fallback;
}

// Runs the registered benchmarks, then `summary` (a report of its own
// beside the benchmark's), inside the application object the caller made.
inline int runRegistered(int argc, char **argv, const std::function<void()> &summary = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (summary)
        summary();
    return 0;
}

// Runs the registered benchmarks inside a QCoreApplication.
inline int runWithApplication(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runRegistered(argc, argv);
}

} // namespace BenchSupport
