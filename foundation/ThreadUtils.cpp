#include "foundation/ThreadUtils.h"

#include <QCoreApplication>
#include <QThread>

namespace Foundation {

bool isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace Foundation
