#pragma once

// A GIF of a picture, for the readers' tests: Qt writes none, giflib does.
// Its colours are those of a 6 x 6 x 6 cube, nearest to the picture's.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

#include <gif_lib.h>

#include <vector>

namespace TestPictures {

// The frames one after the other (an animation), each at the top left of a
// logical screen of `screen`, or of the first frame's size.
inline QByteArray gifOf(const QList<QImage> &frames, QSize screen = {})
{
    if (frames.isEmpty())
        return {};
    if (!screen.isValid())
        screen = frames.first().size();
    QByteArray bytes;
    int error = 0;
    const auto write = [](GifFileType *gif, const GifByteType *data, int size) {
        static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), size);
        return size;
    };
    GifFileType *gif = EGifOpen(&bytes, write, &error);
    if (!gif)
        return {};
    GifColorType colours[256] = {};
    for (int i = 0; i < 216; ++i)
        colours[i] = {GifByteType(i / 36 * 51), GifByteType(i / 6 % 6 * 51), GifByteType(i % 6 * 51)};
    ColorMapObject *map = GifMakeMapObject(256, colours);
    bool written = map && EGifPutScreenDesc(gif, screen.width(), screen.height(), 8, 0, map) != GIF_ERROR;
    const auto level = [](int channel) { return (channel * 5 + 127) / 255; };
    for (const QImage &image : frames) {
        written = written && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) != GIF_ERROR;
        std::vector<GifPixelType> row(size_t(image.width()));
        for (int y = 0; written && y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                row[size_t(x)] =
                        GifPixelType(level(qRed(pixel)) * 36 + level(qGreen(pixel)) * 6 + level(qBlue(pixel)));
            }
            written = EGifPutLine(gif, row.data(), image.width()) != GIF_ERROR;
        }
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) == GIF_ERROR || !written)
        return {};
    return bytes;
}

inline QByteArray gifOf(const QImage &image)
{
    return gifOf(QList<QImage> {image});
}

} // namespace TestPictures
