#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace AssetsStorage {
class IAssetsStorage;
class StagedPictures;
} // namespace AssetsStorage

// The rewriting of image references between a profile document and its
// archive, and the archive files themselves.
namespace Profiles::Archive {

// Limits of an imported archive, against archives that unpack to far more
// than they weigh.
inline constexpr int maxEntries = 256;
inline constexpr qint64 maxEntrySize = 32 * 1024 * 1024;

using StorageLookup = std::function<std::shared_ptr<AssetsStorage::IAssetsStorage>(const QString &kind)>;

struct ExportedProfileDocument
{
    // Local file path -> entry name.
    QHash<QString, QString> assets;
    QByteArray document;
};

// Points every stored image reference at an archive entry; references to
// files outside the asset stores are cleared, so nothing else is copied.
ExportedProfileDocument replaceExportedAssets(const QByteArray &document, const StorageLookup &storages);
// Points "assets/" references at the imported assets; only those and
// built-in "qrc:" pictures are kept, any other reference is cleared.
QByteArray replaceImportedAssets(const QByteArray &document, const QHash<QString, QString> &assets);
QString assetKindFromEntryName(const QString &entryName);

// Writes the archive to a temporary file that replaces `path` on success.
void writeArchive(const QString &path, const ExportedProfileDocument &exported);
// The (rewritten) document of the archive at `path`, its assets staged in
// `pictures`; a refusal throws IoError with the cause the user is told.
QByteArray readArchive(const QString &path, const StorageLookup &storages, AssetsStorage::StagedPictures &pictures);

} // namespace Profiles::Archive
