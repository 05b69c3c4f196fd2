// The tray icon: tooltip, activations passed on, and balloons of which one
// at a time is pending, with its click action run at most once.

#include "common/LogCapture.h"
#include "ui/tray/TrayIcon.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Ui::Tray::TrayIcon;

class TestTrayIcon : public QObject
{
    Q_OBJECT

private slots:
    void tooltipAndActivations();
    void onePendingBalloon();
    void clickRunsTheActionOnce();
    void pendingEndsWithTheTimer();
    void actionPostingABalloon();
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

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
