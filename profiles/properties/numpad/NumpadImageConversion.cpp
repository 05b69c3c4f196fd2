#include "profiles/properties/numpad/NumpadImageConversion.h"

#include "foundation/Logging.h"
#include "services/assets/ImageAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

NV_STATIC_LOGGING_CATEGORY(lcNumpadImages, "profile.prop_actualizer.numpad")

namespace Profiles::Numpad {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// The resource folder of the built-in pictures, both kinds.
constexpr char kBuiltInDir[] = ":/qt/qml/Nv/Style/assets/storage/numpad";

bool isInside(const QString &path, const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const QString prefix = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    return path.size() > prefix.size() && path.startsWith(prefix, kPathCase);
}

enum class Source { Readable, Missing, Refused };

// The resource or file path a source may be read from. A file's path is
// tested as written before the file system is asked anything, so nothing
// outside the store (a share, a device) is touched; then with links followed.
Source readablePath(const QUrl &source, QString &path)
{
    if (!source.host().isEmpty())
        return Source::Refused;
    if (source.scheme() == QLatin1String("qrc")) {
        path = QDir::cleanPath(QLatin1Char(':') + source.path());
        return isInside(path, QLatin1String(kBuiltInDir)) ? Source::Readable : Source::Refused;
    }
    if (!source.isLocalFile())
        return Source::Refused;
    const QString store = QDir::cleanPath(AssetsStorage::NumpadAssetsStorage::storagePath());
    const QString written = QDir::cleanPath(source.toLocalFile());
    if (!isInside(written, store))
        return Source::Refused;
    const QFileInfo file(written);
    if (!file.isFile())
        return Source::Missing;
    path = file.canonicalFilePath();
    return isInside(path, QFileInfo(store).canonicalFilePath()) ? Source::Readable : Source::Refused;
}

QImage scaledAndTurned(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage scaled = image.scaled(QSize(kDeviceImageSide, kDeviceImageSide), Qt::KeepAspectRatioByExpanding,
                                       Qt::SmoothTransformation);
    return scaled.transformed(QTransform().rotate(90), Qt::FastTransformation);
}

} // namespace

QImage loadSourceImage(const QUrl &source)
{
    QString path;
    switch (readablePath(source, path)) {
    case Source::Readable:
        break;
    case Source::Missing:
        // A removed asset is no error: its key shows no picture.
        return {};
    case Source::Refused:
        if (!source.isEmpty())
            qCWarning(lcNumpadImages) << "Image source not read, it is neither built in nor a stored asset:" << source;
        return {};
    }
    constexpr qint64 limit = AssetsStorage::ImageAssetsStorage::kMaxImportedPixelBytes;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(int(limit / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > limit) {
        qCWarning(lcNumpadImages) << "Image is too large:" << source << size;
        return {};
    }
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QImage toDeviceImage(const Image &image)
{
    return std::visit(
            [](const auto &alternative) -> QImage {
                const QImage loaded = loadSourceImage(alternative.source);
                if constexpr (std::is_same_v<std::decay_t<decltype(alternative)>, CustomImage>) {
                    if (loaded.isNull())
                        return {};
                    const QRectF &crop = alternative.cropRect;
                    const QRect part = QRectF(crop.x() * loaded.width(), crop.y() * loaded.height(),
                                              crop.width() * loaded.width(), crop.height() * loaded.height())
                                               .toRect();
                    return scaledAndTurned(loaded.copy(part));
                } else {
                    return scaledAndTurned(loaded);
                }
            },
            image.impl);
}

} // namespace Profiles::Numpad
