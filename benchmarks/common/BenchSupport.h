#pragma once

// What the host-stack benchmarks share: the process CPU clock and a main()
// that gives them the Qt application their facades need.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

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
