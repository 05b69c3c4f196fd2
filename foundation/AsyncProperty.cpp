#include "foundation/AsyncProperty.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcAsyncPropertyCategory, "future_utils.async_prop")

namespace FutureUtils {

const QLoggingCategory &lcAsyncProperty()
{
    return lcAsyncPropertyCategory();
}

AsyncPropertyBase::AsyncPropertyBase() = default;

AsyncPropertyBase::~AsyncPropertyBase() = default;

AsyncPropertyBase::State AsyncPropertyBase::state() const
{
    return m_state;
}

void AsyncPropertyBase::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

QFuture<std::true_type> flushAll(const QList<AsyncPropertyBase *> &properties)
{
    QList<QFuture<std::true_type>> flushes;
    for (AsyncPropertyBase *property : properties)
        flushes.append(property->flush());
    return whenAllEnded(flushes);
}

QStringList namesWriting(const QList<AsyncPropertyBase *> &properties)
{
    QStringList names;
    for (const AsyncPropertyBase *property : properties) {
        if (property->isWriting())
            names.append(property->name());
    }
    return names;
}

} // namespace FutureUtils
