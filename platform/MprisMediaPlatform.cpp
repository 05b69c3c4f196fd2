#include "platform/MprisMediaPlatform.h"

#include "platform/MprisMetadata.h"
#include "platform/PlatformError.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <vector>

namespace Platform {

namespace {

const QString playerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int callTimeoutMs = 3000;

// D-Bus objects are deleted on their own thread.
void deleteLaterDeleter(QObject *object) { object->deleteLater(); }

PlaybackStatus parseStatus(const QString &text)
{
    if (text == QLatin1String("Playing"))
        return PlaybackStatus::Playing;
    if (text == QLatin1String("Paused"))
        return PlaybackStatus::Paused;
    if (text == QLatin1String("Stopped"))
        return PlaybackStatus::Stopped;
    return PlaybackStatus::Closed;
}

QVariantMap toMap(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

class MprisPlayer : public IMediaSession
{
    Q_OBJECT

public:
    MprisPlayer(QDBusConnection connection, QString service)
        : m_connection(std::move(connection))
        , m_service(std::move(service))
    {
        m_connection.connect(m_service, objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                             SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
        m_connection.connect(m_service, objectPath, playerInterface, QStringLiteral("Seeked"), this,
                             SLOT(onSeeked(qlonglong)));
        try {
            m_status = playbackStatus();
        } catch (const PlatformError &) {
            m_status = PlaybackStatus::Closed;
        }
    }
    ~MprisPlayer() override
    {
        m_connection.disconnect(m_service, objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                                SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
        m_connection.disconnect(m_service, objectPath, playerInterface, QStringLiteral("Seeked"), this,
                                SLOT(onSeeked(qlonglong)));
    }

    QString service() const { return m_service; }
    PlaybackStatus cachedStatus() const { return m_status; }

    MediaProperties mediaProperties() override
    {
        return parseMprisMetadata(toMap(property(QStringLiteral("Metadata")))).properties;
    }

    MediaTimeline timeline() override
    {
        const QVariantMap all = properties();
        MediaTimeline result;
        result.endTime = parseMprisMetadata(toMap(all.value(QStringLiteral("Metadata")))).length;
        result.position = mprisTicks(all.value(QStringLiteral("Position")));
        return result;
    }

    PlaybackStatus playbackStatus() override
    {
        return parseStatus(property(QStringLiteral("PlaybackStatus")).toString());
    }

    QByteArray readThumbnail(qsizetype maxBytes) override
    {
        const QUrl url(parseMprisMetadata(toMap(property(QStringLiteral("Metadata")))).artUrl);
        // Only local files: the program fetches nothing on a player's word.
        if (!url.isLocalFile())
            return {};
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isFile())
            return {};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw PlatformError(ErrorCode::Fail, file.errorString());
        return file.read(maxBytes + 1);
    }

signals:
    void statusChanged();

private slots:
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
    {
        if (interface != playerInterface)
            return;
        auto has = [&](const char *name) {
            const QString key = QString::fromLatin1(name);
            return changed.contains(key) || invalidated.contains(key);
        };
        if (has("Metadata"))
            emit mediaPropertiesChanged();
        if (has("PlaybackStatus")) {
            m_status = changed.contains(QStringLiteral("PlaybackStatus"))
                ? parseStatus(changed.value(QStringLiteral("PlaybackStatus")).toString())
                : PlaybackStatus::Closed;
            emit statusChanged();
            emit playbackInfoChanged();
        }
        if (has("Position") || has("Rate") || has("Metadata"))
            emit timelinePropertiesChanged();
    }
    void onSeeked(qlonglong) { emit timelinePropertiesChanged(); }

private:
    QVariantMap properties()
    {
        QDBusMessage call = QDBusMessage::createMethodCall(m_service, objectPath, propertiesInterface,
                                                           QStringLiteral("GetAll"));
        call << playerInterface;
        const QDBusReply<QVariantMap> reply = m_connection.call(call, QDBus::Block, callTimeoutMs);
        if (!reply.isValid())
            throw PlatformError(ErrorCode::Fail, reply.error().message());
        return reply.value();
    }
    QVariant property(const QString &name)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(m_service, objectPath, propertiesInterface,
                                                           QStringLiteral("Get"));
        call << playerInterface << name;
        const QDBusReply<QDBusVariant> reply = m_connection.call(call, QDBus::Block, callTimeoutMs);
        if (!reply.isValid())
            throw PlatformError(ErrorCode::Fail, reply.error().message());
        return reply.value().variant();
    }

    QDBusConnection m_connection;
    const QString m_service;
    std::atomic<PlaybackStatus> m_status {PlaybackStatus::Closed};
};

class MprisManager : public IMediaSessionManager
{
    Q_OBJECT

public:
    explicit MprisManager(QDBusConnection connection)
        : m_connection(std::move(connection))
    {
        m_connection.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                             QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                             SLOT(onNameOwnerChanged(QString, QString, QString)));
        if (QDBusConnectionInterface *bus = m_connection.interface()) {
            for (const QString &name : bus->registeredServiceNames().value()) {
                if (name.startsWith(playerPrefix))
                    addPlayer(name);
            }
        }
        reselect();
    }
    ~MprisManager() override
    {
        m_connection.disconnect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                                SLOT(onNameOwnerChanged(QString, QString, QString)));
    }

    std::shared_ptr<IMediaSession> currentSession() override
    {
        QMutexLocker locker(&m_mutex);
        return m_current;
    }

private slots:
    void onNameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner)
    {
        if (!name.startsWith(playerPrefix))
            return;
        if (!oldOwner.isEmpty())
            removePlayer(name);
        if (!newOwner.isEmpty())
            addPlayer(name);
        reselect();
    }

private:
    struct Entry
    {
        std::shared_ptr<MprisPlayer> player;
        quint64 appeared = 0;
        quint64 startedPlaying = 0;  // 0 while not playing
    };

    void addPlayer(const QString &name)
    {
        Entry entry;
        entry.player = std::shared_ptr<MprisPlayer>(new MprisPlayer(m_connection, name), deleteLaterDeleter);
        entry.appeared = ++m_clock;
        if (entry.player->cachedStatus() == PlaybackStatus::Playing)
            entry.startedPlaying = entry.appeared;
        MprisPlayer *raw = entry.player.get();
        connect(raw, &MprisPlayer::statusChanged, this, [this, raw] {
            for (Entry &e : m_players) {
                if (e.player.get() == raw) {
                    const bool playing = raw->cachedStatus() == PlaybackStatus::Playing;
                    if (playing && e.startedPlaying == 0)
                        e.startedPlaying = ++m_clock;
                    else if (!playing)
                        e.startedPlaying = 0;
                }
            }
            reselect();
        });
        m_players.push_back(std::move(entry));
    }

    void removePlayer(const QString &name)
    {
        std::erase_if(m_players, [&](const Entry &e) { return e.player->service() == name; });
    }

    void reselect()
    {
        const Entry *best = nullptr;
        for (const Entry &e : m_players) {
            if (e.startedPlaying != 0 && (!best || e.startedPlaying > best->startedPlaying))
                best = &e;
        }
        std::shared_ptr<IMediaSession> chosen;
        if (best) {
            chosen = best->player;
        } else {
            const std::shared_ptr<IMediaSession> previous = currentSession();
            for (const Entry &e : m_players) {
                if (e.player == previous)
                    chosen = previous;
            }
            if (!chosen) {
                const Entry *newest = nullptr;
                for (const Entry &e : m_players) {
                    if (!newest || e.appeared > newest->appeared)
                        newest = &e;
                }
                if (newest)
                    chosen = newest->player;
            }
        }
        {
            QMutexLocker locker(&m_mutex);
            if (chosen == m_current)
                return;
            m_current = chosen;
        }
        emit currentSessionChanged();
    }

    QDBusConnection m_connection;
    std::vector<Entry> m_players;  // owned by the manager's thread
    quint64 m_clock = 0;
    QMutex m_mutex;
    std::shared_ptr<IMediaSession> m_current;
};

} // namespace

std::shared_ptr<IMediaPlatform> createMediaPlatform()
{
    return std::make_shared<MprisMediaPlatform>(QDBusConnection::sessionBus());
}

MprisMediaPlatform::MprisMediaPlatform(QDBusConnection connection)
    : m_connection(std::move(connection))
{
    m_thread.setObjectName(QStringLiteral("mpris"));
    m_context = std::make_unique<QObject>();
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

MprisMediaPlatform::~MprisMediaPlatform()
{
    m_thread.quit();
    m_thread.wait();
}

std::shared_ptr<IMediaSessionManager> MprisMediaPlatform::requestManager()
{
    if (!m_connection.isConnected())
        throw PlatformError(ErrorCode::NotAvailable, QStringLiteral("No session bus"));
    MprisManager *manager = nullptr;
    auto create = [&] {
        manager = new MprisManager(m_connection);
    };
    if (QThread::currentThread() == &m_thread)
        create();
    else
        QMetaObject::invokeMethod(m_context.get(), create, Qt::BlockingQueuedConnection);
    return std::shared_ptr<IMediaSessionManager>(manager, deleteLaterDeleter);
}

} // namespace Platform

#include "MprisMediaPlatform.moc"
