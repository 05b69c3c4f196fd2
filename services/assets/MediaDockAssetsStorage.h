#pragma once

#include "services/assets/ImageAssetsStorage.h"

namespace AssetsStorage {

// The media-dock screen pictures: 640 x 480 with 187 x 140 previews, and four
// built-in pictures recognised by their content.
class MediaDockAssetsStorage : public FixedSizeImageAssetsStorage<640, 480, 187, 140>
{
    Q_OBJECT

public:
    explicit MediaDockAssetsStorage(QObject *parent = nullptr);
    // For tests and tools: the store in another folder.
    MediaDockAssetsStorage(const QString &storagePath, QObject *parent);
    ~MediaDockAssetsStorage() override;

    [[nodiscard]] static QString storagePath();
    [[nodiscard]] static QString builtInDirPath();

    [[nodiscard]] std::optional<QUrl> builtInAssetUrl(const QImage &image) const override;
};

} // namespace AssetsStorage
