#include "ui/tray/TrayIcon.h"

#include "foundation/AppVersion.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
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
    QTimer messageTimer;
    std::unique_ptr<QSystemTrayIcon> trayIcon;
    std::optional<ClickAction> onMessageClicked;
};

TrayIcon::TrayIcon(std::chrono::milliseconds pendingTime)
    : TrayIcon(nullptr, pendingTime)
{
}

TrayIcon::TrayIcon(std::shared_ptr<Platform::ITrayPresence> presence, std::chrono::milliseconds pendingTime)
    : m_impl(std::make_unique<Impl>())
{
    impl().presence = std::move(presence);
    impl().messageTimer.setInterval(pendingTime);
    impl().messageTimer.setSingleShot(true);
    connect(&impl().messageTimer, &QTimer::timeout, this, [this] { impl().onMessageClicked.reset(); });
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
    // Before any notification area there is nothing to show it on.
    if (impl().trayIcon)
        impl().trayIcon->showMessage(title, text, QSystemTrayIcon::Information, int(messageTime.count()));
    impl().messageTimer.start();
}

bool TrayIcon::isMessagePending() const
{
    return impl().onMessageClicked.has_value();
}

QRect TrayIcon::geometry() const
{
    return impl().trayIcon ? impl().trayIcon->geometry() : QRect();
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
    impl().onMessageClicked.reset();
    impl().messageTimer.stop();
}

} // namespace Ui::Tray
