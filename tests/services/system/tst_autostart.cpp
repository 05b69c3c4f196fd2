#include "common/LogCapture.h"
#include "foundation/Settings.h"
#include "platform/XdgAutostartEntry.h"
#include "services/system/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using Platform::XdgAutostartEntry;

namespace {
const QString app = QStringLiteral("Tavrin");
const QString program = QStringLiteral("/opt/My Apps/tavrin");
const QString command = QStringLiteral("\"/opt/My Apps/tavrin\" --minimize");

QString read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
void write(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}
// A program of the user's in `folder`, that starts the real one.
QString wrapper(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("my-tavrin"));
    write(path, QStringLiteral("#!/bin/sh\nexec tavrin \"$@\"\n"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
// Whether systemd's autostart generator, which KDE's and GNOME's systemd
// sessions start the entries by, makes the entry at `path` a unit started
// at login; nullopt where it is not installed.
std::optional<bool> generatorStarts(const QString &path)
{
    const QString generator = QStringLiteral("/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator");
    if (!QFileInfo(generator).isExecutable())
        return std::nullopt;
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("config"));
    const QString units = folder.filePath(QStringLiteral("units"));
    if (!QDir().mkpath(config + QStringLiteral("/autostart")) || !QDir().mkpath(units)
        || !QFile::copy(path, config + QStringLiteral("/autostart/Tavrin.desktop")))
        return std::nullopt;
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), folder.filePath(QStringLiteral("none")));
    run.setProcessEnvironment(environment);
    run.start(generator, {units, units, units});
    if (!run.waitForFinished(30000) || run.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return QFileInfo::exists(units + QStringLiteral("/app-Tavrin@autostart.service"));
}

// The session's desktops, as XDG_CURRENT_DESKTOP names them, while it lives.
class SessionDesktops
{
public:
    explicit SessionDesktops(const QString &desktops)
        : m_set(qEnvironmentVariableIsSet(name))
        , m_before(qgetenv(name))
    {
        qputenv(name, desktops.toUtf8());
    }
    ~SessionDesktops()
    {
        if (m_set)
            qputenv(name, m_before);
        else
            qunsetenv(name);
    }
    SessionDesktops(const SessionDesktops &) = delete;
    SessionDesktops &operator=(const SessionDesktops &) = delete;

private:
    static constexpr const char *name = "XDG_CURRENT_DESKTOP";
    const bool m_set;
    const QByteArray m_before;
};
} // namespace

class TestAutostart : public QObject
{
    Q_OBJECT

private slots:
    void firstStartWritesAnEnabledEntry()
    {
        QTemporaryDir config;
        XdgAutostartEntry entry(app, config.filePath(QStringLiteral("autostart")));
        LogCapture logs("app_settings.autostart");
        Autostart::init(entry, app, program);
        QCOMPARE(logs.messages(), (QStringList {"StartupAppKey not found. Add " + command,
                                                "StartupAppEnabledKey not found. Init value"}));
        QCOMPARE(read(entry.filePath()), QStringLiteral("[Desktop Entry]\nType=Application\nName=Tavrin\nExec=")
                                             + command + QStringLiteral("\nHidden=false\nX-GNOME-Autostart-enabled=true\n"));
        QVERIFY(Autostart::isEnabled(entry, app));
    }

    void enableAndDisableKeepTheRest()
    {
        QTemporaryDir config;
        XdgAutostartEntry entry(app, config.path());
        const QString mine = wrapper(config.path());
        const QString original = QStringLiteral("# mine\n[Desktop Entry]\nExec=%1\nComment=kept\n"
                                                "Hidden=false\n[Desktop Action x]\nExec=other\n").arg(mine);
        write(entry.filePath(), original);
        LogCapture logs("app_settings.autostart");
        Autostart::init(entry, app, program);  // an existing entry is not rewritten
        QVERIFY(logs.messages().isEmpty());
        QCOMPARE(read(entry.filePath()), original);

        QVERIFY(Autostart::setEnabled(entry, program, false));
        QVERIFY(!Autostart::isEnabled(entry, app));
        QCOMPARE(read(entry.filePath()),
                 QStringLiteral("# mine\n[Desktop Entry]\nExec=%1\nComment=kept\nHidden=true\n"
                                "X-GNOME-Autostart-enabled=false\n[Desktop Action x]\nExec=other\n").arg(mine));
        QVERIFY(Autostart::setEnabled(entry, program, true));
        QVERIFY(Autostart::isEnabled(entry, app));
        QVERIFY(read(entry.filePath()).contains(QStringLiteral("Exec=%1\n").arg(mine)));
    }

    // As the desktops read the entry at logon: the switch shows whether it
    // starts, and the first start's init repairs only what it cannot read.
    void approvalStates_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("desktops"); // XDG_CURRENT_DESKTOP
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("enabledAfterInit");
        const QString type = QStringLiteral("Type=Application\n");
        QTest::newRow("hidden") << type + "Hidden=true" << "" << false << false;
        QTest::newRow("desktop switch off") << type + "Hidden=false\nX-GNOME-Autostart-enabled=false" << "" << false
                                            << false;
        // The installed desktop entry copied there, as the desktops' own
        // settings add a program: every login starts it.
        QTest::newRow("neither key") << type << "" << true << true;
        // Read as systemd's autostart generator reads a boolean, and each
        // key's last line, a group given twice as one: where it would skip
        // the entry ("entry is hidden"), off.
        QTest::newRow("Hidden=1") << type + "Hidden=1" << "" << false << false;
        QTest::newRow("Hidden=True") << type + "Hidden=True" << "" << false << false;
        QTest::newRow("Hidden=yes") << type + "Hidden=yes" << "" << false << false;
        QTest::newRow("Hidden=On") << type + "Hidden=On" << "" << false << false;
        QTest::newRow("Hidden=0") << type + "Hidden=0" << "" << true << true;
        QTest::newRow("Hidden=No") << type + "Hidden=No" << "" << true << true;
        QTest::newRow("Hidden=FALSE") << type + "Hidden=FALSE" << "" << true << true;
        QTest::newRow("garbled, the whole entry passed over") << type + "Hidden=maybe" << "" << false << false;
        QTest::newRow("Hidden false then true") << type + "Hidden=false\nHidden=true" << "" << false << false;
        QTest::newRow("Hidden true then false") << type + "Hidden=true\nHidden=false" << "" << true << true;
        QTest::newRow("Hidden in the group given again")
            << type + "Hidden=false\n[Desktop Action x]\nExec=y\n[Desktop Entry]\nHidden=true" << "" << false << false;
        QTest::newRow("Hidden of another group") << type + "[Desktop Action x]\nHidden=true" << "" << true << true;
        // GNOME's own session reads its switch as GLib does: "true" or "1"
        // alone; the generator skips what X-systemd-skip or a startup phase
        // marks.
        QTest::newRow("only the GNOME switch off") << type + "X-GNOME-Autostart-enabled=false" << "" << false << false;
        QTest::newRow("GNOME switch True") << type + "X-GNOME-Autostart-enabled=True" << "" << false << false;
        QTest::newRow("GNOME switch 1") << type + "X-GNOME-Autostart-enabled=1" << "" << true << true;
        QTest::newRow("GNOME switch off then on")
            << type + "X-GNOME-Autostart-enabled=false\nX-GNOME-Autostart-enabled=true" << "" << true << true;
        QTest::newRow("skipped by the generator") << type + "X-systemd-skip=true" << "" << false << false;
        QTest::newRow("not skipped by the generator") << type + "X-systemd-skip=no" << "" << true << true;
        QTest::newRow("a startup phase") << type + "X-GNOME-Autostart-Phase=Applications" << "" << false << false;
        QTest::newRow("no type") << "Hidden=false" << "" << false << false;
        QTest::newRow("not an application") << "Type=Link\nHidden=false" << "" << false << false;
        // Init brings it to the program it writes.
        QTest::newRow("TryExec of a program gone") << type + "TryExec=/nowhere/tavrin" << "" << false << true;
        QTest::newRow("TryExec of a program there") << type + "TryExec=sh" << "" << true << true;
        QTest::newRow("NotShowIn this desktop") << type + "NotShowIn=KDE;XFCE;" << "XFCE" << false << false;
        QTest::newRow("NotShowIn another") << type + "NotShowIn=KDE;" << "XFCE" << true << true;
        QTest::newRow("OnlyShowIn this desktop, by its second name") << type + "OnlyShowIn=GNOME;" << "ubuntu:GNOME"
                                                                     << true << true;
        QTest::newRow("OnlyShowIn another") << type + "OnlyShowIn=KDE;" << "XFCE" << false << false;
        QTest::newRow("OnlyShowIn, no desktop named") << type + "OnlyShowIn=KDE;" << "" << false << false;
        // The first of the session's names found decides.
        QTest::newRow("in both lists, the first name decides")
            << type + "OnlyShowIn=GNOME;\nNotShowIn=ubuntu;" << "ubuntu:GNOME" << false << false;
    }
    void approvalStates()
    {
        QFETCH(QString, keys);
        QFETCH(QString, desktops);
        QFETCH(bool, enabled);
        QFETCH(bool, enabledAfterInit);
        const SessionDesktops session(desktops);
        QTemporaryDir config;
        XdgAutostartEntry entry(app, config.path());
        const QString running = wrapper(config.path());
        write(entry.filePath(), QStringLiteral("[Desktop Entry]\nExec=x\n") + keys + QLatin1Char('\n'));
        LogCapture logs("app_settings.autostart");
        QCOMPARE(Autostart::isEnabled(entry, app), enabled);
        Autostart::init(entry, app, running);
        // Nothing is repaired of what the desktops read.
        QVERIFY(!logs.messages().contains(QStringLiteral("StartupAppEnabledKey not found. Init value")));
        QCOMPARE(Autostart::isEnabled(entry, app), enabledAfterInit);
        // Shown on, the generator starts it too, its program there now.
        if (enabledAfterInit)
            QCOMPARE(generatorStarts(entry.filePath()).value_or(true), true);
    }

    // Turned on, an entry the desktop would pass over starts at the next
    // login: what keeps it out goes, the rest of the entry stays. "%W": the
    // program it starts, a wrapper of the user's; "%G": a program gone.
    void switchedOnTheDesktopStartsIt_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("desktops");
        QTest::addColumn<QString>("after");
        QTest::newRow("no type") << "Hidden=true" << "" << "Hidden=false\nType=Application";
        QTest::newRow("TryExec of a program gone") << "Type=Application\nTryExec=%G" << ""
                                                   << "Type=Application\nTryExec=%W";
        QTest::newRow("NotShowIn this desktop") << "Type=Application\nNotShowIn=KDE;GNOME;ubuntu;" << "ubuntu:GNOME"
                                                << "Type=Application\nNotShowIn=KDE;";
        QTest::newRow("NotShowIn this desktop alone") << "Type=Application\nNotShowIn=XFCE;" << "XFCE"
                                                      << "Type=Application";
        QTest::newRow("OnlyShowIn others") << "Type=Application\nOnlyShowIn=KDE;My\\;Desk;" << "ubuntu:GNOME"
                                           << "Type=Application\nOnlyShowIn=KDE;My\\;Desk;ubuntu;";
        QTest::newRow("OnlyShowIn, no desktop named") << "Type=Application\nOnlyShowIn=KDE;" << ""
                                                      << "Type=Application";
        // Each line that keeps a desktop from starting it, in any spelling,
        // goes or is turned; a key given twice keeps one line.
        QTest::newRow("Hidden=1") << "Type=Application\nHidden=1" << "" << "Type=Application\nHidden=false";
        QTest::newRow("Hidden false then True") << "Type=Application\nHidden=false\nComment=mid\nHidden=True" << ""
                                                << "Type=Application\nHidden=false\nComment=mid";
        QTest::newRow("only the GNOME switch off") << "Type=Application\nX-GNOME-Autostart-enabled=false" << ""
                                                   << "Type=Application\nX-GNOME-Autostart-enabled=true";
        QTest::newRow("both switches twice")
            << "Type=Application\nX-GNOME-Autostart-enabled=true\nHidden=no\nX-GNOME-Autostart-enabled=0\nHidden=y"
            << "" << "Type=Application\nX-GNOME-Autostart-enabled=true\nHidden=false";
        QTest::newRow("skipped by the generator") << "Type=Application\nX-systemd-skip=On\nHidden=false" << ""
                                                  << "Type=Application\nHidden=false";
        QTest::newRow("a startup phase") << "Type=Application\nX-GNOME-Autostart-Phase=Applications" << ""
                                         << "Type=Application";
    }
    void switchedOnTheDesktopStartsIt()
    {
        QFETCH(QString, keys);
        QFETCH(QString, desktops);
        QFETCH(QString, after);
        const SessionDesktops session(desktops);
        QTemporaryDir config;
        XdgAutostartEntry entry(app, config.path());
        const QString mine = wrapper(config.path());
        const QString gone = config.filePath(QStringLiteral("gone/tavrin"));
        const auto placed = [&](QString text) {
            return text.replace(QStringLiteral("%W"), mine).replace(QStringLiteral("%G"), gone);
        };
        const QString head = QStringLiteral("# mine\n[Desktop Entry]\nExec=%1 --minimize\nComment=kept\n").arg(mine);
        const QString tail = QStringLiteral("[Desktop Action x]\nExec=other\n");
        write(entry.filePath(), head + placed(keys) + QLatin1Char('\n') + tail);
        QVERIFY(!Autostart::isEnabled(entry, app));
        QVERIFY(Autostart::setEnabled(entry, program, true));
        QVERIFY(Autostart::isEnabled(entry, app));
        const QString on = read(entry.filePath());
        // A switch the entry lacks comes at its group's end.
        QString approved;
        if (!keys.contains(QLatin1String("Hidden=")))
            approved += QStringLiteral("Hidden=false\n");
        if (!keys.contains(QLatin1String("X-GNOME-Autostart-enabled=")))
            approved += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
        QCOMPARE(on, head + placed(after) + QLatin1Char('\n') + approved + tail);
        if (desktops.isEmpty())
            QCOMPARE(generatorStarts(entry.filePath()).value_or(true), true);
        // And off again: only its switch changes, and no login starts it.
        QVERIFY(Autostart::setEnabled(entry, program, false));
        QVERIFY(!Autostart::isEnabled(entry, app));
        QCOMPARE(read(entry.filePath()),
                 QString(on).replace(QStringLiteral("Hidden=false"), QStringLiteral("Hidden=true"))
                     .replace(QStringLiteral("X-GNOME-Autostart-enabled=true"),
                              QStringLiteral("X-GNOME-Autostart-enabled=false")));
        QCOMPARE(generatorStarts(entry.filePath()).value_or(false), false);
    }

    // Turned off, an entry that starts with a switch given twice keeps one
    // line of each, off, whichever line a desktop would read; the rest stays.
    void switchedOffNoLoginStartsIt_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::newRow("Hidden true then false") << "Hidden=true\nComment=mid\nHidden=false"
                                                << "Hidden=true\nComment=mid\nX-GNOME-Autostart-enabled=false";
        QTest::newRow("GNOME switch off then on")
            << "X-GNOME-Autostart-enabled=0\nHidden=off\nX-GNOME-Autostart-enabled=true"
            << "X-GNOME-Autostart-enabled=false\nHidden=true";
        QTest::newRow("Hidden in the group given again")
            << "Hidden=true\n[Desktop Action x]\nExec=other\n[Desktop Entry]\nHidden=false"
            << "Hidden=true\nX-GNOME-Autostart-enabled=false\n[Desktop Action x]\nExec=other\n[Desktop Entry]";
    }
    void switchedOffNoLoginStartsIt()
    {
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QTemporaryDir config;
        XdgAutostartEntry entry(app, config.path());
        const QString head = QStringLiteral("[Desktop Entry]\nType=Application\nExec=%1\n").arg(wrapper(config.path()));
        write(entry.filePath(), head + keys + QLatin1Char('\n'));
        QVERIFY(Autostart::isEnabled(entry, app));
        QCOMPARE(generatorStarts(entry.filePath()).value_or(true), true);
        QVERIFY(Autostart::setEnabled(entry, program, false));
        QVERIFY(!Autostart::isEnabled(entry, app));
        QCOMPARE(read(entry.filePath()), head + after + QLatin1Char('\n'));
        QCOMPARE(generatorStarts(entry.filePath()).value_or(false), false);
    }

    // A TryExec names the program the entry starts, where it names one gone:
    // the desktop starts nothing of an entry whose TryExec it does not find.
    // "%R": the program that runs (quoted where it is an Exec's), "%W": a
    // wrapper of the user's, "%G": a program gone.
    void tryExecComesAlong_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("tryExec");
        QTest::addColumn<bool>("enabledBefore");
        QTest::addColumn<QString>("execAfter");
        QTest::addColumn<QString>("tryExecAfter");
        QTest::addColumn<QString>("said"); // the beginning of what is logged
        QTest::newRow("both of a program gone") << "\"%G\" --minimize" << "%G" << false << "%R --minimize" << "%R"
                                                << "The autostart entry starts no program";
        // As an earlier version left it.
        QTest::newRow("brought to the program before, its TryExec left behind")
            << "%R --minimize" << "%G" << false << "%R --minimize" << "%R" << "The autostart entry's TryExec";
        QTest::newRow("the user's wrapper, a TryExec gone") << "%W" << "%G" << false << "%W" << "%W"
                                                            << "The autostart entry's TryExec";
        QTest::newRow("a TryExec that is there") << "\"%G\" --minimize" << "sh" << true << "%R --minimize" << "sh"
                                                 << "The autostart entry starts no program";
        QTest::newRow("nothing gone") << "%W" << "%R" << true << "%W" << "%R" << "";
    }
    void tryExecComesAlong()
    {
        QFETCH(QString, exec);
        QFETCH(QString, tryExec);
        QFETCH(bool, enabledBefore);
        QFETCH(QString, execAfter);
        QFETCH(QString, tryExecAfter);
        QFETCH(QString, said);
        CommonUtils::writeSetting(QStringLiteral("Autostart/entryMade"), true);
        const auto forget = qScopeGuard([] { CommonUtils::removeSetting(QStringLiteral("Autostart")); });
        QTemporaryDir config;
        XdgAutostartEntry entry(app, config.filePath(QStringLiteral("autostart")));
        // A blank and a backslash in its path, escaped as the format wants.
        const QString folder = config.filePath(QStringLiteral("My Apps\\"));
        QVERIFY(QDir().mkpath(folder));
        const QString running = wrapper(folder);
        const QString mine = wrapper(config.path());
        const QString gone = config.filePath(QStringLiteral("checkout/build/app/Tavrin"));
        const auto placed = [&](QString text, const QString &runningAs) {
            return text.replace(QStringLiteral("%R"), runningAs)
                .replace(QStringLiteral("%W"), mine)
                .replace(QStringLiteral("%G"), gone);
        };
        const QString runningExec = XdgAutostartEntry::quoteArgument(running);
        const QString runningValue = QString(running).replace(u'\\', QStringLiteral("\\\\"));
        const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nExec=%1\nTryExec=%2\nHidden=false\n");
        QVERIFY(QDir().mkpath(QFileInfo(entry.filePath()).path()));
        write(entry.filePath(), text.arg(placed(exec, runningExec), placed(tryExec, runningValue)));
        QCOMPARE(Autostart::isEnabled(entry, app), enabledBefore);
        LogCapture logs("app_settings.autostart");
        LogCapture entryLogs("platform.autostart_entry");
        Autostart::initAtStart(entry, app, running);
        QCOMPARE(read(entry.filePath()), text.arg(placed(execAfter, runningExec), placed(tryExecAfter, runningValue)));
        QVERIFY(Autostart::isEnabled(entry, app));
        const QStringList messages = logs.messages() + entryLogs.messages();
        QCOMPARE(messages.size(), said.isEmpty() ? 0 : 1);
        if (!said.isEmpty())
            QVERIFY2(messages.constFirst().startsWith(said), qPrintable(messages.constFirst()));
    }

    void removedEntry()
    {
        QTemporaryDir config;
        XdgAutostartEntry entry(app, config.path());
        Autostart::init(entry, app, program);
        QVERIFY(QFile::remove(entry.filePath()));
        LogCapture logs("app_settings.autostart");
        QVERIFY(!Autostart::isEnabled(entry, app));
        QCOMPARE(logs.messages(), QStringList {"Registry doesn't have data of autostart app; appName: \"Tavrin\""});
        // Enabling writes a whole entry again, command line included.
        QVERIFY(Autostart::setEnabled(entry, program, true));
        QCOMPARE(entry.command(), std::optional<QString>(command));
        QVERIFY(Autostart::isEnabled(entry, app));
    }

    // The start makes the entry once: one the user removed afterwards stays
    // removed. Until one is in place, each start tries.
    void firstStartMakesTheEntryOnce()
    {
        CommonUtils::removeSetting(QStringLiteral("Autostart"));
        QTemporaryDir config;
        const QString folder = config.filePath(QStringLiteral("autostart"));
        write(folder, QStringLiteral("a file where the folder goes"));
        XdgAutostartEntry refused(app, folder);
        Autostart::initAtStart(refused, app, program);
        QVERIFY(!refused.command());
        QVERIFY(QFile::remove(folder));

        XdgAutostartEntry entry(app, folder);
        Autostart::initAtStart(entry, app, program);
        QCOMPARE(entry.command(), std::optional<QString>(command));
        QVERIFY(Autostart::isEnabled(entry, app));
        QVERIFY(QFile::remove(entry.filePath()));
        LogCapture logs("app_settings.autostart");
        Autostart::initAtStart(entry, app, program);
        QVERIFY(!QFileInfo::exists(entry.filePath()));
        QVERIFY(!logs.messages().contains("StartupAppKey not found. Add " + command));
        QVERIFY(!Autostart::isEnabled(entry, app));
    }

    // A command line that starts no program that is there (a checkout's
    // build removed, the program moved) names the running program at a
    // start, the first or a later one, and when the switch turns it on,
    // said once; one that starts a program that is there is the user's and
    // kept. "%W": a wrapper of the user's, "%G": a program gone, "%L": a link
    // to it, "%P": a plain file.
    void commandFollowsTheProgram_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("kept");
        QTest::newRow("gone, later start") << "\"%G\" --minimize" << false << "later start" << false;
        QTest::newRow("gone, switched off, later start") << "\"%G\" --minimize" << true << "later start" << false;
        QTest::newRow("gone, first start") << "\"%G\" --minimize" << false << "first start" << false;
        QTest::newRow("gone, switched on") << "\"%G\" --minimize" << true << "switch on" << false;
        QTest::newRow("gone, switched off") << "\"%G\" --minimize" << false << "switch off" << true;
        QTest::newRow("a link to it") << "%L --minimize" << false << "later start" << false;
        QTest::newRow("not a program") << "%P --minimize" << false << "later start" << false;
        QTest::newRow("a name found nowhere") << "tavrin-nowhere --minimize" << false << "later start" << false;
        QTest::newRow("blank") << "" << false << "switch on" << false;
        QTest::newRow("a quote left open") << "\"/bin/sh --minimize" << false << "later start" << false;
        QTest::newRow("the user's wrapper") << "\"%W\" --minimize" << false << "later start" << true;
        QTest::newRow("the user's wrapper, switched on") << "%W" << true << "switch on" << true;
        QTest::newRow("a name found in PATH") << "sh -c 'exec tavrin --minimize'" << false << "later start" << true;
    }
    void commandFollowsTheProgram()
    {
        QFETCH(QString, exec);
        QFETCH(bool, hidden);
        QFETCH(QString, when);
        QFETCH(bool, kept);
        CommonUtils::removeSetting(QStringLiteral("Autostart"));
        const auto forget = qScopeGuard([] { CommonUtils::removeSetting(QStringLiteral("Autostart")); });
        QTemporaryDir config;
        const QString gone = config.filePath(QStringLiteral("checkout/build/app/Tavrin"));
        const QString link = config.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(gone, link));
        const QString plain = config.filePath(QStringLiteral("plain"));
        write(plain, QStringLiteral("not a program"));
        exec.replace(QStringLiteral("%W"), wrapper(config.path()))
            .replace(QStringLiteral("%G"), gone)
            .replace(QStringLiteral("%L"), link)
            .replace(QStringLiteral("%P"), plain);
        XdgAutostartEntry entry(app, config.path());
        write(entry.filePath(), QStringLiteral("[Desktop Entry]\nType=Application\nName=Tavrin\nExec=%1\nHidden=%2\n")
                                    .arg(exec, hidden ? QStringLiteral("true") : QStringLiteral("false")));
        if (when != QLatin1String("first start"))
            CommonUtils::writeSetting(QStringLiteral("Autostart/entryMade"), true);
        LogCapture logs("app_settings.autostart");
        if (when.startsWith(QLatin1String("switch")))
            QVERIFY(Autostart::setEnabled(entry, program, when == QLatin1String("switch on")));
        else
            Autostart::initAtStart(entry, app, program);
        QCOMPARE(entry.command(), std::optional<QString>(kept ? exec : command));
        const QStringList said {"The autostart entry starts no program: " + exec + " - it starts " + command
                                + " from now on"};
        QCOMPARE(logs.messages(), kept ? QStringList() : said);
        const bool enabled = when.startsWith(QLatin1String("switch")) ? when == QLatin1String("switch on") : !hidden;
        QCOMPARE(Autostart::isEnabled(entry, app), enabled);
    }

    void foreignEntryLeftAlone()
    {
        QTemporaryDir config;
        XdgAutostartEntry entry(app, config.path());
        QVERIFY(QDir().mkdir(entry.filePath()));
        LogCapture logs("app_settings.autostart");
        Autostart::init(entry, app, program);
        QVERIFY(!Autostart::isEnabled(entry, app));
        QVERIFY(!Autostart::setEnabled(entry, program, true));
        // Nothing was missing to be added: something else is there.
        QVERIFY(logs.messages().isEmpty());
        QVERIFY(QFileInfo(entry.filePath()).isDir());
    }

    void unwritableFolderReportsFailure()
    {
        QTemporaryDir config;
        write(config.filePath(QStringLiteral("autostart")), QStringLiteral("a file, not a folder"));
        XdgAutostartEntry entry(app, config.filePath(QStringLiteral("autostart")));
        QVERIFY(!Autostart::setEnabled(entry, program, true));
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/usr/bin/tavrin" << "\"/usr/bin/tavrin\"";
        QTest::newRow("blank") << "/opt/a b/t" << "\"/opt/a b/t\"";
        QTest::newRow("quote, dollar, backtick") << "/o/\"$`" << "\"/o/\\\\\"\\\\$\\\\`\"";
        QTest::newRow("backslash") << "/o/a\\b" << "\"/o/a\\\\\\\\b\"";
        QTest::newRow("percent is no field code") << "/o/100%" << "\"/o/100%%\"";
        QTest::newRow("newline stays in the line") << "/o/a\nb" << "\"/o/a\\nb\"";
    }
    void quoting()
    {
        QFETCH(QString, argument);
        QFETCH(QString, quoted);
        QCOMPARE(XdgAutostartEntry::quoteArgument(argument), quoted);
        // Read back as the program it names.
        QCOMPARE(XdgAutostartEntry::programOf(quoted + QStringLiteral(" --minimize")), std::optional(argument));
    }

    void defaultFolderFollowsXdgConfigHome()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QCOMPARE(XdgAutostartEntry::defaultFolder(), config.path() + QStringLiteral("/autostart"));
        qputenv("XDG_CONFIG_HOME", "relative/path");  // not absolute: ignored
        QCOMPARE(XdgAutostartEntry::defaultFolder(), QDir::homePath() + QStringLiteral("/.config/autostart"));
    }
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
