#include "services/assets/NumpadAssetsStorage.h"

#include <QStandardPaths>

namespace AssetsStorage {

NumpadAssetsStorage::NumpadAssetsStorage(QObject *parent) : NumpadAssetsStorage(storagePath(), parent) {}

NumpadAssetsStorage::NumpadAssetsStorage(const QString &storagePath, QObject *parent)
    : FixedSizeImageAssetsStorage(storagePath, QString(), parent)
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

} // namespace AssetsStorage
