#include "services/assets/MediaDockAssetsStorage.h"

#include "services/assets/BuiltInKeys.h"
#include "services/assets/ImageUtils.h"

#include <QHash>
#include <QStandardPaths>

namespace AssetsStorage {

namespace {

const QHash<QByteArray, QUrl> &builtInTable()
{
    static const QHash<QByteArray, QUrl> table = [] {
        QHash<QByteArray, QUrl> rows;
        for (int i = 0; i < BuiltIn::kMediaDockPictureCount; ++i) {
            const QUrl url(QStringLiteral("qrc%1/%2.%3").arg(MediaDockAssetsStorage::builtInDirPath()).arg(i).arg(QLatin1String("tvasset")));
            rows.insert(QByteArray::fromHex(BuiltIn::mediaDockKeys[i]), url);
        }
        return rows;
    }();
    return table;
}

} // namespace

MediaDockAssetsStorage::MediaDockAssetsStorage(QObject *parent) : MediaDockAssetsStorage(storagePath(), parent) {}

MediaDockAssetsStorage::MediaDockAssetsStorage(const QString &storagePath, QObject *parent)
    : FixedSizeImageAssetsStorage(storagePath, builtInDirPath(), parent)
{
}

MediaDockAssetsStorage::~MediaDockAssetsStorage()
{
    waitForTasks();
}

QString MediaDockAssetsStorage::storagePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/assets/media_dock");
}

QString MediaDockAssetsStorage::builtInDirPath()
{
    return QStringLiteral(":/qt/qml/Nv/Style/assets/storage/media_dock");
}

std::optional<QUrl> MediaDockAssetsStorage::builtInAssetUrl(const QImage &image) const
{
    const QByteArray hash = dataHash(encodeWebp(image));
    if (hash.isEmpty())
        return std::nullopt;
    const QUrl url = builtInTable().value(hash);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace AssetsStorage
