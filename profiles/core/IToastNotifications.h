#pragma once

#include <QString>
#include <QUuid>

#include <memory>

// The part of the toast service that posting needs; the notifications
// subsystem provides the manager behind it.
namespace ToastNotifications {

enum class ToastType { Success = 0, Info = 1, Warning = 2, Error = 3 };
enum class ExpirationPolicy { Short = 0, Medium = 1, Long = 2, Never = 3 };
using ToastId = QUuid;

struct Toast
{
    ToastType type = ToastType::Info;
    ExpirationPolicy expiration = ExpirationPolicy::Short;
    QString message;
    bool closable = true;

    bool operator==(const Toast &) const = default;
};

// Made on the stack and used once.
class ToastBuilder
{
public:
    ToastBuilder &success() { return type(ToastType::Success); }
    ToastBuilder &info() { return type(ToastType::Info); }
    ToastBuilder &warning() { return type(ToastType::Warning); }
    ToastBuilder &error() { return type(ToastType::Error); }
    ToastBuilder &shortExpiration() { return expiration(ExpirationPolicy::Short); }
    ToastBuilder &mediumExpiration() { return expiration(ExpirationPolicy::Medium); }
    ToastBuilder &longExpiration() { return expiration(ExpirationPolicy::Long); }
    ToastBuilder &noExpiration() { return expiration(ExpirationPolicy::Never); }

    [[nodiscard]] Toast build(const QString &message) const
    {
        Toast toast = m_toast;
        toast.message = message;
        return toast;
    }

private:
    ToastBuilder &type(ToastType value)
    {
        m_toast.type = value;
        return *this;
    }
    ToastBuilder &expiration(ExpirationPolicy value)
    {
        m_toast.expiration = value;
        return *this;
    }

    Toast m_toast;
};

class IToastNotificationsManager
{
public:
    virtual ~IToastNotificationsManager() = default;
    // On the GUI thread.
    virtual ToastId addToast(const Toast &toast) = 0;
};

using IToastNotificationsManagerPtr = std::shared_ptr<IToastNotificationsManager>;

} // namespace ToastNotifications
