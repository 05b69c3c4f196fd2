#include "services/assets/ImageAssetsStorage.h"

#include "foundation/SaveFile.h"
#include "services/assets/ImageUtils.h"
#include "services/assets/KeptFolders.h"
#include "services/assets/PictureSource.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace AssetsStorage {

NV_LOGGING_CATEGORY(lcImageAssetsStorage, "assets_storage.image")

namespace {

// Upright, as its orientation says: as every viewer shows a camera's picture.
QImage readLogged(QImageReader &reader, qint64 limit)
{
    QSize tooLarge;
    QImage image = readUpright(reader, limit, &tooLarge);
    if (tooLarge.isValid())
        qCWarning(lcImageAssetsStorage) << "Image is too large:" << tooLarge;
    return image;
}

// Written whole or not at all: a full disk leaves no cut picture behind.
bool writeBytes(const QByteArray &bytes, const QString &path)
{
    if (bytes.isEmpty())
        return false;
    CommonUtils::SaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    qCWarning(lcImageAssetsStorage).noquote() << "Cannot save the picture" << path << "-" << file.errorString();
    return false;
}

bool writeImage(const QImage &image, const QString &path, const char *format)
{
    if (image.isNull())
        return false;
    CommonUtils::SaveFile file(path);
    QString error;
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, format);
        writer.setQuality(-1);
        if (!writer.write(straightAlpha(image)))
            error = writer.errorString();
        else if (file.commit())
            return true;
    }
    // The save's own cause comes first: the writer's hides a full disk.
    if (file.errorCode() != 0 || error.isEmpty())
        error = file.errorString();
    qCWarning(lcImageAssetsStorage).noquote() << "Cannot save the picture" << path << "-" << error;
    return false;
}

// The store's own picture at `path`: through the folder its load judged.
bool openStored(const QString &path, qint64 bound, QFile &file, QString &error)
{
    if (const std::optional<CommonUtils::RegularFileRead> kept = KeptFolders::open(path, bound, file)) {
        error = kept->error;
        return bool(*kept);
    }
    return openStoredPictureFile(path, bound, file, error);
}

// A picture of the user's folders, read within the bound of its file; one
// of the store's own only where it is the user's own.
QImage readFile(const QString &path, qint64 maxPixelBytes, bool stored = false)
{
    QFile file;
    QString error;
    const qint64 bound = pictureFileBound(maxPixelBytes);
    if (!(stored ? openStored(path, bound, file, error) : openPictureFile(path, bound, file, error))) {
        qCWarning(lcImageAssetsStorage).noquote() << "Cannot read the picture" << path << "-" << error;
        return {};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return readLogged(reader, maxPixelBytes);
}

} // namespace

// The decode of a picked file or of imported bytes, which every step of its
// add or import takes from: read once, decoded once.
class ImageAssetsStorage::DecodedSource final : public IAssetsStorage::Source
{
public:
    // The asset and the preview made at once, its encoded bytes hashed: the
    // whole decode, a camera's, goes before anything is written.
    DecodedSource(ImageAssetsStorage &store, const QUrl &externalUrl, QImage upright)
        : m_store(store)
        , m_picked(externalUrl)
        , m_preview(store.previewOf(upright))
    {
        m_asset = encodeWebp(store.assetOf(upright));
        upright = {};
        m_hash = store.dataHash(m_asset);
    }
    // Imported bytes: the hash of their own decode, which makes the asset
    // and the preview once asked for.
    DecodedSource(ImageAssetsStorage &store, QImage decoded)
        : m_store(store)
        , m_decoded(std::move(decoded))
        , m_hash(contentHash(m_decoded))
    {
    }

    QByteArray hash() override { return m_hash; }

    std::optional<QUrl> storeAsset(const QUrl &assetUrl) override
    {
        if (m_picked.isEmpty()) {
            qCDebug(lcImageAssetsStorage) << "Storing asset image from data.";
            return m_store.writeAsset(m_store.assetOf(m_decoded), assetUrl);
        }
        qCDebug(lcImageAssetsStorage).noquote() << "Storing asset image:" << m_picked.toLocalFile();
        if (!writeBytes(m_asset, assetUrl.toLocalFile()))
            return std::nullopt;
        return assetUrl;
    }

    std::optional<QUrl> storePreview(const QUrl &assetUrl) override
    {
        if (m_picked.isEmpty()) {
            qCDebug(lcImageAssetsStorage) << "Storing preview image from data.";
            m_preview = m_store.previewOf(std::exchange(m_decoded, {}));
        } else {
            qCDebug(lcImageAssetsStorage).noquote() << "Storing preview image for:" << assetUrl.toLocalFile();
        }
        return m_store.writePreview(m_preview, assetUrl);
    }

private:
    ImageAssetsStorage &m_store;
    // Empty for imported bytes.
    const QUrl m_picked;
    // Imported bytes' decode, until the preview is made of it.
    QImage m_decoded;
    // A picked file's asset, encoded.
    QByteArray m_asset;
    QImage m_preview;
    QByteArray m_hash;
};

ImageAssetsStorage::ImageAssetsStorage(const QString &storagePath, const QString &builtInDirPath, QObject *parent)
    : IAssetsStorage(storagePath, parent)
    , m_builtInAssets(builtInList(builtInDirPath))
{
}

QList<QUrl> ImageAssetsStorage::builtInList(const QString &dirPath)
{
    if (dirPath.isEmpty())
        return {};
    // Numbered pictures in their numbers' order, as the screens list them.
    QList<QUrl> urls = listAssets(QDir(dirPath), false, Filter::Assets);
    std::sort(urls.begin(), urls.end(), [](const QUrl &a, const QUrl &b) {
        const QString left = QFileInfo(a.path()).completeBaseName();
        const QString right = QFileInfo(b.path()).completeBaseName();
        bool leftNumbered = false;
        bool rightNumbered = false;
        const int leftNumber = left.toInt(&leftNumbered);
        const int rightNumber = right.toInt(&rightNumbered);
        if (leftNumbered && rightNumbered && leftNumber != rightNumber)
            return leftNumber < rightNumber;
        if (leftNumbered != rightNumbered)
            return leftNumbered;
        return left < right;
    });
    return urls;
}

bool ImageAssetsStorage::hasPreviews() const
{
    return true;
}

QList<QUrl> ImageAssetsStorage::builtInAssets() const
{
    return m_builtInAssets;
}

QStringList ImageAssetsStorage::nameFilters() const
{
    return {QStringLiteral("%1 (%2)").arg(tr("Images"), QStringLiteral("*.bmp *.jpg *.jpeg *.png *.webp"))};
}

QByteArray ImageAssetsStorage::assetHash(const QUrl &externalUrl) const
{
    return dataHash(encodeWebp(assetImage(externalUrl)));
}

QString ImageAssetsStorage::undecodedReason(const QUrl &externalUrl) const
{
    // Also asked on the GUI thread of a path that is no file: only a regular
    // file's header is read, since a FIFO would hold the reader.
    QFile file;
    QString error;
    if (!openPictureFile(externalUrl.toLocalFile(), pictureFileBound(kMaxFilePixelBytes), file, error))
        return IAssetsStorage::undecodedReason(externalUrl);
    // The header alone: the picture did not decode once already.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize tooLarge = announcedSize(reader);
    if (!tooLarge.isValid() || qint64(tooLarge.width()) * tooLarge.height() * 4 <= kMaxFilePixelBytes)
        return IAssetsStorage::undecodedReason(externalUrl);
    return tr("\"%1\" is too large: %2 × %3 pixels, at most %4 megapixels.")
            .arg(QFileInfo(externalUrl.toLocalFile()).fileName())
            .arg(tooLarge.width())
            .arg(tooLarge.height())
            .arg(kMaxFilePixelBytes / 4 / 1000000);
}

QByteArray ImageAssetsStorage::dataHash(const QByteArray &data) const
{
    return contentHash(decodeImage(data));
}

QByteArray ImageAssetsStorage::fileHash(const QUrl &assetUrl) const
{
    return contentHash(readFile(assetUrl.toLocalFile(), kMaxFilePixelBytes, true));
}

bool ImageAssetsStorage::isValid(const QUrl &externalUrl) const
{
    return externalUrl.isLocalFile() && QFileInfo(externalUrl.toLocalFile()).isFile();
}

std::optional<QUrl> ImageAssetsStorage::storeAsset(const QByteArray &data, const QUrl &assetUrl)
{
    qCDebug(lcImageAssetsStorage) << "Storing asset image from data.";
    return writeAsset(assetImage(data), assetUrl);
}

std::optional<QUrl> ImageAssetsStorage::storeAsset(const QUrl &externalUrl)
{
    qCDebug(lcImageAssetsStorage).noquote() << "Storing asset image:" << externalUrl.toLocalFile();
    return writeAsset(assetImage(externalUrl), newAssetUrl());
}

std::optional<QUrl> ImageAssetsStorage::storePreview(const QByteArray &data, const QUrl &assetUrl)
{
    qCDebug(lcImageAssetsStorage) << "Storing preview image from data.";
    return writePreview(previewImage(data), assetUrl);
}

std::optional<QUrl> ImageAssetsStorage::storePreview(const QUrl &externalUrl, const QUrl &assetUrl)
{
    qCDebug(lcImageAssetsStorage).noquote() << "Storing preview image for:" << assetUrl.toLocalFile();
    return writePreview(previewImage(externalUrl), assetUrl);
}

std::unique_ptr<IAssetsStorage::Source> ImageAssetsStorage::pickedSource(const QUrl &externalUrl)
{
    return std::make_unique<DecodedSource>(*this, externalUrl, loadImage(externalUrl));
}

std::unique_ptr<IAssetsStorage::Source> ImageAssetsStorage::importedSource(const QByteArray &data)
{
    return std::make_unique<DecodedSource>(*this, decodeImage(data));
}

const char *ImageAssetsStorage::imageFormat() const
{
    return "webp";
}

QImage ImageAssetsStorage::fitImage(const QImage &source, QSize size)
{
    return AssetsStorage::fitImage(source, size);
}

QImage ImageAssetsStorage::fitImage(const QUrl &url, QSize size)
{
    return fitImage(loadImage(url), size);
}

QImage ImageAssetsStorage::fitImage(const QByteArray &data, QSize size) const
{
    return fitImage(decodeImage(data), size);
}

QImage ImageAssetsStorage::decodeImage(const QByteArray &data) const
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, imageFormat());
    // Named, the format's decoder would take bytes that its own check of the
    // content refuses (a bare WebP bitstream without its container), which
    // the same bytes picked as a file are not: only the whole format is.
    if (!reader.canRead())
        return {};
    return readLogged(reader, kMaxImportedPixelBytes);
}

QImage ImageAssetsStorage::loadImage(const QUrl &url)
{
    return readFile(url.toLocalFile(), kMaxFilePixelBytes);
}

std::optional<QUrl> ImageAssetsStorage::writeAsset(const QImage &image, const QUrl &assetUrl)
{
    if (!writeImage(image, assetUrl.toLocalFile(), imageFormat()))
        return std::nullopt;
    return assetUrl;
}

std::optional<QUrl> ImageAssetsStorage::writePreview(const QImage &image, const QUrl &assetUrl)
{
    const QUrl preview = previewUrl(assetUrl);
    if (!writeImage(image, preview.toLocalFile(), imageFormat()))
        return std::nullopt;
    return preview;
}

} // namespace AssetsStorage
