// The program started with emulated devices: each device is initialised and
// logged, and a termination request ends the program cleanly after the
// devices went, one during the start too; a SIGHUP it was started to ignore
// stays ignored, and signals that keep coming after the quit leave its exit
// as it was, closed standard descriptors are /dev/null, and an output that
// nobody reads holds nothing up. An option it
// does not take stops the start, and so does a start without a display or
// with one that does not answer or answers as none does, a signal during
// that look leaving nothing behind; a later start beside it says what it
// did not hand over.

#include "app/ProgramEnvironment.h"
#include "common/TestWait.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "platform/PrivateBus.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class TestEmulatedStart : public QObject
{
    Q_OBJECT

private slots:
    void helpListsEveryModel_data();
    void helpListsEveryModel();
    void unknownModelIsRefused_data();
    void unknownModelIsRefused();
    void unknownOptionIsRefused_data();
    void unknownOptionIsRefused();
    void qtOwnOptionsAreTaken();
    void laterStartSaysWhatItDidNotApply();
    void sessionRestoreStartsAsTheLoginEntry();
    void devicesInitialisedThenCleanQuit_data();
    void devicesInitialisedThenCleanQuit();
    void quitAskedDuringTheStart();
    void neverHeldByWhatLiesAtTheSettings_data();
    void neverHeldByWhatLiesAtTheSettings();
    void unreachableFirmwareIndexOnlyWarns();
    void mediaSessionWatcherFollowsTheKeyboard();
    void stateFileHoldsWhatTheDeviceWasGiven();
    void startWithoutADisplaySaysSo_data();
    void startWithoutADisplaySaysSo();
    void signalDuringTheDisplayCheckLeavesNothing_data();
    void signalDuringTheDisplayCheckLeavesNothing();
    void refusalInEscapesReachesTheTerminalWithout();
    void hangUpIgnoredAsStartedStaysIgnored();
    void signalsAfterTheQuitLeaveItsExit();
    void closedStandardDescriptorsAreNull_data();
    void closedStandardDescriptorsAreNull();
    void outputNobodyReadsHoldsNothingUp_data();
    void outputNobodyReadsHoldsNothingUp();

private:
    QProcessEnvironment environment() const
    {
        return AppTest::programEnvironment(m_home.path());
    }
    QString run(const QStringList &arguments, int *exitCode, bool display = true) const
    {
        QProcess program;
        QProcessEnvironment env = environment();
        if (!display) {
            for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QString::fromLatin1(name));
        }
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(TAVRIN_PROGRAM), arguments);
        program.waitForFinished(20000);
        *exitCode = program.exitCode();
        return QString::fromUtf8(program.readAll());
    }

    // Runs the program with an emulated Kestrel until it is initialised and
    // `line` was logged, then asks it to quit; all it printed.
    QString runKestrelUntil(const QRegularExpression &line, const QStringList &arguments = {}) const
    {
        QProcess program;
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(TAVRIN_PROGRAM),
                      arguments + QStringList{QStringLiteral("--emulate"), QStringLiteral("kestrel")});
        if (!program.waitForStarted())
            return QStringLiteral("did not start");
        QString output;
        const bool seen = TestSupport::waitUntil(
            [&] {
                output += QString::fromUtf8(program.readAll());
                return output.contains(line) && output.contains(QStringLiteral("Device initialized"));
            },
            30000);
        const bool running = program.state() == QProcess::Running;
        ::kill(program.processId(), SIGTERM);
        program.waitForFinished(20000);
        output += QString::fromUtf8(program.readAll());
        if (!seen || !running || program.exitCode() != 0)
            qWarning("not seen, not running or not exit 0: %s", qPrintable(output));
        return seen && running && program.exitCode() == 0 ? output : QString();
    }

    // Starts the program with `arguments` until it printed `line`; what it
    // printed goes to `output`.
    bool startUntil(QProcess &program, const QStringList &arguments, const QString &line, QString &output) const
    {
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(TAVRIN_PROGRAM), arguments);
        return program.waitForStarted() && TestSupport::waitUntil(
                                               [&] {
                                                   output += QString::fromUtf8(program.readAll());
                                                   return output.contains(line);
                                               },
                                               20000);
    }

    QString logsFolder() const { return m_home.filePath(QStringLiteral("data/Norvane/Tavrin/logs")); }
    // What the log files hold, in the order they were made.
    QString loggedSoFar() const
    {
        QString all;
        for (const QFileInfo &log :
             QDir(logsFolder()).entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
            QFile file(log.filePath());
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    QTemporaryDir m_home;
};

// Also where no display is to be had: the options need none.
void TestEmulatedStart::helpListsEveryModel_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << true;
    QTest::newRow("--help without a display") << QStringList{QStringLiteral("--help")} << false;
    QTest::newRow("-h without a display") << QStringList{QStringLiteral("-h")} << false;
}

void TestEmulatedStart::helpListsEveryModel()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    int exitCode = -1;
    const QString help = run(arguments, &exitCode, display).simplified();
    QCOMPARE(exitCode, 0);
    QVERIFY2(help.contains(QStringLiteral("--minimize")), qPrintable(help));
    for (const QString &name : EmulatedProtocolEnumerator::setupNames())
        QVERIFY2(help.contains(name + QStringLiteral(" (")), qPrintable(name));
}

void TestEmulatedStart::unknownModelIsRefused_data()
{
    QTest::addColumn<bool>("display");
    QTest::newRow("with a display") << true;
    QTest::newRow("without a display") << false;
}

void TestEmulatedStart::unknownModelIsRefused()
{
    QFETCH(bool, display);
    int exitCode = 0;
    const QString output = run({QStringLiteral("--emulate"), QStringLiteral("kestrel,condor")}, &exitCode, display);
    QCOMPARE(exitCode, 1);
    QVERIFY(output.contains(QStringLiteral("Unknown emulated model \"condor\"")));
    QVERIFY(!output.contains(QStringLiteral("Device initialized")));
}

// As an unknown model does: said on the terminal, exit 1, nothing started;
// also where no display is to be had (a terminal over ssh), Qt's own
// options and their values taken out as the application object would.
void TestEmulatedStart::unknownOptionIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("said");
    QTest::newRow("--emualte kestrel") << QStringList{"--emualte", "kestrel"} << true << "Unknown option \"--emualte\".";
    QTest::newRow("--bogus") << QStringList{"--bogus"} << true << "Unknown option \"--bogus\".";
    QTest::newRow("-minimize") << QStringList{"-minimize"} << true << "Unknown option \"-minimize\".";
    QTest::newRow("two of them") << QStringList{"--emulate", "kestrel", "-x", "--y=1"} << true
                                 << "Unknown option \"-x\", \"--y=1\".";
    QTest::newRow("--minimize=1") << QStringList{"--minimize=1"} << true << "Unexpected value after '--minimize'.";
    QTest::newRow("--emulate without models") << QStringList{"--emulate"} << true << "Missing value after '--emulate'.";
    QTest::newRow("a word") << QStringList{"kestrel"} << true << "Tavrin takes no argument \"kestrel\".";
    QTest::newRow("after --") << QStringList{"--", "--minimize"} << true << "Tavrin takes no argument \"--minimize\".";
    QTest::newRow("--bogus without a display") << QStringList{"--bogus"} << false << "Unknown option \"--bogus\".";
    QTest::newRow("a word among Qt's options without a display")
        << QStringList{"-style", "fusion", "--reverse", "-stylesheet=a.qss", "kestrel"} << false
        << "Tavrin takes no argument \"kestrel\".";
    QTest::newRow("a Qt option without its value, without a display") << QStringList{"-display"} << false
                                                                      << "Unknown option \"-display\".";
}

void TestEmulatedStart::unknownOptionIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(QString, said);
    int exitCode = 0;
    const QString output = run(arguments, &exitCode, display);
    QCOMPARE(exitCode, 1);
    QVERIFY2(output.contains(said + QStringLiteral(" Its options are --minimize, --emulate MODELS and --help.")),
             qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("App started")), qPrintable(output));
}

// The options of Qt's own (the platform, the style, the layout's direction,
// the window's title) keep their meaning, separate values and all.
void TestEmulatedStart::qtOwnOptionsAreTaken()
{
    const QString output = runKestrelUntil(
        QRegularExpression(QStringLiteral("App started")),
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style=Fusion"),
         QStringLiteral("--reverse"), QStringLiteral("-qwindowtitle"), QStringLiteral("Tavrin")});
    QVERIFY(!output.isEmpty());
}

// A session manager's restore (-session) starts it as the login entry does,
// in the tray (none here: minimised), and a later one beside the running
// instance leaves the window as it was.
void TestEmulatedStart::sessionRestoreStartsAsTheLoginEntry()
{
    QProcess first;
    QString output;
    QVERIFY2(AppTest::startWithKeyboard(first, environment(), output, QStringLiteral(TAVRIN_PROGRAM),
                                        {QStringLiteral("-session"), QStringLiteral("10a7e_1")}),
             qPrintable(output));
    const auto firstEnds = qScopeGuard([&] { AppTest::terminate(first, output); });
    QVERIFY2(output.contains(QStringLiteral("Started by the session manager's restore: in the tray, as the login "
                                            "entry starts it")),
             qPrintable(output));
    QVERIFY2(AppTest::waitForOutput(first, output, QStringLiteral("No tray to wait in: the main window starts minimised")),
             qPrintable(output));
    int exitCode = -1;
    const QString later = run({QStringLiteral("-session"), QStringLiteral("10a7e_2")}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(!later.contains(QStringLiteral("App started")), qPrintable(later));
    QVERIFY2(AppTest::waitForOutput(first, output, QStringLiteral("A later start with --minimize left the window as it was")),
             qPrintable(output));
}

// Beside a running instance: --minimize is handed over, the emulated devices
// cannot be, and the start says so; a mistyped option stops it before it
// reaches the running one.
void TestEmulatedStart::laterStartSaysWhatItDidNotApply()
{
    QProcess first;
    QString output;
    QVERIFY2(AppTest::startWithKeyboard(first, environment(), output), qPrintable(output));
    const auto firstEnds = qScopeGuard([&] { AppTest::terminate(first, output); });

    int exitCode = -1;
    const QString later = run({QStringLiteral("--minimize"), QStringLiteral("--emulate"), QStringLiteral("merlin")},
                              &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(later.contains(QStringLiteral("Tavrin runs already and was not given --emulate merlin")), qPrintable(later));
    QVERIFY2(!later.contains(QStringLiteral("App started")), qPrintable(later));
    QVERIFY(TestSupport::waitUntil(
        [&] {
            output += QString::fromUtf8(first.readAll());
            return output.contains(QStringLiteral("A later start with --minimize left the window as it was"));
        },
        20000));
    QVERIFY2(!output.contains(QStringLiteral("Device(Merlin")), qPrintable(output));
    // Only what the running one lacks is said, a setup it has fewer of than
    // asked as that, and nothing where it lacks nothing.
    const std::pair<QString, QString> lacking[] = {
        {QStringLiteral("kestrel,merlin"), QStringLiteral("Tavrin runs already and was not given --emulate merlin:")},
        {QStringLiteral("kestrel,kestrel"),
         QStringLiteral("Tavrin runs already and emulates fewer kestrel setups than this start asks for (1 of 2): its "
                        "devices are plugged in as it starts. Quit it and start it again with --emulate "
                        "kestrel,kestrel.")},
        {QStringLiteral("merlin,kestrel,merlin,kestrel,kestrel"),
         QStringLiteral("Tavrin runs already and was not given --emulate merlin, and emulates fewer kestrel setups "
                        "than this start asks for (1 of 3):")},
    };
    for (const auto &[asked, said] : lacking) {
        const QString more = run({QStringLiteral("--emulate"), asked}, &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY2(more.contains(said), qPrintable(asked + QLatin1Char('\n') + more));
    }
    const QString same = run({QStringLiteral("--emulate"), QStringLiteral("kestrel")}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(!same.contains(QStringLiteral("--emulate")), qPrintable(same));
    QVERIFY2(!same.contains(QStringLiteral("App started")), qPrintable(same));

    const QString mistyped = run({QStringLiteral("--minimise")}, &exitCode);
    QCOMPARE(exitCode, 1);
    QVERIFY2(mistyped.contains(QStringLiteral("Unknown option \"--minimise\"")), qPrintable(mistyped));
    QCOMPARE(first.state(), QProcess::Running);
}

void TestEmulatedStart::devicesInitialisedThenCleanQuit_data()
{
    QTest::addColumn<QString>("models");
    QTest::addColumn<QStringList>("expected"); // model names of the devices, in any order

    QTest::newRow("kestrel") << "kestrel" << QStringList{"Kestrel"};
    QTest::newRow("kestrel without modules") << "kestrel-bare" << QStringList{"Kestrel"};
    QTest::newRow("merlin") << "merlin" << QStringList{"Merlin"};
    QTest::newRow("falcon arc by cable") << "falcon-arc" << QStringList{"Falcon Arc"};
    QTest::newRow("falcon even by cable") << "falcon-even" << QStringList{"Falcon Even"};
    // The hub's nodes are devices of their own; the dongle is none, its mouse is.
    QTest::newRow("eyrie hub") << "eyrie-hub" << QStringList{"Eyrie Hub", "Falcon Even", "Kestrel", "Merlin"};
    QTest::newRow("falcon arc through its dongle") << "falcon-arc-dongle" << QStringList{"Falcon Arc"};
    // The cable and the dongle's node of the one Falcon Arc are one device.
    QTest::newRow("all at once") << EmulatedProtocolEnumerator::setupNames().join(QLatin1Char(','))
                                 << QStringList{"Eyrie Hub", "Falcon Arc", "Falcon Even", "Falcon Even", "Kestrel",
                                                "Kestrel", "Kestrel", "Kestrel", "Merlin", "Merlin"};
}

void TestEmulatedStart::devicesInitialisedThenCleanQuit()
{
    QFETCH(QString, models);
    QFETCH(QStringList, expected);

    QProcess program;
    program.setProcessEnvironment(environment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer sinceStart;
    sinceStart.start();
    program.start(QStringLiteral(TAVRIN_PROGRAM), {QStringLiteral("--emulate"), models});
    QVERIFY(program.waitForStarted());

    static const QRegularExpression initialized(QStringLiteral("Device initialized Device\\((.+) \\{([^}]+)\\}\\) "
                                                               "\\S+Ok emulated"));
    QString output;
    QStringList seen;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            output += QString::fromUtf8(program.readAll());
            seen.clear();
            // A device joined from two protocols may be announced twice.
            QSet<QString> ids;
            for (const QRegularExpressionMatch &match : initialized.globalMatch(output)) {
                if (!ids.contains(match.captured(2))) {
                    ids.insert(match.captured(2));
                    seen.append(match.captured(1));
                }
            }
            return seen.size() >= expected.size();
        }(),
        20000);
    qInfo("every device initialised after %lld ms", qint64(sinceStart.elapsed()));
    seen.sort();
    QCOMPARE(seen, expected);

    ::kill(program.processId(), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    output += QString::fromUtf8(program.readAll());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Each device goes at quit, and is gone at its end. Before it, a device
    // goes only to come back with its identifier: a wireless device whose
    // cable and dongle's node join, in whichever order they came, is one new
    // device object. A join still on its way when the quit begins may do so
    // once more within it; no device goes twice without coming back between.
    const qsizetype quitAt = output.indexOf(QStringLiteral("Application is about to quit."));
    QVERIFY2(quitAt >= 0, qPrintable(output));
    static const QRegularExpression change(
        QStringLiteral("Device (added|removed) Device\\(.+ \\{([^}]+)\\}\\)"));
    QHash<QString, bool> present;
    for (const QRegularExpressionMatch &match : change.globalMatch(output.mid(quitAt))) {
        const bool added = match.captured(1) == QLatin1String("added");
        auto found = present.find(match.captured(2));
        if (found == present.end())
            found = present.insert(match.captured(2), true);
        bool &there = found.value();
        QVERIFY2(there != added, qPrintable(match.captured(0) + QLatin1Char('\n') + output));
        there = added;
    }
    QCOMPARE(present.size(), expected.size());
    QVERIFY2(std::none_of(present.cbegin(), present.cend(), [](bool there) { return there; }), qPrintable(output));
    static const QRegularExpression removed(QStringLiteral("Device removed Device\\(.+ \\{([^}]+)\\}\\)"));
    const QString running = output.left(quitAt);
    for (const QRegularExpressionMatch &match : removed.globalMatch(running)) {
        const QString id = match.captured(1);
        QVERIFY2(running.indexOf(QRegularExpression(QStringLiteral("Device added Device\\(.+ \\{")
                                                    + QRegularExpression::escape(id) + QStringLiteral("\\}\\)")),
                                 match.capturedEnd())
                     >= 0,
                 qPrintable(QStringLiteral("Device %1 went before quit and did not come back").arg(id)));
    }
    QVERIFY2(output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(output));
}

// Asked to quit while it starts, it quits as at any time once the start is
// done, rather than ending midway through what it writes.
void TestEmulatedStart::quitAskedDuringTheStart()
{
    QProcess program;
    QString output;
    QVERIFY(startUntil(program, {QStringLiteral("--emulate"), QStringLiteral("kestrel")}, QStringLiteral("App started"),
                       output));
    ::kill(program.processId(), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    output += QString::fromUtf8(program.readAll());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(output.contains(QStringLiteral("Quit on signal 15")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(output));
}

// What lies at the settings file's place or its lock's never holds the
// program: it starts, puts a FIFO there aside and tells what it cannot use,
// and quits on SIGTERM.
void TestEmulatedStart::neverHeldByWhatLiesAtTheSettings_data()
{
    QTest::addColumn<QString>("at"); // beside the settings file
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("told");
    QTest::newRow("a FIFO at the file") << QString() << QStringLiteral("fifo") << QStringLiteral("Put aside");
    QTest::newRow("a folder at its lock") << QStringLiteral(".lock") << QStringLiteral("folder") << QString();
    QTest::newRow("a FIFO at its lock") << QStringLiteral(".lock") << QStringLiteral("fifo") << QString();
}

void TestEmulatedStart::neverHeldByWhatLiesAtTheSettings()
{
    QFETCH(QString, at);
    QFETCH(QString, what);
    QFETCH(QString, told);
    const QProcessEnvironment env = environment();
    const QString settings = AppTest::programSettingsFile(m_home.path());
    const QString planted = settings + at;
    if (at.isEmpty())
        QVERIFY(QFile::remove(settings));
    if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(planted));
    const auto removePlanted = qScopeGuard([&] {
        if (what == QLatin1String("fifo")) {
            QFile::remove(planted);
            QFile::remove(planted + QStringLiteral(".refused"));
        } else
            QDir().rmdir(planted);
    });
    QProcess program;
    QString output;
    QVERIFY2(AppTest::startWithKeyboard(program, env, output), qPrintable(output));
    ::kill(program.processId(), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    output += QString::fromUtf8(program.readAll());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(output));
    if (!told.isEmpty())
        QVERIFY2(output.contains(told), qPrintable(output));
    // A FIFO is put aside unopened once a write meets it, a folder left.
    const QString aside = planted + QStringLiteral(".refused");
    const QString kept = what == QLatin1String("fifo") && (at.isEmpty() || QFileInfo::exists(aside)) ? aside : planted;
    struct stat status {};
    QVERIFY(::lstat(QFile::encodeName(kept).constData(), &status) == 0);
    QVERIFY(what == QLatin1String("fifo") ? S_ISFIFO(status.st_mode) : S_ISDIR(status.st_mode));
}

// The built-in firmware server cannot be reached (its host is a name that
// never resolves): the index of the keyboard's product gives a warning, and
// the program goes on until it is asked to quit.
void TestEmulatedStart::unreachableFirmwareIndexOnlyWarns()
{
    static const QRegularExpression warning(
        QStringLiteral(" W \\[\\d+\\] common\\.network: https://updates\\.norvane\\.invalid/fw/Kestrel/index\\.json - "));
    const QString output = runKestrelUntil(warning);
    QVERIFY2(output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(output));
}

// The media dock's now-playing bridge watches the media players only while
// a keyboard with a dock is there.
void TestEmulatedStart::mediaSessionWatcherFollowsTheKeyboard()
{
    PrivateBus bus;
    if (!bus.isRunning())
        QSKIP("dbus-daemon could not be started");
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("system_media.session_watcher.debug=true"));
    QProcess program;
    QString output;
    QVERIFY2(AppTest::startWithKeyboard(program, env, output), qPrintable(output));
    QVERIFY(AppTest::terminate(program, output));

    const qsizetype added = output.indexOf(QStringLiteral("Device added Device(Kestrel"));
    const qsizetype started = output.indexOf(QStringLiteral("system_media.session_watcher: MediaSessionWatcher started"));
    QVERIFY2(added >= 0 && started > added, qPrintable(output));
    QCOMPARE(output.count(QStringLiteral("MediaSessionWatcher started")), 1);
    QVERIFY2(output.indexOf(QStringLiteral("MediaSessionWatcher stopped")) > started, qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("Init failed")), qPrintable(output));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEmulatedStart)
// The emulation's state file shows the lighting the program wrote to the
// Kestrel at connection, and keeps it once the program has quit.
void TestEmulatedStart::stateFileHoldsWhatTheDeviceWasGiven()
{
    constexpr int KestrelModelId = 0x0210;
    QFile::remove(m_home.filePath(QStringLiteral("emulator-state.json")));
    QProcess program;
    QString output;
    QVERIFY2(AppTest::startWithKeyboard(program, environment(), output), qPrintable(output));
    const auto lighting = [this] {
        return AppTest::emulatedDevice(AppTest::emulatorState(m_home.path()), KestrelModelId)
            .value(QStringLiteral("lighting"))
            .toObject();
    };
    // The factory state is all off; the default profile lights the keyboard.
    QTRY_VERIFY_WITH_TIMEOUT(lighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Global"), 20000);
    QVERIFY(AppTest::terminate(program, output));
    QCOMPARE(lighting().value(QStringLiteral("mode")).toString(), QStringLiteral("Global"));
    QVERIFY(!lighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("effect")).toString().isEmpty());
}


namespace {

// An X display that no server answers: no socket of that number here.
QString noXServer(int from = 4711)
{
    for (int number = from;; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
}

// A listening socket at `path` (with `abstract`, that name of the abstract
// namespace, which any local user may take) that takes connections and says
// nothing, as a stopped display server; closed and gone with it.
class SilentDisplay
{
public:
    explicit SilentDisplay(const QString &path, bool abstract = false)
        : m_path(QFile::encodeName(path))
        , m_abstract(abstract)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const qsizetype from = abstract ? 1 : 0;
        if (from + m_path.size() >= qsizetype(sizeof address.sun_path))
            return;
        std::memcpy(address.sun_path + from, m_path.constData(), size_t(m_path.size()));
        const socklen_t length =
            abstract ? socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(m_path.size())) : socklen_t(sizeof address);
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_socket >= 0
            && (::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), length) != 0
                || ::listen(m_socket, 4) != 0)) {
            ::close(m_socket);
            m_socket = -1;
        }
    }
    ~SilentDisplay()
    {
        if (m_socket < 0)
            return;
        ::close(m_socket);
        if (!m_abstract)
            ::unlink(m_path.constData());
    }
    SilentDisplay(const SilentDisplay &) = delete;
    SilentDisplay &operator=(const SilentDisplay &) = delete;

    bool isListening() const { return m_socket >= 0; }
    int socket() const { return m_socket; }

private:
    QByteArray m_path;
    bool m_abstract = false;
    int m_socket = -1;
};

// A display server that reads the first connection's first request (its
// first `requestSize` bytes), answers it with what `answer` makes of them,
// and holds the connection until the client has gone.
void answerTheFirstClient(int listening, std::size_t requestSize,
                          const std::function<QByteArray(const QByteArray &)> &answer)
{
    pollfd waiting{listening, POLLIN, 0};
    if (::poll(&waiting, 1, 20000) != 1)
        return;
    const int client = ::accept(listening, nullptr, nullptr);
    if (client < 0)
        return;
    QByteArray request(qsizetype(requestSize), '\0');
    std::size_t got = 0;
    while (got < requestSize) {
        pollfd readable{client, POLLIN, 0};
        const ssize_t read =
            ::poll(&readable, 1, 20000) == 1 ? ::read(client, request.data() + got, requestSize - got) : 0;
        if (read <= 0)
            break;
        got += std::size_t(read);
    }
    const QByteArray reply = answer(request.left(qsizetype(got)));
    [[maybe_unused]] const ssize_t written = ::send(client, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
    pollfd gone{client, POLLIN, 0};
    char rest[64];
    while (::poll(&gone, 1, 20000) == 1 && ::read(client, rest, sizeof rest) > 0) {
    }
    ::close(client);
}

// Two bytes in the byte order an X client's setup request (its first byte) asks for.
QByteArray xCard16(const QByteArray &request, int value)
{
    const char low = char(value & 0xff);
    const char high = char(value >> 8);
    return request.startsWith('l') ? QByteArray(1, low) + high : QByteArray(1, high) + low;
}

// An X server's answer to the setup (its byte order, the version and the
// lengths of the authorization): Failed and `reason`, as one refusing the
// client's authorization does.
QByteArray refusedSetup(const QByteArray &request, const QByteArray &reason)
{
    QByteArray padded = reason;
    padded.append((4 - reason.size() % 4) % 4, '\0');
    return QByteArray(1, '\0') + char(reason.size()) + xCard16(request, 11) + xCard16(request, 0)
           + xCard16(request, int(padded.size() / 4)) + padded;
}

// Success's well-formed head, and then what no server sends: 32 bytes of 0xff.
QByteArray garbledSetup(const QByteArray &request)
{
    return QByteArray(1, '\1') + '\0' + xCard16(request, 11) + xCard16(request, 0) + xCard16(request, 8)
           + QByteArray(32, '\xff');
}

// A Wayland message's head, in this machine's byte order.
QByteArray waylandHead(std::uint32_t object, std::uint32_t size, std::uint32_t opcode)
{
    const std::uint32_t words[] = {object, (size << 16) | opcode};
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words);
}

// Connections to the socket at `path` until its listening queue is full,
// which a connect that would wait tells.
std::vector<int> fillListeningQueue(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::min(size_t(name.size()), sizeof address.sun_path - 1));
    std::vector<int> connected;
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            break;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            const bool full = errno == EAGAIN;
            ::close(fd);
            if (!full) {
                for (const int open : connected)
                    ::close(open);
                connected.clear();
            }
            break;
        }
        connected.push_back(fd);
    }
    return connected;
}

// Whether this machine's Qt has the platform of that plugin file.
bool platformInstalled(const QString &file)
{
    return !QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"))
                .entryList({file}, QDir::Files)
                .isEmpty();
}

} // namespace

// Without a display (a terminal over ssh, a login's script run too early) the
// start says so in one sentence, naming what it looked at, and ends with 1;
// Qt's advice to reinstall is never reached. So does a display that takes
// the connection and answers nothing (a stopped server, a stuck forwarded
// socket), within seconds, and an X server that refuses the connection, in
// its own words. A Wayland display counts only where Qt has its platform.
// A platform that needs no display, given or among those Qt is given to
// try, still starts.
void TestEmulatedStart::startWithoutADisplaySaysSo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables"); // set over an environment of no display
    // A display server that takes connections: "", x, x-refusing, x-garbled,
    // wayland, wayland-eight (the head of the callback's done alone),
    // wayland-broken (a message no compositor sends), wayland-full (its
    // listening queue full).
    QTest::addColumn<QString>("listener");
    QTest::addColumn<QString>("said");          // what is missing; empty: it starts
    const QString none = noXServer();
    const QString listened = noXServer(none.mid(1).toInt() + 1);
    // Where Qt would find a Wayland platform: one, never loaded, for the
    // look at its compositor.
    const QString platforms = m_home.filePath(QStringLiteral("platforms"));
    QDir().mkpath(platforms);
    QFile(platforms + QStringLiteral("/libqwayland-generic.so")).open(QIODevice::WriteOnly);
    const QString wayland = "QT_QPA_PLATFORM_PLUGIN_PATH=" + platforms;
    QTest::newRow("DISPLAY not set") << QStringList() << QStringList() << QString() << "DISPLAY is not set";
    QTest::newRow("--minimize, DISPLAY not set") << QStringList{"--minimize"} << QStringList() << QString()
                                                 << "DISPLAY is not set";
    QTest::newRow("X11 given, DISPLAY not set") << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb"} << QString()
                                                << "DISPLAY is not set";
    QTest::newRow("DISPLAY of no X server") << QStringList() << QStringList{"DISPLAY=" + none} << QString()
                                            << "no X server answers at DISPLAY=" + none;
    QTest::newRow("-display of no X server") << QStringList{"-display", none} << QStringList() << QString()
                                             << "no X server answers at " + none + ", the display -display names";
    QTest::newRow("DISPLAY of an X server that answers nothing")
        << QStringList() << QStringList{"DISPLAY=" + listened} << "x"
        << "the X server at DISPLAY=" + listened + " did not answer within 5 s";
    QTest::newRow("-display of an X server refusing the connection")
        << QStringList{"-display", listened} << QStringList() << "x-refusing"
        << "the X server at " + listened + ", the display -display names, refused the connection: Authorization required";
    QTest::newRow("DISPLAY of a listener accepting the setup with garbage")
        << QStringList() << QStringList{"DISPLAY=" + listened} << "x-garbled"
        << "what answers at DISPLAY=" + listened + " is no X server";
    QTest::newRow("a Wayland session, its compositor gone")
        << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=tavrin-no-compositor", wayland}
        << QString() << "no Wayland compositor answers at WAYLAND_DISPLAY=tavrin-no-compositor, and DISPLAY is not set";
    QTest::newRow("a Wayland session, its compositor answering nothing")
        << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=tavrin-silent", wayland}
        << "wayland"
        << "the Wayland compositor at WAYLAND_DISPLAY=tavrin-silent did not answer within 5 s, and DISPLAY is not set";
    QTest::newRow("a Wayland session, its compositor sending 8 bytes and waiting")
        << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=tavrin-silent", wayland}
        << "wayland-eight"
        << "the Wayland compositor at WAYLAND_DISPLAY=tavrin-silent did not answer within 5 s, and DISPLAY is not set";
    QTest::newRow("a Wayland session, its socket sending what no compositor does")
        << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=tavrin-silent", wayland}
        << "wayland-broken"
        << "what answers at WAYLAND_DISPLAY=tavrin-silent is no Wayland compositor, and DISPLAY is not set";
    QTest::newRow("a Wayland session, its compositor taking no more connections")
        << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=tavrin-silent", wayland}
        << "wayland-full"
        << "the Wayland compositor at WAYLAND_DISPLAY=tavrin-silent did not answer within 5 s, and DISPLAY is not set";
    // Qt passes over a platform it lacks: the compositor is not looked at,
    // and Qt's abort never reached.
    if (!platformInstalled(QStringLiteral("libqwayland-*.so"))) {
        QTest::newRow("a Wayland session without Qt's Wayland platform")
            << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=tavrin-silent"} << "wayland"
            << "Qt's wayland platform is not installed, and DISPLAY is not set";
        QTest::newRow("Wayland given without Qt's Wayland platform")
            << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=tavrin-silent"} << "wayland"
            << "Qt's wayland platform is not installed";
    }
    // Debian's Wayland platform comes without this one.
    if (!platformInstalled(QStringLiteral("libqwayland-xcomposite-glx.so"))) {
        QTest::newRow("a Wayland platform Qt lacks, given")
            << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland-xcomposite-glx", "WAYLAND_DISPLAY=tavrin-silent"}
            << "wayland" << "Qt's wayland-xcomposite-glx platform is not installed";
    }
    QTest::newRow("offscreen by QT_QPA_PLATFORM") << QStringList() << QStringList{"QT_QPA_PLATFORM=offscreen"}
                                                  << QString() << QString();
    QTest::newRow("offscreen by -platform") << QStringList{"-platform", "offscreen"} << QStringList() << QString()
                                            << QString();
    QTest::newRow("offscreen after X11 in the list") << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb;offscreen"}
                                                     << QString() << QString();
}

void TestEmulatedStart::startWithoutADisplaySaysSo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QFETCH(QString, listener);
    QFETCH(QString, said);
    QProcessEnvironment env = environment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    for (const QString &variable : std::as_const(variables))
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    std::unique_ptr<SilentDisplay> display;
    std::thread answering;
    std::vector<int> queued;
    const auto ended = qScopeGuard([&] {
        if (answering.joinable())
            answering.join();
        for (const int fd : queued)
            ::close(fd);
    });
    if (listener.startsWith(QLatin1String("x"))) {
        const qsizetype option = arguments.indexOf(QStringLiteral("-display"));
        const QString name = option >= 0 ? arguments.value(option + 1) : env.value(QStringLiteral("DISPLAY"));
        QDir().mkpath(QStringLiteral("/tmp/.X11-unix"));
        display = std::make_unique<SilentDisplay>(QStringLiteral("/tmp/.X11-unix/X") + name.mid(1));
        if (listener == QLatin1String("x-refusing"))
            answering = std::thread(answerTheFirstClient, display->socket(), 12, [](const QByteArray &request) {
                return refusedSetup(request, QByteArrayLiteral("Authorization required"));
            });
        else if (listener == QLatin1String("x-garbled"))
            answering = std::thread(answerTheFirstClient, display->socket(), 12, garbledSetup);
    } else if (listener.startsWith(QLatin1String("wayland"))) {
        const QString path = env.value(QStringLiteral("XDG_RUNTIME_DIR")) + QLatin1Char('/')
                             + env.value(QStringLiteral("WAYLAND_DISPLAY"));
        display = std::make_unique<SilentDisplay>(path);
        // After the sync (12 bytes): its callback's done without the serial,
        // or a message shorter than its head.
        if (listener == QLatin1String("wayland-eight"))
            answering = std::thread(answerTheFirstClient, display->socket(), 12,
                                    [](const QByteArray &) { return waylandHead(2, 12, 0); });
        else if (listener == QLatin1String("wayland-broken"))
            answering = std::thread(answerTheFirstClient, display->socket(), 12,
                                    [](const QByteArray &) { return waylandHead(2, 4, 0); });
        else if (listener == QLatin1String("wayland-full"))
            queued = fillListeningQueue(path);
        QVERIFY(listener != QLatin1String("wayland-full") || !queued.empty());
    }
    QVERIFY(!display || display->isListening());
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    if (said.isEmpty()) {
        program.start(QStringLiteral(TAVRIN_PROGRAM), arguments + QStringList{"--emulate", "kestrel"});
        QString output;
        QVERIFY2(TestSupport::waitUntil(
                     [&] {
                         output += QString::fromUtf8(program.readAll());
                         return output.contains(QStringLiteral("Device initialized Device(Kestrel"));
                     },
                     20000),
                 qPrintable(output));
        QVERIFY(AppTest::terminate(program, output));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        return;
    }
    program.start(QStringLiteral(TAVRIN_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(20000));
    const QString output = QString::fromUtf8(program.readAll());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(output, QStringLiteral("Tavrin needs a graphical session, and found none: %1.\n").arg(said));
}

void TestEmulatedStart::signalDuringTheDisplayCheckLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// A session's end during the look at an X server that answers nothing: the
// start ends by the signal, and what looked at the server goes with it, so
// that a reader of its output (a `| tee`) meets its end.
void TestEmulatedStart::signalDuringTheDisplayCheckLeavesNothing()
{
    QFETCH(int, signal);
    QProcessEnvironment env = environment();
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    const QString name = noXServer();
    env.insert(QStringLiteral("DISPLAY"), name);
    QDir().mkpath(QStringLiteral("/tmp/.X11-unix"));
    const SilentDisplay display(QStringLiteral("/tmp/.X11-unix/X") + name.mid(1));
    QVERIFY(display.isListening());
    const QByteArray fifo = QFile::encodeName(m_home.filePath(QStringLiteral("output-%1").arg(signal)));
    ::unlink(fifo.constData());
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    QProcess program;
    program.setProcessEnvironment(env);
    program.setStandardOutputFile(QFile::decodeName(fifo));
    program.start(QStringLiteral(TAVRIN_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    // The look's connection waits in the server's queue.
    pollfd connecting{display.socket(), POLLIN, 0};
    QCOMPARE(::poll(&connecting, 1, 20000), 1);
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(program.processId()));
    QVERIFY(children.open(QIODevice::ReadOnly));
    const QByteArray child = children.readAll().trimmed();
    QVERIFY(!child.isEmpty());
    ::kill(program.processId(), signal);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(program.exitCode(), signal);
    pollfd end{reader, POLLIN, 0};
    QCOMPARE(::poll(&end, 1, 20000), 1);
    char byte = 0;
    QCOMPARE(::read(reader, &byte, 1), ssize_t(0));
    // Gone, or left to be reaped by whoever took it in.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(child)));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        }(),
        20000);
}

// Anyone may listen at the abstract socket of a display that is not running
// and refuse in words of escape sequences: the start says the refusal in
// what is left of them, and nothing of its output drives the terminal.
void TestEmulatedStart::refusalInEscapesReachesTheTerminalWithout()
{
    QProcessEnvironment env = environment();
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    std::unique_ptr<SilentDisplay> display;
    QString name;
    for (int number = noXServer().mid(1).toInt(); !display || !display->isListening(); ++number) {
        name = noXServer(number);
        number = name.mid(1).toInt();
        display = std::make_unique<SilentDisplay>(QStringLiteral("/tmp/.X11-unix/X") + name.mid(1), true);
    }
    env.insert(QStringLiteral("DISPLAY"), name);
    std::thread answering(answerTheFirstClient, display->socket(), 12, [](const QByteArray &request) {
        return refusedSetup(request, QByteArrayLiteral("\x1b]0;owned-title\x07\x1b[2J\x1b[31mgo away\x1b[0m\x9b"
                                                       "\xc2\x9b" "31m\r\n\x1bPdevice\x1b\\now\x7f\x08"));
    });
    const auto joined = qScopeGuard([&answering] { answering.join(); });
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TAVRIN_PROGRAM), {});
    QVERIFY(program.waitForFinished(20000));
    const QByteArray output = program.readAll();
    QCOMPARE(program.exitCode(), 1);
    // Neither a C0 control but the line's end, nor DEL, nor a C1 control in UTF-8.
    for (qsizetype at = 0; at < output.size(); ++at) {
        const auto byte = std::uint8_t(output.at(at));
        QVERIFY2((byte >= 0x20 || byte == '\n') && byte != 0x7f, qPrintable(QString::number(at)));
        QVERIFY2(byte != 0xc2 || at + 1 == output.size() || std::uint8_t(output.at(at + 1)) >= 0xa0,
                 qPrintable(QString::number(at)));
    }
    QCOMPARE(QString::fromUtf8(output),
             QStringLiteral("Tavrin needs a graphical session, and found none: the X server at DISPLAY=%1 refused the "
                            "connection: go away\uFFFD now.\n")
                 .arg(name));
}

// Started to ignore SIGHUP (nohup, a terminal's job left to run), it goes on
// ignoring it: only the SIGTERM after it quits the program.
void TestEmulatedStart::hangUpIgnoredAsStartedStaysIgnored()
{
    QProcess program;
    program.setProcessEnvironment(environment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("trap '' HUP; exec \"$0\" --emulate kestrel"),
                   QStringLiteral(TAVRIN_PROGRAM)});
    QString output;
    QVERIFY(TestSupport::waitUntil(
        [&] {
            output += QString::fromUtf8(program.readAll());
            return output.contains(QStringLiteral("Device initialized Device(Kestrel"));
        },
        20000));
    ::kill(program.processId(), SIGHUP);
    QVERIFY(AppTest::terminate(program, output));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(!output.contains(QStringLiteral("Quit on signal 1\n")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Quit on signal 15")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(output));
}

// A logout's SIGHUP, then SIGTERMs that go on coming until the process has
// ended, as a session's end may send them: the quit completes, and the
// process ends with 0, not by a signal that came after.
void TestEmulatedStart::signalsAfterTheQuitLeaveItsExit()
{
    QProcess program;
    QString output;
    QVERIFY(startUntil(program, {QStringLiteral("--emulate"), QStringLiteral("kestrel")},
                       QStringLiteral("Device initialized Device(Kestrel"), output));
    ::kill(program.processId(), SIGHUP);
    QElapsedTimer sending;
    sending.start();
    while (program.state() != QProcess::NotRunning && !sending.hasExpired(30000)) {
        ::kill(program.processId(), SIGTERM);
        program.waitForFinished(2);
    }
    output += QString::fromUtf8(program.readAll());
    QCOMPARE(program.state(), QProcess::NotRunning);
    QVERIFY2(output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(output.right(3000)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestEmulatedStart::closedStandardDescriptorsAreNull_data()
{
    QTest::addColumn<QString>("closing"); // the shell's redirections
    QTest::addColumn<QList<int>>("closed");
    QTest::newRow("standard error") << "2>&-" << QList<int>{2};
    QTest::newRow("standard output and error") << ">&- 2>&-" << QList<int>{1, 2};
}

// Started with standard descriptors closed (a launcher's `2>&-`): they are
// /dev/null, never the next file or connection the program opens, and the
// program logs to its file and quits as usual.
void TestEmulatedStart::closedStandardDescriptorsAreNull()
{
    QFETCH(QString, closing);
    QFETCH(QList<int>, closed);
    QDir(logsFolder()).removeRecursively();
    const auto logged = [this] { return loggedSoFar(); };
    QProcess program;
    program.setProcessEnvironment(environment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --emulate kestrel ") + closing,
                   QStringLiteral(TAVRIN_PROGRAM)});
    QVERIFY(program.waitForStarted());
    const auto ends = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    QTRY_VERIFY2_WITH_TIMEOUT(logged().contains(QStringLiteral("Device initialized Device(Kestrel")),
                              qPrintable(logged()), 20000);
    for (const int fd : std::as_const(closed)) {
        const QString at = QStringLiteral("/proc/%1/fd/%2").arg(program.processId()).arg(fd);
        QCOMPARE(QFileInfo(at).symLinkTarget(), QStringLiteral("/dev/null"));
    }
    ::kill(program.processId(), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(logged().contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(logged()));
    const QString runtime = environment().value(QStringLiteral("XDG_RUNTIME_DIR"));
    QVERIFY(!QFileInfo::exists(runtime + QStringLiteral("/Tavrin.lock")));
    QVERIFY(!QFileInfo::exists(runtime + QStringLiteral("/Tavrin.socket")));
}

void TestEmulatedStart::outputNobodyReadsHoldsNothingUp_data()
{
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("left unread to the end") << false;
    QTest::newRow("read again before the quit") << true;
}

// Its output, standard output and error, on a pipe whose reader holds it
// open and never reads (a pager left on its first page), with debug logging
// that fills it at once: the program runs on, and SIGTERM ends it by its
// quit, the pipe still full; or, read again, the pipe gets what it missed
// said as dropped, and the rest up to the quit's end.
void TestEmulatedStart::outputNobodyReadsHoldsNothingUp()
{
    QFETCH(bool, readAgain);
    QDir(logsFolder()).removeRecursively();
    const QString fifo = m_home.filePath(QStringLiteral("output"));
    QFile::remove(fifo);
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    // One page: a start's debug lines fill it many times over.
    const int pipeSize = ::fcntl(reader, F_SETPIPE_SZ, 4096);
    QVERIFY(pipeSize > 0);
    const auto unread = [reader] {
        int bytes = 0;
        return ::ioctl(reader, FIONREAD, &bytes) == 0 ? bytes : -1;
    };
    QString output;
    const auto readWhatIsThere = [&] {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(reader, buffer, sizeof buffer)) > 0)
            output += QString::fromUtf8(buffer, got);
    };

    QProcess program;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true\nqt.*.debug=false"));
    // A queue far smaller than a start's lines, as a long stay would fill
    // the usual one.
    env.insert(QStringLiteral("TAVRIN_STDERR_QUEUE_BYTES"), QStringLiteral("65536"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --emulate kestrel >\"$1\" 2>&1"),
                   QStringLiteral(TAVRIN_PROGRAM), fifo});
    QVERIFY(program.waitForStarted());
    const auto ends = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    // Up, its device initialised, with far more logged than the pipe and
    // what waits for it hold (a start logs about a megabyte).
    QTRY_VERIFY2_WITH_TIMEOUT(loggedSoFar().contains(QStringLiteral("Device initialized Device(Kestrel"))
                                  && unread() > 0 && loggedSoFar().size() > 512 * 1024,
                              qPrintable(QStringLiteral("%1 bytes unread, %2 logged").arg(unread()).arg(loggedSoFar().size())),
                              30000);
    QCOMPARE(program.state(), QProcess::Running);

    static const QRegularExpression dropped(QStringLiteral("\\(\\d+ lines? dropped here: this output was not read\\)"));
    if (readAgain)
        QTRY_VERIFY_WITH_TIMEOUT((readWhatIsThere(), output.contains(dropped)), 30000);
    ::kill(program.processId(), SIGTERM);
    if (readAgain) {
        QTRY_VERIFY_WITH_TIMEOUT((readWhatIsThere(), program.state() == QProcess::NotRunning), 20000);
        readWhatIsThere();
        QVERIFY2(output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(output.right(3000)));
    } else {
        QVERIFY(program.waitForFinished(20000));
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString logged = loggedSoFar();
    QVERIFY2(logged.contains(QStringLiteral("Quit on signal 15")), qPrintable(logged.right(3000)));
    QVERIFY2(logged.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(logged.right(3000)));
}

#include "tst_emulatedstart.moc"
