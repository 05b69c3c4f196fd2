#pragma once

#include "services/assets/AssetsModel.h"
#include "services/assets/IAssetsModel.h"

#include <QList>
#include <QUrl>

#include <memory>

namespace Ui::Numpad {

// One folder of built-in pictures, listed once in the numeric order of the
// files' names ("2.webp" before "10.webp"); each URL is "qrc" followed by
// the file's path.
class StaticAssetsModel : public AssetsStorage::IAssetsModel
{
    Q_OBJECT

public:
    StaticAssetsModel(const QString &folder, QObject *parent = nullptr);
    ~StaticAssetsModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    int assetRow(QUrl assetUrl) const override;

private:
    QList<QUrl> m_urls;
};

class BlackAssetsModel : public StaticAssetsModel
{
    Q_OBJECT

public:
    explicit BlackAssetsModel(QObject *parent = nullptr);
};

class SolidAssetsModel : public StaticAssetsModel
{
    Q_OBJECT

public:
    explicit SolidAssetsModel(QObject *parent = nullptr);
};

// The user's imported pictures of the numpad store.
class CustomAssetsModel : public AssetsStorage::AssetsModel
{
    Q_OBJECT

public:
    CustomAssetsModel(const std::shared_ptr<AssetsStorage::IAssetsStorage> &storage, QObject *parent = nullptr);
};

} // namespace Ui::Numpad
