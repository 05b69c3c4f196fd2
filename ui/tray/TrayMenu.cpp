#include "ui/tray/TrayMenu.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "qml/QmlEngineSetup.h"
#include "ui/tray/DarkModeWatcher.h"
#include "ui/tray/TrayIcon.h"
#include "ui/tray/TrayManager.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QScreen>
#include <QSurfaceFormat>

#include <algorithm>
#include <utility>

NV_LOGGING_CATEGORY(lcTrayMenu, "ui.tray.menu")

namespace Ui::Tray {

struct TrayMenu::Impl
{
    QPointer<TrayManager> trayManager;
    QPointer<TrayIcon> trayIcon;
    QPointer<DarkModeWatcher> darkModeWatcher;
    QQuickView *menuView = nullptr;
    bool isQuitEnabled = true;
};

TrayMenu::TrayMenu(QPointer<TrayManager> trayManager, QPointer<TrayIcon> trayIcon,
                   QPointer<DarkModeWatcher> darkModeWatcher)
    : m_impl(new Impl{std::move(trayManager), std::move(trayIcon), std::move(darkModeWatcher)})
{
    // The popup's window comes with its first use: a window, even a hidden
    // one, sets up the graphics stack, which a program that starts in the
    // tray does not need until it is opened.
    if (impl().trayIcon) {
        connect(impl().trayIcon, &TrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            switch (reason) {
            case QSystemTrayIcon::Context:
                setMenuVisible(true);
                break;
            case QSystemTrayIcon::Trigger:
                requestOpen();
                break;
            default:
                break;
            }
        });
    }
}

TrayMenu::~TrayMenu()
{
    destroyMenuView();
}

bool TrayMenu::isQuitEnabled() const
{
    return impl().isQuitEnabled;
}

void TrayMenu::setQuitEnabled(bool enabled)
{
    if (enabled == impl().isQuitEnabled)
        return;
    impl().isQuitEnabled = enabled;
    emit isQuitEnabledChanged();
}

void TrayMenu::requestOpen()
{
    if (impl().trayManager)
        emit impl().trayManager->openRequested();
}

void TrayMenu::requestCheckForUpdates()
{
    if (impl().trayManager)
        emit impl().trayManager->checkForUpdatesRequested();
}

void TrayMenu::requestQuit()
{
    if (impl().trayManager)
        emit impl().trayManager->quitRequested();
}

void TrayMenu::retranslate()
{
    if (impl().menuView)
        impl().menuView->engine()->retranslate();
}

QQuickView *TrayMenu::menuView()
{
    if (!impl().menuView)
        createMenuView();
    return impl().menuView;
}

void TrayMenu::createMenuView()
{
    NV_ASSERT(!impl().menuView, "");
    // An engine of its own, apart from the main window's; the program links
    // the modules' plug-ins (Tavrin::Qml).
    auto *view = new QQuickView;
    view->engine()->addImportPath(QString::fromLatin1(Tavrin::Qml::importPath));
    view->rootContext()->setContextProperty(QStringLiteral("ctxTrayMenu"), this);
    view->rootContext()->setContextProperty(QStringLiteral("ctxDarkModeWatcher"), impl().darkModeWatcher.data());
    view->setSource(QUrl(QString::fromLatin1(documentUrl)));
    view->setFlags(Qt::Popup | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    // Rounded corners show what lies behind only over an alpha channel.
    QSurfaceFormat format = view->format();
    format.setAlphaBufferSize(8);
    view->setFormat(format);
    view->setColor(Qt::transparent);
    connect(view, &QWindow::activeChanged, view, [view] {
        if (!view->isActive())
            view->hide();
    });
    impl().menuView = view;
}

void TrayMenu::destroyMenuView()
{
    if (QQuickView *view = std::exchange(impl().menuView, nullptr))
        view->deleteLater();
}

void TrayMenu::setMenuVisible(bool visible)
{
    if (!visible && !impl().menuView)
        return;
    QQuickView &view = *menuView();
    if (visible) {
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens.append(screen->geometry());
        const QRect iconRect = impl().trayIcon ? impl().trayIcon->geometry() : QRect();
        QRect geometry = view.geometry();
        geometry.moveTopLeft(menuPosition(geometry.size(), iconRect, screens, QCursor::pos()));
        view.setGeometry(geometry);
    }
    view.setVisible(visible);
    // A window learns that it lost the activation only if it had it; the
    // window manager hands a popup none by itself.
    if (visible)
        view.requestActivate();
}

QPoint TrayMenu::menuPosition(const QSize &size, const QRect &iconRect, const QList<QRect> &screens,
                              const QPoint &cursor)
{
    const QRect icon = iconRect.isNull() ? QRect(cursor, QSize(1, 1)) : iconRect;
    const auto holder = std::find_if(screens.begin(), screens.end(), [&icon](const QRect &screen) {
        return screen.contains(icon);
    });
    if (holder == screens.end())
        return {};
    const QRect &s = *holder;
    return {std::min(icon.x(), s.x() + s.width() - size.width()),
            std::min(icon.y() - size.height(), s.y() + s.height() - size.height() - icon.height())};
}

} // namespace Ui::Tray
