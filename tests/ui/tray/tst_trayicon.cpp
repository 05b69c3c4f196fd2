// The tray icon: tooltip, activations passed on, and balloons of which one
// at a time is pending, with its click action run at most once, shown by the
// desktop's notification server wherever Qt's own balloon would offer no
// click, and said where none shows it.

#include "common/LogCapture.h"
#include "platform/fake/FakeDesktopNotifications.h"
#include "platform/fake/FakeTrayPresence.h"
#include "ui/tray/TrayIcon.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Platform::FakeDesktopNotifications;
using Platform::FakeTrayPresence;
using Platform::ITrayPresence;
using Ui::Tray::TrayIcon;

Q_DECLARE_METATYPE(Platform::ITrayPresence::Kind)

class TestTrayIcon : public QObject
{
    Q_OBJECT

private slots:
    void tooltipAndActivations();
    void onePendingBalloon();
    void clickRunsTheActionOnce();
    void pendingEndsWithTheTimer();
    void actionPostingABalloon();
    void balloonGoesWhereItsClickWorks_data();
    void balloonGoesWhereItsClickWorks();
    void noticeClickRunsTheActionOnce();
    void noticeNoServerTookIsSaid_data();
    void noticeNoServerTookIsSaid();
};

void TestTrayIcon::tooltipAndActivations()
{
    TrayIcon icon;
    QCOMPARE(icon.systemTrayIcon().toolTip(), QStringLiteral("Tavrin v 1.1.2"));
    QVERIFY(icon.systemTrayIcon().isVisible());
    QVERIFY(!icon.systemTrayIcon().icon().isNull());
    QVERIFY(!icon.systemTrayIcon().contextMenu());
    QSignalSpy activated(&icon, &TrayIcon::activated);
    for (const auto reason : {QSystemTrayIcon::Unknown, QSystemTrayIcon::Context, QSystemTrayIcon::DoubleClick,
                              QSystemTrayIcon::Trigger, QSystemTrayIcon::MiddleClick})
        emit icon.systemTrayIcon().activated(reason);
    QCOMPARE(activated.size(), 5);
    QCOMPARE(activated.at(3).at(0).value<QSystemTrayIcon::ActivationReason>(), QSystemTrayIcon::Trigger);
}

void TestTrayIcon::onePendingBalloon()
{
    LogCapture log("tray.icon");
    TrayIcon icon;
    int first = 0;
    int second = 0;
    icon.showMessage(QStringLiteral("Update available"), QStringLiteral("Click here"), [&first] { ++first; });
    icon.showMessage(QStringLiteral("Other"), QStringLiteral("Text"), [&second] { ++second; });
    QVERIFY(icon.isMessagePending());
    emit icon.systemTrayIcon().messageClicked();
    QCOMPARE(first, 1);
    QCOMPARE(second, 0);
    QCOMPARE(log.lines(), (QStringList{
                              QStringLiteral("tray.icon: Show system message \"Update available\" \"Click here\""),
                              QStringLiteral("tray.icon: Ignored \"Other\" \"Text\""),
                          }));
}

void TestTrayIcon::clickRunsTheActionOnce()
{
    TrayIcon icon;
    int runs = 0;
    // Before any balloon, and with none pending, a click does nothing.
    emit icon.systemTrayIcon().messageClicked();
    icon.showMessage(QStringLiteral("t"), QStringLiteral("x"), [&runs] { ++runs; });
    emit icon.systemTrayIcon().messageClicked();
    emit icon.systemTrayIcon().messageClicked();
    QCOMPARE(runs, 1);
    QVERIFY(!icon.isMessagePending());
    // The default action does nothing; its click only ends the pending state.
    icon.showMessage(QStringLiteral("You have the latest version"), QStringLiteral("No updates available"));
    QVERIFY(icon.isMessagePending());
    emit icon.systemTrayIcon().messageClicked();
    QVERIFY(!icon.isMessagePending());
    // An empty action counts as one that does nothing.
    icon.showMessage(QStringLiteral("t"), QStringLiteral("x"), {});
    emit icon.systemTrayIcon().messageClicked();
    QVERIFY(!icon.isMessagePending());
}

void TestTrayIcon::pendingEndsWithTheTimer()
{
    TrayIcon icon(50ms);
    int runs = 0;
    icon.showMessage(QStringLiteral("t"), QStringLiteral("x"), [&runs] { ++runs; });
    QTRY_VERIFY_WITH_TIMEOUT(!icon.isMessagePending(), 5000);
    // A click after the time runs nothing; a new balloon shows at once.
    emit icon.systemTrayIcon().messageClicked();
    QCOMPARE(runs, 0);
    int later = 0;
    icon.showMessage(QStringLiteral("t"), QStringLiteral("x"), [&later] { ++later; });
    QVERIFY(icon.isMessagePending());
    emit icon.systemTrayIcon().messageClicked();
    QCOMPARE(later, 1);
}

void TestTrayIcon::actionPostingABalloon()
{
    TrayIcon icon;
    int posted = 0;
    icon.showMessage(QStringLiteral("t"), QStringLiteral("x"), [&] {
        icon.showMessage(QStringLiteral("again"), QStringLiteral("x"), [&posted] { ++posted; });
    });
    emit icon.systemTrayIcon().messageClicked();
    QVERIFY(!icon.isMessagePending());
    emit icon.systemTrayIcon().messageClicked();
    QCOMPARE(posted, 0);
}

// To the notification server where the icon is a D-Bus one (whose Qt
// notice has no action) or there is none yet (no balloon at all), and where
// a server is on the bus; the X tray's own balloon where none is.
void TestTrayIcon::balloonGoesWhereItsClickWorks_data()
{
    QTest::addColumn<ITrayPresence::Kind>("kind");
    QTest::addColumn<bool>("serverPresent");
    QTest::addColumn<bool>("toServer");
    QTest::newRow("D-Bus icon") << ITrayPresence::Kind::DBus << false << true;
    QTest::newRow("D-Bus icon, server there") << ITrayPresence::Kind::DBus << true << true;
    QTest::newRow("no icon yet") << ITrayPresence::Kind::None << false << true;
    QTest::newRow("X tray, server there") << ITrayPresence::Kind::X11 << true << true;
    QTest::newRow("X tray, no server") << ITrayPresence::Kind::X11 << false << false;
}

void TestTrayIcon::balloonGoesWhereItsClickWorks()
{
    QFETCH(ITrayPresence::Kind, kind);
    QFETCH(bool, serverPresent);
    QFETCH(bool, toServer);
    const auto notices = std::make_shared<FakeDesktopNotifications>(serverPresent);
    TrayIcon icon(std::make_shared<FakeTrayPresence>(kind != ITrayPresence::Kind::None, kind), notices);
    QCOMPARE(icon.isMade(), kind != ITrayPresence::Kind::None);
    int runs = 0;
    icon.showMessage(QStringLiteral("Update available"), QStringLiteral("Click here"), [&runs] { ++runs; });
    QVERIFY(icon.isMessagePending());
    QCOMPARE(notices->notices.size(), toServer ? 1 : 0);
    if (!toServer) {
        emit icon.systemTrayIcon().messageClicked();
        QCOMPARE(runs, 1);
        return;
    }
    const Platform::IDesktopNotifications::Notice &sent = notices->notices.constFirst();
    QCOMPARE(sent.title, QStringLiteral("Update available"));
    QCOMPARE(sent.text, QStringLiteral("Click here"));
    QCOMPARE(sent.actionLabel, QStringLiteral("View details"));
    QCOMPARE(sent.timeout, TrayIcon::messageTime);
}

// The server's click on the pending notice runs its action once; one on
// another notice, or after the pending time, runs nothing, and a notice
// still shown then is taken back. A balloon without an action offers none.
void TestTrayIcon::noticeClickRunsTheActionOnce()
{
    const auto notices = std::make_shared<FakeDesktopNotifications>();
    TrayIcon icon(std::make_shared<FakeTrayPresence>(true, ITrayPresence::Kind::DBus), notices, 200ms);
    int runs = 0;
    icon.showMessage(QStringLiteral("t"), QStringLiteral("x"), [&runs] { ++runs; });
    emit notices->shown(1);
    emit notices->clicked(7);
    QCOMPARE(runs, 0);
    emit notices->clicked(1);
    emit notices->clicked(1);
    QCOMPARE(runs, 1);
    QVERIFY(!icon.isMessagePending());
    emit notices->closed(1);

    icon.showMessage(QStringLiteral("You have the latest version"), QStringLiteral("No updates available"));
    QCOMPARE(notices->notices.size(), 2);
    QVERIFY(notices->notices.constLast().actionLabel.isEmpty());
    emit notices->shown(2);
    QTRY_VERIFY_WITH_TIMEOUT(!icon.isMessagePending(), 5000);
    QCOMPARE(notices->withdrawn, QList<quint64>{2});
    // One closed by the user is not taken back.
    icon.showMessage(QStringLiteral("t"), QStringLiteral("x"), [&runs] { ++runs; });
    emit notices->closed(3);
    QVERIFY(icon.isMessagePending());
    QTRY_VERIFY_WITH_TIMEOUT(!icon.isMessagePending(), 5000);
    emit notices->clicked(3);
    QCOMPARE(runs, 1);
    QCOMPARE(notices->withdrawn, QList<quint64>{2});
}

// A notice no server took: the X tray's balloon shows it instead, and
// elsewhere the log says it could not be shown, and it is no longer pending.
void TestTrayIcon::noticeNoServerTookIsSaid_data()
{
    QTest::addColumn<ITrayPresence::Kind>("kind");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("pending");
    QTest::newRow("D-Bus icon") << ITrayPresence::Kind::DBus
                                << "tray.icon: System message could not be shown, no notification server took it: "
                                   "no server"
                                << false;
    QTest::newRow("no icon") << ITrayPresence::Kind::None
                             << "tray.icon: System message could not be shown, no notification server took it: "
                                "no server"
                             << false;
    QTest::newRow("X tray") << ITrayPresence::Kind::X11
                            << "tray.icon: No notification server took the system message, the X tray shows it: "
                               "no server"
                            << true;
}

void TestTrayIcon::noticeNoServerTookIsSaid()
{
    QFETCH(ITrayPresence::Kind, kind);
    QFETCH(QString, said);
    QFETCH(bool, pending);
    const auto notices = std::make_shared<FakeDesktopNotifications>(true);
    TrayIcon icon(std::make_shared<FakeTrayPresence>(kind != ITrayPresence::Kind::None, kind), notices);
    LogCapture log("tray.icon");
    icon.showMessage(QStringLiteral("Update available"), QStringLiteral("Click here"), [] {});
    emit notices->notShown(7, QStringLiteral("an older one"));
    emit notices->notShown(1, QStringLiteral("no server"));
    QCOMPARE(log.lines(), (QStringList{
                              QStringLiteral("tray.icon: Show system message \"Update available\" \"Click here\""),
                              said,
                          }));
    QCOMPARE(icon.isMessagePending(), pending);
}

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
