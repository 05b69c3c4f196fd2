#include "PrivateBus.h"
#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "platform/LogindSessionEventSource.h"
#include "services/system/NativeEventsHandler.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QTest>

using NativeEventsHandler::SessionEventsHandler;

namespace {
const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

class FakeManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        askedPid = pid;
        return QDBusObjectPath(sessionPath);
    }

signals:
    void PrepareForSleep(bool start);

public:
    uint askedPid = 0;
};

class FakeSession : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")

signals:
    void Lock();
    void Unlock();
};

// logind as the test plays it, on its own connection.
struct FakeLogind
{
    explicit FakeLogind(PrivateBus &bus)
        : connection(bus.connect(QStringLiteral("logind")))
    {
        connection.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        connection.registerObject(sessionPath, &session, QDBusConnection::ExportAllSignals);
    }
    ~FakeLogind()
    {
        connection.unregisterService(QStringLiteral("org.freedesktop.login1"));
        connection.unregisterObject(sessionPath);
        connection.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
    }
    bool start() { return connection.registerService(QStringLiteral("org.freedesktop.login1")); }

    QDBusConnection connection;
    FakeManager manager;
    FakeSession session;
};
} // namespace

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
        FakeLogind logind(bus);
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
        FakeLogind logind(bus);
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

private:
    PrivateBus bus;
};

QTEST_GUILESS_MAIN(TestLogindSessionSource)
#include "tst_logind_session_source.moc"
