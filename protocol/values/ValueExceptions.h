#pragma once

// Failures of the protocol value types beyond the wire family.

#include "protocol/wire/Exceptions.h"

namespace Tandem {

// A text or byte string that its one-byte length prefix cannot count. Raised
// before anything is written, so a payload never holds a count that
// disagrees with the bytes after it.
class ValueTooLong : public BaseException
{
public:
    ValueTooLong(qint64 length, qint64 maxLength);
    void raise() const override { throw *this; }
    ValueTooLong *clone() const override;
    bool isEqual(const BaseException &other) const override;

    qint64 length() const { return m_length; }
    qint64 maxLength() const { return m_maxLength; }

private:
    qint64 m_length;
    qint64 m_maxLength;
};

} // namespace Tandem
