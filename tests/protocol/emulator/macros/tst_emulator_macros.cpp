// Macros module of the emulated device, driven with packets.

#include "protocol/common/EmulatorHarness.h"
#include "protocol/emulator/modules/MacrosModule.h"

#include <QTest>

namespace {

QByteArray ids(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result += u16(value);
    return result;
}

class Device
{
public:
    Device() { session = harness.open(); }

    Answer send(uint8_t commandId, const QByteArray &parameters = {}, uint16_t capacity = 512)
    {
        return harness.request(session, 3, TD_FeatureId_Macros, commandId, parameters, capacity);
    }
    uint8_t setMacros(int total, int offset, const QByteArray &macroIds)
    {
        return send(TD_Macros_Command_SetMacros, u16(total) + u16(offset) + macroIds).status;
    }
    uint8_t setEvents(int macroId, int total, int offset, const QByteArray &events)
    {
        return send(TD_Macros_Command_SetMacroEvents, u16(macroId) + u16(total) + u16(offset) + events).status;
    }
    QByteArray events(int macroId, int offset = 0, uint16_t capacity = 512)
    {
        return send(TD_Macros_Command_GetMacroEvents, u16(macroId) + u16(offset), capacity).payload;
    }

    EmulatorHarness harness{emulatorModuleTable};
    TD_SessionId session = 0;
};

constexpr uint8_t ok = TD_Status_Success;

} // namespace

class TestEmulatorMacros : public QObject
{
    Q_OBJECT
private slots:
    void freshDeviceHasNoMacros()
    {
        Device device;
        device.harness.clear();
        QCOMPARE(device.send(TD_Macros_Command_GetMacros, u16(0)).payload, u16(0));
        QCOMPARE(device.send(TD_Macros_Command_GetMacros, u16(1)).status, uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(device.send(TD_Macros_Command_GetMacroConfig, u16(1)).status, uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(device.send(12).status, uint8_t(TD_Status_InvalidCommandId));
        QCOMPARE(device.harness.log, QStringList({"I: Get macros", "W: Get macros failed. Invalid parameter",
                                                  "W: Get macro config failed. Invalid parameter"}));
    }

    void setMacrosKeepsTheNamedOnesAndDropsTheRest()
    {
        Device device;
        device.harness.clear();
        QCOMPARE(device.setMacros(3, 0, ids({1, 2, 3})), ok);
        QCOMPARE(device.send(TD_Macros_Command_GetMacros, u16(0)).payload, u16(3) + ids({1, 2, 3}));
        QCOMPARE(device.send(TD_Macros_Command_GetMacroConfig, u16(2)).payload, bytes({0, 0, 0, 0}));
        QCOMPARE(notes(device.harness, TD_FeatureId_Macros),
                 QList<Note>({{1, TD_Macros_Notification_MacrosChanged, bytes({1})}}));
        QCOMPARE(device.harness.log.mid(0, 3), QStringList({"I: Start new SetMacros transaction",
                                                            "I: Stop SetMacros transaction",
                                                            "I: Notify macros changed. SessionId 1"}));

        QCOMPARE(device.send(TD_Macros_Command_SetMacroConfig, u16(2) + bytes({2, 1, 0x64, 0})).status, ok);
        QCOMPARE(device.send(TD_Macros_Command_SetMacroName, u16(3) + bytes({2, 'A', 'b'})).status, ok);
        QCOMPARE(device.setEvents(3, 1, 0, bytes({2, 4, 0x64, 0})), ok);

        QCOMPARE(device.setMacros(2, 0, ids({3, 2})), ok);
        QCOMPARE(device.send(TD_Macros_Command_GetMacros, u16(0)).payload, u16(2) + ids({2, 3}));
        QCOMPARE(device.send(TD_Macros_Command_GetMacroConfig, u16(2)).payload, bytes({2, 1, 0x64, 0}));
        QCOMPARE(device.send(TD_Macros_Command_GetMacroName, u16(3)).payload, bytes({2, 'A', 'b'}));
        QCOMPARE(device.events(3), u16(1) + bytes({2, 4, 0x64, 0}));
        QCOMPARE(device.send(TD_Macros_Command_GetMacroName, u16(1)).status, uint8_t(TD_Status_InvalidParameter));

        device.harness.clear();
        QCOMPARE(device.setMacros(0, 0, {}), ok);
        QCOMPARE(device.send(TD_Macros_Command_GetMacros, u16(0)).payload, u16(0));
        QVERIFY(device.harness.sent.isEmpty());
        QCOMPARE(device.harness.log.first(), QStringLiteral("I: Clear macros"));
    }

    void setMacrosInPages()
    {
        Device device;
        QCOMPARE(device.setMacros(3, 0, ids({7, 8})), ok);
        QCOMPARE(device.send(TD_Macros_Command_GetMacros, u16(0)).payload, u16(2) + ids({7, 8}));
        QVERIFY(notes(device.harness, TD_FeatureId_Macros).isEmpty());
        // While the list is half written, events cannot be written.
        device.harness.clear();
        QCOMPARE(device.setEvents(7, 0, 0, {}), uint8_t(TD_Status_InvalidState));
        QCOMPARE(device.harness.log, QStringList({"W: Set macro events failed. Invalid state"}));

        QCOMPARE(device.setMacros(3, 1, ids({9})), uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(device.setMacros(3, 2, ids({9, 10})), uint8_t(TD_Status_InvalidParameter)); // past the total
        QCOMPARE(device.setMacros(3, 2, ids({9})), ok);
        QCOMPARE(device.send(TD_Macros_Command_GetMacros, u16(0)).payload, u16(3) + ids({7, 8, 9}));
        QCOMPARE(notes(device.harness, TD_FeatureId_Macros).size(), 1);
        QCOMPARE(device.harness.log.mid(1, 2), QStringList({"W: Set macros failed. Invalid offset ",
                                                            "W: Set macros failed. Invalid parameter"}));
    }

    void setMacrosRefusals_data()
    {
        QTest::addColumn<QByteArray>("parameters");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("warning");
        QTest::newRow("three bytes") << bytes({1, 0, 0}) << int(TD_Status_InvalidSize)
                                     << "W: Set macros failed. Invalid size";
        QTest::newRow("half an id") << QByteArray(u16(1) + u16(0) + bytes({1})) << int(TD_Status_InvalidSize)
                                    << "W: Set macros failed. Invalid size";
        QTest::newRow("offset above total") << QByteArray(u16(1) + u16(2) + ids({1})) << int(TD_Status_InvalidParameter)
                                            << "W: Set macros failed. Invalid parameter";
        QTest::newRow("first page not at 0") << QByteArray(u16(3) + u16(1) + ids({1})) << int(TD_Status_InvalidParameter)
                                             << "W: Set macros failed. Invalid offset ";
    }
    void setMacrosRefusals()
    {
        QFETCH(QByteArray, parameters);
        QFETCH(int, status);
        QFETCH(QString, warning);
        Device device;
        device.harness.clear();
        QCOMPARE(int(device.send(TD_Macros_Command_SetMacros, parameters).status), status);
        QCOMPARE(device.harness.log, QStringList({warning}));
        QCOMPARE(device.send(TD_Macros_Command_GetMacros, u16(0)).payload, u16(0));
    }

    void eventsInTwoPages()
    {
        Device device;
        QCOMPARE(device.setMacros(1, 0, ids({4})), ok);
        device.harness.clear();

        const QByteArray first = bytes({2, 4, 10, 0, 3, 4, 20, 0});
        const QByteArray second = bytes({13, 5, 0, 0xFB, 0xFF, 0x64, 0});
        QCOMPARE(device.setEvents(4, 3, 0, first), ok);
        QVERIFY(notes(device.harness, TD_FeatureId_Macros).isEmpty());
        QCOMPARE(device.setEvents(4, 3, 1, second), uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(device.setEvents(4, 3, 2, second), ok);
        QCOMPARE(notes(device.harness, TD_FeatureId_Macros),
                 QList<Note>({{1, TD_Macros_Notification_MacroEventsChanged, bytes({1, 4, 0})}}));
        QCOMPARE(device.harness.log, QStringList({"I: Start new SetMacroEvents transaction",
                                                  "W: Set macro events failed. Invalid offset ",
                                                  "I: Stop SetMacroEvents transaction",
                                                  "I: Notify macro events changed. SessionId 1"}));
        QCOMPARE(device.events(4), u16(3) + first + second);
        // Whole events only: 2 + 4 + 4 bytes hold the first two, the pointer movement needs 7.
        QCOMPARE(device.events(4, 0, 13), u16(3) + first);
        QCOMPARE(device.events(4, 2, 9), u16(3) + second);
        QCOMPARE(device.events(4, 3), u16(3));
        QCOMPARE(device.send(TD_Macros_Command_GetMacroEvents, u16(4) + u16(4)).status,
                 uint8_t(TD_Status_InvalidParameter));

        // A new write replaces the events; an empty list is one page.
        QCOMPARE(device.setEvents(4, 0, 0, {}), ok);
        QCOMPARE(device.events(4), u16(0));
    }

    void eventWidthsFollowTheirType()
    {
        Device device;
        QCOMPARE(device.setMacros(1, 0, ids({1})), ok);
        // Type 0 and type 20 carry no data, so their delay follows at once.
        const QByteArray events = bytes({0, 1, 0, 20, 2, 0, 6, 0xE9, 0, 3, 0, 11, 0xFF, 4, 0});
        QCOMPARE(device.setEvents(1, 4, 0, events), ok);
        QCOMPARE(device.events(1), u16(4) + events);
    }

    void setMacroEventsRefusals_data()
    {
        QTest::addColumn<QByteArray>("parameters");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("warning");
        QTest::newRow("five bytes") << bytes({1, 0, 1, 0, 0}) << int(TD_Status_InvalidSize)
                                    << "W: Set macro events failed. Invalid size";
        QTest::newRow("unknown macro") << QByteArray(u16(9) + u16(1) + u16(0) + bytes({2, 4, 0, 0}))
                                       << int(TD_Status_InvalidParameter)
                                       << "W: Set macro events failed. Invalid macro id ";
        QTest::newRow("first page not at 0") << QByteArray(u16(1) + u16(2) + u16(1) + bytes({2, 4, 0, 0}))
                                             << int(TD_Status_InvalidParameter)
                                             << "W: Set macro events failed. Invalid offset ";
        QTest::newRow("delay cut short") << QByteArray(u16(1) + u16(1) + u16(0) + bytes({2, 4, 0}))
                                         << int(TD_Status_InvalidSize) << "W: Set macro events failed. Invalid size";
        QTest::newRow("pointer movement cut short") << QByteArray(u16(1) + u16(1) + u16(0) + bytes({13, 1, 0, 2, 0, 0}))
                                                    << int(TD_Status_InvalidSize)
                                                    << "W: Set macro events failed. Invalid size";
        QTest::newRow("more events than the total") << QByteArray(u16(1) + u16(1) + u16(0) + bytes({2, 4, 0, 0, 3, 4, 0, 0}))
                                                    << int(TD_Status_InvalidParameter)
                                                    << "W: Set macro events failed. Invalid parameter";
    }
    void setMacroEventsRefusals()
    {
        QFETCH(QByteArray, parameters);
        QFETCH(int, status);
        QFETCH(QString, warning);
        Device device;
        QCOMPARE(device.setMacros(1, 0, ids({1})), ok);
        QCOMPARE(device.setEvents(1, 1, 0, bytes({10, 1, 5, 0})), ok);
        device.harness.clear();

        QCOMPARE(int(device.send(TD_Macros_Command_SetMacroEvents, parameters).status), status);
        QCOMPARE(device.harness.log, QStringList({warning}));
        QVERIFY(device.harness.sent.isEmpty());
        QCOMPARE(device.events(1), u16(1) + bytes({10, 1, 5, 0})); // nothing changed
    }

    void openEventTransactionBelongsToItsMacro()
    {
        Device device;
        QCOMPARE(device.setMacros(2, 0, ids({1, 2})), ok);
        QCOMPARE(device.setEvents(1, 2, 0, bytes({2, 4, 0, 0})), ok);
        device.harness.clear();
        QCOMPARE(device.setEvents(2, 2, 1, bytes({3, 4, 0, 0})), uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(device.harness.log, QStringList({"W: Set macro events failed. Invalid macro id "}));
        QCOMPARE(device.events(2), u16(0));

        // SetMacros ends the open event transaction, even when it is refused itself.
        device.harness.clear();
        QCOMPARE(device.setMacros(2, 1, ids({2})), uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(device.harness.log, QStringList({"I: Stop SetMacroEvents transaction",
                                                  "W: Set macros failed. Invalid offset "}));
        QCOMPARE(device.setEvents(2, 1, 0, bytes({3, 4, 0, 0})), ok);
        QCOMPARE(device.events(2), u16(1) + bytes({3, 4, 0, 0}));
    }

    void configAndName()
    {
        Device device;
        QCOMPARE(device.setMacros(1, 0, ids({5})), ok);
        device.harness.clear();

        QCOMPARE(device.send(TD_Macros_Command_SetMacroConfig, u16(5) + bytes({2, 1, 0x66, 0x46})).status, ok);
        QCOMPARE(device.send(TD_Macros_Command_GetMacroConfig, u16(5)).payload, bytes({2, 1, 0x66, 0x46}));
        QCOMPARE(device.send(TD_Macros_Command_SetMacroName, u16(5) + bytes({2, 0xC3, 0xA9})).status, ok);
        QCOMPARE(device.send(TD_Macros_Command_GetMacroName, u16(5)).payload, bytes({2, 0xC3, 0xA9}));
        QCOMPARE(device.send(TD_Macros_Command_SetMacroName, u16(5) + bytes({0})).status, ok);
        QCOMPARE(device.send(TD_Macros_Command_GetMacroName, u16(5)).payload, bytes({0}));
        QCOMPARE(notes(device.harness, TD_FeatureId_Macros),
                 QList<Note>({{1, TD_Macros_Notification_MacroConfigChanged, bytes({1, 5, 0})},
                              {1, TD_Macros_Notification_MacroNameChanged, bytes({1, 5, 0})},
                              {1, TD_Macros_Notification_MacroNameChanged, bytes({1, 5, 0})}}));
        QVERIFY(device.harness.log.contains(QStringLiteral("I: Notify macro config changed. SessionId 1")));
        QVERIFY(device.harness.log.contains(QStringLiteral("I: Notify macro name changed. SessionId 1")));

        device.harness.clear();
        QCOMPARE(device.send(TD_Macros_Command_SetMacroName, u16(5) + bytes({3, 'a', 'b'})).status,
                 uint8_t(TD_Status_InvalidSize));
        QCOMPARE(device.send(TD_Macros_Command_SetMacroName, u16(5)).status, uint8_t(TD_Status_InvalidSize));
        QCOMPARE(device.send(TD_Macros_Command_SetMacroName, u16(6) + bytes({1, 'a'})).status,
                 uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(device.send(TD_Macros_Command_SetMacroConfig, u16(5) + bytes({2, 1, 0})).status,
                 uint8_t(TD_Status_InvalidSize));
        QCOMPARE(device.harness.log, QStringList({"W: Set macro name failed. Invalid size",
                                                  "W: Set macro name failed. Invalid size",
                                                  "W: Set macro name failed. Invalid parameter",
                                                  "W: Set macro config failed. Invalid size"}));
        QVERIFY(device.harness.sent.isEmpty());
    }

    void recordingAndPlayback()
    {
        Device device;
        const TD_SessionId passive = device.harness.open();
        device.harness.clear();

        QCOMPARE(device.send(TD_Macros_Command_StartRecording, bytes({0})).status, uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(device.send(TD_Macros_Command_StartRecording, bytes({2, 8})).status, uint8_t(TD_Status_InvalidSize));
        QCOMPARE(device.send(TD_Macros_Command_StartRecording).status, uint8_t(TD_Status_InvalidSize));
        QCOMPARE(device.send(TD_Macros_Command_StartRecording, bytes({2, 8, 9})).status, ok);
        QCOMPARE(device.send(TD_Macros_Command_StopRecording, bytes({1, 2})).status, ok);
        QCOMPARE(device.send(TD_Macros_Command_AbortPlayback).status, ok);
        QCOMPARE(device.harness.request(passive, 4, TD_FeatureId_Macros, TD_Macros_Command_AbortPlayback).status,
                 uint8_t(TD_Status_NotActive));
        QCOMPARE(device.harness.log, QStringList({"W: Start recording failed. Invalid parameter",
                                                  "W: Start recording failed. Invalid size",
                                                  "W: Start recording failed. Invalid size", "I: Start recording",
                                                  "I: Stop recording", "I: Abort playback",
                                                  "W: Abort playback failed. Current session is not active"}));
        QVERIFY(device.harness.sent.isEmpty());
    }

    void postedKeysBecomeInputEvents()
    {
        Device device;
        device.harness.clear();
        EmulatorEvent event = {};
        event.key = 0x0102;
        emulatorPostEvent(device.harness.device, EmulatorEvent_KeyPress, &event);
        emulatorPostEvent(device.harness.device, EmulatorEvent_KeyRelease, &event);
        QCOMPARE(notes(device.harness, TD_FeatureId_Macros),
                 QList<Note>({{1, TD_Macros_Notification_InputEvent, bytes({8, 0x02, 0x01})},
                              {1, TD_Macros_Notification_InputEvent, bytes({9, 0x02, 0x01})}}));
        QCOMPARE(device.harness.log, QStringList({"I: Notify input event", "I: Notify input event"}));
    }
};

QTEST_APPLESS_MAIN(TestEmulatorMacros)
#include "tst_emulator_macros.moc"
