// Lightings module of the emulated device, driven with packets.

#include "ModuleDevice.h"

#include <QTest>

namespace {

EmulatedDeviceDescription description()
{
    EmulatedDeviceDescription d = {};
    d.serialNumber = "SN";
    d.lightingLayerCount = 3;
    return d;
}

struct Device : ModuleDevice
{
    Device() : ModuleDevice(TD_FeatureId_Lightings, description()) {}
};

const QByteArray singleLed = bytes({3, 5, 0, 0xFF, 0, 0x80});

} // namespace

class TestEmulatorLightings : public QObject
{
    Q_OBJECT

private slots:
    void freshDeviceAnswersZeroes()
    {
        Device d;
        QCOMPARE(d.send(TD_Lightings_Command_GetLightingMode).payload, bytes({0}));
        QCOMPARE(d.send(TD_Lightings_Command_GetLayersLayout).payload, bytes({0}));
        QCOMPARE(d.send(TD_Lightings_Command_GetPlaybackState).payload, bytes({0, 0, 0, 0}));
        QCOMPARE(d.send(TD_Lightings_Command_GetLayerConfig, bytes({0})).payload, QByteArray(8, '\0'));
        QCOMPARE(d.send(TD_Lightings_Command_GetLayerName, bytes({0})).payload, bytes({0}));
        QCOMPARE(d.status(TD_Lightings_Command_GetLayerConfig, bytes({1})), uint8_t(TD_Status_InvalidParameter));
        QVERIFY(d.logged("W: Get layer config failed. Invalid layer id 1"));
        QCOMPARE(d.status(99), uint8_t(TD_Status_InvalidCommandId));
    }

    void layoutChecks_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("warning");
        QTest::newRow("above maximum") << bytes({4, 1, 2, 3, 4}) << int(TD_Status_InvalidParameter)
                                       << "W: Set layers layout failed. Invalid count 4. Device supports only 3 layers";
        QTest::newRow("id 0") << bytes({2, 1, 0}) << int(TD_Status_InvalidParameter)
                              << "W: Set layers layout failed. Cannot use 0 as custom layer id";
        QTest::newRow("count disagrees") << bytes({2, 1}) << int(TD_Status_InvalidSize)
                                         << "W: Set layers layout failed. Invalid size";
        QTest::newRow("empty") << QByteArray() << int(TD_Status_InvalidSize)
                               << "W: Set layers layout failed. Invalid size";
    }
    void layoutChecks()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QString, warning);
        Device d;
        QCOMPARE(int(d.status(TD_Lightings_Command_SetLayersLayout, request)), status);
        QVERIFY2(d.logged(warning), qPrintable(d.harness.log.join('\n')));
        QVERIFY(d.notes().isEmpty());
        QCOMPARE(d.send(TD_Lightings_Command_GetLayersLayout).payload, bytes({0}));
    }

    void reorderingKeepsLayersAndEmptyLayoutRemovesThem()
    {
        Device d;
        QCOMPARE(d.status(TD_Lightings_Command_SetLayersLayout, bytes({2, 1, 2})), ok);
        QCOMPARE(d.status(TD_Lightings_Command_SetLayerConfig, bytes({2, 3, 2, 80, 50, 1, 0xFF, 0, 0, 0, 0, 0xFF})),
                 ok);
        QCOMPARE(d.status(TD_Lightings_Command_SetLayerMask, bytes({2, 2, 0x0F, 0xF0})), ok);
        QCOMPARE(d.status(TD_Lightings_Command_SetLayerName, bytes({2, 3, 'a', 'b', 'c'})), ok);

        QCOMPARE(d.status(TD_Lightings_Command_SetLayersLayout, bytes({2, 2, 1})), ok);
        QCOMPARE(d.send(TD_Lightings_Command_GetLayersLayout).payload, bytes({2, 2, 1}));
        QCOMPARE(d.send(TD_Lightings_Command_GetLayerConfig, bytes({2})).payload,
                 bytes({3, 2, 80, 50, 1, 0xFF, 0, 0, 0, 0, 0xFF}));
        QCOMPARE(d.send(TD_Lightings_Command_GetLayerMask, bytes({2})).payload, bytes({2, 0x0F, 0xF0}));
        QCOMPARE(d.send(TD_Lightings_Command_GetLayerName, bytes({2})).payload, bytes({3, 'a', 'b', 'c'}));

        d.harness.clear();
        QCOMPARE(d.status(TD_Lightings_Command_SetLayersLayout, bytes({0})), ok);
        QVERIFY(d.logged("I: Remove layer with id 2"));
        QVERIFY(d.logged("I: Remove layer with id 1"));
        QCOMPARE(d.status(TD_Lightings_Command_GetLayerMask, bytes({2})), uint8_t(TD_Status_InvalidParameter));
        // A layer that comes back starts afresh.
        QCOMPARE(d.status(TD_Lightings_Command_SetLayersLayout, bytes({1, 2})), ok);
        QCOMPARE(d.send(TD_Lightings_Command_GetLayerMask, bytes({2})).payload, bytes({0}));
    }

    void globalLayerHasNoMaskButAName()
    {
        Device d;
        QCOMPARE(d.status(TD_Lightings_Command_GetLayerMask, bytes({0})), uint8_t(TD_Status_InvalidParameter));
        QVERIFY(d.logged("W: Get layer mask failed. Command unavailable for global layer"));
        QCOMPARE(d.status(TD_Lightings_Command_SetLayerMask, bytes({0, 1, 0xFF})), uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(d.status(TD_Lightings_Command_SetLayerName, bytes({0, 2, 'G', 'l'})), ok);
        QCOMPARE(d.send(TD_Lightings_Command_GetLayerName, bytes({0})).payload, bytes({2, 'G', 'l'}));
        // Too short to hold the length byte.
        QCOMPARE(d.status(TD_Lightings_Command_SetLayerName, bytes({0})), uint8_t(TD_Status_InvalidSize));
        QCOMPARE(d.status(TD_Lightings_Command_SetLayerName, bytes({0, 3, 'x'})), uint8_t(TD_Status_InvalidSize));
    }

    void layerConfigColours_data()
    {
        QTest::addColumn<QByteArray>("colours"); // kind byte onwards
        QTest::addColumn<int>("status");
        QTest::newRow("single") << bytes({0, 1, 2, 3}) << int(TD_Status_Success);
        QTest::newRow("single short") << bytes({0, 1, 2}) << int(TD_Status_InvalidSize);
        QTest::newRow("pair") << bytes({1, 1, 2, 3, 4, 5, 6}) << int(TD_Status_Success);
        QTest::newRow("gradient of 3") << bytes({2, 3, 1, 1, 1, 0, 2, 2, 2, 50, 3, 3, 3, 100}) << int(TD_Status_Success);
        QTest::newRow("gradient of 3, 11 bytes") << bytes({2, 3, 1, 1, 1, 0, 2, 2, 2, 50, 3, 3, 3})
                                                 << int(TD_Status_InvalidSize);
        QTest::newRow("gradient of 0") << bytes({2, 0}) << int(TD_Status_Success);
        QByteArray eight = bytes({2, 8});
        eight.append(QByteArray(32, '\x01'));
        QTest::newRow("gradient of 8") << eight << int(TD_Status_InvalidSize);
    }
    void layerConfigColours()
    {
        QFETCH(QByteArray, colours);
        QFETCH(int, status);
        Device d;
        const QByteArray effect = bytes({1, 2, 3, 4});
        QCOMPARE(int(d.status(TD_Lightings_Command_SetLayerConfig, bytes({0}) + effect + colours)), status);
        const QByteArray stored = d.send(TD_Lightings_Command_GetLayerConfig, bytes({0})).payload;
        if (status == ok) {
            QCOMPARE(stored, effect + colours);
            QCOMPARE(d.notes().size(), 2); // both sessions
            QCOMPARE(d.notes().at(0).payload, bytes({d.active, 0}));
        } else {
            QCOMPARE(stored, QByteArray(8, '\0'));
            QVERIFY(d.logged("W: Set layer config failed. Invalid colors count for layer id 0"));
            QVERIFY(d.notes().isEmpty());
        }
    }

    void unknownColourKindIsStoredWithoutColours()
    {
        Device d;
        QCOMPARE(d.status(TD_Lightings_Command_SetLayerConfig, bytes({0, 1, 2, 3, 4, 9, 0xEE})), ok);
        QCOMPARE(d.send(TD_Lightings_Command_GetLayerConfig, bytes({0})).payload, bytes({1, 2, 3, 4, 9}));
    }

    void passiveSessionChangesNothing()
    {
        Device d;
        QCOMPARE(d.status(TD_Lightings_Command_SetLightingMode, bytes({3}), d.inactive), uint8_t(TD_Status_NotActive));
        QVERIFY(d.logged("W: Set lighting mode failed. Current session is not active"));
        QCOMPARE(d.status(TD_Lightings_Command_SetLayersLayout, bytes({1, 1}), d.inactive),
                 uint8_t(TD_Status_NotActive));
        QVERIFY(d.notes().isEmpty());
        QCOMPARE(d.send(TD_Lightings_Command_GetLightingMode, {}, d.inactive).payload, bytes({0}));
    }

    void modeAndPlaybackNotifyEverySession()
    {
        Device d;
        QCOMPARE(d.status(TD_Lightings_Command_SetLightingMode, bytes({3})), ok);
        QCOMPARE(d.status(TD_Lightings_Command_SetPlaybackState, bytes({0x10, 0x27, 0, 0})), ok);
        const QList<Note> notes = d.notes();
        QCOMPARE(notes.size(), 4);
        QCOMPARE(notes.at(0).sessionId, d.active);
        QCOMPARE(notes.at(1).sessionId, d.inactive);
        QCOMPARE(notes.at(1).payload, bytes({d.active, 3}));
        QCOMPARE(notes.at(2).id, uint8_t(6));
        QCOMPARE(notes.at(2).payload, bytes({d.active, 0x10, 0x27, 0, 0}));
        QVERIFY(d.logged("I: Set playback state. Timestamp 10000"));
        QCOMPARE(d.send(TD_Lightings_Command_GetPlaybackState).payload, bytes({0x10, 0x27, 0, 0}));
    }

    void realtimeUpdatesOnlyInRealtimeMode()
    {
        Device d;
        QCOMPARE(d.status(TD_Lightings_Command_PerformRealtimeUpdates, bytes({1}) + singleLed),
                 uint8_t(TD_Status_InvalidState));
        QVERIFY(d.logged("W: Realtime update failed. Current mode is not Realtime"));

        QCOMPARE(d.status(TD_Lightings_Command_SetLightingMode, bytes({3})), ok);
        QCOMPARE(d.status(TD_Lightings_Command_PerformRealtimeUpdates, bytes({3}) + singleLed + singleLed + bytes({0})),
                 ok);
        QVERIFY(d.logged("I: Committing realtime updates. Commands buffer count: 2"));
        d.harness.clear();
        QCOMPARE(d.status(TD_Lightings_Command_PerformRealtimeUpdates, bytes({1, 0})), ok);
        QVERIFY(d.logged("I: Committing realtime updates. Commands buffer count: 0"));
    }

    void realtimeBufferSpansRequestsAndSkipsUnknownTypes()
    {
        Device d;
        QCOMPARE(d.status(TD_Lightings_Command_SetLightingMode, bytes({3})), ok);
        d.harness.clear();
        const QByteArray range = bytes({1, 0x2C, 0x01, 2, 1, 2, 3, 4, 5, 6});
        const QByteArray rangeSingle = bytes({2, 10, 0, 20, 0, 0xFF, 0});
        QCOMPARE(d.status(TD_Lightings_Command_PerformRealtimeUpdates, bytes({3}) + range + rangeSingle + bytes({7})),
                 ok);
        QCOMPARE(d.status(TD_Lightings_Command_PerformRealtimeUpdates, bytes({1}) + singleLed), ok);
        QCOMPARE(d.status(TD_Lightings_Command_PerformRealtimeUpdates, bytes({1, 0})), ok);
        QVERIFY(d.logged("I: Committing realtime updates. Commands buffer count: 3"));
        QVERIFY(d.notes().isEmpty());
    }

    void realtimeRequestCheckedBeforeAnythingIsBuffered_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("warning");
        QTest::newRow("count above bytes") << bytes({3, 0, 0}) << "W: Realtime update failed. Invalid commands count";
        QTest::newRow("single led cut") << bytes({2}) + singleLed + bytes({3, 1, 0, 0xFF})
                                        << "W: Realtime update failed. Invalid commands size";
        QTest::newRow("range colours cut") << bytes({1, 1, 0, 0, 3, 1, 2, 3, 4, 5, 6})
                                           << "W: Realtime update failed. Invalid commands size";
        QTest::newRow("empty") << QByteArray() << "W: Realtime update failed. Invalid size";
    }
    void realtimeRequestCheckedBeforeAnythingIsBuffered()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, warning);
        Device d;
        QCOMPARE(d.status(TD_Lightings_Command_SetLightingMode, bytes({3})), ok);
        QCOMPARE(d.status(TD_Lightings_Command_PerformRealtimeUpdates, request), uint8_t(TD_Status_InvalidSize));
        QVERIFY2(d.logged(warning), qPrintable(d.harness.log.join('\n')));
        QCOMPARE(d.status(TD_Lightings_Command_PerformRealtimeUpdates, bytes({1, 0})), ok);
        QVERIFY(d.logged("I: Committing realtime updates. Commands buffer count: 0"));
    }
};

QTEST_APPLESS_MAIN(TestEmulatorLightings)
#include "tst_emulator_lightings.moc"
