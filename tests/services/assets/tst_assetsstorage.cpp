#include "AssetsTestSupport.h"
#include "common/FileSizeLimit.h"
#include "common/BytesRead.h"
#include "common/LogCapture.h"
#include "common/PeakMemory.h"
#include "common/RenameFlagsRefused.h"
#include "common/TestGif.h"
#include "common/TestPictures.h"

#include "services/assets/ImageUtils.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/PictureSource.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent>
#include <QtEndian>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace AssetsStorage;
using AssetsTest::picture;

namespace {

// Quality 100 writes a lossless WebP.
QByteArray imageBytes(const QImage &image, const char *format = "webp", int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QByteArray webpBytes(const QImage &image)
{
    return imageBytes(image);
}

QByteArray progressiveJpeg(const QImage &image)
{
    return imageBytes(image, "jpeg", -1, true);
}

// A picture with red and blue side strips (a tenth of the width each), a
// green middle and white top and bottom rows.
QImage stripedPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter p(&image);
    const int strip = size.width() / 10;
    p.fillRect(0, 0, strip, size.height(), Qt::red);
    p.fillRect(size.width() - strip, 0, strip, size.height(), Qt::blue);
    const int band = qMax(1, size.height() / 25);
    p.fillRect(strip, 0, size.width() - 2 * strip, band, Qt::white);
    p.fillRect(strip, size.height() - band, size.width() - 2 * strip, band, Qt::white);
    return image;
}

bool isUuidAssetName(const QString &name, const QString &tail)
{
    return name.size() == 36 + tail.size() && name.endsWith(tail) && !QUuid::fromString(name.left(36)).isNull();
}

// A store whose preview files cannot be written: a folder stands where each
// preview would go.
class BlockedPreviewStore : public NumpadAssetsStorage
{
public:
    using NumpadAssetsStorage::NumpadAssetsStorage;
    ~BlockedPreviewStore() override { waitForTasks(); }

    std::unique_ptr<Source> pickedSource(const QUrl &externalUrl) override
    {
        return std::make_unique<Blocked>(*this, NumpadAssetsStorage::pickedSource(externalUrl));
    }
    std::unique_ptr<Source> importedSource(const QByteArray &data) override
    {
        return std::make_unique<Blocked>(*this, NumpadAssetsStorage::importedSource(data));
    }

private:
    class Blocked : public Source
    {
    public:
        Blocked(const IAssetsStorage &store, std::unique_ptr<Source> source)
            : m_store(store)
            , m_source(std::move(source))
        {
        }
        QByteArray hash() override { return m_source->hash(); }
        std::optional<QUrl> storeAsset(const QUrl &assetUrl) override { return m_source->storeAsset(assetUrl); }
        std::optional<QUrl> storePreview(const QUrl &assetUrl) override
        {
            QDir().mkpath(m_store.previewUrl(assetUrl).toLocalFile() + QStringLiteral("/inside"));
            return m_source->storePreview(assetUrl);
        }

    private:
        const IAssetsStorage &m_store;
        const std::unique_ptr<Source> m_source;
    };
};

// Keeps nothing on disk and hashes nothing: its imports spend their time in
// the catalogue, so that concurrent ones meet there.
class InstantStore : public IAssetsStorage
{
public:
    using IAssetsStorage::IAssetsStorage;
    ~InstantStore() override { waitForTasks(); }

    bool hasPreviews() const override { return false; }
    QList<QUrl> builtInAssets() const override { return {}; }
    QStringList nameFilters() const override { return {}; }
    QByteArray assetHash(const QUrl &) const override { return {}; }
    QByteArray dataHash(const QByteArray &data) const override { return data; }
    QByteArray fileHash(const QUrl &) const override { return {}; }
    bool isValid(const QUrl &) const override { return false; }
    std::optional<QUrl> storeAsset(const QByteArray &, const QUrl &assetUrl) override { return assetUrl; }
    std::optional<QUrl> storeAsset(const QUrl &) override { return std::nullopt; }
    std::optional<QUrl> storePreview(const QByteArray &, const QUrl &) override { return std::nullopt; }
    std::optional<QUrl> storePreview(const QUrl &, const QUrl &) override { return std::nullopt; }
};

} // namespace

class TestAssetsStorage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AssetsTest::Folders> m_folders;

    std::unique_ptr<NumpadAssetsStorage> readyStore()
    {
        auto store = std::make_unique<NumpadAssetsStorage>(m_folders->store.path(), nullptr);
        if (!AssetsTest::waitReady(*store))
            qFatal("store did not become ready");
        return store;
    }

    // A ready store of either kind, in the test's folder.
    std::unique_ptr<ImageAssetsStorage> readyStore(bool mediaDock)
    {
        std::unique_ptr<ImageAssetsStorage> store;
        if (mediaDock)
            store = std::make_unique<MediaDockAssetsStorage>(m_folders->store.path(), nullptr);
        else
            store = std::make_unique<NumpadAssetsStorage>(m_folders->store.path(), nullptr);
        if (!AssetsTest::waitReady(*store))
            qFatal("store did not become ready");
        return store;
    }

    // What assetAdded told of `source` added to `store`: the asset and
    // whether it was there already; nothing if it told nothing.
    static QVariantList added(IAssetsStorage &store, const QUrl &source)
    {
        QSignalSpy spy(&store, &IAssetsStorage::assetAdded);
        store.addAsset(source);
        return spy.wait(AssetsTest::taskWaitMs) ? spy.at(0) : QVariantList();
    }

private slots:
    void init()
    {
        m_folders = std::make_unique<AssetsTest::Folders>();
        QVERIFY(m_folders->root.isValid());
    }

    // The size a picture is stored at covers the store's and keeps its
    // shape within the longest side, however far wide or tall the picture:
    // its cover may pass the range of an int before that bound.
    void coveringSizeKeepsTheShapeWithinTheBound_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("covering");
        QTest::newRow("smaller, the dock's") << QSize(120, 90) << QSize(480, 360) << QSize(480, 360);
        QTest::newRow("wide, the dock's") << QSize(1600, 400) << QSize(480, 360) << QSize(1440, 360);
        QTest::newRow("tall, past the bound") << QSize(400, 1600) << QSize(1024, 1024) << QSize(512, 2048);
        QTest::newRow("far wide, a thin line") << QSize(16776964, 2) << QSize(480, 360) << QSize(2048, 1);
        QTest::newRow("far tall, a thin line") << QSize(2, 16776964) << QSize(480, 360) << QSize(1, 2048);
        QTest::newRow("the widest an int holds") << QSize(2147483647, 1) << QSize(1024, 1024) << QSize(2048, 1);
        QTest::newRow("empty") << QSize(0, 10) << QSize(480, 360) << QSize();
    }
    void coveringSizeKeepsTheShapeWithinTheBound()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, size);
        QFETCH(QSize, covering);
        QCOMPARE(coveringSize(source, size, kMaxStoredSide), covering);
    }

    void webpIsReadAndWritten()
    {
        QVERIFY2(QImageReader::supportedImageFormats().contains("webp"), "the Qt image-formats plug-ins are missing");
        QVERIFY(QImageWriter::supportedImageFormats().contains("webp"));
        const QImage source = picture(QSize(64, 48), 1);
        const QImage back = QImage::fromData(webpBytes(source), "webp");
        QCOMPARE(back.size(), source.size());
    }

    // The older names get the suffix, never over a file that has it, so too
    // where the file system refuses renameat2's flags, and links as well.
    void startUpMigratesAndLoads_data()
    {
        QTest::addColumn<int>("refused"); // 0: renameat2's flags taken, 1: refused, 2: links refused too
        QTest::newRow("renames with flags") << 0;
        QTest::newRow("no rename flags") << 1;
        QTest::newRow("no rename flags nor links") << 2;
    }

    void startUpMigratesAndLoads()
    {
        QFETCH(int, refused);
        QVERIFY(m_folders->store.mkpath(QStringLiteral(".")));
        AssetsTest::writeBytes(m_folders->store, QStringLiteral("a"), webpBytes(picture(QSize(64, 64), 1)));
        AssetsTest::writeBytes(m_folders->store, QStringLiteral("a_preview"), webpBytes(picture(QSize(14, 14), 1)));
        AssetsTest::save(m_folders->store, QStringLiteral("b.png"), picture(QSize(64, 64), 2));
        const QByteArray current = webpBytes(picture(QSize(64, 64), 3));
        AssetsTest::writeBytes(m_folders->store, QStringLiteral("c"), "older");
        AssetsTest::writeBytes(m_folders->store, QStringLiteral("c.tvasset"), current);

        std::optional<RenameFlags::Refused> fileSystem(std::in_place, refused);
        LogCapture log("assets_storage.storage");
        NumpadAssetsStorage store(m_folders->store.path(), nullptr);
        QSignalSpy ready(&store, &IAssetsStorage::assetsReady);
        QVERIFY(!store.isReady());
        QVERIFY(ready.wait(AssetsTest::taskWaitMs));
        AssetsTest::settle();
        QCOMPARE(ready.count(), 1);
        fileSystem.reset();
        if (refused > 0)
            QVERIFY(RenameFlags::refusedCalls > 0);

        QCOMPARE(AssetsTest::files(m_folders->store),
                 QStringList({QStringLiteral("a.tvasset"), QStringLiteral("a_preview.tvasset"), QStringLiteral("b.png"),
                              QStringLiteral("c"), QStringLiteral("c.tvasset")}));
        const auto bytesOf = [&](const QString &name) {
            return AssetsTest::readBytes(QUrl::fromLocalFile(m_folders->store.absoluteFilePath(name)));
        };
        QCOMPARE(bytesOf(QStringLiteral("c")), QByteArray("older"));
        QCOMPARE(bytesOf(QStringLiteral("c.tvasset")), current);
        QVERIFY2(log.warnings().contains(QStringLiteral("assets_storage.storage: Failed to migrate asset %1")
                                             .arg(m_folders->store.absoluteFilePath(QStringLiteral("c")))),
                 qPrintable(log.warnings().join(u'\n')));
        const QList<QUrl> assets = store.assets();
        QVERIFY(assets.contains(QUrl::fromLocalFile(m_folders->store.absoluteFilePath(QStringLiteral("a.tvasset")))));
        QVERIFY(assets.contains(QUrl::fromLocalFile(m_folders->store.absoluteFilePath(QStringLiteral("b.png")))));
        QVERIFY(!store.contains(QUrl::fromLocalFile(m_folders->store.absoluteFilePath(QStringLiteral("a_preview.tvasset")))));
    }

    // What the folder holds that is no picture of ours neither holds the
    // start nor joins the pictures: a link to a device or a FIFO is left
    // out, a sparse file of 2 GB is listed unread, as any file that does not
    // decode. What a killed save left is removed; a user's file stays.
    void startUpReadsOnlyWhatCanBeAPicture()
    {
        QVERIFY(m_folders->store.mkpath(QStringLiteral(".")));
        const QDir &store = m_folders->store;
        AssetsTest::writeBytes(store, QStringLiteral("a.tvasset"), webpBytes(picture(QSize(64, 64), 1)));
        AssetsTest::writeBytes(store, QStringLiteral("a_preview.tvasset"), webpBytes(picture(QSize(14, 14), 1)));
        AssetsTest::writeBytes(store, QStringLiteral(".a.tvasset.tvsave-AbCdEf"), "cut");
        AssetsTest::writeBytes(store, QStringLiteral(".a.tvasset.tvsave-mine"), "the user's");
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), store.absoluteFilePath(QStringLiteral("zero.tvasset"))));
        const QString pipe = m_folders->sources.absoluteFilePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, store.absoluteFilePath(QStringLiteral("fifo.tvasset"))));
        QFile sparse(store.absoluteFilePath(QStringLiteral("sparse.tvasset")));
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(2ll * 1024 * 1024 * 1024));
        sparse.close();

        LogCapture log({QStringLiteral("assets_storage.storage"), QStringLiteral("assets_storage.image")});
        NumpadAssetsStorage reading(store.path(), nullptr);
        QVERIFY(AssetsTest::waitReady(reading));
        QList<QUrl> assets = reading.assets();
        std::sort(assets.begin(), assets.end());
        QCOMPARE(assets, QList<QUrl>({QUrl::fromLocalFile(store.absoluteFilePath(QStringLiteral("a.tvasset"))),
                                      QUrl::fromLocalFile(store.absoluteFilePath(QStringLiteral("sparse.tvasset")))}));
        const QStringList warnings = log.warnings();
        for (const QString &name : {QStringLiteral("zero.tvasset"), QStringLiteral("fifo.tvasset")}) {
            const QString line = QStringLiteral("assets_storage.storage: Left out of the stored pictures: %1 - it is not a regular file")
                                         .arg(store.absoluteFilePath(name));
            QVERIFY2(warnings.contains(line), qPrintable(warnings.join(u'\n')));
        }
        QVERIFY(warnings.contains(QStringLiteral("assets_storage.image: Cannot read the picture %1 - larger than %2 bytes")
                                          .arg(store.absoluteFilePath(QStringLiteral("sparse.tvasset")))
                                          .arg(pictureFileBound(ImageAssetsStorage::kMaxFilePixelBytes))));
        QVERIFY(!QFile::exists(store.absoluteFilePath(QStringLiteral(".a.tvasset.tvsave-AbCdEf"))));
        QVERIFY(QFile::exists(store.absoluteFilePath(QStringLiteral(".a.tvasset.tvsave-mine"))));
    }

    // A full disk stores nothing: no cut picture, no preview, and the
    // pictures stored stay.
    void fullDiskStoresNothing()
    {
        auto store = readyStore();
        const QStringList before = m_folders->store.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        IAssetsStorage::ImportResult imported;
        {
            const FileSizeLimit limit(1024);
            QVERIFY(limit.held());
            LogCapture log("assets_storage.image");
            imported = store->importAsset(webpBytes(picture(QSize(700, 500), 21)));
            QVERIFY(!log.messages().filter(QStringLiteral("Cannot save the picture ")).isEmpty());
        }
        QVERIFY(imported.url.isEmpty());
        QVERIFY(store->assets().isEmpty());
        QCOMPARE(m_folders->store.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QVERIFY(!store->importAsset(webpBytes(picture(QSize(700, 500), 21))).url.isEmpty());
    }

    // A file where the store's folder should be (unwritable for root too):
    // the store starts empty with a warning and stores again once the
    // folder can be made.
    void unwritableFolderAtStartUp()
    {
        QVERIFY(QDir().mkpath(QFileInfo(m_folders->store.path()).absolutePath()));
        QFile blocker(m_folders->store.path());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        LogCapture log("assets_storage.storage");
        NumpadAssetsStorage store(m_folders->store.path(), nullptr);
        QVERIFY(AssetsTest::waitReady(store));
        QVERIFY(store.assets().isEmpty());
        QVERIFY(log.lines().contains(QStringLiteral("assets_storage.storage: Failed to create storage dir, no stored assets: ")
                                     + m_folders->store.path()));
        QVERIFY(blocker.remove());
        QSignalSpy added(&store, &IAssetsStorage::assetAdded);
        store.addAsset(AssetsTest::save(m_folders->sources, QStringLiteral("later.png"), picture(QSize(64, 64), 3)));
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        QCOMPARE(store.assets().size(), 1);
        QVERIFY(QFile::exists(store.assets().first().toLocalFile()));
    }

    void addFitsPictureAndPreview_data()
    {
        QTest::addColumn<bool>("mediaDock");
        QTest::addColumn<QSize>("sourceSize");
        QTest::addColumn<QSize>("assetSize");
        QTest::addColumn<QSize>("previewSize");
        // The asset the whole picture covering the store's size, the preview
        // its middle.
        QTest::newRow("media dock, 1920 x 1080") << true << QSize(1920, 1080) << QSize(853, 480) << QSize(187, 140);
        QTest::newRow("numpad, 100 x 50") << false << QSize(100, 50) << QSize(1280, 640) << QSize(140, 140);
        QTest::newRow("media dock, 320 x 240, its own shape") << true << QSize(320, 240) << QSize(640, 480)
                                                              << QSize(187, 140);
        // Far wide or tall: the longest side at 2048.
        QTest::newRow("numpad, 2000 x 100") << false << QSize(2000, 100) << QSize(2048, 102) << QSize(140, 140);
        QTest::newRow("media dock, 100 x 2000") << true << QSize(100, 2000) << QSize(102, 2048) << QSize(187, 140);
    }
    void addFitsPictureAndPreview()
    {
        QFETCH(bool, mediaDock);
        QFETCH(QSize, sourceSize);
        QFETCH(QSize, assetSize);
        QFETCH(QSize, previewSize);
        // The asset keeps the picture's side strips and bands.
        const QUrl source = AssetsTest::save(m_folders->sources, QStringLiteral("wide.png"), stripedPicture(sourceSize));
        const std::unique_ptr<ImageAssetsStorage> store = readyStore(mediaDock);
        const QVariantList told = added(*store, source);
        QCOMPARE(told.size(), 2);
        const QUrl asset = told.at(0).toUrl();
        QCOMPARE(told.at(1).toBool(), false);
        QCOMPARE(store->assets(), QList<QUrl>({asset}));

        const QFileInfo assetFile(asset.toLocalFile());
        QCOMPARE(assetFile.absolutePath(), m_folders->store.absolutePath());
        QVERIFY2(isUuidAssetName(assetFile.fileName(), QStringLiteral(".tvasset")), qPrintable(assetFile.fileName()));
        const QString previewName = assetFile.fileName().left(36) + QStringLiteral("_preview.tvasset");
        QCOMPARE(AssetsTest::files(m_folders->store), QStringList({assetFile.fileName(), previewName}));

        QImageReader reader(asset.toLocalFile());
        QCOMPARE(reader.format(), QByteArray("webp"));
        const QImage stored = reader.read();
        QCOMPARE(stored.size(), assetSize);
        QCOMPARE(QImage(m_folders->store.absoluteFilePath(previewName)).size(), previewSize);
        const int w = assetSize.width();
        const int h = assetSize.height();
        const QPoint left(w / 40, h / 2);
        const QPoint right(w - 1 - w / 40, h / 2);
        QVERIFY(qRed(stored.pixel(left)) > 180 && qGreen(stored.pixel(left)) < 80);
        QVERIFY(qBlue(stored.pixel(right)) > 180 && qGreen(stored.pixel(right)) < 80);
        QVERIFY(qGreen(stored.pixel(w / 2, h / 2)) > 180 && qRed(stored.pixel(w / 2, h / 2)) < 80);
    }

    // A camera's picture, its pixels stored turned or mirrored with an Exif
    // orientation, is stored upright, as every viewer shows it: the asset
    // of its upright shape, each quadrant in its place, and the preview of
    // its upright middle.
    void camerasPicturesAreStoredUpright_data()
    {
        QTest::addColumn<bool>("png");
        QTest::addColumn<bool>("mediaDock");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("upright");
        QTest::addColumn<QSize>("assetSize");
        // A JPEG's Exif segment and a PNG's eXIf chunk alike.
        for (const bool png : {false, true}) {
            const auto row = [png](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(png ? "png" : "jpeg", name))) << png;
            };
            row("phone held upright (6), media dock") << true << 6 << QSize(600, 1200) << QSize(640, 1280);
            row("upside down (3), numpad") << false << 3 << QSize(200, 100) << QSize(1280, 640);
            row("turned the other way (8), numpad") << false << 8 << QSize(100, 300) << QSize(640, 1920);
            row("mirrored (2), media dock") << true << 2 << QSize(400, 300) << QSize(640, 480);
            row("mirrored and turned (5), media dock") << true << 5 << QSize(300, 600) << QSize(640, 1280);
            row("as stored (1), numpad") << false << 1 << QSize(320, 160) << QSize(1280, 640);
        }
    }
    void camerasPicturesAreStoredUpright()
    {
        QFETCH(bool, png);
        QFETCH(bool, mediaDock);
        QFETCH(int, orientation);
        QFETCH(QSize, upright);
        QFETCH(QSize, assetSize);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        const QImage picture = TestPictures::quadrants(upright, colours[0], colours[1], colours[2], colours[3]);
        const QUrl source = AssetsTest::writeBytes(
                m_folders->sources, png ? QStringLiteral("photo.png") : QStringLiteral("photo.jpg"),
                png ? TestPictures::orientedPng(picture, orientation) : TestPictures::orientedJpeg(picture, orientation));
        const std::unique_ptr<ImageAssetsStorage> store = readyStore(mediaDock);
        const QVariantList told = added(*store, source);
        QCOMPARE(told.size(), 2);
        const QString asset = told.at(0).toUrl().toLocalFile();
        const QImage stored(asset);
        const QImage preview(store->previewUrl(QUrl::fromLocalFile(asset)).toLocalFile());
        QCOMPARE(stored.size(), assetSize);
        // Lossy twice (the JPEG, then the WebP): each colour within a margin.
        const auto near = [](const QColor &got, const QColor &expected) {
            return std::abs(got.red() - expected.red()) < 40 && std::abs(got.green() - expected.green()) < 40
                   && std::abs(got.blue() - expected.blue()) < 40;
        };
        const auto checkQuadrants = [&](const QImage &image, const char *what) {
            const int w = image.width();
            const int h = image.height();
            const QPoint centres[] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
            for (int i = 0; i < 4; ++i) {
                const QColor got = image.pixelColor(centres[i]);
                QVERIFY2(near(got, colours[i]), qPrintable(QStringLiteral("%1, quadrant %2: %3, expected %4")
                                                                   .arg(QLatin1String(what))
                                                                   .arg(i)
                                                                   .arg(got.name(), colours[i].name())));
            }
        };
        checkQuadrants(stored, "asset");
        // The middle of the upright picture: its quadrants meet in the
        // preview's centre.
        checkQuadrants(preview, "preview");
    }

    // A picture of a far other shape than the store's is fitted as any other,
    // its middle kept, without first growing to millions of rows or columns.
    void farOtherShapesAreFitted_data()
    {
        QTest::addColumn<QSize>("sourceSize");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1 x 20000 for the media dock") << QSize(1, 20000) << QSize(640, 480);
        QTest::newRow("20000 x 1 for the numpad") << QSize(20000, 1) << QSize(640, 640);
        QTest::newRow("2 x 300 for a preview") << QSize(2, 300) << QSize(187, 140);
    }
    void farOtherShapesAreFitted()
    {
        QFETCH(QSize, sourceSize);
        QFETCH(QSize, size);
        QImage source(sourceSize, QImage::Format_RGB32);
        source.fill(Qt::blue);
        // Red across the middle of its long side.
        const bool wide = sourceSize.width() > sourceSize.height();
        const QPoint middle = source.rect().center();
        for (int i = -2; i <= 2; ++i) {
            for (int across = 0; across < (wide ? sourceSize.height() : sourceSize.width()); ++across)
                source.setPixel(wide ? QPoint(middle.x() + i, across) : QPoint(across, middle.y() + i), qRgb(255, 0, 0));
        }
        const QImage fitted = ImageAssetsStorage::fitImage(source, size);
        QCOMPARE(fitted.size(), size);
        QVERIFY(qRed(fitted.pixel(size.width() / 2, size.height() / 2)) > 200);
    }

    // A camera's photo, picked, is read once and held once: turned by its
    // orientation (its pixels stored a quarter round) it holds no more than
    // the same pixels untagged, the decode, and either file is read once,
    // not for each of the hash, the asset and the preview.
    void photoReadAndHeldOnce()
    {
        // Past the allocator's own bound, so that each decode is mapped
        // and let go on its own.
        const QImage stored = picture(QSize(3000, 4000), 9);
        const auto store = readyStore();
        const auto added = [&](const QString &name, int orientation, long &riseKiB, qint64 &read) {
            const QByteArray bytes = TestPictures::jpegWithSegment(stored, TestPictures::exifOrientationSegment(orientation));
            const QUrl file = AssetsTest::writeBytes(m_folders->sources, name, bytes);
            QSignalSpy told(store.get(), &IAssetsStorage::assetAdded);
            TestSupport::PeakMemory memory;
            memory.start();
            const qint64 before = TestSupport::bytesRead();
            store->addAsset(file);
            QVERIFY(told.wait(60000));
            riseKiB = memory.riseKiB();
            read = TestSupport::bytesRead() - before;
            QVERIFY2(read >= bytes.size() && read < bytes.size() * 3 / 2,
                     qPrintable(QStringLiteral("%1 of %2 bytes").arg(read).arg(bytes.size())));
        };
        long untaggedKiB = 0;
        long turnedKiB = 0;
        qint64 read = 0;
        added(QStringLiteral("untagged.jpg"), 1, untaggedKiB, read);
        added(QStringLiteral("turned.jpg"), 6, turnedKiB, read);
        qInfo("held %ld KiB for the untagged photo, %ld KiB turned", untaggedKiB, turnedKiB);
        // The decode itself, 46 MiB.
        QVERIFY(untaggedKiB > 40 * 1024);
        QVERIFY2(turnedKiB < untaggedKiB * 6 / 5, qPrintable(QString::number(turnedKiB)));
    }

    void equalContentIsRecognisedAcrossRuns()
    {
        const QImage image = picture(QSize(300, 200), 3);
        const QUrl png = AssetsTest::save(m_folders->sources, QStringLiteral("p.png"), image);
        const QUrl bmp = AssetsTest::save(m_folders->sources, QStringLiteral("p.bmp"), image, "bmp");
        QUrl stored;
        {
            auto store = readyStore();
            QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);
            store->addAsset(png);
            QVERIFY(added.wait(AssetsTest::taskWaitMs));
            stored = added.at(0).at(0).toUrl();

            store->addAsset(bmp);
            QVERIFY(added.wait(AssetsTest::taskWaitMs));
            QCOMPARE(added.at(1), QVariantList({stored, true}));
            QCOMPARE(store->assets(), QList<QUrl>({stored}));
            QCOMPARE(AssetsTest::files(m_folders->store).size(), 2);

            const IAssetsStorage::ImportResult imported = store->importAsset(AssetsTest::readBytes(stored));
            QCOMPARE(imported.alreadyExists, true);
            QCOMPARE(imported.url, stored);
            AssetsTest::settle();
            QCOMPARE(added.count(), 2);
        }
        auto restarted = readyStore();
        QCOMPARE(restarted->assets(), QList<QUrl>({stored}));
        QSignalSpy added(restarted.get(), &IAssetsStorage::assetAdded);
        restarted->addAsset(png);
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        QCOMPARE(added.at(0), QVariantList({stored, true}));
    }

    void overlappingAddsStoreBoth()
    {
        const QUrl source = AssetsTest::save(m_folders->sources, QStringLiteral("p.png"), picture(QSize(200, 200), 4));
        auto store = readyStore();
        QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);
        store->addAsset(source);
        store->addAsset(source);
        // Both tasks look the content up before either result is taken over:
        // this thread takes none until both tasks have ended.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QVERIFY(AssetsTest::files(m_folders->store).size() >= 4);
        QVERIFY(TestSupport::waitUntil([&] { return added.count() == 2; }));
        QCOMPARE(added.at(0).at(1).toBool(), false);
        QCOMPARE(added.at(1).at(1).toBool(), false);
        QCOMPARE(store->assets().size(), 2);
        const QUrl last = added.at(1).at(0).toUrl();

        store->addAsset(source);
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        QCOMPARE(added.at(2), QVariantList({last, true}));
    }

    void rejectedSources_data()
    {
        QTest::addColumn<QUrl>("source");
        QTest::newRow("missing file") << QUrl::fromLocalFile(QStringLiteral("/nonexistent/p.png"));
        QTest::newRow("folder") << QUrl::fromLocalFile(QDir::tempPath());
        QTest::newRow("a FIFO") << QUrl::fromLocalFile(
                QDir::temp().filePath(QStringLiteral("tst_assetsstorage-%1.fifo").arg(QCoreApplication::applicationPid())));
        QTest::newRow("not a local file") << QUrl(QStringLiteral("https://example.org/p.png"));
        QTest::newRow("empty") << QUrl();
    }
    void rejectedSources()
    {
        QFETCH(QUrl, source);
        const bool fifo = source.path().endsWith(QLatin1String(".fifo"));
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(source.toLocalFile()).constData(), 0600), 0);
        const auto removeFifo = qScopeGuard([&] {
            if (fifo)
                QFile::remove(source.toLocalFile());
        });
        auto store = readyStore();
        LogCapture log("assets_storage.storage");
        QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);
        store->addAsset(source);
        AssetsTest::settle();
        QCOMPARE(added.count(), 0);
        QCOMPARE(log.warnings(), QStringList({QStringLiteral("assets_storage.storage: External url is not valid: ")
                                              + source.toLocalFile()}));
    }

    // A picked file the store cannot take is refused with the reason the
    // user is told; it stores nothing and the pictures stored stay.
    void refusalsTellTheReason_data()
    {
        QTest::addColumn<bool>("dock");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QString unreadable = QStringLiteral("\"notes.png\" cannot be read as a picture.");
        const QString tooLarge =
                QStringLiteral("\"huge.png\" is too large: 10000 × 10000 pixels, at most 67 megapixels.");
        // A frame of a pixel on a screen of 10000 a side: Qt's decoder makes
        // the screen's picture.
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(Qt::red);
        const QByteArray hugeGif = TestPictures::gifOf(QList<QImage> {pixel}, QSize(10000, 10000));
        const QString gifTooLarge =
                QStringLiteral("\"huge.gif\" is too large: 10000 × 10000 pixels, at most 67 megapixels.");
        for (const bool dock : {false, true}) {
            const char *store = dock ? "dock" : "numpad";
            QTest::addRow("%s, text named .png", store) << dock << "notes.png" << QByteArray("milk, eggs\n") << unreadable;
            QTest::addRow("%s, 10000 px a side", store) << dock << "huge.png" << AssetsTest::pngHeaderOnly(10000) << tooLarge;
            QTest::addRow("%s, GIF screen of 10000 px a side", store) << dock << "huge.gif" << hugeGif << gifTooLarge;
        }
        QTest::newRow("numpad, gone before the add") << false << "notes.png" << QByteArray() << unreadable;
        // Cut short, as a download or a copy left off: their decoders would
        // fill the rest in grey or black.
        const QImage photo = picture(QSize(800, 600), 8);
        const QByteArray jpeg = TestPictures::jpegWithSegment(photo, TestPictures::exifOrientationSegment(1));
        const QList<std::pair<const char *, QByteArray>> cut{
            {"cut.jpg", jpeg},
            {"cut-progressive.jpg", progressiveJpeg(photo)},
            {"cut.png", imageBytes(photo, "png")},
            {"cut.bmp", imageBytes(photo, "bmp")},
            // Typed by its name: the dialog lists no GIFs.
            {"cut.gif", TestPictures::gifOf(photo)},
            // Whose decoder forgives a cut: no such format is taken.
            {"cut.xbm", imageBytes(photo, "xbm")},
        };
        for (const bool dock : {false, true}) {
            for (const auto &[name, whole] : cut) {
                QTest::addRow("%s, %s cut to its first 60 %%", dock ? "dock" : "numpad", name)
                        << dock << QString::fromLatin1(name) << whole.left(whole.size() * 6 / 10)
                        << QStringLiteral("\"%1\" cannot be read as a picture.").arg(QLatin1String(name));
            }
        }
        QTest::newRow("numpad, JPEG without its last 2 bytes")
                << false << "end.jpg" << jpeg.chopped(2) << QStringLiteral("\"end.jpg\" cannot be read as a picture.");
        // Inside the decoder's last read: the last byte of a PNG's picture
        // data, a pixel of a BMP whose rows are not padded (800 pixels of 3
        // bytes), a pixel of one whose rows are (401 of them, one byte
        // padded).
        const QString end = QStringLiteral("\"end.%1\" cannot be read as a picture.");
        const QByteArray png = imageBytes(photo, "png");
        const qsizetype data = png.lastIndexOf("IDAT");
        QTest::newRow("numpad, PNG without its picture data's last byte")
                << false << "end.png" << png.left(data + 4 + qFromBigEndian<quint32>(png.constData() + data - 4) - 1)
                << end.arg(u"png");
        QTest::newRow("dock, BMP without its last byte")
                << true << "end.bmp" << imageBytes(photo, "bmp").chopped(1) << end.arg(u"bmp");
        QTest::newRow("numpad, BMP without its last padding and a pixel's byte")
                << false << "end.bmp" << imageBytes(picture(QSize(401, 30), 8), "bmp").chopped(2) << end.arg(u"bmp");
    }
    void refusalsTellTheReason()
    {
        QFETCH(bool, dock);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        std::unique_ptr<IAssetsStorage> store;
        if (dock)
            store = std::make_unique<MediaDockAssetsStorage>(m_folders->store.path(), nullptr);
        else
            store = std::make_unique<NumpadAssetsStorage>(m_folders->store.path(), nullptr);
        QVERIFY(AssetsTest::waitReady(*store));
        QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);
        store->addAsset(AssetsTest::save(m_folders->sources, QStringLiteral("kept.png"), picture(QSize(90, 90), 3)));
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        const QList<QUrl> kept = store->assets();
        const QStringList files = AssetsTest::files(m_folders->store);

        const QUrl source = bytes.isEmpty() ? QUrl::fromLocalFile(m_folders->sources.filePath(name))
                                            : AssetsTest::writeBytes(m_folders->sources, name, bytes);
        QSignalSpy refused(store.get(), &IAssetsStorage::assetRefused);
        store->addAsset(source);
        QVERIFY(refused.count() == 1 || refused.wait(AssetsTest::taskWaitMs));
        QCOMPARE(refused.at(0), QVariantList({source, reason}));
        AssetsTest::settle();
        QCOMPARE(added.count(), 1);
        QCOMPARE(store->assets(), kept);
        QCOMPARE(AssetsTest::files(m_folders->store), files);
    }

    // Whole pictures with bytes after their end (a phone's motion photo
    // carries its video there), and the smallest ones, are taken.
    void wholePicturesAreTaken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QImage photo = picture(QSize(400, 300), 9);
        const QByteArray trailer(64 * 1024, '\x5A');
        QImage dot(1, 1, QImage::Format_RGB32);
        dot.fill(Qt::red);
        QTest::newRow("JPEG and a trailer") << "motion.jpg" << imageBytes(photo, "jpeg") + trailer;
        QTest::newRow("progressive JPEG and a trailer") << "motion.jpg" << progressiveJpeg(photo) + trailer;
        QTest::newRow("PNG and a trailer") << "trailer.png" << imageBytes(photo, "png") + trailer;
        QTest::newRow("BMP and a trailer") << "trailer.bmp" << imageBytes(photo, "bmp") + trailer;
        QTest::newRow("JPEG of a pixel") << "dot.jpg" << imageBytes(dot, "jpeg");
        QTest::newRow("PNG of a pixel") << "dot.png" << imageBytes(dot, "png");
        QTest::newRow("BMP of a pixel") << "dot.bmp" << imageBytes(dot, "bmp");
        // Typed by their names: the dialog lists no GIFs.
        QTest::newRow("GIF and a trailer") << "trailer.gif" << TestPictures::gifOf(photo) + trailer;
        QTest::newRow("GIF of a pixel") << "dot.gif" << TestPictures::gifOf(dot);
        // All its pixels there, only the padding of its last row missing (its
        // rows of 401 and 3 pixels padded by 1 and 3 bytes).
        QTest::newRow("BMP without its last row's byte of padding")
                << "padding.bmp" << imageBytes(picture(QSize(401, 30), 9), "bmp").chopped(1);
        QTest::newRow("BMP without its last row's 3 bytes of padding")
                << "padding.bmp" << imageBytes(picture(QSize(3, 5), 9), "bmp").chopped(3);
    }
    void wholePicturesAreTaken()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        auto store = readyStore();
        const QVariantList told = added(*store, AssetsTest::writeBytes(m_folders->sources, name, bytes));
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.at(1).toBool(), false);
    }

    void undecodablePicturesAreNeverMatched()
    {
        // A stored file that does not decode, then sources and bytes that do
        // not decode: none of them may stand for another.
        QVERIFY(m_folders->store.mkpath(QStringLiteral(".")));
        const QUrl junk = AssetsTest::writeBytes(m_folders->store, QStringLiteral("junk.tvasset"), "not a picture");
        const QUrl broken = AssetsTest::writeBytes(m_folders->sources, QStringLiteral("broken.png"), "\x89PNG broken");
        auto store = readyStore();
        QCOMPARE(store->assets(), QList<QUrl>({junk}));
        QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);

        {
            LogCapture log("assets_storage.storage");
            store->addAsset(broken);
            QVERIFY(TestSupport::waitUntil([&] { return log.count(QStringLiteral("Failed to add asset.")) == 1; }));
            QCOMPARE(log.count(QStringLiteral("External image cannot be decoded: ")), 1);
            const IAssetsStorage::ImportResult imported = store->importAsset("still not a picture");
            QCOMPARE(imported.alreadyExists, false);
            QVERIFY(imported.url.isEmpty());
            QCOMPARE(log.count(QStringLiteral("Imported asset data cannot be decoded.")), 1);
        }
        AssetsTest::settle();
        QCOMPARE(added.count(), 0);

        store->addAsset(AssetsTest::save(m_folders->sources, QStringLiteral("good.png"), picture(QSize(80, 80), 5)));
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        QCOMPARE(added.at(0).at(1).toBool(), false);
        QVERIFY(added.at(0).at(0).toUrl() != junk);
        QCOMPARE(store->importAsset(webpBytes(picture(QSize(80, 80), 6))).alreadyExists, false);
        QCOMPARE(store->assets().size(), 3);
    }

    // The same bytes as imported (a profile's picture) and as a picked file
    // are one picture or none alike, but for another format than the
    // stored one, which only a picked file may be.
    void importedAndPickedBytesAgree_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<bool>("picked");
        const QImage image = picture(QSize(64, 48), 7);
        const QByteArray lossy = webpBytes(image);
        const QByteArray lossless = imageBytes(image, "webp", 100);
        QByteArray otherForm = lossy;
        otherForm.replace(8, 4, "WAVE");
        QTest::newRow("a whole lossy WebP") << lossy << true << true;
        QTest::newRow("a whole lossless WebP") << lossless << true << true;
        // What is left of each without its 12 bytes of container.
        QTest::newRow("a bare VP8 chunk") << lossy.mid(12) << false << false;
        QTest::newRow("a bare VP8L chunk") << lossless.mid(12) << false << false;
        QTest::newRow("a RIFF of another form") << otherForm << false << false;
        QTest::newRow("a PNG") << imageBytes(image, "png") << false << true;
    }
    void importedAndPickedBytesAgree()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, imported);
        QFETCH(bool, picked);
        const MediaDockAssetsStorage store(m_folders->store.path(), nullptr);
        const QUrl file = AssetsTest::writeBytes(m_folders->sources, QStringLiteral("picked.webp"), bytes);
        QCOMPARE(!store.assetImage(bytes).isNull(), imported);
        QCOMPARE(!store.previewImage(bytes).isNull(), imported);
        QCOMPARE(!store.dataHash(bytes).isEmpty(), imported);
        QCOMPARE(!store.assetImage(file).isNull(), picked);
        QCOMPARE(!store.assetHash(file).isEmpty(), picked);
    }

    void oversizedPicturesFail()
    {
        auto store = readyStore();
        QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);
        LogCapture log({QStringLiteral("assets_storage.storage"), QStringLiteral("assets_storage.image")});

        // 3000 x 3000 decodes to 36 MB, over the limit for imported bytes.
        QImage large(3000, 3000, QImage::Format_RGB32);
        large.fill(Qt::darkCyan);
        const IAssetsStorage::ImportResult imported = store->importAsset(webpBytes(large));
        QVERIFY(imported.url.isEmpty());
        QCOMPARE(log.count(QStringLiteral("Image is too large:")), 1);

        // A header that announces 20000 x 20000 pixels is refused before any pixel is read.
        store->addAsset(AssetsTest::writeBytes(m_folders->sources, QStringLiteral("huge.png"), AssetsTest::pngHeaderOnly(20000)));
        QVERIFY(TestSupport::waitUntil([&] { return log.count(QStringLiteral("Failed to add asset.")) == 1; }));
        QCOMPARE(log.count(QStringLiteral("Image is too large:")), 2);
        AssetsTest::settle();
        QCOMPARE(added.count(), 0);
        QVERIFY(AssetsTest::files(m_folders->store).isEmpty());
    }

    void failedPreviewRemovesAsset()
    {
        {
            BlockedPreviewStore store(m_folders->store.path(), nullptr);
            QVERIFY(AssetsTest::waitReady(store));
            QSignalSpy added(&store, &IAssetsStorage::assetAdded);
            QSignalSpy refused(&store, &IAssetsStorage::assetRefused);
            LogCapture log("assets_storage.storage");
            store.addAsset(AssetsTest::save(m_folders->sources, QStringLiteral("p.png"), picture(QSize(90, 90), 7)));
            QVERIFY(TestSupport::waitUntil([&] { return log.count(QStringLiteral("Failed to add asset.")) == 1; }));
            QCOMPARE(log.count(QStringLiteral("Failed to save asset preview.")), 1);
            QCOMPARE(refused.count(), 1);
            QCOMPARE(refused.at(0).at(1).toString(), QStringLiteral("\"p.png\" could not be stored with your pictures."));

            const IAssetsStorage::ImportResult imported = store.importAsset(webpBytes(picture(QSize(90, 90), 8)));
            QVERIFY(imported.url.isEmpty());
            QCOMPARE(log.count(QStringLiteral("Failed to store imported asset preview.")), 1);
            AssetsTest::settle();
            QCOMPARE(added.count(), 0);
            QVERIFY(store.assets().isEmpty());
            QVERIFY2(AssetsTest::files(m_folders->store).isEmpty(), qPrintable(AssetsTest::files(m_folders->store).join(u' ')));
        }
        QVERIFY(readyStore()->assets().isEmpty());
    }

    void removeDeletesAssetAndPreview_data()
    {
        QTest::addColumn<bool>("previewPresent");
        QTest::newRow("with preview") << true;
        QTest::newRow("preview missing") << false;
    }
    void removeDeletesAssetAndPreview()
    {
        QFETCH(bool, previewPresent);
        const QUrl source = AssetsTest::save(m_folders->sources, QStringLiteral("p.png"), picture(QSize(120, 90), 9));
        auto store = readyStore();
        QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);
        QSignalSpy removed(store.get(), &IAssetsStorage::assetRemoved);
        store->addAsset(source);
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        const QUrl asset = added.at(0).at(0).toUrl();
        if (!previewPresent)
            QVERIFY(QFile::remove(store->previewUrl(asset).toLocalFile()));

        store->removeAsset(asset);
        QVERIFY(removed.wait(AssetsTest::taskWaitMs));
        QCOMPARE(removed.at(0).at(0).toUrl(), asset);
        QVERIFY(!store->contains(asset));
        QVERIFY(AssetsTest::files(m_folders->store).isEmpty());

        // The content is no longer stored: adding it again writes a new asset.
        store->addAsset(source);
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        QCOMPARE(added.at(1).at(1).toBool(), false);
    }

    void undeletableAssetStays()
    {
        QVERIFY(m_folders->store.mkpath(QStringLiteral(".")));
        const QUrl asset = AssetsTest::writeBytes(m_folders->store, QStringLiteral("a.tvasset"), webpBytes(picture(QSize(64, 64), 10)));
        auto store = readyStore();
        // A non-empty folder in the file's place cannot be deleted as a file, not even by root.
        QVERIFY(QFile::remove(asset.toLocalFile()));
        QVERIFY(QDir().mkpath(asset.toLocalFile() + QStringLiteral("/inside")));

        QSignalSpy removed(store.get(), &IAssetsStorage::assetRemoved);
        LogCapture log("assets_storage.storage");
        store->removeAsset(asset);
        QVERIFY(TestSupport::waitUntil([&] { return log.count(QStringLiteral("Failed to remove asset.")) == 1; }));
        QCOMPARE(log.count(QStringLiteral("Asset file couldn't be removed: ") + asset.toLocalFile()), 1);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(store->assets(), QList<QUrl>({asset}));
    }

    void removingOneOfEqualFilesKeepsContentKnown()
    {
        QVERIFY(m_folders->store.mkpath(QStringLiteral(".")));
        const QByteArray bytes = webpBytes(picture(QSize(64, 64), 11));
        const QUrl one = AssetsTest::writeBytes(m_folders->store, QStringLiteral("one.tvasset"), bytes);
        const QUrl two = AssetsTest::writeBytes(m_folders->store, QStringLiteral("two.tvasset"), bytes);
        auto store = readyStore();
        QCOMPARE(store->assets().size(), 2);
        // The table keeps the file listed later.
        const QUrl kept = store->assets().last();
        const QUrl other = kept == one ? two : one;
        QCOMPARE(store->importAsset(bytes).url, kept);

        QSignalSpy removed(store.get(), &IAssetsStorage::assetRemoved);
        store->removeAsset(kept);
        QVERIFY(removed.wait(AssetsTest::taskWaitMs));
        const IAssetsStorage::ImportResult again = store->importAsset(bytes);
        QCOMPARE(again.alreadyExists, true);
        QCOMPARE(again.url, other);

        store->removeAsset(other);
        QVERIFY(removed.wait(AssetsTest::taskWaitMs));
        const IAssetsStorage::ImportResult fresh = store->importAsset(bytes);
        QCOMPARE(fresh.alreadyExists, false);
        QVERIFY(!fresh.url.isEmpty());
        QCOMPARE(store->assets(), QList<QUrl>({fresh.url}));
    }

    void importFlows()
    {
        auto store = readyStore();
        QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);
        {
            LogCapture log("assets_storage.storage");
            const IAssetsStorage::ImportResult empty = store->importAsset({});
            QVERIFY(empty.url.isEmpty());
            QCOMPARE(empty.alreadyExists, false);
            QCOMPARE(log.warnings(), QStringList({QStringLiteral("assets_storage.storage: Imported asset data is not valid.")}));
        }

        const IAssetsStorage::ImportResult imported = store->importAsset(webpBytes(picture(QSize(700, 500), 12)));
        QCOMPARE(imported.alreadyExists, false);
        QVERIFY(store->contains(imported.url));
        QCOMPARE(store->assets(), QList<QUrl>({imported.url}));
        QCOMPARE(added.count(), 0);
        QVERIFY(added.wait(AssetsTest::taskWaitMs));
        QCOMPARE(added.at(0), QVariantList({imported.url, false}));
        // The whole picture, covering the store's size.
        QCOMPARE(QImage(imported.url.toLocalFile()).size(), QSize(896, 640));
        QCOMPARE(QImage(store->previewUrl(imported.url).toLocalFile()).size(), NumpadAssetsStorage::kPreviewSize);
    }

    void importBeforeReadyFails()
    {
        NumpadAssetsStorage store(m_folders->store.path(), nullptr);
        LogCapture log("assets_storage.storage");
        const IAssetsStorage::ImportResult result = store.importAsset(webpBytes(picture(QSize(64, 64), 13)));
        QVERIFY(result.url.isEmpty());
        QCOMPARE(log.count(QStringLiteral("Storage is not ready")), 1);
        QVERIFY(AssetsTest::waitReady(store));
        QVERIFY(store.assets().isEmpty());
    }

    void importsFromPoolThreadsBesideGuiAdds()
    {
        auto store = readyStore();
        QSignalSpy added(store.get(), &IAssetsStorage::assetAdded);
        constexpr int imports = 8;
        QList<QByteArray> data;
        for (int i = 0; i < imports; ++i)
            data.append(webpBytes(picture(QSize(96, 96), 100 + i)));
        QList<QFuture<IAssetsStorage::ImportResult>> running;
        for (const QByteArray &bytes : data)
            running.append(QtConcurrent::run([&store, bytes] { return store->importAsset(bytes); }));
        store->addAsset(AssetsTest::save(m_folders->sources, QStringLiteral("a.png"), picture(QSize(96, 96), 200)));
        store->addAsset(AssetsTest::save(m_folders->sources, QStringLiteral("b.png"), picture(QSize(96, 96), 201)));
        // The GUI thread reads the catalogue the whole time.
        bool consistent = true;
        QVERIFY(TestSupport::waitUntil([&] {
            for (const QUrl &url : store->assets())
                consistent = consistent && store->contains(url);
            return added.count() == imports + 2;
        }, 20000));
        QVERIFY(consistent);
        QSet<QUrl> urls;
        for (QFuture<IAssetsStorage::ImportResult> &future : running) {
            QCOMPARE(future.result().alreadyExists, false);
            urls.insert(future.result().url);
        }
        QCOMPARE(urls.size(), imports);
        QCOMPARE(store->assets().size(), imports + 2);
        QCOMPARE(AssetsTest::files(m_folders->store).size(), 2 * (imports + 2));
    }

    // Imports on several threads at once while the catalogue is read: every
    // asset is listed once, found, and recognised by its content afterwards.
    void concurrentImportsAndReads()
    {
        InstantStore store(m_folders->store.path());
        QVERIFY(AssetsTest::waitReady(store));
        constexpr int writers = 4;
        constexpr int each = 3000;
        std::latch start(writers + 1);
        std::atomic<int> running = writers;
        std::vector<QList<QUrl>> imported(writers);
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w) {
            threads.emplace_back([&, w] {
                start.arrive_and_wait();
                for (int i = 0; i < each; ++i)
                    imported[w].append(store.importAsset(QByteArray::number(w * each + i)).url);
                --running;
            });
        }
        start.arrive_and_wait();
        // Mostly look-ups: a list copy held here makes the next add copy the
        // whole list.
        bool consistent = true;
        QUrl seen;
        for (int reads = 0; running > 0; ++reads) {
            if (reads % 64 == 0) {
                const QList<QUrl> listed = store.assets();
                if (!listed.isEmpty())
                    seen = listed.constLast();
            }
            consistent = consistent && (seen.isEmpty() || store.contains(seen));
            std::this_thread::yield();
        }
        for (std::thread &thread : threads)
            thread.join();
        QVERIFY(consistent);

        const QList<QUrl> listed = store.assets();
        QCOMPARE(listed.size(), writers * each);
        QCOMPARE(QSet<QUrl>(listed.cbegin(), listed.cend()).size(), writers * each);
        for (int w = 0; w < writers; ++w) {
            for (int i = 0; i < each; i += 97) {
                QVERIFY(store.contains(imported[w].at(i)));
                const IAssetsStorage::ImportResult again = store.importAsset(QByteArray::number(w * each + i));
                QVERIFY(again.alreadyExists);
                QCOMPARE(again.url, imported[w].at(i));
            }
        }
    }

    void destroyingStoreWaitsForItsTasks()
    {
        auto store = readyStore();
        bool signalled = false;
        connect(store.get(), &IAssetsStorage::assetAdded, this, [&signalled] { signalled = true; });
        store->addAsset(AssetsTest::save(m_folders->sources, QStringLiteral("p.png"), picture(QSize(2000, 1500), 14)));
        store.reset();
        AssetsTest::settle();
        QVERIFY(!signalled);
    }

    void previewUrls_data()
    {
        QTest::addColumn<QUrl>("asset");
        QTest::addColumn<QUrl>("preview");
        QTest::newRow("built-in") << QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/0.tvasset"))
                                  << QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/0_preview.tvasset"));
        QTest::newRow("two dots") << QUrl::fromLocalFile(QStringLiteral("/data/x.y.tvasset"))
                                  << QUrl::fromLocalFile(QStringLiteral("/data/x.y_preview.tvasset"));
    }
    void previewUrls()
    {
        QFETCH(QUrl, asset);
        QFETCH(QUrl, preview);
        QCOMPARE(readyStore()->previewUrl(asset), preview);
    }

    void nameFilters()
    {
        QCOMPARE(readyStore()->nameFilters(),
                 QStringList({QStringLiteral("Images (*.bmp *.jpg *.jpeg *.png *.webp)")}));
    }
};

QTEST_GUILESS_MAIN(TestAssetsStorage)
#include "tst_assetsstorage.moc"
