#pragma once

#include "platform/IMediaSessions.h"

#include <QDBusConnection>
#include <QThread>

#include <memory>

namespace Platform {

// Follows the MPRIS players on a bus. Its objects live on a thread of their
// own, where the bus's signals arrive; the current session is the player
// that started playing last, else the one that stays current, else the
// newest player.
class MprisMediaPlatform : public IMediaPlatform
{
public:
    explicit MprisMediaPlatform(QDBusConnection connection);
    ~MprisMediaPlatform() override;

    std::shared_ptr<IMediaSessionManager> requestManager() override;

private:
    QDBusConnection m_connection;
    QThread m_thread;
    std::unique_ptr<QObject> m_context;  // lives on m_thread
};

} // namespace Platform
