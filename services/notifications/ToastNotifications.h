#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>

// Short messages over the main window that go away by themselves or when the
// user closes them: the record, its builder and the manager's posting side.
namespace ToastNotifications {

enum class ToastType : qint32 { Success = 0, Info = 1, Warning = 2, Error = 3 };
enum class ExpirationPolicy : qint32 { Short = 0, Medium = 1, Long = 2, Never = 3 };
using ToastId = QUuid;

struct Toast
{
    ToastType type = ToastType::Info;
    ExpirationPolicy expiration = ExpirationPolicy::Short;
    QString message;
    bool closable = true;

    bool operator==(const Toast &) const = default;
};

// Every setter returns the builder, so calls chain; the last one of each kind
// wins. Starts as an info toast of short expiration that can be closed.
class ToastBuilder
{
public:
    ToastBuilder();
    ~ToastBuilder();
    ToastBuilder(const ToastBuilder &) = delete;
    ToastBuilder &operator=(const ToastBuilder &) = delete;

    ToastBuilder &success();
    ToastBuilder &info();
    ToastBuilder &warning();
    ToastBuilder &error();
    ToastBuilder &shortExpiration();
    ToastBuilder &mediumExpiration();
    ToastBuilder &longExpiration();
    ToastBuilder &noExpiration();
    ToastBuilder &setClosable(bool closable);

    // The builder stays usable.
    [[nodiscard]] Toast build(const QString &message) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// What posting a toast needs. GUI thread only.
class IToastNotificationsManager
{
public:
    virtual ~IToastNotificationsManager() = default;
    // Shows the toast; the id lets the poster take it back.
    virtual ToastId addToast(const Toast &toast) = 0;
    // Takes a live toast away; one that has gone already is only warned about.
    virtual void removeToast(const ToastId &id) = 0;
};

using IToastNotificationsManagerPtr = std::shared_ptr<IToastNotificationsManager>;

// Posts each text it is given as a long error toast, while the manager
// exists (held weakly): what a refusal tells the user.
[[nodiscard]] std::function<void(const QString &)> errorPoster(const IToastNotificationsManagerPtr &toasts);

} // namespace ToastNotifications
