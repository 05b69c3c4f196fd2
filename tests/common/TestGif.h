#pragma once

// A GIF of a picture, for the readers' tests: Qt writes none, giflib does.
// Its colours are those of a 6 x 6 x 6 cube, nearest to the picture's.

#include <QByteArray>
#include <QImage>

#include <gif_lib.h>

#include <vector>

namespace TestPictures {

inline QByteArray gifOf(const QImage &image)
{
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
    bool written = map && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) != GIF_ERROR
                   && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) != GIF_ERROR;
    std::vector<GifPixelType> row(size_t(image.width()));
    const auto level = [](int channel) { return (channel * 5 + 127) / 255; };
    for (int y = 0; written && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row[size_t(x)] = GifPixelType(level(qRed(pixel)) * 36 + level(qGreen(pixel)) * 6 + level(qBlue(pixel)));
        }
        written = EGifPutLine(gif, row.data(), image.width()) != GIF_ERROR;
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) == GIF_ERROR || !written)
        return {};
    return bytes;
}

} // namespace TestPictures
