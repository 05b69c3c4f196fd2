#pragma once

#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

namespace Foundation {

// Tasks on the global thread pool that run one at a time for each key (a
// file's path), in the order they were queued: writes of one file, the
// newest content landing last. Any thread.
class SerialTasks
{
public:
    SerialTasks() = default;
    SerialTasks(const SerialTasks &) = delete;
    SerialTasks &operator=(const SerialTasks &) = delete;

    // `task` runs once the one queued before it for `key` has ended in any
    // way; the future ends as it does, with its exception. The caller may
    // take the one continuation the future holds.
    QFuture<void> enqueue(const QString &key, std::function<void()> task);

private:
    QMutex m_mutex;
    // The last task queued for each key; the next one waits on it.
    QHash<QString, QFuture<void>> m_last;
};

} // namespace Foundation
