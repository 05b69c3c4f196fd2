// What Tavrin costs while nothing happens. Starts the program with no device,
// with one emulated Kestrel and with every shipped model emulated, waits until
// it has settled (no log line for a while), then leaves it alone for a window
// (10 s by default) and reports, for the whole process:
// - CPU ticks (user and system) spent in the window, and the share of one core;
// - voluntary context switches per second (every wake-up of a thread that
//   slept is one), and the involuntary ones;
// - the resident set size at the end;
// with the threads that woke. A bare Qt event-loop program (idle_bare) is
// measured the same way in the same run, as the floor.
//
// Then it starts the program with eight emulated Kestrels and reports how long
// until all eight are initialised and the CPU time that took.
//
// Where no udev runs (a container) the program looks for HID devices once a
// second; --udev-stand-in makes it believe that udev runs, so that it watches
// udev, which then reports nothing, as on an idle desktop.
//
// "tray" is every model again, started in the tray (--minimize) on a virtual
// X server of its own (Xvfb) with a notification area that docks the icon,
// as on a desktop with a panel; the bare program is measured there too, as
// that case's floor ("bare/xvfb"). The bench checks that the program waits
// in the tray: its log says so, its icon docked and its window was never
// exposed; otherwise the case fails.
//
//     bench_idle [--window seconds] [--only bare,none,kestrel,all,tray,start] [--program path] [--udev-stand-in]

#include "benchmarks/common/TrayDisplay.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {

struct ThreadCounts
{
    QString name;
    qint64 voluntary = 0;
    qint64 involuntary = 0;
};

struct Sample
{
    qint64 ticks = 0; // user + system, in clock ticks
    qint64 rssKb = 0;
    QHash<QString, ThreadCounts> threads; // by tid
};

QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

qint64 statusField(const QByteArray &status, const char *field)
{
    for (const QByteArray &line : status.split('\n')) {
        if (!line.startsWith(field))
            continue;
        const QList<QByteArray> parts = line.mid(qstrlen(field)).simplified().split(' ');
        return parts.isEmpty() ? 0 : parts.first().toLongLong();
    }
    return 0;
}

QString statusName(const QByteArray &status)
{
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith("Name:"))
            return QString::fromUtf8(line.mid(5).trimmed());
    }
    return {};
}

std::optional<Sample> takeSample(qint64 pid)
{
    const QString base = QStringLiteral("/proc/%1").arg(pid);
    const QByteArray stat = readProcFile(base + QStringLiteral("/stat"));
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // After the command: state is field 3, utime 14 and stime 15.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    Sample sample;
    sample.ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    sample.rssKb = statusField(readProcFile(base + QStringLiteral("/status")), "VmRSS:");
    const QStringList tids = QDir(base + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &tid : tids) {
        const QByteArray status = readProcFile(base + QStringLiteral("/task/") + tid + QStringLiteral("/status"));
        if (status.isEmpty())
            continue;
        sample.threads.insert(tid, ThreadCounts{statusName(status), statusField(status, "voluntary_ctxt_switches:"),
                                                statusField(status, "nonvoluntary_ctxt_switches:")});
    }
    return sample;
}

struct Figures
{
    QString scenario;
    int devices = 0;
    double seconds = 0;
    qint64 ticks = 0;
    double corePercent = 0;
    double voluntaryPerSecond = 0;
    double involuntaryPerSecond = 0;
    qint64 rssKb = 0;
    int threads = 0;
    // name: wake-ups per second, of the threads that woke
    QList<std::pair<QString, double>> wakers;
};

Figures compare(const QString &scenario, const Sample &before, const Sample &after, double seconds)
{
    Figures figures;
    figures.scenario = scenario;
    figures.seconds = seconds;
    figures.ticks = after.ticks - before.ticks;
    figures.corePercent = double(figures.ticks) / double(sysconf(_SC_CLK_TCK)) / seconds * 100.0;
    figures.rssKb = after.rssKb;
    figures.threads = int(after.threads.size());
    QHash<QString, double> byName;
    for (auto it = after.threads.cbegin(); it != after.threads.cend(); ++it) {
        const ThreadCounts start = before.threads.value(it.key(), ThreadCounts{it->name, 0, 0});
        const qint64 voluntary = it->voluntary - start.voluntary;
        const qint64 involuntary = it->involuntary - start.involuntary;
        figures.voluntaryPerSecond += double(voluntary) / seconds;
        figures.involuntaryPerSecond += double(involuntary) / seconds;
        if (voluntary > 0)
            byName[it->name] += double(voluntary) / seconds;
    }
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        figures.wakers.append({it.key(), it.value()});
    std::sort(figures.wakers.begin(), figures.wakers.end(),
              [](const auto &a, const auto &b) { return a.second > b.second; });
    return figures;
}

bool udevStandIn = false;

// One program run: started, settled, measured, ended.
class Run
{
public:
    // On `display` where one is given, with the program's start in its log.
    Run(const QString &program, const QStringList &arguments, const QString &home, const QString &display = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (udevStandIn)
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(UDEV_STAND_IN));
        if (!display.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
            // Where the main window went: the tray, or shown.
            env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("app_main.debug=true"));
        }
        // Both programs on the same platform plugin: offscreen, unless the
        // caller chose one (a desktop's, to measure there).
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        // A runtime folder of its own: the single-instance lock lives there,
        // and two runs side by side must not hand over to each other.
        const QString runtime = home + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_started.start();
        m_process.start(program, arguments);
        m_process.waitForStarted();
    }
    ~Run()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        m_process.waitForFinished();
    }

    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }

    // Waits until `until` holds of the output and then no line came for
    // `quietMs`; false when the program ended or `timeoutMs` passed first.
    template <typename Until>
    bool settle(Until until, int quietMs, int timeoutMs)
    {
        QElapsedTimer total;
        total.start();
        QElapsedTimer quiet;
        quiet.start();
        while (total.elapsed() < timeoutMs) {
            if (m_process.waitForReadyRead(50)) {
                m_output += m_process.readAll();
                quiet.restart();
            }
            if (!running())
                return false;
            if (until(m_output) && quiet.elapsed() >= quietMs)
                return true;
        }
        return false;
    }

    void drain() { m_output += m_process.readAll(); }
    const QByteArray &output() const { return m_output; }
    qint64 sinceStartMs() const { return m_started.elapsed(); }

private:
    QProcess m_process;
    QByteArray m_output;
    QElapsedTimer m_started;
};

int countOf(const QByteArray &output, const QByteArray &text)
{
    return int(output.count(text));
}

// Whether the program started with --minimize waits in the tray of `tray`
// (its icon docked there after `docked` others): what tells so, or empty
// with what went wrong in `error`.
QString inTheTray(const QByteArray &output, TrayDisplay &tray, int docked, QString *error)
{
    if (!output.contains("Main window waits in the tray"))
        *error = QStringLiteral("the program did not say that its window waits in the tray");
    else if (!tray.waitForDocked(docked))
        *error = QStringLiteral("its icon did not dock in the notification area");
    else if (output.contains("Main window exposed"))
        *error = QStringLiteral("its window was shown");
    else
        return QStringLiteral("its log says that the window waits there, the icon docked in the notification area "
                              "on %1, the window never exposed")
            .arg(tray.display());
    return {};
}

// On the tray's display where one is given; the program in the tray there
// (`trayCheck`, then the case fails without it).
std::optional<Figures> measureIdle(const QString &scenario, const QString &program, const QStringList &arguments,
                                   const QByteArray &readyText, int windowSeconds, TrayDisplay *tray = nullptr,
                                   QString *trayCheck = nullptr)
{
    QTemporaryDir home;
    const int docked = tray ? tray->docked() : 0;
    Run run(program, arguments, home.path(), tray ? tray->display() : QString());
    // Settled: started, and three seconds without a log line.
    if (!run.settle([&](const QByteArray &out) { return out.contains(readyText); }, 3000, 120000)) {
        std::fprintf(stderr, "%s: did not settle\n%s\n", qPrintable(scenario), run.output().constData());
        return std::nullopt;
    }
    const std::optional<Sample> before = takeSample(run.pid());
    QElapsedTimer window;
    window.start();
    // The program is left alone for the window: this is the measurement.
    QThread::sleep(windowSeconds);
    const std::optional<Sample> after = takeSample(run.pid());
    const double seconds = double(window.nsecsElapsed()) / 1e9;
    run.drain();
    if (!before || !after) {
        std::fprintf(stderr, "%s: no figures from /proc\n", qPrintable(scenario));
        return std::nullopt;
    }
    if (trayCheck) {
        QString error;
        *trayCheck = inTheTray(run.output(), *tray, docked, &error);
        if (trayCheck->isEmpty()) {
            std::fprintf(stderr, "%s: not in the tray: %s\n%s\n", qPrintable(scenario), qPrintable(error),
                         run.output().constData());
            return std::nullopt;
        }
    }
    Figures figures = compare(scenario, *before, *after, seconds);
    figures.devices = countOf(run.output(), "Device initialized");
    return figures;
}

void printIdle(const Figures &figures, const Figures *floor)
{
    std::printf("%-9s devices %2d  cpu %4lld ticks (%6.3f %% of a core)  wake-ups %7.1f/s  involuntary %6.1f/s  "
                "rss %6.1f MB  threads %2d\n",
                qPrintable(figures.scenario), figures.devices, static_cast<long long>(figures.ticks),
                figures.corePercent, figures.voluntaryPerSecond, figures.involuntaryPerSecond,
                double(figures.rssKb) / 1024.0, figures.threads);
    if (floor) {
        std::printf("          beyond the bare program: %+lld ticks, %+.1f wake-ups/s, %+.1f MB\n",
                    static_cast<long long>(figures.ticks - floor->ticks),
                    figures.voluntaryPerSecond - floor->voluntaryPerSecond,
                    double(figures.rssKb - floor->rssKb) / 1024.0);
    }
    for (const auto &[name, rate] : figures.wakers)
        std::printf("          %-20s %7.1f wake-ups/s\n", qPrintable(name), rate);
}

// The program started in the tray, on a display with a notification area,
// beside the bare program on the same display when `withFloor`.
void measureInTheTray(const QString &program, const QString &bare, const QStringList &arguments, int window,
                      bool withFloor)
{
    TrayDisplay tray;
    if (!tray.hasTray()) {
        std::fprintf(stderr, "tray: %s\n", qPrintable(tray.error()));
        return;
    }
    std::optional<Figures> floor;
    if (withFloor) {
        floor = measureIdle(QStringLiteral("bare/xvfb"), bare, {}, "ready", window, &tray);
        if (floor)
            printIdle(*floor, nullptr);
    }
    QString check;
    if (const auto figures =
            measureIdle(QStringLiteral("tray"), program, arguments, "App started", window, &tray, &check)) {
        printIdle(*figures, floor ? &*floor : nullptr);
        std::printf("          in the tray: %s\n", qPrintable(check));
    }
}

// The start with eight Kestrels: until all of them are initialised.
void measureStart(const QString &program)
{
    QTemporaryDir home;
    QStringList kestrels;
    for (int i = 0; i < 8; ++i)
        kestrels.append(QStringLiteral("kestrel"));
    Run run(program, {QStringLiteral("--emulate"), kestrels.join(QLatin1Char(','))}, home.path());
    const bool all = run.settle([](const QByteArray &out) { return countOf(out, "Device initialized") >= 8; }, 0,
                                120000);
    const qint64 wallMs = run.sinceStartMs();
    const std::optional<Sample> atStart = takeSample(run.pid());
    // And once what follows the initialisation (the profile written) is done.
    run.settle([](const QByteArray &) { return true; }, 3000, 120000);
    const std::optional<Sample> settled = takeSample(run.pid());
    if (!all || !atStart || !settled) {
        std::fprintf(stderr, "start: the eight Kestrels were not initialised\n%s\n", run.output().constData());
        return;
    }
    // The program's own figure: "after N ms" of the last device.
    static const QRegularExpression after(QStringLiteral("Device initialized.* after (\\d+) ms"));
    qint64 lastMs = 0;
    for (auto match = after.globalMatch(QString::fromUtf8(run.output())); match.hasNext();)
        lastMs = std::max(lastMs, match.next().captured(1).toLongLong());
    const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    std::printf("start     8 Kestrels initialised after %lld ms (program's count), %lld ms seen here; cpu until then "
                "%.0f ms, until settled %.0f ms; rss %.1f MB\n",
                static_cast<long long>(lastMs), static_cast<long long>(wallMs), double(atStart->ticks) * tick,
                double(settled->ticks) * tick, double(settled->rssKb) / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption windowOption(QStringLiteral("window"), QStringLiteral("Idle window in seconds."),
                                          QStringLiteral("seconds"), QStringLiteral("10"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Scenarios, from bare,none,kestrel,all,tray,start."),
                                        QStringLiteral("list"), QStringLiteral("bare,none,kestrel,all,tray,start"));
    const QCommandLineOption programOption(QStringLiteral("program"),
                                           QStringLiteral("The program to measure (another build of Tavrin)."),
                                           QStringLiteral("path"), QStringLiteral(TAVRIN_PROGRAM));
    parser.addOption(windowOption);
    parser.addOption(onlyOption);
    const QCommandLineOption standInOption(QStringLiteral("udev-stand-in"),
                                           QStringLiteral("Let the program believe that udev runs."));
    parser.addOption(programOption);
    parser.addOption(standInOption);
    parser.process(app);
    const int window = std::max(1, parser.value(windowOption).toInt());
    const QStringList only = parser.value(onlyOption).split(QLatin1Char(','));

    const QString tavrin = parser.value(programOption);
    udevStandIn = parser.isSet(standInOption);
    const QString bare = QStringLiteral(IDLE_BARE_PROGRAM);
    // Every shipped model: the hub brings two keyboards and a mouse as nodes,
    // the dongle its mouse.
    const QString everyModel = QStringLiteral("kestrel,merlin,falcon-arc,falcon-even,falcon-arc-dongle,eyrie-hub");

    std::printf("idle window %d s, %ld ticks a second%s\n", window, sysconf(_SC_CLK_TCK),
                udevStandIn ? ", udev stand-in" : "");
    std::optional<Figures> floor;
    if (only.contains(QStringLiteral("bare"))) {
        floor = measureIdle(QStringLiteral("bare"), bare, {}, "ready", window);
        if (floor)
            printIdle(*floor, nullptr);
    }
    const Figures *floorFigures = floor ? &*floor : nullptr;
    const struct
    {
        const char *name;
        QStringList arguments;
    } scenarios[] = {
        {"none", {}},
        {"kestrel", {QStringLiteral("--emulate"), QStringLiteral("kestrel")}},
        {"all", {QStringLiteral("--emulate"), everyModel}},
    };
    for (const auto &scenario : scenarios) {
        if (!only.contains(QLatin1String(scenario.name)))
            continue;
        if (const auto figures = measureIdle(QLatin1String(scenario.name), tavrin, scenario.arguments,
                                             "App started", window))
            printIdle(*figures, floorFigures);
    }
    if (only.contains(QStringLiteral("tray")))
        measureInTheTray(tavrin, bare, {QStringLiteral("--emulate"), everyModel, QStringLiteral("--minimize")}, window,
                         only.contains(QStringLiteral("bare")));
    if (only.contains(QStringLiteral("start")))
        measureStart(tavrin);
    return 0;
}
