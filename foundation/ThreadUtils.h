#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <memory>

namespace Foundation {

// True on the thread that created the application object (false before one
// exists).
[[nodiscard]] bool isMainThread();

// Names the calling thread as the system shows it (/proc/<pid>/task/<tid>/comm,
// debuggers, top); at most 15 characters are kept. For threads that are no
// QThread, whose object name the system never sees.
void nameCurrentThread(const char *name);

// Counts the pool tasks that refer to an object, so that its destructor can
// wait until none is left. A task holds its token from the moment it is
// scheduled until the callable that holds it is destroyed.
class TaskCounter
{
public:
    using Token = std::shared_ptr<void>;

    TaskCounter() = default;
    TaskCounter(const TaskCounter &) = delete;
    TaskCounter &operator=(const TaskCounter &) = delete;

    [[nodiscard]] Token hold();
    // Blocks until every token is gone.
    void waitForAll();

private:
    QMutex m_mutex;
    QWaitCondition m_done;
    int m_running = 0;
};

} // namespace Foundation
