#pragma once

#include "foundation/Logging.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace AssetsStorage {

NV_DECLARE_LOGGING_CATEGORY(lcAssetsStorage)

// A folder of user pictures (assets), each with a preview beside it, and the
// in-memory catalogue of them: their URLs and a table from content hash to URL.
// Folder I/O and hashing run on the global thread pool; the catalogue changes
// and the signals happen on the store's own (GUI) thread. One mutex guards the
// catalogue, so importAsset may be called from any thread.
//
// The most-derived class calls waitForTasks() in its destructor: the pool
// tasks call virtual operations and must be done before those go away.
class IAssetsStorage : public QObject
{
    Q_OBJECT

public:
    enum class Status { Failed = 0, Added = 1, AlreadyExists = 2, Loaded = 3, Removed = 4 };

    struct AddResultData
    {
        QUrl url;
        QByteArray hash;
    };
    struct RemoveResultData
    {
        QUrl url;
    };
    struct LoadResultData
    {
        QList<QUrl> assets;
        QHash<QByteArray, QUrl> hashes;
        // Every listed asset's hash, empty for one that did not decode: the
        // look-up of what is listed, and how removing one of two equal files
        // points the table at the other.
        QHash<QUrl, QByteArray> assetHashes;
    };
    // A picked file not added, and what the user is told.
    struct RefusedResultData
    {
        QUrl externalUrl;
        QString reason;
    };
    struct Result
    {
        Status status = Status::Failed;
        std::optional<std::variant<AddResultData, RemoveResultData, LoadResultData, RefusedResultData>> data;
    };

    struct ImportResult
    {
        bool alreadyExists = false;
        // Empty when the import failed.
        QUrl url;
    };

    enum class Filter { All = 0, Assets = 1, Previews = 2 };

    // A picked file or imported bytes, read once for the steps of an add or
    // an import: the hash its asset has, then the asset and its preview
    // written from what was read. Used on one thread.
    class Source
    {
    public:
        virtual ~Source();
        // Empty where it does not decode.
        [[nodiscard]] virtual QByteArray hash() = 0;
        // The asset written at `assetUrl`, a new file of the store's folder.
        virtual std::optional<QUrl> storeAsset(const QUrl &assetUrl) = 0;
        virtual std::optional<QUrl> storePreview(const QUrl &assetUrl) = 0;
    };

    explicit IAssetsStorage(const QString &storagePath, QObject *parent = nullptr);
    ~IAssetsStorage() override;

    [[nodiscard]] bool isReady() const;
    [[nodiscard]] QList<QUrl> assets() const;
    [[nodiscard]] bool contains(const QUrl &assetUrl) const;
    [[nodiscard]] QUrl previewUrl(const QUrl &assetUrl) const;

    void addAsset(const QUrl &externalUrl);
    void removeAsset(const QUrl &assetUrl);
    // Synchronous on the calling thread, which may be any thread. A store
    // that is not ready yet fails the import.
    [[nodiscard]] ImportResult importAsset(const QByteArray &data);

    [[nodiscard]] virtual bool hasPreviews() const = 0;
    [[nodiscard]] virtual QList<QUrl> builtInAssets() const = 0;
    [[nodiscard]] virtual QStringList nameFilters() const = 0;
    [[nodiscard]] virtual const char *assetExtension() const;
    // An empty hash means the picture did not decode: it is never stored or matched.
    [[nodiscard]] virtual QByteArray assetHash(const QUrl &externalUrl) const = 0;
    // Why a picked file that gave no hash is no picture of the store, for
    // the user; a reader of its own for each kind of store.
    [[nodiscard]] virtual QString undecodedReason(const QUrl &externalUrl) const;
    [[nodiscard]] virtual QByteArray dataHash(const QByteArray &data) const = 0;
    [[nodiscard]] virtual QByteArray fileHash(const QUrl &assetUrl) const = 0;
    [[nodiscard]] virtual bool isValid(const QUrl &externalUrl) const = 0;
    // Imported bytes written as the asset at `assetUrl`, a new file of the store's folder.
    virtual std::optional<QUrl> storeAsset(const QByteArray &data, const QUrl &assetUrl) = 0;
    virtual std::optional<QUrl> storeAsset(const QUrl &externalUrl) = 0;
    virtual std::optional<QUrl> storePreview(const QByteArray &data, const QUrl &assetUrl) = 0;
    virtual std::optional<QUrl> storePreview(const QUrl &externalUrl, const QUrl &assetUrl) = 0;
    // What adds and imports read their source through; these take each step
    // through the operations above, each reading the source anew (a picked
    // file's asset names its own file).
    [[nodiscard]] virtual std::unique_ptr<Source> pickedSource(const QUrl &externalUrl);
    [[nodiscard]] virtual std::unique_ptr<Source> importedSource(const QByteArray &data);

signals:
    void assetsReady();
    void assetAdded(const QUrl &url, bool alreadyExists);
    void assetRemoved(const QUrl &url);
    // A picked file that was not added, with the reason for the user.
    void assetRefused(const QUrl &externalUrl, const QString &reason);

protected:
    [[nodiscard]] QDir storageDir() const;
    // A name of its own for a new asset in the store's folder.
    [[nodiscard]] QUrl newAssetUrl() const;
    [[nodiscard]] static QList<QUrl> listAssets(const QDir &dir, bool localFiles, Filter filter);
    // Blocks until no pool task or import of this store is running.
    void waitForTasks();

private:
    struct Impl;
    friend class StagedPictures;

    // What imported bytes became, for StagedPictures: `files` (staged path,
    // path once taken) are empty where the store held the picture already.
    struct Staged
    {
        QUrl url;
        QByteArray hash;
        QList<std::pair<QString, QString>> files;
    };
    // Any thread; nullopt where the bytes are refused or cannot be written.
    [[nodiscard]] std::optional<Staged> stageAsset(const QByteArray &data);
    // A new asset put in place: in the catalogue, and announced.
    void listImported(const QUrl &url, const QByteArray &hash);
    // Imported bytes read as `source`, and their hash: empty (logged) where
    // they are refused; `stored` gets the asset of the same content, where
    // there is one.
    [[nodiscard]] QByteArray importedHash(const QByteArray &data, std::unique_ptr<Source> &source,
                                          std::optional<QUrl> &stored);

    void initStorage();
    // Runs `task` on the global pool and hands its result to `handler` here.
    void runTask(std::function<Result()> task, void (IAssetsStorage::*handler)(const Result &));
    Result loadTask();
    Result addTask(const QUrl &externalUrl);
    Result removeTask(const QUrl &assetUrl);
    void onLoaded(const Result &res);
    void onAdded(const Result &res);
    void onRemoved(const Result &res);
    // The preview of an `asset` just stored from `source`; an asset whose
    // preview cannot be written is deleted again.
    std::optional<QUrl> withPreview(Source &source, const std::optional<QUrl> &asset, const char *assetFailure,
                                    const char *previewFailure);
    // Catalogue insertion; the caller holds no lock.
    void insertAsset(const QUrl &url, const QByteArray &hash);
    [[nodiscard]] std::optional<QUrl> storedUrlFor(const QByteArray &hash) const;

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace AssetsStorage
