#include "profiles/properties/numpad/NumpadImageConversion.h"

#include "foundation/Logging.h"
#include "services/assets/ImageAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

NV_STATIC_LOGGING_CATEGORY(lcNumpadImages, "profile.prop_actualizer.numpad")

namespace Profiles::Numpad {

namespace {

// The resource or file path a source may be read from; empty for any other.
QString readablePath(const QUrl &source)
{
    if (source.scheme() == QLatin1String("qrc")) {
        if (!source.host().isEmpty())
            return {};
        const QString path = QDir::cleanPath(QLatin1Char(':') + source.path());
        return path.startsWith(QLatin1String(":/")) ? path : QString();
    }
    if (!source.isLocalFile())
        return {};
    // Links and ".." are resolved first, so only what really lies inside the
    // store's folder passes.
    const QString root = QDir(AssetsStorage::NumpadAssetsStorage::storagePath()).canonicalPath();
    const QString file = QFileInfo(source.toLocalFile()).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
        return {};
    return file;
}

QImage scaledAndTurned(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage scaled = image.scaled(QSize(kDeviceImageSide, kDeviceImageSide), Qt::KeepAspectRatioByExpanding,
                                       Qt::SmoothTransformation);
    return scaled.transformed(QTransform().rotate(90), Qt::FastTransformation);
}

} // namespace

QImage loadSourceImage(const QUrl &source)
{
    // A removed asset is no error: its key shows no picture.
    if (source.isLocalFile() && !QFileInfo::exists(source.toLocalFile()))
        return {};
    const QString path = readablePath(source);
    if (path.isEmpty()) {
        if (!source.isEmpty())
            qCWarning(lcNumpadImages) << "Image source not read, it is neither built in nor a stored asset:" << source;
        return {};
    }
    constexpr qint64 limit = AssetsStorage::ImageAssetsStorage::kMaxImportedPixelBytes;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(int(limit / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > limit) {
        qCWarning(lcNumpadImages) << "Image is too large:" << source << size;
        return {};
    }
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QImage toDeviceImage(const Image &image)
{
    return std::visit(
            [](const auto &alternative) -> QImage {
                const QImage loaded = loadSourceImage(alternative.source);
                if constexpr (std::is_same_v<std::decay_t<decltype(alternative)>, CustomImage>) {
                    if (loaded.isNull())
                        return {};
                    const QRectF &crop = alternative.cropRect;
                    const QRect part = QRectF(crop.x() * loaded.width(), crop.y() * loaded.height(),
                                              crop.width() * loaded.width(), crop.height() * loaded.height())
                                               .toRect();
                    return scaledAndTurned(loaded.copy(part));
                } else {
                    return scaledAndTurned(loaded);
                }
            },
            image.impl);
}

} // namespace Profiles::Numpad
