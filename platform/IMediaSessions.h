#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace Platform {

struct MediaProperties
{
    QString title;
    QString artist;
    QString albumTitle;
};

// In 100-nanosecond ticks.
struct MediaTimeline
{
    qint64 startTime = 0;
    qint64 endTime = 0;
    qint64 position = 0;
};

enum class PlaybackStatus { Closed = 0, Opened = 1, Changing = 2, Stopped = 3, Playing = 4, Paused = 5 };

// One media session of the system. Reads block and throw PlatformError; they
// are thread-safe. Signals may come from any thread.
class IMediaSession : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual MediaProperties mediaProperties() = 0;
    virtual MediaTimeline timeline() = 0;
    virtual PlaybackStatus playbackStatus() = 0;
    // The cover image's bytes, at most `maxBytes` + 1 of them so that the
    // caller sees that it is larger; empty when there is none.
    virtual QByteArray readThumbnail(qsizetype maxBytes) = 0;

signals:
    void mediaPropertiesChanged();
    void playbackInfoChanged();
    void timelinePropertiesChanged();
};

// Knows the session that the system treats as current. Thread-safe; the
// signal may come from any thread.
class IMediaSessionManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::shared_ptr<IMediaSession> currentSession() = 0;

signals:
    void currentSessionChanged();
};

class IMediaPlatform
{
public:
    virtual ~IMediaPlatform() = default;
    // Blocks until the manager is there; throws PlatformError.
    virtual std::shared_ptr<IMediaSessionManager> requestManager() = 0;
};

// The media players of the desktop session (MPRIS on the session bus).
std::shared_ptr<IMediaPlatform> createMediaPlatform();

} // namespace Platform
