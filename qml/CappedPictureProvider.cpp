#include "qml/CappedPictureProvider.h"

#include "foundation/Logging.h"
#include "foundation/RegularFile.h"
#include "services/assets/ImageUtils.h"
#include "services/assets/PictureOrientation.h"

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
    // A picture the user picked is asked for on the GUI thread: a FIFO there
    // would hold it, so of the files only a regular one is opened.
    if (url.isLocalFile()) {
        if (const CommonUtils::RegularFileRead found = CommonUtils::statRegularFile(path); !found) {
            qCWarning(lcCappedPicture) << "Cannot open picture" << path << ":" << found.error;
            return {};
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCappedPicture) << "Cannot open picture" << path << ":" << file.errorString();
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
