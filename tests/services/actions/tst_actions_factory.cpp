// From a key binding to the action the computer runs for it: which
// functions are PC actions, which targets may be opened, and which sound
// mixer is started, with which umask.

#include "ActionsBench.h"

#include "common/LogCapture.h"
#include "common/StartUmask.h"
#include "common/TestWait.h"
#include "foundation/Settings.h"
#include "services/actions/Actions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace DeviceProtocol::Bindings;
using ActionsTest::ActionsBench;
using ActionsTest::OpenedUrls;


namespace {

Binding media(MediaAction action, const QByteArray &device = {})
{
    return {MediaBinding{action, device}};
}
Binding shortcut(WindowsShortcutAction action)
{
    return {WindowsShortcutBinding{action}};
}
Binding profile(ProfileAction action, const QUuid &id = {})
{
    return {ProfileBinding{action, id}};
}

// A PATH of one folder holding these programs, for as long as it lives.
class ProgramsOnPath
{
public:
    explicit ProgramsOnPath(const QStringList &programs)
        : m_path(qgetenv("PATH"))
    {
        for (const QString &name : programs) {
            QFile file(m_dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write("#!/bin/sh\nexit 0\n");
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toLocal8Bit());
    }
    ~ProgramsOnPath() { qputenv("PATH", m_path); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

class TestActionsFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { startUmask = TestSupport::startedUnderOwnersBit(); }

    void bindingToAction_data()
    {
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<QString>("text");   // empty: no action
        QTest::addColumn<QString>("opened"); // what the desktop is asked to open
        QTest::addColumn<QString>("warning");

        const QUuid gone = QUuid::fromString(QStringLiteral("{7d0c2a4e-93b1-4f6a-b8e2-5a1c9d3f0e64}"));
        QTest::newRow("play/pause") << media(MediaAction::PlayPause) << "" << "" << "";
        QTest::newRow("mute") << media(MediaAction::Mute) << "" << "" << "";
        QTest::newRow("sound output") << media(MediaAction::SpecificSound, "alsa_output.hdmi")
                                      << "SetDefaultAudio{alsa_output.hdmi}" << "" << "";
        QTest::newRow("calculator") << shortcut(WindowsShortcutAction::Calculator) << "" << "" << "";
        QTest::newRow("airplane mode") << shortcut(WindowsShortcutAction::AirplaneMode) << "ToggleAirplaneMode{}" << ""
                                       << "";
        // Refused only when it runs.
        QTest::newRow("profile that is gone") << profile(ProfileAction::SelectSpecific, gone)
                                              << "ActivateProfile{{7d0c2a4e-93b1-4f6a-b8e2-5a1c9d3f0e64}}" << "" << "";
        QTest::newRow("next profile") << profile(ProfileAction::SelectNext) << "CycleProfile{Next}" << "" << "";
        QTest::newRow("previous profile") << profile(ProfileAction::SelectPrevious) << "CycleProfile{Previous}" << ""
                                          << "";
        QTest::newRow("profile none") << profile(ProfileAction::None) << "" << "" << "";
        QTest::newRow("macro") << Binding{MacroBinding{QUuid::createUuid()}} << "" << "" << "";
        QTest::newRow("default") << Binding{} << "" << "" << "";

        QTest::newRow("file") << Binding{OpenFileBinding{QStringLiteral("/home/u/My notes.txt")}}
                              << "OpenUrl{file:///home/u/My notes.txt}" << "file:///home/u/My%20notes.txt" << "";
        QTest::newRow("folder") << Binding{OpenFolderBinding{QStringLiteral("/home/u/Music")}}
                                << "OpenUrl{file:///home/u/Music}" << "file:///home/u/Music" << "";
        QTest::newRow("https page") << Binding{OpenBrowserBinding{QStringLiteral("https://example.org/a?b=1")}}
                                    << "OpenUrl{https://example.org/a?b=1}" << "https://example.org/a?b=1" << "";
        QTest::newRow("http page") << Binding{OpenBrowserBinding{QStringLiteral("http://example.org")}}
                                   << "OpenUrl{http://example.org}" << "http://example.org" << "";
        // A web address, not a local file of that name.
        QTest::newRow("address without scheme") << Binding{OpenBrowserBinding{QStringLiteral("example.org/news")}}
                                                << "OpenUrl{http://example.org/news}" << "http://example.org/news" << "";

        QTest::newRow("local file as web page") << Binding{OpenBrowserBinding{QStringLiteral("file:///etc/passwd")}}
                                                << "" << ""
                                                << "Not opened, not a web address: \"file:///etc/passwd\"";
        QTest::newRow("script as web page") << Binding{OpenBrowserBinding{QStringLiteral("javascript:alert(1)")}}
                                            << "" << "" << "Not opened, not a web address: \"javascript:alert(1)\"";
        QTest::newRow("file as URL") << Binding{OpenFileBinding{QStringLiteral("file:///home/u/My%20notes.txt")}}
                                     << "OpenUrl{file:///home/u/My notes.txt}" << "file:///home/u/My%20notes.txt"
                                     << "";
        QTest::newRow("folder as URL") << Binding{OpenFolderBinding{QStringLiteral("file:///home/u/Music")}}
                                       << "OpenUrl{file:///home/u/Music}" << "file:///home/u/Music" << "";
        QTest::newRow("relative file URL") << Binding{OpenFileBinding{QStringLiteral("file:notes/todo.txt")}} << ""
                                           << "" << "Not opened, not an absolute path: \"file:notes/todo.txt\"";
        QTest::newRow("resource file URL") << Binding{OpenFileBinding{QStringLiteral("file::/icons/a.svg")}} << ""
                                           << "" << "Not opened, not an absolute path: \"file::/icons/a.svg\"";
        QTest::newRow("relative file") << Binding{OpenFileBinding{QStringLiteral("notes/todo.txt")}} << "" << ""
                                       << "Not opened, not an absolute path: \"notes/todo.txt\"";
        QTest::newRow("empty folder") << Binding{OpenFolderBinding{}} << "" << ""
                                      << "Not opened, not an absolute path: \"\"";
    }
    void bindingToAction()
    {
        QFETCH(Binding, binding);
        QFETCH(QString, text);
        QFETCH(QString, opened);
        QFETCH(QString, warning);

        ActionsBench bench;
        OpenedUrls urls;
        LogCapture log("actions.factory");
        const std::unique_ptr<Actions::IAction> action = bench.factory->create(binding);
        QCOMPARE(action ? action->toString() : QString(), text);
        QCOMPARE(log.messages(QtWarningMsg), warning.isEmpty() ? QStringList{} : QStringList{warning});
        if (opened.isEmpty())
            return;
        action->execute();
        QCOMPARE(urls.urls, QList<QUrl>{QUrl(opened)});
    }

    void volumeMixer_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("setting"); // program, then arguments
        QTest::addColumn<QString>("program");     // in the folder on PATH; empty: no action
        QTest::addColumn<QString>("arguments");

        QTest::newRow("first known one") << QStringList{"gnome-control-center", "pavucontrol-qt"} << QStringList{}
                                         << "pavucontrol-qt" << "";
        QTest::newRow("desktop panel with its page") << QStringList{"gnome-control-center"} << QStringList{}
                                                     << "gnome-control-center" << "sound";
        QTest::newRow("setting first") << QStringList{"my-mixer", "pavucontrol"}
                                       << QStringList{"my-mixer", "--tab", "output devices"} << "my-mixer"
                                       << "--tab;output devices";
        QTest::newRow("setting not installed") << QStringList{"pavucontrol"} << QStringList{"my-mixer"}
                                               << "pavucontrol" << "";
        QTest::newRow("none") << QStringList{} << QStringList{} << "" << "";
    }
    void volumeMixer()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, setting);
        QFETCH(QString, program);
        QFETCH(QString, arguments);

        ProgramsOnPath path(installed);
        ActionsBench bench;
        CommonUtils::removeSetting(QStringLiteral("Actions/volumeMixer"));
        if (!setting.isEmpty())
            CommonUtils::writeSetting("Actions/volumeMixer", setting);
        LogCapture log("actions.factory");
        const std::unique_ptr<Actions::IAction> action = bench.factory->create(media(MediaAction::LaunchVolume));
        CommonUtils::removeSetting(QStringLiteral("Actions/volumeMixer"));
        if (program.isEmpty()) {
            QVERIFY(!action);
            QCOMPARE(log.warnings(), QStringList{QStringLiteral("actions.factory: No volume mixer program found")});
            return;
        }
        QVERIFY(action);
        QCOMPARE(action->toString(), QStringLiteral("LaunchApplication{%1 [%2]}").arg(path.path(program), arguments));
        QVERIFY(log.lines().isEmpty());
    }

    // The mixer of the setting runs under the user's own umask, not the one
    // the program keeps for its files.
    void volumeMixerGetsTheStartUmask()
    {
        const QTemporaryDir dir;
        const QString written = dir.filePath(QStringLiteral("umask"));
        ActionsBench bench;
        const QString script = QStringLiteral("umask > \"$0.part\" && mv \"$0.part\" \"$0\"");
        CommonUtils::writeSetting("Actions/volumeMixer", QStringList{"/bin/sh", "-c", script, written});
        const std::unique_ptr<Actions::IAction> action = bench.factory->create(media(MediaAction::LaunchVolume));
        CommonUtils::removeSetting(QStringLiteral("Actions/volumeMixer"));
        QVERIFY(action);
        action->execute();
        QVERIFY(TestSupport::waitUntil([&] { return QFile::exists(written); }, 15000));
        QCOMPARE(TestSupport::writtenUmask(written), TestSupport::umaskText(startUmask));
    }

private:
    mode_t startUmask = 0;
};

QTEST_MAIN(TestActionsFactory)
#include "tst_actions_factory.moc"
