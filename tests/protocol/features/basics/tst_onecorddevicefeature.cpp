// One-cord device feature end to end: the emulated device's fixed identity,
// and the bit-packed reply's edge cases through the scripted device.

#include "protocol/common/FeatureStacks.h"

#include "protocol/features/OneCordDeviceFeature.h"

using namespace TandemTest;
using Tandem::UniInfo;

class TestOneCordDeviceFeature : public QObject
{
    Q_OBJECT

private slots:
    void emulatedIdentity();
    void replies_data();
    void replies();
    void successLineComesBeforeDecoding();
    void notificationsAreNotDefined();
};

void TestOneCordDeviceFeature::emulatedIdentity()
{
    EmulatedStack stack;
    QVERIFY(stack.opened);
    QCOMPARE(outcome(stack.facade->oneCordDeviceFeature()->getInfo()),
             QStringLiteral("UniInfo(ProductCategory: 2, ProductModel: 0, HwRevision: 0, SupplierId: 1, "
                            "ProductionUnitCounter: 26)"));
}

void TestOneCordDeviceFeature::replies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    QTest::newRow("fields across byte borders") << hex("080223000102")
                                                << "UniInfo(ProductCategory: 1, ProductModel: 1, HwRevision: 1, "
                                                   "SupplierId: 3, ProductionUnitCounter: 258)";
    QTest::newRow("all bits set") << hex("ffffffffffff")
                                  << "UniInfo(ProductCategory: 31, ProductModel: 1023, HwRevision: 15, SupplierId: "
                                     "31, ProductionUnitCounter: 16777215)";
    QTest::newRow("seventh byte ignored") << hex("080223000102ff")
                                          << "UniInfo(ProductCategory: 1, ProductModel: 1, HwRevision: 1, "
                                             "SupplierId: 3, ProductionUnitCounter: 258)";
    QTest::newRow("five bytes") << hex("0802230001") << "InvalidPacketSize{}";
    QTest::newRow("empty") << QByteArray() << "InvalidPacketSize{}";
}

void TestOneCordDeviceFeature::replies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    QCOMPARE(outcome(stack.facade->oneCordDeviceFeature()->getInfo()), result);
}

void TestOneCordDeviceFeature::successLineComesBeforeDecoding()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.one_cord_device"}, true);
    stack.answer(hex("0802230001"));
    QCOMPARE(outcome(stack.facade->oneCordDeviceFeature()->getInfo()), QStringLiteral("InvalidPacketSize{}"));
    QCOMPARE(log.lines(), (QStringList {"tandem.one_cord_device: Request GetInfo",
                                        "tandem.one_cord_device: GetInfo succeed."}));
    QCOMPARE(printed(UniInfo()), QStringLiteral("UniInfo(ProductCategory: 0, ProductModel: 0, HwRevision: 0, "
                                                "SupplierId: 0, ProductionUnitCounter: 0)"));
}

void TestOneCordDeviceFeature::notificationsAreNotDefined()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.one_cord_device"});
    stack.notify(TD_FeatureId_OneCordDevice, 1, hex("00"));
    QVERIFY(waitUntil([&] { return !log.warnings().isEmpty(); }));
    QCOMPARE(log.warnings(), QStringList {"tandem.one_cord_device: Invalid notification id 1"});
}

QTEST_GUILESS_MAIN(TestOneCordDeviceFeature)
#include "tst_onecorddevicefeature.moc"
