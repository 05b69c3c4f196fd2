#pragma once

#include <QHash>
#include <QReadWriteLock>
#include <QString>

#include <memory>

namespace Profiles {

// One kind's default data per device model, under the model's name. Filled at
// start-up and read by the profile readers on pool threads, so every access
// takes the lock.
template <typename Data>
class ModelDataRegistry
{
public:
    using DataPtr = std::shared_ptr<Data>;

    // Adds the data of each model in `made`, in one step; a model already
    // registered gets the new data.
    void insert(const QHash<QString, DataPtr> &made)
    {
        const QWriteLocker locker(&m_lock);
        for (auto it = made.cbegin(); it != made.cend(); ++it)
            m_data.insert(it.key(), it.value());
    }

    // Empty for a model without data.
    [[nodiscard]] DataPtr find(const QString &model) const
    {
        const QReadLocker locker(&m_lock);
        return m_data.value(model);
    }

    void clear()
    {
        const QWriteLocker locker(&m_lock);
        m_data.clear();
    }

private:
    mutable QReadWriteLock m_lock;
    QHash<QString, DataPtr> m_data;
};

} // namespace Profiles
