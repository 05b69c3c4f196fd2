#pragma once

#include "rendering/svg/SvgGeometry.h"

#include <QList>
#include <QPointF>

// Shapes and picture points that must be inside or outside them; checked on
// the painter path (hit test) and on the pixels of both QML painters. Probes
// keep at least half a unit from every edge so that anti-aliasing at the
// painters' test scale cannot flip them.
namespace SvgProbes {

struct Probe
{
    QPointF point;
    bool inside;
};

struct Case
{
    const char *name;
    Ui::SvgUtils::SvgGeometry geometry;
    QList<Probe> probes;
};

inline Ui::SvgUtils::SvgGeometry path(const char *text)
{
    return Ui::SvgUtils::SvgPath{QPointF(), QString::fromLatin1(text)};
}

inline const QList<Case> &cases()
{
    using namespace Ui::SvgUtils;
    static const QList<Case> all{
        {"rect", SvgRect{{10, 10}, {40, 20}, 0, 0}, {{{30, 20}, true}, {{12, 28}, true}, {{5, 5}, false}}},
        {"rounded rect", SvgRect{{0, 0}, {40, 30}, 8, 8},
         {{{20, 15}, true}, {{4, 4}, true}, {{1, 1}, false}, {{39, 29}, false}}},
        {"circle", SvgCircle{{20, 20}, 15}, {{{20, 20}, true}, {{20, 7}, true}, {{8, 8}, false}}},
        {"ellipse", SvgEllipse{{30, 20}, 25, 10}, {{{8, 20}, true}, {{10, 12}, false}}},
        {"polygon", SvgPolygon{{{0, 0}, {40, 0}, {0, 40}}}, {{{10, 10}, true}, {{30, 30}, false}}},
        {"polyline", SvgPolyline{{{0, 0}, {40, 0}, {40, 40}}}, {{{30, 10}, true}, {{10, 30}, false}}},
        // A relative move after a close starts from the closed subpath's start.
        {"relative after close", path("M 10 10 h 20 v 20 h -20 z m 30 0 h 20 v 20 h -20 z"),
         {{{20, 20}, true}, {{55, 25}, true}, {{35, 20}, false}, {{35, 5}, false}}},
        // Odd-even: the inner of two nested outlines is a hole.
        {"ring", path("M 0 0 H 40 V 40 H 0 Z M 10 10 H 30 V 30 H 10 Z"),
         {{{5, 5}, true}, {{35, 20}, true}, {{20, 20}, false}}},
        {"rounded key", path("M 5 0 H 35 A 5 5 0 0 1 40 5 V 25 A 5 5 0 0 1 35 30 H 5 A 5 5 0 0 1 0 25 V 5 A 5 5 0 0 1 5 0 Z"),
         {{{20, 15}, true}, {{2, 2}, true}, {{1, 1}, false}, {{39, 29}, false}}},
        // A rotated circular arc is the same circle.
        {"rotated arc", path("M 0 10 A 10 10 30 0 1 20 10 Z"), {{{10, 4}, true}, {{3, 8}, true}, {{10, 12}, false}}},
        {"smooth cubic", path("M 0 20 C 0 0 20 0 20 20 S 40 40 40 20 Z"),
         {{{10, 12}, true}, {{30, 31}, true}, {{10, 28}, false}, {{30, 12}, false}}},
        {"smooth quad", path("M 0 20 Q 10 0 20 20 T 40 20 Z"),
         {{{10, 14}, true}, {{30, 26}, true}, {{10, 24}, false}, {{30, 16}, false}}},
        {"relative curves", path("m 0 20 c 0 -20 20 -20 20 0 s 20 20 20 0 z"),
         {{{10, 12}, true}, {{30, 31}, true}, {{30, 12}, false}}},
    };
    return all;
}

} // namespace SvgProbes
