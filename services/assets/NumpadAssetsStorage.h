#pragma once

#include "services/assets/ImageAssetsStorage.h"

namespace AssetsStorage {

// The numpad key pictures: 640 x 640 with 140 x 140 previews, no built-ins.
class NumpadAssetsStorage : public FixedSizeImageAssetsStorage<640, 640, 140, 140>
{
    Q_OBJECT

public:
    explicit NumpadAssetsStorage(QObject *parent = nullptr);
    // For tests and tools: the store in another folder.
    NumpadAssetsStorage(const QString &storagePath, QObject *parent);
    ~NumpadAssetsStorage() override;

    [[nodiscard]] static QString storagePath();

    [[nodiscard]] std::optional<QUrl> builtInAssetUrl(const QImage &image) const override;
};

} // namespace AssetsStorage
