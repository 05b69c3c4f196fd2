#include "protocol/values/ValueExceptions.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcValueExceptions, "tandem.value_exceptions")

ValueTooLong::ValueTooLong(qint64 length, qint64 maxLength)
    : BaseException(QStringLiteral("ValueTooLong{length:%1,maxLength:%2}").arg(length).arg(maxLength))
    , m_length(length)
    , m_maxLength(maxLength)
{
}

ValueTooLong *ValueTooLong::clone() const
{
    return new ValueTooLong(*this);
}

bool ValueTooLong::isEqual(const BaseException &other) const
{
    const auto *o = dynamic_cast<const ValueTooLong *>(&other);
    return o && o->m_length == m_length && o->m_maxLength == m_maxLength;
}

} // namespace Tandem
