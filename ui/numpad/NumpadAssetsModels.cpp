#include "ui/numpad/NumpadAssetsModels.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

NV_STATIC_LOGGING_CATEGORY(lcStaticAssets, "ui.numpad.assets.static")

namespace Ui::Numpad {

namespace {

int numberOf(const QString &path)
{
    // 0 for a name that is no number.
    return QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0).toInt();
}

} // namespace

StaticAssetsModel::StaticAssetsModel(const QString &folder, QObject *parent)
    : IAssetsModel(parent)
{
    const QDir dir(folder);
    NV_ASSERT(dir.isReadable(), "Invalid assets dir.");
    QStringList paths;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files, QDir::Unsorted))
        paths.append(entry.absoluteFilePath());
    std::sort(paths.begin(), paths.end(),
              [](const QString &a, const QString &b) { return numberOf(a) < numberOf(b); });
    for (const QString &path : std::as_const(paths))
        m_urls.append(QUrl(QStringLiteral("qrc") + path, QUrl::TolerantMode));
}

StaticAssetsModel::~StaticAssetsModel() = default;

int StaticAssetsModel::rowCount(const QModelIndex &) const
{
    return int(m_urls.size());
}

QVariant StaticAssetsModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    NV_ASSERT(row >= 0 && row < rowCount(), "Invalid index.");
    switch (role) {
    case AssetUrlRole:
    case PreviewUrlRole: return m_urls.at(row);
    case IsRemovableRole: return false;
    default: return {}; // views ask for the standard roles too
    }
}

int StaticAssetsModel::assetRow(QUrl assetUrl) const
{
    return int(m_urls.indexOf(assetUrl));
}

BlackAssetsModel::BlackAssetsModel(QObject *parent)
    : StaticAssetsModel(QStringLiteral(":/qt/qml/Nv/Style/assets/storage/numpad/black"), parent)
{
}

SolidAssetsModel::SolidAssetsModel(QObject *parent)
    : StaticAssetsModel(QStringLiteral(":/qt/qml/Nv/Style/assets/storage/numpad/solid"), parent)
{
}

CustomAssetsModel::CustomAssetsModel(const std::shared_ptr<AssetsStorage::IAssetsStorage> &storage, QObject *parent)
    : AssetsModel(storage, parent)
{
}

} // namespace Ui::Numpad
