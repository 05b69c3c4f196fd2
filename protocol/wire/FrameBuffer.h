#pragma once

// Owns a QByteArray and lends it to the frame core as a TD_Buffer.

#include "protocol/wire/FrameCore.h"

#include <QByteArray>

namespace Tandem {

class FrameBuffer
{
public:
    // A detached copy of `bytes`; the view's length is its size.
    explicit FrameBuffer(const QByteArray &bytes);
    // `size` zero bytes; the view's length is `size`.
    explicit FrameBuffer(quint16 size);

    FrameBuffer(const FrameBuffer &) = delete;
    FrameBuffer &operator=(const FrameBuffer &) = delete;

    // The view the frame core reads and writes; operations may change its length.
    TD_Buffer *buffer() { return &m_view; }
    const TD_Buffer *buffer() const { return &m_view; }
    // The bytes up to the view's current length.
    QByteArray toByteArray() const;
    // Gives the view its full capacity again (before reusing the buffer).
    void reset();

private:
    QByteArray m_bytes;
    TD_Buffer m_view;
};

} // namespace Tandem
