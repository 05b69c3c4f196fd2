#include "services/assets/PictureOrientation.h"

#include <QByteArray>
#include <QIODevice>
#include <QImageReader>
#include <QTransform>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <png.h>

#include <csetjmp>

namespace AssetsStorage {

namespace {

using Transformations = QImageIOHandler::Transformations;

Transformations fromExif(int orientation)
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

} // namespace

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
    return fromExif(orientation);
}

QImage turnUpright(QImage image, Transformations orientation)
{
    if (image.isNull() || orientation == QImageIOHandler::TransformationNone)
        return image;
    image = std::move(image).mirrored(orientation.testFlag(QImageIOHandler::TransformationMirror),
                                      orientation.testFlag(QImageIOHandler::TransformationFlip));
    if (orientation.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

QSize turnedSize(QSize stored, Transformations orientation)
{
    return orientation.testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

} // namespace AssetsStorage
