#pragma once

#include "services/assets/IAssetsStorage.h"
#include "services/assets/ImageUtils.h"

#include <QImage>
#include <QSize>

namespace AssetsStorage {

NV_DECLARE_LOGGING_CATEGORY(lcImageAssetsStorage)

// Stores pictures as "webp" assets with previews. The concrete stores choose
// the folder, the sizes and the built-in pictures through the producers.
class ImageAssetsStorage : public IAssetsStorage
{
    Q_OBJECT

public:
    // Decoding stops above these many bytes of pixels: imported bytes come
    // from profile files of unknown origin and normally hold stored assets
    // (640 pixels a side at most); picked files are the user's own, camera
    // pictures included.
    static constexpr qint64 kMaxImportedPixelBytes = 32ll * 1024 * 1024;
    static constexpr qint64 kMaxFilePixelBytes = 256ll * 1024 * 1024;

    [[nodiscard]] bool hasPreviews() const override;
    [[nodiscard]] QList<QUrl> builtInAssets() const override;
    [[nodiscard]] QStringList nameFilters() const override;
    [[nodiscard]] QByteArray assetHash(const QUrl &externalUrl) const override;
    // A picture beyond kMaxFilePixelBytes is told by its size.
    [[nodiscard]] QString undecodedReason(const QUrl &externalUrl) const override;
    [[nodiscard]] QByteArray dataHash(const QByteArray &data) const override;
    [[nodiscard]] QByteArray fileHash(const QUrl &assetUrl) const override;
    [[nodiscard]] bool isValid(const QUrl &externalUrl) const override;
    std::optional<QUrl> storeAsset(const QByteArray &data, const QUrl &assetUrl) override;
    std::optional<QUrl> storeAsset(const QUrl &externalUrl) override;
    std::optional<QUrl> storePreview(const QByteArray &data, const QUrl &assetUrl) override;
    std::optional<QUrl> storePreview(const QUrl &externalUrl, const QUrl &assetUrl) override;
    // Each read and decoded once: a picked file's asset and preview made
    // from one decode, which goes before either is written; imported bytes
    // decoded once for their hash, asset and preview.
    [[nodiscard]] std::unique_ptr<Source> pickedSource(const QUrl &externalUrl) override;
    [[nodiscard]] std::unique_ptr<Source> importedSource(const QByteArray &data) override;

    [[nodiscard]] virtual std::optional<QUrl> builtInAssetUrl(const QImage &image) const = 0;
    [[nodiscard]] virtual const char *imageFormat() const;
    [[nodiscard]] virtual QImage assetImage(const QByteArray &data) const = 0;
    [[nodiscard]] virtual QImage assetImage(const QUrl &url) const = 0;
    [[nodiscard]] virtual QImage previewImage(const QByteArray &data) const = 0;
    [[nodiscard]] virtual QImage previewImage(const QUrl &url) const = 0;
    // The asset and the preview of a decoded picture; null for a null one.
    [[nodiscard]] virtual QImage assetOf(const QImage &picture) const = 0;
    [[nodiscard]] virtual QImage previewOf(const QImage &picture) const = 0;

    [[nodiscard]] static QImage fitImage(const QImage &source, QSize size);
    [[nodiscard]] static QImage fitImage(const QUrl &url, QSize size);

protected:
    ImageAssetsStorage(const QString &storagePath, const QString &builtInDirPath, QObject *parent = nullptr);

    // Imported bytes in imageFormat(), within kMaxImportedPixelBytes; null
    // when their content is not that format as a file of it is recognised,
    // or they do not decode, or are too large.
    [[nodiscard]] QImage decodeImage(const QByteArray &data) const;
    // The file at the URL's local path, format from its content, within
    // kMaxFilePixelBytes.
    [[nodiscard]] static QImage loadImage(const QUrl &url);
    // decodeImage fitted to `size`, for the producers of the concrete stores.
    [[nodiscard]] QImage fitImage(const QByteArray &data, QSize size) const;

private:
    class DecodedSource;

    [[nodiscard]] static QList<QUrl> builtInList(const QString &dirPath);
    [[nodiscard]] std::optional<QUrl> writeAsset(const QImage &image, const QUrl &assetUrl);
    [[nodiscard]] std::optional<QUrl> writePreview(const QImage &image, const QUrl &assetUrl);

    const QList<QUrl> m_builtInAssets;
};

// The four producers of a store whose assets cover a size and whose
// previews have a fixed one: an asset is the whole picture, its shape kept,
// scaled to cover kAssetSize (the longest side within kMaxStoredSide), so
// that its crop can be any part of it; a preview is fitted (cover, then the
// middle).
template<int AssetWidth, int AssetHeight, int PreviewWidth, int PreviewHeight>
class FixedSizeImageAssetsStorage : public ImageAssetsStorage
{
public:
    static constexpr QSize kAssetSize {AssetWidth, AssetHeight};
    static constexpr QSize kPreviewSize {PreviewWidth, PreviewHeight};

    [[nodiscard]] QImage assetImage(const QByteArray &data) const override { return assetOf(decodeImage(data)); }
    [[nodiscard]] QImage assetImage(const QUrl &url) const override { return assetOf(loadImage(url)); }
    [[nodiscard]] QImage previewImage(const QByteArray &data) const override { return previewOf(decodeImage(data)); }
    [[nodiscard]] QImage previewImage(const QUrl &url) const override { return previewOf(loadImage(url)); }
    [[nodiscard]] QImage assetOf(const QImage &picture) const override { return coverImage(picture, kAssetSize); }
    [[nodiscard]] QImage previewOf(const QImage &picture) const override { return fitImage(picture, kPreviewSize); }

protected:
    using ImageAssetsStorage::ImageAssetsStorage;
};

} // namespace AssetsStorage
