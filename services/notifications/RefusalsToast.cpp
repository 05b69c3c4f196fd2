#include "services/notifications/RefusalsToast.h"

namespace ToastNotifications {

RefusalsToast::RefusalsToast(const std::shared_ptr<ToastNotificationsManager> &manager, StandingToast::Text warning,
                             StandingToast::Text ended, QObject *parent)
    : QObject(parent)
    , m_toast(manager, std::move(warning), std::move(ended))
{
}

RefusalsToast::~RefusalsToast() = default;

void RefusalsToast::setRefusing(const QObject *source, bool refusing)
{
    if (!refusing) {
        const auto found = m_refusing.constFind(source);
        if (found == m_refusing.cend())
            return;
        disconnect(*found);
        m_refusing.erase(found);
        if (m_refusing.isEmpty())
            m_toast.end();
        return;
    }
    if (m_refusing.contains(source))
        return;
    // Gone, it takes nothing any more: the note would not be true of it.
    m_refusing.insert(source, connect(source, &QObject::destroyed, this, [this, source] { m_refusing.remove(source); }));
    m_toast.begin();
}

} // namespace ToastNotifications
