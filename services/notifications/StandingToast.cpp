#include "services/notifications/StandingToast.h"

#include "services/notifications/ToastNotificationsManager.h"

namespace ToastNotifications {

StandingToast::StandingToast(const std::shared_ptr<ToastNotificationsManager> &manager, Text warning, Text ended,
                             QObject *parent)
    : ITranslatable<QObject>(parent)
    , m_manager(manager)
    , m_warning(std::move(warning))
    , m_ended(std::move(ended))
{
    // Closed by the user or expired: nothing of ours to take back or re-say.
    connect(manager.get(), &ToastNotificationsManager::toastRemoved, this,
            [this](const ToastId &id, int) { forget(id); });
}

StandingToast::~StandingToast() = default;

void StandingToast::begin()
{
    m_begun = true;
    const auto manager = m_manager.lock();
    if (!manager || m_warningId)
        return;
    // The note of an earlier end is old news now.
    if (const std::optional<ToastId> ended = std::exchange(m_endedId, std::nullopt))
        manager->removeToast(*ended);
    m_warningId = manager->addToast(ToastBuilder().warning().noExpiration().setClosable(true).build(m_warning()));
}

void StandingToast::end()
{
    if (!std::exchange(m_begun, false))
        return;
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    if (const std::optional<ToastId> warning = std::exchange(m_warningId, std::nullopt))
        manager->removeToast(*warning);
    if (!m_ended)
        return;
    m_endedId = manager->addToast(ToastBuilder().success().longExpiration().setClosable(true).build(m_ended()));
}

void StandingToast::retranslate()
{
    refresh();
}

void StandingToast::refresh()
{
    const auto manager = m_manager.lock();
    if (!manager)
        return;
    if (m_warningId)
        manager->setToastMessage(*m_warningId, m_warning());
    if (m_endedId)
        manager->setToastMessage(*m_endedId, m_ended());
}

void StandingToast::forget(const ToastId &id)
{
    if (m_warningId == id)
        m_warningId.reset();
    if (m_endedId == id)
        m_endedId.reset();
}

} // namespace ToastNotifications
