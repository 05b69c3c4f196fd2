#include "platform/DBusNotifications.h"

#include "foundation/Logging.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QImageReader>
#include <QMetaObject>

NV_STATIC_LOGGING_CATEGORY(lcNotifications, "platform.notifications")

namespace {

// The "image-data" hint, (iiibiiay): the picture's RGBA rows.
struct ImageData
{
    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray data;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ImageData &image)
{
    argument.beginStructure();
    argument << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
             << image.channels << image.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ImageData &image)
{
    argument.beginStructure();
    argument >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample
        >> image.channels >> image.data;
    argument.endStructure();
    return argument;
}

// A notification server shows its pictures at about this size.
constexpr int imageSide = 64;

} // namespace

Q_DECLARE_METATYPE(ImageData)

namespace Platform {

namespace {

const QString interface = QString::fromLatin1(DBusNotifications::service);

} // namespace

DBusNotifications::DBusNotifications(QDBusConnection bus, QString appName, QString iconName, QString iconFile,
                                     QObject *parent)
    : IDesktopNotifications(parent)
    , m_bus(std::move(bus))
    , m_appName(std::move(appName))
    , m_iconName(std::move(iconName))
    , m_iconFile(std::move(iconFile))
{
    qDBusRegisterMetaType<ImageData>();
    if (!m_bus.isConnected())
        return;
    // The name given: the bus delivers only its owner's signals.
    m_bus.connect(interface, QLatin1String(path), interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(interface, QLatin1String(path), interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
    auto *watcher = new QDBusServiceWatcher(interface, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DBusNotifications::onOwnerChanged);
    QDBusMessage hasOwner = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("NameHasOwner"));
    hasOwner << interface;
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(hasOwner), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *answer) {
        answer->deleteLater();
        const QDBusPendingReply<bool> reply = *answer;
        // A change told meanwhile is newer.
        if (!reply.isError() && reply.value())
            m_serverPresent = true;
    });
    // A server the bus starts on a notice's call (as the desktops' own
    // servers are shipped) is there before anything has started it.
    QDBusMessage activatable = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                              QStringLiteral("/org/freedesktop/DBus"),
                                                              QStringLiteral("org.freedesktop.DBus"),
                                                              QStringLiteral("ListActivatableNames"));
    auto *listed = new QDBusPendingCallWatcher(m_bus.asyncCall(activatable), this);
    connect(listed, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *answer) {
        answer->deleteLater();
        const QDBusPendingReply<QStringList> reply = *answer;
        m_serverActivatable = !reply.isError() && reply.value().contains(interface);
        qCDebug(lcNotifications) << "Notification server activatable:" << m_serverActivatable;
    });
}

bool DBusNotifications::isServerPresent() const
{
    return m_serverPresent || m_serverActivatable;
}

quint64 DBusNotifications::show(const Notice &notice)
{
    const quint64 number = ++m_last;
    if (!m_bus.isConnected()) {
        fail(number, QStringLiteral("no session bus"));
        return number;
    }
    QDBusMessage notify =
        QDBusMessage::createMethodCall(interface, QLatin1String(path), interface, QStringLiteral("Notify"));
    const QStringList actions = notice.actionLabel.isEmpty()
                                    ? QStringList()
                                    : QStringList{QLatin1String(defaultAction), notice.actionLabel};
    notify << m_appName << 0u << m_iconName << notice.title << notice.text << actions << hints()
           << int(notice.timeout.count());
    // A server that is activatable is started by the bus for it.
    notify.setAutoStartService(true);
    m_asked.insert(number);
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(notify), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, number](QDBusPendingCallWatcher *answer) {
        answer->deleteLater();
        m_asked.remove(number);
        const QDBusPendingReply<uint> reply = *answer;
        if (reply.isError()) {
            m_withdrawn.remove(number);
            fail(number, QStringLiteral("%1 (%2)").arg(reply.error().message(), reply.error().name()));
            return;
        }
        const uint id = reply.value();
        if (id == 0) {
            // No notice's id: it could never be withdrawn, nor its click told.
            m_withdrawn.remove(number);
            fail(number, QStringLiteral("the notification server gave it no id"));
            return;
        }
        qCDebug(lcNotifications) << "Notice" << number << "shown as" << id;
        m_shown.insert(id, number);
        emit shown(number);
        if (m_withdrawn.remove(number))
            withdraw(number);
    });
    return number;
}

void DBusNotifications::withdraw(quint64 notice)
{
    const uint id = m_shown.key(notice, 0);
    if (id == 0) {
        // Its answer is on its way.
        if (m_asked.contains(notice))
            m_withdrawn.insert(notice);
        return;
    }
    QDBusMessage close =
        QDBusMessage::createMethodCall(interface, QLatin1String(path), interface, QStringLiteral("CloseNotification"));
    close << id;
    close.setAutoStartService(false);
    m_bus.asyncCall(close);
}

void DBusNotifications::onActionInvoked(uint id, const QString &action)
{
    const auto found = m_shown.constFind(id);
    if (found == m_shown.cend() || action != QLatin1String(defaultAction))
        return;
    emit clicked(found.value());
}

void DBusNotifications::onNotificationClosed(uint id, uint reason)
{
    const quint64 notice = m_shown.take(id);
    if (notice == 0)
        return;
    qCDebug(lcNotifications) << "Notice" << notice << "closed, reason" << reason;
    emit closed(notice);
}

void DBusNotifications::onOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    m_serverPresent = !newOwner.isEmpty();
    // A server that went took its notices with it; a new one knows none of them.
    const QHash<uint, quint64> gone = std::exchange(m_shown, {});
    for (const quint64 notice : gone)
        emit closed(notice);
}

void DBusNotifications::fail(quint64 notice, const QString &reason)
{
    // Never before `show` has returned.
    QMetaObject::invokeMethod(this, [this, notice, reason] { emit notShown(notice, reason); }, Qt::QueuedConnection);
}

QVariantMap DBusNotifications::hints() const
{
    QVariantMap hints{{QStringLiteral("desktop-entry"), m_appName}};
    QImageReader reader(m_iconFile);
    reader.setScaledSize(QSize(imageSide, imageSide));
    const QImage image = reader.read().convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull()) {
        qCDebug(lcNotifications) << "No picture for the notices:" << m_iconFile << reader.errorString();
        return hints;
    }
    ImageData data;
    data.width = image.width();
    data.height = image.height();
    data.rowStride = int(image.bytesPerLine());
    data.data = QByteArray(reinterpret_cast<const char *>(image.constBits()), qsizetype(image.sizeInBytes()));
    hints.insert(QStringLiteral("image-data"), QVariant::fromValue(data));
    return hints;
}

std::shared_ptr<IDesktopNotifications> createDesktopNotifications(const QString &appName, const QString &iconName,
                                                                  const QString &iconFile)
{
    return std::make_shared<DBusNotifications>(QDBusConnection::sessionBus(), appName, iconName, iconFile);
}

} // namespace Platform
