#include "qml/BoxShadowProvider.h"

#include "foundation/Logging.h"

#include <QColor>
#include <QUrl>

#include <cmath>
#include <vector>

namespace Tavrin::Qml {

NV_LOGGING_CATEGORY(lcBoxShadow, "qml.box_shadow")

BoxShadowProvider::BoxShadowProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage BoxShadowProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    Q_UNUSED(requestedSize)
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    bool numeric = false;
    const int blur = id.left(slash).toInt(&numeric);
    const QColor color(QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8()));
    if (slash < 0 || !numeric || blur < 1 || blur > maxBlur || !color.isValid()) {
        qCWarning(lcBoxShadow) << "Refused shadow" << id;
        return {};
    }
    QImage image = shadow(blur, color);
    if (size)
        *size = image.size();
    return image;
}

QImage BoxShadowProvider::shadow(int blur, const QColor &color)
{
    // A box from `blur` to 3 × blur + 1 along each axis; the coverage of a
    // pixel is the box's share of a Gaussian round the pixel's centre, which
    // for a box is the product of one such share per axis.
    const int side = 4 * blur + 1;
    const double deviation = blur / 3.0;
    const double boxStart = blur;
    const double boxEnd = 3.0 * blur + 1;
    const auto share = [&](double from) {
        return 0.5 * std::erf(from / (deviation * std::sqrt(2.0)));
    };
    std::vector<double> coverage(std::size_t(side), 0.0);
    for (int i = 0; i < side; ++i) {
        const double centre = i + 0.5;
        coverage[std::size_t(i)] = share(centre - boxStart) - share(centre - boxEnd);
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    const double alpha = color.alphaF();
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double a = alpha * coverage[std::size_t(x)] * coverage[std::size_t(y)];
            line[x] = qRgba(qRound(color.redF() * a * 255), qRound(color.greenF() * a * 255),
                            qRound(color.blueF() * a * 255), qRound(a * 255));
        }
    }
    return image;
}

} // namespace Tavrin::Qml
