#include "ui/framelesswindow/FramelessWindow.h"

#include "foundation/Logging.h"
#include "platform/X11MoveResize.h"
#include "ui/framelesswindow/FrameRules.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>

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
};

FramelessWindow::FramelessWindow(QWindow *parent)
    : QQuickWindow(parent)
    , m_impl(std::make_unique<Impl>())
{
    connect(this, &QWindow::screenChanged, this, &FramelessWindow::updateFrame);
    connect(this, &QWindow::screenChanged, this, &FramelessWindow::followScreen);
    connect(this, &QQuickWindow::sceneGraphError, this, [](QQuickWindow::SceneGraphError error, const QString &message) {
        qCWarning(lcFramelessWindow) << "Scene graph error:"
                                     << QMetaEnum::fromType<QQuickWindow::SceneGraphError>().valueToKey(error)
                                     << message;
    });
    setSystemMoves({});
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
}

void FramelessWindow::minimize()
{
    setWindowStates(windowStates() | Qt::WindowMinimized);
}

FramelessWindow::~FramelessWindow()
{
    hide();
}

QRect FramelessWindow::fitToScreen(const QRect &geometry, const QSize &leastSize)
{
    // The primary screen first: it takes a geometry that is on none.
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    const qsizetype index = areaFor(geometry, areas);
    if (index < 0) {
        setMinimumSize(leastSize);
        return geometry;
    }
    impl().leastSize = leastSize;
    const QRect &area = areas.at(index);
    impl().fittedArea = area;
    setMinimumSize(leastSize.boundedTo(area.size()));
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
    if (!isVisible() || windowState() != Qt::WindowNoState || !geometry().intersects(goneArea))
        return;
    const QRect placed = fitToScreen(geometry(), impl().leastSize.value_or(minimumSize()));
    if (placed != geometry())
        setGeometry(placed);
}

void FramelessWindow::followScreen(QScreen *screen)
{
    QObject::disconnect(impl().screenArea);
    if (!screen)
        return;
    // Once the change is through: a screen's size and its area come apart.
    impl().screenArea = connect(screen, &QScreen::availableGeometryChanged, this, [this](const QRect &area) {
        QMetaObject::invokeMethod(this, [this, area] { fitToScreenArea(area); }, Qt::QueuedConnection);
    });
    // A screen that took the place of a larger one (its mode changed on
    // some systems) is another screen; one the user drags the window onto
    // is left to the user.
    if (!impl().isWindowInSizeMove) {
        QMetaObject::invokeMethod(
            this, [this, area = screen->availableGeometry()] { fitToScreenArea(area); }, Qt::QueuedConnection);
    }
}

void FramelessWindow::fitToScreenArea(const QRect &area)
{
    // Only a window whose least size was given for a screen follows one.
    if (!impl().leastSize || !screen() || screen()->availableGeometry() != area)
        return;
    const QSize least = *impl().leastSize;
    // The window manager keeps a maximised window, too, at its least size:
    // one larger than the screen leaves its controls off it.
    const QSize bounded = least.boundedTo(area.size());
    if (bounded != minimumSize()) {
        qCInfo(lcFramelessWindow) << "Screen" << screen()->name() << "area now" << area << "; least size" << bounded;
        setMinimumSize(bounded);
    }
    if (!isVisible() || windowState() != Qt::WindowNoState || impl().fittedArea == area)
        return;
    impl().fittedArea = area;
    const QRect fitted = fitIntoArea(geometry(), area, least);
    if (fitted != geometry()) {
        qCInfo(lcFramelessWindow) << "Geometry" << geometry() << "brought onto the screen's new area" << area << "->"
                                  << fitted;
        setGeometry(fitted);
    }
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
    const auto code = HitCode(hitCodeAt(press.position()));
    if (code == HitCode::Client || code == HitCode::Nowhere) {
        impl().captionPressTime.reset();
        return false;
    }
    const bool doubleClick = press.type() == QEvent::MouseButtonDblClick;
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
            if (windowStates().testFlag(Qt::WindowMaximized))
                showNormal();
            else
                showMaximized();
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
    if (!doubleClick && impl().moves.startResize(*this, resizeEdges(code))) {
        impl().cancelDue = true;
        setWindowInSizeMove(true);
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

bool FramelessWindow::event(QEvent *event)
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
    if (impl().shown) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && handlePress(*mouse)) {
                event->accept();
                return true;
            }
            break;
        }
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
