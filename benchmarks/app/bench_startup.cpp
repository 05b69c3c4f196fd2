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
// The virtual X server has a panel's notification area, the tests', in
// which the program's icon docks. On it also: the program in the tray, its
// memory and threads (all, Qt Quick's render thread, Mesa's rasteriser's)
// while shown, once closed to the tray and shown again through a second
// start; started with "--minimize" and opened later the same way (each run
// checks that it was in the tray: started with "--minimize" its log says
// that the window waits there and the window was never exposed, and in both
// its icon docked and none of its windows was mapped); and the start with a
// profile of 1000 macros of 128 events, against the one with only the first
// start's profile: the case of the same run, and a start run just before
// each of its own, so that both meet the same load of the machine. The
// same for starts on a large settings file within the bounds the program
// reads (a list of a million items in one value; keys up to the bound, of
// 4 KiB each; a file of 7.9 MiB): the first frame and the program's own
// memory (RssAnon) 5 s after it, above the plain start's, beside the file's
// size.
//
// And under each scene graph, OpenGL and the software one (which the
// program chooses itself on a machine without a GPU), beside the bare
// window under the same: the program shown, with its frames in the first
// second; every screen of a keyboard and a mouse and every overlay opened
// once by clicks (xdotool), each opening's time to rest, its CPU and
// frames, the memory after them all and once closed to the tray after
// that, beside a start in the tray with the same devices, and the graphics
// driver's libraries mapped then; the lighting screen's
// first opening beside the product-settings screen's, each from home
// through the devices menu in a start of its own; and the lighting screen
// left alone for 10 s beside the home left alone so a minute before in the
// same start: the CPU and the wake-ups of each thread; and the same with a
// moving effect (Color wave chosen by a click) on the lighting screen, its
// frames a second beside the lighting player's. Frames are told by the
// program's debug lines ("app_main.frames"), what a click opened by the
// navigation's ("ui.app_state_model"). Every home has been through the
// tutorials, and the pointer rests off the window.
//
//     build/benchmarks/app/bench_startup [--runs=N] [--benchmark_filter=offscreen]

#include "benchmarks/common/TrayDisplay.h"
#include "foundation/SettingsFileCheck.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <numeric>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

namespace {

// Runs of each case; "--runs=N" sets another count.
int runs = 5;
constexpr int settleMs = 5000;
constexpr int idleMs = 10000;
// From a rest case's first window to its second.
constexpr int restOffsetMs = 60000;

struct Threads
{
    double all = 0;
    double render = 0;
    double rasteriser = 0;
};

// A screen left alone: the CPU it took and how often each thread woke (by
// the thread's name, all threads of that name together).
struct Rest
{
    double cpuMs = 0;
    QMap<QString, double> wakeUps;
    // The window's frames meanwhile.
    double frames = 0;
    double allWakeUps() const { return std::accumulate(wakeUps.cbegin(), wakeUps.cend(), 0.0); }
};

// A screen opened by a click: from the click to the last frame of its
// drawing (where it has come to rest; parts of a screen are made while
// others are drawn already), the CPU meanwhile, the frames, and the memory
// it added once settled (for the openings that are measured so).
struct Opening
{
    QString name;
    double seconds = 0;
    double cpuMs = 0;
    double frames = 0;
    double rssRiseMiB = 0;
    // Whether its drawing came to rest at all.
    bool quiet = true;
};

struct Sample
{
    double mapSeconds = 0;
    double frameSeconds = 0;
    double rssMiB = 0;
    // The program's own memory (RssAnon): what VmRSS holds besides the pages
    // of files, which other processes mapping the same libraries share.
    double anonMiB = 0;
    double pssMiB = 0;
    double cpuMs = 0;
    Threads threads;
    // From the fork to the log's line of the active profile: the profiles
    // are read after the window is made.
    double profileSeconds = 0;
    // The settings file's size once the run has ended.
    double settingsFileMiB = 0;
    // The tray cases: whether the program was seen in the tray, its icon
    // docked in the notification area and none of its windows mapped.
    bool inTray = false;
    // The tray cases: closed to the tray, and shown again by a second start
    // (the time from that start to the first frame).
    double hiddenRssMiB = 0;
    double hiddenAnonMiB = 0;
    Threads hiddenThreads;
    double reopenSeconds = 0;
    double reopenedRssMiB = 0;
    Threads reopenedThreads;
    // Frames drawn in the first second of the window (from its creation).
    double startFrames = 0;
    // The screens cases: the openings in their order, the memory once they
    // are all open and settled, and the graphics driver's libraries mapped
    // then and once closed to the tray (hiddenRssMiB).
    QList<Opening> openings;
    double everyRssMiB = 0;
    double everyAnonMiB = 0;
    double everyPssMiB = 0;
    double everyDrivers = 0;
    double hiddenDrivers = 0;
    // The rest cases: the home, then the screen the steps opened.
    Rest homeRest;
    Rest screenRest;
};

enum class Run {
    // Started shown, measured, ended.
    Start,
    // Started shown, closed to the tray, shown again.
    Tray,
    // Started with --minimize, shown later.
    Minimized,
    // Started shown, the steps clicked one after the other, closed to the
    // tray (when there is more than one step).
    Screens,
};

// A settings file near the bounds the program reads, beside what a start
// writes there.
enum class LargeSettings {
    None,
    // One value holding a list of a million short items.
    MillionItems,
    // Keys up to the bound, of 4 KiB each.
    ManyKeys,
    // One value that makes the file 7.9 MiB.
    LargeFile,
};

// A click that opens a screen, in the window's coordinates: the pointer
// rests on `hover` first where there is one (the side bar's device type,
// which opens the devices menu), and the program's log tells what opened.
struct Step
{
    QString name;
    std::optional<QPoint> hover;
    QPoint click;
    QByteArray opened;
    // Measured alone: settled before and after, its memory counted.
    bool measured = false;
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
    LargeSettings settings = LargeSettings::None;
    // The emulated devices awaited before the steps.
    int devices = 0;
    // Qt Quick's software scene graph instead of OpenGL (on the X server).
    bool software = false;
    QList<Step> steps = {};
    // The screens cases: the home left alone before the steps, and the
    // screen they open after them.
    bool atRest = false;
    // The rest case with a moving effect: Color wave clicked on the lighting
    // screen the steps opened, before it is left alone.
    bool moving = false;
};

// Whether each run has a plain start beside it.
bool hasPlainBeside(const Config &config)
{
    return config.macros > 0 || config.settings != LargeSettings::None;
}

QString floorName(const Config &config)
{
    if (!config.xvfb)
        return QStringLiteral("floor/offscreen");
    return config.software ? QStringLiteral("floor/xvfb-software") : QStringLiteral("floor/xvfb");
}

// The virtual X server for the runs that need one, with a notification
// area: with it the program counts a tray as there, closing its window
// leaves it running and its icon docks as on a panel.
std::unique_ptr<TrayDisplay> &displayHolder()
{
    static std::unique_ptr<TrayDisplay> display;
    return display;
}

// The pointer starts in the middle of the screen, where the window comes
// up: what lies under it would answer the hover.
void warpPointer(const QString &display, const QPoint &to)
{
    xcb_connection_t *connection = xcb_connect(display.toLatin1().constData(), nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_warp_pointer(connection, XCB_WINDOW_NONE, screen->root, 0, 0, 0, 0, int16_t(to.x()), int16_t(to.y()));
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
}

// Off the window, where nothing under the pointer draws.
const QPoint offWindow(4, 4);

TrayDisplay &virtualDisplay()
{
    if (!displayHolder()) {
        displayHolder() = std::make_unique<TrayDisplay>();
        warpPointer(displayHolder()->display(), offWindow);
    }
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

// The voluntary context switches of each thread of the process, summed by
// the thread's name: every time a thread that slept is woken counts one.
QMap<QString, double> wakeUpsOf(qint64 pid)
{
    QMap<QString, double> counts;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QString name;
        double voluntary = 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                name = QString::fromUtf8(line.mid(5).trimmed());
            else if (line.startsWith("voluntary_ctxt_switches:"))
                voluntary = line.mid(24).trimmed().toDouble();
        }
        counts[name] += voluntary;
    }
    return counts;
}

// The mapped top-level window named `title` and where it is. The tray
// icon's own small window bears the program's name too: the main window is
// the largest of those so named.
std::optional<std::pair<xcb_window_t, QRect>> findWindow(xcb_connection_t *connection, const QByteArray &title)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    const int count = tree ? xcb_query_tree_children_length(tree) : 0;
    std::optional<std::pair<xcb_window_t, QRect>> found;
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
        // No window manager reparents it: its place is on the root.
        const QRect area = geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height) : QRect();
        free(geometry);
        if (!found || qint64(area.width()) * area.height() > qint64(found->second.width()) * found->second.height())
            found = std::pair(window, area);
    }
    free(tree);
    return found;
}

std::optional<QRect> windowArea(const QString &display, const QByteArray &title)
{
    xcb_connection_t *connection = xcb_connect(display.toLatin1().constData(), nullptr);
    std::optional<QRect> area;
    if (!xcb_connection_has_error(connection)) {
        if (const auto window = findWindow(connection, title))
            area = window->second;
    }
    xcb_disconnect(connection);
    return area;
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
    const auto target = xcb_connection_has_error(connection) ? std::nullopt : findWindow(connection, title);
    if (target) {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = target->first;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        // Awaited: a request still unread when the connection closes may
        // never reach the window.
        xcb_generic_error_t *error = xcb_request_check(
            connection, xcb_send_event_checked(connection, 0, target->first, XCB_EVENT_MASK_NO_EVENT,
                                               reinterpret_cast<const char *>(&event)));
        closed = !error;
        free(error);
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

QString settingsFileIn(const QString &home)
{
    return home + QStringLiteral("/data/Norvane/Tavrin/Tavrin.ini");
}

// Adds the large settings of `kind` to the settings file under `home`, as
// the first start left it, in a group the program does not read.
bool writeLargeSettings(const QString &home, LargeSettings kind)
{
    const QString path = settingsFileIn(home);
    const qsizetype keys = QSettings(path, QSettings::IniFormat).allKeys().size();
    QByteArray text = "\n[Bench]\n";
    switch (kind) {
    case LargeSettings::None:
        return true;
    case LargeSettings::MillionItems:
        text += "list=x";
        text += QByteArray(", x").repeated(999999);
        text += '\n';
        break;
    case LargeSettings::ManyKeys:
        // One below the bound: a start may write one more.
        for (qsizetype key = keys; key < CommonUtils::kMaxSettingsFileKeys - 1; ++key)
            text += "key" + QByteArray::number(key) + '=' + QByteArray(4096, 'v') + '\n';
        break;
    case LargeSettings::LargeFile:
        text += "large=";
        text += QByteArray(qint64(7.9 * 1024 * 1024) - QFileInfo(path).size() - text.size() - 1, 'v') + '\n';
        break;
    }
    QFile file(path);
    return QFileInfo(path).size() + text.size() <= CommonUtils::kMaxSettingsFileSize
           && file.open(QIODevice::Append) && file.write(text) == text.size() && file.flush();
}

// Whether the program put the settings file aside.
bool settingsRefused(const QString &home)
{
    return QDirIterator(QFileInfo(settingsFileIn(home)).path(), {QStringLiteral("Tavrin.ini.refused*")}, QDir::Files)
        .hasNext();
}

bool hasRenderNode()
{
    return !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
}

QProcessEnvironment environmentFor(const Config &config, const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    // Its start, every frame of its window and what each click opened.
    // The moving case: the general effect the device was given.
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("app_main.debug=true\napp_main.frames.debug=true\nui.app_state_model.debug=true")
                   + (config.moving ? QStringLiteral("\ntandem_protocol.lightings.debug=true") : QString()));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("QT_QUICK_BACKEND"));
    env.remove(QStringLiteral("QSG_RHI_BACKEND"));
    if (config.xvfb) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), virtualDisplay().display());
        env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        // The program chooses the software scene graph itself where the
        // machine has no GPU: what its users there get.
        if (!config.software)
            env.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
        else if (config.floor || hasRenderNode())
            env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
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

// The frames of the window that the output tells of, each one's time since
// the window was made (ms), from `from` to the end of its last full line
// (`end`).
QList<int> framesIn(const QByteArray &output, qsizetype from, qsizetype *end = nullptr)
{
    static const QRegularExpression line(QStringLiteral("Main window frame \\d+ after (\\d+) ms"));
    const qsizetype last = output.lastIndexOf('\n') + 1;
    if (end)
        *end = std::max(from, last);
    QList<int> frames;
    if (last <= from)
        return frames;
    QRegularExpressionMatchIterator matches = line.globalMatch(QString::fromUtf8(output.mid(from, last - from)));
    while (matches.hasNext())
        frames.append(matches.next().captured(1).toInt());
    return frames;
}

// How many frames the first window drew in its first second.
int framesInFirstSecond(const QByteArray &output)
{
    const qsizetype hidden = output.indexOf("Main window hidden");
    const QList<int> frames = framesIn(hidden < 0 ? output : output.left(hidden), 0);
    return int(std::count_if(frames.cbegin(), frames.cend(), [](int ms) { return ms <= 1000; }));
}

struct Drawing
{
    int frames = 0;
    // On the caller's clock; -1 without a frame.
    qint64 lastFrameMs = -1;
    bool quiet = false;
};

// Reads the output until the window has drawn no frame for `quietMs`, or
// for at most `limitMs`: the frames from `from` on and when the last came,
// the quiet counted from `sinceMs` on `clock`, or only from a
// first frame where one is awaited (a screen being made draws none).
Drawing waitForQuiet(QProcess &program, QByteArray &output, qsizetype from, const QElapsedTimer &clock,
                     qint64 sinceMs, bool awaitFrame = false, int quietMs = 1000, int limitMs = 20000)
{
    Drawing drawing;
    qint64 last = sinceMs;
    qsizetype scanned = from;
    const qint64 start = clock.elapsed();
    for (;;) {
        qsizetype end = scanned;
        const int frames = int(framesIn(output, scanned, &end).size());
        scanned = end;
        if (frames > 0) {
            drawing.frames += frames;
            last = drawing.lastFrameMs = clock.elapsed();
        }
        const qint64 now = clock.elapsed();
        if (now - last >= quietMs && (!awaitFrame || drawing.frames > 0)) {
            drawing.quiet = true;
            return drawing;
        }
        if (now - start >= limitMs || program.state() != QProcess::Running)
            return drawing;
        if (program.waitForReadyRead(int(std::clamp<qint64>(quietMs - (now - last), 1, quietMs))))
            output += program.readAll();
    }
}

// The graphics driver's libraries mapped into the process: Mesa's drivers
// and what they bring (LLVM for the rasteriser), not the dispatch
// libraries that every Qt GUI program links.
QStringList driverLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QStringList found;
    if (!maps.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        const QString file = path.section(QLatin1Char('/'), -1);
        const bool driver = path.contains(QStringLiteral("/dri/")) || file.startsWith(QStringLiteral("libLLVM"))
                            || file.startsWith(QStringLiteral("libgallium")) || file.startsWith(QStringLiteral("libglapi"))
                            || file.startsWith(QStringLiteral("libGLX_mesa")) || file.startsWith(QStringLiteral("libEGL_mesa"))
                            || file.startsWith(QStringLiteral("libvulkan_")) || file.startsWith(QStringLiteral("libdrm"));
        if (driver && !found.contains(file))
            found.append(file);
    }
    return found;
}

// The program left alone for the idle time; threads that did not wake are
// left out.
Rest restOf(qint64 pid)
{
    const double cpuBefore = cpuMs(pid).value_or(0);
    const QMap<QString, double> before = wakeUpsOf(pid);
    QThread::msleep(idleMs);
    Rest rest;
    rest.cpuMs = cpuMs(pid).value_or(0) - cpuBefore;
    const QMap<QString, double> after = wakeUpsOf(pid);
    for (auto thread = after.cbegin(); thread != after.cend(); ++thread) {
        if (const double woke = thread.value() - before.value(thread.key()); woke > 0)
            rest.wakeUps.insert(thread.key(), woke);
    }
    return rest;
}

// The pointer of the virtual X server, through xdotool.
bool pointer(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), virtualDisplay().display());
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool pointTo(const QPoint &at)
{
    return pointer({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

bool clickAt(const QPoint &at)
{
    return pointer({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// What the program has written and the bench not yet read.
void drain(QProcess &program, QByteArray &output)
{
    while (program.waitForReadyRead(0))
        output += program.readAll();
    output += program.readAll();
}

// Reads the program's output until `text` is in it `count` times.
bool waitForCount(QProcess &program, QByteArray &output, const QByteArray &text, int count)
{
    while (output.count(text) < count) {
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

// The lighting screen's effect tiles "Static" and "Color wave", in the
// window's coordinates, and the player's frame rate.
const QPoint staticTile(230, 215);
const QPoint colorWaveTile(315, 215);
constexpr double playerFramesPerSecond = 1000.0 / 40;

// Waits for the log's line of the general effect the device was given
// after `from`; false after 30 s without (the frames keep the output going).
bool waitForEffect(QProcess &program, QByteArray &output, const QByteArray &effect, qsizetype from)
{
    const QByteArray line = "Set general layer: LightingLayer{" + effect + ';';
    QElapsedTimer waited;
    waited.start();
    while (output.indexOf(line, from) < 0) {
        if (waited.elapsed() > 30000 || (!program.waitForReadyRead(1000) && program.state() != QProcess::Running))
            return false;
        output += program.readAll();
    }
    return true;
}

// Reads the output until the window has drawn `count` frames after `from`;
// false on 30 s without them.
bool waitForFrames(QProcess &program, QByteArray &output, qsizetype from, int count)
{
    QElapsedTimer waited;
    waited.start();
    while (framesIn(output, from).size() < count) {
        if (waited.elapsed() > 30000 || (!program.waitForReadyRead(1000) && program.state() != QProcess::Running))
            return false;
        output += program.readAll();
    }
    return true;
}

// Clicks Static, then Color wave on the lighting screen shown (Static first
// in case a run before left Color wave), and waits until the device has
// Color wave and the preview has drawn a second of the player's frames of
// it, past the effect's start.
bool chooseColorWave(QProcess &program, QByteArray &output, const QRect &window)
{
    const qsizetype from = output.size();
    if (!clickAt(window.topLeft() + staticTile) || !clickAt(window.topLeft() + colorWaveTile) || !pointTo(offWindow)
        || !waitForEffect(program, output, "ColorWave", from))
        return false;
    const qsizetype waved = output.indexOf("Set general layer: LightingLayer{ColorWave;", from);
    if (!waitForFrames(program, output, waved, int(playerFramesPerSecond)))
        return false;
    drain(program, output);
    return true;
}

// Static again, which the home keeps for the next run's start.
bool chooseStatic(QProcess &program, QByteArray &output, const QRect &window)
{
    const qsizetype from = output.size();
    return clickAt(window.topLeft() + staticTile) && pointTo(offWindow) && waitForEffect(program, output, "Static", from);
}

std::optional<Sample> runOnce(const Config &config, const QString &home, QString *error)
{
    if (config.xvfb && !virtualDisplay().hasTray()) {
        *error = virtualDisplay().error();
        return std::nullopt;
    }
    // The icons of the runs before.
    const int docked = config.xvfb ? virtualDisplay().docked() : 0;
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
    // In the tray: the program's icon docked in the notification area and
    // no window of the program's mapped; what was not, otherwise.
    const auto notInTheTray = [&]() -> std::optional<QString> {
        drain(program, output);
        if (!virtualDisplay().waitForDocked(docked))
            return QStringLiteral("its icon did not dock in the notification area");
        if (windowArea(virtualDisplay().display(), "Tavrin"))
            return QStringLiteral("its window is mapped");
        sample.inTray = true;
        return std::nullopt;
    };
    // Left alone in the tray, then shown by a second start, then left
    // alone; what went wrong, if anything.
    const auto hiddenThenOpened = [&]() -> std::optional<QString> {
        QThread::msleep(settleMs);
        sample.hiddenRssMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
        sample.hiddenAnonMiB = statusKiB(pid, "status", "RssAnon").value_or(0) / 1024.0;
        sample.hiddenThreads = threadsOf(pid);
        if (const std::optional<QString> why = notInTheTray())
            return QStringLiteral("not in the tray: ") + *why;
        // Started in the tray, the window is made at its first opening.
        if (config.run == Run::Minimized && output.contains("Main window exposed"))
            return QStringLiteral("not in the tray: its window was shown");
        const std::optional<double> reopen = showThroughSecondStart(config, home, program, output);
        if (!reopen)
            return QStringLiteral("not shown again by a second start");
        sample.reopenSeconds = *reopen;
        QThread::msleep(settleMs);
        sample.reopenedRssMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
        sample.reopenedThreads = threadsOf(pid);
        return std::nullopt;
    };
    if (config.run == Run::Minimized) {
        if (!waitForLine(program, output, "Main window waits in the tray"))
            return fail(QStringLiteral("not started in the tray"));
        if (const std::optional<QString> why = hiddenThenOpened())
            return fail(*why);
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
        // The screens are clicked once the devices are there and drawn.
        if (config.run == Run::Screens) {
            if (!waitForCount(program, output, "Device initialized", config.devices))
                return fail(QStringLiteral("the devices did not come"));
            waitForQuiet(program, output, output.size(), sinceFork, sinceFork.elapsed());
        }
        // What is measured is the program left alone for these times.
        QThread::msleep(settleMs);
        drain(program, output);
        sample.rssMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
        sample.anonMiB = statusKiB(pid, "status", "RssAnon").value_or(0) / 1024.0;
        sample.pssMiB = statusKiB(pid, "smaps_rollup", "Pss").value_or(0) / 1024.0;
        sample.threads = threadsOf(pid);
        sample.startFrames = framesInFirstSecond(output);
    }
    if (config.run == Run::Start) {
        const double cpuBefore = cpuMs(pid).value_or(0);
        QThread::msleep(idleMs);
        sample.cpuMs = cpuMs(pid).value_or(0) - cpuBefore;
    } else if (config.run == Run::Screens) {
        const std::optional<QRect> window = windowArea(virtualDisplay().display(), "Tavrin");
        if (!window)
            return fail(QStringLiteral("no window to click in"));
        const auto leftAlone = [&] {
            drain(program, output);
            const qsizetype from = output.size();
            Rest rest = restOf(pid);
            drain(program, output);
            rest.frames = framesIn(output, from).size();
            return rest;
        };
        QElapsedTimer sinceHomeRest;
        sinceHomeRest.start();
        if (config.atRest)
            sample.homeRest = leftAlone();
        for (const Step &step : config.steps) {
            if (step.hover) {
                if (!pointTo(window->topLeft() + *step.hover))
                    return fail(QStringLiteral("no pointer (xdotool)"));
                waitForQuiet(program, output, output.size(), sinceFork, sinceFork.elapsed());
            }
            Opening opening;
            opening.name = step.name;
            const double rssBefore = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
            const double cpuBefore = cpuMs(pid).value_or(0);
            const qsizetype from = output.size();
            if (!clickAt(window->topLeft() + step.click))
                return fail(QStringLiteral("no pointer (xdotool)"));
            // Timed from the log's line of what opened, which comes before
            // the screen is made: the pointer tool's own start is left out.
            if (!waitForLine(program, output, step.opened, from))
                return fail(step.name + QStringLiteral(": not opened"));
            const qint64 clicked = sinceFork.elapsed();
            const qsizetype opened = output.indexOf('\n', output.indexOf(step.opened, from)) + 1;
            pointTo(offWindow);
            const Drawing drawing = waitForQuiet(program, output, opened, sinceFork, clicked, true);
            opening.seconds = double(std::max<qint64>(drawing.lastFrameMs - clicked, 0)) / 1000.0;
            opening.cpuMs = cpuMs(pid).value_or(0) - cpuBefore;
            opening.frames = drawing.frames;
            opening.quiet = drawing.quiet;
            if (step.measured) {
                QThread::msleep(settleMs);
                opening.rssRiseMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0 - rssBefore;
            }
            sample.openings.append(opening);
        }
        if (config.moving && !chooseColorWave(program, output, *window))
            return fail(QStringLiteral("Color wave not chosen"));
        if (config.atRest) {
            // A minute after the home's: what the program does once a minute
            // (the dock's clock) or every half minute falls alike into both,
            // and what it did once after its start into neither.
            QThread::msleep(std::max<qint64>(restOffsetMs - sinceHomeRest.elapsed(), 0));
            sample.screenRest = leftAlone();
        }
        if (config.moving && !chooseStatic(program, output, *window))
            return fail(QStringLiteral("Static not chosen again"));
        if (config.steps.size() > 1 && !config.atRest) {
            QThread::msleep(settleMs);
            sample.everyRssMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
            sample.everyAnonMiB = statusKiB(pid, "status", "RssAnon").value_or(0) / 1024.0;
            sample.everyPssMiB = statusKiB(pid, "smaps_rollup", "Pss").value_or(0) / 1024.0;
            sample.everyDrivers = driverLibraries(pid).size();
            const qsizetype from = output.size();
            if (!closeWindow(virtualDisplay().display(), "Tavrin")
                || !waitForLine(program, output, "Main window hidden", from))
                return fail(QStringLiteral("not closed to the tray"));
            QThread::msleep(settleMs);
            sample.hiddenRssMiB = statusKiB(pid, "status", "VmRSS").value_or(0) / 1024.0;
            sample.hiddenAnonMiB = statusKiB(pid, "status", "RssAnon").value_or(0) / 1024.0;
            sample.hiddenThreads = threadsOf(pid);
            sample.hiddenDrivers = driverLibraries(pid).size();
            if (const std::optional<QString> why = notInTheTray())
                return fail(QStringLiteral("not in the tray: ") + *why);
        }
    } else if (config.run == Run::Tray) {
        const qsizetype from = output.size();
        if (!closeWindow(virtualDisplay().display(), "Tavrin")
            || !waitForLine(program, output, "Main window hidden", from))
            return fail(QStringLiteral("not closed to the tray"));
        if (const std::optional<QString> why = hiddenThenOpened())
            return fail(*why);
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
    if (settingsRefused(home)) {
        *error = QStringLiteral("the settings file was refused: ") + QString::fromUtf8(output.right(2000));
        return std::nullopt;
    }
    sample.settingsFileMiB = double(QFileInfo(settingsFileIn(home)).size()) / (1024 * 1024);
    return sample;
}

// The start with only the first start's profile and settings that runs
// beside each start with many macros or large settings, in a home of its
// own: the two are compared under the same load of the machine, which
// drifts between the benchmark's cases.
Config besideOf(const Config &config)
{
    Config plain = config;
    plain.name += QStringLiteral(" / plain beside");
    plain.macros = 0;
    plain.settings = LargeSettings::None;
    return plain;
}

// A home after a first start, which makes the profiles and the autostart
// entry, with the profile of many macros or the large settings when the
// configuration has them.
std::shared_ptr<QTemporaryDir> homeFor(const Config &config, QString *error)
{
    static QMap<QString, std::shared_ptr<QTemporaryDir>> homes;
    std::shared_ptr<QTemporaryDir> &home = homes[config.name];
    if (home)
        return home;
    auto made = std::make_shared<QTemporaryDir>();
    QDir(made->path()).mkpath(QStringLiteral("runtime"));
    // A user who has been through the tutorials: no popup over the window.
    QSettings(settingsFileIn(made->path()), QSettings::IniFormat)
        .setValue(QStringLiteral("Tutorial/completedTutorials"),
                  QStringLiteral("{ \"value0\": [ \"Application\", \"Kestrel\", \"Merlin\", \"FalconArc\" ] }"));
    QFile::setPermissions(made->path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Config first = config;
    first.run = Run::Start;
    first.macros = 0;
    first.settings = LargeSettings::None;
    if (!runOnce(first, made->path(), error)
        || (config.macros > 0 && !writeMacrosProfile(made->path(), config.macros)))
        return nullptr;
    if (!writeLargeSettings(made->path(), config.settings)) {
        *error = QStringLiteral("the large settings were not written");
        return nullptr;
    }
    home = made;
    return home;
}

void runStartUp(benchmark::State &state, const Config &config)
{
    QString error;
    const std::shared_ptr<QTemporaryDir> home = homeFor(config, &error);
    const std::shared_ptr<QTemporaryDir> plainHome = hasPlainBeside(config) ? homeFor(besideOf(config), &error) : nullptr;
    if (!home || (hasPlainBeside(config) && !plainHome)) {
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
        state.counters["anon_MiB"] = sample->anonMiB;
        if (config.settings != LargeSettings::None)
            state.counters["settings_file_MiB"] = sample->settingsFileMiB;
        state.counters["pss_MiB"] = sample->pssMiB;
        state.counters["cpu_ms_10s"] = sample->cpuMs;
        state.counters["threads"] = sample->threads.all;
        state.counters["frames_first_s"] = sample->startFrames;
        if (config.run == Run::Tray || config.run == Run::Minimized) {
            state.counters["hidden_rss_MiB"] = sample->hiddenRssMiB;
            state.counters["hidden_anon_MiB"] = sample->hiddenAnonMiB;
            state.counters["hidden_threads"] = sample->hiddenThreads.all;
            state.counters["reopen_ms"] = sample->reopenSeconds * 1000;
        }
        if (config.run == Run::Screens) {
            for (qsizetype i = 0; i < sample->openings.size(); ++i) {
                const Opening &opening = sample->openings.at(i);
                if (!config.steps.at(i).measured)
                    continue;
                const std::string name = QString(opening.name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
                state.counters[name + "_ms"] = opening.seconds * 1000;
                state.counters[name + "_cpu_ms"] = opening.cpuMs;
                state.counters[name + "_rss_MiB"] = opening.rssRiseMiB;
            }
            if (config.atRest) {
                state.counters["home_rest_cpu_ms"] = sample->homeRest.cpuMs;
                state.counters["screen_rest_cpu_ms"] = sample->screenRest.cpuMs;
                state.counters["rest_wakeups_above_home"] =
                    sample->screenRest.allWakeUps() - sample->homeRest.allWakeUps();
            }
            if (config.moving) {
                state.counters["moving_frames_per_s"] = sample->screenRest.frames * 1000.0 / idleMs;
                state.counters["moving_frames_per_player_frame"] =
                    sample->screenRest.frames * 1000.0 / idleMs / playerFramesPerSecond;
            }
            if (config.steps.size() > 1 && !config.atRest) {
                state.counters["every_rss_MiB"] = sample->everyRssMiB;
                state.counters["every_anon_MiB"] = sample->everyAnonMiB;
                state.counters["hidden_rss_MiB"] = sample->hiddenRssMiB;
                state.counters["hidden_anon_MiB"] = sample->hiddenAnonMiB;
                state.counters["hidden_drivers"] = sample->hiddenDrivers;
            }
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
        const QList<Sample> floor = samples().value(floorName(config));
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

const QList<std::pair<LargeSettings, QString>> largeSettingsCases{
    {LargeSettings::MillionItems, QStringLiteral("tavrin/xvfb/large settings, a million items in a value")},
    {LargeSettings::ManyKeys, QStringLiteral("tavrin/xvfb/large settings, keys to the bound of 4 KiB")},
    {LargeSettings::LargeFile, QStringLiteral("tavrin/xvfb/large settings, 7.9 MiB")},
};

// Each start on a large settings file against the plain start run beside
// it, medians: the first frame, and the program's own memory (RssAnon) 5 s
// after it above the plain start's, beside the file's size.
void printSettingsSummary()
{
    bool header = false;
    for (const auto &[kind, name] : largeSettingsCases) {
        const QList<Sample> large = samples().value(name);
        const QList<Sample> beside = samples().value(name + QStringLiteral(" / plain beside"));
        if (large.isEmpty() || beside.isEmpty())
            continue;
        if (!std::exchange(header, true))
            printf("\nLarge settings files, medians of %d runs, each beside a plain start run just before it\n", runs);
        const auto frame = [](const Sample &s) { return s.frameSeconds; };
        const auto anon = [](const Sample &s) { return s.anonMiB; };
        const double fileMiB = median(large, [](const Sample &s) { return s.settingsFileMiB; });
        const double above = median(large, anon) - median(beside, anon);
        printf("%-52s first frame %.3f / %.3f s, %.2fx; RssAnon %.1f / %.1f MiB, %+.1f MiB, %.2fx the file's %.2f "
               "MiB\n",
               qPrintable(name), median(large, frame), median(beside, frame), median(large, frame) / median(beside, frame),
               median(large, anon), median(beside, anon), above, above / fileMiB, fileMiB);
    }
}

// In how many runs the program was seen in the tray.
QString inTrayOf(const QList<Sample> &list)
{
    return QStringLiteral("in the tray (icon docked, no window mapped) in %1 of %2 runs")
        .arg(std::count_if(list.cbegin(), list.cend(), [](const Sample &s) { return s.inTray; }))
        .arg(list.size());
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
        if (list.isEmpty() || !config.xvfb || config.floor || config.software || config.run == Run::Screens)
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
             inTrayOf(list));
        const double reopen = median(list, [](const Sample &s) { return s.reopenSeconds; });
        line(config.name + QStringLiteral(" / opened"), median(list, [](const Sample &s) { return s.reopenedRssMiB; }),
             threadsOf(list, &Sample::reopenedThreads),
             QStringLiteral("second start to frame %1 (%2x the floor's start to frame)")
                 .arg(reopen, 0, 'f', 3)
                 .arg(reopen / floorFrame, 0, 'f', 2));
    }
}

// Places in the window at its first start's size, 1360 x 864: the side
// bar's buttons, the devices menu's rows when it is open, the minimised
// devices menu's sub-screen icons beside a device's screen (each 56 apart)
// and the home's tile of the second device.
const QPoint homeButton(36, 52);
const QPoint keyboardType(36, 108);
const QPoint notificationsButton(36, 724);
const QPoint profilesButton(36, 780);
const QPoint settingsButton(36, 836);
const QPoint secondTile(1036, 450);
QPoint menuRow(int row)
{
    return QPoint(200, 131 + 56 * row);
}
QPoint subScreenIcon(int row)
{
    return QPoint(120, 132 + 56 * row);
}

QByteArray subscreen(const char *name)
{
    return QByteArray("Open device subscreen Ui::DeviceSubscreen::") + name;
}

// From home through the devices menu, as both first openings go.
Step lightingFirst()
{
    return {QStringLiteral("lighting"), keyboardType, menuRow(0), subscreen("Illumination"), true};
}

Step productSettingsFirst()
{
    return {QStringLiteral("product settings"), keyboardType, menuRow(3), subscreen("ProductSettings"), true};
}

// Every screen of the keyboard and the mouse, and every overlay.
QList<Step> everyScreen()
{
    return {lightingFirst(),
            {QStringLiteral("key bindings"), std::nullopt, subScreenIcon(1), subscreen("KeyBindings")},
            {QStringLiteral("media dock"), std::nullopt, subScreenIcon(2), subscreen("MediaDock")},
            {QStringLiteral("product settings"), std::nullopt, subScreenIcon(3), subscreen("ProductSettings")},
            {QStringLiteral("home"), std::nullopt, homeButton, "Open screen Ui::AppScreen::Home"},
            {QStringLiteral("mouse key bindings"), std::nullopt, secondTile, subscreen("KeyBindings")},
            {QStringLiteral("mouse dpi"), std::nullopt, subScreenIcon(1), subscreen("Dpi")},
            {QStringLiteral("mouse lighting"), std::nullopt, subScreenIcon(2), subscreen("Illumination")},
            {QStringLiteral("mouse product settings"), std::nullopt, subScreenIcon(3), subscreen("ProductSettings")},
            {QStringLiteral("notifications"), std::nullopt, notificationsButton,
             "Open screen overlay Ui::AppScreenOverlay::Notifications"},
            {QStringLiteral("profiles"), std::nullopt, profilesButton, "Open screen overlay Ui::AppScreenOverlay::Profiles"},
            {QStringLiteral("settings"), std::nullopt, settingsButton,
             "Open screen overlay Ui::AppScreenOverlay::AppSettings"}};
}

QString caseName(bool software, const QString &name)
{
    return (software ? QStringLiteral("tavrin/xvfb-software/") : QStringLiteral("tavrin/xvfb/")) + name;
}

const QString devicesName = QStringLiteral("kestrel,falcon-arc-dongle");
const QString minimizedName = QStringLiteral("tavrin/xvfb/--minimize, kestrel,falcon-arc-dongle");

// Under each scene graph: the program shown, after every screen opened once
// and closed to the tray after that, the first openings of the lighting and
// product-settings screens and the frames of the first second, each beside
// the bare window of the same run (memory as VmRSS, medians); the tray's
// RssAnon beside the --minimize start's.
void printScreensSummary()
{
    const auto rssOf = [](const QList<Sample> &list) { return median(list, [](const Sample &s) { return s.rssMiB; }); };
    const auto framesOf = [](const QList<Sample> &list) {
        return median(list, [](const Sample &s) { return s.startFrames; });
    };
    const QList<Sample> bareGl = samples().value(QStringLiteral("floor/xvfb"));
    const QList<Sample> minimized = samples().value(minimizedName);
    const double minimizedRss = median(minimized, [](const Sample &s) { return s.hiddenRssMiB; });
    const double minimizedAnon = median(minimized, [](const Sample &s) { return s.hiddenAnonMiB; });
    if (bareGl.isEmpty())
        return;
    printf("\nScreens, medians of %d runs; VmRSS in MiB beside the bare window of the same run\n", runs);
    for (const bool software : {false, true}) {
        const QList<Sample> bare = samples().value(software ? QStringLiteral("floor/xvfb-software") : QStringLiteral("floor/xvfb"));
        const QList<Sample> every = samples().value(caseName(software, QStringLiteral("every screen")));
        const QList<Sample> product = samples().value(caseName(software, QStringLiteral("product settings")));
        if (bare.isEmpty())
            continue;
        const char *graph = software ? "software" : "opengl";
        const double bareRss = rssOf(bare);
        const double bareFrames = framesOf(bare);
        const auto memoryLine = [&](const QString &what, double rss, const QString &more) {
            printf("%-9s %-46s %7.1f  %5.2fx the bare GL window, %5.2fx the bare %s window%s\n", graph,
                   qPrintable(what), rss, rss / rssOf(bareGl), rss / bareRss, graph, qPrintable(more));
        };
        memoryLine(QStringLiteral("bare window shown"), bareRss,
                   QStringLiteral("; frames in the first second %1").arg(bareFrames));
        for (const QString &shown : {QStringLiteral("no devices"), devicesName}) {
            const QList<Sample> list = samples().value(caseName(software, shown));
            if (list.isEmpty())
                continue;
            memoryLine(QStringLiteral("shown, ") + shown, rssOf(list),
                       QStringLiteral("; frames in the first second %1, %2x the bare window's")
                           .arg(framesOf(list))
                           .arg(framesOf(list) / std::max(bareFrames, 1.0), 0, 'f', 2));
        }
        if (!every.isEmpty()) {
            memoryLine(QStringLiteral("after every screen opened once"),
                       median(every, [](const Sample &s) { return s.everyRssMiB; }),
                       QStringLiteral("; driver libraries mapped %1")
                           .arg(median(every, [](const Sample &s) { return s.everyDrivers; })));
            const double hidden = median(every, [](const Sample &s) { return s.hiddenRssMiB; });
            memoryLine(QStringLiteral("closed to the tray after every screen"), hidden,
                       QStringLiteral("; %1x the --minimize start (%2); driver libraries mapped %3; %4")
                           .arg(minimizedRss > 0 ? hidden / minimizedRss : 0, 0, 'f', 2)
                           .arg(minimizedRss, 0, 'f', 1)
                           .arg(median(every, [](const Sample &s) { return s.hiddenDrivers; }))
                           .arg(inTrayOf(every)));
            // The program's own memory: VmRSS counts the pages of the
            // libraries too, which stay resident where another program maps
            // them, whatever the tray hands back.
            const double hiddenAnon = median(every, [](const Sample &s) { return s.hiddenAnonMiB; });
            printf("%-9s %-46s %7.1f  after every screen %.1f, %.2fx the --minimize start's (%.1f)\n", graph,
                   "RssAnon closed to the tray after every screen", hiddenAnon,
                   median(every, [](const Sample &s) { return s.everyAnonMiB; }),
                   minimizedAnon > 0 ? hiddenAnon / minimizedAnon : 0, minimizedAnon);
        }
        // Every opening of the screens case, then the two first openings.
        const auto openingOf = [](const QList<Sample> &list, qsizetype index, double Opening::*field) {
            return median(list, [index, field](const Sample &s) {
                return index < s.openings.size() ? s.openings.at(index).*field : 0.0;
            });
        };
        const qsizetype steps = every.isEmpty() ? 0 : every.constFirst().openings.size();
        for (qsizetype i = 0; i < steps; ++i) {
            const bool restless = std::any_of(every.cbegin(), every.cend(), [i](const Sample &s) {
                return i < s.openings.size() && !s.openings.at(i).quiet;
            });
            printf("%-9s   opening %-36s at rest %6.3f s, CPU %5.0f ms, %3.0f frames%s\n", graph,
                   qPrintable(every.constFirst().openings.at(i).name), openingOf(every, i, &Opening::seconds),
                   openingOf(every, i, &Opening::cpuMs), openingOf(every, i, &Opening::frames),
                   restless ? " (never came to rest)" : "");
        }
        if (every.isEmpty() || product.isEmpty())
            continue;
        const auto firstOpening = [&](const QList<Sample> &list, const char *what) {
            printf("%-9s %-46s at rest %6.3f s, CPU %5.0f ms, %+6.1f MiB\n", graph, what,
                   openingOf(list, 0, &Opening::seconds), openingOf(list, 0, &Opening::cpuMs),
                   openingOf(list, 0, &Opening::rssRiseMiB));
        };
        firstOpening(every, "lighting screen, first opening");
        firstOpening(product, "product-settings screen, first opening");
        const auto ratio = [&](double Opening::*field) {
            return openingOf(every, 0, field) / std::max(openingOf(product, 0, field), 1e-3);
        };
        printf("%-9s %-46s time %.2fx, CPU %.2fx, memory %.2fx\n", graph, "lighting / product settings",
               ratio(&Opening::seconds), ratio(&Opening::cpuMs), ratio(&Opening::rssRiseMiB));
    }
}

// Under each scene graph: the lighting screen left alone beside the home
// left alone before it in the same start (medians, over 10 s each): the CPU,
// the wake-ups of all threads and of each that woke more than at home, and
// the frames drawn.
void printRestSummary()
{
    for (const bool software : {false, true}) {
        const QList<Sample> list = samples().value(caseName(software, QStringLiteral("lighting at rest")));
        if (list.isEmpty())
            continue;
        const char *graph = software ? "software" : "opengl";
        const double homeCpu = median(list, [](const Sample &s) { return s.homeRest.cpuMs; });
        const double screenCpu = median(list, [](const Sample &s) { return s.screenRest.cpuMs; });
        printf("\n%-9s lighting screen at rest beside the home at rest, %d s each, medians of %d runs\n", graph,
               idleMs / 1000, runs);
        printf("%-9s   CPU %.0f ms beside %.0f ms (%.2fx); frames drawn %.0f beside %.0f\n", graph, screenCpu, homeCpu,
               screenCpu / std::max(homeCpu, 1.0), median(list, [](const Sample &s) { return s.screenRest.frames; }),
               median(list, [](const Sample &s) { return s.homeRest.frames; }));
        printf("%-9s   wake-ups %.0f beside %.0f: %+.0f above the home's\n", graph,
               median(list, [](const Sample &s) { return s.screenRest.allWakeUps(); }),
               median(list, [](const Sample &s) { return s.homeRest.allWakeUps(); }),
               median(list, [](const Sample &s) { return s.screenRest.allWakeUps() - s.homeRest.allWakeUps(); }));
        QStringList threads;
        for (const Sample &sample : list) {
            for (auto thread = sample.screenRest.wakeUps.cbegin(); thread != sample.screenRest.wakeUps.cend(); ++thread) {
                if (!threads.contains(thread.key()))
                    threads.append(thread.key());
            }
        }
        for (const QString &thread : std::as_const(threads)) {
            const double screen = median(list, [&](const Sample &s) { return s.screenRest.wakeUps.value(thread); });
            const double home = median(list, [&](const Sample &s) { return s.homeRest.wakeUps.value(thread); });
            if (screen > home)
                printf("%-9s   %-20s woke %.0f beside %.0f\n", graph, qPrintable(thread), screen, home);
        }
    }
}

const QString movingName = QStringLiteral("lighting, moving effect");
const QString mouseMovingName = QStringLiteral("mouse lighting, moving effect");

// From home through the mouse's tile to its lighting screen.
QList<Step> mouseLightingFirst()
{
    return {{QStringLiteral("mouse key bindings"), std::nullopt, secondTile, subscreen("KeyBindings")},
            {QStringLiteral("mouse lighting"), std::nullopt, subScreenIcon(2), subscreen("Illumination")}};
}

// Under each scene graph: the lighting screen with Color wave moving beside
// the home left alone before it in the same start (medians, over 10 s each):
// the frames a second against the player's, which makes one every 40 ms,
// the CPU and the wake-ups against the home's.
void printMovingSummary()
{
    for (const auto &[software, name] : {std::pair(false, movingName), std::pair(false, mouseMovingName),
                                         std::pair(true, movingName), std::pair(true, mouseMovingName)}) {
        const QList<Sample> list = samples().value(caseName(software, name));
        if (list.isEmpty())
            continue;
        const char *graph = software ? "software" : "opengl";
        const double seconds = idleMs / 1000.0;
        const double frames = median(list, [](const Sample &s) { return s.screenRest.frames; }) / seconds;
        const double playerWakeUps =
            median(list, [](const Sample &s) { return s.screenRest.wakeUps.value(QStringLiteral("LightingPlayer")); })
            / seconds;
        const double homeCpu = median(list, [](const Sample &s) { return s.homeRest.cpuMs; });
        const double screenCpu = median(list, [](const Sample &s) { return s.screenRest.cpuMs; });
        const double homeWakeUps = median(list, [](const Sample &s) { return s.homeRest.allWakeUps(); });
        const double screenWakeUps = median(list, [](const Sample &s) { return s.screenRest.allWakeUps(); });
        printf("\n%-9s %s screen with Color wave beside the home at rest, %.0f s each, medians of %d runs\n", graph,
               name == movingName ? "keyboard's lighting" : "mouse's lighting", seconds, runs);
        printf("%-9s   frames %.1f a second: %.2fx the player's %.0f (its thread woke %.1f a second)\n", graph, frames,
               frames / playerFramesPerSecond, playerFramesPerSecond, playerWakeUps);
        printf("%-9s   CPU %.0f ms a second beside %.0f at home (%.2fx); wake-ups %.0f a second beside %.0f (%.2fx)\n", graph,
               screenCpu / seconds, homeCpu / seconds, screenCpu / std::max(homeCpu, 1.0), screenWakeUps / seconds,
               homeWakeUps / seconds, screenWakeUps / std::max(homeWakeUps, 1.0));
    }
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrncmp(argv[i], "--runs=", 7) != 0)
            continue;
        runs = std::max(1, atoi(argv[i] + 7));
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        break;
    }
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
        for (const auto &[kind, name] : largeSettingsCases) {
            Config large{name, QStringLiteral(TAVRIN_PROGRAM), {}, true, false};
            large.settings = kind;
            configs.append(large);
        }
    }
    // The screens, under each scene graph; the tray after them beside a
    // start in the tray with the same devices.
    configs.append({minimizedName, QStringLiteral(TAVRIN_PROGRAM), devices, true, false, Run::Minimized});
    for (const bool software : {false, true}) {
        if (software) {
            Config floor{QStringLiteral("floor/xvfb-software"), QStringLiteral(TAVRIN_BARE_WINDOW), {}, true, true};
            floor.software = true;
            configs.append(floor);
            for (const QString &shown : {QStringLiteral("no devices"), devicesName}) {
                Config start{caseName(true, shown), QStringLiteral(TAVRIN_PROGRAM),
                             shown == devicesName ? devices : QStringList(), true, false};
                start.software = true;
                configs.append(start);
            }
        }
        Config every{caseName(software, QStringLiteral("every screen")), QStringLiteral(TAVRIN_PROGRAM), devices, true,
                     false, Run::Screens};
        every.software = software;
        every.devices = 2;
        every.steps = everyScreen();
        configs.append(every);
        Config product = every;
        product.name = caseName(software, QStringLiteral("product settings"));
        product.steps = {productSettingsFirst()};
        configs.append(product);
        Config rest = every;
        rest.name = caseName(software, QStringLiteral("lighting at rest"));
        rest.steps = {lightingFirst()};
        rest.atRest = true;
        configs.append(rest);
        Config moving = rest;
        moving.name = caseName(software, movingName);
        moving.moving = true;
        configs.append(moving);
        Config mouseMoving = moving;
        mouseMoving.name = caseName(software, mouseMovingName);
        mouseMoving.steps = mouseLightingFirst();
        configs.append(mouseMoving);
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
    printSettingsSummary();
    printScreensSummary();
    printRestSummary();
    printMovingSummary();
    return 0;
}
