// Battery, device info, keyboard, mouse, pairing, USB device, storage and
// one-cord device modules of the emulated device, driven with packets.

#include "protocol/common/EmulatorHarness.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<Note>)

namespace {

enum Sender { Active, Inactive };

// Session 1 (active) and session 2 (inactive) are open; nothing recorded yet.
struct Device : TwoSessionDevice
{
    explicit Device(const EmulatedHubConfig *hub = nullptr, const EmulatedDeviceDescription &d = basicsDescription())
        : TwoSessionDevice(d, hub)
    {
    }

    Answer send(uint8_t feature, uint8_t command, const QByteArray &params = {}, Sender from = Active,
                uint16_t capacity = 512)
    {
        return harness.request(from == Active ? active : inactive, ++requestId, feature, command, params, capacity);
    }

    uint8_t requestId = 0;
};

void postEvent(EmulatedDevice *device, uint8_t kind, uint8_t first, uint8_t second, const QByteArray &bytes = {})
{
    QByteArray copy = bytes;
    EmulatorEvent event = {};
    event.first = first;
    event.second = second;
    event.bytes = {reinterpret_cast<uint8_t *>(copy.data()), uint16_t(copy.size())};
    emulatorPostEvent(device, kind, &event);
}

} // namespace

class TestEmulatorBasics : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void batteryEvents_data();
    void batteryEvents();
    void keyboardNotifiesOnlyChanges();
    void factoryResetRestoresDefaults();
    void factoryResetAtDefaultsSendsNothing();
    void serialNumberFollowsSetAndReset();
    void mouseDpiLevels();
    void pairedAtConstruction_data();
    void pairedAtConstruction();
    void pairingFlow();
    void pollingRate();
};

void TestEmulatorBasics::commands_data()
{
    QTest::addColumn<int>("feature");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("warning");

    auto row = [](const char *name, int feature, int command, const char *params, Sender from, int status,
                  const char *payload, const char *warning = "", int capacity = 512) {
        QTest::newRow(name) << feature << command << hex(params) << int(from) << capacity << status << hex(payload)
                            << QString::fromLatin1(warning);
    };

    // Battery (9)
    row("battery: status of a new device", 9, 1, "", Active, 0, "3200");
    row("battery: status from an inactive session", 9, 1, "", Inactive, 0, "3200");
    row("battery: status with a parameter", 9, 1, "00", Active, 11, "", "W: Get status failed. Invalid request size");
    row("battery: unknown command", 9, 2, "", Active, 3, "");
    // DeviceInfo (3)
    row("device info: identity", 3, 1, "", Active, 0, "3412020103020100");
    row("device info: identity with a parameter", 3, 1, "00", Active, 11, "",
        "W: Get device info failed. Invalid size");
    row("device info: serial number", 3, 2, "", Inactive, 0, "06534e30303031");
    row("device info: set serial, count below bytes", 3, 3, "044142434445", Active, 11, "",
        "W: Set serial number failed. Invalid size");
    row("device info: set serial, length only", 3, 3, "00", Active, 11, "", "W: Set serial number failed. Invalid size");
    row("device info: set serial from an inactive session", 3, 3, "03414243", Inactive, 9, "",
        "W: Set serial number failed. Current session is not active");
    row("device info: reset serial from an inactive session", 3, 4, "", Inactive, 9, "",
        "W: Reset serial number failed. Current session is not active");
    row("device info: reset serial with a parameter", 3, 4, "00", Active, 11, "",
        "W: Reset serial number failed. Invalid size");
    row("device info: factory reset, wrong serial", 3, 5, "03414243", Active, 5, "",
        "W: Factory reset failed. Invalid serial number");
    row("device info: factory reset, serial cut short", 3, 5, "06534e", Active, 11, "",
        "W: Factory reset failed. Invalid size");
    row("device info: factory reset from an inactive session", 3, 5, "06534e30303031", Inactive, 9, "",
        "W: Factory reset failed. Current session is not active");
    row("device info: unknown command", 3, 6, "", Active, 3, "");
    // Keyboard (7)
    row("keyboard: layout from the description", 7, 1, "", Inactive, 0, "0103");
    row("keyboard: layout with a parameter", 7, 1, "00", Active, 11, "", "W: Get layout failed. Invalid size");
    row("keyboard: config of a new device", 7, 2, "", Active, 0, "00");
    row("keyboard: state of a new device", 7, 4, "", Active, 0, "00");
    row("keyboard: set config, two bytes", 7, 3, "0505", Active, 11, "", "W: Set config failed. Invalid size");
    row("keyboard: set state, two bytes", 7, 5, "0101", Active, 11, "", "W: Set state failed. Invalid size");
    row("keyboard: set config from an inactive session", 7, 3, "05", Inactive, 9, "",
        "W: Set config failed. Current session is not active");
    row("keyboard: set state from an inactive session", 7, 5, "01", Inactive, 9, "",
        "W: Set state failed. Current session is not active");
    row("keyboard: unknown command", 7, 6, "", Active, 3, "");
    // Mouse (8)
    row("mouse: config of a new device", 8, 1, "", Active, 0, "32000040023c002c01");
    // The levels a new profile holds: 400 (enabled, selected), 800, 1200, 2000, 30000.
    row("mouse: DPI levels of a new device", 8, 3, "", Active, 0, "05900103200301b00401d00701307501");
    row("mouse: get config with a parameter", 8, 1, "00", Active, 11, "", "W: Get config failed. Invalid request size");
    row("mouse: set config of eight bytes", 8, 2, "3200004002 3c00 2c", Active, 11, "",
        "W: Set config failed. Invalid request size");
    row("mouse: set config from an inactive session", 8, 2, "32000040023c002c01", Inactive, 9, "",
        "W: Set config failed. Current session is not active");
    row("mouse: set DPI levels of three bytes", 8, 4, "019001", Active, 11, "",
        "W: Set DPI config failed. Invalid request size");
    row("mouse: set an empty DPI list", 8, 4, "00", Active, 11, "", "W: Set DPI config failed. Invalid request size");
    row("mouse: set DPI levels from an inactive session", 8, 4, "01900101", Inactive, 9, "",
        "W: Set DPI config failed. Current session is not active");
    // Pairing (10)
    row("pairing: state of a dongle without nodes", 10, 1, "", Active, 0, "00000000");
    row("pairing: state with a parameter", 10, 1, "00", Active, 11, "", "W: Get state failed. Invalid request size");
    row("pairing: start from an inactive session", 10, 2, "01", Inactive, 9, "",
        "W: Start pairing failed. Current session is not active");
    row("pairing: stop from an inactive session", 10, 3, "", Inactive, 9, "",
        "W: Stop pairing. Current session is not active");
    row("pairing: stop while not pairing", 10, 3, "", Active, 10, "", "W: Stop pairing failed. Pairing not started");
    // UsbDevice (6)
    row("usb: polling rate of a new device", 6, 1, "", Active, 0, "e803");
    row("usb: set 2000 Hz", 6, 2, "d007", Active, 5, "", "W: Set polling rate failed. Invalid parameter");
    row("usb: set rate of one byte", 6, 2, "f4", Active, 11, "", "W: Set polling rate failed. Invalid size");
    row("usb: set rate from an inactive session", 6, 2, "f401", Inactive, 9, "",
        "W: Set polling rate failed. Current session is not active");
    // OneCordDevice (53)
    row("one cord: fixed identity", 53, 1, "", Inactive, 0, "10000100001a");
    row("one cord: info with a parameter", 53, 1, "00", Active, 11, "", "W: Get info failed. Invalid size");
    // Storage (4), 256 bytes
    row("storage: size", 4, 1, "", Active, 0, "00010000");
    row("storage: write 16 bytes at 240", 4, 2, "f0001000 00112233445566778899aabbccddeeff", Active, 5, "",
        "W: Write user data failed. Out of memory");
    row("storage: write 15 bytes at 240", 4, 2, "f0000f00 00112233445566778899aabbccddee", Active, 0, "");
    row("storage: write, count below bytes", 4, 2, "00000400 0102030405", Active, 11, "",
        "W: Write user data failed. Invalid size");
    row("storage: write of a header only", 4, 2, "00000100", Active, 11, "", "W: Write user data failed. Invalid size");
    row("storage: write from an inactive session", 4, 2, "00000100 01", Inactive, 9, "",
        "W: Write user data failed. Current session is not active");
    row("storage: read 16 bytes at 240", 4, 3, "f0001000", Active, 5, "", "W: Read user data failed. Invalid size");
    row("storage: read no bytes", 4, 3, "00000000", Active, 5, "", "W: Read user data failed. No data");
    row("storage: read with a long header", 4, 3, "0000020000", Active, 11, "", "W: Read user data failed. Invalid size");
    row("storage: read from an inactive session", 4, 3, "00000200", Inactive, 0, "0000");
    row("storage: read into a small buffer", 4, 3, "00001000", Active, 5, "",
        "W: Read user data failed. Invalid response buffer", 8);
}

void TestEmulatorBasics::commands()
{
    QFETCH(int, feature);
    QFETCH(int, command);
    QFETCH(QByteArray, params);
    QFETCH(int, from);
    QFETCH(int, capacity);
    QFETCH(int, status);
    QFETCH(QByteArray, payload);
    QFETCH(QString, warning);

    Device device;
    const Answer answer = device.send(uint8_t(feature), uint8_t(command), params, Sender(from), uint16_t(capacity));
    QCOMPARE(int(answer.status), status);
    QCOMPARE(answer.payload.toHex(), payload.toHex());
    QCOMPARE(int(answer.featureId), feature);
    QCOMPARE(int(answer.commandId), command);
    QVERIFY(device.harness.guardIntact);
    QCOMPARE(device.warnings(), warning.isEmpty() ? QStringList() : QStringList { warning });
    if (status != 0)
        QCOMPARE(notes(device.harness, uint8_t(feature)), QList<Note>());
}

void TestEmulatorBasics::batteryEvents_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("chargingState");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("notified");
    QTest::addColumn<QString>("warning");

    QTest::newRow("accepted") << 20 << 1 << hex("1401") << true << QString();
    QTest::newRow("upper limits") << 100 << 3 << hex("6403") << true << QString();
    QTest::newRow("level above 100") << 101 << 1 << hex("3200") << false
                                     << "W: emulateBatteryStatusChange failed. Wrong battery level: 101";
    QTest::newRow("charging state above 3") << 20 << 4 << hex("3200") << false
                                            << "W: emulateBatteryStatusChange failed. Wrong chargingState: 4";
    QTest::newRow("both out of range: the level is named") << 101 << 4 << hex("3200") << false
                                                           << "W: emulateBatteryStatusChange failed. Wrong battery level: 101";
    QTest::newRow("the stored status again") << 50 << 0 << hex("3200") << false << QString();
}

void TestEmulatorBasics::batteryEvents()
{
    QFETCH(int, level);
    QFETCH(int, chargingState);
    QFETCH(QByteArray, status);
    QFETCH(bool, notified);
    QFETCH(QString, warning);

    Device device;
    postEvent(device.harness.device, EmulatorEvent_BatteryStatus, uint8_t(level), uint8_t(chargingState));
    const QList<Note> expected = notified ? QList<Note> { {device.active, 1, status}, {device.inactive, 1, status} }
                                          : QList<Note>();
    QCOMPARE(notes(device.harness, TD_FeatureId_Battery), expected);
    QCOMPARE(device.warnings(), warning.isEmpty() ? QStringList() : QStringList { warning });

    // The same event again changes nothing.
    device.harness.clear();
    postEvent(device.harness.device, EmulatorEvent_BatteryStatus, uint8_t(level), uint8_t(chargingState));
    QCOMPARE(notes(device.harness, TD_FeatureId_Battery), QList<Note>());
    QCOMPARE(device.send(TD_FeatureId_Battery, 1).payload.toHex(), status.toHex());
}

void TestEmulatorBasics::keyboardNotifiesOnlyChanges()
{
    Device device;
    QCOMPARE(int(device.send(7, 3, hex("05")).status), 0);
    QCOMPARE(int(device.send(7, 3, hex("05")).status), 0);
    QCOMPARE(int(device.send(7, 5, hex("81")).status), 0);
    const QList<Note> expected = {
        {device.active, 1, hex("0105")}, {device.inactive, 1, hex("0105")},
        {device.active, 2, hex("0181")}, {device.inactive, 2, hex("0181")},
    };
    QCOMPARE(notes(device.harness, TD_FeatureId_Keyboard), expected);
    QCOMPARE(device.send(7, 2).payload.toHex(), QByteArray("05"));
    QCOMPARE(device.send(7, 4).payload.toHex(), QByteArray("81"));
}

void TestEmulatorBasics::factoryResetRestoresDefaults()
{
    Device device;
    QCOMPARE(int(device.send(7, 3, hex("05")).status), 0);
    QCOMPARE(int(device.send(7, 5, hex("01")).status), 0);
    QCOMPARE(int(device.send(8, 2, hex("0a0f020b0c01000200")).status), 0);
    QCOMPARE(int(device.send(8, 4, hex("01900101")).status), 0);
    QCOMPARE(int(device.send(6, 2, hex("f401")).status), 0);
    device.harness.clear();

    QCOMPARE(int(device.send(3, 5, hex("06534e30303031")).status), 0);
    // Keyboard, mouse and USB device, in that order, each to both sessions.
    QList<Note> all;
    for (const SentPacket &packet : device.harness.sent)
        all.append({packet.sessionId, uint8_t(packet.featureId * 16 + packet.commandId), packet.payload});
    const QList<Note> expected = {
        {1, 7 * 16 + 1, hex("0100")},
        {2, 7 * 16 + 1, hex("0100")},
        {1, 8 * 16 + 1, hex("01 32000040023c002c01")},
        {2, 8 * 16 + 1, hex("01 32000040023c002c01")},
        {1, 6 * 16 + 1, hex("01e803")},
        {2, 6 * 16 + 1, hex("01e803")},
    };
    QCOMPARE(all, expected);
    // The rest stays: keyboard state, DPI levels, serial number.
    QCOMPARE(device.send(7, 4).payload.toHex(), QByteArray("01"));
    QCOMPARE(device.send(8, 3).payload.toHex(), QByteArray("01900101"));
    QCOMPARE(device.send(3, 2).payload.toHex(), QByteArray("06534e30303031"));
}

void TestEmulatorBasics::factoryResetAtDefaultsSendsNothing()
{
    Device device;
    QCOMPARE(int(device.send(3, 5, hex("06534e30303031")).status), 0);
    QCOMPARE(device.harness.sent.size(), 0);
    QVERIFY(device.harness.log.contains(QStringLiteral("I: Factory reset")));
}

void TestEmulatorBasics::serialNumberFollowsSetAndReset()
{
    Device device;
    QCOMPARE(int(device.send(3, 3, hex("03414243")).status), 0);
    QCOMPARE(device.send(3, 2).payload.toHex(), QByteArray("03414243"));
    // The factory reset now demands the new serial number.
    QCOMPARE(int(device.send(3, 5, hex("06534e30303031")).status), 5);
    QCOMPARE(int(device.send(3, 5, hex("03414243")).status), 0);
    QCOMPARE(int(device.send(3, 4).status), 0);
    QCOMPARE(device.send(3, 2).payload.toHex(), QByteArray("06534e30303031"));
}

void TestEmulatorBasics::mouseDpiLevels()
{
    Device device;
    QCOMPARE(int(device.send(8, 4, hex("02 900101 200303")).status), 0);
    QCOMPARE(notes(device.harness, TD_FeatureId_Mouse),
             (QList<Note> { {1, 2, hex("01 02 900101 200303")}, {2, 2, hex("01 02 900101 200303")} }));
    device.harness.clear();

    // Two levels announced, five bytes of them: refused after the info line.
    QCOMPARE(int(device.send(8, 4, hex("02 900101 2003")).status), 11);
    QCOMPARE(device.harness.log,
             (QStringList { "I: Set mouse DPI config", "W: Set DPI config failed. Invalid request size" }));
    QCOMPARE(device.harness.sent.size(), 0);
    QCOMPARE(device.send(8, 3).payload.toHex(), QByteArray("02900101200303"));
}

void TestEmulatorBasics::pairedAtConstruction_data()
{
    QTest::addColumn<QList<int>>("paired");  // paired flag per entry
    QTest::addColumn<QList<int>>("nodes");   // which description per entry: 0 A, 1 B, 2 model id 0
    QTest::addColumn<QByteArray>("state");

    QTest::newRow("no paired entry") << QList<int> {0, 0} << QList<int> {0, 1} << hex("00000000");
    QTest::newRow("the second entry paired") << QList<int> {0, 1} << QList<int> {0, 1} << hex("02 0206 04 42424242");
    QTest::newRow("the first paired entry wins") << QList<int> {1, 1} << QList<int> {0, 1} << hex("02 0105 03 414141");
    QTest::newRow("a model id of 0 gives way") << QList<int> {1, 1} << QList<int> {2, 1}
                                              << hex("02 0206 04 42424242");
    QTest::newRow("a model id of 0 alone") << QList<int> {1} << QList<int> {2} << hex("02 0000 02 5a5a");
}

void TestEmulatorBasics::pairedAtConstruction()
{
    QFETCH(QList<int>, paired);
    QFETCH(QList<int>, nodes);
    QFETCH(QByteArray, state);

    EmulatedDeviceDescription kinds[3] = {basicsDescription(), basicsDescription(), basicsDescription()};
    kinds[0].modelId = 0x0501;
    kinds[0].serialNumber = "AAA";
    kinds[1].modelId = 0x0602;
    kinds[1].serialNumber = "BBBB";
    kinds[2].modelId = 0;
    kinds[2].serialNumber = "ZZ";
    QList<EmulatedHubNodeEntry> entries;
    for (qsizetype index = 0; index < nodes.size(); ++index)
        entries.append({uint8_t(index + 1), uint8_t(paired.at(index)), &kinds[nodes.at(index)]});
    const EmulatedHubConfig hub = {entries.constData(), uint16_t(entries.size())};

    Device device(&hub);
    QCOMPARE(device.send(TD_FeatureId_Pairing, 1).payload.toHex(), state.toHex());
}

void TestEmulatorBasics::pairingFlow()
{
    EmulatedDeviceDescription node = basicsDescription();
    node.modelId = 0x0602;
    node.serialNumber = "BBBB";
    const EmulatedHubNodeEntry entries[] = {{1, 1, &node}};
    const EmulatedHubConfig hub = {entries, 1};
    Device device(&hub);
    auto pairingNotes = [&] {
        QList<QByteArray> payloads;
        for (const Note &note : notes(device.harness, TD_FeatureId_Pairing)) {
            if (note.sessionId == device.active)
                payloads.append(note.payload.toHex());
        }
        device.harness.clear();
        return payloads;
    };

    // Paired: stopping is refused, starting is not; the model id stays.
    QCOMPARE(int(device.send(10, 3).status), 10);
    QCOMPARE(int(device.send(10, 2, hex("01")).status), 0);
    QCOMPARE(pairingNotes(), QList<QByteArray> {"0101020600"});
    QCOMPARE(device.send(10, 1).payload.toHex(), QByteArray("01020600"));
    QCOMPARE(int(device.send(10, 2, hex("01")).status), 10);
    QCOMPARE(device.warnings(), QStringList {"W: Start pairing failed. Pairing already started"});
    QCOMPARE(pairingNotes(), QList<QByteArray>());

    // A reason that ends nothing, and a serial number the length byte cannot count.
    postEvent(device.harness.device, EmulatorEvent_PairingStateChange, 7, 0, "X");
    postEvent(device.harness.device, EmulatorEvent_PairingStateChange, 2, 0, QByteArray(256, 'S'));
    QCOMPARE(device.warnings(), (QStringList {"W: Invalid TD_Pairing_StateChangeReason 7",
                                              "W: Emulate pairing state change failed. Invalid serial number size 256"}));
    QCOMPARE(pairingNotes(), QList<QByteArray>());

    postEvent(device.harness.device, EmulatorEvent_PairingStateChange, 2, 0, "CCC");
    QCOMPARE(pairingNotes(), QList<QByteArray> {"0202020603434343"});
    QCOMPARE(device.send(10, 1).payload.toHex(), QByteArray("02020603434343"));

    QCOMPARE(int(device.send(10, 2, hex("00")).status), 0);
    postEvent(device.harness.device, EmulatorEvent_PairingStateChange, 3, 0);
    QCOMPARE(pairingNotes(), (QList<QByteArray> {"0101020600", "0300020600"}));
    // Not pairing: a success event is ignored.
    postEvent(device.harness.device, EmulatorEvent_PairingStateChange, 2, 0, "DDD");
    QCOMPARE(pairingNotes(), QList<QByteArray>());

    QCOMPARE(int(device.send(10, 2, hex("00")).status), 0);
    QCOMPARE(int(device.send(10, 3).status), 0);
    QCOMPARE(pairingNotes(), (QList<QByteArray> {"0101020600", "0100020600"}));
}

void TestEmulatorBasics::pollingRate()
{
    Device device;
    QCOMPARE(int(device.send(6, 2, hex("f401")).status), 0);
    // The same rate again is still announced.
    QCOMPARE(int(device.send(6, 2, hex("f401")).status), 0);
    QCOMPARE(notes(device.harness, TD_FeatureId_UsbDevice),
             (QList<Note> { {1, 1, hex("01f401")}, {2, 1, hex("01f401")}, {1, 1, hex("01f401")},
                            {2, 1, hex("01f401")} }));
    QCOMPARE(device.send(6, 1).payload.toHex(), QByteArray("f401"));
}

QTEST_GUILESS_MAIN(TestEmulatorBasics)
#include "tst_emulator_basics.moc"
