#include "LogindStandIn.h"
#include "PrivateBus.h"
#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "platform/LogindSessionEventSource.h"
#include "platform/LogindSleepInhibitor.h"
#include "services/system/NativeEventsHandler.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QTest>

using NativeEventsHandler::SessionEventsHandler;


class TestLogindSessionSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!bus.isRunning())
            QSKIP("dbus-daemon could not be started");
    }

    void lockUnlockSleepResume()
    {
        LogindStandIn logind(bus);
        QVERIFY(logind.start());
        LogCapture logs("session_watcher");
        auto source = std::make_shared<Platform::LogindSessionEventSource>(bus.connect(QStringLiteral("client1")));
        SessionEventsHandler handler(source);
        QStringList log;
        connect(&handler, &SessionEventsHandler::sessionLockChanged, this,
                [&](bool locked) { log << (locked ? QStringLiteral("lock") : QStringLiteral("unlock")); });
        connect(&handler, &SessionEventsHandler::systemAboutToSleepOrHibernation, this,
                [&] { log << QStringLiteral("sleep"); });
        connect(&handler, &SessionEventsHandler::systemResumed, this, [&] { log << QStringLiteral("resume"); });
        QVERIFY(TestSupport::waitUntil([&] { return handler.isRegistered(); }));
        QCOMPARE(logind.manager.askedPid, uint(QCoreApplication::applicationPid()));

        emit logind.session.Lock();
        QVERIFY(TestSupport::waitUntil([&] { return log.size() == 1; }));
        emit logind.session.Unlock();
        emit logind.manager.PrepareForSleep(true);
        emit logind.manager.PrepareForSleep(true);  // repeated: one report
        emit logind.manager.PrepareForSleep(false);
        QVERIFY(TestSupport::waitUntil([&] { return log.size() == 4; }));
        TestSupport::spin(50);
        QCOMPARE(log, (QStringList {"lock", "unlock", "sleep", "resume"}));
        QVERIFY(logs.warnings().isEmpty());
    }

    // The registration waits until logind is there.
    void waitsForLogindToAppear()
    {
        LogindStandIn logind(bus);
        auto source = std::make_shared<Platform::LogindSessionEventSource>(bus.connect(QStringLiteral("client2")));
        SessionEventsHandler handler(source);
        TestSupport::spin(100);
        QVERIFY(!handler.isRegistered());
        QVERIFY(logind.start());
        QVERIFY(TestSupport::waitUntil([&] { return handler.isRegistered(); }));
        bool locked = false;
        connect(&handler, &SessionEventsHandler::sessionLockChanged, this, [&](bool value) { locked = value; });
        emit logind.session.Lock();
        QVERIFY(TestSupport::waitUntil([&] { return locked; }));
    }

    void destructionWithoutLogindIsPrompt()
    {
        auto source = std::make_shared<Platform::LogindSessionEventSource>(bus.connect(QStringLiteral("client3")));
        QElapsedTimer timer;
        {
            SessionEventsHandler handler(source);
            TestSupport::spin(100);
            timer.start();
        }
        QVERIFY(timer.elapsed() < 1000);
    }

    void sessionUnknownToLogind()
    {
        // A logind that answers with an error: a warning, no lock reports.
        QDBusConnection connection = bus.connect(QStringLiteral("logind-without-manager"));
        QVERIFY(connection.registerService(QStringLiteral("org.freedesktop.login1")));
        LogCapture logs("session_watcher");
        auto source = std::make_shared<Platform::LogindSessionEventSource>(bus.connect(QStringLiteral("client4")));
        SessionEventsHandler handler(source);
        QVERIFY(TestSupport::waitUntil([&] { return logs.warnings().size() == 1; }, 8000));
        QVERIFY(logs.warnings().first().contains(QStringLiteral("WTSRegisterSessionNotification or WaitForSingleObject failed:")));
        QVERIFY(!handler.isRegistered());
        connection.unregisterService(QStringLiteral("org.freedesktop.login1"));
    }

    // The hold is had from logind's answer until it is let go, also where it
    // is let go before the answer came; a refusal and a bus without logind
    // are told, and nothing is held.
    void sleepHeldUntilLetGo_data()
    {
        QTest::addColumn<QString>("logind");
        QTest::addColumn<bool>("letGoAtOnce");
        QTest::newRow("held, then let go") << "answers" << false;
        QTest::newRow("let go before the answer") << "answers" << true;
        QTest::newRow("refused") << "refuses" << false;
        QTest::newRow("no logind") << "absent" << false;
    }
    void sleepHeldUntilLetGo()
    {
        QFETCH(QString, logind);
        QFETCH(bool, letGoAtOnce);
        LogindStandIn fake(bus);
        if (logind != QLatin1String("absent"))
            QVERIFY(fake.start());
        if (logind == QLatin1String("refuses"))
            fake.manager.refusal = QStringLiteral("Permission denied");
        Platform::LogindSleepInhibitor inhibitor(bus.connect(QStringLiteral("inhibitor ") + QTest::currentDataTag()));
        QStringList refusals;
        connect(&inhibitor, &Platform::ISleepInhibitor::refused, this, [&](const QString &reason) { refusals << reason; });
        inhibitor.take(QStringLiteral("Tavrin"), QStringLiteral("Installing the firmware of Kestrel"));
        // Taken already: one hold.
        inhibitor.take(QStringLiteral("Tavrin"), QStringLiteral("Installing the firmware of Kestrel again"));
        if (letGoAtOnce)
            inhibitor.letGo();
        if (logind == QLatin1String("answers") && !letGoAtOnce) {
            QTRY_VERIFY_WITH_TIMEOUT(inhibitor.isHeld(), 5000);
            QCOMPARE(fake.manager.inhibits, QStringList{"sleep:shutdown|Tavrin|Installing the firmware of Kestrel|block"});
            TestSupport::spin(50);
            QVERIFY(!fake.manager.released());
            inhibitor.letGo();
            QVERIFY(!inhibitor.isHeld());
        }
        if (logind == QLatin1String("answers")) {
            QTRY_VERIFY_WITH_TIMEOUT(fake.manager.released(), 5000);
            QVERIFY(!inhibitor.isHeld());
            QVERIFY(refusals.isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(refusals.size(), 1, 8000);
        QVERIFY(!inhibitor.isHeld());
        if (logind == QLatin1String("refuses"))
            QCOMPARE(refusals.first(), QStringLiteral("Permission denied"));
        TestSupport::spin(50);
        QCOMPARE(refusals.size(), 1);
    }

    // A logind that answers after the bound: the slowness is told, and the
    // hold that comes later is kept until it is let go, not closed on
    // arrival.
    void lateAnswerHeldUntilLetGo()
    {
        LogindStandIn fake(bus);
        QVERIFY(fake.start());
        fake.manager.answerLater = true;
        Platform::LogindSleepInhibitor inhibitor(bus.connect(QStringLiteral("inhibitor late")), nullptr, 200);
        QStringList refusals;
        connect(&inhibitor, &Platform::ISleepInhibitor::refused, this, [&](const QString &reason) { refusals << reason; });
        LogCapture logs("platform.sleep_inhibitor");
        inhibitor.take(QStringLiteral("Tavrin"), QStringLiteral("Installing the firmware of Kestrel"));
        QTRY_COMPARE_WITH_TIMEOUT(refusals.size(), 1, 5000);
        QCOMPARE(refusals.first(), QStringLiteral("logind did not answer within 0.2 s"));
        QCOMPARE(fake.manager.unanswered.size(), 1);
        QVERIFY(!inhibitor.isHeld());
        fake.manager.answerNow();
        QTRY_VERIFY_WITH_TIMEOUT(inhibitor.isHeld(), 5000);
        QVERIFY(logs.messages().join(u'\n').contains(QStringLiteral("logind answered late")));
        TestSupport::spin(50);
        QVERIFY(!fake.manager.released());
        QCOMPARE(refusals.size(), 1);
        inhibitor.letGo();
        QTRY_VERIFY_WITH_TIMEOUT(fake.manager.released(), 5000);
    }

private:
    PrivateBus bus;
};

QTEST_GUILESS_MAIN(TestLogindSessionSource)
#include "tst_logind_session_source.moc"
