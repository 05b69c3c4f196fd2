// The report of an installation that failed while a quit waited: the notice
// it sends, the quit's wait for the server's answer, bounded where the
// server never answers, and the failure kept for one start.

#include "app/FailedInstallationReport.h"
#include "common/FutureOutcome.h"
#include "common/LogCapture.h"
#include "foundation/Settings.h"
#include "platform/fake/FakeDesktopNotifications.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTest>

using App::FailedInstallationReport;

class TestFailedInstallationReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noticeSentBeforeTheQuit_data();
    void noticeSentBeforeTheQuit();
    void keptForOneStart();
};

void TestFailedInstallationReport::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

void TestFailedInstallationReport::noticeSentBeforeTheQuit_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");
    QTest::newRow("shown") << "shown" << QString();
    QTest::newRow("refused") << "refused"
                             << "app_main: The notice of the failed installation was not shown: switched off";
    QTest::newRow("never answered") << ""
                                    << "app_main: The notification server did not answer the notice of the failed "
                                       "installation within 2000 ms";
}

void TestFailedInstallationReport::noticeSentBeforeTheQuit()
{
    QFETCH(QString, answer);
    QFETCH(QString, said);
    LogCapture log("app_main");
    const auto notices = std::make_shared<Platform::FakeDesktopNotifications>(true);
    FailedInstallationReport report(notices);
    // Nothing sent: the quit waits for nothing.
    QVERIFY(report.noticeSent().isFinished());

    report.report(QStringLiteral("Kestrel"));
    QCOMPARE(notices->notices.size(), 1);
    const Platform::IDesktopNotifications::Notice notice = notices->notices.constFirst();
    QCOMPARE(notice.title, QStringLiteral("Firmware update failed"));
    // The update failed; Tavrin's end cut nothing.
    QCOMPARE(notice.text, QStringLiteral("The firmware update of Kestrel failed, and Tavrin ended as asked. "
                                         "Connect the device, start Tavrin and update it again."));
    // No action, and shown until the user closes it.
    QVERIFY(notice.actionLabel.isEmpty());
    QCOMPARE(notice.timeout.count(), 0);
    const QFuture<std::true_type> sent = report.noticeSent();
    QVERIFY(!sent.isFinished());
    // Another notice's fate is not this one's.
    emit notices->shown(7);
    QVERIFY(!sent.isFinished());
    if (answer == u"shown")
        emit notices->shown(1);
    else if (answer == u"refused")
        emit notices->notShown(1, QStringLiteral("switched off"));
    QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), 10000);
    QCOMPARE(TestSupport::outcome(sent), QStringLiteral("value"));
    if (!said.isEmpty())
        QVERIFY2(log.lines().contains(said), qPrintable(log.lines().join(u'\n')));
}

void TestFailedInstallationReport::keptForOneStart()
{
    // What the cases before kept.
    (void)FailedInstallationReport::takeKept();
    QCOMPARE(FailedInstallationReport::takeKept(), QString());
    {
        FailedInstallationReport report(std::make_shared<Platform::FakeDesktopNotifications>(true));
        report.report(QStringLiteral("Kestrel"));
    }
    QCOMPARE(FailedInstallationReport::takeKept(), QStringLiteral("Kestrel"));
    QCOMPARE(FailedInstallationReport::keptText(QStringLiteral("Kestrel")),
             QStringLiteral("The firmware update of Kestrel failed when Tavrin ran last. Update it again from its "
                            "product settings."));
    // Said by one start: the next finds nothing, in the file too.
    QCOMPARE(FailedInstallationReport::takeKept(), QString());
    CommonUtils::SettingsStore::settingsFile().waitForWrite();
    QVERIFY(!QSettings(CommonUtils::settingsFilePath(), QSettings::IniFormat)
                 .contains(QStringLiteral("FwUpdate/failedBeforeTheQuit")));
}

QTEST_GUILESS_MAIN(TestFailedInstallationReport)
#include "tst_failedinstallationreport.moc"
