#include "services/assets/PictureSource.h"

#include "foundation/RegularFile.h"
#include "services/assets/DecodedPictures.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/PictureOrientation.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace AssetsStorage {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

bool isInside(const QString &path, const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const QString prefix = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    return path.size() > prefix.size() && path.startsWith(prefix, kPathCase);
}

using Outcome = StoredPicture::Outcome;

// The resource or file path a source may be read from.
Outcome readablePath(const QUrl &source, const PictureFolders &folders, QString &path)
{
    if (!source.host().isEmpty())
        return Outcome::Refused;
    if (source.scheme() == QLatin1String("qrc")) {
        path = QDir::cleanPath(QLatin1Char(':') + source.path());
        return isInside(path, folders.builtInDir) ? Outcome::Read : Outcome::Refused;
    }
    if (!source.isLocalFile())
        return Outcome::Refused;
    const QString written = QDir::cleanPath(source.toLocalFile());
    for (const QString &dir : folders.storageDirs) {
        if (!isInside(written, QDir::cleanPath(dir)))
            continue;
        const QFileInfo file(written);
        if (!file.isFile())
            return Outcome::Missing;
        path = file.canonicalFilePath();
        if (isInside(path, QFileInfo(dir).canonicalFilePath()))
            return Outcome::Read;
    }
    return Outcome::Refused;
}

// Hands a decoder's reads on to the picture's device and notes where it
// asked for more than is left. The decoders of these formats make up what
// is missing instead of failing (a JPEG's end, a BMP's last rows), which
// then shows as a grey or black part of the picture.
class EndWatch final : public QIODevice
{
public:
    // `forgiven`: how many bytes the last read may lack that hold no pixel
    // (a BMP's padding of its last row), given to the decoder as zeros.
    explicit EndWatch(QIODevice &source, qint64 forgiven = 0)
        : m_source(source)
        , m_forgiven(forgiven)
    {
        // Unbuffered: each read of the decoder is one of the source.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QIODevice::seek(source.pos());
    }

    bool isSequential() const override { return m_source.isSequential(); }
    qint64 size() const override { return m_source.size(); }
    bool seek(qint64 pos) override { return m_source.seek(pos) && QIODevice::seek(pos); }

    // A read at the end: JPEG's decoder then adds an end of its own.
    bool readAtEnd() const { return m_readAtEnd; }
    // A read cut short by the end: exact readers (PNG, BMP) then lack rows.
    bool readShort() const { return m_readShort; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 got = m_source.read(data, maxSize);
        if (got >= 0 && got < maxSize && maxSize - got <= m_forgiven && m_source.atEnd()) {
            std::fill(data + got, data + maxSize, '\0');
            m_forgiven = 0;
            return maxSize;
        }
        if (got < maxSize) {
            m_readShort = true;
            m_readAtEnd = m_readAtEnd || got <= 0;
        }
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_source;
    qint64 m_forgiven = 0;
    bool m_readAtEnd = false;
    bool m_readShort = false;
};

// How a format's decoder is kept from taking a picture whose data ends
// before its pixels do.
enum class EndCheck {
    // JPEG's decoder reads ahead in blocks, which a whole file ends short of.
    ReadAtEnd,
    // Those of PNG and BMP ask for exactly what their data holds.
    ReadShort,
    // Qt's GIF decoder shows a cut frame filled: giflib reads it first.
    GifFrame,
    // WebP's and TIFF's libraries fail a cut picture themselves.
    Decoder,
    // Any other format's decoder fills in or forgives what is missing, or is
    // not known not to: such a picture is not taken.
    Refused,
};

EndCheck endCheckOf(const QByteArray &format)
{
    const QByteArray name = format.toLower();
    if (name == "jpeg" || name == "jpg")
        return EndCheck::ReadAtEnd;
    if (name == "png" || name == "bmp")
        return EndCheck::ReadShort;
    if (name == "gif")
        return EndCheck::GifFrame;
    if (name == "webp" || name == "tif" || name == "tiff")
        return EndCheck::Decoder;
    return EndCheck::Refused;
}

quint32 littleEndian(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

// The bytes a BMP's rows are padded with beyond their pixels, as its
// headers tell them at the device's place; 0 for a compressed one.
qint64 bmpRowPadding(QIODevice &device)
{
    const QByteArray head = device.peek(34);
    if (head.size() < 26 || !head.startsWith("BM"))
        return 0;
    const quint32 infoSize = littleEndian(head, 14, 4);
    qint64 width = 0;
    quint32 bits = 0;
    if (infoSize == 12) {
        width = littleEndian(head, 18, 2);
        bits = littleEndian(head, 24, 2);
    } else {
        if (head.size() < 34)
            return 0;
        // Run-length coded rows are not padded.
        const quint32 compression = littleEndian(head, 30, 4);
        if (compression == 1 || compression == 2)
            return 0;
        width = qint32(littleEndian(head, 18, 4));
        bits = littleEndian(head, 28, 2);
    }
    if (width <= 0 || bits == 0 || bits > 32)
        return 0;
    const qint64 rowBits = width * bits;
    return (rowBits + 31) / 32 * 4 - (rowBits + 7) / 8;
}

qint64 pixelBytes(QSize size)
{
    return qint64(size.width()) * size.height() * 4;
}

// The first frame of the GIF at the device's place as giflib reads it, and
// every byte it read: its blocks up to the frame's descriptor, and where the
// frame's size is within `limit` bytes of pixels, all its pixels up to the
// frame's end. Qt's decoder then takes the frame from those bytes, and the
// file is read once and no further: Qt's handler, asked for a picture's
// size, reads every frame of an animation to its end.
struct GifFrame
{
    // The larger of the picture Qt's decoder makes of it (the logical
    // screen, a side of it 0 taken from the frame's reach) and the frame,
    // where the frame's descriptor was read.
    QSize size;
    // Whether the frame's data holds all its pixels.
    bool whole = false;
    // From the device's place on, as far as giflib read.
    QByteArray bytes;
};

GifFrame readGifFrame(QIODevice &device, qint64 limit)
{
    GifFrame frame;
    struct Source
    {
        QIODevice &device;
        QByteArray &kept;
    } source{device, frame.bytes};
    const auto read = [](GifFileType *gif, GifByteType *into, int size) -> int {
        auto *from = static_cast<Source *>(gif->UserData);
        const qint64 got = from->device.read(reinterpret_cast<char *>(into), size);
        if (got > 0)
            from->kept.append(reinterpret_cast<const char *>(into), qsizetype(got));
        return int(got);
    };
    int error = 0;
    GifFileType *gif = DGifOpen(&source, read, &error);
    while (gif) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR || record == TERMINATE_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *extension = nullptr;
            if (DGifGetExtension(gif, &code, &extension) == GIF_ERROR)
                break;
            while (extension && DGifGetExtensionNext(gif, &extension) != GIF_ERROR) { }
            if (extension)
                break;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR)
            break;
        const GifImageDesc &image = gif->Image;
        if (image.Width <= 0 || image.Height <= 0)
            break;
        const QSize picture(gif->SWidth > 0 ? gif->SWidth : image.Left + image.Width,
                            gif->SHeight > 0 ? gif->SHeight : image.Top + image.Height);
        const QSize pixels(image.Width, image.Height);
        frame.size = pixelBytes(picture) >= pixelBytes(pixels) ? picture : pixels;
        if (pixelBytes(frame.size) > limit)
            break;
        // The last row's read also reads on to the frame's end.
        std::vector<GifPixelType> row(size_t(image.Width), 0);
        int y = 0;
        while (y < image.Height && DGifGetLine(gif, row.data(), image.Width) == GIF_OK)
            ++y;
        frame.whole = y == image.Height;
        break;
    }
    if (gif)
        DGifCloseFile(gif, &error);
    return frame;
}

// The reader's picture decoded from `device` instead of its own, by the
// decoder of its `format` alone, its own device given back afterwards.
QImage readFrom(QImageReader &reader, const QByteArray &format, QIODevice &device, qint64 limit, QSize *tooLarge)
{
    QIODevice *const own = reader.device();
    const bool fromContent = reader.decideFormatFromContent();
    reader.setFormat(format);
    reader.setDecideFormatFromContent(false);
    reader.setDevice(&device);
    QImage image = readLimited(reader, limit, tooLarge);
    reader.setDevice(own);
    reader.setDecideFormatFromContent(fromContent);
    return image;
}

} // namespace

QImage readWhole(QImageReader &reader, qint64 limit, QSize *tooLarge, QString *refusal)
{
    QIODevice *const source = reader.device();
    if (!source)
        return {};
    const QByteArray format = reader.format();
    const EndCheck check = endCheckOf(format);
    const auto refused = [refusal](const QString &why) {
        if (refusal)
            *refusal = why;
        return QImage();
    };
    const QString cutShort = QStringLiteral("its data ends before its picture does");
    if (check == EndCheck::Refused) {
        return refused(format.isEmpty() ? QString()
                                        : QStringLiteral("a %1 picture is not taken").arg(QString::fromLatin1(format)));
    }
    if (check == EndCheck::Decoder)
        return readLimited(reader, limit, tooLarge);
    if (check == EndCheck::GifFrame) {
        GifFrame frame = readGifFrame(*source, limit);
        if (frame.size.isValid() && pixelBytes(frame.size) > limit) {
            if (tooLarge)
                *tooLarge = frame.size;
            return {};
        }
        if (!frame.whole)
            return refused(cutShort);
        // The frame, and the picture's end after it.
        frame.bytes.append(';');
        QBuffer bytes(&frame.bytes);
        bytes.open(QIODevice::ReadOnly);
        return readFrom(reader, format, bytes, limit, tooLarge);
    }
    const bool bmp = format.compare("bmp", Qt::CaseInsensitive) == 0;
    EndWatch watch(*source, bmp ? bmpRowPadding(*source) : 0);
    // Its own decoder only: every other format's test of the content would
    // peek at the file again, and past a small one's end.
    QImage image = readFrom(reader, format, watch, limit, tooLarge);
    const bool cut = check == EndCheck::ReadAtEnd ? watch.readAtEnd() : watch.readShort();
    if (cut)
        return refused(cutShort);
    return image;
}

PictureFolders PictureFolders::mediaDockStore()
{
    return {MediaDockAssetsStorage::builtInDirPath(), {MediaDockAssetsStorage::storagePath()}};
}

PictureFolders PictureFolders::numpadStore()
{
    return {QStringLiteral(":/qt/qml/Nv/Style/assets/storage/numpad"), {NumpadAssetsStorage::storagePath()}};
}

bool openPictureFile(const QString &path, qint64 maxBytes, QFile &file, QString &error)
{
    if (path.startsWith(QLatin1Char(':'))) {
        file.setFileName(path);
        if (file.open(QIODevice::ReadOnly))
            return true;
        error = file.errorString();
        return false;
    }
    // Read as a stream, not whole: a picked picture may be a camera's.
    const CommonUtils::RegularFileRead opened = CommonUtils::openRegularFile(path, maxBytes, file);
    error = opened.error;
    return bool(opened);
}

bool openStoredPictureFile(const QString &path, qint64 maxBytes, QFile &file, QString &error)
{
    if (path.startsWith(QLatin1Char(':')))
        return openPictureFile(path, maxBytes, file, error);
    const CommonUtils::RegularFileRead opened = CommonUtils::openOwnFile(path, maxBytes, file);
    error = opened.error;
    return bool(opened);
}

QSize announcedSize(QImageReader &reader)
{
    QIODevice *const device = reader.device();
    if (!device || device->isSequential() || reader.format().compare("gif", Qt::CaseInsensitive) != 0)
        return reader.size();
    const qint64 start = device->pos();
    const QSize size = readGifFrame(*device, 0).size;
    device->seek(start);
    return size;
}

QImage readLimited(QImageReader &reader, qint64 limit, QSize *tooLarge)
{
    // Not QImageReader::setAllocationLimit: it is the whole process's.
    const QSize size = announcedSize(reader);
    if (size.isValid() && pixelBytes(size) > limit) {
        if (tooLarge)
            *tooLarge = size;
        return {};
    }
    QImage image;
    if (!reader.read(&image))
        return {};
    if (image.sizeInBytes() > limit) {
        if (tooLarge)
            *tooLarge = image.size();
        return {};
    }
    return image;
}

QImage readUpright(QImageReader &reader, qint64 limit, QSize *tooLarge)
{
    const QImageIOHandler::Transformations orientation = readOrientation(reader);
    return turnUpright(readWhole(reader, limit, tooLarge), orientation);
}

bool admitsPicture(const QUrl &source, const PictureFolders &folders)
{
    QString path;
    return readablePath(source, folders, path) == Outcome::Read;
}

StoredPicture readStoredPicture(const QUrl &source, const PictureFolders &folders, qint64 maxPixelBytes)
{
    StoredPicture picture;
    QString path;
    picture.outcome = readablePath(source, folders, path);
    if (picture.outcome != Outcome::Read)
        return picture;
    if (std::optional<StoredPicture> decoded = DecodedPictures::find(path, maxPixelBytes))
        return *decoded;
    const QString stamp = DecodedPictures::stampOf(path);
    QFile file;
    QString error;
    if (!openStoredPictureFile(path, pictureFileBound(maxPixelBytes), file, error)) {
        picture.outcome = Outcome::Unreadable;
        return picture;
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Turned as its orientation says, as the crop editor shows it.
    picture.image = readUpright(reader, maxPixelBytes, &picture.size);
    if (picture.size.isValid())
        picture.outcome = Outcome::TooLarge;
    else if (picture.image.isNull())
        picture.outcome = Outcome::Unreadable;
    DecodedPictures::keep(path, maxPixelBytes, stamp, picture);
    return picture;
}

} // namespace AssetsStorage
