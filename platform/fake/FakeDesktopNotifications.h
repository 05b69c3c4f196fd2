#pragma once

#include "platform/IDesktopNotifications.h"

#include <QList>

namespace Platform {

// Keeps the notices sent; the test tells their fate through the signals.
class FakeDesktopNotifications : public IDesktopNotifications
{
    Q_OBJECT

public:
    explicit FakeDesktopNotifications(bool serverPresent = false)
        : m_serverPresent(serverPresent)
    {
    }

    bool isServerPresent() const override { return m_serverPresent; }
    quint64 show(const Notice &notice) override
    {
        notices.append(notice);
        return quint64(notices.size());
    }
    void withdraw(quint64 notice) override { withdrawn.append(notice); }

    void setServerPresent(bool present) { m_serverPresent = present; }

    QList<Notice> notices;
    QList<quint64> withdrawn;

private:
    bool m_serverPresent;
};

} // namespace Platform
