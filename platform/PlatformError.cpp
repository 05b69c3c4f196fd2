#include "platform/PlatformError.h"

namespace Platform {

PlatformError::PlatformError(quint32 code, QString message)
    : m_code(code)
    , m_message(std::move(message))
    , m_what(m_message.toUtf8())
{
}

} // namespace Platform
