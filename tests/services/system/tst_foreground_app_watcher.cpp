#include "common/LogCapture.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QSignalSpy>
#include <QTest>

using namespace Platform;

namespace {
// Windows 1 and 2 belong to process 10 (/opt/a), 3 to 20 (/opt/b), 4 to 30
// (a second copy of /opt/a), 5 and 6 to processes that cannot be opened,
// 7 to no known process (no window at all is 0).
struct Bed
{
    Bed()
    {
        windows->addWindow(1, 10);
        windows->addWindow(2, 10);
        windows->addWindow(3, 20);
        windows->addWindow(4, 30);
        windows->addWindow(5, 40);
        windows->addWindow(6, 50);
        processes->addProcess(10, QStringLiteral("/opt/a"));
        processes->addProcess(20, QStringLiteral("/opt/b"));
        processes->addProcess(30, QStringLiteral("/opt/a"));
        processes->addFailure(40, ProcessPath::Error::OpenFailed, 13);
        processes->addFailure(50, ProcessPath::Error::QueryFailed, 36);
    }
    std::shared_ptr<FakeForegroundWindowSource> windows = std::make_shared<FakeForegroundWindowSource>();
    std::shared_ptr<FakeProcessInfo> processes = std::make_shared<FakeProcessInfo>();
    SystemForegroundAppWatcher watcher {windows, processes};
};
} // namespace

class TestForegroundAppWatcher : public QObject
{
    Q_OBJECT

private slots:
    void reports_data()
    {
        QTest::addColumn<QList<quint64>>("activated");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<int>("queries");
        QTest::newRow("two windows of one process") << QList<quint64> {1, 2} << QStringList {"/opt/a"} << 1;
        QTest::newRow("two copies of one executable") << QList<quint64> {1, 4} << QStringList {"/opt/a"} << 2;
        QTest::newRow("A, B, A") << QList<quint64> {1, 3, 1} << QStringList {"/opt/a", "/opt/b", "/opt/a"} << 3;
        QTest::newRow("unreadable processes report empty once")
            << QList<quint64> {1, 5, 6} << QStringList {"/opt/a", ""} << 3;
        QTest::newRow("no window or unknown process") << QList<quint64> {0, 7} << QStringList {} << 0;
        // No application in front is reported as one without a path, once.
        QTest::newRow("no window and unknown after A")
            << QList<quint64> {1, 0, 7, 0} << QStringList {"/opt/a", ""} << 1;
        QTest::newRow("unreadable after no window") << QList<quint64> {1, 0, 5} << QStringList {"/opt/a", ""} << 2;
        QTest::newRow("A, no window, A's other window")
            << QList<quint64> {1, 0, 2} << QStringList {"/opt/a", "", "/opt/a"} << 2;
    }
    void reports()
    {
        QFETCH(QList<quint64>, activated);
        QFETCH(QStringList, reported);
        QFETCH(int, queries);
        LogCapture logs("foreground_app_watcher");
        Bed bed;
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(bed.watcher.start());
        for (quint64 window : activated)
            bed.windows->activate(window);
        QStringList paths;
        for (const QList<QVariant> &args : std::as_const(spy))
            paths.append(args[0].toString());
        QCOMPARE(paths, reported);
        QCOMPARE(bed.processes->queries, queries);
        QCOMPARE(bed.watcher.currentAppPath(), reported.isEmpty() ? QString() : reported.last());
    }

    void failureWarnings()
    {
        LogCapture logs("foreground_app_watcher");
        Bed bed;
        bed.watcher.start();
        bed.windows->activate(5);
        bed.windows->activate(6);
        QCOMPARE(logs.warnings(), (QStringList {"foreground_app_watcher: Failed to open process. Error code:  13",
                                                "foreground_app_watcher: Failed to query process path. Error code:  36"}));
    }

    void startReportsTheApplicationInFront()
    {
        Bed bed;
        bed.windows->setForegroundSilently(3);
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(bed.watcher.start());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toString(), QStringLiteral("/opt/b"));
    }

    void stopAndRestartKeepTheLastReport()
    {
        Bed bed;
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        bed.watcher.start();
        bed.windows->activate(1);
        bed.watcher.stop();
        QVERIFY(!bed.watcher.isStarted());
        bed.windows->activate(3);  // not watching
        bed.windows->setForegroundSilently(1);
        bed.watcher.start();       // /opt/a still in front: not reported again
        QCOMPARE(spy.count(), 1);
    }

    void failedStartStillReportsTheFront()
    {
        LogCapture logs("foreground_app_watcher");
        Bed bed;
        bed.windows->startErrorCode = 4;
        bed.windows->setForegroundSilently(1);
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(!bed.watcher.start());
        QVERIFY(!bed.watcher.isStarted());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(logs.messages(), QStringList {"Failed to set event hook. Error code:  4"});
    }
};

QTEST_GUILESS_MAIN(TestForegroundAppWatcher)
#include "tst_foreground_app_watcher.moc"
