#include "services/notifications/ToastNotificationsManager.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QHash>
#include <QList>
#include <QTimer>

#include <unordered_map>

NV_LOGGING_CATEGORY(lcToastManager, "toast.manager")

namespace ToastNotifications {

namespace {

struct IdHash
{
    size_t operator()(const ToastId &id) const noexcept { return qHash(id); }
};

} // namespace

struct ToastNotificationsManager::Impl
{
    ToastLifetimes lifetimes;
    QHash<ToastId, Toast> toasts;
    std::unordered_map<ToastId, std::unique_ptr<QTimer>, IdHash> timers;
    QList<ToastId> order; // newest first
};

ToastNotificationsManager::ToastNotificationsManager(ToastLifetimes lifetimes, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().lifetimes = lifetimes;
}

ToastNotificationsManager::~ToastNotificationsManager() = default;

std::chrono::milliseconds ToastNotificationsManager::lifetime(ExpirationPolicy policy) const
{
    switch (policy) {
    case ExpirationPolicy::Short: return impl().lifetimes.shortExpiration;
    case ExpirationPolicy::Medium: return impl().lifetimes.mediumExpiration;
    case ExpirationPolicy::Long: return impl().lifetimes.longExpiration;
    case ExpirationPolicy::Never: break;
    }
    NV_ASSERT(false, "Unhandled expiration policy.");
    return {};
}

ToastId ToastNotificationsManager::addToast(const Toast &toast)
{
    const ToastId id = QUuid::createUuid();
    emit toastAboutToInsert(id, 0);
    impl().toasts.insert(id, toast);
    impl().order.prepend(id);
    if (toast.expiration != ExpirationPolicy::Never) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(lifetime(toast.expiration));
        timer->setSingleShot(true);
        connect(timer.get(), &QTimer::timeout, this, [this, id] { removeToast(id); });
        timer->start();
        impl().timers.emplace(id, std::move(timer));
    }
    qCDebug(lcToastManager).noquote() << "Toast" << id.toString(QUuid::WithoutBraces) << "added:" << toast.message;
    emit toastInserted(id, 0);
    emit toastsCountChanged(toastsCount());
    return id;
}

void ToastNotificationsManager::removeToast(const ToastId &id)
{
    const int row = int(impl().order.indexOf(id));
    if (row < 0) {
        qCWarning(lcToastManager) << "Trying to remove non-existent toast, id=" << id;
        return;
    }
    emit toastAboutToRemove(id, row);
    impl().order.removeAt(row);
    impl().toasts.remove(id);
    if (const auto found = impl().timers.find(id); found != impl().timers.end()) {
        // This may run inside the timer's own timeout: it goes once that has returned.
        QTimer *timer = found->second.release();
        impl().timers.erase(found);
        timer->stop();
        timer->disconnect(this);
        timer->deleteLater();
    }
    qCDebug(lcToastManager).noquote() << "Toast" << id.toString(QUuid::WithoutBraces) << "removed";
    emit toastRemoved(id, row);
    emit toastsCountChanged(toastsCount());
}

void ToastNotificationsManager::setToastMessage(const ToastId &id, const QString &message)
{
    const auto found = impl().toasts.find(id);
    if (found == impl().toasts.end()) {
        qCWarning(lcToastManager) << "Trying to change non-existent toast, id=" << id;
        return;
    }
    if (found->message == message)
        return;
    found->message = message;
    qCDebug(lcToastManager).noquote() << "Toast" << id.toString(QUuid::WithoutBraces) << "now says:" << message;
    emit toastChanged(id, int(impl().order.indexOf(id)));
}

int ToastNotificationsManager::toastsCount() const
{
    return int(impl().order.size());
}

ToastId ToastNotificationsManager::toastId(int row) const
{
    NV_ASSERT(row >= 0 && row < toastsCount(), QStringLiteral("Invalid toast row: %1").arg(row));
    return impl().order.at(row);
}

Toast ToastNotificationsManager::toast(int row) const
{
    return toast(toastId(row));
}

Toast ToastNotificationsManager::toast(const ToastId &id) const
{
    const auto found = impl().toasts.constFind(id);
    NV_ASSERT(found != impl().toasts.cend(), QStringLiteral("No toast %1").arg(id.toString()));
    return found.value();
}

} // namespace ToastNotifications
