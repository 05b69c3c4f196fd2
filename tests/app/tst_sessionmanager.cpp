// The answer to an X desktop's session manager through Qt's own XSMP client,
// against a session manager of the test's own: a logout asked while a
// device's firmware is being installed is held off, the installation shown
// where the user may be spoken to, the logout's putting off told; otherwise
// what is pending is written and the save said done. Each save asks never
// to be started with a restored session.

#include "XsmpStandIn.h"
#include "app/SessionManagerAnswer.h"
#include "common/LogCapture.h"

#include <QGuiApplication>
#include <QTest>

class TestSessionManager : public QObject
{
    Q_OBJECT

public:
    explicit TestSessionManager(XsmpStandIn &manager)
        : m_manager(manager)
    {
    }

private slots:
    void initTestCase()
    {
        if (m_manager.address().isEmpty())
            QSKIP("the session manager could not listen");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_answer.answer(*qGuiApp);
        QTRY_COMPARE_WITH_TIMEOUT(m_manager.events(), QStringList{"registered"}, 10000);
    }

    void init()
    {
        m_manager.clearEvents();
        m_writes = 0;
        m_shown = 0;
        m_putOff = 0;
    }

    void answers_data()
    {
        QTest::addColumn<QString>("installing");
        QTest::addColumn<int>("saveType");
        QTest::addColumn<bool>("shutdown");
        QTest::addColumn<int>("interactStyle");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<bool>("shown");
        const QStringList heldOff{"interact request", "interact done, shutdown cancelled", "save failed"};
        QTest::newRow("logout while installing") << "Kestrel" << SmSaveBoth << true << SmInteractStyleAny << heldOff
                                                 << true;
        QTest::newRow("logout while installing, errors only")
            << "Kestrel" << SmSaveBoth << true << SmInteractStyleErrors << heldOff << false;
        QTest::newRow("logout while installing, no word") << "Kestrel" << SmSaveBoth << true << SmInteractStyleNone
                                                          << QStringList{"save failed"} << false;
        QTest::newRow("logout") << "" << SmSaveBoth << true << SmInteractStyleAny << QStringList{"saved"} << false;
        QTest::newRow("save while installing") << "Kestrel" << SmSaveLocal << false << SmInteractStyleNone
                                               << QStringList{"saved"} << false;
        QTest::newRow("global save") << "" << SmSaveGlobal << false << SmInteractStyleAny << QStringList{"saved"}
                                     << false;
    }
    void answers()
    {
        QFETCH(QString, installing);
        QFETCH(int, saveType);
        QFETCH(bool, shutdown);
        QFETCH(int, interactStyle);
        QFETCH(QStringList, told);
        QFETCH(bool, shown);
        LogCapture logs("app_session_manager");
        m_installing = installing;
        m_manager.saveYourself(saveType, shutdown, interactStyle);
        QTRY_COMPARE_WITH_TIMEOUT(m_manager.events().size(), told.size(), 10000);
        QCOMPARE(m_manager.events(), told);
        QVERIFY(m_writes > 0);
        QCOMPARE(m_shown > 0, shown);
        const bool heldOff = told.contains(QStringLiteral("save failed"));
        QCOMPARE(m_putOff > 0, heldOff);
        // The login entry starts the program; a session restored would
        // start it beside, its window open.
        QCOMPARE(m_manager.property(SmRestartStyleHint), QString::number(SmRestartNever));
        QCOMPARE(logs.lines().contains(QStringLiteral("app_session_manager: The session manager asks to end the "
                                                      "session: held off, the firmware of Kestrel is being installed")),
                 heldOff);
    }

private:
    XsmpStandIn &m_manager;
    QString m_installing;
    int m_writes = 0;
    int m_shown = 0;
    int m_putOff = 0;
    SessionManagerAnswer m_answer{
        {[this] { return m_installing; }, [this] { ++m_writes; }, [this] { ++m_shown; }, [this] { ++m_putOff; }}};
};

int main(int argc, char **argv)
{
    // Before the application: Qt's client connects as it is made.
    XsmpStandIn manager;
    if (!manager.address().isEmpty())
        qputenv("SESSION_MANAGER", manager.address().toLocal8Bit());
    QGuiApplication application(argc, argv);
    TestSessionManager test(manager);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sessionmanager.moc"
