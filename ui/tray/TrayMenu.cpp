#include "ui/tray/TrayMenu.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "qml/QmlEngineSetup.h"
#include "ui/tray/DarkModeWatcher.h"
#include "ui/tray/TrayIcon.h"
#include "ui/tray/TrayManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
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
    // Owned; its rows are the popup's.
    std::unique_ptr<QMenu> exportedMenu{};
    QAction *openAction = nullptr;
    QAction *checkForUpdatesAction = nullptr;
    QAction *quitAction = nullptr;
    bool isQuitEnabled = true;
    // The shown popup holds the pointer and the keys, as every menu does.
    bool grabbed = false;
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
        connect(impl().trayIcon, &TrayIcon::made, this, &TrayMenu::exportMenu);
        exportMenu();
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
    if (impl().quitAction)
        impl().quitAction->setEnabled(enabled);
    emit isQuitEnabledChanged();
}

void TrayMenu::requestOpen()
{
    setMenuVisible(false);
    if (impl().trayManager)
        emit impl().trayManager->openRequested();
}

void TrayMenu::requestCheckForUpdates()
{
    setMenuVisible(false);
    if (impl().trayManager)
        emit impl().trayManager->checkForUpdatesRequested();
}

void TrayMenu::requestQuit()
{
    setMenuVisible(false);
    if (impl().trayManager)
        emit impl().trayManager->quitRequested();
}

void TrayMenu::retranslate()
{
    if (impl().menuView)
        impl().menuView->engine()->retranslate();
    // The popup's own words, of its document's context.
    if (impl().exportedMenu) {
        impl().openAction->setText(QCoreApplication::translate("TrayMenu", "Open"));
        impl().checkForUpdatesAction->setText(QCoreApplication::translate("TrayMenu", "Check for Updates"));
        impl().quitAction->setText(QCoreApplication::translate("TrayMenu", "Quit"));
    }
}

QMenu *TrayMenu::exportedMenu() const
{
    return impl().exportedMenu.get();
}

void TrayMenu::exportMenu()
{
    if (impl().exportedMenu || !impl().trayIcon || !impl().trayIcon->exportsMenu())
        return;
    // Never shown itself: the icon hands its rows to the host.
    impl().exportedMenu = std::make_unique<QMenu>();
    QMenu &menu = *impl().exportedMenu;
    impl().openAction = menu.addAction(QString(), this, &TrayMenu::requestOpen);
    impl().checkForUpdatesAction = menu.addAction(QString(), this, &TrayMenu::requestCheckForUpdates);
    menu.addSeparator();
    // A disabled row is not triggered, whatever a host sends for it.
    impl().quitAction = menu.addAction(QString(), this, &TrayMenu::requestQuit);
    impl().quitAction->setEnabled(impl().isQuitEnabled);
    retranslate();
    impl().trayIcon->systemTrayIcon().setContextMenu(&menu);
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
    connect(view, &QWindow::activeChanged, this, [this, view] {
        if (!view->isActive())
            setMenuVisible(false);
    });
    view->installEventFilter(this);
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
    } else {
        releaseInput();
    }
    view.setVisible(visible);
    if (!visible)
        return;
    // A window learns that it lost the activation only if it had it; the
    // window manager hands a popup none by itself, and on X none at all.
    view.requestActivate();
    grabInput();
}

void TrayMenu::grabInput()
{
    QQuickView &view = *impl().menuView;
    // Where another program still holds the pointer (a panel while its
    // button is down), the next time the pointer comes over the popup.
    impl().grabbed = view.setMouseGrabEnabled(true);
    if (impl().grabbed)
        view.setKeyboardGrabEnabled(true);
}

void TrayMenu::releaseInput()
{
    if (!std::exchange(impl().grabbed, false))
        return;
    impl().menuView->setKeyboardGrabEnabled(false);
    impl().menuView->setMouseGrabEnabled(false);
}

bool TrayMenu::eventFilter(QObject *watched, QEvent *event)
{
    QQuickView *view = impl().menuView;
    if (watched != view || !view->isVisible())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            setMenuVisible(false);
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Held, the pointer reports here also the presses beside the popup:
        // on another window, the desktop or the tray icon again.
        if (!QRectF(QPointF(), view->size()).contains(static_cast<QMouseEvent *>(event)->position())) {
            setMenuVisible(false);
            return true;
        }
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        if (!impl().grabbed)
            grabInput();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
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
    // Above the icon, left-aligned with it; below it where the screen has no
    // room above (a panel at the top), and never past the screen's edges.
    int x = std::min(icon.x(), s.x() + s.width() - size.width());
    int y = std::min(icon.y() - size.height(), s.y() + s.height() - size.height() - icon.height());
    if (y < s.y())
        y = icon.y() + icon.height();
    x = std::max(x, s.x());
    y = std::max(std::min(y, s.y() + s.height() - size.height()), s.y());
    return {x, y};
}

} // namespace Ui::Tray
