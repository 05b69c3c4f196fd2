#include "ui/tray/TrayIcon.h"

#include "foundation/AppVersion.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "platform/IDesktopNotifications.h"
#include "platform/ITrayPresence.h"

#include <QIcon>
#include <QTimer>

#include <optional>

NV_LOGGING_CATEGORY(lcTrayIcon, "tray.icon")

namespace Ui::Tray {

namespace {

// Until the style's application icon exists, the one the desktop entry shows.
const QString iconPath = QStringLiteral(":/tray/tavrin.svg");
const QString productName = QStringLiteral("Tavrin");

} // namespace

struct TrayIcon::Impl
{
    std::shared_ptr<Platform::ITrayPresence> presence;
    std::shared_ptr<Platform::IDesktopNotifications> notices;
    QTimer messageTimer;
    std::unique_ptr<QSystemTrayIcon> trayIcon;
    std::optional<ClickAction> onMessageClicked;
    // The last balloon sent to the notification server, until it is closed;
    // 0 for none.
    quint64 notice = 0;
    // The pending balloon's words, for the X tray's balloon where the
    // server does not take it.
    QString title;
    QString text;
};

TrayIcon::TrayIcon(std::chrono::milliseconds pendingTime)
    : TrayIcon(nullptr, nullptr, pendingTime)
{
}

TrayIcon::TrayIcon(std::shared_ptr<Platform::ITrayPresence> presence,
                   std::shared_ptr<Platform::IDesktopNotifications> notices, std::chrono::milliseconds pendingTime)
    : m_impl(std::make_unique<Impl>())
{
    impl().presence = std::move(presence);
    impl().notices = std::move(notices);
    impl().messageTimer.setInterval(pendingTime);
    impl().messageTimer.setSingleShot(true);
    connect(&impl().messageTimer, &QTimer::timeout, this, [this] {
        impl().onMessageClicked.reset();
        // No notice stays on the screen whose click would do nothing.
        if (impl().notice != 0)
            impl().notices->withdraw(impl().notice);
    });
    if (Platform::IDesktopNotifications *notices = impl().notices.get()) {
        connect(notices, &Platform::IDesktopNotifications::notShown, this, &TrayIcon::onNoticeNotShown);
        connect(notices, &Platform::IDesktopNotifications::clicked, this, [this](quint64 notice) {
            if (notice == impl().notice)
                onMessageClicked();
        });
        connect(notices, &Platform::IDesktopNotifications::closed, this, [this](quint64 notice) {
            // Still pending until its time is over, as a balloon closed unclicked.
            if (notice == impl().notice)
                impl().notice = 0;
        });
    }
    // Qt's icon is of the kind of notification area that is there when it
    // is made, for good: before any, it would be one of the X tray's, which
    // a D-Bus one coming later never shows.
    if (impl().presence && impl().presence->kind() == Platform::ITrayPresence::Kind::None) {
        connect(impl().presence.get(), &Platform::ITrayPresence::changed, this, [this] {
            if (!isMade() && impl().presence->kind() != Platform::ITrayPresence::Kind::None)
                makeIcon();
        });
        return;
    }
    makeIcon();
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::makeIcon()
{
    impl().trayIcon = std::make_unique<QSystemTrayIcon>(QIcon(iconPath));
    impl().trayIcon->setToolTip(QStringLiteral("%1 v %2").arg(productName, CommonUtils::applicationVersion().toString()));
    connect(impl().trayIcon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::activated);
    connect(impl().trayIcon.get(), &QSystemTrayIcon::messageClicked, this, &TrayIcon::onMessageClicked);
    impl().trayIcon->setVisible(true);
    emit made();
}

bool TrayIcon::isMade() const
{
    return impl().trayIcon != nullptr;
}

bool TrayIcon::exportsMenu() const
{
    return isMade() && impl().presence && impl().presence->kind() == Platform::ITrayPresence::Kind::DBus;
}

void TrayIcon::showMessage(const QString &title, const QString &text, const ClickAction &onClicked)
{
    if (impl().onMessageClicked) {
        qCInfo(lcTrayIcon) << "Ignored" << title << text;
        return;
    }
    qCInfo(lcTrayIcon) << "Show system message" << title << text;
    impl().onMessageClicked = onClicked;
    impl().title = title;
    impl().text = text;
    impl().messageTimer.start();
    if (usesNotificationServer()) {
        // The default action is what a click on the notice runs.
        impl().notice = impl().notices->show({title, text, onClicked ? tr("View details") : QString(), messageTime});
        return;
    }
    if (impl().trayIcon) {
        showQtMessage(title, text);
        return;
    }
    qCWarning(lcTrayIcon) << "System message could not be shown, with no notification area and no notification "
                             "server:"
                          << title << text;
    endPending();
}

bool TrayIcon::usesNotificationServer() const
{
    if (!impl().notices)
        return false;
    // Qt's notice from a D-Bus icon offers no action, and without an icon
    // there is no balloon at all.
    return impl().notices->isServerPresent() || !isMade() || exportsMenu();
}

void TrayIcon::showQtMessage(const QString &title, const QString &text)
{
    impl().trayIcon->showMessage(title, text, QSystemTrayIcon::Information, int(messageTime.count()));
}

void TrayIcon::onNoticeNotShown(quint64 notice, const QString &reason)
{
    if (notice != impl().notice)
        return;
    impl().notice = 0;
    if (impl().onMessageClicked && impl().trayIcon && !exportsMenu()) {
        qCInfo(lcTrayIcon).noquote() << "No notification server took the system message, the X tray shows it:"
                                     << reason;
        showQtMessage(impl().title, impl().text);
        return;
    }
    qCWarning(lcTrayIcon).noquote() << "System message could not be shown, no notification server took it:" << reason;
    endPending();
}

void TrayIcon::endPending()
{
    impl().onMessageClicked.reset();
    impl().messageTimer.stop();
}

bool TrayIcon::isMessagePending() const
{
    return impl().onMessageClicked.has_value();
}

QRect TrayIcon::geometry() const
{
    return impl().trayIcon ? impl().trayIcon->geometry() : QRect();
}

QString TrayIcon::iconFile()
{
    return iconPath;
}

QSystemTrayIcon &TrayIcon::systemTrayIcon()
{
    NV_ASSERT(impl().trayIcon, "");
    return *impl().trayIcon;
}

void TrayIcon::onMessageClicked()
{
    if (!impl().onMessageClicked)
        return;
    // Still pending while it runs: a balloon the action posts is ignored.
    const ClickAction action = *impl().onMessageClicked;
    if (action)
        action();
    endPending();
}

} // namespace Ui::Tray
