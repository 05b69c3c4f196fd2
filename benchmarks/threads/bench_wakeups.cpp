// The cost of thread wake-ups, measured as process CPU per cycle, so the
// stacks' own figures can be read against it:
// - the main thread sleeping one frame period (40 ms) and waking;
// - a thread that sleeps a frame period and posts to the main thread's
//   event loop each time, as the lighting player hands its frames over;
// - a main-thread timer at the frame period, the least one frame can cost;
// - a queued round trip main -> worker -> main through Qt event loops, and
//   the same through a condition variable.

#include "benchmarks/common/BenchSupport.h"

#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

void reportPerCycle(benchmark::State &state, double cpuSeconds, double cycles)
{
    state.counters["cpu_us_per_cycle"] = benchmark::Counter(cpuSeconds * 1e6 / cycles);
}

void BM_FrameSleep(benchmark::State &state)
{
    const double start = BenchSupport::processCpuSeconds();
    // The sleep is what is measured, not a wait for something.
    for (auto _ : state)
        std::this_thread::sleep_for(40ms);
    reportPerCycle(state, BenchSupport::processCpuSeconds() - start, double(state.iterations()));
}
BENCHMARK(BM_FrameSleep)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

// Two wakes a frame: the sleeper's and the main thread's.
void BM_FrameSleepAndPost(benchmark::State &state)
{
    QObject receiver;
    std::atomic<int> received = 0;
    std::atomic<bool> stop = false;
    std::thread sleeper([&] {
        while (!stop) {
            // The frame period the player sleeps: what is measured.
            std::this_thread::sleep_for(40ms);
            QMetaObject::invokeMethod(&receiver, [&received] { ++received; }, Qt::QueuedConnection);
        }
    });
    const double start = BenchSupport::processCpuSeconds();
    for (auto _ : state) {
        const int next = received + 1;
        while (received < next)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    reportPerCycle(state, BenchSupport::processCpuSeconds() - start, double(state.iterations()));
    stop = true;
    sleeper.join();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_FrameSleepAndPost)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MainTimer(benchmark::State &state)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
    timer.start(40);
    const double start = BenchSupport::processCpuSeconds();
    for (auto _ : state) {
        const int next = ticks + 1;
        while (ticks < next)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    reportPerCycle(state, BenchSupport::processCpuSeconds() - start, double(state.iterations()));
}
BENCHMARK(BM_MainTimer)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_QueuedRoundTrip(benchmark::State &state)
{
    QThread worker;
    worker.start();
    QObject remote;
    remote.moveToThread(&worker);
    QObject local;
    const double start = BenchSupport::processCpuSeconds();
    for (auto _ : state) {
        bool back = false;
        QMetaObject::invokeMethod(&remote, [&local, &back] {
            QMetaObject::invokeMethod(&local, [&back] { back = true; }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        while (!back)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    reportPerCycle(state, BenchSupport::processCpuSeconds() - start, double(state.iterations()));
    worker.quit();
    worker.wait();
}
BENCHMARK(BM_QueuedRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ConditionRoundTrip(benchmark::State &state)
{
    std::mutex mutex;
    std::condition_variable condition;
    int turn = 0;
    bool stop = false;
    std::thread other([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            condition.wait(lock, [&] { return turn == 1 || stop; });
            if (stop)
                return;
            turn = 0;
            condition.notify_all();
        }
    });
    const double start = BenchSupport::processCpuSeconds();
    const double switchesStart = BenchSupport::processContextSwitches();
    for (auto _ : state) {
        std::unique_lock lock(mutex);
        turn = 1;
        condition.notify_all();
        condition.wait(lock, [&] { return turn == 0; });
    }
    reportPerCycle(state, BenchSupport::processCpuSeconds() - start, double(state.iterations()));
    state.counters["switches_per_cycle"] =
        (BenchSupport::processContextSwitches() - switchesStart) / double(state.iterations());
    {
        const std::lock_guard lock(mutex);
        stop = true;
    }
    condition.notify_all();
    other.join();
}
BENCHMARK(BM_ConditionRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A batch of eight handed to another thread and back, the bare shape of
// eight requests in flight: the caller queues eight items (waking the other
// thread with the first), the other thread takes what is queued and answers
// each item, and the caller waits until all eight are answered. The floor
// that eight requests in flight share, per item ("us_per_item").
void BM_ConditionBatchRoundTrip(benchmark::State &state)
{
    const int batch = int(state.range(0));
    std::mutex mutex;
    std::condition_variable filled;
    std::condition_variable answered;
    int queued = 0;
    int done = 0;
    bool stop = false;
    std::thread other([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            filled.wait(lock, [&] { return queued > 0 || stop; });
            if (stop)
                return;
            const int taken = std::exchange(queued, 0);
            for (int i = 0; i < taken; ++i) {
                ++done;
                answered.notify_all();
            }
        }
    });
    const double start = BenchSupport::processCpuSeconds();
    const double switchesStart = BenchSupport::processContextSwitches();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::unique_lock lock(mutex);
        done = 0;
        for (int i = 0; i < batch; ++i) {
            if (queued++ == 0)
                filled.notify_one();
        }
        answered.wait(lock, [&] { return done == batch; });
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = BenchSupport::processCpuSeconds() - start;
    const double items = double(state.iterations()) * batch;
    reportPerCycle(state, cpu, double(state.iterations()));
    state.counters["us_per_item"] = wall * 1e6 / items;
    state.counters["cpu_us_per_item"] = cpu * 1e6 / items;
    state.counters["switches_per_cycle"] =
        (BenchSupport::processContextSwitches() - switchesStart) / double(state.iterations());
    {
        const std::lock_guard lock(mutex);
        stop = true;
    }
    filled.notify_all();
    other.join();
}
BENCHMARK(BM_ConditionBatchRoundTrip)->Arg(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
