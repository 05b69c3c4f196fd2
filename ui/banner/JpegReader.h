#pragma once

// A JPEG's header, and the JPEG decoded at a half, a quarter or an eighth
// of its size as libjpeg scales it while it decodes: only the smaller
// picture is held.

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace Ui::Banner {

struct JpegHeader
{
    QSize size; // empty when the header could not be read
    bool progressive = false; // decoded whole before it could be scaled
    QString error; // why not, for the log
};

JpegHeader readJpegHeader(QByteArrayView jpeg);

struct ScaledJpeg
{
    QImage image; // RGB32; null when the JPEG could not be decoded
    QString error;
};

// `jpeg` decoded at 1/`divisor` (1, 2, 4 or 8) of each side, rounded up.
// A file cut short is refused; damaged data, which libjpeg can only warn
// of, is decoded as far as it goes, as the picture readers show it.
ScaledJpeg readScaledJpeg(QByteArrayView jpeg, int divisor);

} // namespace Ui::Banner
