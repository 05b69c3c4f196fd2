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

bool isInside(const QString &path, const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const QString prefix = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    return path.startsWith(prefix) && path.size() > prefix.size();
}

// The resource path of a built-in picture, or empty.
QString builtInPath(const QUrl &source, const QString &builtInDir)
{
    if (!source.host().isEmpty())
        return {};
    const QString path = QDir::cleanPath(QLatin1Char(':') + source.path());
    return isInside(path, builtInDir) ? path : QString();
}

// The real path of a file in one of the store's folders, or empty. Links are
// followed before the test, so none leads out of the folders.
QString storedFilePath(const QFileInfo &file, const QStringList &storageDirs)
{
    const QString real = file.canonicalFilePath();
    for (const QString &dir : storageDirs) {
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
        const QFileInfo file(source.toLocalFile());
        // A removed asset is no news; the dock gets no picture.
        if (!file.isFile())
            return {};
        path = storedFilePath(file, folders.storageDirs);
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
