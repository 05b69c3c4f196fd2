#include "protocol/wire/Payload.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcBitParser, "tandem.bit_parser")

namespace Tandem {

BitParser::BitParser(const QByteArray &bytes)
    : m_bits(bytes.size() * 8)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = quint8(bytes.at(i));
        for (int k = 0; k < 8; ++k)
            m_bits.setBit(8 * i + k, (byte >> (7 - k)) & 1);
    }
}

bool BitParser::hasBits(qsizetype bitLength) const
{
    NV_ASSERT(bitLength > 0, QStringLiteral("Invalid bitLength: %1").arg(bitLength));
    NV_ASSERT(m_bits.size() >= m_offset, QStringLiteral("Invalid offset: %1").arg(m_offset));
    return m_bits.size() - m_offset >= bitLength;
}

quint64 BitParser::read(qsizetype bitLength)
{
    if (!hasBits(bitLength) || bitLength > 64)
        throw InvalidPacketSize();
    quint64 value = 0;
    for (qsizetype i = 0; i < bitLength; ++i)
        value = (value << 1) | (m_bits.testBit(m_offset + i) ? 1u : 0u);
    m_offset += bitLength;
    return value;
}

} // namespace Tandem
