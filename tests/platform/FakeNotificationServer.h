#pragma once

// A notification server on a bus of the test's own, in the test's process:
// it owns org.freedesktop.Notifications, keeps the arguments of each Notify
// and of each CloseNotification, and clicks or closes a notice when told, as
// a desktop's server does (ActionInvoked, then NotificationClosed). Told to
// refuse, it answers Notify with an error; told to give no id, with 0, as
// a broken server does.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QVariantMap>

class FakeNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
        uint id = 0;
    };

    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    explicit FakeNotificationServer(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }

    // The object first: a caller that sees the name finds it there.
    bool start()
    {
        return m_bus.registerObject(path, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
               && m_bus.registerService(service);
    }

    // A click on the notice: its action, then its close by the user.
    void click(uint id, const QString &action = QStringLiteral("default"))
    {
        emit ActionInvoked(id, action);
        emit NotificationClosed(id, 2);
    }
    void close(uint id, uint reason) { emit NotificationClosed(id, reason); }

    // The size of the "image-data" hint's picture, where its rows are all there.
    static QSize imageSize(const QVariantMap &hints)
    {
        const QVariant value = hints.value(QStringLiteral("image-data"));
        if (value.metaType() != QMetaType::fromType<QDBusArgument>())
            return {};
        const QDBusArgument argument = value.value<QDBusArgument>();
        int width = 0;
        int height = 0;
        int rowStride = 0;
        bool hasAlpha = false;
        int bitsPerSample = 0;
        int channels = 0;
        QByteArray data;
        argument.beginStructure();
        argument >> width >> height >> rowStride >> hasAlpha >> bitsPerSample >> channels >> data;
        argument.endStructure();
        const bool whole = hasAlpha && bitsPerSample == 8 && channels == 4 && rowStride >= width * 4
                           && data.size() == qsizetype(rowStride) * height;
        return whole ? QSize(width, height) : QSize();
    }

    QList<Notice> notices;
    QList<uint> closed;
    bool refuse = false;
    bool givesNoId = false;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        if (refuse) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Notices are switched off"));
            return 0;
        }
        const uint id = givesNoId ? 0 : ++m_lastId;
        notices.append({appName, replacesId, appIcon, summary, body, actions, hints, timeout, id});
        return id;
    }
    void CloseNotification(uint id)
    {
        closed.append(id);
        emit NotificationClosed(id, 3);
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

signals:
    void ActionInvoked(uint id, const QString &action);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    // Not from 1: a client that takes the first id for its own is caught.
    uint m_lastId = 40;
};
