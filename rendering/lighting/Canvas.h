#pragma once

#include <QBitArray>
#include <QColor>
#include <QList>

#include <memory>

namespace Lightings {

// Stacks the colour lists of one frame's layers and flattens them into one
// colour per LED. The first layer added is the topmost.
//
// Layers hold straight (unpremultiplied) colours and are blended as such;
// only the composed result is premultiplied, which is what a LED shows of a
// translucent colour over its unlit (black) state. So a translucent layer is
// darkened once, whether or not something lies below it.
class Canvas
{
public:
    static constexpr int MinAlpha = 0;
    static constexpr int MaxAlpha = 255;

    struct Layer
    {
        QList<QRgb> colors;
        QBitArray painted;
    };

    Canvas();
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // Adds a layer below the existing ones, one colour per LED.
    void addLayer(const QList<QColor> &colors);
    // Paints one LED of the most recently added layer.
    void setColor(int ledIndex, const QColor &color);
    // One premultiplied ARGB value per LED; afterwards the canvas holds the
    // merged layer alone.
    [[nodiscard]] QList<QRgb> compose();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Lightings
