#include "foundation/ThreadUtils.h"

#include <QCoreApplication>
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

} // namespace Foundation
