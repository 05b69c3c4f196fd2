#include "profiles/properties/mediadock/MediaDockPicture.h"

#include "foundation/Logging.h"
#include "services/assets/ImageUtils.h"
#include "services/assets/MediaDockAssetsStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

NV_STATIC_LOGGING_CATEGORY(lcMediaDockPicture, "profile.prop_actualizer.media_dock")

namespace Profiles::MediaDock {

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

// The resource path of a built-in picture, or empty.
QString builtInPath(const QUrl &source, const QString &builtInDir)
{
    if (!source.host().isEmpty())
        return {};
    const QString path = QDir::cleanPath(QLatin1Char(':') + source.path());
    return isInside(path, builtInDir) ? path : QString();
}

// The real path of a file in one of the store's folders, or empty. The
// path is tested as written before the file system is asked anything (no
// share or device outside the store is touched), then with links followed.
QString storedFilePath(const QUrl &source, const QStringList &storageDirs, bool *missing)
{
    if (!source.host().isEmpty())
        return {};
    const QString written = QDir::cleanPath(source.toLocalFile());
    for (const QString &dir : storageDirs) {
        if (!isInside(written, QDir::cleanPath(dir)))
            continue;
        const QFileInfo file(written);
        if (!file.isFile()) {
            *missing = true;
            return {};
        }
        const QString real = file.canonicalFilePath();
        if (isInside(real, QFileInfo(dir).canonicalFilePath()))
            return real;
    }
    return {};
}

QImage readLimited(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(int(kMaxPicturePixelBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > kMaxPicturePixelBytes) {
        qCWarning(lcMediaDockPicture) << "Screensaver image is too large:" << size;
        return {};
    }
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

} // namespace

PictureFolders PictureFolders::mediaDockStore()
{
    return {AssetsStorage::MediaDockAssetsStorage::builtInDirPath(),
            {AssetsStorage::MediaDockAssetsStorage::storagePath()}};
}

QImage loadImage(const QUrl &source, const PictureFolders &folders)
{
    QString path;
    if (source.scheme() == QLatin1String("qrc")) {
        path = builtInPath(source, folders.builtInDir);
    } else if (source.isLocalFile()) {
        bool missing = false;
        path = storedFilePath(source, folders.storageDirs, &missing);
        // A removed asset is no news; the dock gets no picture.
        if (missing)
            return {};
    }
    if (path.isEmpty()) {
        qCWarning(lcMediaDockPicture) << "Screensaver image is not an asset, not loaded:" << source;
        return {};
    }
    return readLimited(path);
}

QImage toDeviceImage(const QImage &picture, const QRectF &cropRect)
{
    if (picture.isNull())
        return {};
    const QRectF area(cropRect.x() * picture.width(), cropRect.y() * picture.height(),
                      cropRect.width() * picture.width(), cropRect.height() * picture.height());
    return AssetsStorage::fitImage(picture.copy(area.toRect()), kDeviceImageSize);
}

QImage toDeviceImage(const Image &image, const PictureFolders &folders)
{
    return toDeviceImage(loadImage(image.source, folders), image.cropRect);
}

} // namespace Profiles::MediaDock
