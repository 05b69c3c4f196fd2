#pragma once

#include "services/assets/ImageAssetsStorage.h"

namespace AssetsStorage {

// The numpad key pictures: 640 x 640 with 140 x 140 previews, no built-ins.
class NumpadAssetsStorage : public ImageAssetsStorage
{
    Q_OBJECT

public:
    static constexpr QSize kAssetSize {640, 640};
    static constexpr QSize kPreviewSize {140, 140};

    explicit NumpadAssetsStorage(QObject *parent = nullptr);
    // For tests and tools: the store in another folder.
    NumpadAssetsStorage(const QString &storagePath, QObject *parent);
    ~NumpadAssetsStorage() override;

    [[nodiscard]] static QString storagePath();

    [[nodiscard]] std::optional<QUrl> builtInAssetUrl(const QImage &image) const override;
    [[nodiscard]] QImage assetImage(const QByteArray &data) const override;
    [[nodiscard]] QImage assetImage(const QUrl &url) const override;
    [[nodiscard]] QImage previewImage(const QByteArray &data) const override;
    [[nodiscard]] QImage previewImage(const QUrl &url) const override;
};

} // namespace AssetsStorage
