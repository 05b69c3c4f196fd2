#include "protocol/wire/FrameCore.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TD_ReportLengthMode)
Q_DECLARE_METATYPE(TD_ErrorCode)

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

TD_Buffer view(QByteArray &bytes)
{
    return TD_Buffer{reinterpret_cast<uint8_t *>(bytes.data()), uint16_t(bytes.size())};
}

// The CRC one bit at a time, as the polynomial defines it.
uint16_t bitwiseCrc(uint16_t crc, const QByteArray &bytes)
{
    for (const char byte : bytes) {
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

QByteArray counting(int size, int start = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((start + i) & 0xFF);
    return bytes;
}

// One frame-core context with its log lines collected.
struct Core
{
    Core(uint16_t slotCount, uint16_t queue, uint16_t inFrame, uint16_t outFrame)
        : core(TD_FrameCore_create(this, slotCount, queue, inFrame, outFrame, &Core::collect))
    {
        log.clear(); // "D: Constructed"
    }
    ~Core() { TD_FrameCore_destroy(core); }
    Core(const Core &) = delete;
    Core &operator=(const Core &) = delete;

    static void collect(void *self, const char *line)
    {
        static_cast<Core *>(self)->log.append(QString::fromLatin1(line));
    }

    TD_ErrorCode send(TD_SessionId session, uint8_t requestId, TD_FeatureId feature, TD_CommandId command,
                      QByteArray params, TD_Status status = TD_Status_Success)
    {
        TD_Packet packet{status, requestId, feature, command, reinterpret_cast<uint8_t *>(params.data()),
                         uint16_t(params.size())};
        return TD_FrameCore_sendPacket(core, session, &packet);
    }

    // Every queued frame, oldest first.
    QList<QByteArray> drain()
    {
        QList<QByteArray> frames;
        const uint16_t size = TD_FrameCore_outgoingFrameSize(core);
        for (;;) {
            QByteArray frame(size, '\0');
            TD_Buffer buffer = view(frame);
            if (TD_FrameCore_getOutgoingFrame(core, &buffer) != TD_ErrorCode_Success)
                break;
            frames.append(frame.left(buffer.length));
        }
        return frames;
    }

    TD_ErrorCode feed(QByteArray frame)
    {
        TD_Buffer buffer = view(frame);
        return TD_FrameCore_processIncomingFrame(core, &buffer);
    }

    struct Received
    {
        TD_ErrorCode result = TD_ErrorCode_NoData;
        TD_SessionId session = 0;
        TD_Packet packet{};
        QByteArray params;
    };

    Received receive(uint16_t capacity = 8000)
    {
        Received r;
        r.params = QByteArray(capacity, '\0');
        r.packet.parameters = reinterpret_cast<uint8_t *>(r.params.data());
        r.packet.parametersLength = capacity;
        r.result = TD_FrameCore_getIncomingPacket(core, &r.session, &r.packet);
        if (r.result == TD_ErrorCode_Success)
            r.params.truncate(r.packet.parametersLength);
        return r;
    }

    QStringList log;
    TD_FrameCore *core;
};

QByteArray firstFrame(uint8_t control, uint8_t session, uint8_t requestId, const QByteArray &params)
{
    return QByteArray(1, char(control)) + char(session) + char(0) + char(requestId) + char(TD_FeatureId_Battery)
           + char(1) + params;
}

QByteArray nextFrame(uint8_t control, uint8_t session, const QByteArray &params)
{
    return QByteArray(1, char(control)) + char(session) + params;
}

} // namespace

class TestFrameCore : public QObject
{
    Q_OBJECT

private slots:
    // ---- report layer ----

    void wrapGoldenReport_data()
    {
        QTest::addColumn<TD_ReportLengthMode>("mode");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("short") << TD_ReportLengthMode_Short << hex("06 00 05 00 02 01 03 00 00 00 6C 41");
        QTest::newRow("long") << TD_ReportLengthMode_Long << hex("06 00 00 05 00 02 01 03 00 00 4D 24");
    }

    void wrapGoldenReport()
    {
        QFETCH(TD_ReportLengthMode, mode);
        QFETCH(QByteArray, report);
        const TD_ReportConfig config{12, mode};
        QByteArray frame = hex("00 05 00 02 01 03");

        QByteArray out(12, char(0xAA));
        TD_Buffer frameBuf = view(frame);
        TD_Buffer reportBuf = view(out);
        QCOMPARE(TD_wrapReport(&frameBuf, &reportBuf, config), TD_ErrorCode_Success);
        QCOMPARE(out.toHex(' '), report.toHex(' '));
        QCOMPARE(TD_checkReport(&reportBuf, config), TD_ErrorCode_Success);

        QByteArray unwrapped(TD_maxFrameLength(config), '\0');
        TD_Buffer unwrappedBuf = view(unwrapped);
        QCOMPARE(TD_unwrapReport(&reportBuf, &unwrappedBuf, config), TD_ErrorCode_Success);
        QCOMPARE(unwrapped.left(unwrappedBuf.length), frame);
    }

    void crcCheckValue()
    {
        const QByteArray digits("123456789");
        QCOMPARE(TD_crc16(0xFFFF, reinterpret_cast<const uint8_t *>(digits.constData()), 9), uint16_t(0x4B37));
        // A running CRC continued over the rest equals the CRC of the whole.
        const uint16_t head = TD_crc16(0xFFFF, reinterpret_cast<const uint8_t *>(digits.constData()), 4);
        QCOMPARE(TD_crc16(head, reinterpret_cast<const uint8_t *>(digits.constData()) + 4, 5), uint16_t(0x4B37));
    }

    // Every length around the block sizes of the table walk, from several
    // starting values and offsets.
    void crcMatchesBitwiseDefinition()
    {
        QByteArray bytes(600, '\0');
        uint32_t state = 0x12345678;
        for (char &byte : bytes) {
            state = state * 1103515245u + 12345u;
            byte = char(state >> 16);
        }
        const uint16_t starts[] = {0xFFFF, 0x0000, 0x4B37, 0x8001};
        for (const uint16_t start : starts) {
            for (int offset = 0; offset < 3; ++offset) {
                for (int length = 0; length <= 300; ++length) {
                    const QByteArray part = bytes.mid(offset, length);
                    QCOMPARE(TD_crc16(start, reinterpret_cast<const uint8_t *>(part.constData()), uint16_t(length)),
                             bitwiseCrc(start, part));
                }
            }
        }
        QCOMPARE(TD_crc16(0xFFFF, reinterpret_cast<const uint8_t *>(bytes.constData()), 600),
                 bitwiseCrc(0xFFFF, bytes));
    }

    // A short form counts its frame in one byte: larger reports still carry
    // no frame over 255 bytes, which the length field could not state.
    void shortFormRefusesFramesOverOneByteLength_data()
    {
        QTest::addColumn<int>("reportSize");
        QTest::addColumn<int>("frameLength");
        QTest::addColumn<TD_ErrorCode>("expected");
        QTest::newRow("258-byte report, full frame") << 258 << 255 << TD_ErrorCode_Success;
        QTest::newRow("259-byte report, 255-byte frame") << 259 << 255 << TD_ErrorCode_Success;
        QTest::newRow("259-byte report, full frame") << 259 << 256 << TD_ErrorCode_InvalidPayloadBuffer;
        QTest::newRow("512-byte report, 300-byte frame") << 512 << 300 << TD_ErrorCode_InvalidPayloadBuffer;
    }

    void shortFormRefusesFramesOverOneByteLength()
    {
        QFETCH(int, reportSize);
        QFETCH(int, frameLength);
        QFETCH(TD_ErrorCode, expected);
        const TD_ReportConfig config{uint16_t(reportSize), TD_ReportLengthMode_Short};
        QByteArray frame = counting(frameLength, 3);
        QByteArray report(reportSize, '\0');
        TD_Buffer f = view(frame);
        TD_Buffer r = view(report);
        QCOMPARE(TD_wrapReport(&f, &r, config), expected);
        if (expected != TD_ErrorCode_Success)
            return;
        QByteArray unwrapped(TD_maxFrameLength(config), '\0');
        TD_Buffer u = view(unwrapped);
        QCOMPARE(TD_checkReport(&r, config), TD_ErrorCode_Success);
        QCOMPARE(TD_unwrapReport(&r, &u, config), TD_ErrorCode_Success);
        QCOMPARE(unwrapped.left(u.length), frame);
    }

    void maxFrameLength()
    {
        QCOMPARE(TD_maxFrameLength({64, TD_ReportLengthMode_Short}), uint16_t(61));
        QCOMPARE(TD_maxFrameLength({64, TD_ReportLengthMode_Long}), uint16_t(60));
        QCOMPARE(TD_maxFrameLength({64, TD_ReportLengthMode(7)}), uint16_t(0));
    }

    void fullFrameLeavesNoFill()
    {
        const TD_ReportConfig config{12, TD_ReportLengthMode_Short};
        QByteArray frame = counting(9, 1);
        QByteArray report(12, '\0');
        TD_Buffer f = view(frame);
        TD_Buffer r = view(report);
        QCOMPARE(TD_wrapReport(&f, &r, config), TD_ErrorCode_Success);
        QCOMPARE(report.mid(1, 9), frame);
        const uint16_t crc = TD_crc16(0xFFFF, reinterpret_cast<const uint8_t *>(report.constData()), 10);
        QCOMPARE(uint8_t(report[10]), uint8_t(crc & 0xFF));
        QCOMPARE(uint8_t(report[11]), uint8_t(crc >> 8));

        // An empty frame: length 0, fill only, then the CRC.
        QByteArray empty;
        TD_Buffer e{reinterpret_cast<uint8_t *>(empty.data()), 0};
        QCOMPARE(TD_wrapReport(&e, &r, config), TD_ErrorCode_Success);
        QCOMPARE(report.left(10), QByteArray(10, '\0'));
        QCOMPARE(TD_checkReport(&r, config), TD_ErrorCode_Success);
    }

    void reportErrors_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("frameLength");
        QTest::addColumn<int>("reportLength");
        QTest::addColumn<TD_ErrorCode>("expected");
        QTest::newRow("wrap: report too short") << "wrap" << 6 << 11 << TD_ErrorCode_InvalidFrameBuffer;
        QTest::newRow("wrap: report too long") << "wrap" << 6 << 13 << TD_ErrorCode_InvalidFrameBuffer;
        QTest::newRow("wrap: frame too long") << "wrap" << 10 << 12 << TD_ErrorCode_InvalidPayloadBuffer;
        QTest::newRow("check: wrong size") << "check" << 0 << 11 << TD_ErrorCode_InvalidFrameBuffer;
        QTest::newRow("unwrap: frame buffer too small") << "unwrap" << 8 << 12 << TD_ErrorCode_InvalidPayloadBuffer;
        QTest::newRow("unwrap: frame buffer too big") << "unwrap" << 10 << 12 << TD_ErrorCode_InvalidPayloadBuffer;
        // A short report must never be read past its end.
        QTest::newRow("unwrap: report too short") << "unwrap" << 9 << 3 << TD_ErrorCode_InvalidFrameBuffer;
    }

    void reportErrors()
    {
        QFETCH(QString, operation);
        QFETCH(int, frameLength);
        QFETCH(int, reportLength);
        QFETCH(TD_ErrorCode, expected);
        const TD_ReportConfig config{12, TD_ReportLengthMode_Short};
        QByteArray frame(frameLength, '\1');
        QByteArray report(reportLength, '\0');
        report[0] = char(9);
        TD_Buffer f = view(frame);
        TD_Buffer r = view(report);
        TD_ErrorCode result = TD_ErrorCode_Success;
        if (operation == "wrap")
            result = TD_wrapReport(&f, &r, config);
        else if (operation == "check")
            result = TD_checkReport(&r, config);
        else
            result = TD_unwrapReport(&r, &f, config);
        QCOMPARE(result, expected);
    }

    void absentBuffers()
    {
        const TD_ReportConfig config{12, TD_ReportLengthMode_Short};
        QByteArray bytes(12, '\0');
        TD_Buffer ok = view(bytes);
        TD_Buffer nullData{nullptr, 12};
        QCOMPARE(TD_wrapReport(&ok, nullptr, config), TD_ErrorCode_InvalidFrameBuffer);
        QCOMPARE(TD_wrapReport(nullptr, &ok, config), TD_ErrorCode_InvalidPayloadBuffer);
        QCOMPARE(TD_checkReport(&nullData, config), TD_ErrorCode_InvalidFrameBuffer);
        QCOMPARE(TD_unwrapReport(&ok, nullptr, config), TD_ErrorCode_InvalidPayloadBuffer);
    }

    void checksumMismatch()
    {
        const TD_ReportConfig config{12, TD_ReportLengthMode_Short};
        QByteArray report = hex("06 00 05 00 02 01 03 00 00 00 6C 41");
        for (int i = 0; i < report.size(); ++i) {
            QByteArray broken = report;
            broken[i] = char(broken[i] ^ 0x10);
            TD_Buffer r = view(broken);
            QCOMPARE(TD_checkReport(&r, config), TD_ErrorCode_InvalidChecksum);
        }
    }

    void unwrapRefusesOversizedLength_data()
    {
        QTest::addColumn<TD_ReportLengthMode>("mode");
        QTest::addColumn<QByteArray>("lengthField");
        QTest::newRow("short") << TD_ReportLengthMode_Short << hex("0A");
        QTest::newRow("long") << TD_ReportLengthMode_Long << hex("00 01");
    }

    void unwrapRefusesOversizedLength()
    {
        QFETCH(TD_ReportLengthMode, mode);
        QFETCH(QByteArray, lengthField);
        const TD_ReportConfig config{12, mode};
        QByteArray report = lengthField + QByteArray(12 - lengthField.size(), '\0');
        QByteArray frame(TD_maxFrameLength(config), '\0');
        TD_Buffer r = view(report);
        TD_Buffer f = view(frame);
        QCOMPARE(TD_unwrapReport(&r, &f, config), TD_ErrorCode_InvalidPayloadLength);
    }

    // ---- BCD ----

    void bcd_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("build");
        QTest::newRow("1.2.1234") << quint32(0x01021234) << 1 << 2 << 1234;
        QTest::newRow("99.99.9999") << quint32(0x99999999) << 99 << 99 << 9999;
        QTest::newRow("build nibble A") << quint32(0x0102000A) << 1 << 2 << -1;
        QTest::newRow("build top nibble A") << quint32(0x0102A000) << 1 << 2 << -1;
        QTest::newRow("major top nibble A") << quint32(0xA0000000) << -1 << 0 << 0;
        QTest::newRow("minor low nibble F") << quint32(0x010F0000) << 1 << -1 << 0;
    }

    void bcd()
    {
        QFETCH(quint32, value);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, build);
        uint8_t ma = 0xEE, mi = 0xEE;
        uint16_t bu = 0xEEEE;
        QCOMPARE(TD_decodeBcdMajor(value, &ma), major < 0 ? TD_ErrorCode_InvalidBcdVersion : TD_ErrorCode_Success);
        QCOMPARE(TD_decodeBcdMinor(value, &mi), minor < 0 ? TD_ErrorCode_InvalidBcdVersion : TD_ErrorCode_Success);
        QCOMPARE(TD_decodeBcdBuild(value, &bu), build < 0 ? TD_ErrorCode_InvalidBcdVersion : TD_ErrorCode_Success);
        if (major >= 0)
            QCOMPARE(int(ma), major);
        if (minor >= 0)
            QCOMPARE(int(mi), minor);
        if (build >= 0)
            QCOMPARE(int(bu), build);
        if (major >= 0 && minor >= 0 && build >= 0)
            QCOMPARE(TD_encodeBcdVersion(uint8_t(major), uint8_t(minor), uint16_t(build)), value);
    }

    // ---- sending ----

    void hundredParameterPacketInShortReports()
    {
        // 64-byte short reports: F = 61, D = 59, T = 104 -> two frames, 63 + 49 ring bytes.
        const QByteArray params = counting(100);
        Core exact(50, 112, 61, 61);
        QCOMPARE(exact.send(7, 0x2A, TD_FeatureId_Keyboard, 3, params), TD_ErrorCode_Success);
        const QList<QByteArray> frames = exact.drain();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0], hex("80 07 00 2A 07 03") + params.left(55));
        QCOMPARE(frames[1], hex("01 07") + params.mid(55));
        QCOMPARE(frames[0].size(), 61);
        QCOMPARE(frames[1].size(), 47);

        Core tooSmall(50, 111, 61, 61);
        QCOMPARE(tooSmall.send(7, 0x2A, TD_FeatureId_Keyboard, 3, params), TD_ErrorCode_OutOfMemory);
        QVERIFY(tooSmall.drain().isEmpty());
        QVERIFY(tooSmall.log.contains("W: Send packet failed. Error 8"));
    }

    void frameBoundaries_data()
    {
        QTest::addColumn<int>("paramCount");
        QTest::addColumn<QList<int>>("frameLengths");
        // F = 10, D = 8.
        QTest::newRow("no parameters") << 0 << QList<int>{6};
        QTest::newRow("one frame full") << 4 << QList<int>{10};
        QTest::newRow("exact multiple") << 12 << QList<int>{10, 10};
        QTest::newRow("one over") << 13 << QList<int>{10, 10, 3};
    }

    void frameBoundaries()
    {
        QFETCH(int, paramCount);
        QFETCH(QList<int>, frameLengths);
        Core core(50, 1000, 10, 10);
        QCOMPARE(core.send(1, 5, TD_FeatureId_Root, 1, counting(paramCount)), TD_ErrorCode_Success);
        const QList<QByteArray> frames = core.drain();
        QCOMPARE(frames.size(), frameLengths.size());
        for (int i = 0; i < frames.size(); ++i) {
            QCOMPARE(frames[i].size(), frameLengths[i]);
            const bool last = i + 1 == frames.size();
            QCOMPARE(uint8_t(frames[i][0]), uint8_t(last ? i : (i | 0x80)));
            QCOMPARE(uint8_t(frames[i][1]), uint8_t(1));
        }
    }

    void roundTripThroughTwoContexts()
    {
        Core host(50, 20000, 61, 61);
        Core device(50, 1000, 61, 61);
        const QByteArray params = counting(1000, 3);
        QCOMPARE(host.send(9, 200, TD_FeatureId_MediaDockModule, 7, params, TD_Status_Busy), TD_ErrorCode_Success);
        for (const QByteArray &frame : host.drain())
            QCOMPARE(device.feed(frame), TD_ErrorCode_Success);
        const auto r = device.receive();
        QCOMPARE(r.result, TD_ErrorCode_Success);
        QCOMPARE(r.session, TD_SessionId(9));
        QCOMPARE(r.packet.status, TD_Status_Busy);
        QCOMPARE(r.packet.requestId, uint8_t(200));
        QCOMPARE(r.packet.featureId, TD_FeatureId_MediaDockModule);
        QCOMPARE(r.packet.commandId, TD_CommandId(7));
        QCOMPARE(r.params, params);
        QCOMPARE(TD_FrameCore_slotsInUse(device.core), uint16_t(0));
        QCOMPARE(device.receive().result, TD_ErrorCode_NoData);
    }

    void refusesPacketsOverHundredTwentyEightFrames()
    {
        // F = 10, D = 8: 128 frames carry at most 1020 parameter bytes.
        Core core(50, 20000, 10, 10);
        QCOMPARE(core.send(1, 1, TD_FeatureId_Storage, 2, counting(1020)), TD_ErrorCode_Success);
        QCOMPARE(core.drain().size(), 128);
        QCOMPARE(core.send(1, 1, TD_FeatureId_Storage, 2, counting(1021)), TD_ErrorCode_InvalidCommandParametersBuffer);
        QVERIFY(core.drain().isEmpty());
    }

    void outgoingQueueBasics()
    {
        Core core(50, 100, 10, 10);
        QByteArray frame(10, '\0');
        TD_Buffer buffer = view(frame);
        QCOMPARE(TD_FrameCore_getOutgoingFrame(core.core, &buffer), TD_ErrorCode_NoData);
        QVERIFY(core.log.isEmpty());
        QByteArray wrong(9, '\0');
        TD_Buffer wrongBuffer = view(wrong);
        QCOMPARE(core.send(1, 1, TD_FeatureId_Root, 3, {}), TD_ErrorCode_Success);
        QCOMPARE(TD_FrameCore_getOutgoingFrame(core.core, &wrongBuffer), TD_ErrorCode_InvalidFrameBuffer);
        QVERIFY(core.log.contains("W: Get outgoing frame failed. Error 2"));
        QCOMPARE(core.drain().size(), 1);
    }

    void ringBufferWraps()
    {
        // 12 ring bytes per full frame (F = 10); a 40-byte ring holds three.
        Core core(50, 40, 10, 10);
        auto packet = [](int n) { return counting(4, n * 16); }; // one full frame each
        QCOMPARE(core.send(1, 1, TD_FeatureId_Root, 1, packet(1)), TD_ErrorCode_Success); // 0..12
        QCOMPARE(core.send(1, 2, TD_FeatureId_Root, 1, packet(2)), TD_ErrorCode_Success); // 12..24
        QCOMPARE(core.send(1, 3, TD_FeatureId_Root, 1, packet(3)), TD_ErrorCode_Success); // 24..36
        QCOMPARE(core.send(1, 4, TD_FeatureId_Root, 1, packet(4)), TD_ErrorCode_OutOfMemory);

        QByteArray frame(10, '\0');
        TD_Buffer buffer = view(frame);
        QCOMPARE(TD_FrameCore_getOutgoingFrame(core.core, &buffer), TD_ErrorCode_Success);
        QCOMPARE(uint8_t(frame[3]), uint8_t(1));
        // Read position 12: an entry at offset 0 would end on it -> refused.
        QCOMPARE(core.send(1, 4, TD_FeatureId_Root, 1, packet(4)), TD_ErrorCode_OutOfMemory);
        buffer.length = 10;
        QCOMPARE(TD_FrameCore_getOutgoingFrame(core.core, &buffer), TD_ErrorCode_Success);
        QCOMPARE(uint8_t(frame[3]), uint8_t(2));
        // Read position 24: the entry wraps behind the 0xFF 0xFF marker at 36.
        QCOMPARE(core.send(1, 4, TD_FeatureId_Root, 1, packet(4)), TD_ErrorCode_Success);
        QCOMPARE(core.send(1, 5, TD_FeatureId_Root, 1, packet(5)), TD_ErrorCode_OutOfMemory);

        const QList<QByteArray> frames = core.drain();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(uint8_t(frames[0][3]), uint8_t(3));
        QCOMPARE(frames[1], hex("00 01 00 04 01 01") + packet(4));

        // Emptied: the whole capacity is available again from offset 0.
        QCOMPARE(core.send(1, 6, TD_FeatureId_Root, 1, counting(20)), TD_ErrorCode_Success); // 3 x 12 bytes from offset 0
        QCOMPARE(core.drain().size(), 3);
    }

    void ringBufferKeepsOrderUnderLoad()
    {
        // Mixed sizes, sent and read at different rates, many laps of a small ring.
        Core sender(50, 97, 13, 13);
        Core receiver(50, 97, 13, 13);
        int nextToSend = 0;
        int nextToReceive = 0;
        for (int round = 0; round < 500; ++round) {
            const int size = (round * 7) % 23;
            if (sender.send(1, uint8_t(nextToSend + 1), TD_FeatureId_Root, 1, counting(size, nextToSend))
                == TD_ErrorCode_Success)
                ++nextToSend;
            if (round % 3 == 0)
                continue;
            QByteArray frame(13, '\0');
            TD_Buffer buffer = view(frame);
            if (TD_FrameCore_getOutgoingFrame(sender.core, &buffer) != TD_ErrorCode_Success)
                continue;
            QCOMPARE(receiver.feed(frame.left(buffer.length)), TD_ErrorCode_Success);
            const auto r = receiver.receive();
            if (r.result == TD_ErrorCode_Success) {
                QCOMPARE(r.packet.requestId, uint8_t(nextToReceive + 1));
                QCOMPARE(r.params, counting(r.params.size(), nextToReceive));
                ++nextToReceive;
            }
        }
        QVERIFY(nextToReceive > 100);
    }

    // ---- receiving ----

    void nonFinalFrameMustBeFull()
    {
        Core core(50, 100, 10, 10);
        QCOMPARE(core.feed(firstFrame(0x80, 1, 1, counting(3))), TD_ErrorCode_InvalidFrameBuffer);
        QVERIFY(core.log.contains("W: Process incoming frame failed. Error 2"));
        QCOMPARE(core.feed(firstFrame(0x80, 1, 1, counting(4))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x81, 1, counting(7))), TD_ErrorCode_InvalidFrameBuffer);
        QCOMPARE(core.feed(nextFrame(0x01, 1, counting(1))), TD_ErrorCode_Success); // final: any length
        const auto r = core.receive();
        QCOMPARE(r.result, TD_ErrorCode_Success);
        QCOMPARE(r.params, counting(4) + counting(1));
    }

    void malformedFramesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << hex("01");
        QTest::newRow("first frame of five bytes") << hex("00 01 00 01 09");
        QTest::newRow("longer than the frame size") << (firstFrame(0x00, 1, 1, counting(5)));
    }

    void malformedFramesAreRefused()
    {
        QFETCH(QByteArray, frame);
        Core core(50, 100, 10, 10);
        QCOMPARE(core.feed(frame), TD_ErrorCode_InvalidFrameBuffer);
        QCOMPARE(TD_FrameCore_slotsInUse(core.core), uint16_t(0));
        TD_Buffer absent{nullptr, 6};
        QCOMPARE(TD_FrameCore_processIncomingFrame(core.core, &absent), TD_ErrorCode_InvalidFrameBuffer);
    }

    void continuationWithoutOpenPacket()
    {
        Core core(50, 100, 10, 10);
        QCOMPARE(core.feed(nextFrame(0x01, 1, counting(3))), TD_ErrorCode_InvalidFrameSequence);
        QCOMPARE(core.log, QStringList{"W: Process incoming frame failed. Error 7"});
        // A complete packet of the session is not open either.
        QCOMPARE(core.feed(firstFrame(0x00, 1, 1, {})), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x01, 1, counting(3))), TD_ErrorCode_InvalidFrameSequence);
        QCOMPARE(core.receive().result, TD_ErrorCode_Success);
    }

    void wrongIndexDropsPacket_data()
    {
        QTest::addColumn<uint8_t>("control");
        QTest::addColumn<int>("actual");
        QTest::newRow("skipped") << uint8_t(0x03) << 3;
        QTest::newRow("repeated") << uint8_t(0x81) << 1;
    }

    void wrongIndexDropsPacket()
    {
        QFETCH(uint8_t, control);
        QFETCH(int, actual);
        Core core(50, 100, 10, 10);
        QCOMPARE(core.feed(firstFrame(0x80, 1, 1, counting(4))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x81, 1, counting(8))), TD_ErrorCode_Success);
        QByteArray bad = nextFrame(control, 1, counting(8));
        QCOMPARE(core.feed(bad), TD_ErrorCode_InvalidFrameSequence);
        QVERIFY(core.log.contains(QStringLiteral("W: Invalid frame sequence. Expected: 2 Actual: %1").arg(actual)));
        QCOMPARE(TD_FrameCore_slotsInUse(core.core), uint16_t(0));
        QCOMPARE(core.feed(nextFrame(0x02, 1, counting(8))), TD_ErrorCode_InvalidFrameSequence);
        QCOMPARE(core.receive().result, TD_ErrorCode_NoData);
    }

    void fiftyFirstFrameRefused()
    {
        Core core(50, 100, 10, 10);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(core.feed(firstFrame(0x00, 1, uint8_t(i + 1), counting(2))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(firstFrame(0x00, 1, 51, counting(2))), TD_ErrorCode_OutOfMemory);
        QCOMPARE(core.feed(firstFrame(0x00, 2, 51, counting(2))), TD_ErrorCode_OutOfMemory);
        QCOMPARE(core.receive().packet.requestId, uint8_t(1));
        QCOMPARE(core.feed(firstFrame(0x00, 1, 51, counting(2))), TD_ErrorCode_Success);
        for (int i = 2; i <= 51; ++i)
            QCOMPARE(core.receive().packet.requestId, uint8_t(i));
        QCOMPARE(core.receive().result, TD_ErrorCode_NoData);
    }

    void fullTableRefusesContinuation()
    {
        Core core(3, 100, 10, 10);
        QCOMPARE(core.feed(firstFrame(0x80, 1, 1, counting(4))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x81, 1, counting(8))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(firstFrame(0x00, 2, 9, {})), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x02, 1, counting(3))), TD_ErrorCode_OutOfMemory);
        // The incomplete packet stays; once space is free it completes.
        QCOMPARE(core.receive().packet.requestId, uint8_t(9));
        QCOMPARE(core.feed(nextFrame(0x02, 1, counting(3))), TD_ErrorCode_Success);
        const auto r = core.receive();
        QCOMPARE(r.packet.requestId, uint8_t(1));
        QCOMPARE(r.params, counting(4) + counting(8) + counting(3));
    }

    void interleavedSessions()
    {
        Core core(50, 100, 10, 10);
        QCOMPARE(core.feed(firstFrame(0x80, 1, 11, counting(4, 10))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(firstFrame(0x80, 2, 21, counting(4, 20))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(firstFrame(0x80, 3, 31, counting(4, 30))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x01, 2, counting(3, 24))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x81, 1, counting(8, 14))), TD_ErrorCode_Success);

        // Session 2 completes first although it was not first in the list.
        auto r = core.receive();
        QCOMPARE(r.session, TD_SessionId(2));
        QCOMPARE(r.packet.requestId, uint8_t(21));
        QCOMPARE(r.params, counting(7, 20));
        QCOMPARE(core.receive().result, TD_ErrorCode_NoData);

        // The list around the removed middle entry is intact.
        QCOMPARE(core.feed(nextFrame(0x01, 3, counting(2, 34))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(firstFrame(0x00, 4, 41, counting(1, 40))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x02, 1, counting(2, 22))), TD_ErrorCode_Success);
        const QList<QPair<int, QByteArray>> expected{{1, counting(4, 10) + counting(8, 14) + counting(2, 22)},
                                                     {3, counting(6, 30)},
                                                     {4, counting(1, 40)}};
        for (const auto &[session, params] : expected) {
            r = core.receive();
            QCOMPARE(r.result, TD_ErrorCode_Success);
            QCOMPARE(int(r.session), session);
            QCOMPARE(r.params, params);
        }
        QCOMPARE(TD_FrameCore_slotsInUse(core.core), uint16_t(0));
    }

    void newFirstFrameDropsIncompletePacketOfItsSession()
    {
        Core core(50, 100, 10, 10);
        QCOMPARE(core.feed(firstFrame(0x80, 1, 1, counting(4))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x81, 1, counting(8))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(firstFrame(0x80, 2, 7, counting(4))), TD_ErrorCode_Success);
        // The last frame of request 1 was lost; request 2 of session 1 starts.
        QCOMPARE(core.feed(firstFrame(0x00, 1, 2, counting(3, 50))), TD_ErrorCode_Success);
        QVERIFY(core.log.contains("W: Dropped incomplete packet. Session: 1 Request: 1"));
        QCOMPARE(TD_FrameCore_slotsInUse(core.core), uint16_t(2));
        auto r = core.receive();
        QCOMPARE(r.packet.requestId, uint8_t(2));
        QCOMPARE(r.params, counting(3, 50));
        // The late last frame of request 1 no longer belongs to anything.
        QCOMPARE(core.feed(nextFrame(0x02, 1, counting(1))), TD_ErrorCode_InvalidFrameSequence);
        // Session 2 was left alone.
        QCOMPARE(core.feed(nextFrame(0x01, 2, counting(1, 90))), TD_ErrorCode_Success);
        r = core.receive();
        QCOMPARE(r.packet.requestId, uint8_t(7));
        QCOMPARE(r.params, counting(4) + counting(1, 90));
    }

    void parameterAreaIsNeverOverrun()
    {
        Core core(50, 100, 10, 10);
        QCOMPARE(core.feed(firstFrame(0x80, 1, 1, counting(4))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(nextFrame(0x01, 1, counting(3))), TD_ErrorCode_Success);
        QCOMPARE(core.feed(firstFrame(0x00, 2, 2, counting(2))), TD_ErrorCode_Success);

        QByteArray area(16, char(0x5A));
        TD_Packet packet{};
        packet.parameters = reinterpret_cast<uint8_t *>(area.data());
        packet.parametersLength = 6; // the packet needs 7
        TD_SessionId session = 0;
        QCOMPARE(TD_FrameCore_getIncomingPacket(core.core, &session, &packet),
                 TD_ErrorCode_InvalidCommandParametersBuffer);
        QCOMPARE(area, QByteArray(16, char(0x5A)));
        QVERIFY(core.log.contains("W: Get incoming packet failed. Error 5"));
        // The oversized packet is gone; the next one is delivered.
        const auto r = core.receive(2);
        QCOMPARE(r.result, TD_ErrorCode_Success);
        QCOMPARE(r.packet.requestId, uint8_t(2));
        QCOMPARE(TD_FrameCore_slotsInUse(core.core), uint16_t(0));
    }

    void createRefusesUnusableSizes()
    {
        QVERIFY(!TD_FrameCore_create(nullptr, 0, 100, 10, 10, nullptr));
        QVERIFY(!TD_FrameCore_create(nullptr, 50, 100, 5, 10, nullptr));
        QVERIFY(!TD_FrameCore_create(nullptr, 50, 100, 10, 5, nullptr));
        TD_FrameCore *core = TD_FrameCore_create(nullptr, 50, 100, 6, 6, nullptr);
        QVERIFY(core);
        TD_FrameCore_destroy(core);
    }

    void logsConstructionAtDebugLevel()
    {
        QStringList lines;
        TD_FrameCore *core = TD_FrameCore_create(
            &lines, 1, 10, 10, 10,
            [](void *user, const char *line) { static_cast<QStringList *>(user)->append(QString::fromLatin1(line)); });
        TD_FrameCore_destroy(core);
        QCOMPARE(lines, (QStringList{"D: Constructed", "D: Destroyed"}));
    }
};

QTEST_GUILESS_MAIN(TestFrameCore)
#include "tst_framecore.moc"
