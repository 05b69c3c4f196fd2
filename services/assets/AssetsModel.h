#pragma once

#include "services/assets/IAssetsModel.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace AssetsStorage {

class IAssetsStorage;

// One store's pictures: the built-in ones first (not removable), then the
// user's stored ones, following the store's signals.
class AssetsModel : public IAssetsModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT FINAL)

public:
    AssetsModel(const std::shared_ptr<IAssetsStorage> &storage, QObject *parent = nullptr);
    ~AssetsModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    int assetRow(QUrl assetUrl) const override;

    Q_INVOKABLE QUrl assetAt(int row) const;
    Q_INVOKABLE QUrl previewUrl(QUrl assetUrl) const;
    Q_INVOKABLE void addAsset(QUrl externalUrl);
    Q_INVOKABLE void removeAsset(QUrl assetUrl);

    [[nodiscard]] QStringList nameFilters() const;

signals:
    void assetAdded(QUrl assetUrl);
    void assetRemoved(QUrl assetUrl);

public slots:
    void onAssetsReady();
    void onAssetAdded(QUrl assetUrl, bool alreadyExists);
    void onAssetRemoved(QUrl assetUrl);

private:
    struct Impl;

    [[nodiscard]] std::shared_ptr<IAssetsStorage> storage() const;

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace AssetsStorage
