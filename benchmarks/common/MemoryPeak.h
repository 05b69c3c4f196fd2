#pragma once

// The most memory a piece of work held above what the process held before
// it: RssAnon (the process's own pages, as the other benches print it),
// sampled by a thread of its own every millisecond, and VmHWM, the kernel's
// peak of the whole resident set, set back at the start.

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace BenchSupport {

// A field of /proc/self/status in KiB, -1 where missing.
inline double statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

class MemoryPeak
{
public:
    MemoryPeak()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_anonAtStart = statusKiB("RssAnon");
        m_residentAtStart = statusKiB("VmRSS");
        m_peakAnon = m_anonAtStart;
        m_sampler = std::thread([this] {
            while (!m_stop.load()) {
                const double anon = statusKiB("RssAnon");
                double seen = m_peakAnon.load();
                while (anon > seen && !m_peakAnon.compare_exchange_weak(seen, anon)) {
                }
                // The sampling's period: what is measured is the work's peak.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~MemoryPeak() { stop(); }
    MemoryPeak(const MemoryPeak &) = delete;
    MemoryPeak &operator=(const MemoryPeak &) = delete;

    void stop()
    {
        if (!m_sampler.joinable())
            return;
        m_stop = true;
        m_sampler.join();
        m_hwmRise = statusKiB("VmHWM") - m_residentAtStart;
    }
    // In MiB, once stopped.
    double anonRiseMiB() const { return (m_peakAnon.load() - m_anonAtStart) / 1024.0; }
    double residentRiseMiB() const { return m_hwmRise / 1024.0; }

private:
    double m_anonAtStart = 0;
    double m_residentAtStart = 0;
    double m_hwmRise = 0;
    std::atomic<double> m_peakAnon {0};
    std::atomic<bool> m_stop {false};
    std::thread m_sampler;
};

} // namespace BenchSupport
