#pragma once

#include "profiles/properties/numpad/NumpadImage.h"

#include <QImage>
#include <QUrl>

namespace Profiles::Numpad {

// The module's key pictures are 120 pixels on their shorter side.
inline constexpr int kDeviceImageSide = 120;

// The picture behind an image source. Only built-in pictures ("qrc" URLs)
// and files inside the numpad asset store are read, within a size limit;
// any other source, or a picture that does not decode, gives a null image.
[[nodiscard]] QImage loadSourceImage(const QUrl &source);

// The picture as the module takes it: cropped (custom images), scaled to
// cover 120 x 120 and turned a quarter clockwise. Null stays null.
[[nodiscard]] QImage toDeviceImage(const Image &image);

} // namespace Profiles::Numpad
