#pragma once

// What the host-stack benchmarks share: the process CPU clock and a main()
// that gives them the Qt application their facades need.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <ctime>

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

// Runs the registered benchmarks inside a QCoreApplication.
inline int runWithApplication(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
