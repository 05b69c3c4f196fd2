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
// On the virtual X server also: the program in the tray, its memory and
// threads (all, Qt Quick's render thread, Mesa's rasteriser's) while shown,
// once closed to the tray and shown again through a second start; started
// with "--minimize" and opened later the same way; and the start with a
// profile of 1000 macros of 128 events, against the one with only the first
// start's profile: the case of the same run, and a start run just before
// each of its own, so that both meet the same load of the machine.
//
//     build/benchmarks/app/bench_startup [--benchmark_filter=offscreen]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr int runs = 5;
constexpr int settleMs = 5000;
constexpr int idleMs = 10000;

struct Threads
{
    double all = 0;
    double render = 0;
    double rasteriser = 0;
};

struct Sample
{
    double mapSeconds = 0;
    double frameSeconds = 0;
    double rssMiB = 0;
    double pssMiB = 0;
    double cpuMs = 0;
    Threads threads;
    // From the fork to the log's line of the active profile: the profiles
    // are read after the window is made.
    double profileSeconds = 0;
    // The tray cases: closed to the tray, and shown again by a second start
    // (the time from that start to the first frame).
    double hiddenRssMiB = 0;
    Threads hiddenThreads;
    double reopenSeconds = 0;
    double reopenedRssMiB = 0;
    Threads reopenedThreads;
};

enum class Run {
    // Started shown, measured, ended.
    Start,
    // Started shown, closed to the tray, shown again.
    Tray,
    // Started with --minimize, shown later.
    Minimized,
};

struct Config
{
    QString name;
    QString program;
    QStringList arguments;
    bool xvfb = false;
    bool floor = false;
    Run run = Run::Start;
    // Macros of 128 events in an extra profile of the home.
    int macros = 0;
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
        ownTray();
    }
    ~VirtualDisplay()
    {
        if (m_tray)
            xcb_disconnect(m_tray);
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
    QString display() const { return m_display; }

private:
    // A stand-in for a panel's tray: the owner of the tray selection. With
    // it the program counts a tray as there and closing its window leaves it
    // running; the icon it offers is never embedded, so nothing is mapped.
    void ownTray()
    {
        m_tray = xcb_connect(m_display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_tray))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_tray)).data;
        const xcb_window_t owner = xcb_generate_id(m_tray);
        xcb_create_window(m_tray, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char name[] = "_NET_SYSTEM_TRAY_S0";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(m_tray, xcb_intern_atom(m_tray, 0, sizeof(name) - 1, name), nullptr);
        if (atom)
            xcb_set_selection_owner(m_tray, owner, atom->atom, XCB_CURRENT_TIME);
        free(atom);
        free(xcb_get_input_focus_reply(m_tray, xcb_get_input_focus(m_tray), nullptr));
    }

    QProcess m_server;
    QString m_display;
    xcb_connection_t *m_tray = nullptr;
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

// The threads of the process: all, Qt Quick's render thread and the threads
// of Mesa's software rasteriser.
Threads threadsOf(qint64 pid)
{
    Threads threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = comm.readAll().trimmed();
        ++threads.all;
        if (name == "QSGRenderThread")
            ++threads.render;
        else if (name.startsWith("llvmpipe"))
            ++threads.rasteriser;
    }
    return threads;
}

// Closes the mapped top-level window named `title` as a window manager's
// close button does (WM_DELETE_WINDOW); false when there is none.
bool closeWindow(const QString &display, const QByteArray &title)
{
    xcb_connection_t *connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    };
    bool closed = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        const int count = tree ? xcb_query_tree_children_length(tree) : 0;
        // The tray icon's own small window bears the program's name too: the
        // main window is the largest of those so named.
        xcb_window_t target = XCB_WINDOW_NONE;
        uint32_t targetArea = 0;
        for (int i = 0; i < count; ++i) {
            const xcb_window_t window = xcb_query_tree_children(tree)[i];
            xcb_get_window_attributes_reply_t *attributes =
                xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
            xcb_get_property_reply_t *name = viewable ? xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256),
                nullptr) : nullptr;
            const bool named = name && QByteArray(static_cast<const char *>(xcb_get_property_value(name)),
                                                  xcb_get_property_value_length(name)) == title;
            free(name);
            if (!named)
                continue;
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
            const uint32_t area = geometry ? uint32_t(geometry->width) * geometry->height : 0;
            free(geometry);
            if (area > targetArea) {
                target = window;
                targetArea = area;
            }
        }
        free(tree);
        if (target != XCB_WINDOW_NONE) {
            xcb_client_message_event_t event = {};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = target;
            event.type = atom("WM_PROTOCOLS");
            event.data.data32[0] = atom("WM_DELETE_WINDOW");
            event.data.data32[1] = XCB_CURRENT_TIME;
            // Awaited: a request still unread when the connection closes may
            // never reach the window.
            xcb_generic_error_t *error = xcb_request_check(
                connection, xcb_send_event_checked(connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                                                   reinterpret_cast<const char *>(&event)));
            closed = !error;
            free(error);
        }
    }
    xcb_disconnect(connection);
    return closed;
}

// A profile of `count` macros of 128 key events each, for the keyboard, in
// the program's profiles folder under `home`.
bool writeMacrosProfile(const QString &home, int count)
{
    // The first object of each type carries its type's version.
    const auto versioned = [](QJsonObject object, bool first, int version) {
        if (first)
            object.insert(QStringLiteral("cereal_class_version"), version);
        return object;
    };
    QJsonArray macros;
    for (int m = 0; m < count; ++m) {
        QJsonArray events;
        for (int e = 0; e < 128; ++e) {
            const QJsonObject key = versioned({{QStringLiteral("key"), QStringLiteral("Key_A")}}, m == 0 && e < 2, 0);
            events.append(versioned({{QStringLiteral("impl"),
                                      QJsonObject{{QStringLiteral("index"), e % 2}, {QStringLiteral("data"), key}}},
                                     {QStringLiteral("delay"), 10}},
                                    m == 0 && e == 0, 0));
        }
        macros.append(versioned(
            {{QStringLiteral("id"), QUuid::createUuid().toString()},
             {QStringLiteral("name"), QStringLiteral("Macro %1").arg(m)},
             {QStringLiteral("config"),
              versioned({{QStringLiteral("playbackMode"), QStringLiteral("Once")}}, m == 0, 0)},
             {QStringLiteral("events"), events}},
            m == 0, 1000));
    }
    const QJsonObject property{
        {QStringLiteral("polymorphic_id"), qint64(2147483649)},
        {QStringLiteral("polymorphic_name"), QStringLiteral("MacrosProperty")},
        {QStringLiteral("ptr_wrapper"),
         QJsonObject{
             {QStringLiteral("id"), qint64(2147483649)},
             {QStringLiteral("data"),
              QJsonObject{{QStringLiteral("cereal_class_version"), 1000},
                          {QStringLiteral("subs"),
                           QJsonArray{QJsonObject{
                               {QStringLiteral("key"), QStringLiteral("Kestrel")},
                               {QStringLiteral("value"),
                                QJsonObject{{QStringLiteral("polymorphic_id"), qint64(1073741824)},
                                            {QStringLiteral("ptr_wrapper"),
                                             QJsonObject{{QStringLiteral("id"), qint64(2147483650)},
                                                         {QStringLiteral("data"),
                                                          QJsonObject{{QStringLiteral("cereal_class_version"), 1000},
                                                                      {QStringLiteral("macros"), macros}}}}}}}}}}}}}}};
    const QUuid id = QUuid::createUuid();
    const QJsonObject document{
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("cereal_class_version"), 1000},
                     {QStringLiteral("id"), id.toString()},
                     {QStringLiteral("name"), QStringLiteral("Many macros")},
                     {QStringLiteral("linkedAppPath"), QString()},
                     {QStringLiteral("disabledDevices"), QJsonArray()},
                     {QStringLiteral("properties"), QJsonArray{property}}}}};
    const QString folder = home + QStringLiteral("/data/Norvane/Tavrin/profiles");
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + id.toString(QUuid::WithoutBraces) + QStringLiteral(".tvprofile"));
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(document).toJson(QJsonDocument::Compact)) > 0;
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

// Reads the program's output until it holds `text` after `from`; false on
// 30 s without it.
bool waitForLine(QProcess &program, QByteArray &output, const QByteArray &text, qsizetype from = 0)
{
    while (output.indexOf(text, from) < 0) {
        if (!program.waitForReadyRead(30000))
            return false;
        output += program.readAll();
    }
    return true;
}

// A later start, which hands over to the running program and ends; the
// seconds from it until the running one has drawn its window again.
std::optional<double> showThroughSecondStart(const Config &config, const QString &home, QProcess &program,
                                             QByteArray &output)
{
    const qsizetype from = output.size();
    QElapsedTimer sinceStart;
    sinceStart.start();
    QProcess second;
    second.setProcessEnvironment(environmentFor(config, home));
    second.start(config.program, {});
    if (!waitForLine(program, output, "Main window first frame", from))
        return std::nullopt;
    const double seconds = double(sinceStart.nsecsElapsed()) / 1e9;
    second.waitForFinished(30000);
    return seconds;
}

std::optional<Sample> runOnce(const Config &config, const QString &home, QString *error)
{
    QProcess program;
    program.setProcessEnvironment(environmentFor(config, home));
    program.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer sinceFork;
    sinceFork.start();
    QStringList arguments = config.arguments;
    if (config.run == Run::Minimized)
        arguments.append(QStringLiteral("--minimize"));
    program.start(config.program, arguments);
    Sample sample;
    QByteArray output;
    const auto fail = [&](const QString &what) {
        *error = what + QStringLiteral(": ") + QString::fromUtf8(output.right(2000));
        program.kill();
        program.waitForFinished();
        return std::nullopt;
    };
    const qint64 pid = program.processId();
    // Left alone in the tray, then shown by a second start, then left alone.
    const auto hiddenThenOpened = [&] {
        QThread::msleep(settleMs);
        sample.hiddenRssMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
        sample.hiddenThreads = threadsOf(pid);
        const std::optional<double> reopen = showThroughSecondStart(config, home, program, output);
        if (!reopen)
            return false;
        sample.reopenSeconds = *reopen;
        QThread::msleep(settleMs);
        sample.reopenedRssMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
        sample.reopenedThreads = threadsOf(pid);
        return true;
    };
    if (config.run == Run::Minimized) {
        if (!waitForLine(program, output, "Main window waits in the tray"))
            return fail(QStringLiteral("not started in the tray"));
        if (!hiddenThenOpened())
            return fail(QStringLiteral("not shown by a second start"));
    } else {
        bool mapped = false;
        bool drawn = false;
        while (!(mapped && drawn)) {
            if (!program.waitForReadyRead(30000))
                return fail(QStringLiteral("no first frame"));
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
        // The profile of many macros is one of those it started with.
        if (config.macros > 0 && !waitForLine(program, output, "\"Many macros\""))
            return fail(QStringLiteral("the profile of many macros was not loaded"));
        if (config.macros > 0)
            sample.profileSeconds = double(sinceFork.nsecsElapsed()) / 1e9;
        // What is measured is the program left alone for these times.
        QThread::msleep(settleMs);
        sample.rssMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
        sample.pssMiB = statusKiB(pid, "smaps_rollup", "Pss").value_or(0) / 1024.0;
        sample.threads = threadsOf(pid);
    }
    if (config.run == Run::Start) {
        const double cpuBefore = cpuMs(pid).value_or(0);
        QThread::msleep(idleMs);
        sample.cpuMs = cpuMs(pid).value_or(0) - cpuBefore;
    } else if (config.run == Run::Tray) {
        const qsizetype from = output.size();
        if (!closeWindow(virtualDisplay().display(), "Tavrin")
            || !waitForLine(program, output, "Main window hidden", from))
            return fail(QStringLiteral("not closed to the tray"));
        if (!hiddenThenOpened())
            return fail(QStringLiteral("not shown again by a second start"));
    }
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

// The start with only the first start's profile that runs beside each start
// with many macros, in a home of its own: the two are compared under the
// same load of the machine, which drifts between the benchmark's cases.
Config besideOf(const Config &config)
{
    Config plain = config;
    plain.name += QStringLiteral(" / plain beside");
    plain.macros = 0;
    return plain;
}

// A home after a first start, which makes the profiles and the autostart
// entry, with the profile of many macros when the configuration has one.
std::shared_ptr<QTemporaryDir> homeFor(const Config &config, QString *error)
{
    static QMap<QString, std::shared_ptr<QTemporaryDir>> homes;
    std::shared_ptr<QTemporaryDir> &home = homes[config.name];
    if (home)
        return home;
    auto made = std::make_shared<QTemporaryDir>();
    QDir(made->path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(made->path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Config first = config;
    first.run = Run::Start;
    first.macros = 0;
    if (!runOnce(first, made->path(), error)
        || (config.macros > 0 && !writeMacrosProfile(made->path(), config.macros)))
        return nullptr;
    home = made;
    return home;
}

void runStartUp(benchmark::State &state, const Config &config)
{
    QString error;
    const std::shared_ptr<QTemporaryDir> home = homeFor(config, &error);
    const std::shared_ptr<QTemporaryDir> plainHome = config.macros > 0 ? homeFor(besideOf(config), &error) : nullptr;
    if (!home || (config.macros > 0 && !plainHome)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        if (plainHome) {
            const std::optional<Sample> plain = runOnce(besideOf(config), plainHome->path(), &error);
            if (!plain) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            samples()[besideOf(config).name].append(*plain);
        }
        const std::optional<Sample> sample = runOnce(config, home->path(), &error);
        if (!sample) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(config.run == Run::Minimized ? sample->reopenSeconds : sample->mapSeconds);
        state.counters["first_frame_ms"] = sample->frameSeconds * 1000;
        state.counters["rss_MiB"] = sample->rssMiB;
        state.counters["pss_MiB"] = sample->pssMiB;
        state.counters["cpu_ms_10s"] = sample->cpuMs;
        state.counters["threads"] = sample->threads.all;
        if (config.run != Run::Start) {
            state.counters["hidden_rss_MiB"] = sample->hiddenRssMiB;
            state.counters["hidden_threads"] = sample->hiddenThreads.all;
            state.counters["reopen_ms"] = sample->reopenSeconds * 1000;
        }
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
        if (list.isEmpty() || config.run == Run::Minimized)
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

template<typename Value>
double median(const QList<Sample> &list, Value value)
{
    QList<double> values;
    for (const Sample &sample : list)
        values.append(value(sample));
    return statistic(values, "median");
}

// The start with many macros against the start with only the first start's
// profile: the one of the same benchmark run, and the one run beside it.
void printMacrosSummary()
{
    const QList<Sample> plain = samples().value(QStringLiteral("tavrin/xvfb/no devices"));
    const QList<Sample> macros = samples().value(QStringLiteral("tavrin/xvfb/1000 macros"));
    const QList<Sample> beside = samples().value(QStringLiteral("tavrin/xvfb/1000 macros / plain beside"));
    if (macros.isEmpty())
        return;
    const auto map = [](const Sample &s) { return s.mapSeconds; };
    const auto frame = [](const Sample &s) { return s.frameSeconds; };
    if (!plain.isEmpty())
        printf("start to map with 1000 macros of 128 events: %.2fx the start with the first start's profile\n",
               median(macros, map) / median(plain, map));
    if (!beside.isEmpty()) {
        const auto minimum = [](const QList<Sample> &list, auto value) {
            QList<double> values;
            for (const Sample &sample : list)
                values.append(value(sample));
            return statistic(values, "min");
        };
        printf("the same against the start run beside each of them: map %.3f / %.3f s median, %.2fx "
               "(mins %.2fx); first frame %.3f / %.3f s, %.2fx (mins %.2fx)\n",
               median(macros, map), median(beside, map), median(macros, map) / median(beside, map),
               minimum(macros, map) / minimum(beside, map), median(macros, frame), median(beside, frame),
               median(macros, frame) / median(beside, frame), minimum(macros, frame) / minimum(beside, frame));
    }
    printf("start to the profile of 1000 macros in the log: %.3f s (map %.3f s)\n",
           median(macros, [](const Sample &s) { return s.profileSeconds; }), median(macros, map));
}

// The tray cases beside the bare window shown, medians: memory and threads
// as ratios to the floor's, and how many of the threads are the render
// thread and the rasteriser's.
void printTraySummary(const QList<Config> &configs)
{
    const QList<Sample> floor = samples().value(QStringLiteral("floor/xvfb"));
    if (floor.isEmpty())
        return;
    const double floorRss = median(floor, [](const Sample &s) { return s.rssMiB; });
    const double floorThreads = median(floor, [](const Sample &s) { return s.threads.all; });
    const double floorMap = median(floor, [](const Sample &s) { return s.mapSeconds; });
    const double floorFrame = median(floor, [](const Sample &s) { return s.frameSeconds; });
    printf("\nIn the tray, medians of %d runs; the floor (bare window, shown): VmRSS %.1f MiB, %.0f threads "
           "(render %.0f, rasteriser %.0f), map %.3f s, first frame %.3f s\n",
           runs, floorRss, floorThreads, median(floor, [](const Sample &s) { return s.threads.render; }),
           median(floor, [](const Sample &s) { return s.threads.rasteriser; }), floorMap, floorFrame);
    printf("%-34s %-10s %-26s %-26s %s\n", "configuration / state", "VmRSS", "vs floor: VmRSS, threads",
           "threads: all, render, rast", "time (s)");
    const auto line = [&](const QString &name, double rss, const Threads &threads, const QString &time) {
        printf("%-34s %-10.1f %-26s %-26s %s\n", qPrintable(name), rss,
               qPrintable(QStringLiteral("%1, %2").arg(rss / floorRss, 0, 'f', 2).arg(threads.all / floorThreads, 0, 'f', 2)),
               qPrintable(QStringLiteral("%1, %2, %3").arg(threads.all).arg(threads.render).arg(threads.rasteriser)),
               qPrintable(time));
    };
    const auto threadsOf = [](const QList<Sample> &list, Threads Sample::*field) {
        return Threads{median(list, [field](const Sample &s) { return (s.*field).all; }),
                       median(list, [field](const Sample &s) { return (s.*field).render; }),
                       median(list, [field](const Sample &s) { return (s.*field).rasteriser; })};
    };
    for (const Config &config : configs) {
        const QList<Sample> list = samples().value(config.name);
        if (list.isEmpty() || !config.xvfb || config.floor)
            continue;
        const QString map = QStringLiteral("map %1 (%2x), frame %3 (%4x)")
                                .arg(median(list, [](const Sample &s) { return s.mapSeconds; }), 0, 'f', 3)
                                .arg(median(list, [](const Sample &s) { return s.mapSeconds; }) / floorMap, 0, 'f', 2)
                                .arg(median(list, [](const Sample &s) { return s.frameSeconds; }), 0, 'f', 3)
                                .arg(median(list, [](const Sample &s) { return s.frameSeconds; }) / floorFrame, 0, 'f', 2);
        if (config.run != Run::Minimized)
            line(config.name + QStringLiteral(" / shown"), median(list, [](const Sample &s) { return s.rssMiB; }),
                 threadsOf(list, &Sample::threads), map);
        if (config.run == Run::Start)
            continue;
        line(config.name + (config.run == Run::Tray ? QStringLiteral(" / hidden") : QStringLiteral(" / in the tray")),
             median(list, [](const Sample &s) { return s.hiddenRssMiB; }), threadsOf(list, &Sample::hiddenThreads),
             QString());
        const double reopen = median(list, [](const Sample &s) { return s.reopenSeconds; });
        line(config.name + QStringLiteral(" / opened"), median(list, [](const Sample &s) { return s.reopenedRssMiB; }),
             threadsOf(list, &Sample::reopenedThreads),
             QStringLiteral("second start to frame %1 (%2x the floor's start to frame)")
                 .arg(reopen, 0, 'f', 3)
                 .arg(reopen / floorFrame, 0, 'f', 2));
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
        if (!xvfb)
            continue;
        configs.append({QStringLiteral("tavrin/xvfb/tray"), QStringLiteral(TAVRIN_PROGRAM), {}, true, false, Run::Tray});
        configs.append({QStringLiteral("tavrin/xvfb/--minimize"), QStringLiteral(TAVRIN_PROGRAM), {}, true, false,
                        Run::Minimized});
        configs.append({QStringLiteral("tavrin/xvfb/1000 macros"), QStringLiteral(TAVRIN_PROGRAM), {}, true, false,
                        Run::Start, 1000});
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
    printTraySummary(configs);
    printMacrosSummary();
    return 0;
}
