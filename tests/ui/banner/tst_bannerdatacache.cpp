// The banner cache over the HTTPS test server, in Qt's test-mode cache
// folder: the check interval, a first start, what the entries of an index
// become (one table, with the addresses and links it refuses), pictures the
// languages share, the bounds of an index, refused, unstorable and
// unreachable pictures left out, stored pictures that can no longer be
// shown fetched again, an entry named as the language's index, short
// display times, a language without an index beside the others, which
// removes nothing, later runs with the same or a changed index and the
// pictures they no longer name, an offline start over the folder of an
// earlier run or of an earlier version, a run on a full disk, what killed
// saves left removed at start, a folder of the cache swapped for another
// user's during a run, and the built-in banners.

#include "common/FileSizeLimit.h"
#include "common/FolderListing.h"
#include "common/HttpsTestServer.h"
#include "common/LogCapture.h"
#include "common/PeakMemory.h"
#include "common/SilentServer.h"
#include "common/TestGif.h"
#include "common/TransferTimeout.h"
#include "foundation/Settings.h"
#include "services/assets/KeptFolders.h"
#include "ui/banner/BannerDataCache.h"
#include "ui/banner/PngTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

using Ui::Banner::BannerDataCache;
using Ui::Banner::BannerImageData;
using Ui::Banner::BannerImageList;

namespace {

struct Entry
{
    QString source;
    QString link = QStringLiteral("https://x.example/offer");
    int time = 8000;
};

} // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(HttpsTestServer::Route)

namespace {

// How long a run of the cache is waited for: a bound for a failure alone. A
// run reads several documents, each within its own bound, and a loaded
// machine reads an 8 MiB body slowly.
constexpr int runWaitMs = 120000;

QByteArray indexDocument(const QList<Entry> &entries)
{
    QJsonArray images;
    for (const Entry &entry : entries)
        images.append(
            QJsonObject {{"imageSource", entry.source}, {"targetUrl", entry.link}, {"displayTimeMs", entry.time}});
    return QJsonDocument(QJsonObject {{"version", "1.0"}, {"images", images}}).toJson(QJsonDocument::Compact);
}

// A small PNG, the picture at `path`, which its text chunk names; padded to
// `size` after its end, where readers do not look.
QByteArray pictureBytes(const QString &path, int size = 0)
{
    using namespace PngTest;
    QByteArray bytes = png(
        4, 2, 8, 2, [](int x, int) { return QList<int> {x * 60, 90, 200}; },
        chunk("tEXt", QByteArray("picture") + '\0' + path.toUtf8()));
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), 'x'));
    return bytes;
}

QString cacheDir(const QString &language)
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/banner/") + language;
}

QString pictureDir()
{
    return cacheDir(QStringLiteral("pictures"));
}

// Which picture a stored file holds: the path its text names, "" for none.
QString pictureIn(const QString &file)
{
    return QImageReader(file).text(QStringLiteral("picture"));
}

// The pictures the picture folder holds, sorted.
QStringList storedPictures()
{
    QStringList pictures;
    for (const QFileInfo &file : QDir(pictureDir()).entryInfoList(QDir::Files))
        pictures.append(pictureIn(file.filePath()));
    pictures.sort();
    return pictures;
}

// Each record as "<picture> <link>"; every one lies in the picture folder.
QStringList shown(const BannerImageList &records)
{
    QStringList lines;
    for (const BannerImageData &record : records) {
        const QString file = record.imageSource.toLocalFile();
        if (QFileInfo(file).absolutePath() != pictureDir())
            lines.append(QStringLiteral("outside the picture folder: ") + file);
        else
            lines.append(pictureIn(file) + QLatin1Char(' ') + record.targetUrl.toString());
    }
    return lines;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// In the place of the file at `path`: nothing, a FIFO, a folder or a
// sparse file of 2 GiB as `what` names it, or else the bytes of `what`.
bool replaceFile(const QString &path, const QByteArray &what)
{
    if (!QFile::remove(path))
        return false;
    if (what.isEmpty())
        return true;
    if (what == "FIFO")
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (what == "folder")
        return QDir().mkpath(path);
    if (what == "2 GiB") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30);
    }
    return writeFile(path, what);
}

// A PNG of `side` x `side` pixels that takes little room: its left half
// white, the rest black.
QByteArray hugePng(int side)
{
    QImage image(side, side, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0);
    for (int y = 0; y < side; ++y)
        memset(image.scanLine(y), 0xff, size_t(side / 16));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An 8192 x 64 px PNG of random colours in blocks of 4 x 4 pixels: the
// blocks compress, but its smaller copy of 2048 x 16 px is all noise and
// takes more bytes than the PNG.
QByteArray blockNoisePng()
{
    QRandomGenerator random(88);
    QImage image(8192, 64, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.append(random.generate() | 0xff000000u);
    image.setColorTable(colours);
    for (int y = 0; y < image.height(); y += 4) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width(); x += 4)
            memset(line + x, int(random.bounded(256)), 4);
        for (int i = 1; i < 4; ++i)
            memcpy(image.scanLine(y + i), line, size_t(image.width()));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray jpeg(QSize size, bool progressive, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(format == QImage::Format_Grayscale8 ? QColor(0x80, 0x80, 0x80) : QColor(Qt::darkCyan));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A JPEG of four channels, each pixel `cmyk` as stored, which Qt's writer
// does not write; as JCS_YCCK, libjpeg converts it to YCCK as it writes.
QByteArray cmykJpeg(QSize size, const std::array<uchar, 4> &cmyk, J_COLOR_SPACE as = JCS_CMYK)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, as);
    jpeg_start_compress(&info, TRUE);
    std::vector<uchar> row;
    for (int x = 0; x < size.width(); ++x)
        row.insert(row.end(), cmyk.begin(), cmyk.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(outSize));
    std::free(out);
    return bytes;
}

// A small JPEG whose frame header says it is `size`: refused on its header.
QByteArray announcedJpeg(QSize size)
{
    QByteArray bytes = jpeg(QSize(16, 16), false);
    const qsizetype frame = bytes.indexOf("\xff\xc0");
    bytes.replace(frame + 5, 4, PngTest::be16(size.height()) + PngTest::be16(size.width()));
    return bytes;
}

// `jpeg` without its segments of `marker`.
QByteArray withoutSegments(QByteArray jpeg, uchar marker)
{
    const QByteArray start = QByteArray("\xff") + char(marker);
    for (qsizetype at = jpeg.indexOf(start); at >= 0; at = jpeg.indexOf(start, at))
        jpeg.remove(at, 2 + ((uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3])));
    return jpeg;
}

// An interlaced PNG of `size` and nothing more: refused on its header.
QByteArray interlacedPng(QSize size)
{
    using namespace PngTest;
    return signature()
        + chunk("IHDR", headerData(quint32(size.width()), quint32(size.height()), 8, 0, 1))
        + chunk("IDAT", compressed(QByteArray(64, 0))) + chunk("IEND", {});
}

// The size of a record's stored picture.
QSize storedSize(const BannerImageData &record)
{
    return QImageReader(record.imageSource.toLocalFile()).size();
}

// The banner server at "<server>/srv": each language's index and the
// pictures, under their paths below the banner folder.
struct Server
{
    Server() { CommonUtils::writeSetting("Banner/serverUrl", https.url(QStringLiteral("/srv")).toString()); }
    ~Server() { CommonUtils::writeSetting("Banner/serverUrl", QVariant()); }

    // As the client asks for it: each segment percent-encoded.
    static QByteArray path(const QString &below)
    {
        QByteArrayList segments;
        for (const QString &segment : below.split(QLatin1Char('/')))
            segments.append(QUrl::toPercentEncoding(segment));
        return "/srv/banner/" + segments.join('/');
    }
    void offer(const QString &language, const QByteArray &document)
    {
        https.route(path(QStringLiteral("index_%1.json").arg(language)), HttpsTestServer::ok(document));
    }
    // `entries` for every language, each picture served; none given: one
    // picture of their own for each.
    void offerAll(const QList<Entry> &entries = {{QStringLiteral("own.jpg")}})
    {
        for (const char *language : {"de", "en", "fr"})
            offer(QString::fromLatin1(language), indexDocument(entries));
        for (const Entry &entry : entries)
            serve(entry.source);
    }
    void serve(const QString &picture, int size = 0)
    {
        https.route(path(picture), HttpsTestServer::ok(pictureBytes(picture, size)));
    }
    // The requests for anything but an index or the own picture.
    QStringList pictureRequests() const
    {
        QStringList pictures;
        for (const QString &request : https.requests()) {
            if (!request.contains(QLatin1String("/index_")) && !request.endsWith(QLatin1String("/own.jpg")))
                pictures.append(request.mid(int(path({}).size())));
        }
        return pictures;
    }

    HttpsTestServer https;
};

// The messages a run ends with: the cache's own, or its sequence's failure.
struct RunLog
{
    RunLog()
        : capture({"ui.banner_cache", "future_utils.tasks_sequence", "common.network"}, true)
    { }

    int ends() const
    {
        int n = 0;
        for (const QString &message : capture.messages())
            n += message == u"Sync finished" || message.contains(QLatin1String("for \"Sync banner data\" failed:")) ? 1
                                                                                                                    : 0;
        return n;
    }
    bool waitForRuns(int runs) const
    {
        return TestSupport::waitUntil([&] { return ends() >= runs; }, 20000);
    }
    bool finished() const { return capture.messages().contains(QStringLiteral("Sync finished")); }
    bool logged(const QString &part) const
    {
        for (const QString &message : capture.messages()) {
            if (message.contains(part))
                return true;
        }
        return false;
    }

    LogCapture capture;
};

// A local user other than the one the test runs as and than nobody.
constexpr uid_t kStranger = 65533;

// A folder of that user's at `path` (below the banner folder, which each
// test clears), holding `files` of theirs.
bool makeTheirFolder(const QString &path, const QMap<QString, QByteArray> &files)
{
    const auto giveAway = [](const QString &at) {
        return ::lchown(QFile::encodeName(at).constData(), kStranger, kStranger) == 0;
    };
    for (auto file = files.begin(); file != files.end(); ++file) {
        if (!writeFile(path + QLatin1Char('/') + file.key(), file.value()) || !giveAway(path + QLatin1Char('/') + file.key()))
            return false;
    }
    return giveAway(path);
}

// Their folder, or a link to it, put at the place of the folder `ours`, which
// goes aside; and back as it was.
bool swapIn(const QString &ours, const QString &theirs, bool link)
{
    return QFile::rename(ours, ours + QStringLiteral(".judged"))
        && (link ? QFile::link(theirs, ours) : QFile::rename(theirs, ours));
}
bool swapBack(const QString &ours, const QString &theirs, bool link)
{
    return (link ? QFile::remove(ours) : QFile::rename(ours, theirs))
        && QFile::rename(ours + QStringLiteral(".judged"), ours);
}

QString theirFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/banner/theirs");
}

void syncAgain(BannerDataCache &cache)
{
    QVERIFY(QMetaObject::invokeMethod(&cache, "sync"));
}

// Where a folder of the cache is swapped: for their folder, or a link to it.
void swapRows()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("their folder") << false;
    QTest::newRow("a link to their folder") << true;
}

// A cache started while the server holds `index`: once the cache has asked
// for it, the folder `ours` is swapped for their folder, or a link to it,
// the answer goes, and the folder is put back once the run has ended. None
// where a step failed.
std::unique_ptr<BannerDataCache> runWithFolderSwapped(Server &server, const QByteArray &index, const QString &ours,
                                                      bool link, const RunLog &log)
{
    auto cache = std::make_unique<BannerDataCache>();
    if (!TestSupport::waitUntil([&] { return server.https.isHeld(index); }, 20000) || !swapIn(ours, theirFolder(), link))
        return nullptr;
    server.https.release(index);
    const bool ran = log.waitForRuns(1);
    return swapBack(ours, theirFolder(), link) && ran ? std::move(cache) : nullptr;
}

constexpr char StoreLargePictureAlone[] = "--store-large-picture-alone";

// The fresh process of largePictureInBoundedMemory: a first run with a
// small picture loads what every run needs, then a run adds the 8100 px
// PNG. On stdout the most KiB the process held during that run beyond what
// it held before, and the size stored.
int storeLargePictureAlone()
{
    QStandardPaths::setTestModeEnabled(true);
    Server server;
    server.offerAll({{QStringLiteral("first.jpg")}});
    server.https.route(Server::path(QStringLiteral("huge.png")), HttpsTestServer::ok(hugePng(8100)));
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    if (!changed.wait(runWaitMs))
        return 2;
    server.offer(QStringLiteral("en"), indexDocument({{QStringLiteral("first.jpg")}, {QStringLiteral("huge.png")}}));
    TestSupport::PeakMemory memory;
    memory.start();
    if (!QMetaObject::invokeMethod(&cache, "sync") || !changed.wait(runWaitMs))
        return 3;
    const long riseKiB = memory.riseKiB();
    const BannerImageList records = cache.data(QStringLiteral("en"));
    if (records.size() != 2)
        return 4;
    const QSize size = storedSize(records.last());
    std::printf("%ld %dx%d\n", riseKiB, size.width(), size.height());
    return 0;
}

} // namespace

class TestBannerDataCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void checkInterval_data();
    void checkInterval();
    void firstStart();
    void entries_data();
    void entries();
    void languagesShareAPictureByItsAddress();
    void bounds_data();
    void bounds();
    void refusedPictureIsLeftOut_data();
    void refusedPictureIsLeftOut();
    void largePictureIsStoredSmaller_data();
    void largePictureIsStoredSmaller();
    void largePictureInBoundedMemory();
    void unstorablePictureIsLeftOut_data();
    void unstorablePictureIsLeftOut();
    void unusableStoredPictureIsFetchedAgain_data();
    void unusableStoredPictureIsFetchedAgain();
    void unreachablePictureIsLeftOut_data();
    void unreachablePictureIsLeftOut();
    void entryNamedAsTheIndex();
    void shortDisplayTime_data();
    void shortDisplayTime();
    void languageWithoutIndex_data();
    void languageWithoutIndex();
    void laterRuns();
    void picturesNoIndexNamesAreRemoved();
    void offlineStartKeepsTheLastGoodData();
    void offlineStartOverAnEarlierVersionsFolders();
    void refusedIndexUsesTheStoredOne();
    void fullDiskKeepsTheStoredFiles();
    void readOnlyBannerFolderTakesNoFolder();
    void leftoversOfKilledSavesGoAtStart();
    void languageFolderSwappedDuringARun_data();
    void languageFolderSwappedDuringARun();
    void pictureFolderSwappedBeforeTheRemoval_data();
    void pictureFolderSwappedBeforeTheRemoval();
    void heldPicturesAreReadThroughTheJudgedFolder_data();
    void heldPicturesAreReadThroughTheJudgedFolder();
    void builtInData();
};

void TestBannerDataCache::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestBannerDataCache::init()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/banner"))
        .removeRecursively();
    CommonUtils::writeSetting("Banner/checkIntervalMinutes", QVariant());
    CommonUtils::writeSetting("Banner/serverUrl", QVariant());
}

void TestBannerDataCache::checkInterval_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("intervalMs");
    QTest::newRow("none") << QVariant() << 86400000;
    QTest::newRow("5") << QVariant(5) << 300000;
    QTest::newRow("0") << QVariant(0) << 86400000;
    QTest::newRow("-3") << QVariant(-3) << 86400000;
    QTest::newRow("text") << QVariant(QStringLiteral("often")) << 86400000;
    QTest::newRow("beyond int ms") << QVariant(40000000) << INT_MAX;
}

void TestBannerDataCache::checkInterval()
{
    QFETCH(QVariant, setting);
    QFETCH(int, intervalMs);
    Server server; // answers 404: the run fails on its own
    CommonUtils::writeSetting("Banner/checkIntervalMinutes", setting);
    const RunLog log;
    BannerDataCache cache;
    QVERIFY(log.capture.messages().contains(QStringLiteral("Init sync timer: %1ms").arg(intervalMs)));
    QVERIFY(log.waitForRuns(1));
}

void TestBannerDataCache::firstStart()
{
    Server server;
    const QList<Entry> entries {{QStringLiteral("spring.jpg"), QStringLiteral("https://x.example/spring"), 5000},
                                {QStringLiteral("2026/summer.png"), QStringLiteral("http://x.example/summer"), 7000}};
    server.offerAll(entries);
    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    // Nothing before the network has answered.
    QCOMPARE(cache.data(QStringLiteral("en")), BannerImageList());
    QVERIFY(changed.wait(runWaitMs));
    QVERIFY(log.finished());
    const BannerImageList english = cache.data(QStringLiteral("en"));
    QCOMPARE(shown(english), QStringList({"spring.jpg https://x.example/spring", "2026/summer.png http://x.example/summer"}));
    QCOMPARE(english[0].displayTimeMs, qint64(5000));
    QCOMPARE(english[1].displayTimeMs, qint64(7000));
    for (const QString &language : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")}) {
        // The same pictures, in the same files, for every language.
        QCOMPARE(cache.data(language), english);
        QFile index(cacheDir(language) + QStringLiteral("/index_%1.json").arg(language));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QCOMPARE(index.readAll(), indexDocument(entries));
    }
    // Three indexes, each picture once.
    QCOMPARE(server.https.requests().size(), 5);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(cache.data(QStringLiteral("it")), BannerImageList());
}

void TestBannerDataCache::entries_data()
{
    QTest::addColumn<QList<Entry>>("listed");
    QTest::addColumn<QStringList>("kept"); // picture and link of each record, "picture link"
    QTest::addColumn<QStringList>("requested"); // pictures asked for, below the banner folder
    QTest::addColumn<QString>("warning"); // a part of a warning the run logs

    const QString link = Entry().link;
    QTest::newRow("in the index's order")
        << QList<Entry> {{QStringLiteral("b.jpg")}, {QStringLiteral("a.jpg")}}
        << QStringList {"b.jpg " + link, "a.jpg " + link} << QStringList {"b.jpg", "a.jpg"} << QString();
    QTest::newRow("one picture twice") << QList<Entry> {{QStringLiteral("x/a.jpg")},
                                                        {QStringLiteral("x/a.jpg"), QStringLiteral("https://x.example/y")}}
                                       << QStringList {"x/a.jpg " + link, "x/a.jpg https://x.example/y"}
                                       << QStringList {"x/a.jpg"} << QString();
    // Two addresses are two pictures, whatever their names.
    QTest::newRow("one file name twice")
        << QList<Entry> {{QStringLiteral("x/a.jpg")}, {QStringLiteral("y/a.jpg")}}
        << QStringList {"x/a.jpg " + link, "y/a.jpg " + link} << QStringList {"x/a.jpg", "y/a.jpg"} << QString();
    QTest::newRow("backslashes do not climb")
        << QList<Entry> {{QStringLiteral("a\\..\\..\\evil.jpg")}} << QStringList {"a\\..\\..\\evil.jpg " + link}
        << QStringList {"a%5C..%5C..%5Cevil.jpg"} << QString();
    QTest::newRow("name .. after the backslash") << QList<Entry> {{QStringLiteral("a\\..")}}
                                                 << QStringList {"a\\.. " + link} << QStringList {"a%5C.."} << QString();
    QTest::newRow("an encoded slash stays a name")
        << QList<Entry> {{QStringLiteral("a%2F..%2Fb.jpg")}} << QStringList {"a%2F..%2Fb.jpg " + link}
        << QStringList {"a%252F..%252Fb.jpg"} << QString();
    QTest::newRow("http link kept") << QList<Entry> {{QStringLiteral("a.jpg"), QStringLiteral("http://x.example/a")}}
                                    << QStringList {"a.jpg http://x.example/a"} << QStringList {"a.jpg"} << QString();

    QTest::newRow("file: link") << QList<Entry> {{QStringLiteral("a.jpg"), QStringLiteral("file:///etc/passwd")}}
                                << QStringList {"a.jpg "} << QStringList {"a.jpg"} << QStringLiteral("opens nothing");
    QTest::newRow("javascript: link") << QList<Entry> {{QStringLiteral("a.jpg"), QStringLiteral("javascript:alert(1)")}}
                                      << QStringList {"a.jpg "} << QStringList {"a.jpg"}
                                      << QStringLiteral("opens nothing");
    QTest::newRow("link without host") << QList<Entry> {{QStringLiteral("a.jpg"), QStringLiteral("https:///a")}}
                                       << QStringList {"a.jpg "} << QStringList {"a.jpg"}
                                       << QStringLiteral("opens nothing");
    QTest::newRow("..") << QList<Entry> {{QStringLiteral("../secret.jpg")}, {QStringLiteral("a.jpg")}}
                        << QStringList {"a.jpg " + link} << QStringList {"a.jpg"} << QStringLiteral("Leave out banner");
    QTest::newRow(".") << QList<Entry> {{QStringLiteral("./a.jpg")}} << QStringList() << QStringList()
                       << QStringLiteral("Leave out banner");
    QTest::newRow("empty segment") << QList<Entry> {{QStringLiteral("pics/")}, {QStringLiteral("pics//a.jpg")}}
                                   << QStringList() << QStringList() << QStringLiteral("Leave out banner");
}

void TestBannerDataCache::entries()
{
    QFETCH(QList<Entry>, listed);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, requested);
    QFETCH(QString, warning);

    Server server;
    server.offerAll();
    server.offer(QStringLiteral("en"), indexDocument(listed));
    for (const Entry &entry : listed)
        server.serve(entry.source);

    const RunLog log;
    BannerDataCache cache;
    QVERIFY(log.waitForRuns(1));
    QVERIFY(log.finished());
    const BannerImageList records = cache.data(QStringLiteral("en"));
    QCOMPARE(shown(records), kept);
    for (const BannerImageData &record : records)
        QCOMPARE(record.displayTimeMs, qint64(8000));
    QCOMPARE(server.pictureRequests(), requested);
    if (!warning.isEmpty()) {
        bool found = false;
        for (const QString &line : log.capture.messages(QtWarningMsg))
            found = found || line.contains(warning);
        QVERIFY2(found, qPrintable(log.capture.messages(QtWarningMsg).join(QLatin1Char('\n'))));
    }
    // Nothing lands beside the folders of the cache.
    QCOMPARE(QDir(cacheDir(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"de", "en", "fr", "pictures"}));
    for (const char *language : {"de", "en", "fr"}) {
        QCOMPARE(QDir(cacheDir(QString::fromLatin1(language))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("index_%1.json").arg(QLatin1String(language))}));
    }
}

// Each language lists the one shared picture and one of its own under the
// same name: the shared one comes once, the others each in their file.
void TestBannerDataCache::languagesShareAPictureByItsAddress()
{
    Server server;
    for (const char *code : {"de", "en", "fr"}) {
        const QString language = QString::fromLatin1(code);
        server.offer(language, indexDocument({{QStringLiteral("shared.jpg")}, {language + QStringLiteral("/offer.jpg")}}));
        server.serve(language + QStringLiteral("/offer.jpg"));
    }
    server.serve(QStringLiteral("shared.jpg"));
    const RunLog log;
    BannerDataCache cache;
    QVERIFY(log.waitForRuns(1));
    QVERIFY(log.finished());
    const QString link = Entry().link;
    for (const char *code : {"de", "en", "fr"}) {
        const QString language = QString::fromLatin1(code);
        QCOMPARE(shown(cache.data(language)),
                 QStringList({"shared.jpg " + link, language + QStringLiteral("/offer.jpg ") + link}));
        QCOMPARE(cache.data(language)[0].imageSource, cache.data(QStringLiteral("de"))[0].imageSource);
    }
    QCOMPARE(server.https.count(QString::fromLatin1(Server::path(QStringLiteral("shared.jpg")))), 1);
    QCOMPARE(storedPictures(), QStringList({"de/offer.jpg", "en/offer.jpg", "fr/offer.jpg", "shared.jpg"}));
}

void TestBannerDataCache::bounds_data()
{
    QTest::addColumn<QList<Entry>>("listed");
    QTest::addColumn<QList<int>>("sizes"); // of each listed picture; none given: small
    QTest::addColumn<QStringList>("storedBefore"); // by a run over other indexes
    QTest::addColumn<QByteArray>("large"); // large.png, where listed
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("warning");

    QList<Entry> many;
    QStringList first32;
    for (int i = 0; i < 40; ++i) {
        many.append({QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'))});
        if (i < 32)
            first32.append(many.last().source);
    }
    QTest::newRow("40 pictures") << many << QList<int>() << QStringList() << QByteArray() << first32
                                 << QStringLiteral("\"en\" lists 40 banners; those after the first 32 are left out");
    // 16 MiB for an index's pictures: the third of 6 MiB is refused with the
    // 4 MiB left, the small one after it still fits.
    const int big = 6 << 20;
    const QList<Entry> abcd {{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg")}, {QStringLiteral("c.jpg")},
                             {QStringLiteral("d.jpg")}};
    QTest::newRow("16 MiB") << abcd << QList<int> {big, big, big, 100} << QStringList() << QByteArray()
                            << QStringList {"a.jpg", "b.jpg", "d.jpg"}
                            << QStringLiteral("Leave out banner c.jpg : its download was refused; the index's "
                                              "pictures may take only 4194304 bytes more");
    // The same with the pictures stored already: counted as they are taken.
    QTest::newRow("16 MiB, stored before")
        << abcd << QList<int> {big, big, big, 100} << QStringList {"a.jpg", "b.jpg", "c.jpg"} << QByteArray()
        << QStringList {"a.jpg", "b.jpg", "d.jpg"}
        << QStringLiteral("Leave out banner c.jpg : the index's pictures would take more than 16777216 bytes");
    // A large picture downloads within the room left, but its smaller copy
    // takes more: the copy is what counts.
    const QByteArray large = blockNoisePng();
    const int full = 8 << 20;
    QTest::newRow("16 MiB, by a smaller copy")
        << QList<Entry> {{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg")}, {QStringLiteral("large.png")},
                         {QStringLiteral("d.jpg")}}
        << QList<int> {full, full - int(large.size()) - 1000, 0, 100} << QStringList() << large
        << QStringList {"a.jpg", "b.jpg", "d.jpg"}
        << QStringLiteral("Leave out banner large.png : the index's pictures would take more than 16777216 bytes");
    // A picture listed twice counts once.
    QTest::newRow("16 MiB, one listed twice")
        << QList<Entry> {{QStringLiteral("a.jpg")}, {QStringLiteral("a.jpg")}, {QStringLiteral("a.jpg")},
                         {QStringLiteral("b.jpg")}}
        << QList<int> {big, big, big, big} << QStringList() << QByteArray()
        << QStringList {"a.jpg", "a.jpg", "a.jpg", "b.jpg"} << QString();
}

void TestBannerDataCache::bounds()
{
    QFETCH(QList<Entry>, listed);
    QFETCH(QList<int>, sizes);
    QFETCH(QStringList, storedBefore);
    QFETCH(QByteArray, large);
    QFETCH(QStringList, kept);
    QFETCH(QString, warning);

    Server server;
    for (int i = 0; i < listed.size(); ++i) {
        if (listed[i].source == u"large.png")
            server.https.route(Server::path(listed[i].source), HttpsTestServer::ok(large));
        else
            server.serve(listed[i].source, sizes.value(i));
    }
    if (!storedBefore.isEmpty()) {
        // Each in a language of its own, within that index's bytes.
        const QStringList languages {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")};
        for (qsizetype i = 0; i < languages.size(); ++i)
            server.offer(languages[i], indexDocument({{storedBefore.value(i, QStringLiteral("own.jpg"))}}));
        server.serve(QStringLiteral("own.jpg"));
        BannerDataCache earlier;
        QSignalSpy changed(&earlier, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(runWaitMs));
        QCOMPARE(storedPictures().size(), storedBefore.size());
    }
    server.offerAll();
    server.offer(QStringLiteral("en"), indexDocument(listed));
    const RunLog log;
    BannerDataCache cache;
    QVERIFY(log.waitForRuns(1));
    QVERIFY(log.finished());
    QStringList pictures;
    for (const QString &line : shown(cache.data(QStringLiteral("en"))))
        pictures.append(line.section(QLatin1Char(' '), 0, 0));
    QCOMPARE(pictures, kept);
    // What is left out is not asked for, or not kept; what was stored is
    // not asked for again.
    QStringList stored = kept;
    stored.removeDuplicates();
    stored.append(QStringLiteral("own.jpg"));
    stored.sort();
    QCOMPARE(storedPictures(), stored);
    for (const QString &picture : storedBefore)
        QCOMPARE(server.https.count(QString::fromLatin1(Server::path(picture))), 1);
    if (!warning.isEmpty())
        QVERIFY2(log.logged(warning), qPrintable(log.capture.messages(QtWarningMsg).join(QLatin1Char('\n'))));
    else
        QCOMPARE(log.capture.messages(QtWarningMsg), QStringList());
}

// The index of "en" lists a refused picture between two good ones: it is
// left out and not kept; the run goes on for every language.
void TestBannerDataCache::refusedPictureIsLeftOut_data()
{
    QTest::addColumn<HttpsTestServer::Route>("answer");
    QTest::addColumn<QString>("warning");

    QTest::newRow("over 8 MiB") << HttpsTestServer::ok(QByteArray(8 * 1024 * 1024 + 1, 'x'))
                                << QStringLiteral("its download was refused");
    QTest::newRow("an endless body") << HttpsTestServer::endless() << QStringLiteral("its download was refused");
    // Another host name for the same server is another origin.
    QTest::newRow("redirected off the origin")
        << HttpsTestServer::redirect("https://localhost:%1/srv/banner/last.jpg")
        << QStringLiteral("its download was refused");
    // Beyond 4096 px a side, what no smaller copy can be made of in bounded
    // memory. A progressive JPEG is decoded whole before it is scaled.
    QTest::newRow("a progressive JPEG beyond 4096 px")
        << HttpsTestServer::ok(jpeg(QSize(5000, 8), true))
        << QStringLiteral("5000 x 8 pixels, more than 4096 on a side, in a form that cannot be read smaller");
    QTest::newRow("a JPEG that would be decoded at 7500 px")
        << HttpsTestServer::ok(announcedJpeg(QSize(60000, 60000)))
        << QStringLiteral("60000 x 60000 pixels, more than 4096 on a side, and its smaller copy would be decoded at "
                          "7500 x 7500 pixels, more than 64 MiB");
    // libjpeg stops where the picture cannot be decoded.
    QTest::newRow("a JPEG beyond 4096 px without its quantisation tables")
        << HttpsTestServer::ok(withoutSegments(jpeg(QSize(5000, 8), false), 0xdb))
        << QStringLiteral("5000 x 8 pixels, more than 4096 on a side, and no smaller copy could be made: "
                          "Quantization table 0x00 was not defined");
    QTest::newRow("an interlaced PNG beyond 4096 px")
        << HttpsTestServer::ok(interlacedPng(QSize(5000, 8)))
        << QStringLiteral("5000 x 8 pixels, more than 4096 on a side, and no smaller copy could be made: it is "
                          "interlaced, which cannot be read row by row");
    QTest::newRow("what does not decode") << HttpsTestServer::ok(pictureBytes(QStringLiteral("refused.png")).chopped(30))
                                          << QStringLiteral("it does not decode");
    // Not handed to Qt's reader, which would take the 1.75 GiB first.
    QTest::newRow("a PNG whose text chunk says it holds 1.75 GiB")
        << HttpsTestServer::ok(PngTest::signature() + PngTest::chunk("IHDR", PngTest::headerData(4, 2, 8, 0))
                               + PngTest::be32(0x70000000) + QByteArray("tEXtTitle\0x", 11))
        << QStringLiteral("it does not decode (its chunk tEXt says it holds 1879048192 bytes, more than the 3 left)");
    // Cut in their transfer: their decoders would show the rest filled (a
    // PNG's chunks tell its cut before it is decoded).
    const QString cutShort = QStringLiteral("it does not decode (its data ends before its picture does)");
    const QByteArray photo = jpeg(QSize(300, 200), false);
    QTest::newRow("a JPEG cut in its transfer") << HttpsTestServer::ok(photo.left(photo.size() * 6 / 10)) << cutShort;
    // Of many colours: Qt's decoder shows the first 60 % of its data.
    QImage frame(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 5) % 256, (x * y) % 256));
    }
    const QByteArray gif = TestPictures::gifOf(frame);
    QTest::newRow("a GIF cut in its transfer") << HttpsTestServer::ok(gif.left(gif.size() * 6 / 10)) << cutShort;
    const QByteArray wide = jpeg(QSize(5000, 8), false);
    QTest::newRow("a JPEG beyond 4096 px cut in its transfer")
        << HttpsTestServer::ok(wide.left(wide.size() * 6 / 10))
        << QStringLiteral("5000 x 8 pixels, more than 4096 on a side, and no smaller copy could be made: "
                          "it ends before its picture does");
    const QByteArray huge = hugePng(8100);
    QTest::newRow("a cut PNG beyond 4096 px")
        << HttpsTestServer::ok(huge.left(huge.size() / 2))
        << QStringLiteral("8100 x 8100 pixels, more than 4096 on a side, and no smaller copy could be made: it ends");
}

void TestBannerDataCache::refusedPictureIsLeftOut()
{
    QFETCH(HttpsTestServer::Route, answer);
    QFETCH(QString, warning);

    Server server;
    server.offerAll();
    server.offer(QStringLiteral("en"),
                 indexDocument({{QStringLiteral("first.jpg")}, {QStringLiteral("refused.png")}, {QStringLiteral("last.jpg")}}));
    server.serve(QStringLiteral("first.jpg"));
    server.serve(QStringLiteral("last.jpg"));
    answer.location.replace("%1", QByteArray::number(server.https.port()));
    server.https.route(Server::path(QStringLiteral("refused.png")), answer);

    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(runWaitMs));
    const QString link = Entry().link;
    QCOMPARE(shown(cache.data(QStringLiteral("en"))), QStringList({"first.jpg " + link, "last.jpg " + link}));
    for (const char *language : {"de", "fr"})
        QCOMPARE(shown(cache.data(QString::fromLatin1(language))), QStringList({"own.jpg " + link}));
    QVERIFY2(log.logged(QStringLiteral("Leave out banner refused.png : ") + warning),
             qPrintable(log.capture.messages(QtWarningMsg).join(QLatin1Char('\n'))));
    QCOMPARE(storedPictures(), QStringList({"first.jpg", "last.jpg", "own.jpg"}));
    // The redirect itself stays refused: its target is not asked for.
    QCOMPARE(server.https.count(QString::fromLatin1(Server::path(QStringLiteral("last.jpg")))), 1);
}

// Beyond the view's cap, a PNG or a sequential JPEG is kept as its smaller
// copy, made once when it is stored, in the form it came in.
void TestBannerDataCache::largePictureIsStoredSmaller_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QList<QPoint>>("white"); // in the stored copy; the rest of the row black
    QTest::addColumn<QRgb>("colour"); // of every pixel, where no white is given

    QTest::newRow("an 8100 px PNG") << QStringLiteral("huge.png") << hugePng(8100) << QSize(2048, 2048)
                                    << QByteArray("png") << QList<QPoint> {{20, 5}, {1000, 2040}} << QRgb();
    // Its text chunk's CRC is wrong: the chunk is dropped, the pixels read.
    QByteArray badText = hugePng(8100);
    QByteArray text = PngTest::chunk("tEXt", QByteArray("Title\0offer", 11));
    text[text.size() - 1] = char(text[text.size() - 1] ^ 1);
    badText.insert(8 + 25, text);
    QTest::newRow("an 8100 px PNG, an ancillary CRC wrong")
        << QStringLiteral("huge.png") << badText << QSize(2048, 2048) << QByteArray("png")
        << QList<QPoint> {{20, 5}, {1000, 2040}} << QRgb();
    // Decoded at a quarter as it is read: at the size stored.
    QTest::newRow("a 5000 px JPEG") << QStringLiteral("wide.jpg") << jpeg(QSize(5000, 8), false) << QSize(1250, 2)
                                    << QByteArray("jpeg") << QList<QPoint>() << QColor(Qt::darkCyan).rgb();
    QTest::newRow("a 5000 px grey JPEG") << QStringLiteral("grey.jpg") << jpeg(QSize(5000, 8), false, QImage::Format_Grayscale8)
                                         << QSize(1250, 2) << QByteArray("jpeg") << QList<QPoint>()
                                         << qRgb(0x80, 0x80, 0x80);
    // Its colour as Qt's reader shows it.
    const std::array<uchar, 4> cmyk {200, 120, 40, 220};
    QTest::newRow("a 5000 px CMYK JPEG") << QStringLiteral("print.jpg") << cmykJpeg(QSize(5000, 8), cmyk)
                                         << QSize(1250, 2) << QByteArray("jpeg") << QList<QPoint>()
                                         << QImage::fromData(cmykJpeg(QSize(16, 16), cmyk), "JPEG").pixel(8, 8);
    QTest::newRow("a 5000 px YCCK JPEG")
        << QStringLiteral("print.jpg") << cmykJpeg(QSize(5000, 8), cmyk, JCS_YCCK) << QSize(1250, 2)
        << QByteArray("jpeg") << QList<QPoint>()
        << QImage::fromData(cmykJpeg(QSize(16, 16), cmyk, JCS_YCCK), "JPEG").pixel(8, 8);
}

void TestBannerDataCache::largePictureIsStoredSmaller()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, picture);
    QFETCH(QSize, stored);
    QFETCH(QByteArray, format);
    QFETCH(QList<QPoint>, white);
    QFETCH(QRgb, colour);

    Server server;
    server.offerAll();
    server.offer(QStringLiteral("en"), indexDocument({{QStringLiteral("first.jpg")}, {name}}));
    server.serve(QStringLiteral("first.jpg"));
    server.https.route(Server::path(name), HttpsTestServer::ok(picture));

    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(runWaitMs));
    const BannerImageList shownNow = cache.data(QStringLiteral("en"));
    QCOMPARE(shownNow.size(), 2);
    QCOMPARE(shown({shownNow.first()}), QStringList({"first.jpg " + Entry().link}));
    QImageReader reader(shownNow.last().imageSource.toLocalFile());
    QCOMPARE(reader.format(), format);
    const QImage copy = reader.read();
    QCOMPARE(copy.size(), stored);
    for (const QPoint &at : white) {
        QCOMPARE(QColor(copy.pixel(at)), QColor(Qt::white));
        QCOMPARE(QColor(copy.pixel(stored.width() - 1 - at.x(), at.y())), QColor(Qt::black));
    }
    if (white.isEmpty()) {
        const QColor shownColour(copy.pixel(stored.width() / 2, 0));
        QVERIFY2(qAbs(shownColour.red() - qRed(colour)) + qAbs(shownColour.green() - qGreen(colour))
                         + qAbs(shownColour.blue() - qBlue(colour))
                     < 12,
                 qPrintable(shownColour.name()));
    }
    QVERIFY2(log.capture.messages(QtWarningMsg).filter(QStringLiteral("Leave out")).isEmpty(),
             qPrintable(log.capture.messages(QtWarningMsg).join(QLatin1Char('\n'))));
}

// In a fresh process, so that nothing held before hides the rise: a run
// that stores the 8100 px PNG as its smaller copy holds some MiB beyond
// what the process held before, where the whole picture would take 256.
void TestBannerDataCache::largePictureInBoundedMemory()
{
    QProcess alone;
    alone.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(StoreLargePictureAlone)});
    QVERIFY(alone.waitForFinished(100000));
    const QByteArray output = alone.readAllStandardOutput();
    QVERIFY2(alone.exitStatus() == QProcess::NormalExit && alone.exitCode() == 0,
             (output + alone.readAllStandardError()).constData());
    // "<KiB> <width>x<height>"
    const QList<QByteArray> fields = output.trimmed().split(' ');
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields[1], QByteArray("2048x2048"));
    const long riseKiB = fields[0].toLong();
    qInfo("The run held %ld KiB more for the 8100 x 8100 picture", riseKiB);
    QVERIFY2(riseKiB > 0 && riseKiB < 40 * 1024, fields[0].constData());
}

// A folder where the picture's file would go: that picture is left out, the
// stored one beside it shown, and every language synced, with the server
// or without; the copy an earlier version kept of it, which cannot move
// there, stays.
void TestBannerDataCache::unstorablePictureIsLeftOut_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("offline") << false;
}

void TestBannerDataCache::unstorablePictureIsLeftOut()
{
    QFETCH(bool, online);
    Server server;
    server.offerAll();
    server.offer(QStringLiteral("de"), indexDocument({{QStringLiteral("taken.jpg")}, {QStringLiteral("a.jpg")}}));
    server.serve(QStringLiteral("taken.jpg"));
    server.serve(QStringLiteral("a.jpg"));
    QString taken;
    {
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(runWaitMs));
        taken = cache.data(QStringLiteral("de"))[0].imageSource.toLocalFile();
        QVERIFY(QFile::remove(taken));
        QVERIFY(QDir().mkpath(taken));
    }
    const QString earlier = cacheDir(QStringLiteral("de")) + QStringLiteral("/taken.jpg");
    QVERIFY(writeFile(earlier, pictureBytes(QStringLiteral("taken.jpg"))));
    if (!online)
        CommonUtils::writeSetting("Banner/serverUrl", QStringLiteral("https://127.0.0.1:1/srv"));
    const RunLog log;
    BannerDataCache cache;
    QVERIFY(log.waitForRuns(1));
    QVERIFY2(log.finished(), qPrintable(log.capture.messages().join(QLatin1Char('\n'))));
    const QString link = Entry().link;
    QCOMPARE(shown(cache.data(QStringLiteral("de"))), QStringList({"a.jpg " + link}));
    for (const char *language : {"en", "fr"})
        QCOMPARE(shown(cache.data(QString::fromLatin1(language))), QStringList({"own.jpg " + link}));
    QVERIFY(log.logged(QStringLiteral("Leave out banner taken.jpg : its place %1 is taken by a folder").arg(taken)));
    QVERIFY(QFileInfo(taken).isDir());
    QCOMPARE(pictureIn(earlier), QStringLiteral("taken.jpg"));
}

// What a stored picture's file became while the program ran: under the
// same index it is read again; without the server it is not shown, the
// other picture is; with it, it is fetched again and shown.
void TestBannerDataCache::unusableStoredPictureIsFetchedAgain_data()
{
    QTest::addColumn<QByteArray>("damage"); // as replaceFile() takes it
    QTest::addColumn<QString>("warning");
    QTest::newRow("garbage") << QByteArray("not a picture") << QStringLiteral("it does not decode");
    QTest::newRow("cut short") << pictureBytes(QStringLiteral("a.png")).chopped(20)
                               << QStringLiteral("it does not decode");
    QTest::newRow("a FIFO") << QByteArray("FIFO") << QStringLiteral("it is not a regular file");
    QTest::newRow("a sparse 2 GiB file") << QByteArray("2 GiB") << QStringLiteral("larger than 16777216 bytes");
}

void TestBannerDataCache::unusableStoredPictureIsFetchedAgain()
{
    QFETCH(QByteArray, damage);
    QFETCH(QString, warning);
    Server server;
    server.offerAll({{QStringLiteral("a.png")}, {QStringLiteral("b.png")}});
    RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(runWaitMs));
    const QString a = cache.data(QStringLiteral("de"))[0].imageSource.toLocalFile();
    QVERIFY(replaceFile(a, damage));

    const QString link = Entry().link;
    const auto shownEverywhere = [&](const QStringList &expected) {
        for (const char *language : {"de", "en", "fr"}) {
            if (shown(cache.data(QString::fromLatin1(language))) != expected)
                return false;
        }
        return true;
    };
    CommonUtils::writeSetting("Banner/serverUrl", QStringLiteral("https://127.0.0.1:1/srv"));
    log.capture.clear();
    syncAgain(cache);
    QVERIFY(changed.wait(runWaitMs));
    QVERIFY(shownEverywhere({"b.png " + link}));
    QVERIFY2(log.logged(QStringLiteral("Stored banner a.png is fetched again: ") + warning),
             qPrintable(log.capture.messages(QtWarningMsg).join(QLatin1Char('\n'))));

    CommonUtils::writeSetting("Banner/serverUrl", server.https.url(QStringLiteral("/srv")).toString());
    syncAgain(cache);
    QVERIFY(changed.wait(runWaitMs));
    QVERIFY(shownEverywhere({"a.png " + link, "b.png " + link}));
    QCOMPARE(server.https.count(QString::fromLatin1(Server::path(QStringLiteral("a.png")))), 2);
    QCOMPARE(server.https.count(QString::fromLatin1(Server::path(QStringLiteral("b.png")))), 1);
    QCOMPARE(pictureIn(a), QStringLiteral("a.png"));
}

// A picture that cannot be had, listed first by the index of "de" (stored
// before its pictures when the server was lost, or one that accepts and
// never answers, or missing there): it is left out, the stored pictures are
// shown in every language and none of them is removed, also at the next
// start without the server; once it can be had, the next run fetches it
// under the same index. One no index lists any more still goes.
void TestBannerDataCache::unreachablePictureIsLeftOut_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("failure");
    QTest::newRow("offline") << false << QStringLiteral("ConnectionRefusedError");
    QTest::newRow("server never answers") << false << QStringLiteral("TimeoutError");
    QTest::newRow("missing on the server") << true << QStringLiteral("ContentNotFoundError");
}

void TestBannerDataCache::unreachablePictureIsLeftOut()
{
    QFETCH(bool, online);
    QFETCH(QString, failure);
    SilentServer silent;
    QVERIFY(silent.isListening());
    const bool silence = failure == QLatin1String("TimeoutError");
    const QString offline = silence ? silent.url(QStringLiteral("/srv")).toString() : QStringLiteral("https://127.0.0.1:1/srv");
    std::optional<TransferTimeout> shorter;
    const QList<Entry> both {{QStringLiteral("a.png")}, {QStringLiteral("b.png")}};
    Server server;
    server.offerAll(both);
    server.offer(QStringLiteral("de"), indexDocument(both + QList<Entry> {{QStringLiteral("old.png")}}));
    server.serve(QStringLiteral("old.png"));
    {
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(runWaitMs));
    }
    QCOMPARE(storedPictures(), QStringList({"a.png", "b.png", "old.png"}));

    const QByteArray index = indexDocument(QList<Entry> {{QStringLiteral("missing.png")}} + both);
    server.offer(QStringLiteral("de"), index);
    if (silence)
        shorter.emplace(std::chrono::seconds(2));
    if (!online) {
        QVERIFY(writeFile(cacheDir(QStringLiteral("de")) + QStringLiteral("/index_de.json"), index));
        CommonUtils::writeSetting("Banner/serverUrl", offline);
    }
    const QString link = Entry().link;
    const QStringList stored {"a.png " + link, "b.png " + link};
    // What "de", "en" and "fr" show.
    const auto shownByLanguage = [](const BannerDataCache &cache) {
        QList<QStringList> lists;
        for (const char *language : {"de", "en", "fr"})
            lists.append(shown(cache.data(QString::fromLatin1(language))));
        return lists;
    };
    {
        const RunLog log;
        BannerDataCache cache;
        QVERIFY(log.waitForRuns(1));
        QVERIFY2(log.finished(), qPrintable(log.capture.messages().join(QLatin1Char('\n'))));
        QCOMPARE(shownByLanguage(cache), QList<QStringList>({stored, stored, stored}));
        QVERIFY2(log.logged(QStringLiteral("Leave out banner missing.png : its download failed (%1)").arg(failure)),
                 qPrintable(log.capture.messages(QtWarningMsg).join(QLatin1Char('\n'))));
        QCOMPARE(storedPictures(), QStringList({"a.png", "b.png"}));
    }

    CommonUtils::writeSetting("Banner/serverUrl", offline);
    RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(log.waitForRuns(1));
    QVERIFY2(log.finished(), qPrintable(log.capture.messages().join(QLatin1Char('\n'))));
    QCOMPARE(shownByLanguage(cache), QList<QStringList>({stored, stored, stored}));

    server.serve(QStringLiteral("missing.png"));
    shorter.reset();
    CommonUtils::writeSetting("Banner/serverUrl", server.https.url(QStringLiteral("/srv")).toString());
    log.capture.clear();
    syncAgain(cache);
    QVERIFY(log.waitForRuns(1));
    QVERIFY2(log.finished(), qPrintable(log.capture.messages().join(QLatin1Char('\n'))));
    QCOMPARE(log.capture.count(QStringLiteral("Server has same index for")), 2);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(shownByLanguage(cache), QList<QStringList>({QStringList {"missing.png " + link} + stored, stored, stored}));
    QCOMPARE(storedPictures(), QStringList({"a.png", "b.png", "missing.png"}));
}

// An entry named as the language's index: its address gives the index,
// which is no picture and is left out, and the index stays where it is, for
// the next start without the server.
void TestBannerDataCache::entryNamedAsTheIndex()
{
    Server server;
    server.offerAll();
    const QByteArray index = indexDocument({{QStringLiteral("index_de.json")}, {QStringLiteral("a.jpg")}});
    server.offer(QStringLiteral("de"), index);
    server.serve(QStringLiteral("a.jpg"));
    const QString indexPath = cacheDir(QStringLiteral("de")) + QStringLiteral("/index_de.json");
    BannerImageList first;
    {
        const RunLog log;
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(runWaitMs));
        first = cache.data(QStringLiteral("de"));
        QCOMPARE(shown(first), QStringList({"a.jpg " + Entry().link}));
        QVERIFY(log.logged(QStringLiteral("Leave out banner index_de.json : it does not decode")));
    }
    QFile stored(indexPath);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), index);

    CommonUtils::writeSetting("Banner/serverUrl", QStringLiteral("https://127.0.0.1:1/srv"));
    const RunLog log;
    BannerDataCache cache;
    QVERIFY(log.waitForRuns(1));
    QVERIFY2(log.finished(), qPrintable(log.capture.messages().join(QLatin1Char('\n'))));
    QCOMPARE(cache.data(QStringLiteral("de")), first);
    QVERIFY(QFileInfo(indexPath).isFile());
}

void TestBannerDataCache::shortDisplayTime_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("shown");
    // 500 ms of cross-fade and a second of the banner itself at least.
    QTest::newRow("1 ms") << 1 << 8000;
    QTest::newRow("1499 ms") << 1499 << 8000;
    QTest::newRow("1500 ms") << 1500 << 1500;
    QTest::newRow("a day") << 86400000 << 86400000;
}

void TestBannerDataCache::shortDisplayTime()
{
    QFETCH(int, listed);
    QFETCH(int, shown);
    Server server;
    server.offerAll({{QStringLiteral("a.jpg"), Entry().link, listed}, {QStringLiteral("b.jpg")}});
    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(runWaitMs));
    const BannerImageList records = cache.data(QStringLiteral("en"));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].displayTimeMs, qint64(shown));
    QCOMPARE(records[1].displayTimeMs, qint64(8000));
    QCOMPARE(log.logged(QStringLiteral("Banner a.jpg would stay %1 ms").arg(listed)), shown != listed);
}

// The index of "de" cannot be had: offline with none stored, or with what
// is no index stored in its place, which is passed over at once. "de" keeps
// what it held (here nothing) and the other languages show theirs; a run
// that had no index at all changes nothing. Neither removes a picture, not
// even one no index lists.
void TestBannerDataCache::languageWithoutIndex_data()
{
    QTest::addColumn<QString>("serverUrl");
    QTest::addColumn<bool>("storedBefore"); // by an earlier run
    QTest::addColumn<QByteArray>("indexOfDe"); // then in its place, as replaceFile() takes it

    // Anyone on the way could answer http: the built-in server is asked.
    QTest::newRow("http base") << QStringLiteral("http://127.0.0.1:%1/srv") << false << QByteArray();
    QTest::newRow("offline, empty folder") << QStringLiteral("https://127.0.0.1:1/srv") << false << QByteArray();
    const QString offline = QStringLiteral("https://127.0.0.1:1/srv");
    QTest::newRow("offline, no index of de") << offline << true << QByteArray();
    QTest::newRow("offline, the index of de not valid")
        << offline << true << QByteArray("{\"version\": \"1.0\", \"images\": [");
    QTest::newRow("offline, a FIFO as the index of de") << offline << true << QByteArray("FIFO");
    QTest::newRow("offline, a folder as the index of de") << offline << true << QByteArray("folder");
    QTest::newRow("offline, a sparse 2 GiB index of de") << offline << true << QByteArray("2 GiB");
}

void TestBannerDataCache::languageWithoutIndex()
{
    QFETCH(QString, serverUrl);
    QFETCH(bool, storedBefore);
    QFETCH(QByteArray, indexOfDe);

    Server server;
    server.offerAll({{QStringLiteral("first.jpg")}});
    BannerImageList earlier;
    if (storedBefore) {
        {
            BannerDataCache cache;
            QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
            QVERIFY(changed.wait(runWaitMs));
            earlier = cache.data(QStringLiteral("en"));
        }
        QVERIFY(replaceFile(cacheDir(QStringLiteral("de")) + QStringLiteral("/index_de.json"), indexOfDe));
    }
    const int asked = int(server.https.requests().size());
    CommonUtils::writeSetting("Banner/serverUrl",
                              serverUrl.contains(QLatin1String("%1")) ? serverUrl.arg(server.https.port()) : serverUrl);
    QVERIFY(writeFile(pictureDir() + QStringLiteral("/stale.jpg"), pictureBytes(QStringLiteral("stale.jpg"))));

    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(log.waitForRuns(1));
    QCOMPARE(cache.data(QStringLiteral("de")), BannerImageList());
    for (const char *language : {"en", "fr"})
        QCOMPARE(cache.data(QString::fromLatin1(language)), earlier);
    QCOMPARE(changed.size(), storedBefore ? 1 : 0);
    QVERIFY2(log.logged(QStringLiteral("Banners of \"de\" stay as they are: no index to be had")),
             qPrintable(log.capture.messages(QtWarningMsg).join(QLatin1Char('\n'))));
    QCOMPARE(server.https.requests().size(), asked);
    QCOMPARE(storedPictures(), storedBefore ? QStringList({"first.jpg", "stale.jpg"}) : QStringList({"stale.jpg"}));
}

void TestBannerDataCache::laterRuns()
{
    Server server;
    server.offerAll({{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg")}});
    RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(runWaitMs));
    const BannerImageList first = cache.data(QStringLiteral("en"));
    const int pictures = int(server.pictureRequests().size());

    // The same indexes: no picture is looked at, nothing is announced.
    log.capture.clear();
    syncAgain(cache);
    QVERIFY(log.waitForRuns(1));
    QVERIFY(log.finished());
    QCOMPARE(log.capture.count(QStringLiteral("Server has same index for")), 3);
    QCOMPARE(log.capture.count(QStringLiteral("Use cached")), 0);
    QCOMPARE(server.pictureRequests().size(), pictures);
    QCOMPARE(changed.size(), 1);

    // Only a display time changes: the pictures are the stored ones.
    log.capture.clear();
    server.offer(QStringLiteral("en"),
                 indexDocument({{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg"), Entry().link, 9000}}));
    syncAgain(cache);
    QVERIFY(changed.wait(runWaitMs));
    QCOMPARE(log.capture.count(QStringLiteral("Use cached")), 2);
    QCOMPARE(server.pictureRequests().size(), pictures);
    BannerImageList expected = first;
    expected[1].displayTimeMs = 9000;
    QCOMPARE(cache.data(QStringLiteral("en")), expected);
}

// A picture that leaves every index goes once a run has finished; the ones
// still listed stay, and are not asked for again.
void TestBannerDataCache::picturesNoIndexNamesAreRemoved()
{
    Server server;
    server.offerAll({{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg")}});
    server.serve(QStringLiteral("c.jpg"));
    RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(runWaitMs));
    QCOMPARE(storedPictures(), QStringList({"a.jpg", "b.jpg"}));

    // b.jpg stays while one language still lists it.
    server.offer(QStringLiteral("de"), indexDocument({{QStringLiteral("a.jpg")}, {QStringLiteral("c.jpg")}}));
    server.offer(QStringLiteral("en"), indexDocument({{QStringLiteral("a.jpg")}, {QStringLiteral("c.jpg")}}));
    log.capture.clear();
    syncAgain(cache);
    QVERIFY(log.waitForRuns(1));
    QVERIFY(log.finished());
    QCOMPARE(storedPictures(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));

    server.offer(QStringLiteral("fr"), indexDocument({{QStringLiteral("c.jpg")}}));
    log.capture.clear();
    syncAgain(cache);
    QVERIFY(log.waitForRuns(1));
    QVERIFY(log.finished());
    QCOMPARE(storedPictures(), QStringList({"a.jpg", "c.jpg"}));
    QCOMPARE(server.pictureRequests(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
    const QString link = Entry().link;
    QCOMPARE(shown(cache.data(QStringLiteral("de"))), QStringList({"a.jpg " + link, "c.jpg " + link}));
    QCOMPARE(shown(cache.data(QStringLiteral("fr"))), QStringList({"c.jpg " + link}));
}

void TestBannerDataCache::offlineStartKeepsTheLastGoodData()
{
    BannerImageList earlier;
    {
        Server server;
        server.offerAll({{QStringLiteral("a.jpg")}});
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(runWaitMs));
        earlier = cache.data(QStringLiteral("fr"));
    }
    CommonUtils::writeSetting("Banner/serverUrl", QStringLiteral("https://127.0.0.1:1/srv"));
    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY2(changed.wait(runWaitMs), qPrintable(log.capture.messages().join(QLatin1Char('\n'))));
    QCOMPARE(cache.data(QStringLiteral("fr")), earlier);
    QCOMPARE(log.capture.messages(QtWarningMsg).filter(QStringLiteral("failed. Trying to use cache")).size(), 3);
}

// Earlier versions kept each language's pictures in its own folder, named
// after the address's last part: without the server they are still shown,
// each taken over once (one beyond the view's cap as its smaller copy); the first run
// that succeeds leaves only the indexes there.
void TestBannerDataCache::offlineStartOverAnEarlierVersionsFolders()
{
    const QByteArray huge = hugePng(8100);
    for (const char *code : {"de", "en", "fr"}) {
        const QString dir = cacheDir(QString::fromLatin1(code));
        QVERIFY(writeFile(dir + QStringLiteral("/index_%1.json").arg(QLatin1String(code)),
                          indexDocument({{QStringLiteral("2026/a.jpg")}, {QStringLiteral("huge.png")}})));
        QVERIFY(writeFile(dir + QStringLiteral("/a.jpg"), pictureBytes(QStringLiteral("2026/a.jpg"))));
        QVERIFY(writeFile(dir + QStringLiteral("/huge.png"), huge));
        QVERIFY(writeFile(dir + QStringLiteral("/old.jpg"), pictureBytes(QStringLiteral("old.jpg"))));
    }
    CommonUtils::writeSetting("Banner/serverUrl", QStringLiteral("https://127.0.0.1:1/srv"));
    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(runWaitMs));
    for (const char *code : {"de", "en", "fr"}) {
        const QString language = QString::fromLatin1(code);
        const BannerImageList records = cache.data(language);
        QCOMPARE(records.size(), 2);
        QCOMPARE(shown({records.first()}), QStringList({"2026/a.jpg " + Entry().link}));
        QCOMPARE(storedSize(records.last()), QSize(2048, 2048));
        QCOMPARE(QDir(cacheDir(language)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("index_%1.json").arg(language)}));
    }
    QVERIFY(log.capture.messages(QtWarningMsg).filter(QStringLiteral("Leave out")).isEmpty());
    QCOMPARE(storedPictures(), QStringList({"", "2026/a.jpg"}));
}

void TestBannerDataCache::refusedIndexUsesTheStoredOne()
{
    Server server;
    server.offerAll({{QStringLiteral("a.jpg")}});
    BannerImageList earlier;
    {
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(runWaitMs));
        earlier = cache.data(QStringLiteral("de"));
    }
    server.offer(QStringLiteral("de"), "{\"version\": \"1.0\", \"images\": [");
    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(runWaitMs));
    QCOMPARE(cache.data(QStringLiteral("de")), earlier);
    // The refused download did not replace the stored index.
    QFile index(cacheDir(QStringLiteral("de")) + QStringLiteral("/index_de.json"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    QCOMPARE(index.readAll(), indexDocument({{QStringLiteral("a.jpg")}}));
}

// A run that cannot write keeps the stored index and pictures whole and
// leaves nothing beside them: the picture it could not store is left out,
// with the cause, and the next run with room stores it and the new index.
void TestBannerDataCache::fullDiskKeepsTheStoredFiles()
{
    Server server;
    server.offerAll({{QStringLiteral("a.jpg")}});
    {
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(runWaitMs));
    }
    const QString index = cacheDir(QStringLiteral("en")) + QStringLiteral("/index_en.json");
    const QByteArray storedIndex = readFile(index);
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QStringList storedFiles = QDir(pictureDir()).entryList(everything);
    const QList<Entry> two {{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg")}};
    server.offerAll(two);

    const RunLog log;
    std::optional<FileSizeLimit> full;
    full.emplace(16);
    QVERIFY(full->held());
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(log.waitForRuns(1));
    full.reset();
    QVERIFY(log.finished());
    QCOMPARE(readFile(index), storedIndex);
    QCOMPARE(QDir(pictureDir()).entryList(everything), storedFiles);
    QCOMPARE(QDir(cacheDir(QStringLiteral("en"))).entryList(everything), QStringList({"index_en.json"}));
    const QString link = Entry().link;
    QCOMPARE(shown(cache.data(QStringLiteral("en"))), QStringList({"a.jpg " + link}));
    QVERIFY(log.logged(QStringLiteral("Cannot write \"%1\" \"cannot write it: File too large\"").arg(index)));
    // Each language's index, and the new picture each tried in turn.
    QCOMPARE(log.capture.messages(QtWarningMsg).filter(QStringLiteral("cannot write it: File too large")).size(), 6);

    syncAgain(cache);
    QVERIFY(changed.wait(runWaitMs));
    QCOMPARE(shown(cache.data(QStringLiteral("en"))), QStringList({"a.jpg " + link, "b.jpg " + link}));
    QCOMPARE(readFile(index), indexDocument(two));
    QCOMPARE(storedPictures(), QStringList({"a.jpg", "b.jpg"}));
}

// A banner folder nobody may write (0555), which its user made read-only,
// takes no folder, for root too: the run leaves everything as it is and
// says why, and once the folder is writable again the next run stores the
// banners, in folders of the user's alone.
void TestBannerDataCache::readOnlyBannerFolderTakesNoFolder()
{
    Server server;
    server.offerAll();
    const QString banner = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/banner");
    const QByteArray bannerName = QFile::encodeName(banner);
    QVERIFY(QDir().mkpath(banner));
    QCOMPARE(::chmod(bannerName.constData(), 0555), 0);
    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    const bool ran = log.waitForRuns(1);
    const QStringList made = QDir(banner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    struct stat status {};
    ::stat(bannerName.constData(), &status);
    QCOMPARE(::chmod(bannerName.constData(), 0755), 0);
    QVERIFY(ran);
    QCOMPARE(made, QStringList());
    QCOMPARE(status.st_mode & 07777, mode_t(0555));
    for (const char *language : {"de", "en", "fr"})
        QVERIFY(log.logged(QStringLiteral("Banners of \"%1\" stay as they are: cannot make the folder %2/%1 - %2 is "
                                          "read-only")
                               .arg(QLatin1String(language), banner)));
    QCOMPARE(cache.data(QStringLiteral("en")), BannerImageList());

    syncAgain(cache);
    QVERIFY(changed.wait(runWaitMs));
    QCOMPARE(shown(cache.data(QStringLiteral("en"))), QStringList({"own.jpg " + Entry().link}));
    for (const QString &folder : {cacheDir(QStringLiteral("en")), pictureDir()}) {
        QVERIFY(::stat(QFile::encodeName(folder).constData(), &status) == 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
    }
}

// What saves killed during their replace left in the cache's folders goes
// before the first run, without the server; a file of any other name stays.
void TestBannerDataCache::leftoversOfKilledSavesGoAtStart()
{
    const QString leftIndex = cacheDir(QStringLiteral("en")) + QStringLiteral("/.index_en.json.tvsave-Ab12Cd");
    const QString leftPicture = pictureDir() + QStringLiteral("/.0a1b2c3d4e5f60718293a4b5c6d7e8f9.png.tvsave-Xy98Zw");
    const QString other = cacheDir(QStringLiteral("en")) + QStringLiteral("/index_en.json.old");
    for (const QString &path : {leftIndex, leftPicture, other})
        QVERIFY(writeFile(path, "a copy"));
    CommonUtils::writeSetting("Banner/serverUrl", QStringLiteral("https://127.0.0.1:1/srv"));
    LogCapture removals("common.savefile");
    const RunLog log;
    BannerDataCache cache;
    QVERIFY(!QFile::exists(leftIndex));
    QVERIFY(!QFile::exists(leftPicture));
    QCOMPARE(removals.messages().size(), 2);
    QVERIFY(log.waitForRuns(1));
    QCOMPARE(readFile(other), QByteArray("a copy"));
}

void TestBannerDataCache::languageFolderSwappedDuringARun_data()
{
    swapRows();
}

// A language's folder swapped for another user's once its turn has judged
// it, while the index is asked for: the download fails and the index stored
// in the folder judged is read, not theirs, and nothing of theirs is
// removed once the run is done.
void TestBannerDataCache::languageFolderSwappedDuringARun()
{
    QFETCH(bool, link);
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    Server server;
    server.offerAll({{QStringLiteral("a.jpg")}});
    server.serve(QStringLiteral("theirs.jpg"));
    BannerImageList earlier;
    {
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(runWaitMs));
        earlier = cache.data(QStringLiteral("en"));
    }
    // Their index lists a picture of theirs; their old.jpg is a file an
    // earlier version would have left there.
    QVERIFY(makeTheirFolder(theirFolder(), {{QStringLiteral("index_en.json"), indexDocument({{QStringLiteral("theirs.jpg")}})},
                                            {QStringLiteral("old.jpg"), pictureBytes(QStringLiteral("old.jpg"))}}));
    const QStringList before = TestSupport::folderListing(theirFolder());
    const QByteArray index = Server::path(QStringLiteral("index_en.json"));
    server.https.route(index, HttpsTestServer::held(HttpsTestServer::status(404)));
    const RunLog log;
    const auto cache = runWithFolderSwapped(server, index, cacheDir(QStringLiteral("en")), link, log);
    QVERIFY(cache);
    QVERIFY2(log.finished(), qPrintable(log.capture.messages().join(QLatin1Char('\n'))));
    QCOMPARE(shown(cache->data(QStringLiteral("en"))), shown(earlier));
    QCOMPARE(server.https.count(QString::fromLatin1(Server::path(QStringLiteral("theirs.jpg")))), 0);
    QCOMPARE(TestSupport::folderListing(theirFolder()), before);
}

void TestBannerDataCache::pictureFolderSwappedBeforeTheRemoval_data()
{
    swapRows();
}

// The picture folder swapped for another user's after the last language's
// turn judged it: that turn uses the folder it judged, and the removal of
// what no banner shows, which judges the folder again, removes nothing of
// theirs, not even files named as the cache names its own.
void TestBannerDataCache::pictureFolderSwappedBeforeTheRemoval()
{
    QFETCH(bool, link);
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    Server server;
    server.offerAll({{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg")}});
    {
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(runWaitMs));
    }
    QMap<QString, QByteArray> files {{QStringLiteral("other.png"), pictureBytes(QStringLiteral("other.png"))}};
    for (const QString &name : QDir(pictureDir()).entryList(QDir::Files))
        files.insert(name, pictureBytes(QStringLiteral("theirs/") + name));
    QCOMPARE(files.size(), 3);
    QVERIFY(makeTheirFolder(theirFolder(), files));
    const QStringList before = TestSupport::folderListing(theirFolder());
    // b.jpg is no banner's any more: a run that had every index removes it.
    server.offerAll({{QStringLiteral("a.jpg")}});
    const QByteArray index = Server::path(QStringLiteral("index_fr.json"));
    server.https.route(index, HttpsTestServer::held(HttpsTestServer::ok(indexDocument({{QStringLiteral("a.jpg")}}))));
    const RunLog log;
    const auto cache = runWithFolderSwapped(server, index, pictureDir(), link, log);
    QVERIFY(cache);
    QVERIFY2(log.finished(), qPrintable(log.capture.messages().join(QLatin1Char('\n'))));
    QCOMPARE(TestSupport::folderListing(theirFolder()), before);
    QCOMPARE(shown(cache->data(QStringLiteral("fr"))), QStringList({"a.jpg " + Entry().link}));
    QVERIFY(log.logged(QStringLiteral("Nothing is removed from the banner folder %1").arg(pictureDir())));
}

void TestBannerDataCache::heldPicturesAreReadThroughTheJudgedFolder_data()
{
    swapRows();
}

// The banner view reads a held banner's picture through the picture folder
// the run judged: the folder swapped for another user's since, the user's
// own picture is read still, never theirs of the same name.
void TestBannerDataCache::heldPicturesAreReadThroughTheJudgedFolder()
{
    QFETCH(bool, link);
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    Server server;
    server.offerAll({{QStringLiteral("a.jpg")}});
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(runWaitMs));
    const QString shownFile = cache.data(QStringLiteral("en")).value(0).imageSource.toLocalFile();
    QVERIFY(!shownFile.isEmpty());
    QVERIFY(makeTheirFolder(theirFolder(), {{QFileInfo(shownFile).fileName(), pictureBytes(QStringLiteral("theirs"))}}));
    QVERIFY(swapIn(pictureDir(), theirFolder(), link));
    const auto back = qScopeGuard([link] { swapBack(pictureDir(), theirFolder(), link); });
    QFile file;
    const std::optional<CommonUtils::RegularFileRead> read = AssetsStorage::KeptFolders::open(shownFile, 1 << 20, file);
    QVERIFY(read);
    QVERIFY2(*read, qPrintable(read->error));
    QCOMPARE(file.readAll(), pictureBytes(QStringLiteral("a.jpg")));
}

void TestBannerDataCache::builtInData()
{
    for (const QString &language :
         {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("it")}) {
        const BannerImageList builtIn = BannerDataCache::builtInData(language);
        QCOMPARE(builtIn.size(), 1);
        const QString code = language == u"it" ? QStringLiteral("en") : language;
        QCOMPARE(builtIn[0].imageSource, QUrl(QStringLiteral("qrc:/qt/qml/Nv/Banner/assets/discord_%1.jpg").arg(code)));
        QCOMPARE(builtIn[0].displayTimeMs, qint64(86400000));
        QCOMPARE(builtIn[0].targetUrl.scheme(), QStringLiteral("https"));
        QVERIFY(!builtIn[0].targetUrl.host().isEmpty());
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], StoreLargePictureAlone) == 0)
        return storeLargePictureAlone();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestBannerDataCache test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_bannerdatacache.moc"
