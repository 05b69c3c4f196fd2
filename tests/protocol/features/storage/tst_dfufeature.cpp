// The firmware upgrade feature against a scripted device: request payloads,
// the Sync reply, notifications turned into signals, names and time-outs.

#include "protocol/common/FeatureBench.h"

#include "protocol/features/DeviceFirmwareUpgradeFeature.h"

#include <QTest>

using namespace Tandem;
using namespace TandemTest;

Q_DECLARE_METATYPE(DfuResumePoints)

namespace {

// Every signal of the feature as one line, delivered queued to the test thread.
class SignalLog : public QObject
{
public:
    explicit SignalLog(DeviceFirmwareUpgradeFeature *dfu)
    {
        connect(dfu, &DeviceFirmwareUpgradeFeature::errorOccurred, this,
                [this](TD_DFU_Error error) { lines << QStringLiteral("errorOccurred(%1)").arg(int(error)); });
        connect(dfu, &DeviceFirmwareUpgradeFeature::dataRequest, this,
                [this](TD_DFU_McuIndex mcu, TD_DFU_ChunkSize chunk, TD_DFU_StartOffset start, TD_DFU_DataLength length) {
                    lines << QStringLiteral("dataRequest(%1,%2,%3,%4)").arg(mcu).arg(chunk).arg(start).arg(length);
                });
        connect(dfu, &DeviceFirmwareUpgradeFeature::transferComplete, this,
                [this](TD_DFU_McuIndex mcu) { lines << QStringLiteral("transferComplete(%1)").arg(mcu); });
        connect(dfu, &DeviceFirmwareUpgradeFeature::validationComplete, this,
                [this](TD_DFU_McuIndex mcu) { lines << QStringLiteral("validationComplete(%1)").arg(mcu); });
        connect(dfu, &DeviceFirmwareUpgradeFeature::readyComplete, this, [this] { lines << "readyComplete"; });
        connect(dfu, &DeviceFirmwareUpgradeFeature::commitComplete, this, [this] { lines << "commitComplete"; });
        connect(dfu, &DeviceFirmwareUpgradeFeature::aborted, this, [this] { lines << "aborted"; });
        connect(dfu, &DeviceFirmwareUpgradeFeature::resumePointChanged, this,
                [this](TD_DFU_McuIndex mcu, TD_DFU_ResumePoint point) {
                    lines << QStringLiteral("resumePointChanged(%1,%2)").arg(mcu).arg(int(point));
                });
    }
    QStringList lines;
};

} // namespace

class TestDfuFeature : public QObject
{
    Q_OBJECT

private slots:
    void syncReply_data()
    {
        QTest::addColumn<QList<TD_DFU_McuIndex>>("mcus");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<DfuResumePoints>("expected");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("warning");

        const QList<TD_DFU_McuIndex> both = {0, 1};
        const DfuResumePoints transferReady = {{0, TD_DFU_ResumePoint_Transfer}, {1, TD_DFU_ResumePoint_Ready}};
        QTest::newRow("matching") << both << hex("01000000 02 00 02") << transferReady << QString() << QString();
        QTest::newRow("other upgrade id") << both << hex("09000000 02 00 02") << transferReady << QString()
                                          << "tandem.dfu: Received invalid UpgradeId. Expected: 1 Actual: 9";
        QTest::newRow("count differs, both points there")
                << both << hex("01000000 01 00 02 ff") << transferReady << QString()
                << "tandem.dfu: Received invalid MCU count. Expected: 2 Actual: 1";
        QTest::newRow("count differs, a point missing")
                << both << hex("01000000 01 00") << DfuResumePoints() << "InvalidPacketSize{}" << QString();
        QTest::newRow("empty list") << QList<TD_DFU_McuIndex>() << hex("01000000 00") << DfuResumePoints()
                                    << QString() << QString();
        QTest::newRow("empty list, no count")
                << QList<TD_DFU_McuIndex>() << hex("01000000") << DfuResumePoints() << "InvalidPacketSize{}"
                << QString();
        QTest::newRow("same MCU twice: last position wins")
                << QList<TD_DFU_McuIndex>{1, 1} << hex("01000000 02 00 03")
                << DfuResumePoints{{1, TD_DFU_ResumePoint_Commit}} << QString() << QString();
        QTest::newRow("unnamed resume point passes")
                << QList<TD_DFU_McuIndex>{0} << hex("01000000 01 07")
                << DfuResumePoints{{0, TD_DFU_ResumePoint(7)}} << QString() << QString();
    }
    void syncReply()
    {
        QFETCH(QList<TD_DFU_McuIndex>, mcus);
        QFETCH(QByteArray, reply);
        QFETCH(DfuResumePoints, expected);
        QFETCH(QString, failure);
        QFETCH(QString, warning);

        LogCapture log({QStringLiteral("tandem.dfu")}, true);
        FeatureBench bench(TD_FeatureId_DFU);
        QVERIFY(bench.opened);
        bench.answerAll(reply);
        auto synced = bench.facade->dfuFeature()->sync(1, mcus);
        QCOMPARE(finish(synced), failure);
        if (failure.isEmpty())
            QCOMPARE(synced.result(), expected);
        if (!warning.isEmpty())
            QVERIFY2(log.lines().contains(warning), qPrintable(log.lines().join('\n')));
        QCOMPARE(bench.requests().size(), 1);
        QCOMPARE(bench.requests().at(0).commandId, TD_CommandId(1));
    }

    void requestPayloads_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("reply");

        QTest::newRow("sync") << 1 << hex("01000000 02 00 01") << hex("01000000 02 00 00");
        QTest::newRow("transfer") << 2 << hex("02 0201 00000100") << QByteArray();
        QTest::newRow("writeData") << 3 << hex("00 616263") << hex("ffff");
        QTest::newRow("writeData, empty chunk") << 3 << hex("03") << QByteArray();
        QTest::newRow("validate") << 4 << hex("01") << hex("000102");
        QTest::newRow("ready") << 5 << QByteArray() << QByteArray();
        QTest::newRow("commit") << 6 << QByteArray() << hex("01");
        QTest::newRow("abort") << 7 << QByteArray() << QByteArray();
    }
    void requestPayloads()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, reply);

        FeatureBench bench(TD_FeatureId_DFU);
        QVERIFY(bench.opened);
        bench.answerAll(reply);
        DeviceFirmwareUpgradeFeature *dfu = bench.facade->dfuFeature();
        QString failure;
        switch (command) {
        case 1: failure = finish(dfu->sync(1, {0, 1})); break;
        case 2: failure = finish(dfu->transfer(2, 258, 65536)); break;
        case 3: failure = finish(dfu->writeData(payload.size() == 1 ? 3 : 0, payload.mid(1))); break;
        case 4: failure = finish(dfu->validate(1)); break;
        case 5: failure = finish(dfu->ready()); break;
        case 6: failure = finish(dfu->commit()); break;
        case 7: failure = finish(dfu->abort()); break;
        }
        QCOMPARE(failure, QString());
        QCOMPARE(bench.requests().size(), 1);
        QCOMPARE(int(bench.requests().at(0).commandId), command);
        QCOMPARE(bench.requests().at(0).params, payload);
    }

    void failuresPassThrough()
    {
        FeatureBench bench(TD_FeatureId_DFU);
        QVERIFY(bench.opened);
        bench.answerAll({}, TD_Status_InvalidState);
        QCOMPARE(finish(bench.facade->dfuFeature()->validate(0)), QStringLiteral("InvalidStatusException{InvalidState}"));

        // The count byte cannot say 256: refused before anything is sent.
        const QList<TD_DFU_McuIndex> tooMany(256, 0);
        QCOMPARE(finish(bench.facade->dfuFeature()->sync(1, tooMany)),
                 QStringLiteral("ValueTooLong{length:256,maxLength:255}"));
        QCOMPARE(bench.requests().size(), 1);
    }

    void commitWaitsLongerThanOtherCommands()
    {
        // Default time-out 300 ms, the facade's own table for Commit.
        FeatureBench bench(TD_FeatureId_DFU, 300, defaultRequestTimeouts());
        QVERIFY(bench.opened);
        DeviceFirmwareUpgradeFeature *dfu = bench.facade->dfuFeature();

        auto committed = dfu->commit();
        QVERIFY(bench.device->waitForRequests(1));
        TandemTest::spin(600);
        bench.device->reply(bench.device->lastRequest());
        QCOMPARE(finish(committed), QString());

        // Unanswered, another command gives up after the default: its end is
        // awaited, not timed, so a loaded machine cannot answer it first.
        auto validated = dfu->validate(0);
        QVERIFY(bench.device->waitForRequests(2));
        QVERIFY(finish(validated).startsWith(QStringLiteral("RequestTimeout{")));
    }

    void notifications_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("warning");

        QTest::newRow("error") << 1 << hex("05") << "errorOccurred(5)" << QString();
        QTest::newRow("error without a name") << 1 << hex("00") << "errorOccurred(0)" << QString();
        QTest::newRow("data request") << 2 << hex("00 0001 00100000 00040000")
                                      << "dataRequest(0,256,4096,1024)" << QString();
        QTest::newRow("data request one byte short")
                << 2 << hex("00 0001 00100000 000400") << QString()
                << "tandem.dfu: Notification \"DataRequest\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("transfer complete") << 3 << hex("01 ff") << "transferComplete(1)" << QString();
        QTest::newRow("validation complete") << 4 << hex("00") << "validationComplete(0)" << QString();
        QTest::newRow("validation complete, empty")
                << 4 << QByteArray() << QString()
                << "tandem.dfu: Notification \"ValidationComplete\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("ready complete ignores its payload") << 5 << hex("0102") << "readyComplete" << QString();
        QTest::newRow("commit complete") << 6 << QByteArray() << "commitComplete" << QString();
        QTest::newRow("resume point changed") << 8 << hex("01 02") << "resumePointChanged(1,2)" << QString();
        QTest::newRow("resume point changed, short")
                << 8 << hex("01") << QString()
                << "tandem.dfu: Notification \"ResumePointChanged\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("unknown id") << 9 << hex("00") << QString() << "tandem.dfu: Invalid notification id 9";
    }
    void notifications()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, params);
        QFETCH(QString, signal);
        QFETCH(QString, warning);

        LogCapture log({QStringLiteral("tandem.dfu")}, true);
        FeatureBench bench(TD_FeatureId_DFU);
        QVERIFY(bench.opened);
        SignalLog events(bench.facade->dfuFeature());
        bench.notify(TD_CommandId(id), params);
        // A second notification behind the first shows that the first emitted nothing else.
        bench.notify(7, {});
        QTRY_VERIFY(events.lines.contains(QStringLiteral("aborted")));
        QStringList expected;
        if (!signal.isEmpty())
            expected << signal;
        expected << QStringLiteral("aborted");
        QCOMPARE(events.lines, expected);
        if (!warning.isEmpty())
            QVERIFY2(log.lines().contains(warning), qPrintable(log.lines().join('\n')));
    }

    void debugLines()
    {
        LogCapture log({QStringLiteral("tandem.dfu")}, true);
        FeatureBench bench(TD_FeatureId_DFU);
        QVERIFY(bench.opened);
        bench.answerAll(hex("2a000000 01 01"));
        DeviceFirmwareUpgradeFeature *dfu = bench.facade->dfuFeature();
        QCOMPARE(finish(dfu->sync(42, {1})), QString());
        QCOMPARE(finish(dfu->writeData(1, hex("0a0bff"))), QString());
        const QStringList lines = log.lines();
        QVERIFY2(lines.contains("tandem.dfu: Request Sync. Id: 42 MCU: QList(1)"), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains("tandem.dfu: Sync succeed. Id: 42 ResumePoints: QHash((1, \"Validate\"))"),
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.contains("tandem.dfu: Request WriteData. MCU: 1 Data: \"0a0bff\""));
        QVERIFY(lines.contains("tandem.dfu: WriteData succeed"));

        bench.notify(1, hex("05"));
        QVERIFY(log.waitFor("tandem.dfu: Error occurred. Error: \"ValidationFailed\""));
        bench.notify(8, hex("00 09"));
        QVERIFY(log.waitFor("tandem.dfu: Resume point changed. MCU: 0 ResumePoint: \"TD_DFU_ResumePoint_Unknown_9\""));
    }

    void names()
    {
        QCOMPARE(toString(TD_DFU_Error_ForceSunc), QStringLiteral("ForceSunc"));
        QCOMPARE(toString(TD_DFU_Error(0)), QStringLiteral("TD_DFU_Error_Unknown_0"));
        QCOMPARE(toString(TD_DFU_ResumePoint_Commit), QStringLiteral("Commit"));
        QCOMPARE(toString(TD_DFU_ResumePoint(4)), QStringLiteral("TD_DFU_ResumePoint_Unknown_4"));
        QCOMPARE(dFUCommandName(7), QStringLiteral("Abort"));
        QCOMPARE(dFUCommandName(8), QStringLiteral("TD_CommandId_DFU_Unknown_8"));
        QCOMPARE(dFUNotificationName(8), QStringLiteral("ResumePointChanged"));
        QCOMPARE(dFUNotificationName(9), QStringLiteral("TD_NotificationId_DFU_Unknown_9"));

        QString text;
        QDebug(&text) << TD_DFU_Error_ValidationFailed << TD_DFU_ResumePoint(9);
        QCOMPARE(text, QStringLiteral("\"ValidationFailed\" \"TD_DFU_ResumePoint_Unknown_9\" "));
    }
};

QTEST_MAIN(TestDfuFeature)
#include "tst_dfufeature.moc"
