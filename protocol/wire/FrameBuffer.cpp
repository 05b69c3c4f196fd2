#include "protocol/wire/FrameBuffer.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_STATIC_LOGGING_CATEGORY(lcFrameBuffer, "tandem.frame_buffer")

namespace Tandem {

FrameBuffer::FrameBuffer(const QByteArray &bytes)
    : m_bytes(bytes)
{
    NV_ASSERT(bytes.size() <= 0xFFFF, QStringLiteral("Frame buffer too large: %1").arg(bytes.size()));
    m_bytes.detach();
    m_view = TD_Buffer{reinterpret_cast<uint8_t *>(m_bytes.data()), uint16_t(m_bytes.size())};
}

FrameBuffer::FrameBuffer(quint16 size)
    : m_bytes(size, '\0')
{
    m_view = TD_Buffer{reinterpret_cast<uint8_t *>(m_bytes.data()), size};
}

QByteArray FrameBuffer::toByteArray() const
{
    return QByteArray(m_bytes.constData(), qMin<qsizetype>(m_view.length, m_bytes.size()));
}

void FrameBuffer::reset()
{
    m_view.length = uint16_t(m_bytes.size());
}

} // namespace Tandem
