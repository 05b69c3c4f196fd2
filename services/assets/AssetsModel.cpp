#include "services/assets/AssetsModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/assets/IAssetsStorage.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace AssetsStorage {

NV_STATIC_LOGGING_CATEGORY(lcAssetsModel, "assets_storage.model")

namespace {

QDateTime creationTime(const QUrl &url)
{
    const QFileInfo info(url.toLocalFile());
    const QDateTime birth = info.fileTime(QFileDevice::FileBirthTime);
    // Some file systems keep no creation time; the last change stands in.
    return birth.isValid() ? birth : info.fileTime(QFileDevice::FileModificationTime);
}

} // namespace

struct AssetsModel::Impl
{
    std::weak_ptr<IAssetsStorage> storage;
    QList<QUrl> storedAssets;
    QList<QUrl> builtInAssets;
};

AssetsModel::AssetsModel(const std::shared_ptr<IAssetsStorage> &storage, QObject *parent)
    : IAssetsModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().storage = storage;
    connect(storage.get(), &IAssetsStorage::assetAdded, this, &AssetsModel::onAssetAdded);
    connect(storage.get(), &IAssetsStorage::assetRemoved, this, &AssetsModel::onAssetRemoved);
    if (storage->isReady())
        onAssetsReady();
    else
        connect(storage.get(), &IAssetsStorage::assetsReady, this, &AssetsModel::onAssetsReady);
}

AssetsModel::~AssetsModel() = default;

std::shared_ptr<IAssetsStorage> AssetsModel::storage() const
{
    std::shared_ptr<IAssetsStorage> strong = impl().storage.lock();
    NV_ASSERT(strong, "Storage is not available.");
    return strong;
}

int AssetsModel::rowCount(const QModelIndex &) const
{
    return int(impl().builtInAssets.size() + impl().storedAssets.size());
}

QVariant AssetsModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    NV_ASSERT(row >= 0 && row < rowCount(), "Invalid index.");
    const int builtIn = int(impl().builtInAssets.size());
    QUrl url;
    bool removable = false;
    if (row < builtIn) {
        NV_ASSERT(row < impl().builtInAssets.size(), QStringLiteral("Invalid index for row: %1").arg(row));
        url = impl().builtInAssets.at(row);
    } else if (row - builtIn < impl().storedAssets.size()) {
        url = impl().storedAssets.at(row - builtIn);
        removable = true;
    } else {
        NV_ASSERT(false, QStringLiteral("Failed to get data for row: %1").arg(row));
    }
    switch (role) {
    case AssetUrlRole: return url;
    case PreviewUrlRole: return previewUrl(url);
    case IsRemovableRole: return removable;
    default:
        // Views and proxies ask for the display role and others: the rows
        // have none.
        return {};
    }
}

int AssetsModel::assetRow(QUrl assetUrl) const
{
    const qsizetype builtIn = impl().builtInAssets.indexOf(assetUrl);
    if (builtIn >= 0)
        return int(builtIn);
    const qsizetype stored = impl().storedAssets.indexOf(assetUrl);
    return stored >= 0 ? int(impl().builtInAssets.size() + stored) : -1;
}

QUrl AssetsModel::assetAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const int builtIn = int(impl().builtInAssets.size());
    return row < builtIn ? impl().builtInAssets.at(row) : impl().storedAssets.at(row - builtIn);
}

QUrl AssetsModel::previewUrl(QUrl assetUrl) const
{
    if (assetUrl.isEmpty())
        return {};
    const std::shared_ptr<IAssetsStorage> store = storage();
    return store->hasPreviews() ? store->previewUrl(assetUrl) : assetUrl;
}

void AssetsModel::addAsset(QUrl externalUrl)
{
    storage()->addAsset(externalUrl);
}

void AssetsModel::removeAsset(QUrl assetUrl)
{
    storage()->removeAsset(assetUrl);
}

QStringList AssetsModel::nameFilters() const
{
    return storage()->nameFilters();
}

void AssetsModel::onAssetsReady()
{
    const std::shared_ptr<IAssetsStorage> store = storage();
    QList<QUrl> stored = store->assets();
    beginResetModel();
    // Newest first; the file times are read once, not per comparison.
    QList<std::pair<QDateTime, QUrl>> dated;
    dated.reserve(stored.size());
    for (const QUrl &url : stored)
        dated.append({creationTime(url), url});
    std::sort(dated.begin(), dated.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    impl().storedAssets.clear();
    for (const auto &entry : dated)
        impl().storedAssets.append(entry.second);
    impl().builtInAssets = store->builtInAssets();
    endResetModel();
}

void AssetsModel::onAssetAdded(QUrl assetUrl, bool alreadyExists)
{
    if (!alreadyExists) {
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        impl().storedAssets.append(assetUrl);
        endInsertRows();
    }
    emit assetAdded(assetUrl);
}

void AssetsModel::onAssetRemoved(QUrl assetUrl)
{
    const qsizetype index = impl().storedAssets.indexOf(assetUrl);
    NV_ASSERT(index >= 0, "Failed to handle removed asset.");
    const int row = int(impl().builtInAssets.size() + index);
    beginRemoveRows(QModelIndex(), row, row);
    impl().storedAssets.removeAt(index);
    endRemoveRows();
    emit assetRemoved(assetUrl);
}

} // namespace AssetsStorage
