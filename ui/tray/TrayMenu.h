#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>

class QMenu;
class QQuickView;

namespace Ui::Tray {

class DarkModeWatcher;
class TrayIcon;
class TrayManager;

// The popup of the tray icon ("TrayMenu.qml" of Nv.Tray in a window of its
// own): shown beside the icon on a right click, holding the pointer and the
// keys while shown, hidden by Escape, a press beside it, a chosen row or
// once it is no longer the active window; its rows become the tray manager's
// requests. Where the notification area's host draws the icon's menu (a
// D-Bus one), the icon exports the same rows as a menu of Qt's instead.
class TrayMenu : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isQuitEnabled READ isQuitEnabled NOTIFY isQuitEnabledChanged FINAL)

public:
    static constexpr auto documentUrl = "qrc:/qt/qml/Nv/Tray/qml/TrayMenu.qml";

    TrayMenu(QPointer<TrayManager> trayManager, QPointer<TrayIcon> trayIcon,
             QPointer<DarkModeWatcher> darkModeWatcher);
    ~TrayMenu() override;

    [[nodiscard]] bool isQuitEnabled() const;
    void setQuitEnabled(bool enabled);

    // Each hides the popup first: a chosen row ends the menu.
    Q_INVOKABLE void requestOpen();
    Q_INVOKABLE void requestCheckForUpdates();
    Q_INVOKABLE void requestQuit();

    // Evaluates the popup's texts again in the current language.
    void retranslate();

    // The top-left corner of a popup of `size` beside the icon at `iconRect`,
    // whole on the first of `screens` that holds the icon whole: above the
    // icon, or below it where there is no room above; (0, 0) on no screen.
    // Where the panel gives no icon rectangle, the icon is taken as the pixel
    // under the cursor.
    [[nodiscard]] static QPoint menuPosition(const QSize &size, const QRect &iconRect, const QList<QRect> &screens,
                                             const QPoint &cursor);

    // The popup's window, made on first use.
    [[nodiscard]] QQuickView *menuView();
    // The rows the icon exports, once the icon does: none before.
    [[nodiscard]] QMenu *exportedMenu() const;

signals:
    void isQuitEnabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Impl;

    void exportMenu();
    void createMenuView();
    void destroyMenuView();
    void setMenuVisible(bool visible);
    void grabInput();
    void releaseInput();

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Tray
