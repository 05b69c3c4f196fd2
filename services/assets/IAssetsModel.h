#pragma once

#include <QAbstractListModel>
#include <QUrl>

namespace AssetsStorage {

// The list-model face of every picture grid: three roles and the row of a URL.
class IAssetsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        AssetUrlRole = Qt::UserRole + 1,
        PreviewUrlRole,
        IsRemovableRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // -1 when the model does not hold the URL.
    Q_INVOKABLE virtual int assetRow(QUrl assetUrl) const = 0;

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
};

} // namespace AssetsStorage
