// The program natively on a Wayland compositor of the test's own (weston's
// headless backend, drawing with pixman so that its screen can be read back),
// on the software scene graph as on a machine without a GPU, with a D-Bus
// notification area on a bus of the test's own. The compositor has no seat:
// the title bar's buttons are pressed by the test program's own input
// (TAVRIN_TEST_WINDOW_INPUT), the tray's rows by the area's host, and what
// the user sees is the compositor's screen, saved in screenshots/ here.
// The tiled cases run on sway's headless backend instead, beside a window
// of another program.

#include "app/ProgramEnvironment.h"
#include "app/mainwindowgui/DBusTray.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <unistd.h>

namespace {

// Below the desktop's panel, which is as dark as the window, at scale 1.
constexpr int belowPanel = 40;

// The window is dark all over; the desktop's background is a light grey.
bool dark(QRgb pixel)
{
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 0x40;
}

} // namespace

class TestWaylandSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowActions_data();
    void windowActions();
    void compositorEndIsAQuit_data();
    void compositorEndIsAQuit();
    void tiledWindowTakesItsTile_data();
    void tiledWindowTakesItsTile();
    void compositorEndDuringTheStartIsAQuit_data();
    void compositorEndDuringTheStartIsAQuit();

private:
    // A screen of `size` pixels at the compositor's `scale`.
    bool startCompositor(const QSize &size, int scale);
    QProcessEnvironment programEnvironment(const QString &qtScale) const;
    bool startProgram(QProcess &program, QString &output, const QString &qtScale, const QStringList &arguments);
    // A tiling compositor (sway, headless) with one output of `size`.
    bool startTilingCompositor(const QSize &size);
    // What the tiling compositor says, or does, on its IPC socket.
    QByteArray swaymsg(const QStringList &arguments);
    // Where the tiling compositor shows the program's window's content, in
    // the output's pixels; empty where it shows none.
    QRect programsTile();
    // The compositor's screen as it shows it now.
    QImage screen();
    // How much of the screen below the panel the window covers, 0 to 1, all
    // over and along the screen's left, right and bottom edges.
    struct Share
    {
        double all = -1;
        double edges = -1;
    };
    Share windowShare();
    // The rectangle the window covers below the panel, in the screen's pixels.
    QRect windowOnScreen();
    bool waitForShare(const std::function<bool(const Share &)> &met);
    // The program's own answer to a line on its input.
    std::optional<QString> ask(const QString &line, const QString &answer);
    bool saidSomethingFatal() const;

    std::unique_ptr<QTemporaryDir> m_home;
    // The tiling compositor's runtime folder and configuration.
    std::unique_ptr<QTemporaryDir> m_swayFolder;
    QString m_runtime;
    QSize m_screenSize;
    int m_panel = belowPanel;
    // The panel's own height, read off the screen before any window.
    int m_panelFoot = 0;
    QImage m_lastShot;
    QProcess m_compositor;
    // The compositor's socket, a name in the runtime folder or a path.
    QString m_display = QStringLiteral("tavrin-test");
    QString m_swaySocket;
    QProcess m_other;
    QProcess m_program;
    QString m_output;
    std::unique_ptr<DBusTray> m_tray;
};

void TestWaylandSession::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    m_output.clear();
    m_display = QStringLiteral("tavrin-test");
    m_swaySocket.clear();
    m_tray = std::make_unique<DBusTray>();
    QVERIFY(m_tray->hasBus());
}

void TestWaylandSession::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        (void)AppTest::terminate(m_program, m_output);
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }
    if (QTest::currentTestFailed())
        qWarning().noquote() << m_output;
    m_tray.reset();
    m_other.kill();
    m_other.waitForFinished(5000);
    m_compositor.terminate();
    if (!m_compositor.waitForFinished(10000)) {
        m_compositor.kill();
        m_compositor.waitForFinished(5000);
    }
    m_swayFolder.reset();
    m_home.reset();
}

bool TestWaylandSession::startCompositor(const QSize &size, int scale)
{
    m_screenSize = size;
    m_panel = belowPanel * scale;
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty()) {
        qWarning("weston is missing (scripts/packages.txt)");
        return false;
    }
    m_runtime = m_home->filePath(QStringLiteral("runtime"));
    QDir().mkpath(m_runtime);
    QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_compositor.setProcessEnvironment(environment);
    m_compositor.setProcessChannelMode(QProcess::MergedChannels);
    // --debug lets a client read the screen back.
    m_compositor.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                                QStringLiteral("--no-config"), QStringLiteral("--debug"),
                                QStringLiteral("--socket=tavrin-test"), QStringLiteral("--idle-time=0"),
                                // Its mode is the size times the scale.
                                QStringLiteral("--width=%1").arg(size.width() / scale),
                                QStringLiteral("--height=%1").arg(size.height() / scale),
                                QStringLiteral("--scale=%1").arg(scale)});
    if (!m_compositor.waitForStarted())
        return false;
    // Its shell is up once the screen shows the desktop's panel over its
    // light background.
    QImage shot;
    const bool up = QTest::qWaitFor(
                        [&] {
                            shot = screen().convertToFormat(QImage::Format_ARGB32);
                            return (!shot.isNull() && !dark(shot.pixel(shot.width() / 2, shot.height() - 1)))
                                   || m_compositor.state() == QProcess::NotRunning;
                        },
                        30000)
                    && m_compositor.state() == QProcess::Running;
    m_panelFoot = 0;
    while (up && m_panelFoot < shot.height() && dark(shot.pixel(shot.width() / 2, m_panelFoot)))
        ++m_panelFoot;
    return up && m_panelFoot > 0 && m_panelFoot <= m_panel;
}

QProcessEnvironment TestWaylandSession::programEnvironment(const QString &qtScale) const
{
    QProcessEnvironment environment = AppTest::programEnvironment(m_home->path());
    // The compositor's socket is in the runtime folder the program is given.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Qt's text input takes the seat, which a compositor without input
    // devices has none of.
    environment.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("none"));
    environment.insert(QStringLiteral("TAVRIN_TEST_WINDOW_INPUT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_tray->busAddress());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("app_main.debug=true"));
    if (!qtScale.isEmpty())
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), qtScale);
    return environment;
}

bool TestWaylandSession::startProgram(QProcess &program, QString &output, const QString &qtScale,
                                      const QStringList &arguments)
{
    return AppTest::startWithKeyboard(program, programEnvironment(qtScale), output,
                                      QStringLiteral(TAVRIN_TEST_PROGRAM), arguments);
}

bool TestWaylandSession::startTilingCompositor(const QSize &size)
{
    const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
    if (sway.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("grim")).isEmpty()) {
        qWarning("sway or grim is missing (scripts/packages.txt)");
        return false;
    }
    m_runtime = m_home->filePath(QStringLiteral("runtime"));
    QDir().mkpath(m_runtime);
    QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // sway refuses to run as root: there it runs as nobody, in a runtime
    // folder of its own that the program reaches by the socket's path.
    // Its folder where nobody reaches it whatever TMPDIR the test is given
    // (a script's own, open to its user alone): below /tmp.
    const bool root = ::geteuid() == 0;
    m_swayFolder = root ? std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/tavrin-sway-XXXXXX"))
                        : std::make_unique<QTemporaryDir>(m_home->filePath(QStringLiteral("sway-XXXXXX")));
    if (!m_swayFolder->isValid())
        return false;
    const QString swayRuntime = m_swayFolder->filePath(QStringLiteral("sway"));
    QDir().mkpath(swayRuntime);
    QFile::setPermissions(swayRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (root) {
        QFile::setPermissions(m_swayFolder->path(), QFile::permissions(m_swayFolder->path()) | QFile::ExeOther);
        if (::chown(swayRuntime.toLocal8Bit().constData(), 65534, 65534) != 0)
            return false;
    }
    QFile config(m_swayFolder->filePath(QStringLiteral("sway.config")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(QStringLiteral("output HEADLESS-1 mode %1x%2 position 0 0 bg #c0c0c0 solid_color\n"
                                "default_border none\n")
                     .arg(size.width()).arg(size.height()).toUtf8());
    config.close();
    config.setPermissions(config.permissions() | QFile::ReadOther);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), swayRuntime);
    environment.insert(QStringLiteral("HOME"), swayRuntime);
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_compositor.setProcessEnvironment(environment);
    m_compositor.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments{QStringLiteral("-c"), config.fileName()};
    if (root) {
        m_compositor.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                                 QStringLiteral("--clear-groups"), sway}
                                                         + arguments);
    } else {
        m_compositor.start(sway, arguments);
    }
    if (!m_compositor.waitForStarted())
        return false;
    // Up once its sockets are there and it tells its output.
    const QDir folder(swayRuntime);
    const bool up = QTest::qWaitFor(
                        [&] {
                            const QStringList ipc = folder.entryList({QStringLiteral("sway-ipc.*")}, QDir::System);
                            const QStringList display = folder.entryList({QStringLiteral("wayland-?")}, QDir::System);
                            if (ipc.isEmpty() || display.isEmpty())
                                return m_compositor.state() == QProcess::NotRunning;
                            m_swaySocket = folder.filePath(ipc.first());
                            m_display = folder.filePath(display.first());
                            return swaymsg({QStringLiteral("-t"), QStringLiteral("get_outputs")}).contains("HEADLESS-1")
                                   || m_compositor.state() == QProcess::NotRunning;
                        },
                        30000)
                    && m_compositor.state() == QProcess::Running;
    return up;
}

QByteArray TestWaylandSession::swaymsg(const QStringList &arguments)
{
    QProcess message;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    message.setProcessEnvironment(environment);
    message.start(QStringLiteral("swaymsg"), arguments);
    if (!message.waitForFinished(30000) || message.exitCode() != 0)
        return {};
    return message.readAllStandardOutput();
}

QRect TestWaylandSession::programsTile()
{
    const QJsonDocument tree = QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}));
    const qint64 pid = m_program.processId();
    const std::function<QRect(const QJsonObject &)> find = [&](const QJsonObject &node) -> QRect {
        if (node.value(QStringLiteral("pid")).toInteger() == pid) {
            const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
            const QJsonObject content = node.value(QStringLiteral("window_rect")).toObject();
            return {rect.value(QStringLiteral("x")).toInt() + content.value(QStringLiteral("x")).toInt(),
                    rect.value(QStringLiteral("y")).toInt() + content.value(QStringLiteral("y")).toInt(),
                    content.value(QStringLiteral("width")).toInt(), content.value(QStringLiteral("height")).toInt()};
        }
        for (const QString &kind : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")}) {
            for (const QJsonValue &child : node.value(kind).toArray()) {
                if (const QRect found = find(child.toObject()); !found.isEmpty())
                    return found;
            }
        }
        return {};
    };
    return pid > 0 ? find(tree.object()) : QRect();
}

QImage TestWaylandSession::screen()
{
    // sway's screen is read with grim, which writes the file it is given;
    // weston's with its own shooter, which names one in its folder.
    const bool sway = !m_swaySocket.isEmpty();
    QTemporaryDir shots;
    QProcess shooter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_display);
    shooter.setProcessEnvironment(environment);
    shooter.setWorkingDirectory(shots.path());
    if (sway)
        shooter.start(QStringLiteral("grim"), {shots.filePath(QStringLiteral("screen.png"))});
    else
        shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(30000) || shooter.exitCode() != 0)
        return {};
    const QStringList files = QDir(shots.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    m_lastShot = files.size() == 1 ? QImage(QDir(shots.path()).filePath(files.first())) : QImage();
    return m_lastShot;
}

TestWaylandSession::Share TestWaylandSession::windowShare()
{
    const QImage shot = screen().convertToFormat(QImage::Format_ARGB32);
    if (shot.isNull())
        return {};
    constexpr int edge = 8;
    qint64 covered = 0;
    qint64 edgePixels = 0;
    qint64 edgeCovered = 0;
    for (int y = m_panel; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            covered += dark(line[x]);
            if (x < edge || x >= shot.width() - edge || y >= shot.height() - edge) {
                ++edgePixels;
                edgeCovered += dark(line[x]);
            }
        }
    }
    return {double(covered) / (double(shot.width()) * (shot.height() - m_panel)),
            double(edgeCovered) / double(edgePixels)};
}

QRect TestWaylandSession::windowOnScreen()
{
    const QImage shot = screen().convertToFormat(QImage::Format_ARGB32);
    QRect covered;
    for (int y = m_panelFoot; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (dark(line[x]))
                covered |= QRect(x, y, 1, 1);
        }
    }
    return covered;
}

bool TestWaylandSession::waitForShare(const std::function<bool(const Share &)> &met)
{
    Share share;
    const bool reached = QTest::qWaitFor(
        [&] {
            m_output += QString::fromUtf8(m_program.readAll());
            share = windowShare();
            return (share.all >= 0 && met(share)) || m_program.state() == QProcess::NotRunning;
        },
        30000);
    if (!reached || m_program.state() == QProcess::NotRunning)
        qWarning() << "The window covers" << share.all << "of the screen," << share.edges << "of its edges";
    return reached && share.all >= 0 && met(share);
}

std::optional<QString> TestWaylandSession::ask(const QString &line, const QString &answer)
{
    m_output += QString::fromUtf8(m_program.readAll());
    const qsizetype from = m_output.size();
    m_program.write((line + QLatin1Char('\n')).toUtf8());
    qsizetype at = -1;
    qsizetype end = -1;
    (void)QTest::qWaitFor(
        [&] {
            m_output += QString::fromUtf8(m_program.readAll());
            at = m_output.indexOf(answer, from);
            end = at < 0 ? -1 : m_output.indexOf(QLatin1Char('\n'), at);
            return end >= 0 || m_program.state() == QProcess::NotRunning;
        },
        30000);
    if (end < 0)
        return std::nullopt;
    return m_output.mid(at, end - at);
}

bool TestWaylandSession::saidSomethingFatal() const
{
    return m_output.contains(QLatin1String("Protocol error")) || m_output.contains(QLatin1String("fatal error"));
}

// Each row: the steps, in order, of what the user does and what then shows,
// with a notification area unless the first is "no tray".
//   click NAME  the title bar's button of that object name
//   tray LABEL  the tray menu's row of that label
//   again       a second start, which ends at once
//   shown       the window on the screen, in its normal state
//   maximized   the window over the whole screen but the desktop's panel
//   away        nothing of the window on the screen, the program running
//   ended       the program ended by itself, with status 0
//   whole       the window whole on the screen below the panel (its title
//               bar's close button, the side bar's settings button at its
//               foot)
//   minimized   the program's window minimised: shown, and nothing of it on
//               the screen
// A row's screen is 1600 x 968 at scale 1 unless the row gives another, and
// a start with --minimize where the first step after "no tray" is
// "--minimize". "click titleBar" twice is a double click on the caption.
void TestWaylandSession::windowActions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QSize>("screenSize");
    // The compositor's scale, and the program's own (QT_SCALE_FACTOR).
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("qtScale");
    const QSize usual(1600, 968);
    QTest::newRow("close to the tray and open")
        << QStringList{"shown", "click closeButton", "away", "tray Open", "shown", "click closeButton", "away"}
        << usual << 1 << QString();
    QTest::newRow("quit from the tray") << QStringList{"shown", "tray Quit", "ended"}
        << usual << 1 << QString();
    QTest::newRow("close with no tray quits") << QStringList{"no tray", "shown", "click closeButton", "ended"}
        << usual << 1 << QString();
    QTest::newRow("maximise then restore")
        << QStringList{"click maximizeButton", "maximized", "click maximizeButton", "shown", "click maximizeButton",
                       "maximized", "click maximizeButton", "shown"}
        << usual << 1 << QString();
    QTest::newRow("minimise then the tray Open")
        << QStringList{"click minimizeButton", "away", "tray Open", "shown"}
        << usual << 1 << QString();
    QTest::newRow("minimise then a second start")
        << QStringList{"click minimizeButton", "away", "again", "shown"}
        << usual << 1 << QString();
    QTest::newRow("maximised then minimised and back")
        << QStringList{"click maximizeButton", "maximized", "click minimizeButton", "away", "tray Open", "maximized",
                       "click maximizeButton", "shown"}
        << usual << 1 << QString();
    // Small screens, where the least size once ran past the area the
    // compositor gives a maximised window: maximised by its button and by a
    // double click on the caption, and back.
    const QStringList maximiseAndBack{"whole", "click maximizeButton", "maximized", "click maximizeButton", "shown",
                                      "whole", "click titleBar", "click titleBar", "maximized", "click titleBar",
                                      "click titleBar", "shown", "whole"};
    QTest::newRow("maximise and back at 1366x768") << maximiseAndBack << QSize(1366, 768) << 1 << QString();
    QTest::newRow("maximise and back at 1920x1080 scaled 1.25")
        << maximiseAndBack << QSize(1920, 1080) << 1 << QStringLiteral("1.25");
    QTest::newRow("maximise and back at 1600x1000 scaled 1.5")
        << maximiseAndBack << QSize(1600, 1000) << 1 << QStringLiteral("1.5");
    QTest::newRow("maximise and back at 2560x1440 at scale 2") << maximiseAndBack << QSize(2560, 1440) << 2 << QString();
    QTest::newRow("started minimised with no tray")
        << QStringList{"no tray", "--minimize", "minimized", "again", "shown", "whole"} << usual << 1 << QString();
}

void TestWaylandSession::windowActions()
{
    QFETCH(QStringList, steps);
    QFETCH(QSize, screenSize);
    QFETCH(int, scale);
    QFETCH(QString, qtScale);
    QVERIFY2(startCompositor(screenSize, scale), qPrintable(QString::fromUtf8(m_compositor.readAll())));
    const bool tray = steps.first() != QLatin1String("no tray");
    if (!tray)
        steps.removeFirst();
    else
        QVERIFY(m_tray->start());
    const bool minimized = steps.first() == QLatin1String("--minimize");
    if (minimized)
        steps.removeFirst();
    QVERIFY2(startProgram(m_program, m_output, qtScale, minimized ? QStringList{QStringLiteral("--minimize")} : QStringList()),
             qPrintable(m_output));
    if (tray) {
        QVERIFY(m_tray->item());
        QTRY_COMPARE_WITH_TIMEOUT(m_tray->rows(), exportedRows(DBusTray::english, true), 30000);
    }
    // The window in its first size, from which the others are told apart.
    QString normalSize;
    if (!minimized) {
        QVERIFY(waitForShare([](const Share &share) { return share.all > 0.3; }));
        const std::optional<QString> first = ask(QStringLiteral("state"), QStringLiteral("window visible="));
        QVERIFY(first);
        normalSize = first->section(QStringLiteral("size="), 1);
        QVERIFY2(!normalSize.startsWith(QString::number(screenSize.width())), qPrintable(*first));
    }
    const double pixels = scale * (qtScale.isEmpty() ? 1.0 : qtScale.toDouble());
    const QString shotName = QString::fromLatin1(QTest::currentDataTag())
                                 .replace(QLatin1Char(' '), QLatin1Char('-'));
    const auto save = [&](int index, const QString &step) {
        QDir().mkpath(QStringLiteral(TAVRIN_SCREENSHOTS));
        return m_lastShot.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                                   .filePath(QStringLiteral("wayland-%1-%2-%3.png").arg(shotName).arg(index).arg(step)));
    };

    for (int index = 0; index < steps.size(); ++index) {
        const QString &step = steps.at(index);
        const QString argument = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1String("click "))) {
            QVERIFY2(ask(QStringLiteral("click ") + argument, QStringLiteral("window clicked ") + argument),
                     qPrintable(step));
        } else if (step.startsWith(QLatin1String("tray "))) {
            QVERIFY2(m_tray->click(argument), qPrintable(step));
        } else if (step == QLatin1String("again")) {
            QProcess second;
            QString said;
            QProcessEnvironment environment = m_program.processEnvironment();
            environment.remove(QStringLiteral("TAVRIN_TEST_WINDOW_INPUT"));
            second.setProcessEnvironment(environment);
            second.setProcessChannelMode(QProcess::MergedChannels);
            second.start(QStringLiteral(TAVRIN_TEST_PROGRAM), {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
            QVERIFY(second.waitForFinished(30000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 0);
        } else if (step == QLatin1String("shown") || step == QLatin1String("maximized")) {
            const bool maximized = step == QLatin1String("maximized");
            QVERIFY2(waitForShare([&](const Share &share) {
                         return maximized ? share.edges > 0.9 : share.all > 0.3 && share.edges < 0.5;
                     }),
                     qPrintable(step));
            const std::optional<QString> state = ask(QStringLiteral("state"), QStringLiteral("window visible="));
            QVERIFY(state);
            QVERIFY2(state->contains(maximized ? QLatin1String("state=maximized") : QLatin1String("state=normal")),
                     qPrintable(*state));
            QVERIFY2(state->contains(QLatin1String("visible=1 exposed=1")), qPrintable(*state));
            if (normalSize.isEmpty())
                normalSize = state->section(QStringLiteral("size="), 1);
            if (!maximized)
                QCOMPARE(state->section(QStringLiteral("size="), 1), normalSize);
            QVERIFY(save(index, step));
        } else if (step == QLatin1String("whole")) {
            // The window's size in the screen's pixels, all of it below the
            // panel and above the screen's foot.
            const std::optional<QString> state = ask(QStringLiteral("state"), QStringLiteral("window visible="));
            QVERIFY(state);
            const QStringList size = state->section(QStringLiteral("size="), 1).split(QLatin1Char('x'));
            QCOMPARE(size.size(), 2);
            const QSize expected(int(std::lround(size.at(0).toInt() * pixels)),
                                 int(std::lround(size.at(1).toInt() * pixels)));
            QRect covered;
            const auto whole = [&] {
                covered = windowOnScreen();
                return std::abs(covered.width() - expected.width()) <= 2
                       && std::abs(covered.height() - expected.height()) <= 2;
            };
            QVERIFY2(QTest::qWaitFor(whole, 30000), qPrintable(QStringLiteral("%1: the window is %2x%3, %4x%5 of it on the screen at %6,%7")
                                                               .arg(*state).arg(expected.width()).arg(expected.height())
                                                               .arg(covered.width()).arg(covered.height())
                                                               .arg(covered.x()).arg(covered.y())));
            QVERIFY(save(index, step));
        } else if (step == QLatin1String("minimized")) {
            QVERIFY2(waitForShare([](const Share &share) { return share.all < 0.01; }), qPrintable(step));
            QVERIFY(save(index, step));
            const std::optional<QString> state = ask(QStringLiteral("state"), QStringLiteral("window visible="));
            QVERIFY(state);
            // The compositor keeps no minimised state the program could read.
            QVERIFY2(state->contains(QLatin1String("visible=1")), qPrintable(*state));
        } else if (step == QLatin1String("away")) {
            QVERIFY2(waitForShare([](const Share &share) { return share.all < 0.01; }), qPrintable(step));
            QVERIFY(save(index, step));
        } else if (step == QLatin1String("ended")) {
            QVERIFY(m_program.waitForFinished(30000));
            m_output += QString::fromUtf8(m_program.readAll());
            QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(m_program.exitCode(), 0);
        } else {
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
        }
        m_output += QString::fromUtf8(m_program.readAll());
        QVERIFY2(!saidSomethingFatal(), qPrintable(step));
        if (step != QLatin1String("ended"))
            QVERIFY2(m_program.state() == QProcess::Running, qPrintable(step));
    }
}

// The compositor ended under the program right after a lighting effect was
// clicked, as at a crash or at a logout: the program quits as on a signal,
// the effect is in the profile as on the keyboard, and the lock and socket
// of the runtime folder go; exit 0.
void TestWaylandSession::compositorEndIsAQuit_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("ended") << SIGTERM;
    QTest::newRow("crashed") << SIGKILL;
}

void TestWaylandSession::compositorEndIsAQuit()
{
    QFETCH(int, signal);
    QVERIFY2(startCompositor(QSize(1600, 968), 1), qPrintable(QString::fromUtf8(m_compositor.readAll())));
    QVERIFY2(startProgram(m_program, m_output, QString(), {}), qPrintable(m_output));
    QVERIFY(waitForShare([](const Share &share) { return share.all > 0.3; }));
    const auto effect = [&] {
        return AppTest::emulatedDevice(AppTest::emulatorState(m_home->path()), 0x0210)
            .value(QStringLiteral("lighting")).toObject().value(QStringLiteral("global")).toObject()
            .value(QStringLiteral("effect")).toString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!effect().isEmpty(), 20000);
    QVERIFY(effect() != QLatin1String("Breathing"));
    // Whether the item was there to be clicked.
    const auto clicked = [&](const QString &name) {
        const std::optional<QString> answer = ask(QStringLiteral("click ") + name, QStringLiteral(" ") + name + u'\n');
        m_output += QString::fromUtf8(m_program.readAll());
        return answer && m_output.contains(QStringLiteral("window clicked ") + name);
    };
    QVERIFY(clicked(QStringLiteral("deviceImage")));
    // The lighting screen is the tile's first; its tiles come once it is laid out.
    QTRY_VERIFY_WITH_TIMEOUT(clicked(QStringLiteral("effect_4")), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(effect(), QStringLiteral("Breathing"), 20000);
    const QDir runtime(m_runtime);
    QVERIFY(runtime.exists(QStringLiteral("Tavrin.lock")) && runtime.exists(QStringLiteral("Tavrin.socket")));
    const qsizetype ended = m_output.size();
    QCOMPARE(::kill(pid_t(m_compositor.processId()), signal), 0);
    QVERIFY(m_compositor.waitForFinished(30000));
    QVERIFY2(m_program.waitForFinished(60000), qPrintable(m_output.mid(ended)));
    m_output += QString::fromUtf8(m_program.readAll());
    const QString since = m_output.mid(ended);
    const QString missed = AppTest::displayEndMissedTheQuit(m_program, since);
    QVERIFY2(missed.isEmpty(), qPrintable(missed + QLatin1Char('\n') + since));
    QDir profiles(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles")));
    QByteArray stored;
    for (const QString &name : profiles.entryList({QStringLiteral("*.tvprofile")}, QDir::Files)) {
        QFile file(profiles.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        stored += QJsonDocument::fromJson(file.readAll()).toJson(QJsonDocument::Compact);
    }
    QVERIFY2(stored.contains("\"effect\":\"Breathing\""), stored.constData());
    QVERIFY(!runtime.exists(QStringLiteral("Tavrin.lock")));
    QVERIFY(!runtime.exists(QStringLiteral("Tavrin.socket")));
}

// Tiled by sway beside another window on a laptop's 1366 x 768 output, the
// window takes its tile, smaller than its least size, and is drawn whole in
// it, its caption's buttons at the tile's right end; so too after the
// output's mode went down and back, and stacked. Each row's steps:
//   tiled        the program's window as large as its tile, its close
//                button drawn at the tile's top right
//   mode WxH     the output's mode changed
//   layout NAME  the windows laid out so (stacking, tabbed, splith)
void TestWaylandSession::tiledWindowTakesItsTile_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("beside another window") << QStringList{"tiled"};
    QTest::newRow("the output's mode down and back")
        << QStringList{"tiled", "mode 1024x600", "tiled", "mode 1366x768", "tiled"};
    // Stacked, as wide as the output, and back beside.
    QTest::newRow("stacked") << QStringList{"tiled", "layout stacking", "tiled", "layout splith", "tiled"};
}

void TestWaylandSession::tiledWindowTakesItsTile()
{
    QFETCH(QStringList, steps);
    QVERIFY2(startTilingCompositor(QSize(1366, 768)), qPrintable(QString::fromUtf8(m_compositor.readAll())));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.remove(QStringLiteral("DISPLAY"));
    m_other.setProcessEnvironment(environment);
    m_other.setProcessChannelMode(QProcess::MergedChannels);
    m_other.start(QStringLiteral(TAVRIN_TEST_WINDOW), {QStringLiteral("other")});
    QVERIFY(m_other.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}).contains("\"other\""), 30000);
    QVERIFY2(startProgram(m_program, m_output, QString(), {}), qPrintable(m_output));
    const QString shotName = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                                 .remove(QLatin1Char('\''));
    for (int index = 0; index < steps.size(); ++index) {
        const QString &step = steps.at(index);
        const QString argument = step.section(QLatin1Char(' '), 1);
        if (step == QLatin1String("tiled")) {
            QRect tile;
            QString state;
            const bool sized = QTest::qWaitFor(
                [&] {
                    tile = programsTile();
                    state = ask(QStringLiteral("state"), QStringLiteral("window visible=")).value_or(QString());
                    return !tile.isEmpty()
                           && state.endsWith(QStringLiteral("size=%1x%2").arg(tile.width()).arg(tile.height()));
                },
                30000);
            QVERIFY2(sized, qPrintable(QStringLiteral("%1: the tile is %2x%3 at %4,%5")
                                           .arg(state).arg(tile.width()).arg(tile.height()).arg(tile.x()).arg(tile.y())));
            // Beside the other window, narrower than the least size.
            if (index == 0)
                QVERIFY2(tile.width() < 1302, qPrintable(state));
            // The close button's cross, light on the dark caption, at the
            // tile's top right.
            const QRect cross(tile.right() - 23, tile.top() + 4, 16, 16);
            const auto crossShown = [&] {
                const QImage shot = screen().convertToFormat(QImage::Format_ARGB32);
                for (int y = cross.top(); !shot.isNull() && y <= cross.bottom(); ++y) {
                    for (int x = cross.left(); x <= cross.right(); ++x) {
                        const QRgb pixel = shot.pixel(x, y);
                        if (qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) > 0xb0)
                            return true;
                    }
                }
                return false;
            };
            QVERIFY2(QTest::qWaitFor(crossShown, 30000), qPrintable(QStringLiteral("no close button at the tile's top right (%1)").arg(state)));
            QDir().mkpath(QStringLiteral(TAVRIN_SCREENSHOTS));
            QVERIFY(m_lastShot.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                                        .filePath(QStringLiteral("sway-%1-%2.png").arg(shotName).arg(index))));
        } else if (step.startsWith(QLatin1String("mode "))) {
            QVERIFY(!swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-1"), QStringLiteral("mode"), argument}).isEmpty());
        } else if (step.startsWith(QLatin1String("layout "))) {
            QVERIFY(!swaymsg({QStringLiteral("layout"), argument}).isEmpty());
        } else {
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
        }
        m_output += QString::fromUtf8(m_program.readAll());
        QVERIFY2(!saidSomethingFatal(), qPrintable(step));
        QVERIFY2(m_program.state() == QProcess::Running, qPrintable(step));
    }
}

// The compositor ended as the start goes on, at the moment the log names:
// right after the display is found (the instance's lock just taken), as the
// window is made, and at its first frame. The start ends as a quit: exit 0,
// the end said in the log, the lock and the socket gone.
void TestWaylandSession::compositorEndDuringTheStartIsAQuit_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("display found") << "App started v";
    QTest::newRow("window being made") << "Main window loads";
    QTest::newRow("first frame") << "Main window first frame after";
}

void TestWaylandSession::compositorEndDuringTheStartIsAQuit()
{
    QFETCH(QString, moment);
    QVERIFY2(startCompositor(QSize(1600, 968), 1), qPrintable(QString::fromUtf8(m_compositor.readAll())));
    m_program.setProcessEnvironment(programEnvironment(QString()));
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(QStringLiteral(TAVRIN_TEST_PROGRAM), {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    QVERIFY(m_program.waitForStarted());
    QVERIFY2(AppTest::waitForOutput(m_program, m_output, moment), qPrintable(m_output));
    const QDir runtime(m_runtime);
    QVERIFY(runtime.exists(QStringLiteral("Tavrin.lock")) && runtime.exists(QStringLiteral("Tavrin.socket")));
    const qsizetype ended = m_output.size();
    QCOMPARE(::kill(pid_t(m_compositor.processId()), SIGKILL), 0);
    QVERIFY(m_compositor.waitForFinished(30000));
    QVERIFY2(m_program.waitForFinished(60000), qPrintable("hangs: " + m_output.mid(ended)));
    m_output += QString::fromUtf8(m_program.readAll());
    const QString since = m_output.mid(ended);
    const QString missed = AppTest::startEndMissedTheQuit(m_program, since, runtime);
    QVERIFY2(missed.isEmpty(), qPrintable(missed + QLatin1Char('\n') + since));
}

QTEST_GUILESS_MAIN(TestWaylandSession)
#include "tst_waylandsession.moc"
