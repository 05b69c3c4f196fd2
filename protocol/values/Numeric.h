#pragma once

// A number whose type the device announces elsewhere, kept exactly as it
// travels: the raw little-endian bytes of one value, without its type.

#include "protocol/wire/Types.h"

#include <QByteArray>
#include <QDebug>
#include <QMetaType>
#include <QtGlobal>
#include <QFloat16>

#include <cstdint>
#include <variant>

namespace Tandem {

// One alternative per TD_NumericType; the index equals the type value.
using NumericValue = std::variant<quint8, qint8, quint16, qint16, quint32, qint32, quint64, qint64,
                                  qfloat16, float, double>;

// Width in bytes: 1, 2, 4 or 8; 0 for a byte that is no numeric type.
uint8_t numericTypeSize(TD_NumericType type);

class Numeric
{
public:
    Numeric() = default;
    explicit Numeric(const QByteArray &bytes) : m_bytes(bytes) {}

    QByteArray bytes() const { return m_bytes; }

    // The first width bytes as a number of that type; zero when fewer bytes
    // are held, and zero for a float infinity or NaN. std::invalid_argument
    // ("Unknown numeric type") for a type outside 0 to 10.
    NumericValue decode(TD_NumericType type) const;

    // Exactly the type's width in bytes. Integers out of the type's range, NaN
    // and infinities give zero bytes; in range they are truncated toward zero.
    // std::invalid_argument for an unknown type.
    static Numeric fromDouble(double value, TD_NumericType type);

    bool operator==(const Numeric &) const = default;

private:
    QByteArray m_bytes;
};

// "Numeric{0x01AB}": stored bytes in upper-case hex, in stored order.
QDebug operator<<(QDebug debug, const Numeric &value);

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::Numeric)
