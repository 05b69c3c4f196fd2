#include "services/notifications/ToastNotifications.h"

namespace ToastNotifications {

struct ToastBuilder::Impl
{
    ToastType type = ToastType::Info;
    ExpirationPolicy expiration = ExpirationPolicy::Short;
    bool closable = true;
};

ToastBuilder::ToastBuilder() : m_impl(std::make_unique<Impl>()) {}

ToastBuilder::~ToastBuilder() = default;

ToastBuilder &ToastBuilder::success()
{
    m_impl->type = ToastType::Success;
    return *this;
}

ToastBuilder &ToastBuilder::info()
{
    m_impl->type = ToastType::Info;
    return *this;
}

ToastBuilder &ToastBuilder::warning()
{
    m_impl->type = ToastType::Warning;
    return *this;
}

ToastBuilder &ToastBuilder::error()
{
    m_impl->type = ToastType::Error;
    return *this;
}

ToastBuilder &ToastBuilder::shortExpiration()
{
    m_impl->expiration = ExpirationPolicy::Short;
    return *this;
}

ToastBuilder &ToastBuilder::mediumExpiration()
{
    m_impl->expiration = ExpirationPolicy::Medium;
    return *this;
}

ToastBuilder &ToastBuilder::longExpiration()
{
    m_impl->expiration = ExpirationPolicy::Long;
    return *this;
}

ToastBuilder &ToastBuilder::noExpiration()
{
    m_impl->expiration = ExpirationPolicy::Never;
    return *this;
}

ToastBuilder &ToastBuilder::setClosable(bool closable)
{
    m_impl->closable = closable;
    return *this;
}

Toast ToastBuilder::build(const QString &message) const
{
    return Toast {m_impl->type, m_impl->expiration, message, m_impl->closable};
}

std::function<void(const QString &)> errorPoster(const IToastNotificationsManagerPtr &toasts)
{
    return [weak = std::weak_ptr<IToastNotificationsManager>(toasts)](const QString &message) {
        if (const IToastNotificationsManagerPtr shown = weak.lock())
            shown->addToast(ToastBuilder().longExpiration().error().build(message));
    };
}

} // namespace ToastNotifications
