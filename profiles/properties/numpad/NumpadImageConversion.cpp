#include "profiles/properties/numpad/NumpadImageConversion.h"

#include "foundation/Logging.h"
#include "services/assets/ImageAssetsStorage.h"
#include "services/assets/ImageUtils.h"
#include "services/assets/PictureSource.h"

#include <QTransform>

NV_STATIC_LOGGING_CATEGORY(lcNumpadImages, "profile.prop_actualizer.numpad")

namespace Profiles::Numpad {

namespace {

QImage scaledAndTurned(const QImage &image)
{
    if (image.isNull())
        return {};
    // A crop of another shape than the key shows its middle, the key square.
    const QImage scaled = AssetsStorage::fitImage(image, QSize(kDeviceImageSide, kDeviceImageSide));
    return scaled.transformed(QTransform().rotate(90), Qt::FastTransformation);
}

} // namespace

QImage loadSourceImage(const QUrl &source)
{
    using Outcome = AssetsStorage::StoredPicture::Outcome;
    const AssetsStorage::StoredPicture picture = AssetsStorage::readStoredPicture(
            source, AssetsStorage::PictureFolders::numpadStore(), AssetsStorage::ImageAssetsStorage::kMaxImportedPixelBytes);
    // A removed asset is no error: its key shows no picture.
    if (picture.outcome == Outcome::Refused && !source.isEmpty())
        qCWarning(lcNumpadImages) << "Image source not read, it is neither built in nor a stored asset:" << source;
    else if (picture.outcome == Outcome::TooLarge)
        qCWarning(lcNumpadImages) << "Image is too large:" << source << picture.size;
    return picture.image;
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
