// The program's start-up, measured from outside as a user meets it: from
// the fork to the main window being mapped (exposed) and to its first
// frame, VmRSS and PSS 5 s after that frame, and the CPU it takes during
// the 10 s after those. On a virtual X server of its own (Mesa's software
// OpenGL) and on the offscreen platform, without devices and with two
// emulated ones, each 5 times after one run that is not counted (it creates
// the profiles of a first start). Beside it the floor, measured the same
// way: a bare Qt Quick window. A summary with min/median/max and the
// ratios to the floor follows the benchmark's own report.
//
//     build/benchmarks/app/bench_startup [--benchmark_filter=offscreen]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

constexpr int runs = 5;
constexpr int settleMs = 5000;
constexpr int idleMs = 10000;

struct Sample
{
    double mapSeconds = 0;
    double frameSeconds = 0;
    double rssMiB = 0;
    double pssMiB = 0;
    double cpuMs = 0;
};

struct Config
{
    QString name;
    QString program;
    QStringList arguments;
    bool xvfb = false;
    bool floor = false;
};

// A virtual X server for the runs that need one; it picks a free display.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1600x1000x24")});
        m_server.setChildProcessModifier([fd = fds[1]] { ::fcntl(fd, F_SETFD, 0); });
        m_server.start();
        ::close(fds[1]);
        char buffer[16] = {};
        const ssize_t size = ::read(fds[0], buffer, sizeof(buffer) - 1);
        ::close(fds[0]);
        if (size > 0)
            m_display = QStringLiteral(":") + QString::fromLatin1(buffer, int(size)).trimmed();
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

std::unique_ptr<VirtualDisplay> &displayHolder()
{
    static std::unique_ptr<VirtualDisplay> display;
    return display;
}

VirtualDisplay &virtualDisplay()
{
    if (!displayHolder())
        displayHolder() = std::make_unique<VirtualDisplay>();
    return *displayHolder();
}

QMap<QString, QList<Sample>> &samples()
{
    static QMap<QString, QList<Sample>> all;
    return all;
}

std::optional<double> statusKiB(qint64 pid, const QByteArray &file, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(file)));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').constFirst().toDouble();
    }
    return std::nullopt;
}

// User and system CPU of the process, all its threads, in milliseconds.
std::optional<double> cpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

QProcessEnvironment environmentFor(const Config &config, const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("app_main.debug=true"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (config.xvfb) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), virtualDisplay().display());
        env.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
        env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    return env;
}

std::optional<Sample> runOnce(const Config &config, const QString &home, QString *error)
{
    QProcess program;
    program.setProcessEnvironment(environmentFor(config, home));
    program.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer sinceFork;
    sinceFork.start();
    program.start(config.program, config.arguments);
    Sample sample;
    QByteArray output;
    bool mapped = false;
    bool drawn = false;
    while (!(mapped && drawn)) {
        if (!program.waitForReadyRead(30000)) {
            *error = QStringLiteral("no first frame: ") + QString::fromUtf8(output.right(2000));
            program.kill();
            program.waitForFinished();
            return std::nullopt;
        }
        output += program.readAll();
        if (!mapped && output.contains("Main window exposed")) {
            mapped = true;
            sample.mapSeconds = double(sinceFork.nsecsElapsed()) / 1e9;
        }
        if (!drawn && output.contains("Main window first frame")) {
            drawn = true;
            sample.frameSeconds = double(sinceFork.nsecsElapsed()) / 1e9;
        }
    }
    // What is measured is the program left alone for these times.
    QThread::msleep(settleMs);
    const qint64 pid = program.processId();
    sample.rssMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
    sample.pssMiB = statusKiB(pid, "smaps_rollup", "Pss").value_or(0) / 1024.0;
    const double cpuBefore = cpuMs(pid).value_or(0);
    QThread::msleep(idleMs);
    sample.cpuMs = cpuMs(pid).value_or(0) - cpuBefore;
    ::kill(pid, SIGTERM);
    // The floor has no handler of its own: the signal ends it.
    const bool ended = program.waitForFinished(30000);
    if (!ended || (!config.floor && (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0))) {
        *error = QStringLiteral("did not end cleanly");
        program.kill();
        program.waitForFinished();
        return std::nullopt;
    }
    return sample;
}

void runStartUp(benchmark::State &state, const Config &config)
{
    static QMap<QString, std::shared_ptr<QTemporaryDir>> homes;
    std::shared_ptr<QTemporaryDir> &home = homes[config.name];
    QString error;
    if (!home) {
        home = std::make_shared<QTemporaryDir>();
        QDir(home->path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home->path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The first start makes the profiles and the autostart entry.
        if (!runOnce(config, home->path(), &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    for (auto _ : state) {
        const std::optional<Sample> sample = runOnce(config, home->path(), &error);
        if (!sample) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(sample->mapSeconds);
        state.counters["first_frame_ms"] = sample->frameSeconds * 1000;
        state.counters["rss_MiB"] = sample->rssMiB;
        state.counters["pss_MiB"] = sample->pssMiB;
        state.counters["cpu_ms_10s"] = sample->cpuMs;
        samples()[config.name].append(*sample);
    }
}

double statistic(QList<double> values, const char *which)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return 0;
    if (qstrcmp(which, "min") == 0)
        return values.constFirst();
    if (qstrcmp(which, "max") == 0)
        return values.constLast();
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

template<typename Field>
QList<double> column(const QList<Sample> &list, Field field)
{
    QList<double> values;
    for (const Sample &sample : list)
        values.append(sample.*field);
    return values;
}

QString triple(const QList<double> &values, int precision)
{
    return QStringLiteral("%1 / %2 / %3")
        .arg(statistic(values, "min"), 0, 'f', precision)
        .arg(statistic(values, "median"), 0, 'f', precision)
        .arg(statistic(values, "max"), 0, 'f', precision);
}

void printSummary(const QList<Config> &configs)
{
    printf("\nStart-up, min / median / max of %d runs; ratios are medians over the floor's on the same platform\n",
           runs);
    printf("%-34s %-22s %-22s %-22s %-22s %-18s %s\n", "configuration", "map (s)", "first frame (s)", "VmRSS (MiB)",
           "PSS (MiB)", "CPU 10 s (ms)", "vs floor: map, frame, PSS");
    for (const Config &config : configs) {
        const QList<Sample> list = samples().value(config.name);
        if (list.isEmpty())
            continue;
        QString ratios = QStringLiteral("-");
        const QString floorName = config.xvfb ? QStringLiteral("floor/xvfb") : QStringLiteral("floor/offscreen");
        const QList<Sample> floor = samples().value(floorName);
        if (!config.floor && !floor.isEmpty()) {
            const auto ratio = [&](double Sample::*field) {
                return statistic(column(list, field), "median") / statistic(column(floor, field), "median");
            };
            ratios = QStringLiteral("%1, %2, %3")
                         .arg(ratio(&Sample::mapSeconds), 0, 'f', 2)
                         .arg(ratio(&Sample::frameSeconds), 0, 'f', 2)
                         .arg(ratio(&Sample::pssMiB), 0, 'f', 2);
        }
        printf("%-34s %-22s %-22s %-22s %-22s %-18s %s\n", qPrintable(config.name),
               qPrintable(triple(column(list, &Sample::mapSeconds), 3)),
               qPrintable(triple(column(list, &Sample::frameSeconds), 3)),
               qPrintable(triple(column(list, &Sample::rssMiB), 1)), qPrintable(triple(column(list, &Sample::pssMiB), 1)),
               qPrintable(triple(column(list, &Sample::cpuMs), 0)), qPrintable(ratios));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList devices{QStringLiteral("--emulate"), QStringLiteral("kestrel,falcon-arc-dongle")};
    QList<Config> configs;
    for (const bool xvfb : {true, false}) {
        const QString platform = xvfb ? QStringLiteral("xvfb") : QStringLiteral("offscreen");
        configs.append({QStringLiteral("floor/") + platform, QStringLiteral(TAVRIN_BARE_WINDOW), {}, xvfb, true});
        configs.append({QStringLiteral("tavrin/") + platform + QStringLiteral("/no devices"),
                        QStringLiteral(TAVRIN_PROGRAM), {}, xvfb, false});
        configs.append({QStringLiteral("tavrin/") + platform + QStringLiteral("/kestrel,falcon-arc-dongle"),
                        QStringLiteral(TAVRIN_PROGRAM), devices, xvfb, false});
    }
    for (const Config &config : std::as_const(configs)) {
        benchmark::RegisterBenchmark(qPrintable(config.name),
                                     [config](benchmark::State &state) { runStartUp(state, config); })
            ->Iterations(1)
            ->Repetitions(runs)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
            ->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    displayHolder().reset();
    printSummary(configs);
    return 0;
}
