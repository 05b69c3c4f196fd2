#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QSize>

class QImageReader;

namespace AssetsStorage {

// The turn that shows the picture on `reader`'s device upright, as its own
// orientation says: the Orientation of the Exif block of a JPEG (its APP1
// segment) or a PNG (its eXIf chunk before the pixels), each block read by
// libexif, a PNG's chunk found by libpng; for any other format what its
// reader tells. None where the block is missing, broken or names no
// orientation. The device is read from its start and left where it was, and
// the reader's own turning is switched off: apply the turn with turnUpright.
// Every picture reader takes its orientation here, so that a PNG and a JPEG
// of the same photo come out alike.
[[nodiscard]] QImageIOHandler::Transformations readOrientation(QImageReader &reader);

// The turn an Exif Orientation (1 to 8) names; none for any other value.
[[nodiscard]] QImageIOHandler::Transformations exifTurn(int orientation);

// `image` turned by `orientation`, in its own memory where it can be (its
// pixels of 32 or 64 bits): a camera's picture is not held twice.
[[nodiscard]] QImage turnUpright(QImage image, QImageIOHandler::Transformations orientation);

// The size a picture of `stored` pixels shows at once turned.
[[nodiscard]] QSize turnedSize(QSize stored, QImageIOHandler::Transformations orientation);

} // namespace AssetsStorage
