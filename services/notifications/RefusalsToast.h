#pragma once

#include "services/notifications/StandingToast.h"

#include <QObject>
#include <QHash>

#include <memory>

namespace ToastNotifications {

class ToastNotificationsManager;

// The standing warning of writes that devices did not take: said once while
// one source or more refuses, however often each refuses meanwhile, and
// followed by its note once the last of them takes its writes again. A
// source that goes while refusing leaves the warning as it is. GUI thread
// only.
class RefusalsToast : public QObject
{
    Q_OBJECT

public:
    RefusalsToast(const std::shared_ptr<ToastNotificationsManager> &manager, StandingToast::Text warning,
                  StandingToast::Text ended, QObject *parent = nullptr);
    ~RefusalsToast() override;

    // Where `source` stands now; it is forgotten when destroyed.
    void setRefusing(const QObject *source, bool refusing);

private:
    StandingToast m_toast;
    // Each refusing source, with what tells of its end.
    QHash<const QObject *, QMetaObject::Connection> m_refusing;
};

} // namespace ToastNotifications
