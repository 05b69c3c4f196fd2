#pragma once

#include "profiles/properties/mediadock/MediaDockTypes.h"
#include "services/assets/ImageAssetsStorage.h"
#include "services/assets/PictureSource.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace Profiles::MediaDock {

inline constexpr QSize kDeviceImageSize{320, 240};
// Stored assets are 640 x 480; this leaves room without letting a crafted
// header claim gigabytes.
inline constexpr qint64 kMaxPicturePixelBytes = AssetsStorage::ImageAssetsStorage::kMaxImportedPixelBytes;

using PictureFolders = AssetsStorage::PictureFolders;

// The picture a profile names, or a null image when the source is neither a
// built-in "qrc" picture nor a file inside the store's folders, or does not
// decode within kMaxPicturePixelBytes.
[[nodiscard]] QImage loadImage(const QUrl &source, const PictureFolders &folders);

// The shown part of the picture, scaled to cover 320 x 240 and cut to its
// middle; null when the picture cannot be read.
[[nodiscard]] QImage toDeviceImage(const Image &image, const PictureFolders &folders);
// Crop and fill of an already loaded picture.
[[nodiscard]] QImage toDeviceImage(const QImage &picture, const QRectF &cropRect);

} // namespace Profiles::MediaDock
