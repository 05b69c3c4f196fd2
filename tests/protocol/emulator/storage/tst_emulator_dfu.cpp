// The emulated device's firmware upgrade module, driven with packets.

#include "protocol/common/EmulatorHarness.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<Note>)

namespace {

uint16_t crcOf(const QByteArray &data)
{
    return TD_crc16(0xFFFF, reinterpret_cast<const uint8_t *>(data.constData()), uint16_t(data.size()));
}

QByteArray transferParams(uint8_t mcu, uint16_t checksum, uint32_t size)
{
    QByteArray params;
    params.append(char(mcu));
    params.append(char(checksum & 0xFF)).append(char(checksum >> 8));
    for (int shift = 0; shift < 32; shift += 8)
        params.append(char((size >> shift) & 0xFF));
    return params;
}

QByteArray image(int size)
{
    QByteArray data;
    for (int i = 0; i < size; ++i)
        data.append(char((i * 7 + 3) & 0xFF));
    return data;
}

// Session 1 (active) and 2 (inactive) open; nothing recorded yet.
struct Device : TwoSessionDevice
{
    Device()
        : TwoSessionDevice(basicsDescription())
    {
    }

    Answer send(uint8_t command, const QByteArray &params = {}, bool fromActive = true)
    {
        return harness.request(fromActive ? active : inactive, ++requestId, TD_FeatureId_DFU, command, params);
    }
    QList<Note> notes() const { return ::notes(harness, TD_FeatureId_DFU); }
    void clear() { harness.clear(); }

    // Sync, Transfer and the whole image for MCU `mcu`, in chunks of 200.
    void transferImage(uint8_t mcu, const QByteArray &data, uint16_t checksum)
    {
        QCOMPARE(send(TD_DFU_Command_Transfer, transferParams(mcu, checksum, uint32_t(data.size()))).status,
                 TD_Status_Success);
        for (int offset = 0; offset < data.size(); offset += 200)
            QCOMPARE(send(TD_DFU_Command_WriteData, char(mcu) + data.mid(offset, 200)).status, TD_Status_Success);
    }

    uint8_t requestId = 0;
};

} // namespace

class TestEmulatorDfu : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<bool>("fromActive");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("warning");

        QTest::newRow("sync, inactive session") << int(TD_DFU_Command_Sync) << hex("07000000 01 00") << false << 9
                                                << "W: Sync failed. Current session is not active";
        QTest::newRow("sync, no index") << int(TD_DFU_Command_Sync) << hex("07000000 00") << true << 11
                                        << "W: Sync failed. Invalid size";
        QTest::newRow("sync, count disagrees")
                << int(TD_DFU_Command_Sync) << hex("07000000 02 00") << true << 11 << "W: Sync failed. Invalid size";
        QTest::newRow("sync, three MCUs") << int(TD_DFU_Command_Sync) << hex("07000000 03 00 01 00") << true << 5
                                          << "W: Sync failed. Invalid MCU count 3";
        QTest::newRow("sync, MCU 2") << int(TD_DFU_Command_Sync) << hex("07000000 02 00 02") << true << 5
                                     << "W: Sync failed. Invalid MCU index 2";
        QTest::newRow("transfer, size") << int(TD_DFU_Command_Transfer) << hex("00 0000") << true << 11
                                        << "W: Transfer failed. Invalid size";
        QTest::newRow("transfer, MCU 2") << int(TD_DFU_Command_Transfer) << transferParams(2, 1, 1) << true << 5
                                         << "W: Transfer failed. Invalid MCU index 2";
        QTest::newRow("write, nothing to write")
                << int(TD_DFU_Command_WriteData) << hex("00") << true << 11 << "W: Write data failed. Invalid size";
        QTest::newRow("write, no transfer announced")
                << int(TD_DFU_Command_WriteData) << hex("00 01") << true << 10 << "W: Write data failed. Invalid state";
        QTest::newRow("write, inactive session") << int(TD_DFU_Command_WriteData) << hex("00 01") << false << 9
                                                 << "W: Write data failed. Current session is not active";
        QTest::newRow("validate at Transfer") << int(TD_DFU_Command_Validate) << hex("01") << true << 10
                                              << "W: Validate failed. Invalid resume point 0";
        QTest::newRow("validate, size") << int(TD_DFU_Command_Validate) << hex("0100") << true << 11
                                        << "W: Validate failed. Invalid size";
        QTest::newRow("ready, size") << int(TD_DFU_Command_Ready) << hex("00") << true << 11
                                     << "W: Ready failed. Invalid size";
        QTest::newRow("commit, inactive session") << int(TD_DFU_Command_Commit) << QByteArray() << false << 9
                                                  << "W: Commit failed. Current session is not active";
        QTest::newRow("abort, size") << int(TD_DFU_Command_Abort) << hex("00") << true << 11
                                     << "W: Abort failed. Invalid size";
        QTest::newRow("unknown command") << 8 << QByteArray() << true << 3 << QString();
    }
    void refusals()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, params);
        QFETCH(bool, fromActive);
        QFETCH(int, status);
        QFETCH(QString, warning);
        Device device;
        const Answer answer = device.send(uint8_t(command), params, fromActive);
        QCOMPARE(int(answer.status), status);
        QCOMPARE(answer.payload, QByteArray());
        QCOMPARE(device.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
        QCOMPARE(device.notes(), QList<Note>());
    }

    void syncReportsResumePoints()
    {
        Device device;
        const Answer answer = device.send(TD_DFU_Command_Sync, hex("07000000 02 00 01"));
        QCOMPARE(answer.status, TD_Status_Success);
        QCOMPARE(answer.payload, hex("07000000 02 00 00"));
        QVERIFY(device.harness.log.contains(QStringLiteral("I: Sync. Upgrade Id 7")));
        // Both MCUs are now in use: Ready waits for them.
        QCOMPARE(device.send(TD_DFU_Command_Ready).status, TD_Status_InvalidState);
        QVERIFY(device.warnings().contains(QStringLiteral("W: Ready failed. Invalid resume point 0")));
    }

    void transferInChunks()
    {
        Device device;
        QCOMPARE(device.send(TD_DFU_Command_Sync, hex("01000000 01 00")).status, TD_Status_Success);
        const QByteArray data = image(450);
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(0, crcOf(data), 450)).status, TD_Status_Success);
        // Only the requesting session hears of it.
        QCOMPARE(device.notes(),
                 (QList<Note> {{device.active, TD_DFU_Notification_DataRequest, hex("00 c800 00000000 c2010000")}}));
        QVERIFY(device.harness.log.contains(
                QStringLiteral("I: Notify data request. MCU index 0, chunk size 200, start offset 0, data length 450")));
        device.clear();

        QCOMPARE(device.send(TD_DFU_Command_WriteData, char(0) + data.mid(0, 200)).status, TD_Status_Success);
        QCOMPARE(device.send(TD_DFU_Command_WriteData, char(0) + data.mid(200, 200)).status, TD_Status_Success);
        QCOMPARE(device.notes(), QList<Note>());
        // Past the end: refused, nothing counted.
        QCOMPARE(device.send(TD_DFU_Command_WriteData, char(0) + data.mid(400, 50) + 'x').status,
                 TD_Status_InvalidSize);
        QCOMPARE(device.send(TD_DFU_Command_WriteData, char(0) + data.mid(400, 50)).status, TD_Status_Success);
        QCOMPARE(device.notes(), (QList<Note> {{device.active, TD_DFU_Notification_ResumePointChanged, hex("00 01")},
                                               {device.active, TD_DFU_Notification_TransferComplete, hex("00")}}));

        // At Validate now: another Transfer and more data are refused.
        device.clear();
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(0, 1, 1)).status, TD_Status_InvalidState);
        QCOMPARE(device.warnings(), QStringList {"W: Transfer failed. Invalid resume point 1"});
    }

    void secondTransferBeforeReset()
    {
        Device device;
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(1, 0x1234, 300)).status, TD_Status_Success);
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(1, 0x1234, 300)).status, TD_Status_InvalidState);
        QCOMPARE(device.warnings(), QStringList {"W: Transfer failed. Invalid state"});
    }

    void validation_data()
    {
        QTest::addColumn<bool>("matching");
        QTest::newRow("checksum matches") << true;
        QTest::newRow("checksum differs") << false;
    }
    void validation()
    {
        QFETCH(bool, matching);
        Device device;
        QCOMPARE(device.send(TD_DFU_Command_Sync, hex("01000000 01 01")).status, TD_Status_Success);
        const QByteArray data = image(333);
        device.transferImage(1, data, matching ? crcOf(data) : uint16_t(crcOf(data) ^ 1));
        device.clear();

        // The command succeeds either way.
        QCOMPARE(device.send(TD_DFU_Command_Validate, hex("01")).status, TD_Status_Success);
        if (matching) {
            QCOMPARE(device.notes(),
                     (QList<Note> {{device.active, TD_DFU_Notification_ResumePointChanged, hex("01 02")},
                                   {device.active, TD_DFU_Notification_ValidationComplete, hex("01")}}));
            QCOMPARE(device.send(TD_DFU_Command_Sync, hex("01000000 01 01")).payload, hex("01000000 01 02"));
        } else {
            QCOMPARE(device.notes(), (QList<Note> {{device.active, TD_DFU_Notification_ErrorOccurred, hex("05")}}));
            QCOMPARE(device.warnings(),
                     QStringList {QStringLiteral("W: Validate failed. MCU index 1, expected checksum %1, actual checksum %2")
                                          .arg(crcOf(data) ^ 1)
                                          .arg(crcOf(data))});
            // Still at Validate: Ready waits.
            QCOMPARE(device.send(TD_DFU_Command_Ready).status, TD_Status_InvalidState);
            QVERIFY(device.warnings().contains(QStringLiteral("W: Ready failed. Invalid resume point 1")));
        }
    }

    void readyAndCommitBothMcus()
    {
        Device device;
        QCOMPARE(device.send(TD_DFU_Command_Sync, hex("01000000 02 00 01")).status, TD_Status_Success);
        const QByteArray first = image(250);
        const QByteArray second = image(20);
        device.transferImage(0, first, crcOf(first));
        device.transferImage(1, second, crcOf(second));
        QCOMPARE(device.send(TD_DFU_Command_Commit).status, TD_Status_InvalidState); // not ready yet
        QCOMPARE(device.send(TD_DFU_Command_Validate, hex("00")).status, TD_Status_Success);
        QCOMPARE(device.send(TD_DFU_Command_Validate, hex("01")).status, TD_Status_Success);
        device.clear();

        QCOMPARE(device.send(TD_DFU_Command_Ready).status, TD_Status_Success);
        QCOMPARE(device.notes(), (QList<Note> {{device.active, TD_DFU_Notification_ResumePointChanged, hex("00 03")},
                                               {device.active, TD_DFU_Notification_ResumePointChanged, hex("01 03")},
                                               {device.active, TD_DFU_Notification_ReadyComplete, QByteArray()}}));
        device.clear();
        QCOMPARE(device.send(TD_DFU_Command_Commit).status, TD_Status_Success);
        QCOMPARE(device.notes(), (QList<Note> {{device.active, TD_DFU_Notification_ResumePointChanged, hex("00 00")},
                                               {device.active, TD_DFU_Notification_ResumePointChanged, hex("01 00")},
                                               {device.active, TD_DFU_Notification_CommitComplete, QByteArray()}}));
        // Reset: a new upgrade can start on both.
        QCOMPARE(device.send(TD_DFU_Command_Sync, hex("02000000 02 00 01")).payload, hex("02000000 02 00 00"));
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(0, crcOf(first), 250)).status, TD_Status_Success);
    }

    void mcuNotInUseDoesNotBlockReady()
    {
        Device device;
        QCOMPARE(device.send(TD_DFU_Command_Sync, hex("01000000 01 00")).status, TD_Status_Success);
        const QByteArray data = image(10);
        device.transferImage(0, data, crcOf(data));
        QCOMPARE(device.send(TD_DFU_Command_Validate, hex("00")).status, TD_Status_Success);
        device.clear();
        QCOMPARE(device.send(TD_DFU_Command_Ready).status, TD_Status_Success);
        QCOMPARE(device.notes(), (QList<Note> {{device.active, TD_DFU_Notification_ResumePointChanged, hex("00 03")},
                                               {device.active, TD_DFU_Notification_ReadyComplete, QByteArray()}}));
    }

    void abort()
    {
        Device device;
        QCOMPARE(device.send(TD_DFU_Command_Sync, hex("01000000 02 00 01")).status, TD_Status_Success);
        device.clear();
        QCOMPARE(device.send(TD_DFU_Command_Abort).status, TD_Status_Success);
        QCOMPARE(device.notes(), (QList<Note> {{device.active, TD_DFU_Notification_Aborted, QByteArray()}}));

        // Mid-upgrade: only the MCU that moved reports its reset.
        QCOMPARE(device.send(TD_DFU_Command_Sync, hex("01000000 02 00 01")).status, TD_Status_Success);
        const QByteArray data = image(5);
        device.transferImage(1, data, crcOf(data));
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(0, 9, 100)).status, TD_Status_Success);
        device.clear();
        QCOMPARE(device.send(TD_DFU_Command_Abort).status, TD_Status_Success);
        QCOMPARE(device.notes(), (QList<Note> {{device.active, TD_DFU_Notification_ResumePointChanged, hex("01 00")},
                                               {device.active, TD_DFU_Notification_Aborted, QByteArray()}}));
        // Both slots are fresh again.
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(0, 9, 100)).status, TD_Status_Success);
    }

    void emptyTransfer()
    {
        Device device;
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(0, 0, 0)).status, TD_Status_Success);
        QCOMPARE(device.notes(),
                 (QList<Note> {{device.active, TD_DFU_Notification_DataRequest, hex("00 0000 00000000 00000000")}}));
        QCOMPARE(device.send(TD_DFU_Command_WriteData, hex("00 01")).status, TD_Status_InvalidState);
        // Nothing was announced that blocks it: a checksum of 0 with size 0.
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(0, 0, 4)).status, TD_Status_Success);

        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(1, 5, 0)).status, TD_Status_Success);
        QCOMPARE(device.send(TD_DFU_Command_Transfer, transferParams(1, 0, 4)).status, TD_Status_InvalidState);
    }
};

QTEST_MAIN(TestEmulatorDfu)
#include "tst_emulator_dfu.moc"
