#include "protocol/engine/TandemPinger.h"

#include <QPointer>
#include <QTimer>

#include <atomic>

#include <algorithm>
#include <limits>

namespace Tandem {

struct TandemPinger::Impl
{
    std::atomic<qint64> intervalMs { 0 };
    QPointer<QTimer> timer;
};

TandemPinger::TandemPinger(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    Impl *d = impl();
    // Without parent: it may live on in the event loop after the pinger.
    auto *timer = new QTimer;
    connect(timer, &QTimer::timeout, this, &TandemPinger::pingRequested);
    d->timer = timer;
}

TandemPinger::~TandemPinger()
{
    Impl *d = impl();
    stop();
    if (d->timer)
        d->timer->deleteLater();
}

void TandemPinger::start(std::chrono::milliseconds interval)
{
    Impl *d = impl();
    d->intervalMs = interval.count();
    if (QTimer *timer = d->timer.data()) {
        const int ms = int(std::clamp<qint64>(interval.count(), 0, std::numeric_limits<int>::max()));
        QMetaObject::invokeMethod(timer, [timer, ms]() { timer->start(ms); }, Qt::AutoConnection);
    }
}

void TandemPinger::stop()
{
    Impl *d = impl();
    if (QTimer *timer = d->timer.data())
        QMetaObject::invokeMethod(timer, [timer]() { timer->stop(); }, Qt::AutoConnection);
}

std::chrono::milliseconds TandemPinger::interval() const
{
    const Impl *d = impl();
    return std::chrono::milliseconds(d->intervalMs.load());
}

} // namespace Tandem
