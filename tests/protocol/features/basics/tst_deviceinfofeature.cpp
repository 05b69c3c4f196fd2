// Device info feature end to end: against the emulated device's device info
// module (identity, serial number, factory reset), and against the scripted
// device for odd replies and the serial-number field's limits.

#include "protocol/common/FeatureStacks.h"

#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/values/ValueExceptions.h"

using namespace TandemTest;
using Tandem::DeviceInfo;

class TestDeviceInfoFeature : public QObject
{
    Q_OBJECT

private slots:
    void identityOfEmulatedDevice();
    void serialNumberAndFactoryReset();
    void factoryResetFromInactiveSession();
    void deviceInfoReplies_data();
    void deviceInfoReplies();
    void serialNumberReplies_data();
    void serialNumberReplies();
    void serialNumberField_data();
    void serialNumberField();
    void commandsWithoutResultIgnoreTheReply();
    void notifications();
};

void TestDeviceInfoFeature::identityOfEmulatedDevice()
{
    EmulatedStack stack;
    QVERIFY(stack.opened);
    const DeviceInfo info = resultOf(stack.facade->deviceInfoFeature()->getDeviceInfo());
    QCOMPARE(info, (DeviceInfo {0x1001, 1, {0x01020003}}));
    QCOMPARE(printed(info), QStringLiteral("DeviceInfo{modelId: 4097; hwRevision: 1; fwVersions: QList(\"1.2.3\")}"));
    QCOMPARE(resultOf(stack.facade->deviceInfoFeature()->getSerialNumber()), QStringLiteral("KB00000000000001"));
}

void TestDeviceInfoFeature::serialNumberAndFactoryReset()
{
    EmulatedStack stack;
    QVERIFY(stack.opened);
    Tandem::DeviceInfoFeature *feature = stack.facade->deviceInfoFeature();
    QVERIFY(succeeds(feature->setSerialNumber(QStringLiteral("ABC"))));
    QCOMPARE(resultOf(feature->getSerialNumber()), QStringLiteral("ABC"));
    // The device resets only for its current serial number.
    QTest::ignoreMessage(QtWarningMsg, "Factory reset failed. Invalid serial number");
    QCOMPARE(failedStatus(feature->factoryReset(QStringLiteral("KB00000000000001"))),
             std::optional<TD_Status>(TD_Status_InvalidParameter));
    QVERIFY(succeeds(feature->factoryReset(QStringLiteral("ABC"))));
    QVERIFY(succeeds(feature->resetSerialNumber()));
    QCOMPARE(resultOf(feature->getSerialNumber()), QStringLiteral("KB00000000000001"));
}

void TestDeviceInfoFeature::factoryResetFromInactiveSession()
{
    EmulatedStack stack;
    QVERIFY(stack.opened);
    const auto second = stack.secondClient();
    QVERIFY(second);
    QTest::ignoreMessage(QtWarningMsg, "Factory reset failed. Current session is not active");
    QTest::ignoreMessage(QtWarningMsg, "Set serial number failed. Current session is not active");
    QCOMPARE(failedStatus(second->deviceInfoFeature()->factoryReset(QStringLiteral("KB00000000000001"))),
             std::optional<TD_Status>(TD_Status_NotActive));
    QCOMPARE(failedStatus(second->deviceInfoFeature()->setSerialNumber(QStringLiteral("X"))),
             std::optional<TD_Status>(TD_Status_NotActive));
    // Reading needs no active session.
    QCOMPARE(resultOf(second->deviceInfoFeature()->getSerialNumber()), QStringLiteral("KB00000000000001"));
}

void TestDeviceInfoFeature::deviceInfoReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    QTest::newRow("one version") << hex("3412020145030201")
                                 << "DeviceInfo{modelId: 4660; hwRevision: 2; fwVersions: QList(\"1.2.345\")}";
    QTest::newRow("no version") << hex("34120200") << "DeviceInfo{modelId: 4660; hwRevision: 2; fwVersions: QList()}";
    QTest::newRow("bytes after the last version") << hex("34120201450302019999")
                                                  << "DeviceInfo{modelId: 4660; hwRevision: 2; fwVersions: "
                                                     "QList(\"1.2.345\")}";
    QTest::newRow("not a BCD version") << hex("34120201ffffffff")
                                       << "DeviceInfo{modelId: 4660; hwRevision: 2; fwVersions: "
                                          "QList(\"Invalid{0xffffffff}\")}";
    QTest::newRow("two announced, one present") << hex("3412020245030201") << "InvalidPacketSize{}";
    QTest::newRow("no count") << hex("341202") << "InvalidPacketSize{}";
}

void TestDeviceInfoFeature::deviceInfoReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    QCOMPARE(outcome(stack.facade->deviceInfoFeature()->getDeviceInfo()), result);
}

void TestDeviceInfoFeature::serialNumberReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    QTest::newRow("empty serial") << hex("00") << "\"\"";
    QTest::newRow("bytes after the field") << hex("0341424344") << "\"ABC\"";
    QTest::newRow("two-byte character") << hex("0341c3a9") << QString("\"A%1\"").arg(QChar(0xE9));
    QTest::newRow("not UTF-8") << hex("01ff") << QString("\"%1\"").arg(QChar(0xFFFD));
    QTest::newRow("count above bytes") << hex("054142") << "InvalidPacketSize{}";
    QTest::newRow("nothing") << QByteArray() << "InvalidPacketSize{}";
}

void TestDeviceInfoFeature::serialNumberReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    QCOMPARE(outcome(stack.facade->deviceInfoFeature()->getSerialNumber()), result);
}

void TestDeviceInfoFeature::serialNumberField_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QByteArray>("params"); // empty: refused before sending

    QTest::newRow("ABC") << "ABC" << hex("03414243");
    QTest::newRow("empty") << "" << hex("00");
    QTest::newRow("a two-byte character counts 2") << QString("%1").arg(QChar(0xE9)) << hex("02c3a9");
    QTest::newRow("255 bytes fit") << QString(255, 'A') << (hex("ff") + QByteArray(255, 'A'));
    QTest::newRow("256 bytes do not") << QString(256, 'A') << QByteArray();
    QTest::newRow("128 two-byte characters do not") << QString(128, QChar(0xE9)) << QByteArray();
}

// A serial number the length byte cannot count is refused before anything
// goes out, for SetSerialNumber and FactoryReset alike.
void TestDeviceInfoFeature::serialNumberField()
{
    QFETCH(QString, serial);
    QFETCH(QByteArray, params);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    Tandem::DeviceInfoFeature *feature = stack.facade->deviceInfoFeature();
    for (const auto command : {3, 5}) {
        stack.device->clearRequests();
        stack.answer(TD_Status_Success);
        QFuture<std::true_type> done = command == 3 ? feature->setSerialNumber(serial)
                                                          : feature->factoryReset(serial);
        QVERIFY(waitFor(done));
        if (params.isEmpty()) {
            QVERIFY(done.isFinished());
            QCOMPARE(TandemTest::failureText(done),
                     QStringLiteral("ValueTooLong{length:%1,maxLength:255}").arg(serial.toUtf8().size()));
            try {
                done.waitForFinished();
            } catch (const Tandem::ValueTooLong &error) {
                QCOMPARE(error.length(), serial.toUtf8().size());
            }
            stack.settle();
            QCOMPARE(stack.device->requestCount(), 0);
            QMutexLocker locker(&stack.mutex);
            stack.answers.clear();
        } else {
            QVERIFY(TandemTest::failureText(done).isEmpty());
            const QList<TandemTest::Request> sent = stack.device->requests(TD_FeatureId_DeviceInfo, TD_CommandId(command));
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().params.toHex(), params.toHex());
        }
    }
}

void TestDeviceInfoFeature::commandsWithoutResultIgnoreTheReply()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(hex("0102030405"));
    QVERIFY(succeeds(stack.facade->deviceInfoFeature()->resetSerialNumber()));
    QCOMPARE(stack.lastParams(), QByteArray());
    stack.answer(TD_Status_InvalidSize);
    QCOMPARE(failedStatus(stack.facade->deviceInfoFeature()->setSerialNumber("A")),
             std::optional<TD_Status>(TD_Status_InvalidSize));
}

void TestDeviceInfoFeature::notifications()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.device_info"});
    Recorder<> changes(stack.facade->deviceInfoFeature(), &Tandem::DeviceInfoFeature::deviceInfoChanged);
    stack.notify(TD_FeatureId_DeviceInfo, 7, hex("00"));
    stack.notify(TD_FeatureId_DeviceInfo, 1, hex("010203")); // parameters are not read
    stack.notify(TD_FeatureId_DeviceInfo, 1, QByteArray());
    QVERIFY(changes.waitForCount(2));
    stack.settle();
    QCOMPARE(changes.calls.size(), 2);
    QCOMPARE(log.warnings(), QStringList {"tandem.device_info: Invalid notification id 7"});
}

QTEST_GUILESS_MAIN(TestDeviceInfoFeature)
#include "tst_deviceinfofeature.moc"
