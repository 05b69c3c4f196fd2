// Numbers carried as raw little-endian bytes: widths, decoding, conversion
// from doubles and the debug text.

#include "protocol/values/Numeric.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Tandem;

Q_DECLARE_METATYPE(Tandem::NumericValue)
Q_DECLARE_METATYPE(TD_NumericType)

namespace {

QString describe(const NumericValue &value)
{
    return std::visit([&](auto number) { return QStringLiteral("#%1:%2").arg(value.index()).arg(double(number)); }, value);
}

} // namespace

class TestNumeric : public QObject
{
    Q_OBJECT

private slots:
    void typeSizes();
    void decode_data();
    void decode();
    void emptyDecodesToZeroOfEveryType();
    void unknownTypeIsRefused_data();
    void unknownTypeIsRefused();
    void fromDouble_data();
    void fromDouble();
    void debugText();
};

void TestNumeric::typeSizes()
{
    const QList<int> widths = {1, 1, 2, 2, 4, 4, 8, 8, 2, 4, 8};
    for (int type = 0; type <= 255; ++type)
        QCOMPARE(int(numericTypeSize(TD_NumericType(type))), type < widths.size() ? widths.at(type) : 0);
}

void TestNumeric::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TD_NumericType>("type");
    QTest::addColumn<NumericValue>("expected");

    QTest::newRow("u16") << QByteArray::fromHex("3412") << TD_NumericType_UInt16 << NumericValue(quint16(4660));
    QTest::newRow("i16") << QByteArray::fromHex("3412") << TD_NumericType_Int16 << NumericValue(qint16(4660));
    QTest::newRow("i16 negative") << QByteArray::fromHex("feff") << TD_NumericType_Int16 << NumericValue(qint16(-2));
    QTest::newRow("u16 high") << QByteArray::fromHex("feff") << TD_NumericType_UInt16 << NumericValue(quint16(65534));
    QTest::newRow("u8") << QByteArray::fromHex("ff") << TD_NumericType_UInt8 << NumericValue(quint8(255));
    QTest::newRow("i8") << QByteArray::fromHex("80") << TD_NumericType_Int8 << NumericValue(qint8(-128));
    QTest::newRow("u32, extra bytes ignored") << QByteArray::fromHex("0102030405") << TD_NumericType_UInt32
                                              << NumericValue(quint32(0x04030201));
    QTest::newRow("i32") << QByteArray::fromHex("ffffff7f") << TD_NumericType_Int32 << NumericValue(qint32(0x7FFFFFFF));
    QTest::newRow("u64") << QByteArray(8, '\xff') << TD_NumericType_UInt64
                         << NumericValue(std::numeric_limits<quint64>::max());
    QTest::newRow("i64") << QByteArray(8, '\xff') << TD_NumericType_Int64 << NumericValue(qint64(-1));
    QTest::newRow("one byte as u32") << QByteArray::fromHex("01") << TD_NumericType_UInt32 << NumericValue(quint32(0));
    QTest::newRow("f16 one") << QByteArray::fromHex("003c") << TD_NumericType_Float16 << NumericValue(qfloat16(1.0f));
    QTest::newRow("f16 infinity") << QByteArray::fromHex("007c") << TD_NumericType_Float16 << NumericValue(qfloat16(0.0f));
    QTest::newRow("f32 one") << QByteArray::fromHex("0000803f") << TD_NumericType_Float32 << NumericValue(1.0f);
    QTest::newRow("f32 infinity") << QByteArray::fromHex("0000807f") << TD_NumericType_Float32 << NumericValue(0.0f);
    QTest::newRow("f32 NaN") << QByteArray::fromHex("0000c0ff") << TD_NumericType_Float32 << NumericValue(0.0f);
    QTest::newRow("f64 one") << QByteArray::fromHex("000000000000f03f") << TD_NumericType_Float64 << NumericValue(1.0);
    QTest::newRow("f64 -infinity") << QByteArray::fromHex("000000000000f0ff") << TD_NumericType_Float64 << NumericValue(0.0);
    QTest::newRow("f32 too short") << QByteArray::fromHex("000080") << TD_NumericType_Float32 << NumericValue(0.0f);
}

void TestNumeric::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TD_NumericType, type);
    QFETCH(NumericValue, expected);

    const NumericValue value = Numeric(bytes).decode(type);
    QCOMPARE(value.index(), std::size_t(type));
    QCOMPARE(describe(value), describe(expected));
}

void TestNumeric::emptyDecodesToZeroOfEveryType()
{
    for (int type = 0; type <= 10; ++type) {
        const NumericValue value = Numeric().decode(TD_NumericType(type));
        QCOMPARE(value.index(), std::size_t(type));
        QVERIFY(std::visit([](auto number) { return double(number) == 0.0; }, value));
    }
}

void TestNumeric::unknownTypeIsRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("11") << 11;
    QTest::newRow("255") << 255;
}

void TestNumeric::unknownTypeIsRefused()
{
    QFETCH(int, type);
    const auto expectRefusal = [](auto &&call) {
        try {
            call();
            QFAIL("no exception");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(e.what(), "Unknown numeric type");
        }
    };
    expectRefusal([&] { Numeric(QByteArray(8, '\1')).decode(TD_NumericType(type)); });
    expectRefusal([&] { Numeric::fromDouble(1.0, TD_NumericType(type)); });
}

void TestNumeric::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<TD_NumericType>("type");
    QTest::addColumn<QByteArray>("bytes");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("-1.7 as i8 truncates") << -1.7 << TD_NumericType_Int8 << QByteArray::fromHex("ff");
    QTest::newRow("255 as u8") << 255.0 << TD_NumericType_UInt8 << QByteArray::fromHex("ff");
    QTest::newRow("255.5 as u8") << 255.5 << TD_NumericType_UInt8 << QByteArray::fromHex("00");
    QTest::newRow("127.5 as i8 checked before truncation") << 127.5 << TD_NumericType_Int8 << QByteArray::fromHex("00");
    QTest::newRow("-128.5 as i8") << -128.5 << TD_NumericType_Int8 << QByteArray::fromHex("00");
    QTest::newRow("-128 as i8") << -128.0 << TD_NumericType_Int8 << QByteArray::fromHex("80");
    QTest::newRow("65536 as u16") << 65536.0 << TD_NumericType_UInt16 << QByteArray::fromHex("0000");
    QTest::newRow("-32768 as i16") << -32768.0 << TD_NumericType_Int16 << QByteArray::fromHex("0080");
    QTest::newRow("u32 maximum") << 4294967295.0 << TD_NumericType_UInt32 << QByteArray::fromHex("ffffffff");
    QTest::newRow("i32 minimum") << -2147483648.0 << TD_NumericType_Int32 << QByteArray::fromHex("00000080");
    QTest::newRow("below i32") << -2147483649.0 << TD_NumericType_Int32 << QByteArray::fromHex("00000000");
    QTest::newRow("2^63 as i64") << std::ldexp(1.0, 63) << TD_NumericType_Int64 << QByteArray(8, '\0');
    QTest::newRow("-2^63 as i64") << -std::ldexp(1.0, 63) << TD_NumericType_Int64 << QByteArray::fromHex("0000000000000080");
    QTest::newRow("2^64 as u64") << std::ldexp(1.0, 64) << TD_NumericType_UInt64 << QByteArray(8, '\0');
    QTest::newRow("2^63 as u64") << std::ldexp(1.0, 63) << TD_NumericType_UInt64 << QByteArray::fromHex("0000000000000080");
    QTest::newRow("NaN as f64") << nan << TD_NumericType_Float64 << QByteArray(8, '\0');
    QTest::newRow("infinity as i32") << inf << TD_NumericType_Int32 << QByteArray(4, '\0');
    QTest::newRow("-infinity as f32") << -inf << TD_NumericType_Float32 << QByteArray(4, '\0');
    QTest::newRow("1 as f32") << 1.0 << TD_NumericType_Float32 << QByteArray::fromHex("0000803f");
    QTest::newRow("1e39 as f32") << 1e39 << TD_NumericType_Float32 << QByteArray::fromHex("0000807f");
    QTest::newRow("-1e39 as f32") << -1e39 << TD_NumericType_Float32 << QByteArray::fromHex("000080ff");
    QTest::newRow("1 as f64") << 1.0 << TD_NumericType_Float64 << QByteArray::fromHex("000000000000f03f");
    QTest::newRow("1 as f16") << 1.0 << TD_NumericType_Float16 << QByteArray::fromHex("003c");
    QTest::newRow("-2.5 as f16") << -2.5 << TD_NumericType_Float16 << QByteArray::fromHex("00c1");
    QTest::newRow("1e6 as f16") << 1e6 << TD_NumericType_Float16 << QByteArray::fromHex("007c");
}

void TestNumeric::fromDouble()
{
    QFETCH(double, value);
    QFETCH(TD_NumericType, type);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Numeric::fromDouble(value, type).bytes(), bytes);
}

void TestNumeric::debugText()
{
    QString text;
    QDebug(&text) << Numeric(QByteArray::fromHex("01ab")) << Numeric();
    QCOMPARE(text, QStringLiteral("Numeric{0x01AB} Numeric{0x} "));
    QCOMPARE(QMetaType::fromType<Numeric>().name(), "Tandem::Numeric");
}

QTEST_GUILESS_MAIN(TestNumeric)
#include "tst_numeric.moc"
