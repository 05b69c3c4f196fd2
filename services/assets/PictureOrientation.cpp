#include "services/assets/PictureOrientation.h"

#include <QByteArray>
#include <QIODevice>
#include <QImageReader>
#include <QTransform>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace AssetsStorage {

namespace {

using Transformations = QImageIOHandler::Transformations;

// The Orientation of the first directory (the picture's own, not its
// thumbnail's) of an Exif block that starts with "Exif\0\0".
int exifOrientation(const unsigned char *block, unsigned int size)
{
    ExifData *data = exif_data_new();
    if (!data)
        return 0;
    // Read as it stands: the "fixing" would add and change entries.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data, block, size);
    int orientation = 0;
    const ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->data && entry->size >= 2)
        orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
    exif_data_unref(data);
    return orientation;
}

// A JPEG's Exif segment, found by libexif's loader, which reads no further
// than the segments before the pixels.
int jpegOrientation(QIODevice &device)
{
    ExifLoader *loader = exif_loader_new();
    if (!loader)
        return 0;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(chunk.data(), chunk.size());
        if (got <= 0 || !exif_loader_write(loader, reinterpret_cast<unsigned char *>(chunk.data()), uint(got)))
            break;
    }
    const unsigned char *block = nullptr;
    unsigned int size = 0;
    exif_loader_get_buf(loader, &block, &size);
    const int orientation = block && size > 0 ? exifOrientation(block, size) : 0;
    exif_loader_unref(loader);
    return orientation;
}

// A chunk before the pixels larger than this fails the read; the eXIf chunk
// is kept whole in memory. Beyond what the picture readers take themselves.
constexpr png_alloc_size_t kMaxPngChunkBytes = 16 << 20;

void readPngBytes(png_structp png, png_bytep data, size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    size_t done = 0;
    while (done < length) {
        const qint64 got = device->read(reinterpret_cast<char *>(data) + done, qint64(length - done));
        if (got <= 0)
            png_error(png, "the file ends early");
        done += size_t(got);
    }
}

[[noreturn]] void failPng(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) { }

// Only plain data here: libpng's errors come back by longjmp.
bool readPngInfo(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    return true;
}

// A PNG's eXIf chunk before its first IDAT, found by libpng, which checks
// its CRC; the chunks after the pixels are not read.
int pngOrientation(QIODevice &device)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &failPng, &ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 0;
    }
    png_set_read_fn(png, &device, &readPngBytes);
    // The readers check the size themselves; here no size is refused.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_set_benign_errors(png, 1);
    // Of the chunks before the pixels only eXIf is kept: text, profiles and
    // the rest are skipped unread.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    static const png_byte exif[] = "eXIf";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, exif, 1);
    int orientation = 0;
    png_uint_32 size = 0;
    png_bytep block = nullptr;
    if (readPngInfo(png, info) && png_get_eXIf_1(png, info, &size, &block) != 0 && block && size > 0) {
        // libexif reads the block as a JPEG's segment holds it.
        QByteArray segment("Exif\0\0", 6);
        segment.append(reinterpret_cast<const char *>(block), qsizetype(size));
        orientation = exifOrientation(reinterpret_cast<const unsigned char *>(segment.constData()), uint(segment.size()));
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return orientation;
}

// Transposes in place the `rows` x `columns` matrix of `unit`-byte elements
// at `data`, moving each cycle of the permutation once: the element at
// (r, c) goes to (c, r) of the `columns` x `rows` matrix.
void transposeUnits(uchar *data, qsizetype rows, qsizetype columns, qsizetype unit)
{
    const qsizetype count = rows * columns;
    std::vector<bool> moved(size_t(count), false);
    const std::unique_ptr<uchar[]> held(new uchar[size_t(unit)]);
    // The first and the last stay where they are.
    for (qsizetype start = 1; start + 1 < count; ++start) {
        if (moved[size_t(start)])
            continue;
        std::memcpy(held.get(), data + start * unit, size_t(unit));
        qsizetype to = start;
        for (;;) {
            moved[size_t(to)] = true;
            const qsizetype from = (to % rows) * columns + to / rows;
            if (from == start) {
                std::memcpy(data + to * unit, held.get(), size_t(unit));
                break;
            }
            std::memcpy(data + to * unit, data + from * unit, size_t(unit));
            to = from;
        }
    }
}

// Transposes in place each of the `bands` matrices of `rows` x `columns`
// pixels that follow one another at `pixels`, through `spare`.
template<typename Pixel>
void transposeBands(Pixel *pixels, qsizetype bands, qsizetype rows, qsizetype columns, Pixel *spare)
{
    const qsizetype size = rows * columns;
    for (qsizetype band = 0; band < bands; ++band) {
        Pixel *at = pixels + band * size;
        std::memcpy(spare, at, size_t(size) * sizeof(Pixel));
        for (qsizetype column = 0; column < columns; ++column) {
            for (qsizetype row = 0; row < rows; ++row)
                at[column * rows + row] = spare[row * columns + column];
        }
    }
}

// The most rows a band of the transposition takes: its pieces are moved
// whole, so larger ones take fewer moves; at least this few.
constexpr int kLongestBand = 64;
constexpr int kShortestBand = 4;

int longestBand(qsizetype side)
{
    for (int band = kLongestBand; band >= kShortestBand; --band) {
        if (side % band == 0)
            return band;
    }
    return 0;
}

// The `width` x `height` picture at `pixels`, stored without padding,
// transposed in place: in bands of rows whose pieces then move as the
// elements of a smaller matrix. Its height or its width divides into such
// bands (longestBand).
template<typename Pixel>
void transposeInPlace(Pixel *pixels, qsizetype width, qsizetype height)
{
    const int byRows = longestBand(height);
    const int byColumns = longestBand(width);
    if (byRows >= byColumns) {
        // Each band of rows column by column, then the bands' columns in place.
        const std::unique_ptr<Pixel[]> spare(new Pixel[size_t(byRows * width)]);
        transposeBands(pixels, height / byRows, qsizetype(byRows), width, spare.get());
        transposeUnits(reinterpret_cast<uchar *>(pixels), height / byRows, width, qsizetype(byRows * sizeof(Pixel)));
    } else {
        // The same backwards, for the picture the other way round.
        const std::unique_ptr<Pixel[]> spare(new Pixel[size_t(byColumns * height)]);
        transposeUnits(reinterpret_cast<uchar *>(pixels), height, width / byColumns,
                       qsizetype(byColumns * sizeof(Pixel)));
        transposeBands(pixels, width / byColumns, height, qsizetype(byColumns), spare.get());
    }
}

// `image` turned a quarter clockwise in its own memory, as Qt's turn gives it
// in a copy: a camera's picture is not held twice. Nothing where its pixels
// are not of 32 or 64 bits, or where its size gives no bands.
std::optional<QImage> turnedInItsMemory(QImage &image)
{
    const int depth = image.depth();
    const qsizetype width = image.width();
    const qsizetype height = image.height();
    if ((depth != 32 && depth != 64) || image.bytesPerLine() != width * depth / 8
        || (longestBand(width) == 0 && longestBand(height) == 0))
        return std::nullopt;
    // Its rows upside down, then transposed.
    QImage flipped = std::move(image).mirrored(false, true);
    uchar *bits = flipped.bits();
    if (depth == 32)
        transposeInPlace(reinterpret_cast<quint32 *>(bits), width, height);
    else
        transposeInPlace(reinterpret_cast<quint64 *>(bits), width, height);
    // The memory stays with the picture it was read into.
    auto *owner = new QImage(std::move(flipped));
    QImage result(
        bits, int(height), int(width), height * depth / 8, owner->format(),
        [](void *held) { delete static_cast<QImage *>(held); }, owner);
    // What Qt's turn keeps of the rest, no more: its offset and its colour
    // space stay behind, and the stored pictures stay as they were.
    result.setDotsPerMeterX(owner->dotsPerMeterX());
    result.setDotsPerMeterY(owner->dotsPerMeterY());
    result.setDevicePixelRatio(owner->devicePixelRatio());
    for (const QString &key : owner->textKeys())
        result.setText(key, owner->text(key));
    return result;
}

} // namespace

Transformations exifTurn(int orientation)
{
    switch (orientation) {
    case 2: return QImageIOHandler::TransformationMirror;
    case 3: return QImageIOHandler::TransformationRotate180;
    case 4: return QImageIOHandler::TransformationFlip;
    case 5: return QImageIOHandler::TransformationFlipAndRotate90;
    case 6: return QImageIOHandler::TransformationRotate90;
    case 7: return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8: return QImageIOHandler::TransformationRotate270;
    default: return QImageIOHandler::TransformationNone;
    }
}

Transformations readOrientation(QImageReader &reader)
{
    reader.setAutoTransform(false);
    const QByteArray format = reader.format().toLower();
    QIODevice *device = reader.device();
    if (format != "png" && format != "jpeg" && format != "jpg")
        return reader.transformation();
    if (!device || device->isSequential())
        return QImageIOHandler::TransformationNone;
    const qint64 at = device->pos();
    if (!device->seek(0))
        return QImageIOHandler::TransformationNone;
    const int orientation = format == "png" ? pngOrientation(*device) : jpegOrientation(*device);
    device->seek(at);
    return exifTurn(orientation);
}

QImage turnUpright(QImage image, Transformations orientation)
{
    if (image.isNull() || orientation == QImageIOHandler::TransformationNone)
        return image;
    image = std::move(image).mirrored(orientation.testFlag(QImageIOHandler::TransformationMirror),
                                      orientation.testFlag(QImageIOHandler::TransformationFlip));
    if (!orientation.testFlag(QImageIOHandler::TransformationRotate90))
        return image;
    if (std::optional<QImage> turned = turnedInItsMemory(image))
        return std::move(*turned);
    return image.transformed(QTransform().rotate(90));
}

QSize turnedSize(QSize stored, Transformations orientation)
{
    return orientation.testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

} // namespace AssetsStorage
