#include "platform/ITrayPresence.h"

#include "foundation/Logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QScreen>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformsystemtrayicon.h>
#include <qpa/qplatformtheme.h>

#include <climits>
#include <utility>

NV_STATIC_LOGGING_CATEGORY(lcTrayPresence, "platform.tray")

namespace Platform {

namespace {

// The signal Qt's X11 icon docks and undocks on: the notification area's
// window came or went.
constexpr char trayWindowChanged[] = "systemTrayWindowChanged(QScreen*)";

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
// An answer that has not come within this is none for the moment: what the
// watcher told before stands, as a stopped or busy panel still holds the
// icon. The question stays asked: its answer, however late, is taken.
constexpr int watcherAnswerMs = 3000;
// libdbus's own "no time-out".
constexpr int noBusTimeout = INT_MAX;

// What a bus that bounds replies itself may say in the watcher's stead.
bool isNoAnswer(QDBusError::ErrorType type)
{
    return type == QDBusError::NoReply || type == QDBusError::Timeout || type == QDBusError::TimedOut;
}

// What the desktop says is looked at again when used, not kept from the
// start: the watcher's state follows its signals (its name's owner, its
// hosts registered and gone) and is read again each time it is asked, over
// the bus without waiting, so that a frozen panel never freezes the window
// and a host's call into the program is answered meanwhile. The X tray is
// asked at once: its server answers for the panel.
class SystemTrayPresence : public ITrayPresence
{
    Q_OBJECT

public:
    SystemTrayPresence()
        : m_bus(QDBusConnection::sessionBus())
    {
        m_answerTime.setSingleShot(true);
        m_answerTime.setInterval(watcherAnswerMs);
        connect(&m_answerTime, &QTimer::timeout, this, &SystemTrayPresence::onNoAnswer);
        QObject *native = QGuiApplication::platformNativeInterface();
        const int index = native ? native->metaObject()->indexOfSignal(trayWindowChanged) : -1;
        if (index >= 0)
            connect(native, native->metaObject()->method(index), this,
                    metaObject()->method(metaObject()->indexOfSlot("onXTrayChanged()")));
        if (m_bus.isConnected()) {
            auto *watcher = new QDBusServiceWatcher(watcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
            connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &SystemTrayPresence::onWatcherOwnerChanged);
            m_bus.connect(watcherService, watcherPath, watcherService, QStringLiteral("StatusNotifierHostRegistered"),
                          this, SLOT(onHostRegistered()));
            m_bus.connect(watcherService, watcherPath, watcherService, QStringLiteral("StatusNotifierHostUnregistered"),
                          this, SLOT(askAgain()));
            ask();
        }
        decideKind();
    }

    bool isAvailable() const override
    {
        switch (m_kind) {
        case Kind::X11:
            return hasXTray();
        case Kind::DBus:
            return m_hostRegistered;
        case Kind::None:
            break;
        }
        return false;
    }

    Kind kind() const override { return m_kind; }

    bool isAnswerPending() const override { return m_kind != Kind::X11 && m_answerTime.isActive(); }

public slots:
    void askAgain() override
    {
        if (m_kind != Kind::X11 && m_bus.isConnected())
            ask();
    }

private slots:
    void onXTrayChanged()
    {
        decideKind();
        emit changed();
    }

    void onHostRegistered()
    {
        tell(true);
        decideKind();
        emit changed();
    }

    // A watcher that goes takes its hosts with it; one that comes may have
    // its host registered only later, which its signal then tells.
    void onWatcherOwnerChanged(const QString &, const QString &, const QString &owner)
    {
        // An answer on its way is the former watcher's.
        delete std::exchange(m_question, nullptr);
        m_answerTime.stop();
        m_askAgain = false;
        if (!owner.isEmpty()) {
            ask();
            return;
        }
        tell(false);
        decideKind();
        emit changed();
    }

private:
    // One question at a time: one asked meanwhile goes once it is answered,
    // and is waited for as long as a new one would be.
    void ask()
    {
        if (m_question) {
            m_askAgain = true;
            if (!m_answerTime.isActive())
                m_answerTime.start();
            return;
        }
        QDBusMessage get = QDBusMessage::createMethodCall(watcherService, watcherPath,
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
        // No watcher is started for the question.
        get.setAutoStartService(false);
        m_question = new QDBusPendingCallWatcher(m_bus.asyncCall(get, noBusTimeout), this);
        connect(m_question, &QDBusPendingCallWatcher::finished, this, &SystemTrayPresence::onAnswer);
        m_answerTime.start();
    }

    void onNoAnswer()
    {
        qCInfo(lcTrayPresence).nospace() << "The StatusNotifierWatcher did not answer within " << watcherAnswerMs
                                         << " ms; its last answer stands";
        emit changed();
    }

    void onAnswer(QDBusPendingCallWatcher *call)
    {
        call->deleteLater();
        m_question = nullptr;
        m_answerTime.stop();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (!reply.isError())
            tell(reply.value().variant().toBool());
        else if (!isNoAnswer(reply.error().type()))
            // No watcher, or one that tells of no host.
            tell(false);
        if (std::exchange(m_askAgain, false))
            ask();
        decideKind();
        emit changed();
    }

    void tell(bool hostRegistered)
    {
        if (hostRegistered == m_hostRegistered)
            return;
        m_hostRegistered = hostRegistered;
        qCInfo(lcTrayPresence) << (hostRegistered ? "A StatusNotifierHost is registered"
                                                  : "No StatusNotifierHost is registered");
    }

    // Qt's first question about a tray fixes the kind of its icons for the
    // run: a D-Bus one where a watcher with a host is there then. Qt asks
    // the watcher itself, waiting for it up to 25 s with the event loop
    // held, so the kind waits for the watcher's own answer to come first,
    // however late, even where an X tray is there: a stopped panel would
    // freeze the window.
    void decideKind()
    {
        if (m_kind != Kind::None)
            return;
        const bool xTray = hasXTray();
        if (m_question || (!m_hostRegistered && !xTray))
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

    QDBusConnection m_bus;
    Kind m_kind = Kind::None;
    // As the watcher last told.
    bool m_hostRegistered = false;
    QDBusPendingCallWatcher *m_question = nullptr;
    // Runs while the question's answer is waited for.
    QTimer m_answerTime;
    bool m_askAgain = false;
};

} // namespace

std::shared_ptr<ITrayPresence> createTrayPresence()
{
    return std::make_shared<SystemTrayPresence>();
}

} // namespace Platform

#include "SystemTrayPresence.moc"
