#include "ui/banner/BannerDataCache.h"

#include "foundation/Download.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/OwnFolder.h"
#include "foundation/RegularFile.h"
#include "foundation/SaveFile.h"
#include "foundation/TaskSequence.h"
#include "foundation/UpdateSettings.h"
#include "services/assets/KeptFolders.h"
#include "services/assets/PictureSource.h"
#include "ui/banner/BannerIndex.h"
#include "ui/banner/JpegReader.h"
#include "ui/banner/PngShrinker.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

NV_LOGGING_CATEGORY(lcBannerCache, "ui.banner_cache")

namespace Ui::Banner {

namespace {

using IndexTable = QHash<QString, Json::Index>;
using DataTable = QHash<QString, BannerImageList>;
using CommonUtils::OwnFolder;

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

// A folder of the cache as a language's turn judged it, held for that turn:
// its files are read, looked at and moved through it, never through its
// path, which may lead elsewhere since.
using HeldFolder = std::shared_ptr<const OwnFolder>;

HeldFolder holdFolder(const QString &path)
{
    return std::make_shared<const OwnFolder>(OwnFolder::make(path));
}

QString pathIn(const OwnFolder &folder, const QString &name)
{
    return folder.path() + QLatin1Char('/') + name;
}

// The name in the picture folder of the picture at `source` below the
// server's banner folder (its address `url`): after that whole path, so that
// one picture is one file for every language that lists it, and two paths
// are two files even where their names end alike. Not after the server's
// base, as ever: a changed base finds the pictures it had. The suffix only
// helps the picture readers.
QString pictureName(const QString &source, const QUrl &url)
{
    static const QRegularExpression plainSuffix(QStringLiteral("^[a-z0-9]{1,8}$"));
    const QByteArray key =
        QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString suffix = QFileInfo(url.fileName()).suffix().toLower();
    return QString::fromLatin1(key) + (plainSuffix.match(suffix).hasMatch() ? QLatin1Char('.') + suffix : QString());
}

// Where earlier versions kept the file of `url`: straight in the language's
// folder, named after the last part of the address once decoded, so that
// nothing the server lists reaches outside the folder. Empty when that
// leaves no name of a file.
QString earlierName(const QUrl &url)
{
    QString name = url.fileName(QUrl::FullyDecoded);
    name = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    return name;
}

// The copy of the picture of `url` that an earlier version kept in the
// language's `folder`, moved into the picture folder as `name`: only the
// user's own regular file, and never the language's index, which lies there
// too and is no picture whatever an entry is called, nor under whatever name
// the file system takes for it.
bool moveEarlierCopy(const OwnFolder &folder, const QUrl &url, const OwnFolder &pictures, const QString &name)
{
    const QString earlier = earlierName(url);
    if (earlier.isEmpty())
        return false;
    const CommonUtils::RegularFileRead copy = CommonUtils::statOwnFile(folder, earlier);
    const CommonUtils::FileIdentity index =
        CommonUtils::statOwnFile(folder, indexFileName(QFileInfo(folder.path()).fileName())).identity;
    if (!copy || (copy.identity.device == index.device && copy.identity.inode == index.inode))
        return false;
    return ::renameat(folder.descriptor(), QFile::encodeName(earlier).constData(), pictures.descriptor(),
                      QFile::encodeName(name).constData())
        == 0;
}

// Only the user's own regular file within `maxSize` is read: anything may
// lie in the cache folder, and a FIFO there would hold the GUI thread.
QByteArray readCacheFile(const OwnFolder &folder, const QString &name, qint64 maxSize)
{
    const QString path = pathIn(folder, name);
    const CommonUtils::RegularFileRead read = CommonUtils::readOwnFile(folder, name, maxSize);
    if (read.status == CommonUtils::RegularFileRead::Status::Missing) {
        qCWarning(lcBannerCache) << "Cannot open" << path;
        return {};
    }
    if (!read) {
        qCWarning(lcBannerCache).nospace() << "Cannot open " << path << ": " << qUtf8Printable(read.error)
                                           << "; it is passed over";
        return {};
    }
    qCDebug(lcBannerCache) << "Use cached" << path;
    return read.data;
}

// Whole or not at all: a later run takes any file there for a stored one.
// Not synced: a file lost in a crash is downloaded again.
bool writeCacheFile(const QString &path, const QByteArray &bytes)
{
    CommonUtils::SaveFile file(path);
    file.setPermissions(CommonUtils::ReadableByOthers);
    file.setSynced(false);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcBannerCache) << "Cannot open" << path << file.errorString();
        return false;
    }
    qCDebug(lcBannerCache) << "Cache data to" << path;
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcBannerCache) << "Cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

std::optional<Json::Index> loadCachedIndex(const OwnFolder &folder, const QString &name)
{
    const QByteArray bytes = readCacheFile(folder, name, MaxIndexSize);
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

bool isPng(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8));
}

// What Qt's reader tells of the header; nothing of a PNG whose chunks
// before its data say they hold more than it does, which would cost that
// much memory.
QSize headerSize(const QByteArray &bytes)
{
    if (isPng(bytes) && !pngChunkOverrun(bytes, false).isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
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
    // Left out for now: a later download may bring one that can be shown.
    bool askAgain = false;
};

// Why `bytes` would show as nothing, or empty: decoded whole, as the view's
// reader decodes them.
QString decodeFailure(const QByteArray &bytes)
{
    if (isPng(bytes)) {
        const QString overrun = pngChunkOverrun(bytes, true);
        if (!overrun.isEmpty())
            return QStringLiteral("it does not decode (%1)").arg(overrun);
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Whole: a picture cut in its transfer is not shown with its rest filled.
    QString refusal;
    if (!AssetsStorage::readWhole(reader, qint64(AssetsStorage::kImageAllocationLimitMiB) << 20, nullptr, &refusal)
             .isNull())
        return {};
    return QStringLiteral("it does not decode (%1)").arg(refusal.isEmpty() ? reader.errorString() : refusal);
}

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

// The header decides whether a smaller copy is made; one within the cap is
// decoded on the thread pool, since one that shows as nothing is no banner.
QFuture<ShowablePicture> showablePicture(const QByteArray &bytes)
{
    const bool png = isPng(bytes);
    const JpegHeader jpeg = png ? JpegHeader() : readJpegHeader(bytes);
    const bool isJpeg = !png && jpeg.error.isEmpty();
    const QSize size = isJpeg ? jpeg.size : headerSize(bytes);
    if (!beyondCap(size)) {
        return QtConcurrent::run(QThreadPool::globalInstance(), [bytes] {
            const QString failure = decodeFailure(bytes);
            return failure.isEmpty() ? ShowablePicture {bytes, {}} : ShowablePicture {{}, failure, true};
        });
    }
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

// A stored picture as read back.
struct StoredPicture
{
    enum class State {
        Shown,
        Large, // beyond the cap, kept before pictures were looked at
        Unusable,
    };
    State state = State::Unusable;
    QByteArray bytes; // Large: to be stored as its smaller copy
    CommonUtils::FileIdentity identity;
    QString why; // Unusable
};

// On the thread pool: the file `name` of the picture folder, where it is a
// regular one of the user's own that an index's pictures may take, decoded
// whole.
StoredPicture readStoredPicture(const OwnFolder &pictures, const QString &name)
{
    StoredPicture picture;
    const CommonUtils::RegularFileRead read =
        CommonUtils::readOwnFile(pictures, name, MaxIndexPictureBytes);
    if (!read) {
        picture.why = read.error;
        return picture;
    }
    picture.identity = read.identity;
    if (beyondCap(headerSize(read.data))) {
        picture.state = StoredPicture::State::Large;
        picture.bytes = read.data;
        return picture;
    }
    picture.why = decodeFailure(read.data);
    if (picture.why.isEmpty())
        picture.state = StoredPicture::State::Shown;
    return picture;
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

// A language's folder, or the picture folder, is not to be had: made only as
// a save makes a folder, and never one of another user's.
class CacheFolderRefused : public QException
{
public:
    explicit CacheFolderRefused(const QString &why)
        : m_why(why.toUtf8())
    {
    }
    const char *what() const noexcept override { return m_why.constData(); }
    void raise() const override { throw *this; }
    CacheFolderRefused *clone() const override { return new CacheFolderRefused(*this); }

private:
    QByteArray m_why;
};

void leaveOut(const QString &source, const QString &why)
{
    qCWarning(lcBannerCache).noquote() << "Leave out banner" << source << ":" << why;
}

void fetchedAgain(const QString &source, const QString &why)
{
    qCWarning(lcBannerCache).noquote() << "Stored banner" << source << "is fetched again:" << why;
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
// valid) the one stored as `name` in the language's `folder`. Fails only
// when the download failed and nothing valid is stored.
QFuture<Json::Index> getIndex(QObject *context, const std::optional<QUrl> &url, const HeldFolder &folder,
                              const QString &name)
{
    const QFuture<Json::Index> parsed =
        FutureUtils::then(url ? CommonUtils::downloadDocument(*url, MaxIndexSize) : refusedDownload(), context,
                          [folder, name](const QByteArray &body) {
                              if (std::optional<Json::Index> index = Json::parseIndex(body)) {
                                  (void)writeCacheFile(pathIn(*folder, name), body);
                                  return *std::move(index);
                              }
                              return loadCachedIndex(*folder, name).value_or(Json::Index());
                          });
    return FutureUtils::onFailed(parsed, context, [url, folder, name](const QException &error) -> Json::Index {
        qCWarning(lcBannerCache) << "Download" << url.value_or(QUrl()) << "failed. Trying to use cache";
        if (std::optional<Json::Index> cached = loadCachedIndex(*folder, name))
            return *std::move(cached);
        error.raise();
        return {};
    });
}

// Removes from the folder at `path` the files that `unused` names, judging
// the folder anew: the folders a run judged may have been swapped since,
// for another user's or a link to one. Only a folder of the user's own is
// touched, through the folder judged here, and in it only the user's own
// files, never a folder; false where it is not to be touched.
bool removeFiles(const QString &path, const std::function<bool(const QString &)> &unused)
{
    const OwnFolder folder = OwnFolder::find(path);
    if (!folder) {
        if (folder.state() != OwnFolder::State::Missing)
            qCWarning(lcBannerCache).noquote() << "Nothing is removed from the banner folder" << path << "-"
                                               << folder.error();
        return false;
    }
    for (const QString &name : CommonUtils::ownFolderEntries(folder)) {
        if (!unused(name))
            continue;
        qCDebug(lcBannerCache) << "Remove" << pathIn(folder, name);
        // Gone meanwhile, or another user's, which stays: said where it is theirs.
        if (QString error; !CommonUtils::removeOwnFile(folder, name, &error) && !error.isEmpty())
            qCWarning(lcBannerCache).noquote() << "Cannot remove" << pathIn(folder, name) << "-" << error;
    }
    return true;
}

// What the entries of one index take so far.
struct PictureBudget
{
    qint64 bytes = 0;
    QSet<QString> counted; // files of the picture folder
};

// Downloads the picture of `image` within the room its index has left, and
// hands its bytes to `store`; `missed` is set where a later run may get it.
QFuture<std::true_type> fetchPicture(QObject *context, const Json::Image &image, const QUrl &url,
                                     const std::shared_ptr<PictureBudget> &budget,
                                     const std::function<QFuture<std::true_type>(const QByteArray &)> &store,
                                     const std::shared_ptr<bool> &missed)
{
    const qint64 room = MaxIndexPictureBytes - budget->bytes;
    if (room <= 0) {
        leaveOut(image.imageSource,
                 QStringLiteral("the index's pictures already take %1 bytes").arg(MaxIndexPictureBytes));
        return FutureUtils::makeCompletionFuture();
    }
    const qint64 cap = std::min(MaxPictureSize, room);
    qCDebug(lcBannerCache) << "Download" << url;
    const QFuture<std::true_type> stored =
        FutureUtils::unwrap(FutureUtils::then(CommonUtils::download(url, cap), context, store));
    // Left out either way: the other pictures and languages go on. What our
    // rules refuse comes the same way again; any other failure may pass, and
    // the next run asks again.
    return FutureUtils::onFailed(stored, context, [image, cap, missed](const QException &error) -> std::true_type {
        const auto *network = dynamic_cast<const CommonUtils::NetworkError *>(&error);
        if (!network || !network->isRefusal()) {
            *missed = true;
            leaveOut(image.imageSource,
                     QStringLiteral("its download failed (%1); it is asked for again at the next sync")
                         .arg(failureText(error)));
            return {};
        }
        leaveOut(image.imageSource,
                 cap < MaxPictureSize
                     ? QStringLiteral("its download was refused; the index's pictures may take only %1 bytes more")
                           .arg(cap)
                     : QStringLiteral("its download was refused"));
        return {};
    });
}

} // namespace

// What one run has found so far, for every step of it.
struct BannerDataCache::Run
{
    DataTable data;
    IndexTable indexes;
    // The picture files it has used.
    QSet<QString> used;
    // The languages of which it left out a picture it may get later.
    QSet<QString> lacking;
    // The languages of which it had no index: what is held of them stays.
    QSet<QString> failed;
};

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
        for (const std::shared_ptr<Run> &run : runs)
            names += run->used;
        return names;
    }

    // Whether every picture `list` shows is still the file found shown in
    // the picture folder.
    bool picturesUnchanged(const BannerImageList &list, const OwnFolder &pictures) const
    {
        for (const BannerImageData &record : list) {
            const QString path = record.imageSource.toLocalFile();
            const QString name = QFileInfo(path).fileName();
            const CommonUtils::RegularFileRead there = CommonUtils::statOwnFile(pictures, name);
            if (!there || there.identity != shownFiles.value(name)) {
                qCDebug(lcBannerCache) << "Stored picture changed:" << path;
                return false;
            }
        }
        return true;
    }

    DataTable dataByLanguage;
    IndexTable indexByLanguage;
    // The languages whose last finished run left out a picture it may get
    // later: their lists are walked again even under the same index.
    QSet<QString> languagesLackingPictures;
    // The picture files found to be shown, as they were then: one that
    // differs now is read again.
    QHash<QString, CommonUtils::FileIdentity> shownFiles;
    QTimer syncTimer;
    // The runs under way.
    QList<std::shared_ptr<Run>> runs;
    // The picture folder as a run last judged it, which the banner view
    // reads the pictures through (KeptFolders).
    HeldFolder shownPictures;
};

BannerDataCache::BannerDataCache()
    : m_impl(std::make_unique<Impl>())
{
    // What saves killed in an earlier run left; before this run saves there.
    for (const QString &language : syncedLanguages())
        CommonUtils::removeSaveLeftovers(languageDir(language));
    CommonUtils::removeSaveLeftovers(pictureDir());
    AssetsStorage::KeptFolders::keep(pictureDir());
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
    const auto run = std::make_shared<Run>();
    impl().runs.append(run);
    const auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Sync banner data"));
    for (const QString &language : syncedLanguages()) {
        sequence->addTask(
            [this, language, run]() -> QFuture<std::true_type> {
                // Each language on its own: one whose index cannot be had
                // keeps what is held of it, and the others go on.
                return FutureUtils::onFailed(syncLanguage(language, run), this,
                                             [language, run](const QException &error) -> std::true_type {
                                                 if (dynamic_cast<const CacheFolderRefused *>(&error))
                                                     qCWarning(lcBannerCache).nospace()
                                                         << "Banners of " << language
                                                         << " stay as they are: " << error.what();
                                                 else
                                                     qCWarning(lcBannerCache).nospace()
                                                         << "Banners of " << language
                                                         << " stay as they are: no index to be had ("
                                                         << qUtf8Printable(failureText(error)) << ")";
                                                 run->failed.insert(language);
                                                 return {};
                                             });
            },
            QStringLiteral("Sync %1 data").arg(language));
    }
    (void)FutureUtils::then(FutureUtils::TaskSequence::process(this, sequence), this,
                            [this, run](const QFuture<std::true_type> &sequenceRun) {
                                if (!FutureUtils::failureOf(sequenceRun))
                                    finish(*run);
                                impl().runs.removeOne(run);
                            });
}

QFuture<std::true_type> BannerDataCache::syncLanguage(const QString &language, const std::shared_ptr<Run> &run)
{
    // Made for the user alone, by the saves' rule: none in a folder its user
    // made read-only (root too), none in one not the user's own, and then
    // nothing of it is read or removed. What this turn reads of them goes
    // through the folders judged here.
    const HeldFolder folder = holdFolder(languageDir(language));
    if (!*folder)
        return FutureUtils::makeExceptionalFuture<std::true_type>(CacheFolderRefused(folder->refusal()));
    const HeldFolder pictures = holdFolder(pictureDir());
    if (!*pictures)
        return FutureUtils::makeExceptionalFuture<std::true_type>(CacheFolderRefused(pictures->refusal()));
    impl().shownPictures = pictures;
    AssetsStorage::KeptFolders::keep(pictureDir(), pictures);
    const QString indexName = indexFileName(language);
    const QFuture<Json::Index> index = getIndex(this, bannerUrl(indexName), folder, indexName);
    return FutureUtils::unwrap(FutureUtils::then(
        index, this, [this, language, folder, pictures, run](const Json::Index &whole) -> QFuture<std::true_type> {
            const Json::Index fetched = bounded(whole, language);
            run->indexes.insert(language, fetched);
            const BannerImageList held = impl().dataByLanguage.value(language);
            if (fetched == impl().indexByLanguage.value(language)
                && !impl().languagesLackingPictures.contains(language) && impl().picturesUnchanged(held, *pictures)) {
                qCDebug(lcBannerCache) << "Server has same index for" << language << "language";
                run->data.insert(language, held);
                return FutureUtils::makeCompletionFuture();
            }
            qCDebug(lcBannerCache) << "Sync" << language << "data";
            const auto missed = std::make_shared<bool>(false);
            return FutureUtils::then(cacheBannerData(folder, pictures, fetched, run, missed), this,
                                     [language, run, missed](const BannerImageList &list) {
                                         run->data.insert(language, list);
                                         if (*missed)
                                             run->lacking.insert(language);
                                         return std::true_type {};
                                     });
        }));
}

// What a run found takes the place of what is held, language by language:
// one it had no index of keeps its own. Only a run that had every index
// removes files, since what it did not reach may be needed still.
void BannerDataCache::finish(const Run &run)
{
    qCDebug(lcBannerCache) << "Sync finished";
    DataTable data = impl().dataByLanguage;
    for (const QString &language : syncedLanguages()) {
        if (run.failed.contains(language))
            continue;
        impl().indexByLanguage.insert(language, run.indexes.value(language));
        if (run.lacking.contains(language))
            impl().languagesLackingPictures.insert(language);
        else
            impl().languagesLackingPictures.remove(language);
        data.insert(language, run.data.value(language));
    }
    if (data != impl().dataByLanguage) {
        impl().dataByLanguage = data;
        emit dataChanged();
    }
    if (run.failed.isEmpty())
        removeUnusedFiles(run.lacking.isEmpty());
}

void BannerDataCache::removeUnusedFiles(bool everyPictureHad)
{
    const QSet<QString> inUse = impl().picturesInUse();
    // Only from the picture folder as it is now, where it is the user's own.
    if (!removeFiles(pictureDir(), [&inUse](const QString &name) { return !inUse.contains(name); }))
        return;
    for (auto it = impl().shownFiles.begin(); it != impl().shownFiles.end();)
        it = inUse.contains(it.key()) ? std::next(it) : impl().shownFiles.erase(it);
    // The copies earlier versions kept in each language's folder: once every
    // listed picture has been through the picture folder, none is needed.
    // One that could not be moved there may be the only copy of a picture
    // the run then failed to download.
    if (!everyPictureHad)
        return;
    for (const QString &language : syncedLanguages())
        removeFiles(languageDir(language), [index = indexFileName(language)](const QString &name) { return name != index; });
}

QFuture<BannerImageList> BannerDataCache::cacheBannerData(const std::shared_ptr<const OwnFolder> &folder,
                                                          const std::shared_ptr<const OwnFolder> &pictures,
                                                          const Json::Index &index, const std::shared_ptr<Run> &run,
                                                          const std::shared_ptr<bool> &missed)
{
    const auto records = std::make_shared<BannerImageList>();
    const auto budget = std::make_shared<PictureBudget>();
    const auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Cache banner images"));
    for (const Json::Image &image : index.images) {
        sequence->addTask(
            [this, folder, pictures, image, records, budget, run, missed]() -> QFuture<std::true_type> {
                const std::optional<QUrl> url = bannerUrl(image.imageSource);
                if (!url) {
                    leaveOut(image.imageSource, QStringLiteral("no file of its own"));
                    return FutureUtils::makeCompletionFuture();
                }
                const QString name = pictureName(image.imageSource, *url);
                const QString path = pathIn(*pictures, name);
                const BannerImageData record {QUrl::fromLocalFile(path), targetUrl(image.targetUrl),
                                              displayTime(image)};
                // A file found to be shown, counted once per index however
                // often it lists the picture.
                const auto take = [this, image, name, record, records, budget,
                                   run](const CommonUtils::FileIdentity &file) {
                    impl().shownFiles.insert(name, file);
                    if (!budget->counted.contains(name)) {
                        if (budget->bytes + file.size > MaxIndexPictureBytes) {
                            leaveOut(image.imageSource,
                                     QStringLiteral("the index's pictures would take more than %1 bytes")
                                         .arg(MaxIndexPictureBytes));
                            return;
                        }
                        budget->bytes += file.size;
                        budget->counted.insert(name);
                    }
                    run->used.insert(name);
                    records->append(record);
                };
                // What may be shown of the picture's bytes, stored.
                // One that cannot be written now (a full disk) may be later.
                const auto store = [this, image, pictures, name, path, take, missed](const QByteArray &bytes) {
                    return FutureUtils::then(showablePicture(bytes), this,
                                             [image, pictures, name, path, take, missed](const ShowablePicture &picture) {
                                                 if (!picture.refusal.isEmpty()) {
                                                     leaveOut(image.imageSource, picture.refusal);
                                                     *missed = *missed || picture.askAgain;
                                                 } else if (writeCacheFile(path, picture.bytes)) {
                                                     take(CommonUtils::statOwnFile(*pictures, name).identity);
                                                 } else {
                                                     *missed = true;
                                                 }
                                                 return std::true_type {};
                                             });
                };
                const auto fetch = [this, image, url = *url, budget, store, missed]() {
                    return fetchPicture(this, image, url, budget, store, missed);
                };
                const CommonUtils::RegularFileRead there = CommonUtils::statOwnFile(*pictures, name);
                // Found shown before and not changed since.
                if (there && there.identity == impl().shownFiles.value(name)) {
                    qCDebug(lcBannerCache) << "Use cached" << path;
                    take(there.identity);
                    return FutureUtils::makeCompletionFuture();
                }
                // A folder leaves no place to store it until it goes.
                struct stat place {};
                if (::fstatat(pictures->descriptor(), QFile::encodeName(name).constData(), &place, AT_SYMLINK_NOFOLLOW)
                        == 0
                    && S_ISDIR(place.st_mode)) {
                    *missed = true;
                    leaveOut(image.imageSource, QStringLiteral("its place %1 is taken by a folder").arg(path));
                    return FutureUtils::makeCompletionFuture();
                }
                // One an earlier version kept for this language moves over.
                bool stored = bool(there);
                if (there.status == CommonUtils::RegularFileRead::Status::Missing)
                    stored = moveEarlierCopy(*folder, *url, *pictures, name);
                else if (!there) {
                    fetchedAgain(image.imageSource, there.error);
                }
                if (!stored)
                    return fetch();
                // Read back whole and decoded off this thread, as the view
                // will decode it: one that shows as nothing is fetched again.
                const QFuture<StoredPicture> readBack =
                    QtConcurrent::run(QThreadPool::globalInstance(),
                                      [pictures, name] { return readStoredPicture(*pictures, name); });
                return FutureUtils::unwrap(FutureUtils::then(
                    readBack, this,
                    [image, path, take, store, fetch](const StoredPicture &picture) -> QFuture<std::true_type> {
                        switch (picture.state) {
                        case StoredPicture::State::Shown:
                            qCDebug(lcBannerCache) << "Use cached" << path;
                            take(picture.identity);
                            return FutureUtils::makeCompletionFuture();
                        case StoredPicture::State::Large:
                            // Stored again as its smaller copy.
                            return store(picture.bytes);
                        case StoredPicture::State::Unusable:
                            break;
                        }
                        fetchedAgain(image.imageSource, picture.why);
                        return fetch();
                    }));
            },
            QStringLiteral("Cache %1").arg(image.imageSource));
    }
    return FutureUtils::then(FutureUtils::TaskSequence::process(this, sequence), this,
                             [records](std::true_type) { return *records; });
}

} // namespace Ui::Banner
