// The storage feature against a scripted device: the three commands, and the
// user-data image (header, chunked data, CRC-16/MODBUS) with its refusals.

#include "protocol/common/FeatureBench.h"

#include "protocol/features/StorageFeature.h"
#include "protocol/wire/Payload.h"

#include <QTest>

#include <memory>
#include <mutex>

using namespace Tandem;
using namespace TandemTest;

namespace {

// A user-data area kept by the test; ReadUserData answers from it and
// WriteUserData changes it. Optionally cut the answer to one read short.
struct FakeArea
{
    explicit FakeArea(FeatureBench &bench, QByteArray initial = QByteArray(256, '\0'))
        : bytes(std::make_shared<QByteArray>(std::move(initial)))
        , lock(std::make_shared<std::mutex>())
    {
        auto area = bytes;
        auto guard = lock;
        auto shortRead = shortenRead;
        bench.answer([area, guard, shortRead](const Request &r, int) {
            std::lock_guard locked(*guard);
            PayloadReader reader(r.params);
            if (r.commandId == TD_Storage_Command_ReadUserData) {
                const quint16 offset = reader.readU16();
                const quint16 size = reader.readU16();
                QByteArray data = area->mid(offset, size);
                if (*shortRead >= 0 && offset == *shortRead)
                    data.chop(1);
                return Reply {TD_Status_Success, data};
            }
            if (r.commandId == TD_Storage_Command_WriteUserData) {
                const quint16 offset = reader.readU16();
                const quint16 length = reader.readU16();
                area->replace(offset, length, reader.readRaw(length));
            }
            return Reply {};
        });
    }
    QByteArray snapshot() const
    {
        std::lock_guard locked(*lock);
        return *bytes;
    }
    void put(int offset, const QByteArray &data)
    {
        std::lock_guard locked(*lock);
        bytes->replace(offset, data.size(), data);
    }

    std::shared_ptr<QByteArray> bytes;
    std::shared_ptr<std::mutex> lock;
    std::shared_ptr<int> shortenRead = std::make_shared<int>(-1); // offset whose reply loses a byte
};

// (offset, size) of every ReadUserData, (offset, data) of every WriteUserData.
QList<QPair<int, QByteArray>> transfers(const FeatureBench &bench)
{
    QList<QPair<int, QByteArray>> result;
    for (const Request &request : bench.requests()) {
        PayloadReader reader(request.params);
        const int offset = reader.readU16();
        if (request.commandId == TD_Storage_Command_ReadUserData) {
            result.append({offset, QByteArray::number(reader.readU16())});
        } else if (request.commandId == TD_Storage_Command_WriteUserData) {
            const quint16 length = reader.readU16();
            result.append({offset, reader.readRaw(length)});
        }
    }
    return result;
}

QByteArray image(const QByteArray &data, const QByteArray &checksum)
{
    PayloadWriter writer;
    writer.write(quint32(data.size())).writeRaw(data).writeRaw(checksum);
    return writer.data();
}

using Transfers = QList<QPair<int, QByteArray>>;

} // namespace

class TestStorageFeature : public QObject
{
    Q_OBJECT

private slots:
    void storageInfo_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<uint>("size");
        QTest::addColumn<QString>("failure");
        QTest::newRow("four bytes") << hex("00100000") << 4096u << QString();
        QTest::newRow("longer") << hex("00010000 ff") << 256u << QString();
        QTest::newRow("high bit set") << hex("ffffffff") << 4294967295u << QString();
        QTest::newRow("three bytes") << hex("001000") << 0u << "InvalidPacketSize{}";
    }
    void storageInfo()
    {
        QFETCH(QByteArray, reply);
        QFETCH(uint, size);
        QFETCH(QString, failure);
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        bench.answerAll(reply);
        auto info = bench.facade->storageFeature()->getStorageInfo();
        QCOMPARE(finish(info), failure);
        if (failure.isEmpty())
            QCOMPARE(info.result(), size);
        QCOMPARE(bench.sentParams(), QList<QByteArray> {QByteArray()});
    }

    void singleCommands()
    {
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        StorageFeature *storage = bench.facade->storageFeature();

        bench.answerAll(hex("ee"));
        QCOMPARE(finish(storage->writeUserData(0x0102, "abc")), QString());
        QCOMPARE(finish(storage->writeUserData(7, {})), QString());
        QCOMPARE(bench.sentParams(), (QList<QByteArray> {hex("0201 0300 616263"), hex("0700 0000")}));

        // More than the 16-bit length can say: nothing goes out.
        QCOMPARE(finish(storage->writeUserData(0, QByteArray(65536, 'x'))),
                 QStringLiteral("ValueTooLong{length:65536,maxLength:65535}"));
        QCOMPARE(bench.requests().size(), 2);
    }

    void readReply_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("failure");
        QTest::newRow("exact") << 3 << hex("010203") << hex("010203") << QString();
        QTest::newRow("longer: first bytes only") << 2 << hex("010203") << hex("0102") << QString();
        QTest::newRow("size 0") << 0 << QByteArray() << QByteArray() << QString();
        QTest::newRow("shorter: not padded") << 4 << hex("010203") << QByteArray() << "InvalidPacketSize{}";
    }
    void readReply()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, data);
        QFETCH(QString, failure);
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        bench.answerAll(reply);
        auto read = bench.facade->storageFeature()->readUserData(9, quint16(size));
        QCOMPARE(finish(read), failure);
        if (failure.isEmpty())
            QCOMPARE(read.result(), data);
        PayloadWriter expected;
        expected.write(quint16(9)).write(quint16(size));
        QCOMPARE(bench.sentParams(), QList<QByteArray> {expected.data()});
    }

    void writeImage_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<Transfers>("expected");

        // CRC-16/MODBUS of "123456789" is 0x4B37.
        QTest::newRow("check string in chunks of 4")
                << QByteArray("123456789") << 4
                << Transfers {{0, hex("09000000")}, {4, "1234"}, {8, "5678"}, {12, "9"}, {13, hex("374b")}};
        QTest::newRow("one chunk when it is large enough")
                << QByteArray("123456789") << 9 << Transfers {{0, hex("09000000")}, {4, "123456789"}, {13, hex("374b")}};
        QTest::newRow("empty image")
                << QByteArray() << 4 << Transfers {{0, hex("00000000")}, {4, QByteArray()}, {4, hex("ffff")}};
        QTest::newRow("empty image, chunk size 0")
                << QByteArray() << 0 << Transfers {{0, hex("00000000")}, {4, QByteArray()}, {4, hex("ffff")}};
    }
    void writeImage()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, chunkSize);
        QFETCH(Transfers, expected);
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        FakeArea area(bench);
        QCOMPARE(finish(bench.facade->storageFeature()->writeAllUserData(data, quint16(chunkSize))), QString());
        QCOMPARE(transfers(bench), expected);
    }

    void imageRoundTrip()
    {
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        FakeArea area(bench);
        StorageFeature *storage = bench.facade->storageFeature();
        const QByteArray data = QByteArray("user data image, ").repeated(5);
        QCOMPARE(finish(storage->writeAllUserData(data, 16)), QString());
        bench.device->clearRequests();

        auto read = storage->readAllUserData(16);
        QCOMPARE(finish(read), QString());
        QCOMPARE(read.result(), data);
        // Header, ceil(85 / 16) = 6 data chunks, checksum.
        QCOMPARE(bench.requests().size(), 8);
    }

    void readImage_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<Transfers>("expected");
        QTest::addColumn<QString>("failure");

        const QByteArray ten("0123456789");
        QTest::newRow("ten bytes in chunks of 4")
                << image(ten, hex("ffff")) << 4
                << Transfers {{0, "4"}, {4, "4"}, {8, "4"}, {12, "2"}, {14, "2"}}
                << "FileCorrupted{expectedChecksum:17229,expectedChecksum:65535}"; // computed 0x434D, stored 0xFFFF
        QTest::newRow("ten bytes, checksum matches")
                << image(ten, hex("4d43")) << 4
                << Transfers {{0, "4"}, {4, "4"}, {8, "4"}, {12, "2"}, {14, "2"}} << QString();
        QTest::newRow("ten bytes, one chunk") << image(ten, hex("4d43")) << 64
                                              << Transfers {{0, "4"}, {4, "10"}, {14, "2"}} << QString();
        QTest::newRow("empty image") << image({}, hex("ffff")) << 4
                                     << Transfers {{0, "4"}, {4, "0"}, {4, "2"}} << QString();
        QTest::newRow("empty image, chunk size 0")
                << image({}, hex("ffff")) << 0 << Transfers {{0, "4"}, {4, "0"}, {4, "2"}} << QString();
        QTest::newRow("chunk size 0 with data")
                << image(ten, hex("0000")) << 0 << Transfers {{0, "4"}, {4, "0"}}
                << "UnexpectedDataSize{expected:10,actual:0}";
        QTest::newRow("header too large for 16-bit offsets")
                << hex("fbff0000") << 4 << Transfers {{0, "4"}} << "UnexpectedDataSize{expected:65530,actual:65531}";
        QTest::newRow("header far too large")
                << hex("00000100") << 4 << Transfers {{0, "4"}} << "UnexpectedDataSize{expected:65530,actual:65536}";
    }
    void readImage()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, chunkSize);
        QFETCH(Transfers, expected);
        QFETCH(QString, failure);
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        QByteArray area(64, '\0');
        area.replace(0, stored.size(), stored);
        FakeArea fake(bench, area);
        auto read = bench.facade->storageFeature()->readAllUserData(quint16(chunkSize));
        QCOMPARE(finish(read), failure);
        if (failure.isEmpty())
            QCOMPARE(read.result(), stored.mid(4, stored.size() - 6));
        QCOMPARE(transfers(bench), expected);
    }

    void corruptedImage()
    {
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        FakeArea area(bench);
        StorageFeature *storage = bench.facade->storageFeature();
        QCOMPARE(finish(storage->writeAllUserData("123456789", 4)), QString());
        QCOMPARE(area.snapshot().mid(13, 2), hex("374b"));

        area.put(6, "X");
        auto read = storage->readAllUserData(4);
        QVERIFY(TandemTest::waitFor(read));
        try {
            read.waitForFinished();
            QFAIL("a corrupted image was handed out");
        } catch (const FileCorrupted &corrupted) {
            QCOMPARE(corrupted.actualChecksum(), quint16(0x4b37));
            QVERIFY(corrupted.expectedChecksum() != 0x4b37);
        }
    }

    void shortRepliesFail_data()
    {
        QTest::addColumn<int>("shortOffset");
        QTest::newRow("header") << 0;
        QTest::newRow("data chunk") << 8;
        QTest::newRow("checksum") << 14;
    }
    void shortRepliesFail()
    {
        QFETCH(int, shortOffset);
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        FakeArea area(bench, image("0123456789", hex("4d43")) + QByteArray(16, '\0'));
        *area.shortenRead = shortOffset;
        QCOMPARE(finish(bench.facade->storageFeature()->readAllUserData(4)), QStringLiteral("InvalidPacketSize{}"));
        // Nothing after the short reply.
        QCOMPARE(transfers(bench).constLast().first, shortOffset);
    }

    void refusedWrites_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<QString>("failure");
        QTest::newRow("largest image is fine, chunk 0 is not")
                << QByteArray(65530, 'a') << 0 << "InvalidChunkSize{chunkSize:0,dataSize:65530}";
        QTest::newRow("one byte too many")
                << QByteArray(65531, 'a') << 4096 << "ValueTooLong{length:65531,maxLength:65530}";
        QTest::newRow("beyond 16 bits") << QByteArray(70000, 'a') << 4096 << "ValueTooLong{length:70000,maxLength:65530}";
        QTest::newRow("chunk size 0") << QByteArray("abc") << 0 << "InvalidChunkSize{chunkSize:0,dataSize:3}";
    }
    void refusedWrites()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, chunkSize);
        QFETCH(QString, failure);
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        bench.answerAll();
        auto written = bench.facade->storageFeature()->writeAllUserData(data, quint16(chunkSize));
        // Refused at the call, not after a request.
        QVERIFY(written.isFinished());
        QCOMPARE(finish(written), failure);
        bench.settle();
        QCOMPARE(bench.requests().size(), 0);
    }

    void failedChunkEndsTheWrite()
    {
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        bench.answer([](const Request &, int index) {
            return Reply {index == 2 ? TD_Status_InvalidParameter : TD_Status_Success, {}};
        });
        QCOMPARE(finish(bench.facade->storageFeature()->writeAllUserData("0123456789", 4)),
                 QStringLiteral("InvalidStatusException{InvalidParameter}"));
        bench.settle();
        QCOMPARE(bench.requests().size(), 3); // header, two chunks; no third chunk, no checksum
    }

    void logLines()
    {
        LogCapture log({QStringLiteral("tandem.storage")}, true);
        FeatureBench bench(TD_FeatureId_Storage);
        QVERIFY(bench.opened);
        StorageFeature *storage = bench.facade->storageFeature();
        bench.answerAll(hex("00100000"));
        QCOMPARE(finish(storage->getStorageInfo()), QString());
        QCOMPARE(finish(storage->writeUserData(0, "abc")), QString());
        QCOMPARE(finish(storage->readUserData(4, 2)), QString());
        bench.notify(3, hex("00"));
        QVERIFY(log.waitFor("tandem.storage: Invalid notification id 3"));
        const QStringList expected = {
            "tandem.storage: Request GetStorageInfo",
            "tandem.storage: GetStorageInfo succeed. Size:4096",
            "tandem.storage: Request WriteUserData. Offset: 0 Data 3 bytes: \"616263\"",
            "tandem.storage: WriteUserData succeed",
            "tandem.storage: Request ReadUserData. Offset: 4  Size: 2",
            "tandem.storage: ReadUserData succeed. Data:\"0010\"",
            "tandem.storage: Invalid notification id 3",
        };
        QCOMPARE(log.lines(), expected);
    }
};

QTEST_MAIN(TestStorageFeature)
#include "tst_storagefeature.moc"
