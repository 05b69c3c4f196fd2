// The emulated device's key-value storage module, driven with packets.

#include "protocol/common/EmulatorHarness.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<Note>)

namespace {

QByteArray entryParams(const QByteArray &key, uint8_t flags)
{
    return char(key.size()) + key + char(flags);
}

QByteArray setParams(uint16_t handle, uint16_t valueSize, uint16_t offset, const QByteArray &chunk)
{
    return u16(handle) + u16(valueSize) + u16(offset) + chunk;
}

QByteArray getParams(uint16_t handle, uint16_t offset, uint16_t size)
{
    return u16(handle) + u16(offset) + u16(size);
}

// Session 1 (active) and 2 (inactive) open; nothing recorded yet.
struct Device : TwoSessionDevice
{
    Device()
        : TwoSessionDevice(basicsDescription())
    {
    }

    Answer send(uint8_t command, const QByteArray &params = {}, bool fromActive = true, uint16_t capacity = 512)
    {
        return harness.request(fromActive ? active : inactive, ++requestId, TD_FeatureId_KeyValueStorage, command,
                               params, capacity);
    }
    // The handle of a new entry.
    uint16_t create(const QByteArray &key)
    {
        const Answer answer = send(TD_KeyValueStorage_Command_GetEntry, entryParams(key, 1));
        return answer.status == TD_Status_Success ? uint16_t(uint8_t(answer.payload[0]) | uint8_t(answer.payload[1]) << 8)
                                                  : 0;
    }
    QList<Note> notes() const { return ::notes(harness, TD_FeatureId_KeyValueStorage); }
    void clear() { harness.clear(); }

    uint8_t requestId = 0;
};

} // namespace

class TestEmulatorKeyValueStorage : public QObject
{
    Q_OBJECT

private slots:
    void findOrCreate()
    {
        Device device;
        Answer answer = device.send(TD_KeyValueStorage_Command_GetEntry, entryParams("k1", 0));
        QCOMPARE(answer.status, TD_Status_InvalidParameter);
        QCOMPARE(device.warnings(), QStringList {"W: Get entry failed. Key not found"});

        // A new key needs the active session.
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntry, entryParams("k1", 1), false).status,
                 TD_Status_NotActive);
        QCOMPARE(device.notes(), QList<Note>());

        answer = device.send(TD_KeyValueStorage_Command_GetEntry, entryParams("k1", 1));
        QCOMPARE(answer.status, TD_Status_Success);
        QCOMPARE(answer.payload, hex("0100 0000"));
        // Every open session hears of it, the active one first.
        const QByteArray created = char(device.active) + hex("0100");
        QCOMPARE(device.notes(),
                 (QList<Note> {{device.active, TD_KeyValueStorage_Notification_EntryCreated, created},
                               {device.inactive, TD_KeyValueStorage_Notification_EntryCreated, created}}));
        QVERIFY(device.harness.log.contains(QStringLiteral("I: Notify entry created. SessionId 1, handle 1")));

        // Found again, also by an inactive session with the create flag.
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntry, entryParams("k1", 0)).payload, hex("0100 0000"));
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntry, entryParams("k1", 1), false).payload,
                 hex("0100 0000"));
        // Same bytes only: a longer key is another key.
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntry, entryParams("k10", 0)).status,
                 TD_Status_InvalidParameter);
    }

    void requestSizes_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("warning");
        QTest::newRow("entries") << int(TD_KeyValueStorage_Command_GetEntries) << hex("00") << 11
                                 << "W: Get entries failed. Invalid size";
        QTest::newRow("entry, length only")
                << int(TD_KeyValueStorage_Command_GetEntry) << hex("00") << 11 << "W: Get entry failed. Invalid size";
        QTest::newRow("entry, no flags") << int(TD_KeyValueStorage_Command_GetEntry) << hex("02 6b31") << 11
                                         << "W: Get entry failed. Invalid size";
        QTest::newRow("key") << int(TD_KeyValueStorage_Command_GetKey) << hex("010000") << 11
                             << "W: Get key failed. Invalid size";
        QTest::newRow("key, unknown handle")
                << int(TD_KeyValueStorage_Command_GetKey) << hex("0900") << 5 << "W: Get key failed. Invalid parameter";
        QTest::newRow("value") << int(TD_KeyValueStorage_Command_GetValue) << hex("0100 0000") << 11
                               << "W: Get value failed. Invalid size";
        QTest::newRow("set, no chunk") << int(TD_KeyValueStorage_Command_SetValue) << setParams(1, 4, 0, {}) << 11
                                       << "W: Set entry failed. Invalid size";
        QTest::newRow("set, unknown handle") << int(TD_KeyValueStorage_Command_SetValue) << setParams(9, 4, 0, "ab")
                                             << 5 << "W: Set value failed. Invalid parameter";
        QTest::newRow("delete") << int(TD_KeyValueStorage_Command_DeleteEntry) << hex("01") << 11
                                << "W: Delete entry failed. Invalid size";
        QTest::newRow("delete, unknown handle") << int(TD_KeyValueStorage_Command_DeleteEntry) << hex("0900") << 5
                                                << "W: Delete entry failed. Invalid parameter";
        QTest::newRow("unknown command") << 7 << QByteArray() << 3 << QString();
    }
    void requestSizes()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, params);
        QFETCH(int, status);
        QFETCH(QString, warning);
        Device device;
        const Answer answer = device.send(uint8_t(command), params);
        QCOMPARE(int(answer.status), status);
        QCOMPARE(answer.payload, QByteArray());
        QCOMPARE(device.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
        QCOMPARE(device.notes(), QList<Note>());
    }

    void handlesRiseAfterDeletion()
    {
        Device device;
        QCOMPARE(device.create("a"), uint16_t(1));
        QCOMPARE(device.create("b"), uint16_t(2));
        QCOMPARE(device.create("c"), uint16_t(3));
        device.clear();
        QCOMPARE(device.send(TD_KeyValueStorage_Command_DeleteEntry, u16(2), false).status, TD_Status_NotActive);
        QCOMPARE(device.send(TD_KeyValueStorage_Command_DeleteEntry, u16(2)).status, TD_Status_Success);
        const QByteArray deleted = char(device.active) + hex("0200");
        QCOMPARE(device.notes(),
                 (QList<Note> {{device.active, TD_KeyValueStorage_Notification_EntryDeleted, deleted},
                               {device.inactive, TD_KeyValueStorage_Notification_EntryDeleted, deleted}}));
        QCOMPARE(device.create("d"), uint16_t(4));
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetKey, u16(4)).payload, hex("01 64"));
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetKey, u16(2)).status, TD_Status_InvalidParameter);
    }

    void valueInChunks()
    {
        Device device;
        const uint16_t handle = device.create("volume");
        device.clear();
        QCOMPARE(device.send(TD_KeyValueStorage_Command_SetValue, setParams(handle, 10, 0, "012345"), false).status,
                 TD_Status_NotActive);
        QCOMPARE(device.send(TD_KeyValueStorage_Command_SetValue, setParams(handle, 10, 0, "012345")).status,
                 TD_Status_Success);
        QCOMPARE(device.notes(), QList<Note>());
        QCOMPARE(device.send(TD_KeyValueStorage_Command_SetValue, setParams(handle, 10, 6, "6789")).status,
                 TD_Status_Success);
        const QByteArray changed = char(device.active) + u16(handle) + u16(10);
        QCOMPARE(device.notes(),
                 (QList<Note> {{device.active, TD_KeyValueStorage_Notification_ValueChanged, changed},
                               {device.inactive, TD_KeyValueStorage_Notification_ValueChanged, changed}}));
        QVERIFY(device.harness.log.contains(QStringLiteral("I: Set value. ChunkOffset 6, ChunkSize 4, ValueSize 10")));

        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntry, entryParams("volume", 0)).payload,
                 u16(handle) + u16(10));
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetValue, getParams(handle, 0, 10)).payload,
                 QByteArray("0123456789"));
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetValue, getParams(handle, 7, 3), false).payload,
                 QByteArray("789"));

        // Past the value size: refused, value unchanged.
        device.clear();
        QCOMPARE(device.send(TD_KeyValueStorage_Command_SetValue, setParams(handle, 10, 8, "abc")).status,
                 TD_Status_InvalidSize);
        QCOMPARE(device.warnings(), QStringList {"W: Set entry failed. Invalid size"});
        // A later chunk beyond what its first chunk began is refused too.
        QCOMPARE(device.send(TD_KeyValueStorage_Command_SetValue, setParams(handle, 20, 12, "abc")).status,
                 TD_Status_InvalidState);
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetValue, getParams(handle, 0, 10)).payload,
                 QByteArray("0123456789"));

        // Offset 0 starts the value anew.
        QCOMPARE(device.send(TD_KeyValueStorage_Command_SetValue, setParams(handle, 3, 0, "xyz")).status,
                 TD_Status_Success);
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetValue, getParams(handle, 0, 3)).payload, QByteArray("xyz"));
    }

    void getValueRanges_data()
    {
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("warning");
        QTest::newRow("size 0") << getParams(1, 0, 0) << 512 << "W: Get value failed. Invalid parameter";
        QTest::newRow("one past the end") << getParams(1, 2, 9) << 512 << "W: Get value failed. Invalid parameter";
        QTest::newRow("unknown handle") << getParams(7, 0, 1) << 512 << "W: Get value failed. Invalid parameter";
        QTest::newRow("answer does not fit") << getParams(1, 0, 10) << 8
                                             << "W: Get value failed. Invalid response buffer";
    }
    void getValueRanges()
    {
        QFETCH(QByteArray, params);
        QFETCH(int, capacity);
        QFETCH(QString, warning);
        Device device;
        QCOMPARE(device.create("v"), uint16_t(1));
        QCOMPARE(device.send(TD_KeyValueStorage_Command_SetValue, setParams(1, 10, 0, "0123456789")).status,
                 TD_Status_Success);
        device.clear();
        const Answer answer = device.send(TD_KeyValueStorage_Command_GetValue, params, true, uint16_t(capacity));
        QCOMPARE(answer.status, TD_Status_InvalidParameter);
        QCOMPARE(device.warnings(), QStringList {warning});
    }

    void pagedListing()
    {
        Device device;
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntries, u16(0)).payload, hex("0000"));
        for (const char *key : {"a", "b", "c"})
            device.create(key);
        QCOMPARE(device.send(TD_KeyValueStorage_Command_SetValue, setParams(2, 5, 0, "hello")).status,
                 TD_Status_Success);

        // Room for the count and two whole entries.
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntries, u16(0), true, 11).payload,
                 hex("0300 0100 0000 0200 0500"));
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntries, u16(2), false, 11).payload, hex("0300 0300 0000"));
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntries, u16(3)).payload, hex("0300"));
        QCOMPARE(device.send(TD_KeyValueStorage_Command_GetEntries, u16(4)).status, TD_Status_InvalidParameter);
        QVERIFY(device.warnings().contains(QStringLiteral("W: Get entries failed. Invalid parameter")));
    }
};

QTEST_MAIN(TestEmulatorKeyValueStorage)
#include "tst_emulator_keyvaluestorage.moc"
