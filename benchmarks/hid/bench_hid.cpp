// The real hidapi path over a umockdev hidraw node, with a reader thread
// blocked in reads as the USB transport keeps one: how long a write takes
// while the reader waits, and how often the idle reader wakes up.
// Run under umockdev-wrapper.

#include "hid/HidDevice.h"

#include "hid/HidTestBed.h"

#include "benchmarks/common/BenchSupport.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The transport reader's time-out.
constexpr int kReadTimeoutMs = 50;

struct Bench
{
    HidTestBed bed;
    QString node;
    std::shared_ptr<NvHid::HidDevice> device;
    int deviceSide = -1;

    Bench()
    {
        const QString usb = bed.addUsbDevice({QStringLiteral("1-2")});
        node = bed.addHidInterface(usb, 0, 0, HidTestBed::vendorDescriptor(1));
        NvHid::HidDeviceParameters parameters;
        parameters.outputReportSize = 64;
        parameters.inputReportSize = 64;
        device = NvHid::HidDevice::open(NvHid::UsbEndpoint{0xff00, 1, node}, parameters);
        deviceSide = bed.deviceSide(node);
    }
};

// Keeps a thread in device->read() as the transport does, until stopped.
class Reader
{
public:
    explicit Reader(NvHid::HidDevice &device)
        : m_thread([this, &device] {
            m_tid = pid_t(::syscall(SYS_gettid));
            m_started = true;
            while (!m_stop)
                (void)device.read(kReadTimeoutMs);
        })
    {
        while (!m_started)
            std::this_thread::yield();
    }

    ~Reader()
    {
        m_stop = true;
        m_thread.join();
    }

    // Returns once the reader has gone to sleep in its read: the kernel
    // counts a voluntary switch when it blocks.
    void waitUntilBlocked() const
    {
        const long before = wakeUps();
        while (wakeUps() == before)
            std::this_thread::yield();
    }

    // Times the reader thread was woken: its voluntary context switches.
    long wakeUps() const
    {
        std::ifstream status("/proc/self/task/" + std::to_string(m_tid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                return std::stol(line.substr(24));
        }
        return -1;
    }

private:
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_started = false;
    std::atomic<pid_t> m_tid = 0;
    std::thread m_thread;
};

// Empties the device side of the node, so writes never fill its buffer.
void drain(int fd)
{
    char buffer[4096];
    pollfd entry{fd, POLLIN, 0};
    while (::poll(&entry, 1, 0) > 0 && ::read(fd, buffer, sizeof buffer) > 0) {
    }
}

void BM_WriteWhileReaderWaits(benchmark::State &state)
{
    Bench bench;
    if (!bench.device) {
        state.SkipWithError("the node does not open; run under umockdev-wrapper");
        return;
    }
    Reader reader(*bench.device);
    const QByteArray report(64, '\x11');
    reader.waitUntilBlocked();
    for (auto _ : state) {
        if (!bench.device->write(report)) {
            state.SkipWithError("write failed");
            break;
        }
        state.PauseTiming();
        drain(bench.deviceSide);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteWhileReaderWaits)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_IdleReaderWakeUpsPerSecond(benchmark::State &state)
{
    Bench bench;
    if (!bench.device) {
        state.SkipWithError("the node does not open; run under umockdev-wrapper");
        return;
    }
    Reader reader(*bench.device);
    double perSecond = 0;
    for (auto _ : state) {
        const long before = reader.wakeUps();
        const auto start = std::chrono::steady_clock::now();
        // What is measured is a second of idling itself.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        perSecond = double(reader.wakeUps() - before) / seconds;
    }
    state.counters["wakeups_per_s"] = perSecond;
}
BENCHMARK(BM_IdleReaderWakeUpsPerSecond)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
