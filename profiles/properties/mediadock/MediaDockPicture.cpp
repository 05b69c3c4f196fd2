#include "profiles/properties/mediadock/MediaDockPicture.h"

#include "foundation/Logging.h"
#include "services/assets/ImageUtils.h"

NV_STATIC_LOGGING_CATEGORY(lcMediaDockPicture, "profile.prop_actualizer.media_dock")

namespace Profiles::MediaDock {

QImage loadImage(const QUrl &source, const PictureFolders &folders)
{
    using Outcome = AssetsStorage::StoredPicture::Outcome;
    const AssetsStorage::StoredPicture picture = AssetsStorage::readStoredPicture(source, folders, kMaxPicturePixelBytes);
    // A removed asset is no news, the dock gets no picture; nor is one that fails to decode.
    if (picture.outcome == Outcome::Refused)
        qCWarning(lcMediaDockPicture) << "Screensaver image is not an asset, not loaded:" << source;
    else if (picture.outcome == Outcome::TooLarge)
        qCWarning(lcMediaDockPicture) << "Screensaver image is too large:" << picture.size;
    return picture.image;
}

QImage toDeviceImage(const QImage &picture, const QRectF &cropRect)
{
    if (picture.isNull())
        return {};
    const QRectF area(cropRect.x() * picture.width(), cropRect.y() * picture.height(),
                      cropRect.width() * picture.width(), cropRect.height() * picture.height());
    return AssetsStorage::fitImage(picture.copy(area.toRect()), kDeviceImageSize);
}

QImage toDeviceImage(const Image &image, const PictureFolders &folders)
{
    return toDeviceImage(loadImage(image.source, folders), image.cropRect);
}

} // namespace Profiles::MediaDock
