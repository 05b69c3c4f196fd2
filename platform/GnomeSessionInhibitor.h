#pragma once

#include "platform/ISleepInhibitor.h"
#include "platform/LogindNames.h"

#include <QDBusConnection>

#include <optional>

namespace Platform {

// GNOME's session manager on the session bus: Inhibit(app, window, why,
// logout | suspend) holds the logout and the session's suspend off, telling
// `why` in its logout dialog with the program's window shown (its X id; 0
// off X), until Uninhibit(cookie). Where no such session manager runs, a
// take does nothing: the desktop's own session manager asks the program
// (QSessionManager) instead.
class GnomeSessionInhibitor : public ISleepInhibitor
{
    Q_OBJECT

public:
    explicit GnomeSessionInhibitor(QDBusConnection connection, QObject *parent = nullptr,
                                   int answerBoundMs = Logind::callTimeoutMs);
    ~GnomeSessionInhibitor() override;

    void take(const QString &who, const QString &why) override;
    void letGo() override;
    [[nodiscard]] bool isHeld() const override;

private:
    void uninhibit(uint cookie);

    QDBusConnection m_connection;
    int m_answerBoundMs;
    std::optional<uint> m_cookie;
    bool m_asking = false;
    // Counts the takes: a cookie that comes after its hold was let go is
    // given back at once.
    quint64 m_take = 0;
};

} // namespace Platform
