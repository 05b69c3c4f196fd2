#pragma once

#include "qml/CappedPictureProvider.h"

#include <QQuickImageProvider>

namespace Tavrin::Qml {

// A key's picture, cut to its crop with rounded corners once on the CPU, for
// any scene graph: "image://keypicture/<aspect>/<x>,<y>,<w>,<h>/<radius>/
// <percent-encoded URL>". The picture is decoded through the capped reader at
// the requested size, shown in an area of that aspect (width by height)
// cropped to fill it, centred, and the crop, a rectangle in fractions of
// that area, is cut out of it; its corners are rounded with a radius of
// `radius` times the crop's width. The result has the crop's proportions at
// the decoded picture's resolution. A malformed id, or a crop beyond -1 to 2,
// gives no image and a warning, as an unreadable picture does.
class KeyPictureProvider : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "keypicture";

    KeyPictureProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The crop of `picture` shown in an area of that aspect, with corners of
    // `radius` times its width, premultiplied.
    static QImage cut(const QImage &picture, qreal aspect, const QRectF &crop, qreal radius);

private:
    CappedPictureProvider m_reader;
};

} // namespace Tavrin::Qml
