#pragma once

#include "platform/IMediaSessions.h"

#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

namespace SystemMedia {

struct SessionInfo
{
    QString artist;
    QString album;
    QString title;
    qint64 duration = 0;  // whole seconds
    QImage thumbnail;     // null when there is none

    friend bool operator==(const SessionInfo &, const SessionInfo &) = default;
};

class SessionState
{
    Q_GADGET

public:
    enum State : qint32 { Stopped = 0, Playing = 1, Paused = 2 };
    Q_ENUM(State)

    State state = Stopped;
    qint64 position = 0;  // whole seconds

    friend bool operator==(const SessionState &, const SessionState &) = default;
};

// Limits on a cover image, which comes from whatever player is current.
constexpr qsizetype maxThumbnailBytes = 8 * 1024 * 1024;
constexpr int thumbnailAllocationLimitMiB = 64;

// The image in `bytes` if it is a PNG, JPEG or BMP within the limits, else
// a null image.
QImage decodeThumbnail(const QByteArray &bytes);

// Follows the system's current media session and reports what plays and how.
// start() connects on a worker thread; reports then come from the threads
// the system raises its events on. start(), stop() and the destructor belong
// to the creating thread.
class MediaSessionWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MediaSessionWatcher(std::shared_ptr<Platform::IMediaPlatform> platform
                                 = Platform::createMediaPlatform());
    ~MediaSessionWatcher() override;

    void start();
    void stop();

signals:
    void activeSessionChanged(SystemMedia::SessionInfo info);
    void stateChanged(SystemMedia::SessionState state);

private:
    struct Impl;
    struct Guard;

    void init();
    void onCurrentSessionChanged();
    void subscribeSessionEvents(const std::shared_ptr<Platform::IMediaSession> &session);
    void unsubscribeSessionEvents();
    std::optional<SessionInfo> readMediaProperties(Platform::IMediaSession &session);
    std::optional<SessionState> readPlaybackState(Platform::IMediaSession &session);
    void updateMediaProperties(Platform::IMediaSession &session);
    void updatePlaybackState(Platform::IMediaSession &session);
    void setSessionInfo(const SessionInfo &info);
    void setSessionState(const SessionState &state);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace SystemMedia

Q_DECLARE_METATYPE(SystemMedia::SessionInfo)
Q_DECLARE_METATYPE(SystemMedia::SessionState)
