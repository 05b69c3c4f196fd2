#pragma once

// The program under test (TAVRIN_PROGRAM): the environment it runs in, its
// own home, data and settings folders under `home`, nothing of the machine's
// user; a run with an emulated keyboard; and what its emulated devices hold
// (the emulation's state file).

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QTest>

#include <csignal>

namespace AppTest {

// The program's settings file under `home`.
inline QString programSettingsFile(const QString &home)
{
    return home + QStringLiteral("/data/Norvane/Tavrin/Tavrin.ini");
}

inline QProcessEnvironment programEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    // The single-instance lock lives in the runtime folder: a shared one would
    // let any other run of the program on this machine take this one's start.
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("TAVRIN_EMULATOR_STATE"), home + QStringLiteral("/emulator-state.json"));
    // The four tutorials count as completed, so that no run meets its popup;
    // a test of the tutorial stores another value first (an empty one for a
    // new user).
    QSettings settings(programSettingsFile(home), QSettings::IniFormat);
    if (!settings.contains(QStringLiteral("Tutorial/completedTutorials")))
        settings.setValue(QStringLiteral("Tutorial/completedTutorials"),
                          QStringLiteral("{ \"value0\": [ \"Application\", \"Kestrel\", \"Merlin\", \"FalconArc\" ] }"));
    return env;
}

// What the program's emulated devices held when it last wrote them, by
// serial number and feature (empty before the first write). Tests wait on it
// with QTRY_*, since it is written after each change the devices store.
inline QJsonObject emulatorState(const QString &home)
{
    QFile file(home + QStringLiteral("/emulator-state.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The first device of that model id in the state file, or empty.
inline QJsonObject emulatedDevice(const QJsonObject &state, int modelId)
{
    for (auto entry = state.begin(); entry != state.end(); ++entry) {
        const QJsonObject device = entry.value().toObject();
        if (device.value(QStringLiteral("modelId")).toInt() == modelId)
            return device;
    }
    return {};
}

// Starts it (or the program at `path`) with an emulated keyboard; true once
// the keyboard is initialised, which says that the program is up and runs
// its event loop. What it wrote meanwhile is in `output`.
inline bool startWithKeyboard(QProcess &program, const QProcessEnvironment &env, QString &output,
                              const QString &path = QStringLiteral(TAVRIN_PROGRAM), const QStringList &more = {})
{
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(path, QStringList{QStringLiteral("--emulate"), QStringLiteral("kestrel")} + more);
    if (!program.waitForStarted())
        return false;
    return QTest::qWaitFor(
        [&] {
            output += QString::fromUtf8(program.readAll());
            return output.contains(QStringLiteral("Device initialized Device(Kestrel"));
        },
        20000);
}

// True once it has written `words`, false where it ended first; what it
// wrote meanwhile is appended to `output`.
inline bool waitForOutput(QProcess &program, QString &output, const QString &words)
{
    const bool met = QTest::qWaitFor(
        [&] {
            output += QString::fromUtf8(program.readAll());
            return output.contains(words) || program.state() == QProcess::NotRunning;
        },
        20000);
    output += QString::fromUtf8(program.readAll());
    return met && output.contains(words);
}

// Asks it to quit as the end of a session does; true once it has ended, the
// rest of what it wrote appended to `output`.
// What an ended run's log since the display's end (`since`) lacks of the
// quit it should have been: exit 0, the display's end said, the quit's
// cleanup done. Empty where it lacks nothing.
inline QString displayEndMissedTheQuit(const QProcess &program, const QString &since)
{
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return QStringLiteral("ended with status %1 (%2)").arg(program.exitCode()).arg(int(program.exitStatus()));
    for (const QString &line : {QStringLiteral("The display went: quitting"),
                                QStringLiteral("Cleanup completed. Proceeding with quit.")}) {
        if (!since.contains(line))
            return QStringLiteral("never said \"%1\"").arg(line);
    }
    return {};
}

// The same for a display's end during the start, which may end it before
// anything of a quit is due (exit 0 and the end said suffice then), and
// what it left in its runtime folder `runtime`.
// What an end in the process's place (`said`) lacks: exit 0, the words,
// nothing left in the runtime folder `runtime`.
inline QString endInPlaceMissed(const QProcess &program, const QString &since, const QDir &runtime,
                                const QString &said)
{
    for (const QString &held : {QStringLiteral("Tavrin.lock"), QStringLiteral("Tavrin.socket")}) {
        if (runtime.exists(held))
            return QStringLiteral("left %1").arg(held);
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return QStringLiteral("ended with status %1 (%2)").arg(program.exitCode()).arg(int(program.exitStatus()));
    if (!since.contains(said))
        return QStringLiteral("never said \"%1\"").arg(said);
    return {};
}

inline QString startEndMissedTheQuit(const QProcess &program, const QString &since, const QDir &runtime)
{
    const QString started = QStringLiteral("The display went during the start: Tavrin ends");
    if (since.contains(started))
        return endInPlaceMissed(program, since, runtime, started);
    const QString missed = endInPlaceMissed(program, since, runtime, QStringLiteral("The display went: quitting"));
    return missed.isEmpty() ? displayEndMissedTheQuit(program, since) : missed;
}

// A window held on the dead display: ended within the program's bound.
inline QString heldEndMissedTheEnd(const QProcess &program, const QString &since, const QDir &runtime)
{
    return endInPlaceMissed(program, since, runtime,
                            QStringLiteral("The window hangs on the gone display: Tavrin ends without its quit"));
}

inline bool terminate(QProcess &program, QString &output)
{
    ::kill(program.processId(), SIGTERM);
    const bool ended = program.waitForFinished(20000);
    output += QString::fromUtf8(program.readAll());
    return ended;
}

} // namespace AppTest
