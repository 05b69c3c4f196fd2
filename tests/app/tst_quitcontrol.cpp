// The quit's decisions on their own: a quit or a session lock asked during a
// firmware installation waits for its end, whoever asks; the last window's
// close quits where no tray could open it again, by the desktop's answer;
// during an installation the close keeps the window, and a later start takes
// back what only closes asked.

#include "app/QuitControl.h"
#include "common/LogCapture.h"
#include "platform/fake/FakeTrayPresence.h"

#include <QSignalSpy>
#include <QTest>

using App::QuitControl;

class TestQuitControl : public QObject
{
    Q_OBJECT

private slots:
    void quitWaitsForTheInstallation_data();
    void quitWaitsForTheInstallation();
    void lockWaitsForTheInstallation();
    void nothingMoreOnceTheQuitRuns();
    void closeQuitsWithoutATray_data();
    void closeQuitsWithoutATray();
    void closeDuringTheInstallationKeepsTheWindow_data();
    void closeDuringTheInstallationKeepsTheWindow();
    void failureBehindAWaitingQuit_data();
    void failureBehindAWaitingQuit();
};

namespace {

struct Control
{
    explicit Control(bool trayAvailable = false)
        : tray(std::make_shared<Platform::FakeTrayPresence>(trayAvailable))
        , control(
              tray, [this] { return windowShown; }, [this] { ++quits; })
    {
    }
    std::shared_ptr<Platform::FakeTrayPresence> tray;
    bool windowShown = false;
    int quits = 0;
    QuitControl control;
};

} // namespace

void TestQuitControl::quitWaitsForTheInstallation_data()
{
    QTest::addColumn<QList<QuitControl::Reason>>("reasons");
    QTest::addColumn<QString>("said");
    using R = QuitControl::Reason;
    QTest::newRow("signal") << QList<R>{R::Signal} << QString();
    QTest::newRow("display") << QList<R>{R::DisplayGone} << "app_main: The display went: quitting";
    QTest::newRow("session") << QList<R>{R::SessionEnd} << "app_main: The desktop session ends: quitting";
    // A session's end: the display goes, then the signals come.
    QTest::newRow("display, then signal") << QList<R>{R::DisplayGone, R::Signal} << "app_main: The display went: quitting";
}

void TestQuitControl::quitWaitsForTheInstallation()
{
    QFETCH(QList<QuitControl::Reason>, reasons);
    QFETCH(QString, said);
    LogCapture log("app_main");
    {
        Control idle;
        idle.control.requestQuit(reasons.constFirst());
        QCOMPARE(idle.quits, 1);
    }
    Control c;
    QSignalSpy waiting(&c.control, &QuitControl::waitingForInstallationChanged);
    c.control.setInstallation(true, QStringLiteral("Kestrel"));
    for (const QuitControl::Reason reason : std::as_const(reasons))
        c.control.requestQuit(reason);
    QCOMPARE(c.quits, 0);
    QVERIFY(c.control.isWaitingForInstallation());
    // Once however many ask.
    QCOMPARE(log.lines().count(QStringLiteral("app_main: The quit waits until the firmware installation of Kestrel has ended")), 1);
    if (!said.isEmpty())
        QVERIFY2(log.lines().contains(said), qPrintable(log.lines().join(u'\n')));
    c.control.setInstallation(false);
    QCOMPARE(c.quits, 1);
    QVERIFY(!c.control.isWaitingForInstallation());
    // The wait's end is the quit: nothing tells that the program runs on.
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(waiting.at(0).at(0).toBool(), true);
}

void TestQuitControl::lockWaitsForTheInstallation()
{
    Control c;
    QSignalSpy due(&c.control, &QuitControl::lockDue);
    QVERIFY(!c.control.lockWaits());
    c.control.setInstallation(true, QStringLiteral("Kestrel"));
    QVERIFY(c.control.lockWaits());
    c.control.setInstallation(false);
    QCOMPARE(due.size(), 1);
    // Unlocked before the end: nothing is due.
    c.control.setInstallation(true, QStringLiteral("Kestrel"));
    QVERIFY(c.control.lockWaits());
    c.control.dropWaitingLock();
    c.control.setInstallation(false);
    QCOMPARE(due.size(), 1);
    // A quit waiting too: the quit removes the devices itself.
    c.control.setInstallation(true, QStringLiteral("Kestrel"));
    QVERIFY(c.control.lockWaits());
    c.control.requestQuit(QuitControl::Reason::Signal);
    c.control.setInstallation(false);
    QCOMPARE(due.size(), 1);
    QCOMPARE(c.quits, 1);
}

// A logout's display end or signal arriving while the quit's work runs:
// asking the quit again would end the waits of its saves.
void TestQuitControl::nothingMoreOnceTheQuitRuns()
{
    Control c;
    c.control.requestQuit(QuitControl::Reason::Signal);
    c.control.setQuitRunning(true);
    c.control.requestQuit(QuitControl::Reason::DisplayGone);
    c.control.windowClosed();
    QCOMPARE(c.quits, 1);
    c.control.setQuitRunning(false);
    c.control.requestQuit(QuitControl::Reason::DisplayGone);
    QCOMPARE(c.quits, 2);
}

void TestQuitControl::closeQuitsWithoutATray_data()
{
    QTest::addColumn<bool>("trayBefore");
    // -1: the desktop answers at once; else what its later answer tells.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shownMeanwhile");
    QTest::addColumn<bool>("installing");
    QTest::addColumn<int>("quits");
    QTest::newRow("tray") << true << -1 << false << false << 0;
    QTest::newRow("no tray") << false << -1 << false << false << 1;
    QTest::newRow("no tray, installing") << false << -1 << false << true << 0;
    QTest::newRow("answer: a tray") << false << 1 << false << false << 0;
    QTest::newRow("answer: none") << false << 0 << false << false << 1;
    QTest::newRow("answer: none, a later start showed the window") << false << 0 << true << false << 0;
}

void TestQuitControl::closeQuitsWithoutATray()
{
    QFETCH(bool, trayBefore);
    QFETCH(int, answer);
    QFETCH(bool, shownMeanwhile);
    QFETCH(bool, installing);
    QFETCH(int, quits);
    Control c(trayBefore);
    if (installing)
        c.control.setInstallation(true, QStringLiteral("Kestrel"));
    if (answer >= 0)
        c.tray->answerLater();
    c.control.windowClosed();
    QCOMPARE(c.control.isWaitingForTray(), answer >= 0);
    if (answer >= 0) {
        QCOMPARE(c.quits, 0);
        c.windowShown = shownMeanwhile;
        c.tray->set(answer == 1);
        c.control.trayAnswered();
        QVERIFY(!c.control.isWaitingForTray());
    }
    QCOMPARE(c.quits, quits);
    QCOMPARE(c.control.isWaitingForInstallation(), installing && !trayBefore);
}

void TestQuitControl::closeDuringTheInstallationKeepsTheWindow_data()
{
    using R = QuitControl::Reason;
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("installing");
    // What asks the quit besides the close, in turn, before a later start.
    QTest::addColumn<QList<R>>("others");
    QTest::addColumn<bool>("keeps");
    QTest::addColumn<bool>("quitsAtTheEnd");
    QTest::addColumn<bool>("showsTheWait");
    QTest::newRow("no tray") << false << true << QList<R>() << true << false << true;
    QTest::newRow("no tray, closed twice") << false << true << QList<R>{R::WindowClosed} << true << false << true;
    QTest::newRow("a tray") << true << true << QList<R>() << false << false << true;
    QTest::newRow("nothing installs") << false << false << QList<R>() << false << false << true;
    QTest::newRow("no tray, then a signal") << false << true << QList<R>{R::Signal} << true << true << true;
    QTest::newRow("no tray, then the session's end") << false << true << QList<R>{R::SessionEnd} << true << true
                                                     << true;
    QTest::newRow("no tray, then the display's end") << false << true << QList<R>{R::DisplayGone} << true << true
                                                     << false;
}

void TestQuitControl::closeDuringTheInstallationKeepsTheWindow()
{
    QFETCH(bool, tray);
    QFETCH(bool, installing);
    QFETCH(QList<QuitControl::Reason>, others);
    QFETCH(bool, keeps);
    QFETCH(bool, quitsAtTheEnd);
    QFETCH(bool, showsTheWait);
    LogCapture log("app_main");
    Control c(tray);
    QSignalSpy waiting(&c.control, &QuitControl::waitingForInstallationChanged);
    if (installing)
        c.control.setInstallation(true, QStringLiteral("Kestrel"));
    QCOMPARE(c.control.closeWaits(), keeps);
    QCOMPARE(c.control.isWaitingForInstallation(), keeps);
    // Nothing quits while the window stays, however often it is closed.
    QCOMPARE(c.quits, 0);
    for (const QuitControl::Reason reason : std::as_const(others)) {
        if (reason == QuitControl::Reason::WindowClosed)
            QCOMPARE(c.control.closeWaits(), keeps);
        else
            c.control.requestQuit(reason);
    }
    QCOMPARE(c.control.canShowTheWait(), showsTheWait);
    c.control.laterStart();
    QCOMPARE(c.control.isWaitingForInstallation(), quitsAtTheEnd);
    QCOMPARE(waiting.size(), keeps && !quitsAtTheEnd ? 2 : int(keeps));
    c.control.setInstallation(false);
    QCOMPARE(c.quits, int(quitsAtTheEnd));
    QVERIFY(c.control.canShowTheWait());
    QCOMPARE(log.lines().count(QStringLiteral("app_main: The window stays until the installation has ended")),
             keeps ? 1 + int(others.contains(QuitControl::Reason::WindowClosed)) : 0);
}

// The installation fails while a quit waits for its end: a quit that only
// closes asked is taken back, the window staying with the failure until it
// is closed again; any other quit still comes, and the failure is to be told
// elsewhere.
void TestQuitControl::failureBehindAWaitingQuit_data()
{
    using R = QuitControl::Reason;
    QTest::addColumn<bool>("tray");
    // What asks the quit during the installation, in turn; WindowClosed is
    // the window's close.
    QTest::addColumn<QList<R>>("asked");
    QTest::addColumn<bool>("toldElsewhere");
    QTest::addColumn<bool>("quitsAtTheEnd");
    QTest::newRow("close") << false << QList<R>{R::WindowClosed} << false << false;
    QTest::newRow("closed twice") << false << QList<R>{R::WindowClosed, R::WindowClosed} << false << false;
    QTest::newRow("signal") << false << QList<R>{R::Signal} << true << true;
    QTest::newRow("close, then a signal") << false << QList<R>{R::WindowClosed, R::Signal} << true << true;
    QTest::newRow("close, then the display's end") << false << QList<R>{R::WindowClosed, R::DisplayGone} << true
                                                   << true;
    QTest::newRow("the session's end") << false << QList<R>{R::SessionEnd} << true << true;
    QTest::newRow("close into the tray") << true << QList<R>{R::WindowClosed} << false << false;
    QTest::newRow("nothing asked") << false << QList<R>() << false << false;
}

void TestQuitControl::failureBehindAWaitingQuit()
{
    QFETCH(bool, tray);
    QFETCH(QList<QuitControl::Reason>, asked);
    QFETCH(bool, toldElsewhere);
    QFETCH(bool, quitsAtTheEnd);
    LogCapture log("app_main");
    Control c(tray);
    c.control.setInstallation(true, QStringLiteral("Kestrel"));
    for (const QuitControl::Reason reason : std::as_const(asked)) {
        if (reason == QuitControl::Reason::WindowClosed)
            (void)c.control.closeWaits();
        else
            c.control.requestQuit(reason);
    }
    const bool waited = c.control.isWaitingForInstallation();
    QSignalSpy waiting(&c.control, &QuitControl::waitingForInstallationChanged);
    QCOMPARE(c.control.installationFailed(), toldElsewhere);
    const bool takenBack = waited && !toldElsewhere;
    QCOMPARE(c.control.isWaitingForInstallation(), quitsAtTheEnd);
    QCOMPARE(waiting.size(), int(takenBack));
    QCOMPARE(log.lines().contains(QStringLiteral("app_main: The firmware installation of Kestrel failed: the window "
                                                 "stays with the failure, and its close quits then")),
             takenBack);
    c.control.setInstallation(false);
    QCOMPARE(c.quits, int(quitsAtTheEnd));
    if (quitsAtTheEnd)
        return;
    // Closed again, with the failure read: no tray to wait in, the quit.
    c.control.windowClosed();
    QCOMPARE(c.quits, int(!tray));
}

QTEST_GUILESS_MAIN(TestQuitControl)
#include "tst_quitcontrol.moc"
