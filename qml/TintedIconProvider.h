#pragma once

#include <QQuickImageProvider>

namespace Tavrin::Qml {

// SvgIconImage's picture where the scene graph runs no shaders (the software
// one): "image://tintedicon/<colour>/<source URL>", both percent-encoded. The
// SVG is rendered within the requested size, its aspect kept, and its
// colours moved towards the colour by the colour's alpha, on the CPU, as the
// tint shader does. Only
// file: and qrc: sources are read; another gives no image and a warning.
// Qt Quick's pixmap cache keeps each result by its URL (source and colour)
// and requested size.
class TintedIconProvider : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "tintedicon";

    TintedIconProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // `image` with every pixel's colour mixed towards `color` by its alpha,
    // the pixel's own alpha kept.
    static QImage tinted(const QImage &image, const QColor &color);
};

} // namespace Tavrin::Qml
