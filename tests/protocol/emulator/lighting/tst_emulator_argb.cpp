// ARGB device module of the emulated device, driven with packets.

#include "ModuleDevice.h"

#include <QTest>

namespace {

EmulatedDeviceDescription description(uint8_t count, uint8_t mask)
{
    EmulatedDeviceDescription d = {};
    d.serialNumber = "SN";
    d.argbChannelCount = count;
    d.argbChannelMask = mask;
    return d;
}

struct Device : ModuleDevice
{
    explicit Device(uint8_t count = 3, uint8_t mask = 0x05)
        : ModuleDevice(TD_FeatureId_ArgbDevice, description(count, mask))
    {
    }
};

const QByteArray setColor = bytes({3, 5, 0, 0xFF, 0, 0x80});

} // namespace

class TestEmulatorArgb : public QObject
{
    Q_OBJECT

private slots:
    void channelsFromTheDescription()
    {
        EmulatedDeviceDescription d = description(3, 0x05);
        EmulatorHarness harness(d, nullptr);
        QVERIFY(harness.log.contains("I: Notify info changed. ArgbDevice count 3, availability mask 00000101"));

        Device device;
        QCOMPARE(device.send(TD_ArgbDevice_Command_GetInfo).payload, bytes({3, 5}));
        QCOMPARE(device.send(TD_ArgbDevice_Command_GetChannelConfig, bytes({0})).payload, bytes({0, 0, 0}));
        QCOMPARE(device.send(TD_ArgbDevice_Command_GetChannelConfig, bytes({2})).payload, bytes({0, 0, 0}));
        QCOMPARE(device.status(TD_ArgbDevice_Command_GetChannelConfig, bytes({1})),
                 uint8_t(TD_Status_InvalidParameter));
        QVERIFY(device.logged("W: Get channel config failed. Channel not available at the specified index. 1"));
        QCOMPARE(device.status(TD_ArgbDevice_Command_GetChannelConfig, bytes({3})),
                 uint8_t(TD_Status_InvalidParameter));
        QVERIFY(device.logged("W: Get channel config failed. Invalid index 3"));
        QCOMPARE(device.status(TD_ArgbDevice_Command_GetChannelConfig, bytes({0, 0})), uint8_t(TD_Status_InvalidSize));
    }

    void onlyTheFirstEightChannelsCanBeAvailable()
    {
        Device d(10, 0xFF);
        QCOMPARE(d.status(TD_ArgbDevice_Command_GetChannelMode, bytes({7})), ok);
        QCOMPARE(d.status(TD_ArgbDevice_Command_GetChannelMode, bytes({8})), uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(d.status(TD_ArgbDevice_Command_GetChannelMode, bytes({9})), uint8_t(TD_Status_InvalidParameter));
        QVERIFY(d.logged("W: Get channel mode failed. Channel not available at the specified index. 9"));
    }

    void channelConfigNotifiesEverySession()
    {
        Device d;
        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelConfig, bytes({0, 60, 0, 2}), d.inactive),
                 uint8_t(TD_Status_NotActive));
        QVERIFY(d.notes().isEmpty());
        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelConfig, bytes({0, 60, 0, 2})), ok);
        QCOMPARE(d.send(TD_ArgbDevice_Command_SetChannelConfig, bytes({0, 60, 0, 2})).payload, QByteArray());
        QCOMPARE(d.send(TD_ArgbDevice_Command_GetChannelConfig, bytes({0})).payload, bytes({60, 0, 2}));
        const QList<Note> notes = d.notes();
        QCOMPARE(notes.size(), 4);
        QCOMPARE(notes.at(0).sessionId, d.active);
        QCOMPARE(notes.at(1).sessionId, d.inactive);
        QCOMPARE(notes.at(0).id, uint8_t(2));
        QCOMPARE(notes.at(0).payload, bytes({d.active, 0, 60, 0, 2}));
        QVERIFY(d.logged("I: Notify channel config changed. SessionId 1, index 0, leds count 60, order 2"));
    }

    void unknownModeIsStored()
    {
        Device d;
        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelMode, bytes({2, 7})), ok);
        QCOMPARE(d.send(TD_ArgbDevice_Command_GetChannelMode, bytes({2})).payload, bytes({7}));
        QCOMPARE(d.notes().constFirst().payload, bytes({d.active, 2, 7}));
    }

    void channelEffect()
    {
        Device d;
        // A fresh channel reports one black colour.
        QCOMPARE(d.send(TD_ArgbDevice_Command_GetChannelEffect, bytes({0})).payload, QByteArray(8, '\0'));

        const QByteArray effect = bytes({1, 2, 100, 50});
        const QByteArray stops = bytes({0xFF, 0, 0, 0, 0, 0, 0xFF, 100});
        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelEffect, bytes({0}) + effect + bytes({2, 2}) + stops), ok);
        QCOMPARE(d.send(TD_ArgbDevice_Command_GetChannelEffect, bytes({0})).payload, effect + bytes({2, 2}) + stops);
        QCOMPARE(d.notes().constFirst().payload, bytes({d.active, 0}));

        d.harness.clear();
        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelEffect, bytes({0, 0, 0, 0, 0, 2, 2}) + stops.left(7)),
                 uint8_t(TD_Status_InvalidSize));
        QVERIFY(d.logged("W: Set channel effect failed. Invalid colors size for index 0"));
        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelEffect, bytes({0, 0, 0, 0, 0, 3, 1, 2, 3})),
                 uint8_t(TD_Status_InvalidParameter));
        QVERIFY(d.logged("W: Set channel effect failed. Invalid color mode for index 0"));
        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelEffect, bytes({0, 0, 0, 0, 0})),
                 uint8_t(TD_Status_InvalidSize));
        QVERIFY(d.notes().isEmpty());
        QCOMPARE(d.send(TD_ArgbDevice_Command_GetChannelEffect, bytes({0})).payload, effect + bytes({2, 2}) + stops);

        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelEffect, bytes({0, 0, 0, 9, 9, 1, 1, 2, 3, 4, 5, 6})), ok);
        QCOMPARE(d.send(TD_ArgbDevice_Command_GetChannelEffect, bytes({0})).payload,
                 bytes({0, 0, 9, 9, 1, 1, 2, 3, 4, 5, 6}));
    }

    void colorUpdatesOnlyInRealtimeMode()
    {
        Device d;
        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelMode, bytes({0, 1})), ok);
        QCOMPARE(d.status(TD_ArgbDevice_Command_PerformColorUpdates, bytes({0, 1}) + setColor),
                 uint8_t(TD_Status_InvalidState));
        QVERIFY(d.logged("W: Color update failed. Current mode is not Realtime"));

        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelMode, bytes({0, 2})), ok);
        const QByteArray setColors = bytes({1, 10, 0, 2, 0, 1, 2, 3, 4, 5, 6});
        const QByteArray range = bytes({2, 0, 0, 59, 0, 0, 0xFF, 0});
        QCOMPARE(d.status(TD_ArgbDevice_Command_PerformColorUpdates,
                          bytes({0, 5}) + setColor + setColors + range + bytes({9, 0})),
                 ok);
        QVERIFY(d.logged("I: Committing color updates. Commands buffer count: 3"));
        QCOMPARE(d.status(TD_ArgbDevice_Command_PerformColorUpdates, bytes({1, 1}) + setColor),
                 uint8_t(TD_Status_InvalidParameter));
    }

    void colorUpdateChecks_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no command") << bytes({0, 0}) << int(TD_Status_InvalidSize)
                                    << "W: Perform color update failed. Invalid size";
        QTest::newRow("count above bytes") << bytes({0, 4, 0, 0}) << int(TD_Status_InvalidSize)
                                           << "W: Color update failed. Invalid commands count";
        QTest::newRow("colors cut") << bytes({0, 1, 1, 0, 0, 2, 0, 1, 2, 3}) << int(TD_Status_InvalidSize)
                                    << "W: Color update failed. Invalid commands size";
        QTest::newRow("invalid index") << bytes({5, 1, 0}) << int(TD_Status_InvalidParameter)
                                       << "W: Perform color update failed. Invalid index 5";
    }
    void colorUpdateChecks()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QString, warning);
        Device d;
        QCOMPARE(d.status(TD_ArgbDevice_Command_SetChannelMode, bytes({0, 2})), ok);
        QCOMPARE(d.status(TD_ArgbDevice_Command_PerformColorUpdates, bytes({0, 1}) + setColor), ok);
        QCOMPARE(int(d.status(TD_ArgbDevice_Command_PerformColorUpdates, request)), status);
        QVERIFY2(d.logged(warning), qPrintable(d.harness.log.join('\n')));
        QCOMPARE(d.status(TD_ArgbDevice_Command_PerformColorUpdates, bytes({0, 1, 0})), ok);
        QVERIFY(d.logged("I: Committing color updates. Commands buffer count: 1"));
    }
};

QTEST_APPLESS_MAIN(TestEmulatorArgb)
#include "tst_emulator_argb.moc"
