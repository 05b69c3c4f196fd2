#include "services/assets/IAssetsStorage.h"

#include "foundation/NvAssert.h"
#include "foundation/EntryRename.h"
#include "foundation/OwnFolder.h"
#include "foundation/RegularFile.h"
#include "foundation/SaveFile.h"
#include "foundation/ThreadUtils.h"
#include "services/assets/KeptFolders.h"
#include "services/assets/StagedPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent>

#include <cstdio>

#include <fcntl.h>

namespace AssetsStorage {

NV_LOGGING_CATEGORY(lcAssetsStorage, "assets_storage.storage")

namespace {

QString localPath(const QUrl &url)
{
    return url.toLocalFile();
}

// How the user knows a picked file.
QString shownName(const QUrl &url)
{
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.toDisplayString();
}

// The file's path without its suffix; a name without a dot is kept whole.
QString pathWithoutSuffix(const QFileInfo &info)
{
    return info.path() + QLatin1Char('/') + info.completeBaseName();
}

// A picked file read anew by each operation of its store.
class PickedFile final : public IAssetsStorage::Source
{
public:
    PickedFile(IAssetsStorage &store, const QUrl &file) : m_store(store), m_file(file) {}

    QByteArray hash() override { return m_store.assetHash(m_file); }
    std::optional<QUrl> storeAsset(const QUrl &) override { return m_store.storeAsset(m_file); }
    std::optional<QUrl> storePreview(const QUrl &assetUrl) override { return m_store.storePreview(m_file, assetUrl); }

private:
    IAssetsStorage &m_store;
    const QUrl m_file;
};

// Imported bytes decoded anew by each operation of their store.
class ImportedBytes final : public IAssetsStorage::Source
{
public:
    ImportedBytes(IAssetsStorage &store, const QByteArray &data) : m_store(store), m_data(data) {}

    QByteArray hash() override { return m_store.dataHash(m_data); }
    std::optional<QUrl> storeAsset(const QUrl &assetUrl) override { return m_store.storeAsset(m_data, assetUrl); }
    std::optional<QUrl> storePreview(const QUrl &assetUrl) override { return m_store.storePreview(m_data, assetUrl); }

private:
    IAssetsStorage &m_store;
    const QByteArray m_data;
};

} // namespace

struct IAssetsStorage::Impl
{
    explicit Impl(const QString &path) : storageDir(path) {}

    const QDir storageDir;

    // The catalogue; `mutex` guards every read and change of it.
    mutable QMutex mutex;
    QList<QUrl> assets;
    QHash<QByteArray, QUrl> hashes;
    // Keyed by every entry of `assets`: contains() must not scan the list,
    // readers and importing threads meet on the mutex.
    QHash<QUrl, QByteArray> assetHashes;
    bool ready = false;
    // The folder as the load judged it, which the views read its pictures
    // through (KeptFolders); guarded by `mutex`.
    std::shared_ptr<const CommonUtils::OwnFolder> judged;

    // Pool tasks and imports that may still call virtual operations.
    Foundation::TaskCounter tasks;
};

IAssetsStorage::IAssetsStorage(const QString &storagePath, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(storagePath))
{
    KeptFolders::keep(storagePath);
    QMetaObject::invokeMethod(this, &IAssetsStorage::initStorage, Qt::QueuedConnection);
}

IAssetsStorage::~IAssetsStorage()
{
    waitForTasks();
}

IAssetsStorage::Source::~Source() = default;

std::unique_ptr<IAssetsStorage::Source> IAssetsStorage::pickedSource(const QUrl &externalUrl)
{
    return std::make_unique<PickedFile>(*this, externalUrl);
}

std::unique_ptr<IAssetsStorage::Source> IAssetsStorage::importedSource(const QByteArray &data)
{
    return std::make_unique<ImportedBytes>(*this, data);
}

void IAssetsStorage::waitForTasks()
{
    impl().tasks.waitForAll();
}

bool IAssetsStorage::isReady() const
{
    QMutexLocker locker(&impl().mutex);
    return impl().ready;
}

QList<QUrl> IAssetsStorage::assets() const
{
    NV_ASSERT(isReady(), "Storage is not ready.");
    QMutexLocker locker(&impl().mutex);
    return impl().assets;
}

bool IAssetsStorage::contains(const QUrl &assetUrl) const
{
    QMutexLocker locker(&impl().mutex);
    return impl().assetHashes.contains(assetUrl);
}

QUrl IAssetsStorage::previewUrl(const QUrl &assetUrl) const
{
    NV_ASSERT(hasPreviews(), "Previews are not supported.");
    NV_ASSERT(isReady(), "Storage is not ready.");
    const bool local = assetUrl.isLocalFile();
    const QFileInfo asset(local ? assetUrl.toLocalFile() : assetUrl.toString().mid(3));
    const QString preview = pathWithoutSuffix(asset) + QStringLiteral("_preview.") + asset.suffix();
    return local ? QUrl::fromLocalFile(preview) : QUrl(QStringLiteral("qrc") + preview);
}

const char *IAssetsStorage::assetExtension() const
{
    return "tvasset";
}

QString IAssetsStorage::undecodedReason(const QUrl &externalUrl) const
{
    return tr("\"%1\" cannot be read as a picture.").arg(shownName(externalUrl));
}

QDir IAssetsStorage::storageDir() const
{
    return impl().storageDir;
}

QUrl IAssetsStorage::newAssetUrl() const
{
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.')
            + QLatin1String(assetExtension());
    return QUrl::fromLocalFile(impl().storageDir.absoluteFilePath(name));
}

QList<QUrl> IAssetsStorage::listAssets(const QDir &dir, bool localFiles, Filter filter)
{
    NV_ASSERT(dir.isReadable(), "Invalid assets dir.");
    QList<QUrl> urls;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        const bool preview = pathWithoutSuffix(file).endsWith(QLatin1String("_preview"));
        bool keep = false;
        switch (filter) {
        case Filter::All: keep = true; break;
        case Filter::Assets: keep = !preview; break;
        case Filter::Previews: keep = preview; break;
        default: NV_ASSERT(false, "Unhandled filter.");
        }
        if (!keep)
            continue;
        urls.append(localFiles ? QUrl::fromLocalFile(file.absoluteFilePath())
                               : QUrl(QStringLiteral("qrc") + file.absoluteFilePath()));
    }
    return urls;
}

void IAssetsStorage::runTask(std::function<Result()> task, void (IAssetsStorage::*handler)(const Result &))
{
    auto guard = impl().tasks.hold();
    // The result always comes back through the store's event queue, also
    // when the task is done before this returns, so no handler runs inside
    // addAsset or removeAsset; a result posted to a destroyed store is
    // dropped with its event. A task that throws posts nothing.
    auto run = [this, guard, handler, task = std::move(task)] {
        const Result res = task();
        QMetaObject::invokeMethod(this, [this, handler, res] { (this->*handler)(res); }, Qt::QueuedConnection);
    };
    [[maybe_unused]] const QFuture<void> running = QtConcurrent::run(QThreadPool::globalInstance(), std::move(run));
}

void IAssetsStorage::initStorage()
{
    qCDebug(lcAssetsStorage).noquote() << "Init storage in:" << impl().storageDir.absolutePath();
    // A full or read-only data folder is the user's condition, not ours: the
    // store starts empty, and storing an asset fails with its own warning.
    // Made for the user alone; one not the user's own is not read (the data
    // folder's refusal is said at the start).
    QString refusal;
    if (!CommonUtils::makePrivateFolders(impl().storageDir.absolutePath(), refusal) || !impl().storageDir.isReadable()) {
        qCWarning(lcAssetsStorage).noquote()
                << "Failed to create storage dir, no stored assets:" << impl().storageDir.absolutePath();
        qCDebug(lcAssetsStorage).noquote() << refusal;
        onLoaded(Result {Status::Loaded, LoadResultData {}});
        return;
    }

    qCDebug(lcAssetsStorage) << "Run load assets task.";
    // Migration and load are one pool task, so the load can never end up
    // on this thread as a continuation of an already finished migration.
    runTask([this] { return loadTask(); }, &IAssetsStorage::onLoaded);
}

IAssetsStorage::Result IAssetsStorage::loadTask()
{
    NV_ASSERT(!Foundation::isMainThread(), "");
    const QDir assetsDir = impl().storageDir;
    // Listed, renamed and read through the folder as judged.
    const auto judged = std::make_shared<const CommonUtils::OwnFolder>(CommonUtils::OwnFolder::find(assetsDir.absolutePath()));
    const CommonUtils::OwnFolder &folder = *judged;
    if (!folder || !assetsDir.isReadable()) {
        qCWarning(lcAssetsStorage).noquote() << "Failed to read storage dir, no stored assets:" << assetsDir.absolutePath();
        return Result {Status::Loaded, LoadResultData {}};
    }
    {
        QMutexLocker locker(&impl().mutex);
        impl().judged = judged;
    }
    KeptFolders::keep(assetsDir.absolutePath(), judged);
    // What saves killed during their replace, and imports that never
    // ended, left, before anything is listed.
    CommonUtils::removeSaveLeftovers(assetsDir.absolutePath());
    StagedPictures::removeLeftovers(assetsDir.absolutePath(), QLatin1String(assetExtension()));
    const QString suffix = QLatin1Char('.') + QLatin1String(assetExtension());
    for (const QString &name : CommonUtils::ownFolderEntries(folder)) {
        if (name.startsWith(QLatin1Char('.')) || !QFileInfo(name).suffix().isEmpty())
            continue;
        // Only the user's own, and never over a file that is there.
        if (!CommonUtils::statOwnFile(folder, name)
            || CommonUtils::renameNoReplace(folder.descriptor(), QFile::encodeName(name).constData(),
                                            folder.descriptor(), QFile::encodeName(name + suffix).constData())
                   != 0)
            qCWarning(lcAssetsStorage).noquote() << "Failed to migrate asset" << assetsDir.absoluteFilePath(name);
    }

    LoadResultData data;
    for (const QUrl &url : listAssets(assetsDir, true, Filter::Assets)) {
        // The listing keeps a link to a FIFO or a device: never one of ours,
        // and the screens would open it to show it. Nor is another user's
        // picture, put there while the folder stood open to them.
        const QString name = QFileInfo(localPath(url)).fileName();
        if (const CommonUtils::RegularFileRead there = CommonUtils::statOwnFile(folder, name); !there) {
            qCWarning(lcAssetsStorage).noquote() << "Left out of the stored pictures:" << localPath(url) << "-" << there.error;
            continue;
        }
        data.assets.append(url);
        const QByteArray hash = fileHash(url);
        data.assetHashes.insert(url, hash);
        // A file that does not decode has no content to match.
        if (!hash.isEmpty())
            data.hashes.insert(hash, url);
    }
    return Result {Status::Loaded, std::move(data)};
}

void IAssetsStorage::onLoaded(const Result &res)
{
    NV_ASSERT(res.status == Status::Loaded, QStringLiteral("Failed to load assets, status: %1").arg(int(res.status)));
    NV_ASSERT(res.data, "Invalid load assets result, no result data.");
    NV_ASSERT(std::holds_alternative<LoadResultData>(*res.data), "invalid load assets result, unexpected result data.");
    const auto &data = std::get<LoadResultData>(*res.data);
    qsizetype count = 0;
    {
        QMutexLocker locker(&impl().mutex);
        impl().assets = data.assets;
        impl().hashes = data.hashes;
        impl().assetHashes = data.assetHashes;
        impl().ready = true;
        count = impl().assets.size();
    }
    qCDebug(lcAssetsStorage) << "Assets loaded, count:" << count;
    emit assetsReady();
}

void IAssetsStorage::addAsset(const QUrl &externalUrl)
{
    NV_ASSERT(isReady(), "Storage is not ready.");
    if (!isValid(externalUrl)) {
        qCWarning(lcAssetsStorage).noquote() << "External url is not valid:" << localPath(externalUrl);
        emit assetRefused(externalUrl, undecodedReason(externalUrl));
        return;
    }
    qCDebug(lcAssetsStorage).noquote() << "Run add asset task for:" << localPath(externalUrl);
    runTask([this, externalUrl] { return addTask(externalUrl); }, &IAssetsStorage::onAdded);
}

IAssetsStorage::Result IAssetsStorage::addTask(const QUrl &externalUrl)
{
    const auto refused = [&externalUrl](const QString &reason) {
        return Result {Status::Failed, RefusedResultData {externalUrl, reason}};
    };
    if (!isValid(externalUrl)) {
        qCWarning(lcAssetsStorage).noquote() << "Invalid external url:" << externalUrl.toString();
        return refused(undecodedReason(externalUrl));
    }
    const std::unique_ptr<Source> source = pickedSource(externalUrl);
    const QByteArray hash = source->hash();
    if (hash.isEmpty()) {
        qCWarning(lcAssetsStorage).noquote() << "External image cannot be decoded:" << localPath(externalUrl);
        return refused(undecodedReason(externalUrl));
    }
    if (const std::optional<QUrl> stored = storedUrlFor(hash))
        return Result {Status::AlreadyExists, AddResultData {*stored, hash}};

    const std::optional<QUrl> asset = withPreview(*source, source->storeAsset(newAssetUrl()), "Failed to save asset.",
                                                  "Failed to save asset preview.");
    if (!asset)
        return refused(tr("\"%1\" could not be stored with your pictures.").arg(shownName(externalUrl)));
    return Result {Status::Added, AddResultData {*asset, hash}};
}

void IAssetsStorage::onAdded(const Result &res)
{
    if (res.status == Status::Failed) {
        qCWarning(lcAssetsStorage) << "Failed to add asset.";
        NV_ASSERT(res.data && std::holds_alternative<RefusedResultData>(*res.data), "A refused add names its file.");
        const auto &refused = std::get<RefusedResultData>(*res.data);
        emit assetRefused(refused.externalUrl, refused.reason);
        return;
    }
    NV_ASSERT(res.data, "Invalid add asset result, no result data.");
    NV_ASSERT(std::holds_alternative<AddResultData>(*res.data), "Invalid add asset result, unexpected result data.");
    const auto &data = std::get<AddResultData>(*res.data);
    switch (res.status) {
    case Status::AlreadyExists:
        qCDebug(lcAssetsStorage).noquote() << "Asset already exists:" << localPath(data.url);
        emit assetAdded(data.url, true);
        break;
    case Status::Added:
        insertAsset(data.url, data.hash);
        qCDebug(lcAssetsStorage).noquote() << "Asset added:" << localPath(data.url);
        emit assetAdded(data.url, false);
        break;
    default: NV_ASSERT(false, "Unexpected add asset status.");
    }
}

void IAssetsStorage::removeAsset(const QUrl &assetUrl)
{
    NV_ASSERT(isReady(), "Storage is not ready.");
    NV_ASSERT(contains(assetUrl), QStringLiteral("No assets found for: ") + localPath(assetUrl));
    qCDebug(lcAssetsStorage).noquote() << "Run remove asset task for:" << localPath(assetUrl);
    runTask([this, assetUrl] { return removeTask(assetUrl); }, &IAssetsStorage::onRemoved);
}

IAssetsStorage::Result IAssetsStorage::removeTask(const QUrl &assetUrl)
{
    QString error;
    if (!CommonUtils::removeOwnFile(localPath(assetUrl), &error)) {
        qCWarning(lcAssetsStorage).noquote() << "Asset file couldn't be removed:" << localPath(assetUrl) << error;
        return {};
    }
    if (hasPreviews())
        CommonUtils::removeOwnFile(localPath(previewUrl(assetUrl)));
    return Result {Status::Removed, RemoveResultData {assetUrl}};
}

void IAssetsStorage::onRemoved(const Result &res)
{
    if (res.status == Status::Failed) {
        qCWarning(lcAssetsStorage) << "Failed to remove asset.";
        return;
    }
    NV_ASSERT(res.status == Status::Removed, "Unexpected remove asset status.");
    NV_ASSERT(res.data, "Invalid remove asset result, no result data.");
    NV_ASSERT(std::holds_alternative<RemoveResultData>(*res.data), "Invalid remove asset result, unexpected result data.");
    const QUrl url = std::get<RemoveResultData>(*res.data).url;
    {
        QMutexLocker locker(&impl().mutex);
        Impl &d = impl();
        d.assets.removeOne(url);
        const QByteArray hash = d.assetHashes.take(url);
        d.hashes.removeIf([&url](const auto &entry) { return entry.value() == url; });
        // Another file with the same content keeps it recognisable; the one
        // listed last wins, as at start-up.
        if (!hash.isEmpty()) {
            for (auto it = d.assets.crbegin(); it != d.assets.crend(); ++it) {
                if (d.assetHashes.value(*it) == hash) {
                    d.hashes.insert(hash, *it);
                    break;
                }
            }
        }
    }
    qCDebug(lcAssetsStorage).noquote() << "Asset removed:" << localPath(url);
    emit assetRemoved(url);
}

QByteArray IAssetsStorage::importedHash(const QByteArray &data, std::unique_ptr<Source> &source,
                                        std::optional<QUrl> &stored)
{
    if (!isReady()) {
        qCWarning(lcAssetsStorage) << "Storage is not ready, asset not imported.";
        return {};
    }
    if (data.isEmpty()) {
        qCWarning(lcAssetsStorage) << "Imported asset data is not valid.";
        return {};
    }
    source = importedSource(data);
    const QByteArray hash = source->hash();
    if (hash.isEmpty()) {
        qCWarning(lcAssetsStorage) << "Imported asset data cannot be decoded.";
        return {};
    }
    stored = storedUrlFor(hash);
    return hash;
}

IAssetsStorage::ImportResult IAssetsStorage::importAsset(const QByteArray &data)
{
    const Foundation::TaskCounter::Token guard = impl().tasks.hold();
    std::unique_ptr<Source> source;
    std::optional<QUrl> stored;
    const QByteArray hash = importedHash(data, source, stored);
    if (hash.isEmpty())
        return {};
    if (stored)
        return ImportResult {true, *stored};
    const QUrl url = newAssetUrl();
    if (!withPreview(*source, source->storeAsset(url), "Failed to store imported asset.",
                     "Failed to store imported asset preview."))
        return {};
    listImported(url, hash);
    return ImportResult {false, url};
}

std::optional<IAssetsStorage::Staged> IAssetsStorage::stageAsset(const QByteArray &data)
{
    const Foundation::TaskCounter::Token guard = impl().tasks.hold();
    std::unique_ptr<Source> source;
    std::optional<QUrl> stored;
    const QByteArray hash = importedHash(data, source, stored);
    if (hash.isEmpty())
        return std::nullopt;
    if (stored)
        return Staged {*stored, hash, {}};
    const QUrl url = newAssetUrl();
    const QUrl staged = QUrl::fromLocalFile(StagedPictures::stagedPath(url.toLocalFile()));
    if (!withPreview(*source, source->storeAsset(staged), "Failed to store imported asset.",
                     "Failed to store imported asset preview."))
        return std::nullopt;
    Staged result {url, hash, {{staged.toLocalFile(), url.toLocalFile()}}};
    if (hasPreviews())
        result.files.append({previewUrl(staged).toLocalFile(), previewUrl(url).toLocalFile()});
    return result;
}

void IAssetsStorage::listImported(const QUrl &url, const QByteArray &hash)
{
    insertAsset(url, hash);
    qCDebug(lcAssetsStorage).noquote() << "Asset imported:" << localPath(url);
    QMetaObject::invokeMethod(this, [this, url] { emit assetAdded(url, false); }, Qt::QueuedConnection);
}

std::optional<QUrl> IAssetsStorage::withPreview(Source &source, const std::optional<QUrl> &asset,
                                                const char *assetFailure, const char *previewFailure)
{
    // A folder that could not be made at start or went away since is made
    // by the save, for the user alone.
    if (!asset) {
        qCWarning(lcAssetsStorage) << assetFailure;
        return std::nullopt;
    }
    if (hasPreviews() && !source.storePreview(*asset)) {
        qCWarning(lcAssetsStorage) << previewFailure;
        // An asset without its preview must not turn up at the next start.
        if (!CommonUtils::removeOwnFile(localPath(*asset)))
            qCWarning(lcAssetsStorage).noquote() << "Asset without preview couldn't be removed:" << localPath(*asset);
        return std::nullopt;
    }
    return asset;
}

void IAssetsStorage::insertAsset(const QUrl &url, const QByteArray &hash)
{
    QMutexLocker locker(&impl().mutex);
    impl().assets.append(url);
    impl().hashes.insert(hash, url);
    impl().assetHashes.insert(url, hash);
}

std::optional<QUrl> IAssetsStorage::storedUrlFor(const QByteArray &hash) const
{
    QMutexLocker locker(&impl().mutex);
    const auto it = impl().hashes.constFind(hash);
    if (it == impl().hashes.cend())
        return std::nullopt;
    return *it;
}

} // namespace AssetsStorage
