#pragma once

#include <QByteArray>
#include <QImage>
#include <QLoggingCategory>

#include <optional>

// The picture records of the numpad and media-dock modules share their
// format values: none 0, RGB565 1, PNG 2, JPEG 3, WebP 4.
namespace TandemModuleImage {

// Empty, with the reason logged under `category`, when the record holds no
// usable picture. The sizes come from the device and are not trusted: an
// RGB565 picture decodes only when the data holds its width × height (lines
// padded to 32 bits); the others go through Qt's decoders and their
// allocation limit.
std::optional<QImage> decode(quint8 format, quint16 width, quint16 height, const QByteArray &data,
                             const QLoggingCategory &category);

// RGB565 lines padded to whole 32-bit words.
QByteArray toRgb565(const QImage &image);

} // namespace TandemModuleImage
