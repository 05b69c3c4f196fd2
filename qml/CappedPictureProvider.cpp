#include "qml/CappedPictureProvider.h"

#include "foundation/Logging.h"
#include "foundation/RegularFile.h"
#include "services/assets/ImageUtils.h"
#include "services/assets/KeptFolders.h"
#include "services/assets/PictureOrientation.h"
#include "services/assets/PictureSource.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>
#include <QUrl>

namespace Tavrin::Qml {

NV_LOGGING_CATEGORY(lcCappedPicture, "qml.capped_picture")

namespace {

// The local path of a file: or qrc: URL; empty for any other.
QString readablePath(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return {};
}

// The size that covers `requested` with the aspect of `source`; a missing
// side follows the other. Within the cap too: a long thin picture that
// covers a square would be decoded far wider than any picture it may read.
QSize coveringSize(const QSize &source, const QSize &requested, int maxSide)
{
    if (requested.width() > 0 && requested.height() > 0 && !source.isEmpty())
        return AssetsStorage::coveringSize(source, requested, maxSide);
    QSize covering = source;
    if (requested.width() > 0)
        covering = source.scaled(requested.width(), source.height(), Qt::KeepAspectRatio);
    else if (requested.height() > 0)
        covering = source.scaled(source.width(), requested.height(), Qt::KeepAspectRatio);
    if (covering.width() > maxSide || covering.height() > maxSide)
        covering = covering.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return covering;
}

// Asked for on the GUI thread too, so nothing is opened that could hold it:
// a stored picture (a store's, the banner cache's) only through the folder
// its keeper judged, and only the user's own regular file, which no swap of
// a folder above leads elsewhere; a picture the user picked from elsewhere
// only where it was a regular file before it was opened, and is the same
// file after. Both without blocking.
bool openShown(const QString &path, QFile &file, QString &error)
{
    const qint64 bound = AssetsStorage::pictureFileBound(qint64(CappedPictureProvider::maxSide)
                                                         * CappedPictureProvider::maxSide * 4);
    if (const std::optional<CommonUtils::RegularFileRead> kept = AssetsStorage::KeptFolders::open(path, bound, file)) {
        error = kept->error;
        return bool(*kept);
    }
    if (path.startsWith(QLatin1Char(':')))
        return AssetsStorage::openPictureFile(path, bound, file, error);
    // Looked at first, so that what is no regular file is never opened.
    const CommonUtils::RegularFileRead looked = CommonUtils::statRegularFile(path);
    const CommonUtils::RegularFileRead opened =
        looked ? CommonUtils::openRegularFile(path, bound, file) : looked;
    error = opened.error;
    if (opened && (opened.identity.device != looked.identity.device || opened.identity.inode != looked.identity.inode)) {
        file.close();
        error = QStringLiteral("it changed while it was opened");
        return false;
    }
    return bool(opened);
}

} // namespace

CappedPictureProvider::CappedPictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage CappedPictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QUrl url(QUrl::fromPercentEncoding(id.toUtf8()));
    const QString path = readablePath(url);
    if (path.isEmpty()) {
        qCWarning(lcCappedPicture) << "Refused picture, not a file or resource:" << url.toDisplayString();
        return {};
    }
    QFile file;
    if (QString error; !openShown(path, file, error)) {
        qCWarning(lcCappedPicture) << "Cannot open picture" << path << ":" << error;
        return {};
    }
    QImageReader reader(&file);
    const QSize announced = reader.size();
    if (!announced.isValid()) {
        qCWarning(lcCappedPicture) << "Cannot read picture" << path << ":" << reader.errorString();
        return {};
    }
    if (announced.width() > maxSide || announced.height() > maxSide) {
        qCWarning(lcCappedPicture) << "Refused picture" << path << "of" << announced.width() << "x"
                                   << announced.height() << "pixels, more than" << maxSide << "on a side";
        return {};
    }
    // The header tells the size as stored; the picture is shown turned as its
    // orientation says, after scaling.
    const QImageIOHandler::Transformations orientation = AssetsStorage::readOrientation(reader);
    const QSize covering = coveringSize(AssetsStorage::turnedSize(announced, orientation), requestedSize, maxSide);
    reader.setScaledSize(AssetsStorage::turnedSize(covering, orientation));
    const QImage image = AssetsStorage::turnUpright(reader.read(), orientation);
    if (image.isNull()) {
        qCWarning(lcCappedPicture) << "Cannot decode picture" << path << ":" << reader.errorString();
        return {};
    }
    if (size)
        *size = image.size();
    return image;
}

} // namespace Tavrin::Qml
