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
    return turnUpright(readLimited(reader, limit, tooLarge), orientation);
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
