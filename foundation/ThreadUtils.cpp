#include "foundation/ThreadUtils.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

namespace Foundation {

bool isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

TaskCounter::Token TaskCounter::hold()
{
    {
        const QMutexLocker locker(&m_mutex);
        ++m_running;
    }
    return Token(nullptr, [this](void *) {
        const QMutexLocker locker(&m_mutex);
        if (--m_running == 0)
            m_done.wakeAll();
    });
}

void TaskCounter::waitForAll()
{
    QMutexLocker locker(&m_mutex);
    while (m_running > 0)
        m_done.wait(&m_mutex);
}

} // namespace Foundation
