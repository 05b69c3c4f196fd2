#include "foundation/SerialTasks.h"

#include "foundation/FutureUtils.h"

#include <QException>
#include <QFutureInterface>
#include <QMutexLocker>
#include <QThreadPool>

namespace Foundation {

QFuture<void> SerialTasks::enqueue(const QString &key, std::function<void()> task)
{
    QFutureInterface<void> promise;
    promise.reportStarted();
    // The next task waits on this one, never on the caller's future.
    QFutureInterface<void> finished;
    finished.reportStarted();
    auto start = [promise, finished, task = std::move(task)]() {
        QThreadPool::globalInstance()->start([promise, finished, task]() mutable {
            if (!promise.isCanceled()) {
                try {
                    task();
                } catch (const QException &e) {
                    promise.reportException(e);
                } catch (...) {
                    promise.reportException(QUnhandledException(std::current_exception()));
                }
            }
            promise.reportFinished();
            finished.reportFinished();
        });
    };
    const QMutexLocker locker(&m_mutex);
    QFuture<void> &last = m_last[key];
    if (last.isValid())
        FutureUtils::whenFinished(last, [start](const QFuture<void> &) { start(); });
    else
        start();
    last = finished.future();
    return promise.future();
}

} // namespace Foundation
