// Sensors module of the emulated device, driven with packets and posted values.

#include "ModuleDevice.h"

#include <QTest>

namespace {

const EmulatedSensorDescription sensors[] = {
    {2, 0xFF, TD_NumericType_UInt16, {0x34, 0x12, 9, 9, 9, 9, 9, 9}, 1},
    {1, 0, TD_NumericType_UInt16, {}, 0},
    {7, 3, TD_NumericType_UInt32, {1, 0, 0, 0, 9, 9, 9, 9}, 1},
};

EmulatedDeviceDescription description()
{
    EmulatedDeviceDescription d = {};
    d.serialNumber = "SN";
    d.sensorCount = 3;
    d.sensors = sensors;
    return d;
}

struct Device : ModuleDevice
{
    Device() : ModuleDevice(TD_FeatureId_Sensors, description()) {}

    void post(uint8_t index, QByteArray value)
    {
        EmulatorEvent event = {};
        event.first = index;
        event.bytes = {reinterpret_cast<uint8_t *>(value.data()), uint16_t(value.size())};
        emulatorPostEvent(harness.device, EmulatorEvent_SensorValue, &event);
    }
};

} // namespace

class TestEmulatorSensors : public QObject
{
    Q_OBJECT

private slots:
    void tableFromTheDescription()
    {
        Device d;
        QCOMPARE(d.send(TD_Sensors_Command_GetInfo).payload, bytes({3, 0b101, 0, 0, 0}));
        QCOMPARE(d.send(TD_Sensors_Command_GetSensorInfo, bytes({0})).payload, bytes({2, 2, 0xFF}));
        QCOMPARE(d.send(TD_Sensors_Command_GetSensorValue, bytes({0})).payload, bytes({0x34, 0x12}));
        QCOMPARE(d.send(TD_Sensors_Command_GetSensorConfig, bytes({0})).payload, bytes({0, 0, 0}));

        d.harness.clear();
        QCOMPARE(d.status(TD_Sensors_Command_GetSensorInfo, bytes({200})), uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(d.harness.log, QStringList({"I: Get sensor info", "W: Get sensor info failed. Invalid index"}));
        QCOMPARE(d.status(TD_Sensors_Command_GetSensorValue, bytes({1})), uint8_t(TD_Status_InvalidParameter));
        QVERIFY(d.logged("W: Get sensor value failed. Sensor not available at the specified index. 1"));
    }

    void configNotifiesOnlyChanges()
    {
        Device d;
        QCOMPARE(d.status(TD_Sensors_Command_SetSensorConfig, bytes({0, 0, 0, 0})), ok);
        QVERIFY(d.notes().isEmpty());
        QCOMPARE(d.status(TD_Sensors_Command_SetSensorConfig, bytes({0, 2, 0xF4, 0x01}), d.inactive),
                 uint8_t(TD_Status_NotActive));
        QVERIFY(d.logged("W: Set config failed. Current session is not active"));
        QCOMPARE(d.status(TD_Sensors_Command_SetSensorConfig, bytes({0, 2, 0xF4, 0x01})), ok);
        QCOMPARE(d.send(TD_Sensors_Command_GetSensorConfig, bytes({0})).payload, bytes({2, 0xF4, 0x01}));
        const QList<Note> notes = d.notes();
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.at(0).id, uint8_t(3));
        QCOMPARE(notes.at(0).payload, bytes({d.active, 0, 2, 0xF4, 0x01}));
        QCOMPARE(d.status(TD_Sensors_Command_SetSensorConfig, bytes({0, 2, 0xF4})), uint8_t(TD_Status_InvalidSize));
    }

    void postedValues_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("sent"); // empty: nothing sent
        QTest::newRow("uint32") << 2 << bytes({7, 0, 0, 0}) << bytes({2, 7, 0, 0, 0});
        QTest::newRow("longer than the type") << 0 << bytes({1, 2, 3}) << bytes({0, 1, 2});
        QTest::newRow("too short for uint32") << 2 << bytes({7}) << QByteArray();
        QTest::newRow("not available") << 1 << bytes({1, 2}) << QByteArray();
        QTest::newRow("invalid index") << 3 << bytes({1, 2}) << QByteArray();
    }
    void postedValues()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, sent);
        Device d;
        d.post(uint8_t(index), value);
        const QList<Note> notes = d.notes();
        if (sent.isEmpty()) {
            QVERIFY(notes.isEmpty());
            return;
        }
        QCOMPARE(notes.size(), 2); // every session, whatever the update rate
        QCOMPARE(notes.at(0).id, uint8_t(2));
        QCOMPARE(notes.at(0).payload, sent);
        QCOMPARE(d.send(TD_Sensors_Command_GetSensorValue, bytes({index})).payload, sent.mid(1));
        // The third info byte is cleared by a posted value.
        QCOMPARE(d.send(TD_Sensors_Command_GetSensorInfo, bytes({index})).payload.at(2), '\0');
    }
};

QTEST_APPLESS_MAIN(TestEmulatorSensors)
#include "tst_emulator_sensors.moc"
