// Controls module of the emulated device, driven with packets.

#include "ModuleDevice.h"

#include <QTest>

namespace {

// Slider of UInt16 values 0x1234 and 100; a second control not available; a
// Float16 switch whose second value has a type without a size.
const EmulatedControlDescription controls[] = {
    {3, TD_NumericType_UInt16, {0x34, 0x12, 9, 9, 9, 9, 9, 9}, TD_NumericType_UInt16, {100, 0, 9, 9, 9, 9, 9, 9}, 1},
    {0, TD_NumericType_UInt8, {}, TD_NumericType_UInt8, {}, 0},
    {1, TD_NumericType_Float16, {1, 2, 3, 4, 5, 6, 7, 8}, 11, {1, 2, 3, 4, 5, 6, 7, 8}, 1},
};

EmulatedDeviceDescription description()
{
    EmulatedDeviceDescription d = {};
    d.serialNumber = "SN";
    d.controlCount = 3;
    d.controls = controls;
    return d;
}

struct Device : ModuleDevice
{
    Device() : ModuleDevice(TD_FeatureId_Controls, description()) {}
};

QByteArray curvePoints(int count)
{
    QByteArray points;
    for (int i = 0; i < count; ++i)
        points += f32(float(10 * i)) + f32(float(20 * i));
    return points;
}

const QString notAvailable = QString::fromUtf8(" failed. \xD0\xA1ontrol not available at the specified index. 1");

} // namespace

class TestEmulatorControls : public QObject
{
    Q_OBJECT

private slots:
    void infoAndAvailability()
    {
        Device d;
        QCOMPARE(d.send(TD_Controls_Command_GetInfo).payload, bytes({3, 0b101, 0}));
        QCOMPARE(d.status(TD_Controls_Command_GetControlValue, bytes({1})), uint8_t(TD_Status_InvalidParameter));
        QVERIFY(d.logged("W: Get control value" + notAvailable));
        QCOMPARE(d.status(TD_Controls_Command_GetControlValue, bytes({3})), uint8_t(TD_Status_InvalidParameter));
        QVERIFY(d.logged("W: Get control value failed. Invalid index"));
        QCOMPARE(d.status(TD_Controls_Command_SetControlPID, bytes({1}) + QByteArray(12, '\0')),
                 uint8_t(TD_Status_InvalidParameter));
        QVERIFY(d.logged("W: Set control PID" + notAvailable));
    }

    void valuesAreCutByTheirTypes()
    {
        Device d;
        QCOMPARE(d.send(TD_Controls_Command_GetControlInfo, bytes({0})).payload, bytes({3, 2, 0x34, 0x12, 100, 0}));
        QCOMPARE(d.send(TD_Controls_Command_GetControlInfo, bytes({2})).payload, bytes({1, 8, 1, 2}));
    }

    void valueWrittenAndNotified()
    {
        Device d;
        const Answer before = d.send(TD_Controls_Command_GetControlValue, bytes({0}));
        QCOMPARE(before.status, ok);
        QCOMPARE(before.payload, QByteArray());

        QCOMPARE(d.status(TD_Controls_Command_SetControlValue, bytes({0, 1, 2, 3, 4, 5})), ok); // any length
        QCOMPARE(d.send(TD_Controls_Command_GetControlValue, bytes({0})).payload, bytes({1, 2, 3, 4, 5}));
        QCOMPARE(d.status(TD_Controls_Command_SetControlValue, bytes({0})), uint8_t(TD_Status_InvalidSize));
        QCOMPARE(d.status(TD_Controls_Command_SetControlValue, bytes({0, 7}), d.inactive), uint8_t(TD_Status_NotActive));
        const QList<Note> notes = d.notes();
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.at(0).id, uint8_t(2));
        QCOMPARE(notes.at(0).payload, bytes({0, 1, 2, 3, 4, 5})); // no session id
    }

    void configNotifiesEvenWhenUnchanged()
    {
        Device d;
        QCOMPARE(d.send(TD_Controls_Command_GetControlConfig, bytes({0})).payload, bytes({0}));
        QCOMPARE(d.status(TD_Controls_Command_SetControlConfig, bytes({0, 0})), ok);
        QCOMPARE(d.notes().size(), 2);
        QCOMPARE(d.notes().at(0).payload, bytes({d.active, 0, 0}));
        QCOMPARE(d.status(TD_Controls_Command_SetControlConfig, bytes({0, 9})), ok);
        QCOMPARE(d.send(TD_Controls_Command_GetControlConfig, bytes({0})).payload, bytes({9}));
    }

    void curvePointsSize_data()
    {
        QTest::addColumn<int>("announced");
        QTest::addColumn<int>("pointBytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("2 points, 18 bytes") << 2 << 16 << true;
        QTest::newRow("2 points, 17 bytes") << 2 << 15 << false;
        QTest::newRow("2 points, 19 bytes") << 2 << 17 << false;
        QTest::newRow("no points") << 0 << 0 << true;
    }
    void curvePointsSize()
    {
        QFETCH(int, announced);
        QFETCH(int, pointBytes);
        QFETCH(bool, accepted);
        Device d;
        const QByteArray request = bytes({0, 1, announced}) + curvePoints(3).left(pointBytes) + bytes({5, 6});
        QCOMPARE(d.status(TD_Controls_Command_SetControlCurve, request),
                 accepted ? ok : uint8_t(TD_Status_InvalidParameter));
        if (accepted)
            QCOMPARE(d.send(TD_Controls_Command_GetControlCurve, bytes({0})).payload,
                     bytes({announced, 1}) + curvePoints(announced) + bytes({5, 6}));
        else
            QVERIFY(d.logged("W: Set control curve failed. Invalid points size"));
    }

    void laterCurveReplacesEarlier()
    {
        Device d;
        QCOMPARE(d.status(TD_Controls_Command_SetControlCurve, bytes({0, 2, 3}) + curvePoints(3) + bytes({1, 2})), ok);
        QCOMPARE(d.status(TD_Controls_Command_SetControlCurve, bytes({0, 3, 1}) + curvePoints(1) + bytes({7, 8})), ok);
        QCOMPARE(d.send(TD_Controls_Command_GetControlCurve, bytes({0})).payload,
                 bytes({1, 3}) + curvePoints(1) + bytes({7, 8}));
        QCOMPARE(d.notes().at(0).payload, bytes({d.active, 0}));
    }

    void pidStoredAndNotified()
    {
        Device d;
        QCOMPARE(d.send(TD_Controls_Command_GetControlPID, bytes({2})).payload, QByteArray(12, '\0'));
        const QByteArray pid = f32(1.5f) + f32(0.25f) + f32(0);
        QCOMPARE(d.status(TD_Controls_Command_SetControlPID, bytes({2}) + pid), ok);
        QCOMPARE(d.send(TD_Controls_Command_GetControlPID, bytes({2})).payload, pid);
        QCOMPARE(d.notes().at(0).payload, bytes({d.active, 2}) + pid);
        QCOMPARE(d.status(TD_Controls_Command_SetControlPID, bytes({2}) + pid.left(11)),
                 uint8_t(TD_Status_InvalidSize));
    }
};

QTEST_APPLESS_MAIN(TestEmulatorControls)
#include "tst_emulator_controls.moc"
