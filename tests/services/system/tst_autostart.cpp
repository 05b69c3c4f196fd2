#include "common/LogCapture.h"
#include "foundation/Settings.h"
#include "platform/XdgAutostartEntry.h"
#include "services/system/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

    void approvalStates_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("initRepairs");
        QTest::newRow("hidden") << "Hidden=true" << false << false;
        QTest::newRow("desktop switch off") << "Hidden=false\nX-GNOME-Autostart-enabled=false" << false << false;
        QTest::newRow("garbled") << "Hidden=maybe" << false << true;
        QTest::newRow("neither key") << "" << false << true;
    }
    void approvalStates()
    {
        QFETCH(QString, keys);
        QFETCH(bool, enabled);
        QFETCH(bool, initRepairs);
        QTemporaryDir config;
        XdgAutostartEntry entry(app, config.path());
        write(entry.filePath(), QStringLiteral("[Desktop Entry]\nExec=x\n") + keys + QLatin1Char('\n'));
        LogCapture logs("app_settings.autostart");
        QCOMPARE(Autostart::isEnabled(entry, app), enabled);
        Autostart::init(entry, app, program);
        QCOMPARE(logs.messages().contains(QStringLiteral("StartupAppEnabledKey not found. Init value")), initRepairs);
        QCOMPARE(Autostart::isEnabled(entry, app), enabled || initRepairs);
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
