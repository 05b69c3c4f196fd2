#pragma once

#include "services/notifications/ToastNotifications.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace ToastNotifications {

// How long a toast of each timed policy lives.
struct ToastLifetimes
{
    std::chrono::milliseconds shortExpiration {2500};
    std::chrono::milliseconds mediumExpiration {3500};
    std::chrono::milliseconds longExpiration {5000};
};

// The live toasts, newest first (a toast's row is its place in that order),
// with one expiry timer per toast that expires. Every insertion and removal
// is announced with its row, so that a list model can follow straight from
// the signals. GUI thread only.
class ToastNotificationsManager : public QObject, public IToastNotificationsManager
{
    Q_OBJECT

public:
    explicit ToastNotificationsManager(ToastLifetimes lifetimes = ToastLifetimes(), QObject *parent = nullptr);
    ~ToastNotificationsManager() override;

    // Enters at row 0.
    ToastId addToast(const Toast &toast) override;
    void removeToast(const ToastId &id) override;
    // A live toast says `message` from now on, at its row and with the time
    // it has left; one that has gone already is only warned about.
    void setToastMessage(const ToastId &id, const QString &message);

    int toastsCount() const;
    // The row must be in 0 to count - 1, and the id live.
    ToastId toastId(int row) const;
    Toast toast(int row) const;
    Toast toast(const ToastId &id) const;

signals:
    void toastAboutToInsert(ToastNotifications::ToastId id, int index);
    void toastInserted(ToastNotifications::ToastId id, int index);
    void toastAboutToRemove(ToastNotifications::ToastId id, int index);
    void toastRemoved(ToastNotifications::ToastId id, int index);
    void toastChanged(ToastNotifications::ToastId id, int index);
    void toastsCountChanged(int count);

private:
    std::chrono::milliseconds lifetime(ExpirationPolicy policy) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace ToastNotifications
