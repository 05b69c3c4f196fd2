// The tray's presence over a D-Bus notification area, against a
// StatusNotifierWatcher of the test's own on a private bus that holds its
// answers while told to, as a frozen or busy panel does: the presence tells
// what the watcher last said without waiting, also once the answer is past
// its time, and the answer, once it comes, changes it.

#include "platform/ITrayPresence.h"
#include "platform/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using Platform::ITrayPresence;

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

// The watcher's one property a presence reads. It lives on a thread of its
// own, so it answers while the test's thread waits in Qt's question.
class HeldWatcher : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override
    {
        return QStringLiteral("<interface name=\"org.kde.StatusNotifierWatcher\">"
                              "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
                              "<signal name=\"StatusNotifierHostRegistered\"/>"
                              "<signal name=\"StatusNotifierHostUnregistered\"/>"
                              "</interface>");
    }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties")
            || message.member() != QLatin1String("Get"))
            return false;
        QMutexLocker locker(&m_lock);
        if (m_holding) {
            m_held.append(message);
            return true;
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_host))));
        return true;
    }

    void setHost(bool host)
    {
        QMutexLocker locker(&m_lock);
        m_host = host;
    }
    // From now on each question waits for `answer`.
    void hold()
    {
        QMutexLocker locker(&m_lock);
        m_holding = true;
    }
    qsizetype held()
    {
        QMutexLocker locker(&m_lock);
        return m_held.size();
    }
    // The questions held answered, and the next ones at once.
    void answer(const QDBusConnection &connection, bool host)
    {
        QMutexLocker locker(&m_lock);
        m_host = host;
        m_holding = false;
        for (const QDBusMessage &question : std::as_const(m_held))
            connection.send(question.createReply(QVariant::fromValue(QDBusVariant(host))));
        m_held.clear();
    }

private:
    QMutex m_lock;
    bool m_host = true;
    bool m_holding = false;
    QList<QDBusMessage> m_held;
};

} // namespace

class TestTrayPresence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void firstAnswerTellsTheTray_data();
    void firstAnswerTellsTheTray();
    void heldAnswerKeepsTheLastState_data();
    void heldAnswerKeepsTheLastState();
    void watcherGoneIsNoTray();

private:
    // The watcher on a connection of its own, as a panel's process.
    void publish(bool host)
    {
        m_watcher.setHost(host);
        m_watcherBus = m_bus.connect(QStringLiteral("watcher%1").arg(++m_connections));
        QVERIFY(m_watcherBus.registerVirtualObject(watcherPath, &m_watcher));
        QVERIFY(m_watcherBus.registerService(watcherService));
    }
    void unpublish()
    {
        m_watcherBus.unregisterService(watcherService);
        m_watcherBus.unregisterObject(watcherPath);
    }
    void sendSignal(const char *name)
    {
        QVERIFY(m_watcherBus.send(QDBusMessage::createSignal(watcherPath, watcherService, QLatin1String(name))));
    }
    // A presence whose first answer has come: a tray with a host, shown
    // through D-Bus.
    std::shared_ptr<ITrayPresence> presenceWithTheTray()
    {
        std::shared_ptr<ITrayPresence> presence = Platform::createTrayPresence();
        if (!QTest::qWaitFor([&] { return !presence->isAnswerPending(); }, 20000) || !presence->isAvailable()
            || presence->kind() != ITrayPresence::Kind::DBus)
            return nullptr;
        return presence;
    }

    PrivateBus m_bus;
    QThread m_watcherThread;
    HeldWatcher m_watcher;
    QDBusConnection m_watcherBus{QString()};
    int m_connections = 0;
};

void TestTrayPresence::initTestCase()
{
    m_watcher.moveToThread(&m_watcherThread);
    m_watcherThread.start();
    QVERIFY(m_bus.isRunning());
    // Qt's own question about the tray goes to the session bus too.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestTrayPresence::cleanupTestCase()
{
    m_watcherThread.quit();
    QVERIFY(m_watcherThread.wait(20000));
}

void TestTrayPresence::cleanup()
{
    m_watcher.answer(m_watcherBus, true);
    unpublish();
}

// The start's answer comes later over the bus: until then the presence
// tells of none and says an answer is still to come; a watcher with a host
// is a D-Bus tray, one without is none until its host registers, no watcher
// is none at once.
void TestTrayPresence::firstAnswerTellsTheTray_data()
{
    QTest::addColumn<bool>("watcher");
    QTest::addColumn<bool>("host");
    QTest::newRow("a watcher with a host") << true << true;
    QTest::newRow("a watcher whose host comes later") << true << false;
    QTest::newRow("no watcher") << false << false;
}

void TestTrayPresence::firstAnswerTellsTheTray()
{
    QFETCH(bool, watcher);
    QFETCH(bool, host);
    if (watcher)
        publish(host);
    const std::shared_ptr<ITrayPresence> presence = Platform::createTrayPresence();
    QSignalSpy changed(presence.get(), &ITrayPresence::changed);
    QVERIFY(presence->isAnswerPending());
    QVERIFY(!presence->isAvailable());
    QVERIFY(changed.wait(20000));
    QVERIFY(!presence->isAnswerPending());
    QCOMPARE(presence->isAvailable(), host);
    QCOMPARE(presence->kind(), host ? ITrayPresence::Kind::DBus : ITrayPresence::Kind::None);
    if (!watcher || host)
        return;
    m_watcher.setHost(true);
    sendSignal("StatusNotifierHostRegistered");
    QVERIFY(changed.wait(20000));
    QVERIFY(presence->isAvailable());
    QCOMPARE(presence->kind(), ITrayPresence::Kind::DBus);
}

// Asked again, by the program or by the watcher's signal that a host went,
// while the watcher holds its answer: the presence tells at once what the
// watcher said before, still once the answer is past its time (a panel
// stopped for longer), and the answer, when it comes, changes that.
void TestTrayPresence::heldAnswerKeepsTheLastState_data()
{
    QTest::addColumn<bool>("bySignal");
    QTest::addColumn<bool>("pastItsTime");
    QTest::newRow("asked again") << false << false;
    QTest::newRow("a host unregistered") << true << false;
    QTest::newRow("asked again, answered past its time") << false << true;
}

void TestTrayPresence::heldAnswerKeepsTheLastState()
{
    QFETCH(bool, bySignal);
    QFETCH(bool, pastItsTime);
    publish(true);
    const std::shared_ptr<ITrayPresence> presence = presenceWithTheTray();
    QVERIFY(presence);
    QSignalSpy changed(presence.get(), &ITrayPresence::changed);
    m_watcher.hold();
    if (bySignal)
        sendSignal("StatusNotifierHostUnregistered");
    else
        presence->askAgain();
    QVERIFY(QTest::qWaitFor([&] { return m_watcher.held() == 1; }, 20000));
    QVERIFY(presence->isAvailable());
    QVERIFY(presence->isAnswerPending());
    QCOMPARE(changed.count(), 0);
    if (pastItsTime) {
        QVERIFY(changed.wait(20000));
        QVERIFY(!presence->isAnswerPending());
        QVERIFY(presence->isAvailable());
        QCOMPARE(presence->kind(), ITrayPresence::Kind::DBus);
        changed.clear();
    }

    m_watcher.answer(m_watcherBus, false);
    QVERIFY(changed.wait(20000));
    QVERIFY(!presence->isAvailable());
    QVERIFY(!presence->isAnswerPending());
}

// A watcher that goes takes its hosts with it: no tray, whatever answer of
// its was still to come.
void TestTrayPresence::watcherGoneIsNoTray()
{
    publish(true);
    const std::shared_ptr<ITrayPresence> presence = presenceWithTheTray();
    QVERIFY(presence);
    QSignalSpy changed(presence.get(), &ITrayPresence::changed);
    m_watcher.hold();
    presence->askAgain();
    QVERIFY(QTest::qWaitFor([&] { return m_watcher.held() == 1; }, 20000));
    unpublish();
    QVERIFY(changed.wait(20000));
    QVERIFY(!presence->isAvailable());
    QVERIFY(!presence->isAnswerPending());
}

QTEST_MAIN(TestTrayPresence)
#include "tst_tray_presence.moc"
