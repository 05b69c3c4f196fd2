#pragma once

#include "platform/IMediaSessions.h"
#include "platform/PlatformError.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <optional>

namespace Platform {

// A media session whose content the test sets; each setter raises the event
// the system would raise, on the calling thread.
class FakeMediaSession : public IMediaSession
{
    Q_OBJECT

public:
    using IMediaSession::IMediaSession;

    void setProperties(MediaProperties properties, QByteArray thumbnail = {})
    {
        {
            QMutexLocker locker(&m_mutex);
            m_properties = std::move(properties);
            m_thumbnail = std::move(thumbnail);
        }
        emit mediaPropertiesChanged();
    }
    void setTimeline(MediaTimeline timeline)
    {
        {
            QMutexLocker locker(&m_mutex);
            m_timeline = timeline;
        }
        emit timelinePropertiesChanged();
    }
    void setStatus(PlaybackStatus status)
    {
        {
            QMutexLocker locker(&m_mutex);
            m_status = status;
        }
        emit playbackInfoChanged();
    }
    // Reads fail from now on (or again succeed with nullopt).
    void setPropertiesFailure(std::optional<PlatformError> error) { QMutexLocker l(&m_mutex); m_propertiesError = error; }
    void setThumbnailFailure(std::optional<PlatformError> error) { QMutexLocker l(&m_mutex); m_thumbnailError = error; }

    MediaProperties mediaProperties() override
    {
        QMutexLocker locker(&m_mutex);
        if (m_propertiesError)
            throw *m_propertiesError;
        return m_properties;
    }
    MediaTimeline timeline() override
    {
        QMutexLocker locker(&m_mutex);
        return m_timeline;
    }
    PlaybackStatus playbackStatus() override
    {
        QMutexLocker locker(&m_mutex);
        return m_status;
    }
    QByteArray readThumbnail(qsizetype maxBytes) override
    {
        QMutexLocker locker(&m_mutex);
        if (m_thumbnailError)
            throw *m_thumbnailError;
        ++thumbnailReads;
        return m_thumbnail.left(maxBytes + 1);
    }

    // How many handlers are connected to the session's events.
    int listeners() const
    {
        return receivers(SIGNAL(mediaPropertiesChanged())) + receivers(SIGNAL(playbackInfoChanged()))
            + receivers(SIGNAL(timelinePropertiesChanged()));
    }

    std::atomic_int thumbnailReads = 0;

private:
    mutable QMutex m_mutex;
    MediaProperties m_properties;
    MediaTimeline m_timeline;
    PlaybackStatus m_status = PlaybackStatus::Closed;
    QByteArray m_thumbnail;
    std::optional<PlatformError> m_propertiesError;
    std::optional<PlatformError> m_thumbnailError;
};

class FakeMediaSessionManager : public IMediaSessionManager
{
    Q_OBJECT

public:
    using IMediaSessionManager::IMediaSessionManager;

    void setCurrent(std::shared_ptr<IMediaSession> session)
    {
        {
            QMutexLocker locker(&m_mutex);
            m_current = std::move(session);
        }
        emit currentSessionChanged();
    }
    std::shared_ptr<IMediaSession> currentSession() override
    {
        QMutexLocker locker(&m_mutex);
        return m_current;
    }
    int listeners() const { return receivers(SIGNAL(currentSessionChanged())); }

private:
    QMutex m_mutex;
    std::shared_ptr<IMediaSession> m_current;
};

// Hands out one manager; the first `failures` requests fail.
class FakeMediaPlatform : public IMediaPlatform
{
public:
    std::shared_ptr<IMediaSessionManager> requestManager() override
    {
        ++requests;
        if (failures > 0) {
            --failures;
            throw PlatformError(0x80070005, QStringLiteral("Access is denied."));
        }
        return manager;
    }

    std::shared_ptr<FakeMediaSessionManager> manager = std::make_shared<FakeMediaSessionManager>();
    std::atomic_int failures = 0;
    std::atomic_int requests = 0;
};

} // namespace Platform
