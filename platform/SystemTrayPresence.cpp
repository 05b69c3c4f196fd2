#include "platform/ITrayPresence.h"

#include "foundation/Logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QScreen>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformsystemtrayicon.h>
#include <qpa/qplatformtheme.h>

NV_STATIC_LOGGING_CATEGORY(lcTrayPresence, "platform.tray")

namespace Platform {

namespace {

// The signal Qt's X11 icon docks and undocks on: the notification area's
// window came or went.
constexpr char trayWindowChanged[] = "systemTrayWindowChanged(QScreen*)";

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
// A watcher that does not answer within this is taken for none: the
// question blocks the window's thread.
constexpr int watcherAnswerMs = 3000;

class SystemTrayPresence : public ITrayPresence
{
    Q_OBJECT

public:
    SystemTrayPresence()
        : m_bus(QDBusConnection::sessionBus())
    {
        QObject *native = QGuiApplication::platformNativeInterface();
        const int index = native ? native->metaObject()->indexOfSignal(trayWindowChanged) : -1;
        if (index >= 0)
            connect(native, native->metaObject()->method(index), this,
                    metaObject()->method(metaObject()->indexOfSlot("onChanged()")));
        if (m_bus.isConnected()) {
            // A watcher that goes takes its hosts with it; one that comes may
            // have its host registered only later.
            auto *watcher = new QDBusServiceWatcher(watcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
            connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &SystemTrayPresence::onChanged);
            for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
                m_bus.connect(watcherService, watcherPath, watcherService, QLatin1String(signal), this, SLOT(onChanged()));
        }
        decideKind();
    }

    bool isAvailable() const override
    {
        switch (m_kind) {
        case Kind::X11:
            return hasXTray();
        case Kind::DBus:
            return hasDBusHost();
        case Kind::None:
            break;
        }
        return false;
    }

    Kind kind() const override { return m_kind; }

private slots:
    void onChanged()
    {
        decideKind();
        emit changed();
    }

private:
    // Qt's first question about a tray fixes the kind of its icons for the
    // run: a D-Bus one where a watcher with a host is there then.
    void decideKind()
    {
        if (m_kind != Kind::None || (!hasDBusHost() && !hasXTray()))
            return;
        const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
        const std::unique_ptr<QPlatformSystemTrayIcon> icon(theme ? theme->createPlatformSystemTrayIcon() : nullptr);
        m_kind = icon ? Kind::DBus : Kind::X11;
        qCInfo(lcTrayPresence) << (icon ? "The tray icon is shown through D-Bus" : "The tray icon is shown in the X tray");
    }

    // The first question also makes Qt watch the X tray's selection.
    static bool hasXTray()
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        QScreen *screen = QGuiApplication::primaryScreen();
        return native && screen && native->nativeResourceForScreen(QByteArrayLiteral("traywindow"), screen);
    }

    // Asked each time: a restarted panel's watcher is another process.
    bool hasDBusHost() const
    {
        if (!m_bus.isConnected())
            return false;
        QDBusMessage get = QDBusMessage::createMethodCall(watcherService, watcherPath,
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
        // No watcher is started for the question.
        get.setAutoStartService(false);
        const QDBusMessage reply = m_bus.call(get, QDBus::Block, watcherAnswerMs);
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               && reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    }

    QDBusConnection m_bus;
    Kind m_kind = Kind::None;
};

} // namespace

std::shared_ptr<ITrayPresence> createTrayPresence()
{
    return std::make_shared<SystemTrayPresence>();
}

} // namespace Platform

#include "SystemTrayPresence.moc"
