// The notices sent to a notification server on a bus of the test's own:
// what Notify carries (the program's name and icon, the default action where
// a click does something), the clicks and closes taken for the program's own
// notices from the server alone, and a notice no server takes told with why.

#include "platform/DBusNotifications.h"
#include "platform/FakeNotificationServer.h"
#include "platform/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace std::chrono_literals;
using Platform::DBusNotifications;
using Platform::IDesktopNotifications;

namespace {

// The tray's picture, here the desktop entry's own file.
const QString iconFile = QStringLiteral(TAVRIN_ICON_FILE);

} // namespace

class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noticeCarriesTheProgramAndItsAction_data();
    void noticeCarriesTheProgramAndItsAction();
    void clickTakenForOurNoticeFromTheServerAlone();
    void withdrawnNoticeIsClosed();
    void noticeNoServerTakesSaysWhy_data();
    void noticeNoServerTakesSaysWhy();
    void serverTheBusStartsIsThere();

private:
    std::unique_ptr<DBusNotifications> notifications(const QDBusConnection &bus)
    {
        return std::make_unique<DBusNotifications>(bus, QStringLiteral("Tavrin"), QStringLiteral("tavrin"), iconFile);
    }

    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<FakeNotificationServer> m_server;
};

void TestDesktopNotifications::init()
{
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY(m_bus->isRunning());
    m_server = std::make_unique<FakeNotificationServer>(m_bus->connect(QStringLiteral("server")));
}

void TestDesktopNotifications::cleanup()
{
    m_server.reset();
    m_bus.reset();
}

void TestDesktopNotifications::noticeCarriesTheProgramAndItsAction_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("a click that does something") << "View details" << QStringList{"default", "View details"};
    QTest::newRow("a click that only closes it") << QString() << QStringList();
}

void TestDesktopNotifications::noticeCarriesTheProgramAndItsAction()
{
    QFETCH(QString, label);
    QFETCH(QStringList, actions);
    QVERIFY(m_server->start());
    const auto notices = notifications(m_bus->connect(QStringLiteral("client")));
    QTRY_VERIFY_WITH_TIMEOUT(notices->isServerPresent(), 10000);
    QSignalSpy shown(notices.get(), &IDesktopNotifications::shown);
    const quint64 number = notices->show({QStringLiteral("Update available"), QStringLiteral("Click here"), label, 10s});
    QVERIFY(shown.wait(10000));
    QCOMPARE(shown.constFirst().constFirst().value<quint64>(), number);

    QCOMPARE(m_server->notices.size(), 1);
    const FakeNotificationServer::Notice &sent = m_server->notices.constFirst();
    QCOMPARE(sent.appName, QStringLiteral("Tavrin"));
    QCOMPARE(sent.appIcon, QStringLiteral("tavrin"));
    QCOMPARE(sent.replacesId, 0u);
    QCOMPARE(sent.summary, QStringLiteral("Update available"));
    QCOMPARE(sent.body, QStringLiteral("Click here"));
    QCOMPARE(sent.actions, actions);
    QCOMPARE(sent.timeout, 10000);
    QCOMPARE(sent.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("Tavrin"));
    // The program's own picture, whatever the icon theme has.
    QCOMPARE(FakeNotificationServer::imageSize(sent.hints), QSize(64, 64));
}

// Only the server's ActionInvoked of the default action, for the id its
// Notify gave, is a click: another notice's, another action's, or one sent
// by another peer of the bus under the server's path is none.
void TestDesktopNotifications::clickTakenForOurNoticeFromTheServerAlone()
{
    QVERIFY(m_server->start());
    QDBusConnection client = m_bus->connect(QStringLiteral("client"));
    const auto notices = notifications(client);
    QSignalSpy shown(notices.get(), &IDesktopNotifications::shown);
    QSignalSpy clicked(notices.get(), &IDesktopNotifications::clicked);
    QSignalSpy closed(notices.get(), &IDesktopNotifications::closed);
    const quint64 number = notices->show({QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("Open"), 10s});
    QVERIFY(shown.wait(10000));
    const uint id = m_server->notices.constFirst().id;

    QDBusConnection stranger = m_bus->connect(QStringLiteral("stranger"));
    QDBusMessage forged = QDBusMessage::createSignal(FakeNotificationServer::path, FakeNotificationServer::service,
                                                     QStringLiteral("ActionInvoked"));
    forged << id << QStringLiteral("default");
    QVERIFY(stranger.send(forged));
    // Answered once the bus has passed the forged signal on.
    QVERIFY(stranger.interface()->isServiceRegistered(FakeNotificationServer::service).value());
    emit m_server->ActionInvoked(id + 1, QStringLiteral("default"));
    emit m_server->ActionInvoked(id, QStringLiteral("other"));
    m_server->close(id + 1, 2);
    m_server->click(id);
    QVERIFY(closed.wait(10000));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.constFirst().constFirst().value<quint64>(), number);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.constFirst().constFirst().value<quint64>(), number);

    // Closed, it is freed: a later click of its id is none.
    m_server->click(id);
    const quint64 next = notices->show({QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("Open"), 10s});
    QVERIFY(shown.wait(10000));
    m_server->click(m_server->notices.constLast().id);
    QVERIFY(closed.wait(10000));
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.constLast().constFirst().value<quint64>(), next);
}

// Taken back once shown, or before the server's answer has come.
void TestDesktopNotifications::withdrawnNoticeIsClosed()
{
    QVERIFY(m_server->start());
    const auto notices = notifications(m_bus->connect(QStringLiteral("client")));
    QSignalSpy shown(notices.get(), &IDesktopNotifications::shown);
    QSignalSpy closed(notices.get(), &IDesktopNotifications::closed);
    const quint64 early = notices->show({QStringLiteral("t"), QStringLiteral("x"), QString(), 10s});
    notices->withdraw(early);
    QVERIFY(closed.wait(10000));
    const quint64 later = notices->show({QStringLiteral("t"), QStringLiteral("x"), QString(), 10s});
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 10000);
    notices->withdraw(later);
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 2, 10000);
    QCOMPARE(m_server->notices.size(), 2);
    QCOMPARE(m_server->closed, (QList<uint>{m_server->notices.at(0).id, m_server->notices.at(1).id}));
    QCOMPARE(closed.at(0).at(0).value<quint64>(), early);
    QCOMPARE(closed.at(1).at(0).value<quint64>(), later);
}

void TestDesktopNotifications::noticeNoServerTakesSaysWhy_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no server") << "none" << "org.freedesktop.DBus.Error.ServiceUnknown";
    QTest::newRow("a server that refuses") << "refusing" << "Notices are switched off";
    // 0 is no notice's id: nothing could withdraw it, nor take its click.
    QTest::newRow("a server that gives no id") << "no id" << "gave it no id";
    QTest::newRow("no bus") << "no bus" << "no session bus";
}

void TestDesktopNotifications::noticeNoServerTakesSaysWhy()
{
    QFETCH(QString, server);
    QFETCH(QString, reason);
    if (server == u"refusing" || server == u"no id") {
        m_server->refuse = server == u"refusing";
        m_server->givesNoId = server == u"no id";
        QVERIFY(m_server->start());
    }
    const QDBusConnection bus =
        server == u"no bus" ? QDBusConnection(QStringLiteral("nowhere")) : m_bus->connect(QStringLiteral("client"));
    const auto notices = notifications(bus);
    QSignalSpy shown(notices.get(), &IDesktopNotifications::shown);
    QSignalSpy notShown(notices.get(), &IDesktopNotifications::notShown);
    const quint64 number = notices->show({QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("Open"), 10s});
    // Never before the caller has the number.
    QVERIFY(notShown.isEmpty());
    QVERIFY(notShown.wait(10000));
    QCOMPARE(notShown.constFirst().at(0).value<quint64>(), number);
    const QString said = notShown.constFirst().at(1).toString();
    QVERIFY2(said.contains(reason), qPrintable(said));
    QVERIFY(shown.isEmpty());
    QCOMPARE(notices->isServerPresent(), server == u"refusing" || server == u"no id");
}

// A server the bus starts for a notice, as desktops ship theirs, counts as
// there before anything has started it, and after it has ended.
void TestDesktopNotifications::serverTheBusStartsIsThere()
{
    const StartedNotificationServer started;
    QVERIFY(started.isValid());
    m_server.reset();
    m_bus = std::make_unique<PrivateBus>(started.folder());
    QVERIFY(m_bus->isRunning());
    QDBusConnection client = m_bus->connect(QStringLiteral("client"));
    const auto notices = notifications(client);
    QTRY_VERIFY_WITH_TIMEOUT(notices->isServerPresent(), 10000);
    QVERIFY(!client.interface()->isServiceRegistered(FakeNotificationServer::service).value());

    QSignalSpy shown(notices.get(), &IDesktopNotifications::shown);
    notices->show({QStringLiteral("Update available"), QStringLiteral("Click here"), QString(), 10s});
    QVERIFY(shown.wait(10000));
    QCOMPARE(started.notices().value(0).summary, QStringLiteral("Update available"));
    const uint startedServer = client.interface()->servicePid(FakeNotificationServer::service).value();
    QVERIFY(startedServer > 0);
    QCOMPARE(::kill(pid_t(startedServer), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!client.interface()->isServiceRegistered(FakeNotificationServer::service).value(), 10000);
    QVERIFY(notices->isServerPresent());
}

int main(int argc, char *argv[])
{
    if (StartedNotificationServer::asked(argc, argv))
        return StartedNotificationServer::serve(argc, argv);
    QGuiApplication app(argc, argv);
    TestDesktopNotifications test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktop_notifications.moc"
