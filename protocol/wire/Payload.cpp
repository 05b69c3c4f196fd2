#include "protocol/wire/Payload.h"

#include "foundation/Logging.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

NV_STATIC_LOGGING_CATEGORY(lcPayload, "tandem.payload")

namespace Tandem {

namespace {

void setUp(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_6_4);
    stream.setByteOrder(QDataStream::LittleEndian);
}

} // namespace

// ---- reader ----

PayloadReader::PayloadReader(const QByteArray &parameters)
    : m_data(parameters)
    , m_stream(m_data)
{
    setUp(m_stream);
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
    QByteArray bytes(n, Qt::Uninitialized);
    if (n > 0 && m_stream.readRawData(bytes.data(), int(n)) != n)
        throw InvalidPacketSize();
    m_offset += n;
    return bytes;
}

float PayloadReader::readFloat()
{
    requireBytes(4);
    char raw[4];
    if (m_stream.readRawData(raw, 4) != 4)
        throw InvalidPacketSize();
    m_offset += 4;
    const quint32 bits = qFromLittleEndian<quint32>(raw);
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

PayloadWriter::PayloadWriter()
    : m_stream(&m_data, QIODevice::WriteOnly)
{
    setUp(m_stream);
}

PayloadWriter &PayloadWriter::writeRaw(const QByteArray &bytes)
{
    return writeRaw(bytes.constData(), bytes.size());
}

PayloadWriter &PayloadWriter::writeRaw(const char *bytes, qsizetype length)
{
    if (length > 0)
        m_stream.writeRawData(bytes, int(length));
    return *this;
}

PayloadWriter &PayloadWriter::writeFloat(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char raw[4];
    qToLittleEndian(bits, raw);
    m_stream.writeRawData(raw, 4);
    return *this;
}

} // namespace Tandem
