#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <utility>

namespace AssetsStorage {

class IAssetsStorage;

// The pictures one import brings to the stores, kept out of them until the
// import is taken. Each new picture is written beside its store's own under
// a name the store neither lists nor keeps past its next start, so that an
// import killed half way leaves nothing among the user's pictures; commit()
// then puts all of them in place at once. Whatever is not committed is
// removed by discard(), and at the latest when the object ends: a refused or
// failed import adds nothing. A picture a store holds already is only
// pointed at, never written or removed.
//
// Filled on one thread, then committed or discarded on another once the
// filling has ended: one thread at a time.
class StagedPictures
{
public:
    StagedPictures();
    ~StagedPictures();
    StagedPictures(const StagedPictures &) = delete;
    StagedPictures &operator=(const StagedPictures &) = delete;

    // The URL the picture has once committed, or that of the equal picture
    // `store` holds already; empty where the store cannot take it (not
    // ready, not a picture of it, not written).
    [[nodiscard]] QUrl add(const std::shared_ptr<IAssetsStorage> &store, const QByteArray &data);
    // Every staged picture in its store, or none: false, with each removed,
    // where one cannot be put in place.
    [[nodiscard]] bool commit();
    void discard();

    // Where a file of a store at `path` is kept until its import is taken.
    [[nodiscard]] static QString stagedPath(const QString &path);
    // Removes from `folder` (not below it) what imports that never ended
    // left there, for a store whose assets have `extension`; nothing a user
    // may have named. Returns how many were removed.
    static int removeLeftovers(const QString &folder, const QString &extension);

private:
    struct Entry
    {
        std::weak_ptr<IAssetsStorage> store;
        const IAssetsStorage *storeId = nullptr;
        QUrl url;
        QByteArray hash;
        // (staged path, path once committed), the asset's and its preview's.
        QList<std::pair<QString, QString>> files;
    };

    static void removeFiles(const Entry &entry);

    QList<Entry> m_entries;
};

} // namespace AssetsStorage
