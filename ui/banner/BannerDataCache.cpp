#include "ui/banner/BannerDataCache.h"

#include "foundation/Download.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/TaskSequence.h"
#include "foundation/UpdateSettings.h"
#include "ui/banner/BannerIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>

NV_LOGGING_CATEGORY(lcBannerCache, "ui.banner_cache")

namespace Ui::Banner {

namespace {

using IndexTable = QHash<QString, Json::Index>;
using DataTable = QHash<QString, BannerImageList>;

const QStringList &syncedLanguages()
{
    static const QStringList languages {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")};
    return languages;
}

constexpr std::chrono::minutes DefaultCheckInterval(1440);
constexpr qint64 MaxIndexSize = 1 << 20;
constexpr qint64 MaxPictureSize = 8 << 20;
constexpr qint64 BuiltInDisplayTimeMs = 86400000;

const QString &builtInServerUrl()
{
    static const QString url = QStringLiteral("https://updates.norvane.invalid");
    return url;
}

int checkIntervalMs()
{
    return CommonUtils::timerIntervalMs(CommonUtils::checkIntervalSetting(
        QStringLiteral("Banner/checkIntervalMinutes"), DefaultCheckInterval, lcBannerCache(), "banner"));
}

// The server address of `path` below the banner folder; none (warned) for a
// path with an empty, "." or ".." segment.
std::optional<QUrl> bannerUrl(const QString &path)
{
    QStringList segments {QStringLiteral("banner")};
    segments += path.split(QLatin1Char('/'));
    return CommonUtils::updateFileUrl(QStringLiteral("Banner/serverUrl"), builtInServerUrl(), segments, lcBannerCache(),
                                      "banner");
}

// Where the file of `url` lies: straight in `cacheDir`, named after the last
// part of the address once decoded, so that nothing the server lists reaches
// outside the folder. Empty when that leaves no name of a file.
QString cacheFilePath(const QUrl &url, const QString &cacheDir)
{
    QString name = url.fileName(QUrl::FullyDecoded);
    name = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    return cacheDir + QLatin1Char('/') + name;
}

QByteArray readCacheFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcBannerCache) << "Cannot open" << path;
        return {};
    }
    qCDebug(lcBannerCache) << "Use cached" << path;
    return file.readAll();
}

// Whole or not at all: a later run takes any file there for a stored one.
bool writeCacheFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcBannerCache) << "Cannot open" << path;
        return false;
    }
    qCDebug(lcBannerCache) << "Cache data to" << path;
    file.write(bytes);
    if (!file.commit()) {
        qCWarning(lcBannerCache) << "Cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

std::optional<Json::Index> loadCachedIndex(const QString &path)
{
    const QByteArray bytes = readCacheFile(path);
    if (bytes.isEmpty())
        return std::nullopt;
    return Json::parseIndex(bytes);
}

// A link is only what the desktop may open from a click: http or https with
// a host.
QUrl targetUrl(const QString &text)
{
    const QUrl url(text, QUrl::TolerantMode);
    if (url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty())
        return url;
    qCWarning(lcBannerCache) << "Banner link" << text << "is no http or https address; it opens nothing";
    return {};
}

QFuture<QByteArray> refusedDownload()
{
    return FutureUtils::makeExceptionalFuture<QByteArray>(
        CommonUtils::NetworkError(QNetworkReply::ProtocolInvalidOperationError));
}

// The index of one language: downloaded, else (not downloaded, or not
// valid) the one stored in `cacheDir`. Fails only when the download failed
// and nothing valid is stored.
QFuture<Json::Index> getIndex(QObject *context, const std::optional<QUrl> &url, const QString &path)
{
    const QFuture<Json::Index> parsed = FutureUtils::then(
        url ? CommonUtils::download(*url, MaxIndexSize) : refusedDownload(), context, [path](const QByteArray &body) {
            if (std::optional<Json::Index> index = Json::parseIndex(body)) {
                (void)writeCacheFile(path, body);
                return *std::move(index);
            }
            return loadCachedIndex(path).value_or(Json::Index());
        });
    return FutureUtils::onFailed(parsed, context, [url, path](const QException &error) -> Json::Index {
        qCWarning(lcBannerCache) << "Download" << url.value_or(QUrl()) << "failed. Trying to use cache";
        if (std::optional<Json::Index> cached = loadCachedIndex(path))
            return *std::move(cached);
        error.raise();
        return {};
    });
}

} // namespace

struct BannerDataCache::Impl
{
    DataTable dataByLanguage;
    IndexTable indexByLanguage;
    QTimer syncTimer;
};

BannerDataCache::BannerDataCache()
    : m_impl(std::make_unique<Impl>())
{
    connect(&impl().syncTimer, &QTimer::timeout, this, &BannerDataCache::sync);
    const int interval = checkIntervalMs();
    impl().syncTimer.start(interval);
    qCDebug(lcBannerCache).nospace() << "Init sync timer: " << interval << "ms";
    sync();
}

BannerDataCache::~BannerDataCache() = default;

BannerImageList BannerDataCache::data(const QString &language) const
{
    return impl().dataByLanguage.value(language);
}

BannerImageList BannerDataCache::fallbackData(const QString &language) const
{
    return builtInData(language);
}

BannerImageList BannerDataCache::builtInData(const QString &language)
{
    // One link for every language.
    static const QUrl link(QStringLiteral("https://www.norvane.com/community"));
    const QString code = syncedLanguages().contains(language) ? language : QStringLiteral("en");
    return {BannerImageData {QUrl(QStringLiteral("qrc:/qt/qml/Nv/Banner/assets/discord_%1.jpg").arg(code)), link,
                             BuiltInDisplayTimeMs}};
}

void BannerDataCache::sync()
{
    qCDebug(lcBannerCache) << "Start sync";
    const auto syncedData = std::make_shared<DataTable>();
    const auto syncedIndexes = std::make_shared<IndexTable>();
    const auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Sync banner data"));
    for (const QString &language : syncedLanguages()) {
        sequence->addTask(
            [this, language, syncedData, syncedIndexes]() -> QFuture<std::true_type> {
                const QString cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                    + QStringLiteral("/banner/") + language;
                // Failing file operations below tell whether this worked.
                QDir().mkpath(cacheDir);
                const QString indexName = QStringLiteral("index_%1.json").arg(language);
                const QString indexPath = cacheDir + QLatin1Char('/') + indexName;
                const QFuture<Json::Index> index = getIndex(this, bannerUrl(indexName), indexPath);
                return FutureUtils::unwrap(FutureUtils::then(
                    index, this,
                    [this, language, cacheDir, syncedData,
                     syncedIndexes](const Json::Index &fetched) -> QFuture<std::true_type> {
                        syncedIndexes->insert(language, fetched);
                        if (fetched == impl().indexByLanguage.value(language)) {
                            qCDebug(lcBannerCache) << "Server has same index for" << language << "language";
                            syncedData->insert(language, impl().dataByLanguage.value(language));
                            return FutureUtils::makeCompletionFuture();
                        }
                        qCDebug(lcBannerCache) << "Sync" << language << "data";
                        return FutureUtils::then(cacheBannerData(cacheDir, fetched), this,
                                                 [language, syncedData](const BannerImageList &list) {
                                                     syncedData->insert(language, list);
                                                     return std::true_type {};
                                                 });
                    }));
            },
            QStringLiteral("Sync %1 data").arg(language));
    }
    // A failed run ends here: the sequence has logged its step.
    (void)FutureUtils::then(FutureUtils::TaskSequence::process(this, sequence), this,
                            [this, syncedData, syncedIndexes](std::true_type) {
                                qCDebug(lcBannerCache) << "Sync finished";
                                impl().indexByLanguage = *syncedIndexes;
                                if (*syncedData == impl().dataByLanguage)
                                    return;
                                impl().dataByLanguage = *syncedData;
                                emit dataChanged();
                            });
}

QFuture<BannerImageList> BannerDataCache::cacheBannerData(const QString &cacheDir, const Json::Index &index)
{
    const auto records = std::make_shared<BannerImageList>();
    const auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Cache banner images"));
    for (const Json::Image &image : index.images) {
        sequence->addTask(
            [this, cacheDir, image, records]() -> QFuture<std::true_type> {
                const std::optional<QUrl> url = bannerUrl(image.imageSource);
                const QString path = url ? cacheFilePath(*url, cacheDir) : QString();
                if (path.isEmpty()) {
                    qCWarning(lcBannerCache) << "Leave out banner" << image.imageSource << ": no file of its own";
                    return FutureUtils::makeCompletionFuture();
                }
                const BannerImageData record {QUrl::fromLocalFile(path), targetUrl(image.targetUrl),
                                              image.displayTimeMs};
                // A file there is the picture: only whole files are written.
                if (QFileInfo(path).isFile()) {
                    qCDebug(lcBannerCache) << "Use cached" << path;
                    records->append(record);
                    return FutureUtils::makeCompletionFuture();
                }
                qCDebug(lcBannerCache) << "Download" << *url;
                return FutureUtils::then(CommonUtils::download(*url, MaxPictureSize), this,
                                         [path, record, records](const QByteArray &bytes) {
                                             if (writeCacheFile(path, bytes))
                                                 records->append(record);
                                             return std::true_type {};
                                         });
            },
            QStringLiteral("Cache %1").arg(image.imageSource));
    }
    return FutureUtils::then(FutureUtils::TaskSequence::process(this, sequence), this,
                             [records](std::true_type) { return *records; });
}

} // namespace Ui::Banner
