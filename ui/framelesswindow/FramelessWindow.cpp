#include "ui/framelesswindow/FramelessWindow.h"

#include "foundation/Logging.h"
#include "platform/X11MoveResize.h"
#include "ui/framelesswindow/FrameRules.h"

#include <QGuiApplication>
#include <QHash>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>

#include <cmath>
#include <optional>

NV_LOGGING_CATEGORY(lcFramelessWindow, "ui.frameless_window")

namespace Ui::FramelessWindow {

namespace {

Qt::CursorShape edgeCursor(HitCode code)
{
    switch (code) {
    case HitCode::Left:
    case HitCode::Right:
        return Qt::SizeHorCursor;
    case HitCode::Top:
    case HitCode::Bottom:
        return Qt::SizeVerCursor;
    case HitCode::TopLeft:
    case HitCode::BottomRight:
        return Qt::SizeFDiagCursor;
    case HitCode::TopRight:
    case HitCode::BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

bool isPointerEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

// Room left for a compositor's panels where it tells neither the area it
// gives windows nor, yet, the size of a maximised one; logical pixels.
constexpr int panelMargin = 64;

} // namespace

struct FramelessWindow::Impl
{
    QList<QQuickItem *> titleBarItems;
    double titleBarHeight = 0;
    bool isWindowInSizeMove = false;
    // Set while the window is shown: the hit test runs only then.
    bool shown = false;
    bool edgeCursor = false;
    SystemMoves moves;
    // The last press on the caption that began a move, and the press that
    // was taken as a double click: the move the first press began takes
    // the pointer, after which the system may not pair the second press
    // with the first, or pairs it after it was taken already.
    std::optional<ulong> captionPressTime;
    QPointF captionPressPoint;
    std::optional<ulong> doubleClickTime;
    // A move or resize was asked for and may still run.
    bool cancelDue = false;
    // What the last fitToScreen was given: a window brought onto another
    // screen keeps to it.
    std::optional<QSize> leastSize;
    // The area of the window's screen, followed.
    QMetaObject::Connection screenArea;
    // The area the window was last brought onto: a window the user moved
    // since stays where it is until the area itself changes.
    std::optional<QRect> fittedArea;
    // The geometry the user gave the window (or the stored one): a screen
    // that shrank and grew back gives it back.
    QRect userGeometry;
    // The compositor places and sizes the windows and tells no area (Wayland).
    bool compositorSizes = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // What such a compositor gave the window maximised, by screen.
    QHash<QString, QSize> maximisedSizes;
    bool maximisedBefore = false;
    // Restored from maximised: the window manager may give back a size
    // from before the screen shrank, after the restore is told.
    bool fitAfterRestore = false;
    bool minimiseOnceMapped = false;
    // A resize the user began at the window's edge runs.
    bool resizing = false;
    // The size the program last gave the window in its normal state: a
    // compositor that gives another (it tiles the window) sizes it, and the
    // window keeps to the size given however its screen changes.
    QSize givenSize;
    bool compositorTiles = false;
    // Runs checkMaximised once the window manager has had its turn.
    QTimer maximisedCheck;
};

FramelessWindow::FramelessWindow(QWindow *parent)
    : QQuickWindow(parent)
    , m_impl(std::make_unique<Impl>())
{
    connect(this, &QWindow::screenChanged, this, &FramelessWindow::updateFrame);
    connect(this, &QWindow::screenChanged, this, &FramelessWindow::followScreen);
    connect(this, &QWindow::windowStateChanged, this, &FramelessWindow::onWindowStateChanged);
    connect(this, &QQuickWindow::sceneGraphError, this, [](QQuickWindow::SceneGraphError error, const QString &message) {
        qCWarning(lcFramelessWindow) << "Scene graph error:"
                                     << QMetaEnum::fromType<QQuickWindow::SceneGraphError>().valueToKey(error)
                                     << message;
    });
    setSystemMoves({});
    impl().maximisedCheck.setSingleShot(true);
    impl().maximisedCheck.setInterval(750);
    connect(&impl().maximisedCheck, &QTimer::timeout, this, &FramelessWindow::checkMaximised);
    updateFrame();
    // The window manager leaves at most a strip of a window on a screen that
    // is gone where the remaining ones are, its buttons off them. Once the
    // screen's removal is through (the window's screen changed too).
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen *screen) {
        const QRect gone = screen->geometry();
        qCInfo(lcFramelessWindow) << "Screen" << screen->name() << "at" << gone << "gone";
        QMetaObject::invokeMethod(this, [this, gone] { keepOnScreens(gone); }, Qt::QueuedConnection);
    });
    followScreen(screen());
    // Ahead of the scene's own filter on the window: an open popup's (a
    // tool tip by the edge) takes its presses, the edges' and the caption's.
    qGuiApp->installEventFilter(this);
}

void FramelessWindow::minimize()
{
    setWindowStates(windowStates() | Qt::WindowMinimized);
}

void FramelessWindow::showMinimizedOnceMapped()
{
    if (!impl().compositorSizes || isExposed()) {
        showMinimized();
        return;
    }
    impl().minimiseOnceMapped = true;
    show();
}

void FramelessWindow::toggleMaximized()
{
    if (windowStates().testFlag(Qt::WindowMaximized)) {
        showNormal();
        return;
    }
    // The compositor's size taken as it comes: Qt would keep the window at
    // its least size, and a buffer larger than the maximised size asked
    // for is a protocol error. A window manager may not restore a window
    // maximised at a least size that fills the area.
    setMinimumSize(QSize(0, 0));
    showMaximized();
}

FramelessWindow::~FramelessWindow()
{
    qGuiApp->removeEventFilter(this);
    hide();
}

QRect FramelessWindow::fitToScreen(const QRect &geometry, const QSize &leastSize)
{
    // The primary screen first: it takes a geometry that is on none.
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(windowArea(primary));
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(windowArea(screen));
    }
    const qsizetype index = areaFor(geometry, areas);
    if (index < 0) {
        setMinimumSize(leastSize);
        return geometry;
    }
    impl().leastSize = leastSize;
    // A shown window's is the user's (a restore places it from the stored
    // one, which may be a screen's fit).
    if (!impl().shown || !impl().userGeometry.isValid())
        impl().userGeometry = geometry;
    const QRect &area = areas.at(index);
    impl().fittedArea = area;
    applyLeastSize(area);
    const QRect fitted = fitIntoArea(geometry, area, leastSize);
    if (fitted != geometry)
        qCInfo(lcFramelessWindow) << "Geometry" << geometry << "brought onto the screen's area" << area << "->"
                                  << fitted;
    return fitted;
}

void FramelessWindow::keepOnScreens(const QRect &goneArea)
{
    // A maximised or full-screen window the window manager fits anew; a
    // hidden or minimised one is placed from its stored geometry when shown.
    if (!isVisible() || windowState() != Qt::WindowNoState || !geometry().intersects(goneArea)
        || impl().compositorTiles)
        return;
    const QRect users = impl().userGeometry.isValid() ? impl().userGeometry : geometry();
    const QRect placed = fitToScreen(users, impl().leastSize.value_or(minimumSize()));
    // A place the user's geometry had to leave is the user's now.
    if (placed != users)
        impl().userGeometry = placed;
    if (placed != geometry()) {
        qCInfo(lcFramelessWindow) << "Geometry" << geometry() << "brought onto the remaining screens ->" << placed;
        setFittedGeometry(placed);
    }
}

void FramelessWindow::followScreen(QScreen *screen)
{
    QObject::disconnect(impl().screenArea);
    if (!screen)
        return;
    // Once the change is through: a screen's size and its area come apart.
    impl().screenArea = connect(screen, &QScreen::availableGeometryChanged, this, [this, screen] {
        // A compositor sizes a maximised window anew on a screen changed.
        impl().maximisedSizes.remove(screen->name());
        QMetaObject::invokeMethod(this, &FramelessWindow::fitToScreenArea, Qt::QueuedConnection);
    });
    // A screen that took the place of a larger one (its mode changed on
    // some systems) is another screen; one the user drags the window onto
    // is left to the user.
    if (!impl().isWindowInSizeMove) {
        QMetaObject::invokeMethod(this, &FramelessWindow::fitToScreenArea, Qt::QueuedConnection);
    }
}

void FramelessWindow::fitToScreenArea()
{
    // Only a window whose least size was given for a screen follows one,
    // onto the area its screen has once the changes are through.
    if (!impl().leastSize || !screen())
        return;
    const QRect area = windowArea(screen());
    const QSize least = *impl().leastSize;
    applyLeastSize(area);
    if (isVisible() && windowState() == Qt::WindowMaximized && !impl().compositorSizes)
        checkMaximisedLater();
    if (!isVisible() || windowState() != Qt::WindowNoState || impl().fittedArea == area || impl().compositorTiles)
        return;
    impl().fittedArea = area;
    // From the size the user gave it, where the screen has grown back.
    const QRect fitted = fitIntoArea(impl().userGeometry.isValid() ? impl().userGeometry : geometry(), area, least);
    if (fitted != geometry()) {
        qCInfo(lcFramelessWindow) << "Geometry" << geometry() << "brought onto the screen's new area" << area << "->"
                                  << fitted;
        setFittedGeometry(fitted);
    }
}

void FramelessWindow::checkMaximisedLater()
{
    // The window manager's own fit, bounded by the least size it was told
    // before the program cut it to the new area, comes first.
    impl().maximisedCheck.start();
}

void FramelessWindow::checkMaximised()
{
    if (!isVisible() || windowState() != Qt::WindowMaximized || !screen())
        return;
    const QRect area = windowArea(screen());
    if (geometry() == area)
        return;
    // Some window managers keep a maximised window at the size it had, or
    // at the least size it had, when the screen changes.
    qCInfo(lcFramelessWindow) << "Maximised geometry" << geometry() << "left past the screen's area" << area
                              << "; maximised anew";
    Platform::maximiseAnew(*this);
}

QRect FramelessWindow::windowArea(const QScreen *screen) const
{
    const QRect whole = screen->geometry();
    const QRect available = screen->availableGeometry();
    if (!impl().compositorSizes && available == whole && QGuiApplication::screens().size() > 1) {
        // Qt tells no panel's room on a screen of several (RandR monitors):
        // the window manager's one area over them all takes it off. Screens
        // in logical pixels, the area in the X screen's.
        if (const std::optional<QRect> work = Platform::windowManagerWorkArea()) {
            const qreal ratio = screen->devicePixelRatio();
            const QRect logical = QRectF(QPointF(work->topLeft()) / ratio, QSizeF(work->size()) / ratio).toRect();
            const QRect left = whole.intersected(logical);
            if (!left.isEmpty())
                return left;
        }
    }
    if (!impl().compositorSizes || available != whole)
        return available;
    QRect area = whole.adjusted(0, 0, -qMin(panelMargin, whole.width() / 4), -qMin(panelMargin, whole.height() / 4));
    // Less where its panels take more.
    if (const auto learned = impl().maximisedSizes.constFind(screen->name()); learned != impl().maximisedSizes.cend())
        area.setSize(area.size().boundedTo(*learned));
    return area;
}

void FramelessWindow::applyLeastSize(const QRect &area)
{
    if (!impl().leastSize)
        return;
    QSize least = impl().leastSize->boundedTo(area.size());
    // Qt keeps a window at its least size whatever size the compositor
    // gives it, and a buffer larger than the size it gives a maximised or
    // tiled window is cut or refused: the least size holds only for the
    // user's resize at the window's edge, and not above the size it has.
    if (impl().compositorSizes)
        least = impl().resizing ? least.boundedTo(size()) : QSize(0, 0);
    // None while maximised: a window manager (xfwm4) keeps a window
    // maximised at a least size that filled the area, restore asked or not.
    if (windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        least = QSize(0, 0);
    if (least == minimumSize())
        return;
    // The window manager keeps a maximised window, too, at its least size:
    // one larger than the area leaves its controls off it.
    qCInfo(lcFramelessWindow) << "Screen" << (screen() ? screen()->name() : QString()) << "area" << area
                              << "; least size" << least;
    setMinimumSize(least);
}

void FramelessWindow::onWindowStateChanged(Qt::WindowState state)
{
    Q_UNUSED(state);
    const bool maximised = windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const bool restored = impl().maximisedBefore && windowState() == Qt::WindowNoState;
    if (!windowStates().testFlag(Qt::WindowMinimized))
        impl().maximisedBefore = maximised;
    if (restored && !impl().compositorSizes) {
        impl().fitAfterRestore = true;
        QMetaObject::invokeMethod(this, &FramelessWindow::onGeometryChanged, Qt::QueuedConnection);
    }
    if (screen())
        applyLeastSize(windowArea(screen()));
}

void FramelessWindow::onGeometryChanged()
{
    if (!impl().shown || !screen())
        return;
    const Qt::WindowStates states = windowStates();
    if (impl().compositorSizes && states == Qt::WindowMaximized) {
        // The area it gives windows, which it tells no other way.
        QSize &learned = impl().maximisedSizes[screen()->name()];
        if (learned != size() && !size().isEmpty()) {
            learned = size();
            qCInfo(lcFramelessWindow) << "A maximised window on screen" << screen()->name() << "is" << size();
        }
        return;
    }
    if (windowState() != Qt::WindowNoState || impl().isWindowInSizeMove)
        return;
    if (impl().compositorSizes) {
        noteCompositorsSize();
        return;
    }
    const QRect area = windowArea(screen());
    if (impl().fitAfterRestore && (geometry().width() > area.width() || geometry().height() > area.height())) {
        const QRect fitted = fitIntoArea(geometry(), area, impl().leastSize.value_or(minimumSize()));
        qCInfo(lcFramelessWindow) << "Restored geometry" << geometry() << "brought onto the screen's area" << area
                                  << "->" << fitted;
        impl().fittedArea = area;
        setFittedGeometry(fitted);
    }
}

void FramelessWindow::noteCompositorsSize()
{
    const QSize given = impl().givenSize;
    // A pixel apart where the program's own scale rounds.
    if (impl().compositorTiles || !given.isValid() || !isExposed()
        || (std::abs(width() - given.width()) <= 1 && std::abs(height() - given.height()) <= 1))
        return;
    impl().compositorTiles = true;
    qCInfo(lcFramelessWindow) << "The compositor sizes the window:" << size() << "for" << given
                              << "; it keeps to the compositor's size";
}

void FramelessWindow::setFittedGeometry(const QRect &fitted)
{
    // A window the compositor tiles takes the size it gives.
    if (impl().compositorTiles && isVisible())
        return;
    impl().givenSize = fitted.size();
    setGeometry(fitted);
}

bool FramelessWindow::fillsItsArea() const
{
    return screen() && geometry() == windowArea(screen());
}

void FramelessWindow::resizeEvent(QResizeEvent *event)
{
    QQuickWindow::resizeEvent(event);
    onGeometryChanged();
}

void FramelessWindow::moveEvent(QMoveEvent *event)
{
    QQuickWindow::moveEvent(event);
    onGeometryChanged();
}

void FramelessWindow::exposeEvent(QExposeEvent *event)
{
    QQuickWindow::exposeEvent(event);
    if (!impl().minimiseOnceMapped || !isExposed())
        return;
    impl().minimiseOnceMapped = false;
    // After its first frame: asked before, the compositor maps it in front.
    connect(
        this, &QQuickWindow::frameSwapped, this,
        [this] {
            qCInfo(lcFramelessWindow) << "The window is mapped: minimised now";
            minimize();
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

QQmlListProperty<QQuickItem> FramelessWindow::titleBarItems()
{
    return {this, &impl().titleBarItems, &FramelessWindow::appendItem, &FramelessWindow::countItems,
            &FramelessWindow::itemAt, &FramelessWindow::clearItems};
}

void FramelessWindow::appendItem(QQmlListProperty<QQuickItem> *list, QQuickItem *item)
{
    static_cast<QList<QQuickItem *> *>(list->data)->append(item);
}

qsizetype FramelessWindow::countItems(QQmlListProperty<QQuickItem> *list)
{
    return static_cast<QList<QQuickItem *> *>(list->data)->size();
}

QQuickItem *FramelessWindow::itemAt(QQmlListProperty<QQuickItem> *list, qsizetype index)
{
    const auto *items = static_cast<QList<QQuickItem *> *>(list->data);
    return index >= 0 && index < items->size() ? items->at(index) : nullptr;
}

void FramelessWindow::clearItems(QQmlListProperty<QQuickItem> *list)
{
    static_cast<QList<QQuickItem *> *>(list->data)->clear();
}

double FramelessWindow::frameWidth() const
{
    return resizeBand;
}

double FramelessWindow::titleBarHeight() const
{
    return impl().titleBarHeight;
}

void FramelessWindow::setTitleBarHeight(double height)
{
    if (height < 0)
        height = -1;
    if (std::abs(impl().titleBarHeight - height) <= 1e-12)
        return;
    impl().titleBarHeight = height;
    emit titleBarHeightChanged(height);
}

bool FramelessWindow::isWindowInSizeMove() const
{
    return impl().isWindowInSizeMove;
}

void FramelessWindow::setWindowInSizeMove(bool inSizeMove)
{
    if (inSizeMove == impl().isWindowInSizeMove)
        return;
    impl().isWindowInSizeMove = inSizeMove;
    impl().fitAfterRestore = false;
    // Where the user's move or resize left the window.
    if (!inSizeMove && windowState() == Qt::WindowNoState) {
        if (impl().userGeometry.isValid())
            impl().userGeometry = geometry();
        if (impl().resizing)
            impl().givenSize = size();
    }
    if (!inSizeMove && impl().resizing) {
        impl().resizing = false;
        if (screen())
            applyLeastSize(windowArea(screen()));
    }
    emit isWindowInSizeMoveChanged();
}

void FramelessWindow::setSystemMoves(SystemMoves moves)
{
    if (!moves.startMove)
        moves.startMove = [](QWindow &window) { return window.startSystemMove(); };
    if (!moves.startResize)
        moves.startResize = [](QWindow &window, Qt::Edges edges) { return window.startSystemResize(edges); };
    if (!moves.cancel)
        moves.cancel = [](QWindow &window) { Platform::cancelWindowManagerMoveResize(window); };
    impl().moves = std::move(moves);
}

void FramelessWindow::updateFrame()
{
    // The window manager draws no frame; the QML content is the whole window.
    setFlag(Qt::FramelessWindowHint, true);
}

void FramelessWindow::showEvent(QShowEvent *event)
{
    QQuickWindow::showEvent(event);
    impl().shown = true;
    updateFrame();
}

void FramelessWindow::hideEvent(QHideEvent *event)
{
    QQuickWindow::hideEvent(event);
    impl().shown = false;
    setWindowInSizeMove(false);
    // Shown again, the compositor places it anew.
    impl().compositorTiles = false;
}

int FramelessWindow::hitCodeAt(const QPointF &position) const
{
    const double ratio = devicePixelRatio();
    const bool maximized = windowStates().testFlag(Qt::WindowMaximized);
    const double f = resizeBand;
    QRect window(0, 0, int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
    // A maximised window is taken as reaching the band beyond the screen, as
    // it does on systems whose frames the rules were made for: the caption
    // band then starts at the window's visible top.
    if (maximized)
        window.adjust(-int(f), -int(f), int(f), int(f));
    const QPoint cursor(int(std::floor(position.x() * ratio)), int(std::floor(position.y() * ratio)));
    HitTestInput input;
    input.window = window;
    input.cursor = cursor;
    input.frameWidth = f;
    input.titleBarHeight = titleBarPixels(impl().titleBarHeight, ratio, systemCaptionHeight * ratio);
    input.fixedSize = minimumSize() == maximumSize();
    input.maximized = maximized;
    HitCode code = hitTest(input);
    if (code == HitCode::Caption && isOverTitleBarItem(contentPoint(cursor, window, maximized, f, ratio)))
        code = HitCode::Client;
    return int(code);
}

bool FramelessWindow::isOverTitleBarItem(const QPoint &contentPoint) const
{
    for (QQuickItem *item : impl().titleBarItems) {
        if (item && item->contains(item->mapFromItem(contentItem(), QPointF(contentPoint))))
            return true;
    }
    return false;
}

bool FramelessWindow::handlePress(const QMouseEvent &press)
{
    const bool doubleClick = press.type() == QEvent::MouseButtonDblClick;
    // What the window shows now is the user's; but for the double click
    // whose press restored it already, before the window manager's answer.
    if (!doubleClick || impl().doubleClickTime != press.timestamp())
        impl().fitAfterRestore = false;
    const auto code = HitCode(hitCodeAt(press.position()));
    if (code == HitCode::Client || code == HitCode::Nowhere) {
        impl().captionPressTime.reset();
        return false;
    }
    if (code == HitCode::Caption) {
        Impl &d = impl();
        const QStyleHints *hints = QGuiApplication::styleHints();
        const bool second = !doubleClick && d.captionPressTime
                            && press.timestamp() - *d.captionPressTime < ulong(hints->mouseDoubleClickInterval())
                            && (press.globalPosition() - d.captionPressPoint).manhattanLength()
                                   <= hints->mouseDoubleClickDistance();
        if (doubleClick && d.doubleClickTime == press.timestamp()) {
            // Its press has been taken as the double click already.
        } else if (doubleClick || second) {
            d.doubleClickTime = press.timestamp();
            d.captionPressTime.reset();
            toggleMaximized();
        } else {
            d.captionPressTime = press.timestamp();
            d.captionPressPoint = press.globalPosition();
            if (d.moves.startMove(*this)) {
                d.cancelDue = true;
                setWindowInSizeMove(true);
            }
        }
        return true;
    }
    impl().captionPressTime.reset();
    if (doubleClick)
        return true;
    // The compositor keeps the window at its least size while the user
    // resizes it, told before the resize.
    impl().resizing = true;
    if (screen())
        applyLeastSize(windowArea(screen()));
    if (impl().moves.startResize(*this, resizeEdges(code))) {
        impl().cancelDue = true;
        setWindowInSizeMove(true);
    } else {
        impl().resizing = false;
        if (screen())
            applyLeastSize(windowArea(screen()));
    }
    return true;
}

void FramelessWindow::updateEdgeCursor(const QPointF &position)
{
    const Qt::CursorShape shape = edgeCursor(HitCode(hitCodeAt(position)));
    if (shape != Qt::ArrowCursor) {
        setCursor(shape);
        impl().edgeCursor = true;
    } else if (impl().edgeCursor) {
        unsetCursor();
        impl().edgeCursor = false;
    }
}

bool FramelessWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && takePointerEvent(event))
        return true;
    return QQuickWindow::eventFilter(watched, event);
}

bool FramelessWindow::takePointerEvent(QEvent *event)
{
    // A move or resize the window manager ran ends before the window sees
    // the pointer again with the button up (or pressed anew). Motions with
    // the button held come before the manager takes the pointer, however
    // long that takes on a loaded machine: the move or resize is still to
    // run, and the geometry it changes is not to be stored.
    if (isPointerEvent(event->type())) {
        const bool buttonUp = event->type() == QEvent::TouchBegin || event->type() == QEvent::MouseButtonPress
                              || event->type() == QEvent::MouseButtonDblClick
                              || static_cast<QSinglePointEvent *>(event)->buttons() == Qt::NoButton;
        if (buttonUp) {
            // The request may also have reached the manager only after the
            // button went up, and the manager run one now until the next
            // click: it is ended.
            if (impl().cancelDue) {
                impl().cancelDue = false;
                impl().moves.cancel(*this);
            }
            setWindowInSizeMove(false);
        }
    }
    if (impl().shown && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && handlePress(*mouse)) {
            event->accept();
            return true;
        }
    }
    return false;
}

bool FramelessWindow::event(QEvent *event)
{
    if (impl().shown) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() == Qt::NoButton) {
                const bool handled = QQuickWindow::event(event);
                updateEdgeCursor(mouse->position());
                return handled;
            }
            break;
        }
        default:
            break;
        }
    }
    return QQuickWindow::event(event);
}

} // namespace Ui::FramelessWindow
