#include "ui/framelesswindow/FrameRules.h"

#include <cmath>

namespace Ui::FramelessWindow {

HitCode hitTest(const HitTestInput &input)
{
    const double f = input.frameWidth;
    const int dx = input.cursor.x() - input.window.left();
    const int dy = input.cursor.y() - input.window.top();
    const int width = input.window.width();
    const int height = input.window.height();
    if (dx < 0 || dx > width || dy < 0 || dy > height)
        return HitCode::Nowhere;

    const bool resizable = !input.fixedSize && !input.maximized;
    if (resizable) {
        const bool left = dx < f;
        const bool right = dx > width - f;
        const bool top = dy < f;
        const bool bottom = dy > height - f;
        if (top && left)
            return HitCode::TopLeft;
        if (top && right)
            return HitCode::TopRight;
        if (bottom && left)
            return HitCode::BottomLeft;
        if (bottom && right)
            return HitCode::BottomRight;
        if (left)
            return HitCode::Left;
        if (right)
            return HitCode::Right;
        if (top)
            return HitCode::Top;
        if (bottom)
            return HitCode::Bottom;
    }
    // Off the screen's edge by f when maximised, so the bar starts f lower.
    const double captionBand = resizable ? input.titleBarHeight : input.titleBarHeight + f;
    return dy < captionBand ? HitCode::Caption : HitCode::Client;
}

double titleBarPixels(double titleBarHeight, double pixelRatio, double systemCaptionHeight)
{
    const double pixels = titleBarHeight * pixelRatio;
    return pixels < 0 ? systemCaptionHeight : pixels;
}

QPoint contentPoint(const QPoint &cursor, const QRect &window, bool maximized, double frameWidth, double pixelRatio)
{
    double ox = -window.left();
    double oy = -window.top();
    if (maximized) {
        ox -= frameWidth;
        oy -= frameWidth;
    }
    return {int(std::lround((cursor.x() + ox) / pixelRatio)), int(std::lround((cursor.y() + oy) / pixelRatio))};
}

QRect correctedGeometry(const QRect &window, int captionHeight, int frameWidth)
{
    return {window.left() + frameWidth, window.top() + frameWidth + captionHeight, window.width() - 2 * frameWidth,
            window.height() - 2 * frameWidth - captionHeight};
}

Qt::Edges resizeEdges(HitCode code)
{
    switch (code) {
    case HitCode::Left:
        return Qt::LeftEdge;
    case HitCode::Right:
        return Qt::RightEdge;
    case HitCode::Top:
        return Qt::TopEdge;
    case HitCode::Bottom:
        return Qt::BottomEdge;
    case HitCode::TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case HitCode::TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case HitCode::BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HitCode::BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

qsizetype areaFor(const QRect &geometry, const QList<QRect> &areas)
{
    if (areas.isEmpty())
        return -1;
    qsizetype best = 0;
    qint64 bestOverlap = 0;
    for (qsizetype index = 0; index < areas.size(); ++index) {
        const QRect overlap = areas[index].intersected(geometry);
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (size > bestOverlap) {
            best = index;
            bestOverlap = size;
        }
    }
    return best;
}

QRect fitIntoArea(const QRect &geometry, const QRect &area, const QSize &leastSize)
{
    const QSize size = geometry.size()
                               .expandedTo(leastSize.boundedTo(area.size()))
                               .boundedTo(area.size());
    const int x = qBound(area.left(), geometry.left(), area.left() + area.width() - size.width());
    const int y = qBound(area.top(), geometry.top(), area.top() + area.height() - size.height());
    return {QPoint(x, y), size};
}

} // namespace Ui::FramelessWindow
