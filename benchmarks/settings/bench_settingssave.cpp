// The GUI thread while the settings file is saved, as a window dragged
// saves its place: the window moved and two values set every 16 ms, through
// the settings file's store as the window's own settings object writes
// them. Beside it the bare window, moved the same way with nothing saved.
// Measured on the thread itself: a 1 ms timer's ticks, the longest gap
// between two (the thread's longest stall) and the 99th percentile of the
// gaps, over 3 s. Each case also on a loaded disk, as a slow one meets it: a
// thread beside it writing and syncing 8 MiB at a time to the same file
// system. Rounds of the four one after the other, so that each meets the
// same load of the machine; the summary sets each beside the bare window
// under the same disk.
//
//     build/benchmarks/settings/bench_settingssave [--rounds=N]

#include "benchmarks/common/BenchSupport.h"
#include "foundation/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRunMs = 3000;
constexpr int kDragStepMs = 16;

struct Stalls
{
    double longestMs = 0;
    double p99Ms = 0;
    double saves = 0;
};

QMap<QString, QList<Stalls>> &results()
{
    static QMap<QString, QList<Stalls>> all;
    return all;
}

// Writes and syncs 8 MiB at a time to a file in `folder` until stopped.
class DiskLoad
{
public:
    explicit DiskLoad(const QString &folder)
        : m_path(QFile::encodeName(folder + QStringLiteral("/load")))
        , m_thread([this] {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0)
                return;
            const QByteArray block(8 * 1024 * 1024, 'l');
            while (!m_stop.load()) {
                if (::pwrite(fd, block.constData(), size_t(block.size()), 0) < 0)
                    break;
                ::fdatasync(fd);
            }
            ::close(fd);
            ::unlink(m_path.constData());
        })
    {
    }
    ~DiskLoad()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    const QByteArray m_path;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

Stalls run(bool saved)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tavrin.ini"));
    CommonUtils::SettingsStore &store = CommonUtils::SettingsStore::of(path);
    QWindow window;
    window.resize(640, 480);
    window.show();
    QList<double> gaps;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const qint64 now = clock.nsecsElapsed();
        gaps.append(double(now - last) / 1e6);
        last = now;
    });
    int step = 0;
    QTimer drag;
    drag.setTimerType(Qt::PreciseTimer);
    QObject::connect(&drag, &QTimer::timeout, &drag, [&] {
        ++step;
        window.setPosition(100 + step % 400, 100 + step % 300);
        if (saved)
            store.change({{QStringLiteral("MainWindow/x"), window.x()}, {QStringLiteral("MainWindow/y"), window.y()}});
    });
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &end, [] { QCoreApplication::exit(0); });
    tick.start(1);
    drag.start(kDragStepMs);
    end.start(kRunMs);
    QCoreApplication::exec();
    tick.stop();
    drag.stop();
    store.flush(std::chrono::seconds(10));
    std::sort(gaps.begin(), gaps.end());
    Stalls stalls;
    if (!gaps.isEmpty()) {
        stalls.longestMs = gaps.last();
        stalls.p99Ms = gaps.at(qsizetype(double(gaps.size() - 1) * 0.99));
    }
    stalls.saves = saved ? step : 0;
    return stalls;
}

void measured(benchmark::State &state, const QString &name, bool saved, bool loaded)
{
    for (auto _ : state) {
        const QTemporaryDir loadFolder;
        std::optional<DiskLoad> load;
        if (loaded)
            load.emplace(loadFolder.path());
        const Stalls stalls = run(saved);
        state.SetIterationTime(stalls.longestMs / 1000.0);
        state.counters["longest_stall_ms"] = stalls.longestMs;
        state.counters["p99_gap_ms"] = stalls.p99Ms;
        state.counters["saves"] = stalls.saves;
        results()[name].append(stalls);
    }
}

void printSummary()
{
    std::printf("\nThe GUI thread while a window drag saves the settings, beside the bare window (medians):\n");
    for (const QString &disk : {QStringLiteral("disk idle"), QStringLiteral("disk loaded")}) {
        const QList<Stalls> bare = results().value(QStringLiteral("bare window, ") + disk);
        const QList<Stalls> saving = results().value(QStringLiteral("settings saved, ") + disk);
        if (bare.isEmpty() || saving.isEmpty())
            continue;
        const auto column = [](const QList<Stalls> &list, double Stalls::*field) {
            QList<double> values;
            for (const Stalls &stalls : list)
                values.append(stalls.*field);
            return BenchSupport::median(values);
        };
        const double floor = column(bare, &Stalls::longestMs);
        const double value = column(saving, &Stalls::longestMs);
        std::printf("  %-12s longest stall %7.2f / %7.2f ms, %.2fx; 99th percentile gap %.2f / %.2f ms\n",
                    qPrintable(disk), value, floor, floor > 0 ? value / floor : 0, column(saving, &Stalls::p99Ms),
                    column(bare, &Stalls::p99Ms));
    }
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = BenchSupport::takeRounds(argc, argv, 5);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int round = 1; round <= rounds; ++round) {
        for (const bool loaded : {false, true}) {
            for (const bool saved : {false, true}) {
                const QString name = QStringLiteral("%1, %2")
                                         .arg(saved ? QStringLiteral("settings saved") : QStringLiteral("bare window"),
                                              loaded ? QStringLiteral("disk loaded") : QStringLiteral("disk idle"));
                const std::string registered = QStringLiteral("%1/%2").arg(name).arg(round).toStdString();
                benchmark::RegisterBenchmark(registered.c_str(), [name, saved, loaded](benchmark::State &state) {
                    measured(state, name, saved, loaded);
                })->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            }
        }
    }
    return BenchSupport::runRegistered(argc, argv, printSummary);
}
