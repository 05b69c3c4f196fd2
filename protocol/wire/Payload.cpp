#include "protocol/wire/Payload.h"

#include "foundation/Logging.h"

#include <QtEndian>

#include <cstring>

NV_STATIC_LOGGING_CATEGORY(lcPayload, "tandem.payload")

namespace Tandem {

// ---- reader ----

// Reads straight from the bytes: a stream over them would cost a device and
// its buffers per request.
PayloadReader::PayloadReader(const QByteArray &parameters)
    : m_data(parameters)
{
}

std::size_t PayloadReader::bytesAvailable() const
{
    return std::size_t(m_data.size() - m_offset);
}

void PayloadReader::requireBytes(std::size_t n) const
{
    if (bytesAvailable() < n)
        throw InvalidPacketSize();
}

QByteArray PayloadReader::readRaw(qsizetype n)
{
    if (n < 0)
        throw InvalidPacketSize();
    requireBytes(std::size_t(n));
    QByteArray bytes = m_data.mid(m_offset, n);
    m_offset += n;
    return bytes;
}

float PayloadReader::readFloat()
{
    requireBytes(4);
    const quint32 bits = qFromLittleEndian<quint32>(m_data.constData() + m_offset);
    m_offset += 4;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray PayloadReader::readBytesU8()
{
    requireBytes(1);
    const quint8 length = quint8(m_data.at(m_offset));
    // Length byte and body are taken together so a short body leaves the offset alone.
    requireBytes(1 + std::size_t(length));
    readU8();
    return readRaw(length);
}

// ---- writer ----

// Most requests fit a frame; the rest grow from there.
PayloadWriter::PayloadWriter()
{
    m_data.reserve(64);
}

PayloadWriter &PayloadWriter::writeRaw(const QByteArray &bytes)
{
    return writeRaw(bytes.constData(), bytes.size());
}

PayloadWriter &PayloadWriter::writeRaw(const char *bytes, qsizetype length)
{
    if (length > 0)
        m_data.append(bytes, length);
    return *this;
}

PayloadWriter &PayloadWriter::writeFloat(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return write(bits);
}

} // namespace Tandem
