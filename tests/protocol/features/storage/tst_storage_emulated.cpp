// Firmware upgrade, user-data image and key-value storage end to end: the
// host features over the emulation transport into the emulated device.

#include "protocol/common/FeatureStacks.h"
#include "protocol/features/DeviceFirmwareUpgradeFeature.h"
#include "protocol/features/KeyValueStorageFeature.h"
#include "protocol/features/StorageFeature.h"
#include "protocol/wire/FrameCore.h"

#include <QTest>

using namespace Tandem;
using namespace TandemTest;

namespace {

quint16 crcOf(const QByteArray &data)
{
    return TD_crc16(0xFFFF, reinterpret_cast<const uint8_t *>(data.constData()), uint16_t(data.size()));
}

QByteArray pattern(int size, int seed)
{
    QByteArray data;
    for (int i = 0; i < size; ++i)
        data.append(char((i * 31 + seed) & 0xFF));
    return data;
}

struct DataRequest
{
    TD_DFU_McuIndex mcu;
    TD_DFU_ChunkSize chunkSize;
    TD_DFU_StartOffset startOffset;
    TD_DFU_DataLength dataLength;
};

// The DFU signals, delivered queued to the test thread.
class DfuEvents : public QObject
{
public:
    explicit DfuEvents(DeviceFirmwareUpgradeFeature *dfu)
    {
        connect(dfu, &DeviceFirmwareUpgradeFeature::dataRequest, this,
                [this](TD_DFU_McuIndex mcu, TD_DFU_ChunkSize chunk, TD_DFU_StartOffset start,
                       TD_DFU_DataLength length) { requests.append({mcu, chunk, start, length}); });
        connect(dfu, &DeviceFirmwareUpgradeFeature::errorOccurred, this,
                [this](TD_DFU_Error error) { lines << QStringLiteral("error %1").arg(toString(error)); });
        connect(dfu, &DeviceFirmwareUpgradeFeature::transferComplete, this,
                [this](TD_DFU_McuIndex mcu) { lines << QStringLiteral("transferComplete %1").arg(mcu); });
        connect(dfu, &DeviceFirmwareUpgradeFeature::validationComplete, this,
                [this](TD_DFU_McuIndex mcu) { lines << QStringLiteral("validationComplete %1").arg(mcu); });
        connect(dfu, &DeviceFirmwareUpgradeFeature::readyComplete, this, [this] { lines << "readyComplete"; });
        connect(dfu, &DeviceFirmwareUpgradeFeature::commitComplete, this, [this] { lines << "commitComplete"; });
        connect(dfu, &DeviceFirmwareUpgradeFeature::aborted, this, [this] { lines << "aborted"; });
        connect(dfu, &DeviceFirmwareUpgradeFeature::resumePointChanged, this,
                [this](TD_DFU_McuIndex mcu, TD_DFU_ResumePoint point) {
                    lines << QStringLiteral("resumePoint %1 %2").arg(mcu).arg(toString(point));
                });
    }
    bool waitFor(const QString &line) const
    {
        return TandemTest::waitUntil([&] { return lines.contains(line); });
    }

    QList<DataRequest> requests;
    QStringList lines;
};

// Announces the image and answers the device's data requests, chunk after
// chunk, until the device reports the transfer complete.
void transferImage(DeviceFirmwareUpgradeFeature *dfu, DfuEvents &events, TD_DFU_McuIndex mcu,
                   const QByteArray &image, quint16 checksum)
{
    events.requests.clear();
    QCOMPARE(finish(dfu->transfer(mcu, checksum, TD_DFU_DataLength(image.size()))), QString());
    QVERIFY(TandemTest::waitUntil([&] { return !events.requests.isEmpty(); }));
    const DataRequest request = events.requests.constFirst();
    QCOMPARE(request.mcu, mcu);
    QCOMPARE(request.startOffset, TD_DFU_StartOffset(0));
    QCOMPARE(request.dataLength, TD_DFU_DataLength(image.size()));
    QVERIFY(request.chunkSize > 0);
    for (qsizetype offset = request.startOffset; offset < qsizetype(request.dataLength); offset += request.chunkSize)
        QCOMPARE(finish(dfu->writeData(mcu, image.mid(offset, request.chunkSize))), QString());
    QVERIFY(events.waitFor(QStringLiteral("transferComplete %1").arg(mcu)));
}

} // namespace

class TestStorageEmulated : public QObject
{
    Q_OBJECT

private slots:
    void firmwareUpgrade()
    {
        EmulatedBench bench;
        QVERIFY(bench.session != 0);
        DeviceFirmwareUpgradeFeature *dfu = bench.facade->dfuFeature();
        DfuEvents events(dfu);

        const DfuResumePoints start = resultOf(dfu->sync(0x20240501, {0, 1}));
        QCOMPARE(start, (DfuResumePoints {{0, TD_DFU_ResumePoint_Transfer}, {1, TD_DFU_ResumePoint_Transfer}}));

        const QByteArray main = pattern(700, 1);
        const QByteArray radio = pattern(430, 2);
        transferImage(dfu, events, 0, main, crcOf(main));
        QCOMPARE(events.requests.constFirst().chunkSize, TD_DFU_ChunkSize(200));
        transferImage(dfu, events, 1, radio, crcOf(radio));
        QCOMPARE(bench.sentCount(TD_FeatureId_DFU, 3), 4 + 3);
        QVERIFY(events.lines.contains("resumePoint 0 Validate"));

        QCOMPARE(finish(dfu->validate(0)), QString());
        QCOMPARE(finish(dfu->validate(1)), QString());
        QVERIFY(events.waitFor("validationComplete 1"));
        QVERIFY(events.lines.contains("validationComplete 0"));
        QVERIFY(events.lines.contains("resumePoint 1 Ready"));

        // A later session learns where the upgrade stands.
        QCOMPARE(resultOf(dfu->sync(0x20240501, {1})), (DfuResumePoints {{1, TD_DFU_ResumePoint_Ready}}));

        QCOMPARE(finish(dfu->ready()), QString());
        QVERIFY(events.waitFor("readyComplete"));
        QVERIFY(events.lines.contains("resumePoint 0 Commit"));
        QCOMPARE(finish(dfu->commit()), QString());
        QVERIFY(events.waitFor("commitComplete"));
        QVERIFY(!events.lines.contains("error ValidationFailed"));
        QCOMPARE(resultOf(dfu->sync(1, {0, 1})),
                 (DfuResumePoints {{0, TD_DFU_ResumePoint_Transfer}, {1, TD_DFU_ResumePoint_Transfer}}));
    }

    void checksumMismatchThenAbort()
    {
        EmulatedBench bench;
        QVERIFY(bench.session != 0);
        DeviceFirmwareUpgradeFeature *dfu = bench.facade->dfuFeature();
        DfuEvents events(dfu);

        QCOMPARE(resultOf(dfu->sync(9, {0})), (DfuResumePoints {{0, TD_DFU_ResumePoint_Transfer}}));
        const QByteArray image = pattern(520, 3);
        transferImage(dfu, events, 0, image, quint16(crcOf(image) ^ 0x0100));

        // The command succeeds; the device reports the mismatch.
        QCOMPARE(finish(dfu->validate(0)), QString());
        QVERIFY(events.waitFor("error ValidationFailed"));
        QVERIFY(!events.lines.contains("validationComplete 0"));
        QCOMPARE(finish(dfu->ready()), QStringLiteral("InvalidStatusException{InvalidState}"));
        QCOMPARE(resultOf(dfu->sync(9, {0})), (DfuResumePoints {{0, TD_DFU_ResumePoint_Validate}}));

        events.lines.clear();
        QCOMPARE(finish(dfu->abort()), QString());
        QVERIFY(events.waitFor("aborted"));
        QCOMPARE(events.lines, (QStringList {"resumePoint 0 Transfer", "aborted"}));
        QCOMPARE(resultOf(dfu->sync(10, {0})), (DfuResumePoints {{0, TD_DFU_ResumePoint_Transfer}}));
    }

    void userDataImage()
    {
        EmulatedBench bench;
        QVERIFY(bench.session != 0);
        StorageFeature *storage = bench.facade->storageFeature();
        QCOMPARE(resultOf(storage->getStorageInfo()), 4096u);

        const QByteArray data = pattern(300, 4);
        QCOMPARE(finish(storage->writeAllUserData(data, 48)), QString());
        QCOMPARE(bench.sentCount(TD_FeatureId_Storage, 2), 1 + 7 + 1);
        QCOMPARE(resultOf(storage->readAllUserData(40)), data);
        QCOMPARE(bench.sentCount(TD_FeatureId_Storage, 3), 1 + 8 + 1);

        // One data byte changed behind the image's back.
        QCOMPARE(finish(storage->writeUserData(4 + 123, QByteArray(1, char(~data.at(123))))), QString());
        auto corrupted = storage->readAllUserData(64);
        QVERIFY(waitFor(corrupted));
        try {
            corrupted.waitForFinished();
            QFAIL("a corrupted image was handed out");
        } catch (const FileCorrupted &error) {
            QCOMPARE(error.actualChecksum(), crcOf(data)); // the stored one
            QVERIFY(error.expectedChecksum() != crcOf(data));
        }

        // Rewritten, it reads back again.
        QCOMPARE(finish(storage->writeAllUserData(data.left(10), 64)), QString());
        QCOMPARE(resultOf(storage->readAllUserData(64)), data.left(10));

        // Refused before anything is sent.
        const int writes = bench.sentCount(TD_FeatureId_Storage, 2);
        QCOMPARE(finish(storage->writeAllUserData(QByteArray(65531, 'x'), 64)),
                 QStringLiteral("ValueTooLong{length:65531,maxLength:65530}"));
        QCOMPARE(finish(storage->writeAllUserData(data, 0)),
                 QStringLiteral("InvalidChunkSize{chunkSize:0,dataSize:300}"));
        QCOMPARE(bench.sentCount(TD_FeatureId_Storage, 2), writes);

        // The device refuses zero-length writes, so an empty image fails there.
        QCOMPARE(finish(storage->writeAllUserData({}, 64)), QStringLiteral("InvalidStatusException{InvalidSize}"));
    }

    void keyValueEntries()
    {
        // Room for the count and three entries per GetEntries answer.
        EmulatedBench bench(14);
        QVERIFY(bench.session != 0);
        KeyValueStorageFeature *kv = bench.facade->keyValueStorageFeature();
        QObject receiver;
        QStringList events;
        connect(kv, &KeyValueStorageFeature::entryCreated, &receiver,
                [&](TD_SessionId s, TD_KeyValueStorage_Handle h) { events << QStringLiteral("created %1 %2").arg(s).arg(h); });
        connect(kv, &KeyValueStorageFeature::valueChanged, &receiver,
                [&](TD_SessionId s, TD_KeyValueStorage_Handle h, TD_KeyValueStorage_ValueSize size) {
                    events << QStringLiteral("changed %1 %2 %3").arg(s).arg(h).arg(size);
                });
        connect(kv, &KeyValueStorageFeature::entryDeleted, &receiver,
                [&](TD_SessionId s, TD_KeyValueStorage_Handle h) { events << QStringLiteral("deleted %1 %2").arg(s).arg(h); });

        QCOMPARE(finish(kv->getEntry(QStringLiteral("missing"), TD_KeyValueStorage_Flags_None)),
                 QStringLiteral("InvalidStatusException{InvalidParameter}"));
        QList<TD_KeyValueStorage_Handle> handles;
        for (int i = 0; i < 7; ++i) {
            const KeyValueEntry entry
                    = resultOf(kv->getEntry(QStringLiteral("key-%1").arg(i), TD_KeyValueStorage_Flags_Create));
            QCOMPARE(entry.valueSize, TD_KeyValueStorage_ValueSize(0));
            handles.append(entry.handle);
        }
        QCOMPARE(handles, (QList<TD_KeyValueStorage_Handle> {1, 2, 3, 4, 5, 6, 7}));
        QVERIFY(TandemTest::waitUntil([&] { return events.size() == 7; }));
        QCOMPARE(events.constLast(), QStringLiteral("created %1 7").arg(bench.session));
        QCOMPARE(resultOf(kv->getEntry(QStringLiteral("key-3"), TD_KeyValueStorage_Flags_Create)).handle,
                 TD_KeyValueStorage_Handle(4));
        QCOMPARE(resultOf(kv->getKey(4)), QStringLiteral("key-3"));

        // Values in chunks of 8 (write) and at most 12 (read; the answer room is 14).
        const QByteArray value = pattern(50, 5);
        events.clear();
        QCOMPARE(finish(kv->setFullValue(3, value, 8)), QString());
        QCOMPARE(bench.sentCount(TD_FeatureId_KeyValueStorage, 5), 7);
        QVERIFY(TandemTest::waitUntil([&] { return !events.isEmpty(); }));
        QCOMPARE(events, QStringList {QStringLiteral("changed %1 3 50").arg(bench.session)});
        QCOMPARE(resultOf(kv->getFullValue(3, 12, 50)), value);
        QCOMPARE(bench.sentCount(TD_FeatureId_KeyValueStorage, 4), 5);
        QCOMPARE(finish(kv->setFullValue(6, "tiny", 8)), QString());

        // Listed over three pages.
        const QList<KeyValueEntry> all = resultOf(kv->getAllEntries());
        QCOMPARE(bench.sentCount(TD_FeatureId_KeyValueStorage, 1), 3);
        QCOMPARE(all, (QList<KeyValueEntry> {{1, 0}, {2, 0}, {3, 50}, {4, 0}, {5, 0}, {6, 4}, {7, 0}}));

        events.clear();
        QCOMPARE(finish(kv->deleteEntry(3)), QString());
        QVERIFY(TandemTest::waitUntil([&] { return !events.isEmpty(); }));
        QCOMPARE(events, QStringList {QStringLiteral("deleted %1 3").arg(bench.session)});
        QCOMPARE(finish(kv->getFullValue(3, 12, 50)), QStringLiteral("InvalidStatusException{InvalidParameter}"));
        QCOMPARE(resultOf(kv->getAllEntries()),
                 (QList<KeyValueEntry> {{1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 4}, {7, 0}}));
    }
};

QTEST_MAIN(TestStorageEmulated)
#include "tst_storage_emulated.moc"
