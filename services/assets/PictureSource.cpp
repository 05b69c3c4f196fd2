#include "services/assets/PictureSource.h"

#include "foundation/RegularFile.h"
#include "services/assets/DecodedPictures.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/PictureOrientation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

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
    explicit EndWatch(QIODevice &source)
        : m_source(source)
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
        if (got < maxSize) {
            m_readShort = true;
            m_readAtEnd = m_readAtEnd || got <= 0;
        }
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_source;
    bool m_readAtEnd = false;
    bool m_readShort = false;
};

enum class EndCheck { None, ReadAtEnd, ReadShort };

// JPEG's decoder reads ahead in blocks, which a whole file ends short of;
// those of PNG and BMP ask for exactly what their data holds.
EndCheck endCheckOf(const QByteArray &format)
{
    const QByteArray name = format.toLower();
    if (name == "jpeg" || name == "jpg")
        return EndCheck::ReadAtEnd;
    if (name == "png" || name == "bmp")
        return EndCheck::ReadShort;
    return EndCheck::None;
}

// readLimited, refused where the picture's data ends before its pixels do.
QImage readWhole(QImageReader &reader, qint64 limit, QSize *tooLarge)
{
    QIODevice *const source = reader.device();
    const QByteArray format = source ? reader.format() : QByteArray();
    const EndCheck check = endCheckOf(format);
    if (check == EndCheck::None)
        return readLimited(reader, limit, tooLarge);
    EndWatch watch(*source);
    // Its own decoder only: every other format's test of the content would
    // peek at the file again, and past a small one's end.
    const bool fromContent = reader.decideFormatFromContent();
    reader.setFormat(format);
    reader.setDecideFormatFromContent(false);
    reader.setDevice(&watch);
    QImage image = readLimited(reader, limit, tooLarge);
    const bool cut = check == EndCheck::ReadAtEnd ? watch.readAtEnd() : watch.readShort();
    reader.setDevice(source);
    reader.setDecideFormatFromContent(fromContent);
    if (cut)
        return {};
    return image;
}

} // namespace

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

QImage readLimited(QImageReader &reader, qint64 limit, QSize *tooLarge)
{
    // Not QImageReader::setAllocationLimit: it is the whole process's.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > limit) {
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
