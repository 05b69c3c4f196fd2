#pragma once

#include <QMouseEvent>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <memory>

namespace Ui::FramelessWindow {

// A Qt Quick window without the window manager's frame whose QML draws its
// own title bar, yet is dragged by that bar, resized at its edges and
// corners, and maximised by a double click on the bar. A press goes through
// the hit test: on the bar the window manager moves the window, at an edge
// it resizes it, elsewhere (and on the bar's items) QML gets the press.
class FramelessWindow : public QQuickWindow
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QQuickItem> titleBarItems READ titleBarItems CONSTANT)
    Q_PROPERTY(double frameWidth READ frameWidth CONSTANT)
    Q_PROPERTY(double titleBarHeight READ titleBarHeight WRITE setTitleBarHeight NOTIFY titleBarHeightChanged)
    Q_PROPERTY(bool isWindowInSizeMove READ isWindowInSizeMove NOTIFY isWindowInSizeMoveChanged)

public:
    // The band at the edges that resizes, in physical pixels.
    static constexpr double resizeBand = 8;
    // Stands for the system caption's height where the title bar's is not
    // given, in logical pixels.
    static constexpr double systemCaptionHeight = 23;

    // How the window asks the window manager to move or resize it; true when
    // the manager took over. Tests put recorders in their place.
    struct SystemMoves
    {
        std::function<bool(QWindow &)> startMove;
        std::function<bool(QWindow &, Qt::Edges)> startResize;
        // Ends one the manager may still run.
        std::function<void(QWindow &)> cancel;
    };

    explicit FramelessWindow(QWindow *parent = nullptr);
    ~FramelessWindow() override;

    QQmlListProperty<QQuickItem> titleBarItems();
    [[nodiscard]] double frameWidth() const;
    [[nodiscard]] double titleBarHeight() const;
    // Any negative height stands for the system caption's and is kept as -1.
    void setTitleBarHeight(double height);
    [[nodiscard]] bool isWindowInSizeMove() const;

    void setSystemMoves(SystemMoves moves);

    // Minimised, keeping the state it is in besides (maximised), which a
    // window system that keeps none of its own (Wayland) would be asked to
    // drop by showMinimized().
    Q_INVOKABLE void minimize();
    // Minimised, as minimize(), once the window system has mapped it: a
    // Wayland compositor maps a window asked to minimise before its first
    // configure all the same, in front.
    void showMinimizedOnceMapped();
    // Maximised, or restored where it is maximised.
    Q_INVOKABLE void toggleMaximized();

    // `geometry` (a stored or first-start one) brought onto the available
    // area of the present screen it overlaps most, the primary one where it
    // overlaps none: its size kept where it fits, shrunk where it does not.
    // The window's least size becomes `leastSize`, cut to that area where the
    // screen is smaller. Returns the geometry to give the window. A shown
    // window in its normal state that lies on a screen when it goes (it is
    // unplugged or switched off) is brought so onto the remaining ones, and
    // one whose screen changes its size onto its new area, the least size
    // cut to it then, in any state.
    Q_INVOKABLE QRect fitToScreen(const QRect &geometry, const QSize &leastSize);
    // Gives the window a geometry fitToScreen returned, all at once.
    Q_INVOKABLE void setFittedGeometry(const QRect &fitted);
    // Whether the window covers the whole area the desktop gives windows on
    // its screen, as it does maximised.
    [[nodiscard]] Q_INVOKABLE bool fillsItsArea() const;

signals:
    void titleBarHeightChanged(double height);
    void isWindowInSizeMoveChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void exposeEvent(QExposeEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Impl;

    void updateFrame();
    void setWindowInSizeMove(bool inSizeMove);
    // After a screen that covered `goneArea` went.
    void keepOnScreens(const QRect &goneArea);
    // The window's screen, whose area the least size and a normal window's
    // geometry follow when it changes (a resolution changed, a dock left).
    void followScreen(QScreen *screen);
    void fitToScreenArea();
    // A maximised window on a screen that changed fills its area.
    void checkMaximisedLater();
    void checkMaximised();
    // The area the desktop gives windows on `screen`: its available area,
    // or where the compositor tells none (Wayland), the size it gave the
    // window maximised there, else the screen less a margin for its panels.
    [[nodiscard]] QRect windowArea(const QScreen *screen) const;
    // The least size for the area the window is on now; none while a
    // compositor sizes it maximised, which a least size must never exceed.
    void applyLeastSize(const QRect &area);
    void onWindowStateChanged(Qt::WindowState state);
    // A geometry the window system gave the window.
    void onGeometryChanged();
    // A size a compositor gave the window in its normal state.
    void noteCompositorsSize();
    // The hit code under a point of the window, in logical pixels.
    [[nodiscard]] int hitCodeAt(const QPointF &position) const;
    [[nodiscard]] bool isOverTitleBarItem(const QPoint &contentPoint) const;
    // The pointer's events before any filter of the scene's; whether the
    // window took it.
    bool takePointerEvent(QEvent *event);
    // A press or double click of the left button; whether the window took it.
    bool handlePress(const QMouseEvent &press);
    void updateEdgeCursor(const QPointF &position);

    static void appendItem(QQmlListProperty<QQuickItem> *list, QQuickItem *item);
    static qsizetype countItems(QQmlListProperty<QQuickItem> *list);
    static QQuickItem *itemAt(QQmlListProperty<QQuickItem> *list, qsizetype index);
    static void clearItems(QQmlListProperty<QQuickItem> *list);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::FramelessWindow
