// Which sources a profile's picture is read from: a built-in picture under
// the kind's resource folder or a file inside its asset store, checked as
// written and again with links followed; shares, other schemes and paths
// that only look alike are refused.

#include "common/LogCapture.h"
#include "common/TestGif.h"
#include "common/TestPictures.h"
#include "services/assets/ImageAssetsStorage.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/PictureSource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <QTemporaryDir>
#include <QTest>

using AssetsStorage::PictureFolders;
using AssetsStorage::StoredPicture;
using Outcome = StoredPicture::Outcome;

Q_DECLARE_METATYPE(Outcome)

namespace {

constexpr char kDockBuiltIns[] = ":/qt/qml/Nv/Style/assets/storage/media_dock";
constexpr char kNumpadBuiltIns[] = ":/qt/qml/Nv/Style/assets/storage/numpad";
constexpr qint64 kLimit = AssetsStorage::ImageAssetsStorage::kMaxImportedPixelBytes;

QString write(const QString &dir, const QString &name, const QImage &image)
{
    const QString path = QDir(dir).absoluteFilePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "png"))
        qFatal("cannot write a picture");
    return path;
}

// Counts what is read of a device through it, as a file's reader sees it:
// buffered, so the read-ahead counts too.
class CountedReads final : public QIODevice
{
public:
    explicit CountedReads(QIODevice &source)
        : m_source(source)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 read() const { return m_read; }
    qint64 size() const override { return m_source.size(); }
    bool seek(qint64 pos) override { return m_source.seek(pos) && QIODevice::seek(pos); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 got = m_source.read(data, maxSize);
        m_read += std::max<qint64>(got, 0);
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_source;
    qint64 m_read = 0;
};

QImage small()
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

} // namespace

class TestPictureSource : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    QTemporaryDir secondStore;
    QTemporaryDir elsewhere;

private slots:
    void initTestCase()
    {
        // As the program does at start.
        QImageReader::setAllocationLimit(AssetsStorage::kImageAllocationLimitMiB);
        QVERIFY(store.isValid() && secondStore.isValid() && elsewhere.isValid());
        // Saved as PNG whatever the name says: the format is found from the content.
        write(store.path(), QStringLiteral("a.png"), small());
        write(store.path(), QStringLiteral("sub/b.tvasset"), small());
        write(secondStore.path(), QStringLiteral("e.png"), small());
        const QString outside = write(elsewhere.path(), QStringLiteral("c.png"), small());
        write(store.path() + QStringLiteral("-beside"), QStringLiteral("d.png"), small());
        QVERIFY(QFile::link(outside, store.filePath(QStringLiteral("link.png"))));
        // What is no picture, under a picture's name in the store.
        QVERIFY(::mkfifo(QFile::encodeName(store.filePath(QStringLiteral("fifo.tvasset"))).constData(), 0600) == 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), store.filePath(QStringLiteral("zero.tvasset"))));
        QFile sparse(store.filePath(QStringLiteral("sparse.tvasset")));
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(2ll * 1024 * 1024 * 1024));
    }

    void cleanupTestCase() { QDir(store.path() + QStringLiteral("-beside")).removeRecursively(); }

    void sources_data()
    {
        QTest::addColumn<QString>("builtIns");
        QTest::addColumn<QString>("source");
        QTest::addColumn<Outcome>("outcome");
        const QString dock = QLatin1String(kDockBuiltIns);
        const QString numpad = QLatin1String(kNumpadBuiltIns);
        const QString qrc = QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/");

        QTest::newRow("file in the store") << dock << u"file:STORE/a.png"_qs << Outcome::Read;
        QTest::newRow("file in a store subfolder") << dock << u"file:STORE/sub/b.tvasset"_qs << Outcome::Read;
        QTest::newRow("file in the second store folder") << dock << u"file:SECOND/e.png"_qs << Outcome::Read;
        QTest::newRow("removed file in the store") << dock << u"file:STORE/gone.png"_qs << Outcome::Missing;
        // Neither waited on nor read.
        QTest::newRow("FIFO in the store") << dock << u"file:STORE/fifo.tvasset"_qs << Outcome::Missing;
        QTest::newRow("link to a device in the store") << dock << u"file:STORE/zero.tvasset"_qs << Outcome::Missing;
        QTest::newRow("sparse file of 2 GB in the store") << dock << u"file:STORE/sparse.tvasset"_qs << Outcome::Unreadable;
        QTest::newRow("file elsewhere") << dock << u"file:ELSEWHERE/c.png"_qs << Outcome::Refused;
        QTest::newRow("back out of the store") << dock << u"file:STORE/../ELSEWHERE_NAME/c.png"_qs << Outcome::Refused;
        QTest::newRow("back out into a folder named like the store")
                << dock << u"file:STORE/../STORE_NAME-beside/d.png"_qs << Outcome::Refused;
        QTest::newRow("link in the store to elsewhere") << dock << u"file:STORE/link.png"_qs << Outcome::Refused;
        QTest::newRow("folder whose name starts like the store") << dock << u"file:STORE-beside/d.png"_qs
                                                                 << Outcome::Refused;
        QTest::newRow("the store folder itself") << dock << u"file:STORE"_qs << Outcome::Refused;
        QTest::newRow("file on a share") << dock << u"file://server/share/c.png"_qs << Outcome::Refused;
        // Cutting three characters off the text once made a path of these.
        QTest::newRow("path after three characters") << dock << u"abcELSEWHERE/c.png"_qs << Outcome::Refused;
        QTest::newRow("other scheme of three letters")
                << numpad << u"abc:/qt/qml/Nv/Style/assets/storage/numpad/solid/5.webp"_qs << Outcome::Refused;
        QTest::newRow("web address") << dock << u"https://example.com/c.png"_qs << Outcome::Refused;
        QTest::newRow("resource path as a file name")
                << numpad << u":/qt/qml/Nv/Style/assets/storage/numpad/solid/5.webp"_qs << Outcome::Refused;
        QTest::newRow("empty") << dock << QString() << Outcome::Refused;

        QTest::newRow("built in, dock") << dock << qrc + u"media_dock/0.tvasset"_qs << Outcome::Read;
        QTest::newRow("built in, solid") << numpad << qrc + u"numpad/solid/5.webp"_qs << Outcome::Read;
        QTest::newRow("built in, black") << numpad << qrc + u"numpad/black/63.webp"_qs << Outcome::Read;
        QTest::newRow("built in, missing") << dock << qrc + u"media_dock/9.tvasset"_qs << Outcome::Unreadable;
        QTest::newRow("built in, missing key picture") << numpad << qrc + u"numpad/solid/64.webp"_qs
                                                       << Outcome::Unreadable;
        QTest::newRow("another kind's built-in folder") << numpad << qrc + u"media_dock/0.tvasset"_qs
                                                        << Outcome::Refused;
        QTest::newRow("out of the built-in folder through ..")
                << dock << qrc + u"media_dock/../numpad/solid/0.webp"_qs << Outcome::Refused;
        QTest::newRow("out of the key pictures through ..")
                << numpad << qrc + u"numpad/../media_dock/0.tvasset"_qs << Outcome::Refused;
        QTest::newRow("resource with a host")
                << dock << u"qrc://host/qt/qml/Nv/Style/assets/storage/media_dock/0.tvasset"_qs << Outcome::Refused;
        QTest::newRow("resource with a host, key picture")
                << numpad << u"qrc://qt/qml/Nv/Style/assets/storage/numpad/solid/5.webp"_qs << Outcome::Refused;
    }

    void sources()
    {
        QFETCH(QString, builtIns);
        QFETCH(QString, source);
        QFETCH(Outcome, outcome);
        source.replace(u"ELSEWHERE_NAME"_qs, QDir(elsewhere.path()).dirName())
                .replace(u"STORE_NAME"_qs, QDir(store.path()).dirName())
                .replace(u"STORE"_qs, store.path())
                .replace(u"SECOND"_qs, secondStore.path())
                .replace(u"ELSEWHERE"_qs, elsewhere.path());
        const QUrl url = source.startsWith(u"file:"_qs) && !source.startsWith(u"file://"_qs)
                ? QUrl::fromLocalFile(source.mid(5))
                : QUrl(source);
        LogCapture log;
        const StoredPicture picture =
                AssetsStorage::readStoredPicture(url, {builtIns, {store.path(), secondStore.path()}}, kLimit);
        QCOMPARE(picture.outcome, outcome);
        QCOMPARE(!picture.image.isNull(), outcome == Outcome::Read);
        // The callers say what the picture was for.
        QCOMPARE(log.messages(), QStringList());
    }

    // Refused before decoding when the header claims more than the limit;
    // just under it still decodes.
    void pixelLimit()
    {
        QImage big(4096, 4096, QImage::Format_Mono);
        big.fill(0);
        const PictureFolders folders{QString(), {store.path()}};
        const StoredPicture refused = AssetsStorage::readStoredPicture(
                QUrl::fromLocalFile(write(store.path(), QStringLiteral("big.png"), big)), folders, kLimit);
        QCOMPARE(refused.outcome, Outcome::TooLarge);
        QCOMPARE(refused.size, QSize(4096, 4096));
        QVERIFY(refused.image.isNull());

        QImage fits(2048, 2048, QImage::Format_Mono);
        fits.fill(0);
        const StoredPicture read = AssetsStorage::readStoredPicture(
                QUrl::fromLocalFile(write(store.path(), QStringLiteral("fits.png"), fits)), folders, kLimit);
        QCOMPARE(read.outcome, Outcome::Read);
        QCOMPARE(read.image.size(), QSize(2048, 2048));
    }

    // A camera's JPEG or an editor's PNG in the store, its pixels turned with
    // an Exif orientation, reaches the devices upright, as the crop editor
    // shows it.
    void turnedPictureReadsUpright_data()
    {
        QTest::addColumn<bool>("png");
        QTest::newRow("jpeg") << false;
        QTest::newRow("png, its eXIf chunk") << true;
    }
    void turnedPictureReadsUpright()
    {
        QFETCH(bool, png);
        const QImage upright = TestPictures::quadrants(QSize(60, 120), Qt::red, Qt::green, Qt::blue, Qt::yellow);
        const QString path = store.filePath(QStringLiteral("photo%1.tvasset").arg(png));
        QFile file(path);
        const QByteArray bytes = png ? TestPictures::orientedPng(upright, 6) : TestPictures::orientedJpeg(upright, 6);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        const StoredPicture read =
                AssetsStorage::readStoredPicture(QUrl::fromLocalFile(path), {QString(), {store.path()}}, kLimit);
        QCOMPARE(read.outcome, Outcome::Read);
        QCOMPARE(read.image.size(), QSize(60, 120));
        // Red at the top left, yellow at the bottom right, within JPEG's margin.
        const QColor topLeft = read.image.pixelColor(15, 30);
        const QColor bottomRight = read.image.pixelColor(45, 90);
        QVERIFY2(topLeft.red() > 220 && topLeft.green() < 40 && topLeft.blue() < 40, qPrintable(topLeft.name()));
        QVERIFY2(bottomRight.red() > 220 && bottomRight.green() > 220 && bottomRight.blue() < 40,
                 qPrintable(bottomRight.name()));
    }

    // An animation is read up to its first frame's end, its first frame
    // decoded as Qt's reader decodes it: a camera's or a screen recorder's
    // animation holds a great many frames after it.
    void animatedGifIsReadToItsFirstFrame()
    {
        QRandomGenerator noise(12);
        QList<QImage> frames;
        for (int i = 0; i < 8; ++i) {
            QImage frame(200, 200, QImage::Format_RGB32);
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = 0; x < frame.width(); ++x)
                    frame.setPixel(x, y, noise.generate() | 0xff000000u);
            }
            frames.append(frame);
        }
        const QByteArray animation = TestPictures::gifOf(frames);
        // The first frame alone, without the end of the picture after it.
        const qsizetype frameEnd = TestPictures::gifOf(frames.mid(0, 1)).size() - 1;
        QVERIFY(animation.size() > 6 * frameEnd);

        QBuffer file;
        file.setData(animation);
        QVERIFY(file.open(QIODevice::ReadOnly));
        CountedReads counted(file);
        QImageReader reader(&counted);
        reader.setDecideFormatFromContent(true);
        const QImage read = AssetsStorage::readUpright(reader, kLimit);
        QVERIFY(!read.isNull());
        QCOMPARE(read, QImage::fromData(animation, "gif"));
        // Beside a QIODevice's read-ahead of 16 KiB.
        QVERIFY2(counted.read() <= frameEnd + 32 * 1024,
                 qPrintable(QStringLiteral("read %1 bytes of %2, the first frame ends at %3")
                                    .arg(counted.read())
                                    .arg(animation.size())
                                    .arg(frameEnd)));
    }

    // A picture read again is not decoded again (the same image data comes
    // back) until its file changes; a built-in one is kept as well.
    void decodedOnceUntilTheFileChanges()
    {
        const PictureFolders folders{QLatin1String(kNumpadBuiltIns), {store.path()}};
        const QUrl file = QUrl::fromLocalFile(write(store.path(), QStringLiteral("again.png"), small()));
        const StoredPicture first = AssetsStorage::readStoredPicture(file, folders, kLimit);
        const StoredPicture second = AssetsStorage::readStoredPicture(file, folders, kLimit);
        QCOMPARE(first.outcome, Outcome::Read);
        QCOMPARE(second.image.cacheKey(), first.image.cacheKey());

        QImage other(20, 10, QImage::Format_RGB32);
        other.fill(Qt::red);
        write(store.path(), QStringLiteral("again.png"), other);
        const StoredPicture changed = AssetsStorage::readStoredPicture(file, folders, kLimit);
        QCOMPARE(changed.outcome, Outcome::Read);
        QCOMPARE(changed.image.size(), QSize(20, 10));

        // A smaller limit is another reading of the same file.
        QCOMPARE(AssetsStorage::readStoredPicture(file, folders, 100).outcome, Outcome::TooLarge);

        const QUrl builtIn(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/5.webp"));
        QCOMPARE(AssetsStorage::readStoredPicture(builtIn, folders, kLimit).image.cacheKey(),
                 AssetsStorage::readStoredPicture(builtIn, folders, kLimit).image.cacheKey());
    }

    // A reader's own cap never becomes the limit of every decoder in the
    // process: others decode under it on other threads meanwhile.
    void readsLeaveTheProcessLimitAlone()
    {
        QImage fits(2048, 2048, QImage::Format_Mono);
        fits.fill(0);
        const StoredPicture read = AssetsStorage::readStoredPicture(
                QUrl::fromLocalFile(write(store.path(), QStringLiteral("limit.png"), fits)), {QString(), {store.path()}}, kLimit);
        QCOMPARE(read.outcome, Outcome::Read);
        QCOMPARE(QImageReader::allocationLimit(), AssetsStorage::kImageAllocationLimitMiB);
    }

    void shippedFolders()
    {
        const PictureFolders dock = PictureFolders::mediaDockStore();
        QCOMPARE(dock.builtInDir, AssetsStorage::MediaDockAssetsStorage::builtInDirPath());
        QCOMPARE(dock.storageDirs, QStringList{AssetsStorage::MediaDockAssetsStorage::storagePath()});
        const PictureFolders numpad = PictureFolders::numpadStore();
        QCOMPARE(numpad.builtInDir, QLatin1String(kNumpadBuiltIns));
        QCOMPARE(numpad.storageDirs, QStringList{AssetsStorage::NumpadAssetsStorage::storagePath()});
    }
};

QTEST_GUILESS_MAIN(TestPictureSource)
#include "tst_picturesource.moc"
