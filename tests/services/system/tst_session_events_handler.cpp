#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "platform/fake/FakeSessionEventSource.h"
#include "services/system/NativeEventsHandler.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>
#include <QSignalSpy>
#include <QTest>

using namespace Platform;
using NativeEventsHandler::SessionEventsHandler;

Q_DECLARE_METATYPE(QList<Platform::PowerEvent>)

class TestSessionEventsHandler : public QObject
{
    Q_OBJECT

private:
    // Signals of the handler in order: "sleep", "resume", "lock", "unlock".
    static QStringList record(SessionEventsHandler &handler, QStringList &log)
    {
        connect(&handler, &SessionEventsHandler::systemAboutToSleepOrHibernation, &handler,
                [&log] { log << QStringLiteral("sleep"); });
        connect(&handler, &SessionEventsHandler::systemResumed, &handler, [&log] { log << QStringLiteral("resume"); });
        connect(&handler, &SessionEventsHandler::sessionLockChanged, &handler,
                [&log](bool locked) { log << (locked ? QStringLiteral("lock") : QStringLiteral("unlock")); });
        return log;
    }

private slots:
    void powerEvents_data()
    {
        QTest::addColumn<QList<PowerEvent>>("events");
        QTest::addColumn<QStringList>("expected");
        using P = PowerEvent;
        QTest::newRow("one suspend") << QList<P> {P::Suspend} << QStringList {"sleep"};
        QTest::newRow("suspend twice, one report") << QList<P> {P::Suspend, P::Suspend} << QStringList {"sleep"};
        QTest::newRow("suspend resume suspend")
            << QList<P> {P::Suspend, P::ResumeAutomatic, P::Suspend} << QStringList {"sleep", "resume", "sleep"};
        QTest::newRow("resume twice") << QList<P> {P::ResumeAutomatic, P::ResumeAutomatic} << QStringList {"resume"};
        QTest::newRow("resume by input and power status ignored")
            << QList<P> {P::ResumeSuspend, P::PowerStatusChange} << QStringList {};
        QTest::newRow("ignored events do not reset the repeat check")
            << QList<P> {P::Suspend, P::PowerStatusChange, P::Suspend} << QStringList {"sleep"};
    }
    void powerEvents()
    {
        QFETCH(QList<PowerEvent>, events);
        QFETCH(QStringList, expected);
        LogCapture logs("session_watcher");
        auto source = std::make_shared<FakeSessionEventSource>();
        source->setUnavailable(2);  // power events do not need the registration
        QStringList log;
        {
            SessionEventsHandler handler(source);
            record(handler, log);
            for (PowerEvent event : events)
                source->emitPower(event);
        }
        QCOMPARE(log, expected);
        QCOMPARE(logs.count(QStringLiteral("System is about to enter sleep or hibernation")),
                 int(expected.count(QStringLiteral("sleep"))));
    }

    void sessionEventsAfterRegistration()
    {
        LogCapture logs("session_watcher");
        auto source = std::make_shared<FakeSessionEventSource>();
        QStringList log;
        SessionEventsHandler handler(source);
        record(handler, log);
        QVERIFY(TestSupport::waitUntil([&] { return source->waiting.load(); }));
        source->emitSession(SessionEvent::Lock);  // not registered yet: nothing arrives
        source->makeReady();
        QVERIFY(TestSupport::waitUntil([&] { return handler.isRegistered(); }));
        source->emitSession(SessionEvent::Lock);
        source->emitSession(SessionEvent::Lock);
        source->emitSession(SessionEvent::Other);
        source->emitSession(SessionEvent::Unlock);
        QCOMPARE(log, (QStringList {"lock", "lock", "unlock"}));
        QCOMPARE(logs.messages(),
                 (QStringList {"Session is locked", "Session is locked", "Session is unlocked"}));
    }

    void registrationFailures_data()
    {
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no session service") << true << QStringLiteral("Can't open TermSrvReadyEvent:  2");
        QTest::newRow("registration refused")
            << false << QStringLiteral("WTSRegisterSessionNotification or WaitForSingleObject failed:  5");
    }
    void registrationFailures()
    {
        QFETCH(bool, unavailable);
        QFETCH(QString, warning);
        LogCapture logs("session_watcher");
        auto source = std::make_shared<FakeSessionEventSource>();
        if (unavailable)
            source->setUnavailable(2);
        source->setRegisterFailure(5);
        source->makeReady();
        QStringList log;
        {
            SessionEventsHandler handler(source);
            record(handler, log);
            QVERIFY(TestSupport::waitUntil([&] { return logs.warnings().size() == 1; }));
            QCOMPARE(logs.warnings(), QStringList {QStringLiteral("session_watcher: ") + warning});
            QVERIFY(!handler.isRegistered());
            source->emitPower(PowerEvent::Suspend);
        }
        QCOMPARE(log, QStringList {"sleep"});
        QCOMPARE(source->unregistrations.load(), 0);
    }

    // The task waiting for the session service ends with the handler and
    // never registers afterwards.
    void destructionWhileWaitingEndsTheTask()
    {
        auto source = std::make_shared<FakeSessionEventSource>();
        QElapsedTimer timer;
        {
            SessionEventsHandler handler(source);
            QVERIFY(TestSupport::waitUntil([&] { return source->waiting.load(); }));
            timer.start();
        }
        QVERIFY(timer.elapsed() < 1000);
        QVERIFY(!source->waiting);
        // The task has ended with the handler: nothing is left to register.
        source->makeReady();
        QCoreApplication::processEvents();
        QCOMPARE(source->registrations.load(), 0);
        QCOMPARE(source->unregistrations.load(), 0);
    }

    void destructionUndoesTheRegistration()
    {
        auto source = std::make_shared<FakeSessionEventSource>();
        source->makeReady();
        {
            SessionEventsHandler handler(source);
            QVERIFY(TestSupport::waitUntil([&] { return handler.isRegistered(); }));
        }
        QCOMPARE(source->unregistrations.load(), 1);
        QVERIFY(!source->registered);
    }

    // A handler destroyed before its task got a pool thread: the task does not run on.
    void destructionBeforeTheTaskStarted()
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QSemaphore release;
        QThreadPool::globalInstance()->start([&release] { release.acquire(); });
        auto source = std::make_shared<FakeSessionEventSource>();
        source->makeReady();
        {
            SessionEventsHandler handler(source);
        }
        release.release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
        QCOMPARE(source->registrations.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSessionEventsHandler)
#include "tst_session_events_handler.moc"
