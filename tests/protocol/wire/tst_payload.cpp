#include "protocol/wire/Payload.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class TestPayload : public QObject
{
    Q_OBJECT

private slots:
    void emptyParameters()
    {
        Tandem::PayloadReader reader({});
        QCOMPARE(reader.bytesAvailable(), std::size_t(0));
        QVERIFY_THROWS_EXCEPTION(Tandem::InvalidPacketSize, reader.readU8());
    }

    void shortReadThrowsWithoutAdvancing()
    {
        Tandem::PayloadReader reader(hex("34"));
        QVERIFY_THROWS_EXCEPTION(Tandem::InvalidPacketSize, reader.readU16());
        QCOMPARE(reader.offset(), 0);
        QCOMPARE(reader.readU8(), quint8(0x34));

        Tandem::PayloadReader two(hex("34 12"));
        QCOMPARE(two.readU16(), quint16(0x1234));
        QCOMPARE(two.bytesAvailable(), std::size_t(0));
    }

    void integersAreLittleEndian()
    {
        Tandem::PayloadReader reader(hex("FE 34 12 FE FF 78 56 34 12 F8 FF FF FF 08 07 06 05 04 03 02 01 FF"));
        QCOMPARE(reader.readI8(), qint8(-2));
        QCOMPARE(reader.readU16(), quint16(0x1234));
        QCOMPARE(reader.readI16(), qint16(-2));
        QCOMPARE(reader.readU32(), quint32(0x12345678));
        QCOMPARE(reader.readI32(), qint32(-8));
        QCOMPARE(reader.readU64(), quint64(0x0102030405060708ull));
        QCOMPARE(reader.read<TD_Status>(), TD_Status(0xFF));
        QCOMPARE(reader.offset(), 22);
        QVERIFY_THROWS_EXCEPTION(Tandem::InvalidPacketSize, reader.readI64());
    }

    void enumerationsTravelAsOneByte()
    {
        Tandem::PayloadWriter writer;
        writer << TD_FeatureId_Battery << TD_Status(200) << TD_NumericType_Float32;
        QCOMPARE(writer.data(), hex("09 C8 09"));
        Tandem::PayloadReader reader(writer.data());
        TD_FeatureId feature{};
        reader >> feature;
        QCOMPARE(feature, TD_FeatureId_Battery);
        QCOMPARE(reader.read<TD_Status>(), TD_Status(200)); // unnamed values pass through
    }

    void readBytesU8_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("throws");
        QTest::newRow("three bytes") << hex("03 41 42 43") << hex("41 42 43") << false;
        QTest::newRow("one missing") << hex("03 41 42") << QByteArray() << true;
        QTest::newRow("no length") << QByteArray() << QByteArray() << true;
        QTest::newRow("empty block") << hex("00 99") << QByteArray() << false;
    }

    void readBytesU8()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(bool, throws);
        Tandem::PayloadReader reader(input);
        if (throws) {
            QVERIFY_THROWS_EXCEPTION(Tandem::InvalidPacketSize, reader.readBytesU8());
            QCOMPARE(reader.offset(), 0);
        } else {
            QCOMPARE(reader.readBytesU8(), expected);
            QCOMPARE(reader.offset(), expected.size() + 1);
        }
    }

    void readRawChecksLength()
    {
        Tandem::PayloadReader reader(hex("01 02 03"));
        QCOMPARE(reader.readRaw(2), hex("01 02"));
        QVERIFY_THROWS_EXCEPTION(Tandem::InvalidPacketSize, reader.readRaw(2));
        QVERIFY_THROWS_EXCEPTION(Tandem::InvalidPacketSize, reader.readRaw(-1));
        QCOMPARE(reader.readRaw(1), hex("03"));
    }

    void writerLayout()
    {
        Tandem::PayloadWriter writer;
        writer << quint32(0x01020304) << quint8(0xFF);
        QCOMPARE(writer.data(), hex("04 03 02 01 FF"));
        writer.write(qint16(-2)).write(quint64(1)).writeRaw(hex("AA BB"));
        QCOMPARE(writer.data(), hex("04 03 02 01 FF FE FF 01 00 00 00 00 00 00 00 AA BB"));
    }

    void floatsAreRawBytes()
    {
        Tandem::PayloadWriter writer;
        writer.writeFloat(1.0f).writeFloat(-2.5f);
        QCOMPARE(writer.data(), hex("00 00 80 3F 00 00 20 C0"));
        // A NaN payload survives unchanged: no float conversion on the way.
        QByteArray nan = hex("01 00 C0 7F");
        Tandem::PayloadReader reader(writer.data() + nan + hex("00 00"));
        QCOMPARE(reader.readFloat(), 1.0f);
        QCOMPARE(reader.readFloat(), -2.5f);
        const float value = reader.readFloat();
        QVERIFY(std::isnan(value));
        Tandem::PayloadWriter again;
        again.writeFloat(value);
        QCOMPARE(again.data(), nan);
        QVERIFY_THROWS_EXCEPTION(Tandem::InvalidPacketSize, reader.readFloat());
        QCOMPARE(reader.bytesAvailable(), std::size_t(2));
    }

    void readerKeepsCallerBytes()
    {
        QByteArray bytes = hex("01 02");
        Tandem::PayloadReader reader(bytes);
        bytes[0] = 9;
        QCOMPARE(reader.readU8(), quint8(1));
    }

    void bitParser()
    {
        Tandem::BitParser parser(hex("A5"));
        QCOMPARE(parser.read(3), quint64(5));
        QCOMPARE(parser.read(2), quint64(0));
        QCOMPARE(parser.read(3), quint64(5));
        QVERIFY(!parser.hasBits(1));
        QVERIFY_THROWS_EXCEPTION(Tandem::InvalidPacketSize, parser.read(1));
    }

    void bitParserCrossesBytes()
    {
        Tandem::BitParser parser(hex("0F F0 01 02 03 04 05 06 07 08"));
        QCOMPARE(parser.read(4), quint64(0));
        QCOMPARE(parser.read(8), quint64(0xFF));
        QCOMPARE(parser.read(4), quint64(0));
        QCOMPARE(parser.read(64), quint64(0x0102030405060708ull));
        QCOMPARE(parser.offset(), 80);
    }
};

QTEST_GUILESS_MAIN(TestPayload)
#include "tst_payload.moc"
