// The actions themselves: stepping through the profiles in the user's
// order, a profile that is gone, the text forms, and programs started
// without a shell.

#include "ActionsBench.h"

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "foundation/StartEnvironment.h"
#include "services/actions/Actions.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Actions;
using ActionsTest::ActionsBench;
using Direction = CycleProfileAction::Direction;

Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(std::shared_ptr<Actions::IAction>)

class TestActions : public QObject
{
    Q_OBJECT

private slots:
    // As the program's start: a program that notes its environment on the
    // PATH, then the environment kept.
    void initTestCase()
    {
        QVERIFY(m_bin.isValid());
        QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        QVERIFY(opener.write(QStringLiteral("#!/bin/sh\nenv > \"$(dirname \"$0\")/env.part\"\n"
                                            "mv \"$(dirname \"$0\")/env.part\" \"$(dirname \"$0\")/env\"\n")
                                 .toUtf8())
                > 0);
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + qgetenv("PATH"));
        qputenv("TAVRIN_TEST_GIVEN", "given");
        qputenv("DESKTOP_STARTUP_ID", "the-starts-own");
        CommonUtils::keepStartEnvironment();
    }

    void cycleFollowsTheUsersOrder_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<int>("active"); // index in the user's order
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<int>("expected");

        QTest::newRow("A next") << 3 << 0 << Direction::Next << 1;
        QTest::newRow("B next") << 3 << 1 << Direction::Next << 2;
        QTest::newRow("C next wraps to A") << 3 << 2 << Direction::Next << 0;
        QTest::newRow("A previous wraps to C") << 3 << 0 << Direction::Previous << 2;
        QTest::newRow("B previous") << 3 << 1 << Direction::Previous << 0;
        QTest::newRow("C previous") << 3 << 2 << Direction::Previous << 1;
        QTest::newRow("one profile, next") << 1 << 0 << Direction::Next << 0;
        QTest::newRow("one profile, previous") << 1 << 0 << Direction::Previous << 0;
    }
    void cycleFollowsTheUsersOrder()
    {
        QFETCH(int, profiles);
        QFETCH(int, active);
        QFETCH(Direction, direction);
        QFETCH(int, expected);

        ActionsBench bench;
        // New profiles go to the top of the user's order, so it differs
        // from the collection's.
        for (int i = 1; i < profiles; ++i)
            bench.add(QStringLiteral("P%1").arg(i));
        QCOMPARE(bench.order->profilesCount(), profiles);
        bench.manager()->activate(bench.order->profileId(active));

        LogCapture log(QStringList{QStringLiteral("actions.cycle_profile")}, true);
        CycleProfileAction(bench.manager(), bench.order, direction).execute();
        QCOMPARE(bench.manager()->activeProfileId(), bench.order->profileId(expected));
        QCOMPARE(log.messages(), profiles < 2 ? QStringList{QStringLiteral("No profiles available to cycle.")}
                                              : QStringList{});
    }

    void activateFindsTheProfileOrWarns()
    {
        ActionsBench bench;
        const Global::ProfileId kept = bench.add(QStringLiteral("Kept"));
        const Global::ProfileId gone = bench.add(QStringLiteral("Gone"));
        bench.manager()->remove(gone);
        const Global::ProfileId before = bench.manager()->activeProfileId();

        LogCapture log(QStringList{QStringLiteral("actions.activate_profile")}, true);
        ActivateProfileAction(bench.manager(), gone).execute();
        QCOMPARE(bench.manager()->activeProfileId(), before);
        QCOMPARE(log.warnings(), QStringList{QStringLiteral("actions.activate_profile: Failed to activate profile. "
                                                            "Cannot find profile with id: ")
                                             + gone.toString()});

        log.clear();
        ActivateProfileAction(bench.manager(), kept).execute();
        QCOMPARE(bench.manager()->activeProfileId(), kept);
        QCOMPARE(log.messages(), QStringList{QStringLiteral("Activate profile requested: ") + kept.toString()});
    }

    void textForms_data()
    {
        QTest::addColumn<std::shared_ptr<IAction>>("action");
        QTest::addColumn<QString>("text");

        const ActionsBench bench;
        const QUuid id = QUuid::fromString(QStringLiteral("{0b5e4c1a-7f3d-4e2b-9a61-3c8d2f0e5b17}"));
        QTest::newRow("activate") << std::shared_ptr<IAction>(new ActivateProfileAction(bench.manager(), id))
                                  << "ActivateProfile{{0b5e4c1a-7f3d-4e2b-9a61-3c8d2f0e5b17}}";
        QTest::newRow("next") << std::shared_ptr<IAction>(
            new CycleProfileAction(bench.manager(), bench.order, Direction::Next)) << "CycleProfile{Next}";
        QTest::newRow("previous") << std::shared_ptr<IAction>(
            new CycleProfileAction(bench.manager(), bench.order, Direction::Previous)) << "CycleProfile{Previous}";
        QTest::newRow("program alone keeps empty brackets")
            << std::shared_ptr<IAction>(new LaunchApplicationAction(QStringLiteral("pavucontrol"), {}))
            << "LaunchApplication{pavucontrol []}";
        QTest::newRow("program with arguments")
            << std::shared_ptr<IAction>(new LaunchApplicationAction(
                   QStringLiteral("/usr/bin/gnome-control-center"), {QStringLiteral("sound"), QStringLiteral("a b")}))
            << "LaunchApplication{/usr/bin/gnome-control-center [sound;a b]}";
        QTest::newRow("web address")
            << std::shared_ptr<IAction>(new OpenUrlAction(QUrl(QStringLiteral("https://example.org/a b?q=1"))))
            << "OpenUrl{https://example.org/a b?q=1}";
        QTest::newRow("local file")
            << std::shared_ptr<IAction>(new OpenUrlAction(QUrl::fromLocalFile(QStringLiteral("/home/u/notes.txt"))))
            << "OpenUrl{file:///home/u/notes.txt}";
        QTest::newRow("sound output")
            << std::shared_ptr<IAction>(new SetDefaultAudioAction(QByteArray("alsa_output.usb-Ünï"), bench.audio))
            << QString::fromUtf8("SetDefaultAudio{alsa_output.usb-Ünï}");
        QTest::newRow("airplane mode") << std::shared_ptr<IAction>(new ToggleAirplaneModeAction(bench.radios))
                                       << "ToggleAirplaneMode{}";
    }
    void textForms()
    {
        QFETCH(std::shared_ptr<IAction>, action);
        QFETCH(QString, text);
        QCOMPARE(action->toString(), text);
        // The log lines carry it unquoted.
        QString logged;
        QDebug(&logged).nospace() << *action;
        QCOMPARE(logged, text);
    }

    void programGetsItsArgumentsWithoutAShell()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("record-args"));
        const QString recorded = dir.filePath(QStringLiteral("args"));
        const QString injected = dir.filePath(QStringLiteral("injected"));
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1.part'\nmv '%1.part' '%1'\n")
                           .arg(recorded)
                           .toUtf8());
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // A shell would run the substitution before the script starts.
        const QString argument = QStringLiteral("two words; $(touch '%1') `touch '%1'` && touch '%1'").arg(injected);

        LogCapture log("actions.launch_app");
        LaunchApplicationAction(script, {argument, QStringLiteral("")}).execute();
        QVERIFY(TestSupport::waitUntil([&] { return QFile::exists(recorded); }, 10000));
        QFile file(recorded);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("2\n") + argument + QStringLiteral("\n\n"));
        QVERIFY(!QFile::exists(injected));
        QVERIFY(log.messages().isEmpty());
    }

    void missingProgramOnlyWarns()
    {
        LogCapture log("actions.launch_app");
        LaunchApplicationAction(QStringLiteral("/nonexistent/tavrin-no-such-mixer"), {QStringLiteral("--tab=3")})
            .execute();
        QCOMPARE(log.warnings(), QStringList{QStringLiteral(
                                     "actions.launch_app: Cannot launch: \"/nonexistent/tavrin-no-such-mixer\" "
                                     "QList(\"--tab=3\")")});
    }

    // What the program set for itself after its start (its scene graph's
    // tuning, a variable set aside) is not what another program is given.
    // (A link's opener is watched with the program on a display.)
    void launchedProgramGetsTheStartEnvironment()
    {
        const QString recorded = m_bin.filePath(QStringLiteral("env"));
        QFile::remove(recorded);
        qputenv("QSG_ATLAS_WIDTH", "512");
        qunsetenv("TAVRIN_TEST_GIVEN");
        const auto restore = qScopeGuard([] {
            qunsetenv("QSG_ATLAS_WIDTH");
            qputenv("TAVRIN_TEST_GIVEN", "given");
        });
        LaunchApplicationAction(m_bin.filePath(QStringLiteral("xdg-open")), {}).execute();
        QVERIFY(TestSupport::waitUntil([&] { return QFile::exists(recorded); }, 10000));
        QFile file(recorded);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArrayList lines = file.readAll().split('\n');
        QVERIFY2(lines.contains("TAVRIN_TEST_GIVEN=given"), lines.join('\n').constData());
        QVERIFY2(lines.contains("PATH=" + qgetenv("PATH")), lines.join('\n').constData());
        for (const QByteArray &line : lines) {
            QVERIFY2(!line.startsWith("QSG_ATLAS_WIDTH="), line.constData());
            QVERIFY2(!line.startsWith("DESKTOP_STARTUP_ID="), line.constData());
        }
    }

    void soundOutputAndRadios()
    {
        ActionsBench bench;
        LogCapture log({QStringLiteral("actions.default_audio"), QStringLiteral("system_settings.radio")});
        SetDefaultAudioAction(QByteArray("usb-headset"), bench.audio).execute();
        bench.audio->accept = false;
        SetDefaultAudioAction(QByteArray("hdmi"), bench.audio).execute();
        QCOMPARE(bench.audio->requested, (QByteArrayList{"usb-headset", "hdmi"}));

        ToggleAirplaneModeAction airplane(bench.radios);
        airplane.execute();
        QCOMPARE(bench.radios->on, false);
        airplane.execute();
        QCOMPARE(bench.radios->on, true);
        QCOMPARE(log.lines(), (QStringList{
                                  QStringLiteral("actions.default_audio: Cannot set default audio output: \"hdmi\""),
                                  QStringLiteral("system_settings.radio: Change AirplaneMode: Off -> On"),
                                  QStringLiteral("system_settings.radio: Change AirplaneMode: On -> Off"),
                              }));
    }

private:
    QTemporaryDir m_bin;
};

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
