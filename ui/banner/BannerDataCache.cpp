#include "ui/banner/BannerDataCache.h"

#include "foundation/Download.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/TaskSequence.h"
#include "foundation/UpdateSettings.h"
#include "ui/banner/BannerIndex.h"
#include "ui/banner/JpegReader.h"
#include "ui/banner/PngShrinker.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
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
// A banner strip shows a few offers in turn: 32 already take minutes to go
// round, while each one listed is a download and a file on the user's disk.
constexpr qsizetype MaxPicturesPerIndex = 32;
// A banner picture takes some hundred KB, so every one of the 32 fits, but
// only two of the largest a picture may be. With three languages the cache
// holds at most three times this, less what they share.
constexpr qint64 MaxIndexPictureBytes = 16 << 20;
// The view reads its pictures through the capped picture reader, which
// refuses more than this on a side: such a picture would show as nothing.
constexpr int MaxPictureSide = 4096;
// The view cross-fades for 500 ms: a banner must stay well beyond that to
// be seen at all, and switching each few ms only burns the CPU.
constexpr int MinDisplayTimeMs = 1500;
constexpr int DefaultDisplayTimeMs = 8000;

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

QString bannerCacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/banner");
}

QString languageDir(const QString &language)
{
    return bannerCacheDir() + QLatin1Char('/') + language;
}

// The pictures of every language, each once.
QString pictureDir()
{
    return bannerCacheDir() + QStringLiteral("/pictures");
}

QString indexFileName(const QString &language)
{
    return QStringLiteral("index_%1.json").arg(language);
}

// Where the picture at `source` below the server's banner folder (its
// address `url`) is kept: named after that whole path, so that one picture
// is one file for every language that lists it, and two paths are two files
// even where their names end alike. Not after the server's base, as ever: a
// changed base finds the pictures it had. The suffix only helps the picture
// readers.
QString picturePath(const QString &source, const QUrl &url)
{
    static const QRegularExpression plainSuffix(QStringLiteral("^[a-z0-9]{1,8}$"));
    const QByteArray key =
        QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString suffix = QFileInfo(url.fileName()).suffix().toLower();
    return pictureDir() + QLatin1Char('/') + QString::fromLatin1(key)
        + (plainSuffix.match(suffix).hasMatch() ? QLatin1Char('.') + suffix : QString());
}

// Where earlier versions kept the file of `url`: straight in the language's
// `cacheDir`, named after the last part of the address once decoded, so that
// nothing the server lists reaches outside the folder. Empty when that
// leaves no name of a file, or names the language's index, which lies there
// too and is no picture whatever an entry is called.
QString cacheFilePath(const QUrl &url, const QString &cacheDir)
{
    QString name = url.fileName(QUrl::FullyDecoded);
    name = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    const QString path = cacheDir + QLatin1Char('/') + name;
    // The file system's own comparison: where it ignores case, so does this.
    if (QFileInfo(path) == QFileInfo(cacheDir + QLatin1Char('/') + indexFileName(QFileInfo(cacheDir).fileName())))
        return {};
    return path;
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

// Beyond the cap a picture is stored as a smaller copy, where one can be
// made in bounded memory: the banner is shown at most about 1400 px wide.
constexpr int ShrunkPictureSide = 2048;
// libjpeg scales a sequential JPEG by 1/2, 1/4 or 1/8 as it decodes, and
// the picture is held at that size, 4 bytes a pixel, while the smaller copy
// is made from it: at most this much.
constexpr qint64 MaxJpegDecodeBytes = 64 << 20;

bool beyondCap(QSize size)
{
    return size.width() > MaxPictureSide || size.height() > MaxPictureSide;
}

QSize headerSize(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

bool isPng(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8));
}

// How much smaller libjpeg decodes a JPEG of `size`: the least of a half, a
// quarter and an eighth that brings it within the copy's side, else an
// eighth, which is then scaled on to it.
int jpegDivisor(QSize size)
{
    for (int divisor : {2, 4}) {
        if ((size.width() + divisor - 1) / divisor <= ShrunkPictureSide
            && (size.height() + divisor - 1) / divisor <= ShrunkPictureSide)
            return divisor;
    }
    return 8;
}

QSize jpegDecodedSize(QSize size)
{
    const int divisor = jpegDivisor(size);
    return {(size.width() + divisor - 1) / divisor, (size.height() + divisor - 1) / divisor};
}

// What is stored for a picture: its bytes, the smaller copy, or nothing
// with the reason.
struct ShowablePicture
{
    QByteArray bytes;
    QString refusal;
};

QString sizeText(QSize size)
{
    return QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height());
}

QString beyondCapText(QSize size)
{
    return QStringLiteral("%1, more than %2 on a side").arg(sizeText(size)).arg(MaxPictureSide);
}

ShowablePicture encoded(const QImage &picture, const char *format, int quality, QSize size)
{
    ShowablePicture result;
    QBuffer target(&result.bytes);
    if (!target.open(QIODevice::WriteOnly) || !picture.save(&target, format, quality)) {
        result.bytes.clear();
        result.refusal = beyondCapText(size) + QStringLiteral(", and its smaller copy could not be written");
        return result;
    }
    // Stored as any downloaded picture is.
    if (beyondCap(headerSize(result.bytes))) {
        result.bytes.clear();
        result.refusal = beyondCapText(size) + QStringLiteral(", and so is its smaller copy");
    }
    return result;
}

// On the thread pool: a PNG read row by row through libpng into its boxes,
// a JPEG decoded smaller by libjpeg.
ShowablePicture smallerCopy(const QByteArray &bytes, QSize size)
{
    const QString noCopy = beyondCapText(size) + QStringLiteral(", and no smaller copy could be made: ");
    if (isPng(bytes)) {
        const ShrunkPng shrunk = shrinkPng(bytes, ShrunkPictureSide);
        if (shrunk.image.isNull())
            return {{}, noCopy + shrunk.error};
        return encoded(shrunk.image, "PNG", -1, size);
    }
    const ScaledJpeg decoded = readScaledJpeg(bytes, jpegDivisor(size));
    if (decoded.image.isNull())
        return {{}, noCopy + decoded.error};
    QImage picture = decoded.image;
    if (picture.width() > ShrunkPictureSide || picture.height() > ShrunkPictureSide)
        picture = picture.scaled(ShrunkPictureSide, ShrunkPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return encoded(picture, "JPEG", 90, size);
}

// The header alone decides; what it does not tell, the view's reader finds
// out.
QFuture<ShowablePicture> showablePicture(const QByteArray &bytes)
{
    const bool png = isPng(bytes);
    const JpegHeader jpeg = png ? JpegHeader() : readJpegHeader(bytes);
    const bool isJpeg = !png && jpeg.error.isEmpty();
    const QSize size = isJpeg ? jpeg.size : headerSize(bytes);
    if (!beyondCap(size))
        return FutureUtils::makeReadyValueFuture(ShowablePicture {bytes, {}});
    if (!png) {
        if (!isJpeg || jpeg.progressive)
            return FutureUtils::makeReadyValueFuture(
                ShowablePicture {{}, beyondCapText(size) + QStringLiteral(", in a form that cannot be read smaller")});
        const QSize decoded = jpegDecodedSize(size);
        if (qint64(decoded.width()) * decoded.height() * 4 > MaxJpegDecodeBytes)
            return FutureUtils::makeReadyValueFuture(ShowablePicture {
                {},
                beyondCapText(size)
                    + QStringLiteral(", and its smaller copy would be decoded at %1, more than %2 MiB")
                          .arg(sizeText(decoded))
                          .arg(MaxJpegDecodeBytes >> 20)});
    }
    return QtConcurrent::run(QThreadPool::globalInstance(), [bytes, size] { return smallerCopy(bytes, size); });
}

// The reply's error by name where the failure is the network's.
QString failureText(const QException &error)
{
    if (const auto *network = dynamic_cast<const CommonUtils::NetworkError *>(&error)) {
        const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(network->error());
        return name ? QString::fromLatin1(name) : QString::number(network->error());
    }
    return QString::fromUtf8(error.what());
}

void leaveOut(const QString &source, const QString &why)
{
    qCWarning(lcBannerCache).noquote() << "Leave out banner" << source << ":" << why;
}

qint64 displayTime(const Json::Image &image)
{
    if (image.displayTimeMs >= MinDisplayTimeMs)
        return image.displayTimeMs;
    qCWarning(lcBannerCache).noquote() << "Banner" << image.imageSource << "would stay" << image.displayTimeMs
                                       << "ms, less than" << MinDisplayTimeMs << "ms; it stays"
                                       << DefaultDisplayTimeMs << "ms";
    return DefaultDisplayTimeMs;
}

// The entries an index may name; the rest are left out, warned once.
Json::Index bounded(Json::Index index, const QString &language)
{
    if (index.images.size() > MaxPicturesPerIndex) {
        qCWarning(lcBannerCache) << "Index of" << language << "lists" << index.images.size()
                                 << "banners; those after the first" << MaxPicturesPerIndex << "are left out";
        index.images.resize(MaxPicturesPerIndex);
    }
    return index;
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

// What the entries of one index take so far.
struct PictureBudget
{
    qint64 bytes = 0;
    QSet<QString> counted; // files of the picture folder
};

} // namespace

struct BannerDataCache::Impl
{
    // The picture folder's files that the held banners show or a run under
    // way has used: the only ones a finished run keeps.
    QSet<QString> picturesInUse() const
    {
        QSet<QString> names;
        for (const BannerImageList &list : dataByLanguage) {
            for (const BannerImageData &record : list)
                names.insert(QFileInfo(record.imageSource.toLocalFile()).fileName());
        }
        for (const std::shared_ptr<QSet<QString>> &run : runs)
            names += *run;
        return names;
    }

    DataTable dataByLanguage;
    IndexTable indexByLanguage;
    // The languages whose last finished run left out a picture it may get
    // later: their lists are walked again even under the same index.
    QSet<QString> languagesLackingPictures;
    QTimer syncTimer;
    // Per run under way, the picture files it has used.
    QList<std::shared_ptr<QSet<QString>>> runs;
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
    const auto used = std::make_shared<QSet<QString>>();
    const auto lacking = std::make_shared<QSet<QString>>();
    impl().runs.append(used);
    const auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Sync banner data"));
    for (const QString &language : syncedLanguages()) {
        sequence->addTask(
            [this, language, syncedData, syncedIndexes, used, lacking]() -> QFuture<std::true_type> {
                const QString cacheDir = languageDir(language);
                // Failing file operations below tell whether this worked.
                QDir().mkpath(cacheDir);
                QDir().mkpath(pictureDir());
                const QString indexName = indexFileName(language);
                const QString indexPath = cacheDir + QLatin1Char('/') + indexName;
                const QFuture<Json::Index> index = getIndex(this, bannerUrl(indexName), indexPath);
                return FutureUtils::unwrap(FutureUtils::then(
                    index, this,
                    [this, language, cacheDir, syncedData, syncedIndexes, used,
                     lacking](const Json::Index &whole) -> QFuture<std::true_type> {
                        const Json::Index fetched = bounded(whole, language);
                        syncedIndexes->insert(language, fetched);
                        if (fetched == impl().indexByLanguage.value(language)
                            && !impl().languagesLackingPictures.contains(language)) {
                            qCDebug(lcBannerCache) << "Server has same index for" << language << "language";
                            syncedData->insert(language, impl().dataByLanguage.value(language));
                            return FutureUtils::makeCompletionFuture();
                        }
                        qCDebug(lcBannerCache) << "Sync" << language << "data";
                        const auto missed = std::make_shared<bool>(false);
                        return FutureUtils::then(cacheBannerData(cacheDir, fetched, used, missed), this,
                                                 [language, syncedData, lacking, missed](const BannerImageList &list) {
                                                     syncedData->insert(language, list);
                                                     if (*missed)
                                                         lacking->insert(language);
                                                     return std::true_type {};
                                                 });
                    }));
            },
            QStringLiteral("Sync %1 data").arg(language));
    }
    (void)FutureUtils::then(FutureUtils::TaskSequence::process(this, sequence), this,
                            [this, syncedData, syncedIndexes, used, lacking](const QFuture<std::true_type> &run) {
                                // A failed run installs and removes nothing: the sequence has
                                // logged its step, and what it did not reach is still stored.
                                if (!FutureUtils::failureOf(run)) {
                                    qCDebug(lcBannerCache) << "Sync finished";
                                    impl().indexByLanguage = *syncedIndexes;
                                    impl().languagesLackingPictures = *lacking;
                                    if (*syncedData != impl().dataByLanguage) {
                                        impl().dataByLanguage = *syncedData;
                                        emit dataChanged();
                                    }
                                    removeUnusedFiles(lacking->isEmpty());
                                }
                                impl().runs.removeOne(used);
                            });
}

void BannerDataCache::removeUnusedFiles(bool everyPictureHad)
{
    const auto remove = [](const QFileInfo &file) {
        qCDebug(lcBannerCache) << "Remove" << file.filePath();
        if (!QFile::remove(file.filePath()))
            qCWarning(lcBannerCache) << "Cannot remove" << file.filePath();
    };
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    const QSet<QString> inUse = impl().picturesInUse();
    for (const QFileInfo &file : QDir(pictureDir()).entryInfoList(files)) {
        if (!inUse.contains(file.fileName()))
            remove(file);
    }
    // The copies earlier versions kept in each language's folder: once every
    // listed picture has been through the picture folder, none is needed.
    // One that could not be moved there may be the only copy of a picture
    // the run then failed to download.
    if (!everyPictureHad)
        return;
    for (const QString &language : syncedLanguages()) {
        for (const QFileInfo &file : QDir(languageDir(language)).entryInfoList(files)) {
            if (file.fileName() != indexFileName(language))
                remove(file);
        }
    }
}

QFuture<BannerImageList> BannerDataCache::cacheBannerData(const QString &cacheDir, const Json::Index &index,
                                                          const std::shared_ptr<QSet<QString>> &used,
                                                          const std::shared_ptr<bool> &missed)
{
    const auto records = std::make_shared<BannerImageList>();
    const auto budget = std::make_shared<PictureBudget>();
    const auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Cache banner images"));
    for (const Json::Image &image : index.images) {
        sequence->addTask(
            [this, cacheDir, image, records, budget, used, missed]() -> QFuture<std::true_type> {
                const std::optional<QUrl> url = bannerUrl(image.imageSource);
                if (!url) {
                    leaveOut(image.imageSource, QStringLiteral("no file of its own"));
                    return FutureUtils::makeCompletionFuture();
                }
                const QString path = picturePath(image.imageSource, *url);
                const QString name = QFileInfo(path).fileName();
                const BannerImageData record {QUrl::fromLocalFile(path), targetUrl(image.targetUrl),
                                              displayTime(image)};
                // Counted once per index, however often it lists the picture.
                const auto take = [image, name, record, records, budget, used](qint64 size) {
                    if (!budget->counted.contains(name)) {
                        if (budget->bytes + size > MaxIndexPictureBytes) {
                            leaveOut(image.imageSource,
                                     QStringLiteral("the index's pictures would take more than %1 bytes")
                                         .arg(MaxIndexPictureBytes));
                            return;
                        }
                        budget->bytes += size;
                        budget->counted.insert(name);
                    }
                    used->insert(name);
                    records->append(record);
                };
                // What may be shown of the picture's bytes, stored.
                // One that cannot be written now (a full disk) may be later.
                const auto store = [this, image, path, take, missed](const QByteArray &bytes) {
                    return FutureUtils::then(showablePicture(bytes), this,
                                             [image, path, take, missed](const ShowablePicture &picture) {
                                                 if (!picture.refusal.isEmpty())
                                                     leaveOut(image.imageSource, picture.refusal);
                                                 else if (writeCacheFile(path, picture.bytes))
                                                     take(picture.bytes.size());
                                                 else
                                                     *missed = true;
                                                 return std::true_type {};
                                             });
                };
                // A file there is the picture: only whole files are written.
                // One an earlier version kept for this language moves over.
                const QString earlier = cacheFilePath(*url, cacheDir);
                if (QFileInfo(path).isFile()
                    || (!earlier.isEmpty() && QFileInfo(earlier).isFile() && QFile::rename(earlier, path))) {
                    qCDebug(lcBannerCache) << "Use cached" << path;
                    QFile stored(path);
                    if (!stored.open(QIODevice::ReadOnly) || !beyondCap(QImageReader(&stored).size())) {
                        take(stored.size());
                        return FutureUtils::makeCompletionFuture();
                    }
                    // Kept before pictures were looked at: stored again as
                    // its smaller copy.
                    stored.seek(0);
                    return store(stored.readAll());
                }
                // Something else there (a folder) leaves no place to store it
                // until it goes.
                if (QFileInfo::exists(path)) {
                    *missed = true;
                    leaveOut(image.imageSource, QStringLiteral("its place %1 is taken by what is no file").arg(path));
                    return FutureUtils::makeCompletionFuture();
                }
                const qint64 room = MaxIndexPictureBytes - budget->bytes;
                if (room <= 0) {
                    leaveOut(image.imageSource, QStringLiteral("the index's pictures already take %1 bytes")
                                                    .arg(MaxIndexPictureBytes));
                    return FutureUtils::makeCompletionFuture();
                }
                const qint64 cap = std::min(MaxPictureSize, room);
                qCDebug(lcBannerCache) << "Download" << *url;
                const QFuture<std::true_type> stored =
                    FutureUtils::unwrap(FutureUtils::then(CommonUtils::download(*url, cap), this, store));
                // Left out either way: the other pictures and languages go
                // on. What our rules refuse comes the same way again; any
                // other failure may pass, and the next run asks again.
                return FutureUtils::onFailed(stored, this,
                                             [image, cap, missed](const QException &error) -> std::true_type {
                    const auto *network = dynamic_cast<const CommonUtils::NetworkError *>(&error);
                    if (!network || !network->isRefusal()) {
                        *missed = true;
                        leaveOut(image.imageSource, QStringLiteral("its download failed (%1); it is asked for again "
                                                                   "at the next sync")
                                                        .arg(failureText(error)));
                        return {};
                    }
                    leaveOut(image.imageSource,
                             cap < MaxPictureSize
                                 ? QStringLiteral("its download was refused; the index's pictures may take only "
                                                  "%1 bytes more")
                                       .arg(cap)
                                 : QStringLiteral("its download was refused"));
                    return {};
                });
            },
            QStringLiteral("Cache %1").arg(image.imageSource));
    }
    return FutureUtils::then(FutureUtils::TaskSequence::process(this, sequence), this,
                             [records](std::true_type) { return *records; });
}

} // namespace Ui::Banner
