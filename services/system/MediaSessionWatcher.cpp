#include "services/system/MediaSessionWatcher.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/ThreadUtils.h"
#include "platform/PlatformError.h"
#include "services/assets/PictureSource.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <array>
#include <mutex>
#include <shared_mutex>

namespace SystemMedia {

NV_STATIC_LOGGING_CATEGORY(lcWatcher, "system_media.session_watcher")

namespace {
constexpr int startTries = 10;
constexpr qint64 ticksPerSecond = 10'000'000;
} // namespace

QImage decodeThumbnail(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (bytes.size() > maxThumbnailBytes) {
        qCWarning(lcWatcher) << "Cover image refused: more than" << maxThumbnailBytes << "bytes";
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "jpg" && format != "bmp")
        return {};
    // Held to its lower cap by the size, never by the process's allocation limit.
    QSize tooLarge;
    QImage image = AssetsStorage::readLimited(reader, qint64(thumbnailAllocationLimitMiB) * 1024 * 1024, &tooLarge);
    if (tooLarge.isValid())
        qCWarning(lcWatcher) << "Cover image refused: too large," << tooLarge;
    else if (image.isNull() && reader.error() != QImageReader::UnknownError)
        qCWarning(lcWatcher) << "Cover image refused:" << reader.errorString();
    return image;
}

// Handlers on system threads hold it shared while they run; stop() and the
// destructor take it exclusively to switch it off, so no handler runs on a
// stopped or destroyed watcher.
struct MediaSessionWatcher::Guard
{
    std::shared_mutex lock;
    bool active = true;

    void deactivate()
    {
        std::unique_lock exclusive(lock);
        active = false;
    }
};

struct MediaSessionWatcher::Impl
{
    std::shared_ptr<Platform::IMediaPlatform> platform;
    std::unique_ptr<QThread> thread;
    QMutex mutex;  // guards manager and session
    std::mutex reportMutex;
    SessionInfo lastInfo;
    SessionState lastState;
    std::shared_ptr<Platform::IMediaSessionManager> manager;
    std::shared_ptr<Platform::IMediaSession> session;
    std::array<QMetaObject::Connection, 3> sessionTokens;
    QMetaObject::Connection managerToken;
    std::mutex switchMutex;  // runs of onCurrentSessionChanged do not interleave
    std::shared_ptr<Guard> guard = std::make_shared<Guard>();
};

MediaSessionWatcher::MediaSessionWatcher(std::shared_ptr<Platform::IMediaPlatform> platform)
    : m_impl(std::make_unique<Impl>())
{
    qRegisterMetaType<SessionInfo>("SystemMedia::SessionInfo");
    qRegisterMetaType<SessionState>("SystemMedia::SessionState");
    qRegisterMetaType<SessionState::State>("SystemMedia::SessionState::State");
    impl().platform = std::move(platform);
}

MediaSessionWatcher::~MediaSessionWatcher()
{
    if (impl().thread)
        impl().thread->wait();
    stop();
    impl().guard->deactivate();
}

void MediaSessionWatcher::start()
{
    {
        QMutexLocker locker(&impl().mutex);
        if (impl().manager) {
            qCDebug(lcWatcher) << "MediaSessionWatcher already started";
            return;
        }
    }
    // Tries of an earlier start still running end first; they may have
    // started the watcher meanwhile.
    if (impl().thread && impl().thread->isRunning()) {
        impl().thread->wait();
        QMutexLocker locker(&impl().mutex);
        if (impl().manager) {
            qCDebug(lcWatcher) << "MediaSessionWatcher already started";
            return;
        }
    }
    if (!impl().guard->active)
        impl().guard = std::make_shared<Guard>();
    impl().thread.reset(QThread::create([this] { init(); }));
    impl().thread->start(QThread::InheritPriority);
    qCDebug(lcWatcher) << "MediaSessionWatcher started";
}

void MediaSessionWatcher::stop()
{
    {
        QMutexLocker locker(&impl().mutex);
        if (!impl().manager) {
            qCDebug(lcWatcher) << "MediaSessionWatcher already stopped";
            return;
        }
    }
    impl().guard->deactivate();
    {
        QMutexLocker locker(&impl().mutex);
        QObject::disconnect(impl().managerToken);
        impl().manager.reset();
    }
    onCurrentSessionChanged();
    if (impl().thread) {
        impl().thread->quit();
        impl().thread->wait();
    }
    qCDebug(lcWatcher) << "MediaSessionWatcher stopped";
}

void MediaSessionWatcher::init()
{
    for (int attempt = 0; attempt < startTries; ++attempt) {
        try {
            {
                QMutexLocker locker(&impl().mutex);
                if (impl().manager)
                    QObject::disconnect(impl().managerToken);
                impl().manager = impl().platform->requestManager();
                const std::shared_ptr<Guard> guard = impl().guard;
                Platform::IMediaSessionManager *manager = impl().manager.get();
                impl().managerToken = connect(
                    manager, &Platform::IMediaSessionManager::currentSessionChanged, manager,
                    [this, guard] {
                        std::shared_lock running(guard->lock, std::try_to_lock);
                        if (!running || !guard->active)
                            return;
                        onCurrentSessionChanged();
                    },
                    Qt::DirectConnection);
            }
            onCurrentSessionChanged();
            return;
        } catch (const Platform::PlatformError &error) {
            qCWarning(lcWatcher).noquote() << "Init failed" << QString::number(error.code(), 16).toUpper()
                                           << error.message().trimmed();
        } catch (...) {
            qCWarning(lcWatcher) << "Init failed. Unknown exception";
        }
    }
    qCWarning(lcWatcher) << "Init failed. Tries exceeded";
    // Nothing stays half-connected: the watcher is stopped.
    QMutexLocker locker(&impl().mutex);
    if (impl().manager) {
        QObject::disconnect(impl().managerToken);
        impl().manager.reset();
    }
}

void MediaSessionWatcher::onCurrentSessionChanged()
{
    std::lock_guard switching(impl().switchMutex);
    unsubscribeSessionEvents();
    std::shared_ptr<Platform::IMediaSession> session;
    {
        QMutexLocker locker(&impl().mutex);
        if (impl().manager) {
            impl().session = impl().manager->currentSession();
            qCDebug(lcWatcher) << "CurrentSession changed.";
        } else {
            impl().session.reset();
        }
        session = impl().session;
    }
    if (session) {
        subscribeSessionEvents(session);
        updateMediaProperties(*session);
        updatePlaybackState(*session);
    } else {
        setSessionInfo({});
        setSessionState({});
    }
}

void MediaSessionWatcher::subscribeSessionEvents(const std::shared_ptr<Platform::IMediaSession> &session)
{
    using Platform::IMediaSession;
    const std::shared_ptr<Guard> guard = impl().guard;
    // The handlers hold the session weakly: it may be gone when they run.
    const std::weak_ptr<IMediaSession> weak = session;
    auto handler = [this, guard, weak](void (MediaSessionWatcher::*update)(IMediaSession &), const char *message) {
        return [this, guard, weak, update, message] {
            std::shared_lock running(guard->lock, std::try_to_lock);
            if (!running || !guard->active)
                return;
            const std::shared_ptr<IMediaSession> session = weak.lock();
            {
                // A late event of a session let go of reports nothing.
                QMutexLocker locker(&impl().mutex);
                if (!session || session != impl().session)
                    return;
            }
            (this->*update)(*session);
            qCDebug(lcWatcher) << message;
        };
    };
    IMediaSession *raw = session.get();
    impl().sessionTokens[0] = connect(raw, &IMediaSession::timelinePropertiesChanged, raw,
                                      handler(&MediaSessionWatcher::updatePlaybackState, "Timeline properties changed"),
                                      Qt::DirectConnection);
    impl().sessionTokens[1] = connect(raw, &IMediaSession::mediaPropertiesChanged, raw,
                                      handler(&MediaSessionWatcher::updateMediaProperties, "Media properties changed"),
                                      Qt::DirectConnection);
    impl().sessionTokens[2] = connect(raw, &IMediaSession::playbackInfoChanged, raw,
                                      handler(&MediaSessionWatcher::updatePlaybackState, "Media playback changed"),
                                      Qt::DirectConnection);
}

void MediaSessionWatcher::unsubscribeSessionEvents()
{
    for (QMetaObject::Connection &token : impl().sessionTokens)
        QObject::disconnect(std::exchange(token, {}));
}

std::optional<SessionInfo> MediaSessionWatcher::readMediaProperties(Platform::IMediaSession &session)
{
    NV_ASSERT(!Foundation::isMainThread(), QString());
    try {
        const Platform::MediaProperties properties = session.mediaProperties();
        auto cut = [](const QString &text) {
            const qsizetype nul = text.indexOf(QChar(0));
            return nul < 0 ? text : text.left(nul);
        };
        SessionInfo info;
        info.artist = cut(properties.artist);
        info.album = cut(properties.albumTitle);
        info.title = cut(properties.title);
        const Platform::MediaTimeline timeline = session.timeline();
        info.duration = (timeline.endTime - timeline.startTime) / ticksPerSecond;
        info.thumbnail = decodeThumbnail(session.readThumbnail(maxThumbnailBytes));
        return info;
    } catch (const std::exception &error) {
        qCWarning(lcWatcher) << "Update media properties failed:" << error.what();
    } catch (...) {
        qCWarning(lcWatcher) << "Update media properties failed. Unknown exception";
    }
    return std::nullopt;
}

std::optional<SessionState> MediaSessionWatcher::readPlaybackState(Platform::IMediaSession &session)
{
    NV_ASSERT(!Foundation::isMainThread(), QString());
    try {
        SessionState state;
        state.position = session.timeline().position / ticksPerSecond;
        switch (session.playbackStatus()) {
        case Platform::PlaybackStatus::Playing:
            state.state = SessionState::Playing;
            break;
        case Platform::PlaybackStatus::Paused:
            state.state = SessionState::Paused;
            break;
        default:
            state.state = SessionState::Stopped;
            break;
        }
        return state;
    } catch (const std::exception &error) {
        qCWarning(lcWatcher) << "Update playback state failed:" << error.what();
    } catch (...) {
        qCWarning(lcWatcher) << "Update playback state failed. Unknown exception";
    }
    return std::nullopt;
}

void MediaSessionWatcher::updateMediaProperties(Platform::IMediaSession &session)
{
    setSessionInfo(readMediaProperties(session).value_or(SessionInfo {}));
}

void MediaSessionWatcher::updatePlaybackState(Platform::IMediaSession &session)
{
    setSessionState(readPlaybackState(session).value_or(SessionState {}));
}

void MediaSessionWatcher::setSessionInfo(const SessionInfo &info)
{
    {
        std::lock_guard lock(impl().reportMutex);
        if (impl().lastInfo == info)
            return;
        impl().lastInfo = info;
    }
    emit activeSessionChanged(info);
}

void MediaSessionWatcher::setSessionState(const SessionState &state)
{
    {
        std::lock_guard lock(impl().reportMutex);
        if (impl().lastState == state)
            return;
        impl().lastState = state;
    }
    emit stateChanged(state);
}

} // namespace SystemMedia
