#include "services/assets/IAssetsModel.h"

namespace AssetsStorage {

QHash<int, QByteArray> IAssetsModel::roleNames() const
{
    return {
        {AssetUrlRole, "assetUrl"},
        {PreviewUrlRole, "previewUrl"},
        {IsRemovableRole, "isRemovable"},
    };
}

} // namespace AssetsStorage
