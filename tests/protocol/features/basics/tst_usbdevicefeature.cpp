// USB device feature end to end: against the emulated device's polling rate,
// and against the scripted device for odd replies, notifications and the
// feature's log lines.

#include "protocol/common/FeatureStacks.h"

#include "protocol/features/UsbDeviceFeature.h"

using namespace TandemTest;

class TestUsbDeviceFeature : public QObject
{
    Q_OBJECT

private slots:
    void emulatedPollingRate();
    void replies_data();
    void replies();
    void notifications_data();
    void notifications();
    void logLines();
};

void TestUsbDeviceFeature::emulatedPollingRate()
{
    EmulatedStack stack(Tandem::EmulatedDevices::mouse());
    QVERIFY(stack.opened);
    Tandem::UsbDeviceFeature *usb = stack.facade->usbDeviceFeature();
    QCOMPARE(resultOf(usb->getPollingRate()), TD_UsbDevice_PollingRate(1000));

    Recorder<TD_SessionId, TD_UsbDevice_PollingRate> changes(usb, &Tandem::UsbDeviceFeature::pollingRateChanged);
    QVERIFY(succeeds(usb->setPollingRate(500)));
    QVERIFY(changes.waitForCount(1));
    QCOMPARE(std::get<0>(changes.calls[0]), stack.sessionId());
    QCOMPARE(std::get<1>(changes.calls[0]), TD_UsbDevice_PollingRate(500));
    QCOMPARE(resultOf(usb->getPollingRate()), TD_UsbDevice_PollingRate(500));

    QTest::ignoreMessage(QtWarningMsg, "Set polling rate failed. Invalid parameter");
    QCOMPARE(failedStatus(usb->setPollingRate(2000)), std::optional<TD_Status>(TD_Status_InvalidParameter));
}

void TestUsbDeviceFeature::replies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    QTest::newRow("1000 Hz") << hex("e803") << "1000";
    QTest::newRow("a byte after it") << hex("e80300") << "1000";
    QTest::newRow("one byte") << hex("e8") << "InvalidPacketSize{}";
}

void TestUsbDeviceFeature::replies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    QCOMPARE(outcome(stack.facade->usbDeviceFeature()->getPollingRate()), result);
}

void TestUsbDeviceFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QString>("warning");

    QTest::newRow("rate changed") << 1 << hex("01e803") << "1 1000" << QString();
    QTest::newRow("rate changed, cut short") << 1 << hex("01e8") << QString()
                                             << "tandem.usb_device: Notification \"PollingRateChanged\" parsing "
                                                "failed: InvalidPacketSize{}";
    QTest::newRow("unknown id") << 2 << hex("01e803") << QString() << "tandem.usb_device: Invalid notification id 2";
}

void TestUsbDeviceFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(QString, emitted);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.usb_device"});
    Recorder<TD_SessionId, TD_UsbDevice_PollingRate> changes(stack.facade->usbDeviceFeature(),
                                                             &Tandem::UsbDeviceFeature::pollingRateChanged);
    stack.notify(TD_FeatureId_UsbDevice, TD_CommandId(id), params);
    stack.notify(TD_FeatureId_UsbDevice, 1, hex("097d00")); // marks the end
    QVERIFY(changes.waitForCount(emitted.isEmpty() ? 1 : 2));
    QStringList seen;
    for (const auto &[session, rate] : changes.calls)
        seen.append(QStringLiteral("%1 %2").arg(session).arg(rate));
    QStringList expected;
    if (!emitted.isEmpty())
        expected.append(emitted);
    expected.append("9 125");
    QCOMPARE(seen, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
}

// The texts and their spacing are what the log files show.
void TestUsbDeviceFeature::logLines()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.usb_device"}, true);
    Tandem::UsbDeviceFeature *usb = stack.facade->usbDeviceFeature();
    stack.answer(hex("e803"));
    QVERIFY(succeeds(usb->getPollingRate()));
    stack.answer(QByteArray());
    QVERIFY(succeeds(usb->setPollingRate(500)));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("f401"));
    Recorder<TD_SessionId, TD_UsbDevice_PollingRate> changes(usb, &Tandem::UsbDeviceFeature::pollingRateChanged);
    stack.notify(TD_FeatureId_UsbDevice, 1, hex("01e803"));
    QVERIFY(changes.waitForCount(1));
    QCOMPARE(log.lines(), (QStringList {
                              "tandem.usb_device: Request GetPollingRate",
                              "tandem.usb_device: GetPollingRate succeed. PollingRate: 1000",
                              "tandem.usb_device: Request SetPollingRate. PollingRate: 500",
                              "tandem.usb_device: SetPollingRate succeed",
                              "tandem.usb_device: Polling rate changed. SessionId: 1 PollingRate:  1000",
                          }));
}

QTEST_GUILESS_MAIN(TestUsbDeviceFeature)
#include "tst_usbdevicefeature.moc"
