#pragma once

#include "services/assets/ImageAssetsStorage.h"

namespace AssetsStorage {

// The media-dock screen pictures: 640 x 480 with 187 x 140 previews, and four
// built-in pictures recognised by their content.
class MediaDockAssetsStorage : public ImageAssetsStorage
{
    Q_OBJECT

public:
    static constexpr QSize kAssetSize {640, 480};
    static constexpr QSize kPreviewSize {187, 140};

    explicit MediaDockAssetsStorage(QObject *parent = nullptr);
    // For tests and tools: the store in another folder.
    MediaDockAssetsStorage(const QString &storagePath, QObject *parent);
    ~MediaDockAssetsStorage() override;

    [[nodiscard]] static QString storagePath();
    [[nodiscard]] static QString builtInDirPath();

    [[nodiscard]] std::optional<QUrl> builtInAssetUrl(const QImage &image) const override;
    [[nodiscard]] QImage assetImage(const QByteArray &data) const override;
    [[nodiscard]] QImage assetImage(const QUrl &url) const override;
    [[nodiscard]] QImage previewImage(const QByteArray &data) const override;
    [[nodiscard]] QImage previewImage(const QUrl &url) const override;
};

} // namespace AssetsStorage
