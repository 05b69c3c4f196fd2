#include "services/assets/DecodedPictures.h"

#include <QCache>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace AssetsStorage::DecodedPictures {

namespace {

// Kilobytes: the four screens of a media dock (1.2 MB each decoded) and the
// keys of a few numpads (80 kB each).
constexpr qsizetype MaxCostKb = 16 * 1024;

struct Entry
{
    QString stamp;
    StoredPicture picture;
};

struct Store
{
    QMutex lock;
    QCache<QString, Entry> entries { MaxCostKb };
};

Store &store()
{
    static Store instance;
    return instance;
}

QString keyOf(const QString &path, qint64 maxPixelBytes)
{
    return QString::number(maxPixelBytes) + QLatin1Char(':') + path;
}

} // namespace

QString stampOf(const QString &path)
{
    // Resources do not change while the program runs.
    if (path.startsWith(QLatin1Char(':')))
        return {};
    const QFileInfo file(path);
    return QStringLiteral("%1/%2/%3")
        .arg(file.size())
        .arg(file.lastModified().toMSecsSinceEpoch())
        .arg(file.metadataChangeTime().toMSecsSinceEpoch());
}

std::optional<StoredPicture> find(const QString &path, qint64 maxPixelBytes)
{
    const QString stamp = stampOf(path);
    Store &cache = store();
    const QMutexLocker locker(&cache.lock);
    const Entry *entry = cache.entries.object(keyOf(path, maxPixelBytes));
    if (!entry || entry->stamp != stamp)
        return std::nullopt;
    return entry->picture;
}

void keep(const QString &path, qint64 maxPixelBytes, const QString &stamp, const StoredPicture &picture)
{
    const qsizetype costKb = picture.image.sizeInBytes() / 1024 + 1;
    if (costKb > MaxCostKb)
        return;
    Store &cache = store();
    const QMutexLocker locker(&cache.lock);
    cache.entries.insert(keyOf(path, maxPixelBytes), new Entry { stamp, picture }, costKb);
}

} // namespace AssetsStorage::DecodedPictures
