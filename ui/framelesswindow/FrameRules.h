#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The frameless window's rules as pure functions of their inputs: lengths in
// physical pixels, rectangles as the window system gives them (the right and
// bottom edges at left + width and top + height).
namespace Ui::FramelessWindow {

// Where a point of the window lies, with the window system's hit-test codes.
enum class HitCode {
    Nowhere = 0,
    Client = 1,
    Caption = 2,
    Left = 10,
    Right = 11,
    Top = 12,
    TopLeft = 13,
    TopRight = 14,
    Bottom = 15,
    BottomLeft = 16,
    BottomRight = 17,
};

struct HitTestInput
{
    QRect window;          // R; a maximised window's reaches frameWidth beyond the screen
    QPoint cursor;         // in R's coordinates
    double frameWidth = 0; // f, the band in which the edges resize
    double titleBarHeight = 0; // T
    bool fixedSize = false;
    bool maximized = false;
};

// The edges and corners of a resizable window first, then the caption band
// above the client area; outside R nowhere. Title-bar items are not looked at.
[[nodiscard]] HitCode hitTest(const HitTestInput &input);

// T: the title bar's logical height times the pixel ratio, or the system
// caption's height where the title bar's is negative.
[[nodiscard]] double titleBarPixels(double titleBarHeight, double pixelRatio, double systemCaptionHeight);

// The point of the window's content (logical pixels, rounded half away from
// zero) under a cursor at `cursor` of a window at `window`.
[[nodiscard]] QPoint contentPoint(const QPoint &cursor, const QRect &window, bool maximized, double frameWidth,
                                  double pixelRatio);

// The client area a standard captioned frame would leave of `window`.
[[nodiscard]] QRect correctedGeometry(const QRect &window, int captionHeight, int frameWidth);

// The edges a resize from `code` moves; none for the other codes.
[[nodiscard]] Qt::Edges resizeEdges(HitCode code);

// Placing a window, in the screens' own (logical) coordinates: of the
// screens' available areas the one `geometry` overlaps most, else the first
// (the primary screen's, as for a screen that is gone); -1 without any.
[[nodiscard]] qsizetype areaFor(const QRect &geometry, const QList<QRect> &areas);

// `geometry` moved into `area`, its width and height kept where they fit and
// cut to the area's where they do not, but never below `leastSize` where the
// area has room for it.
[[nodiscard]] QRect fitIntoArea(const QRect &geometry, const QRect &area, const QSize &leastSize);

} // namespace Ui::FramelessWindow
