#include "services/assets/NumpadAssetsStorage.h"

#include <QStandardPaths>

namespace AssetsStorage {

NumpadAssetsStorage::NumpadAssetsStorage(QObject *parent) : NumpadAssetsStorage(storagePath(), parent) {}

NumpadAssetsStorage::NumpadAssetsStorage(const QString &storagePath, QObject *parent)
    : ImageAssetsStorage(storagePath, QString(), parent)
{
}

NumpadAssetsStorage::~NumpadAssetsStorage()
{
    waitForTasks();
}

QString NumpadAssetsStorage::storagePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/assets/numpad");
}

std::optional<QUrl> NumpadAssetsStorage::builtInAssetUrl(const QImage &) const
{
    return std::nullopt;
}

QImage NumpadAssetsStorage::assetImage(const QByteArray &data) const
{
    return fitImage(decodeImage(data), kAssetSize);
}

QImage NumpadAssetsStorage::assetImage(const QUrl &url) const
{
    return fitImage(url, kAssetSize);
}

QImage NumpadAssetsStorage::previewImage(const QByteArray &data) const
{
    return fitImage(decodeImage(data), kPreviewSize);
}

QImage NumpadAssetsStorage::previewImage(const QUrl &url) const
{
    return fitImage(url, kPreviewSize);
}

} // namespace AssetsStorage
