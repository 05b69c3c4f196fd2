#pragma once

#include "platform/ISleepInhibitor.h"
#include "platform/LogindNames.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

namespace Platform {

// logind's Inhibit("sleep:shutdown", who, why, "block") on the given bus,
// normally the system bus: the hold lasts while its descriptor is open. An
// answer not come within `answerBoundMs` is told as a refusal; the hold it
// brings later is kept all the same.
class LogindSleepInhibitor : public ISleepInhibitor
{
    Q_OBJECT

public:
    explicit LogindSleepInhibitor(QDBusConnection connection, QObject *parent = nullptr,
                                  int answerBoundMs = Logind::callTimeoutMs);
    ~LogindSleepInhibitor() override;

    void take(const QString &who, const QString &why) override;
    void letGo() override;
    [[nodiscard]] bool isHeld() const override;

private:
    QDBusConnection m_connection;
    int m_answerBoundMs;
    QDBusUnixFileDescriptor m_hold;
    bool m_asking = false;
    // Counts the takes: an answer that comes after its hold was let go is
    // let go at once.
    quint64 m_take = 0;
};

// Without a session manager to ask: each take is refused.
class RefusingSleepInhibitor : public ISleepInhibitor
{
    Q_OBJECT

public:
    explicit RefusingSleepInhibitor(QString reason, QObject *parent = nullptr)
        : ISleepInhibitor(parent)
        , m_reason(std::move(reason))
    {
    }
    void take(const QString &, const QString &) override { emit refused(m_reason); }
    void letGo() override {}
    [[nodiscard]] bool isHeld() const override { return false; }

private:
    QString m_reason;
};

} // namespace Platform
