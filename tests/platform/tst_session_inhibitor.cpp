// GNOME's session manager's hold on the logout, against a stand-in on a bus
// of the test's own: asked with the logout and suspend flags and the X id
// of the program's window shown, given back by its cookie, also where it
// came after it was let go or after the bound; a refusal told, no such
// session manager not.

#include "GnomeSessionStandIn.h"
#include "PrivateBus.h"
#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "platform/GnomeSessionInhibitor.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

class TestSessionInhibitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!bus.isRunning())
            QSKIP("dbus-daemon could not be started");
    }

    void logoutHeldUntilLetGo_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("letGo");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("refusals");
        // The program's windows: "shown", "hidden" (one made, then hidden),
        // or none.
        QTest::addColumn<QString>("window");
        // %1: the X id of the window shown.
        const QString inhibit = QStringLiteral("Inhibit Tavrin|%1|Installing the firmware of Kestrel|5");
        QTest::newRow("held, then let go") << "answers" << "held" << QStringList{inhibit, "Uninhibit 41"}
                                           << QStringList() << "shown";
        QTest::newRow("held, the window hidden") << "answers" << "held" << QStringList{inhibit, "Uninhibit 41"}
                                                 << QStringList() << "hidden";
        QTest::newRow("held, no window") << "answers" << "held" << QStringList{inhibit, "Uninhibit 41"}
                                         << QStringList() << "";
        QTest::newRow("let go before the answer") << "answers late" << "at once" << QStringList{inhibit, "Uninhibit 41"}
                                                  << QStringList() << "";
        QTest::newRow("answered after the bound")
            << "answers late" << "held" << QStringList{inhibit, "Uninhibit 41"}
            << QStringList{"the session manager did not answer within 0.2 s"} << "";
        QTest::newRow("refused") << "refuses" << "" << QStringList{inhibit} << QStringList{"Not now"} << "";
        QTest::newRow("no such session manager") << "absent" << "" << QStringList() << QStringList() << "";
    }
    void logoutHeldUntilLetGo()
    {
        QFETCH(QString, manager);
        QFETCH(QString, letGo);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, refusals);
        QFETCH(QString, window);
        QWindow shownWindow;
        if (!window.isEmpty()) {
            shownWindow.resize(120, 80);
            shownWindow.show();
            QVERIFY(QTest::qWaitForWindowExposed(&shownWindow));
            if (window == QLatin1String("hidden"))
                shownWindow.hide();
        }
        const WId xid = window == QLatin1String("shown") ? shownWindow.winId() : 0;
        QVERIFY(window != QLatin1String("shown") || xid != 0);
        if (!calls.isEmpty())
            calls.first() = calls.first().arg(xid);
        GnomeSessionStandIn gnome(bus);
        if (manager != QLatin1String("absent"))
            QVERIFY(gnome.start());
        gnome.manager.answerLater = manager == QLatin1String("answers late");
        if (manager == QLatin1String("refuses"))
            gnome.manager.refusal = QStringLiteral("Not now");
        QStringList told;
        {
            Platform::GnomeSessionInhibitor inhibitor(bus.connect(QStringLiteral("inhibitor ") + QTest::currentDataTag()),
                                                      nullptr, 200);
            connect(&inhibitor, &Platform::ISleepInhibitor::refused, this, [&](const QString &reason) { told << reason; });
            inhibitor.take(QStringLiteral("Tavrin"), QStringLiteral("Installing the firmware of Kestrel"));
            // Taken already: one hold.
            inhibitor.take(QStringLiteral("Tavrin"), QStringLiteral("Installing the firmware of Kestrel again"));
            if (manager == QLatin1String("answers late")) {
                QTRY_COMPARE_WITH_TIMEOUT(gnome.manager.unanswered.size(), 1, 5000);
                if (letGo == QLatin1String("at once"))
                    inhibitor.letGo();
                else
                    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 5000);
                gnome.manager.answerNow();
                // A cookie that came after the let-go is given back.
                if (letGo == QLatin1String("at once"))
                    QTRY_COMPARE_WITH_TIMEOUT(gnome.manager.calls.size(), 2, 5000);
            }
            if (letGo == QLatin1String("held")) {
                QTRY_VERIFY_WITH_TIMEOUT(inhibitor.isHeld(), 5000);
                QCOMPARE(gnome.manager.calls.size(), 1);
                inhibitor.letGo();
                QVERIFY(!inhibitor.isHeld());
            } else if (manager == QLatin1String("refuses")) {
                QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 5000);
            } else if (manager == QLatin1String("absent")) {
                // The bus's own answer, that nobody has the name, has come.
                LogCapture logs(QStringList{QStringLiteral("platform.session_inhibitor")}, true);
                inhibitor.letGo();
                inhibitor.take(QStringLiteral("Tavrin"), QStringLiteral("Installing the firmware of Kestrel"));
                QVERIFY(TestSupport::waitUntil([&] { return !logs.lines().isEmpty(); }));
            }
            QVERIFY(!inhibitor.isHeld());
        }
        QTRY_COMPARE_WITH_TIMEOUT(gnome.manager.calls, calls, 5000);
        TestSupport::spin(50);
        QCOMPARE(gnome.manager.calls, calls);
        QCOMPARE(told, refusals);
    }

private:
    PrivateBus bus;
};

// On X: the hold names the window by its X id.
QTEST_MAIN(TestSessionInhibitor)
#include "tst_session_inhibitor.moc"
