#include "foundation/ThreadUtils.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#ifdef Q_OS_LINUX
#include <pthread.h>

#include <cstring>
#endif

namespace Foundation {

bool isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void nameCurrentThread(const char *name)
{
#ifdef Q_OS_LINUX
    // The kernel keeps 15 characters and the terminating zero.
    char shortName[16] = {};
    std::strncpy(shortName, name, sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
#else
    Q_UNUSED(name);
#endif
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
