#pragma once

#include <QQuickImageProvider>

namespace Tavrin::Qml {

// The soft shadow of a rectangle, drawn once on the CPU for any scene graph:
// "image://boxshadow/<blur>/<colour>", the colour percent-encoded. The
// picture is a nine-patch: a box of 2 × blur + 1 pixels with `blur` pixels
// of fall-off around it, each side blurred by a Gaussian whose standard
// deviation is a third of `blur`, in `colour` at its alpha. Borders of
// 2 × blur stretch it round a rectangle of any size. A blur outside 1 to
// maxBlur or an invalid colour gives no image and a warning.
class BoxShadowProvider : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "boxshadow";
    static constexpr int maxBlur = 64;

    BoxShadowProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The picture itself, premultiplied.
    static QImage shadow(int blur, const QColor &color);
};

} // namespace Tavrin::Qml
