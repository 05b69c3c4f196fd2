#pragma once

// Parameter codec of every feature: integers little-endian at their own
// width, protocol enumerations as one byte, 32-bit floats as their raw IEEE
// bytes; no alignment, no separators, never the stream's own string,
// byte-array, container or floating-point forms. A short read throws
// Tandem::InvalidPacketSize and does not advance.

#include "protocol/wire/Exceptions.h"

#include <QBitArray>
#include <QByteArray>
#include <QtEndian>

#include <cstddef>
#include <type_traits>

namespace Tandem {

namespace PayloadDetail {
template <typename T>
inline constexpr bool isFixedWidth = (std::is_integral_v<T> || std::is_enum_v<T>)
                                     && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);

// The unsigned integer of T's width on the wire.
template <typename T>
using WireInt = std::conditional_t<sizeof(T) == 1, quint8,
                std::conditional_t<sizeof(T) == 2, quint16,
                std::conditional_t<sizeof(T) == 4, quint32, quint64>>>;
} // namespace PayloadDetail

class PayloadReader
{
public:
    explicit PayloadReader(const QByteArray &parameters);
    PayloadReader(const PayloadReader &) = delete;
    PayloadReader &operator=(const PayloadReader &) = delete;

    // Size of the parameters minus the bytes already read.
    std::size_t bytesAvailable() const;
    qsizetype offset() const { return m_offset; }

    // n raw bytes; throws InvalidPacketSize when fewer are left (or n < 0).
    QByteArray readRaw(qsizetype n);

    // Any integer or one-byte enumeration at its own width.
    template <typename T>
    T read()
    {
        static_assert(PayloadDetail::isFixedWidth<T>, "fixed-width integer or enumeration expected");
        using Wire = PayloadDetail::WireInt<T>;
        requireBytes(sizeof(T));
        const Wire value = qFromLittleEndian<Wire>(m_data.constData() + m_offset);
        m_offset += qsizetype(sizeof(T));
        if constexpr (std::is_same_v<T, bool>)
            return value != 0;
        else
            return static_cast<T>(value);
    }

    quint8 readU8() { return read<quint8>(); }
    qint8 readI8() { return read<qint8>(); }
    quint16 readU16() { return read<quint16>(); }
    qint16 readI16() { return read<qint16>(); }
    quint32 readU32() { return read<quint32>(); }
    qint32 readI32() { return read<qint32>(); }
    quint64 readU64() { return read<quint64>(); }
    qint64 readI64() { return read<qint64>(); }
    // Four raw IEEE-754 single-precision bytes, least significant first.
    float readFloat();
    // One length byte n, then n raw bytes.
    QByteArray readBytesU8();

private:
    void requireBytes(std::size_t n) const;

    QByteArray m_data;
    qsizetype m_offset = 0;
};

template <typename T, typename = std::enable_if_t<PayloadDetail::isFixedWidth<T>>>
PayloadReader &operator>>(PayloadReader &reader, T &value)
{
    value = reader.read<T>();
    return reader;
}

class PayloadWriter
{
public:
    PayloadWriter();
    PayloadWriter(const PayloadWriter &) = delete;
    PayloadWriter &operator=(const PayloadWriter &) = delete;

    template <typename T>
    PayloadWriter &write(T value)
    {
        static_assert(PayloadDetail::isFixedWidth<T>, "fixed-width integer or enumeration expected");
        if constexpr (sizeof(T) == 1) {
            m_data.append(char(value));
        } else {
            char raw[sizeof(T)];
            qToLittleEndian(static_cast<PayloadDetail::WireInt<T>>(value), raw);
            m_data.append(raw, qsizetype(sizeof(T)));
        }
        return *this;
    }

    template <typename T, typename = std::enable_if_t<PayloadDetail::isFixedWidth<T>>>
    PayloadWriter &operator<<(T value)
    {
        return write(value);
    }

    PayloadWriter &writeRaw(const QByteArray &bytes);
    PayloadWriter &writeRaw(const char *bytes, qsizetype length);
    // Four raw IEEE-754 single-precision bytes, least significant first.
    PayloadWriter &writeFloat(float value);

    // The bytes written so far (the parameters of a request).
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

// Bit fields, most significant bit of each byte first; a field may cross
// byte boundaries.
class BitParser
{
public:
    explicit BitParser(const QByteArray &bytes);

    // Asserts bitLength > 0 and an offset inside the bits.
    bool hasBits(qsizetype bitLength) const;
    // The next bitLength (1 to 64) bits, the first one most significant;
    // InvalidPacketSize when fewer are left.
    quint64 read(qsizetype bitLength);

    qsizetype offset() const { return m_offset; }

private:
    QBitArray m_bits;
    qsizetype m_offset = 0;
};

} // namespace Tandem
