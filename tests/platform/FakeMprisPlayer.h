#pragma once

// A media player's side of MPRIS on a test's private bus. It lives on a
// thread of its own, as a real player is a process of its own.

#include "PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

namespace MprisTest {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

class FakePlayer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(qlonglong Position READ position)

public:
    QVariantMap metadata() const
    {
        QMutexLocker locker(&mutex);
        return m_metadata;
    }
    QString playbackStatus() const
    {
        QMutexLocker locker(&mutex);
        return m_status;
    }
    qlonglong position() const
    {
        QMutexLocker locker(&mutex);
        return m_position;
    }

    mutable QMutex mutex;
    QVariantMap m_metadata;
    QString m_status = QStringLiteral("Stopped");
    qlonglong m_position = 0;
};

struct Player
{
    Player(PrivateBus &bus, const QString &name)
        : service(QStringLiteral("org.mpris.MediaPlayer2.") + name)
        , connection(bus.connect(QStringLiteral("player-") + name))
    {
        thread.start();
        object.moveToThread(&thread);
        connection.registerObject(objectPath, &object, QDBusConnection::ExportAllProperties);
    }
    ~Player()
    {
        leave();
        connection.unregisterObject(objectPath);
        thread.quit();
        thread.wait();
    }
    bool appear() { return connection.registerService(service); }
    void leave() { connection.unregisterService(service); }

    void setTrack(const QString &title, const QString &artist, qlonglong lengthUs, const QString &artUrl = {})
    {
        QVariantMap metadata {{QStringLiteral("xesam:title"), title},
                              {QStringLiteral("xesam:artist"), QStringList {artist}},
                              {QStringLiteral("xesam:album"), QStringLiteral("Album")},
                              {QStringLiteral("mpris:length"), lengthUs}};
        if (!artUrl.isEmpty())
            metadata.insert(QStringLiteral("mpris:artUrl"), artUrl);
        {
            QMutexLocker locker(&object.mutex);
            object.m_metadata = metadata;
        }
        changed({{QStringLiteral("Metadata"), metadata}});
    }
    void setStatus(const QString &status)
    {
        {
            QMutexLocker locker(&object.mutex);
            object.m_status = status;
        }
        changed({{QStringLiteral("PlaybackStatus"), status}});
    }
    void seek(qlonglong positionUs)
    {
        {
            QMutexLocker locker(&object.mutex);
            object.m_position = positionUs;
        }
        QDBusMessage signal = QDBusMessage::createSignal(objectPath, playerInterface, QStringLiteral("Seeked"));
        signal << positionUs;
        connection.send(signal);
    }
    void changed(const QVariantMap &properties)
    {
        QDBusMessage signal = QDBusMessage::createSignal(objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        signal << playerInterface << properties << QStringList();
        connection.send(signal);
    }

    QString service;
    QDBusConnection connection;
    QThread thread;
    FakePlayer object;
};

} // namespace MprisTest
