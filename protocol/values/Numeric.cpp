#include "protocol/values/Numeric.h"

#include "foundation/Logging.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Tandem {

NV_LOGGING_CATEGORY(lcNumeric, "tandem.numeric")

namespace {

bool isKnownType(TD_NumericType type)
{
    return type <= TD_NumericType_Float64;
}

[[noreturn]] void throwUnknownType()
{
    throw std::invalid_argument("Unknown numeric type");
}

template <typename T>
T readLittleEndian(const QByteArray &bytes)
{
    return qFromLittleEndian<T>(bytes.constData());
}

template <typename T>
QByteArray littleEndianBytes(T value)
{
    QByteArray bytes(qsizetype(sizeof(T)), Qt::Uninitialized);
    qToLittleEndian<T>(value, bytes.data());
    return bytes;
}

// Floats are read through their bit patterns; an all-ones exponent (infinity
// or NaN) reads as zero.
template <typename Float, typename Bits>
Float readFloat(const QByteArray &bytes, Bits exponentMask)
{
    const Bits bits = readLittleEndian<Bits>(bytes);
    if ((bits & exponentMask) == exponentMask)
        return Float(0);
    Float value;
    std::memcpy(static_cast<void *>(&value), &bits, sizeof(value));
    return value;
}

// Range checked on the untruncated value; upper bounds are inclusive for
// widths up to 32 bits and exclusive (a power of two) for 64 bits.
template <typename Int>
QByteArray integerBytes(double value)
{
    constexpr double low = double(std::numeric_limits<Int>::min());
    if constexpr (sizeof(Int) == 8) {
        constexpr double limit = std::is_signed_v<Int> ? 9223372036854775808.0 : 18446744073709551616.0;
        if (value < low || value >= limit)
            return QByteArray(qsizetype(sizeof(Int)), '\0');
    } else {
        constexpr double high = double(std::numeric_limits<Int>::max());
        if (value < low || value > high)
            return QByteArray(qsizetype(sizeof(Int)), '\0');
    }
    return littleEndianBytes<Int>(static_cast<Int>(value));
}

template <typename Bits, typename Float>
QByteArray floatBytes(Float value)
{
    static_assert(sizeof(Bits) == sizeof(Float));
    Bits bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return littleEndianBytes<Bits>(bits);
}

} // namespace

uint8_t numericTypeSize(TD_NumericType type)
{
    switch (type) {
    case TD_NumericType_UInt8:
    case TD_NumericType_Int8:
        return 1;
    case TD_NumericType_UInt16:
    case TD_NumericType_Int16:
    case TD_NumericType_Float16:
        return 2;
    case TD_NumericType_UInt32:
    case TD_NumericType_Int32:
    case TD_NumericType_Float32:
        return 4;
    case TD_NumericType_UInt64:
    case TD_NumericType_Int64:
    case TD_NumericType_Float64:
        return 8;
    }
    return 0;
}

NumericValue Numeric::decode(TD_NumericType type) const
{
    if (!isKnownType(type))
        throwUnknownType();
    const bool complete = m_bytes.size() >= numericTypeSize(type);
    const auto number = [&](auto zero) {
        using T = decltype(zero);
        return NumericValue(std::in_place_type<T>, complete ? readLittleEndian<T>(m_bytes) : zero);
    };
    switch (type) {
    case TD_NumericType_UInt8: return number(quint8(0));
    case TD_NumericType_Int8: return number(qint8(0));
    case TD_NumericType_UInt16: return number(quint16(0));
    case TD_NumericType_Int16: return number(qint16(0));
    case TD_NumericType_UInt32: return number(quint32(0));
    case TD_NumericType_Int32: return number(qint32(0));
    case TD_NumericType_UInt64: return number(quint64(0));
    case TD_NumericType_Int64: return number(qint64(0));
    case TD_NumericType_Float16:
        return NumericValue(std::in_place_type<qfloat16>,
                            complete ? readFloat<qfloat16>(m_bytes, quint16(0x7C00)) : qfloat16(0));
    case TD_NumericType_Float32:
        return NumericValue(std::in_place_type<float>,
                            complete ? readFloat<float>(m_bytes, quint32(0x7F800000u)) : 0.0f);
    case TD_NumericType_Float64:
        return NumericValue(std::in_place_type<double>,
                            complete ? readFloat<double>(m_bytes, quint64(0x7FF0000000000000ull)) : 0.0);
    }
    throwUnknownType();
}

Numeric Numeric::fromDouble(double value, TD_NumericType type)
{
    if (!isKnownType(type))
        throwUnknownType();
    if (!std::isfinite(value))
        return Numeric(QByteArray(numericTypeSize(type), '\0'));
    switch (type) {
    case TD_NumericType_UInt8: return Numeric(integerBytes<quint8>(value));
    case TD_NumericType_Int8: return Numeric(integerBytes<qint8>(value));
    case TD_NumericType_UInt16: return Numeric(integerBytes<quint16>(value));
    case TD_NumericType_Int16: return Numeric(integerBytes<qint16>(value));
    case TD_NumericType_UInt32: return Numeric(integerBytes<quint32>(value));
    case TD_NumericType_Int32: return Numeric(integerBytes<qint32>(value));
    case TD_NumericType_UInt64: return Numeric(integerBytes<quint64>(value));
    case TD_NumericType_Int64: return Numeric(integerBytes<qint64>(value));
    case TD_NumericType_Float16:
        // Rounded to half precision (via single precision); beyond its range
        // it becomes an infinity, like Float32.
        return Numeric(floatBytes<quint16>(qfloat16(float(value))));
    case TD_NumericType_Float32:
        return Numeric(floatBytes<quint32>(float(value)));
    case TD_NumericType_Float64:
        return Numeric(floatBytes<quint64>(value));
    }
    throwUnknownType();
}

QDebug operator<<(QDebug debug, const Numeric &value)
{
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Numeric{0x" << QString::fromLatin1(value.bytes().toHex().toUpper()) << "}";
    return debug;
}

} // namespace Tandem
