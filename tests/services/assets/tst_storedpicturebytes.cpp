#include "AssetsTestSupport.h"
#include "common/TestPictures.h"

#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace AssetsStorage;

namespace {

// A photo's kind of content, the same in every run: gradients, a band, a
// disc and noise, so that every scaling step and the encoder have something
// to round.
QImage photo(QSize size, int seed, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_ARGB32);
    QRandomGenerator noise {quint32(seed)};
    const int w = size.width();
    const int h = size.height();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int grain = int(noise.bounded(48));
            const bool band = (x + 2 * y) % (w / 3 + 7) < 9;
            const int dx = x - w / 3;
            const int dy = y - h / 2;
            const bool disc = qint64(dx) * dx + qint64(dy) * dy < qint64(h / 4) * (h / 4);
            const int alpha = format == QImage::Format_ARGB32 ? 128 + (x + y) % 128 : 255;
            line[x] = qRgba(band ? 250 : (x * 200 / w + grain) % 256, disc ? 30 : (y * 220 / h + grain / 2) % 256,
                            (x * 7 + y * 3 + seed * 40) % 200 + grain, alpha);
        }
    }
    return image.convertToFormat(format);
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(-1);
    if (!writer.write(image))
        qFatal("cannot write a %s test picture", format);
    return bytes;
}

// What a store holds of one picture: the MD5 of its asset file's bytes and
// then its preview's.
QByteArray storedHash(const IAssetsStorage &store, const QUrl &asset)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(AssetsTest::readBytes(asset));
    hash.addData(AssetsTest::readBytes(store.previewUrl(asset)));
    return hash.result().toHex();
}

// Each row's MD5 of the asset's and the preview's bytes, as the stores wrote
// them before they read a picture once.
const QHash<QByteArray, QByteArray> &recorded()
{
    static const QHash<QByteArray, QByteArray> table{
        {"jpeg, wide, 1", "48011824652633ef5275514973dc551f"},
        {"jpeg, wide, 2", "a4ff3bcd7985f1e40eb70efe35bd227d"},
        {"jpeg, wide, 3", "a2d9c322035473e982dcec870b36df27"},
        {"jpeg, wide, 4", "d3715775d2eca7d18198f77dfd78e16c"},
        {"jpeg, wide, 5", "c32ee3bee0461bedfd72d138ba6666b6"},
        {"jpeg, wide, 6", "cfa73d39e4946715513120a7adf7ebcb"},
        {"jpeg, wide, 7", "2af30969ed1c672dd9eaf5c5dd439e50"},
        {"jpeg, wide, 8", "5df0d89b90c2cb0e04c8cc09dcbaf9b0"},
        {"jpeg, tall, 1", "c28c48a2276687d950f4438b8488b2b5"},
        {"jpeg, tall, 2", "2110ad547c2e855c3274cd0301771f9e"},
        {"jpeg, tall, 3", "34918d390f127cc858b1913f412f94b5"},
        {"jpeg, tall, 4", "bb29f1cd16b56655fcaa0fb141a3eb1f"},
        {"jpeg, tall, 5", "e6e8a577d5ecb06551c0ef14b8de840b"},
        {"jpeg, tall, 6", "f82163ccef4f196aa922b23f32e1cfda"},
        {"jpeg, tall, 7", "4a45191498972c1fa197583936865b26"},
        {"jpeg, tall, 8", "982ad4f9b488de0778179a0e2171b9f0"},
        {"jpeg, odd, 1", "8d64f015aa6cb68c2b2b00c54b435bc9"},
        {"jpeg, odd, 5", "1f8b6a21ebb79650bba25154d17355f2"},
        {"jpeg, odd, 6", "80955c87a9432f3e0ea75bed84c95968"},
        {"jpeg, odd, 7", "802270620e853e471ca45bd793d68642"},
        {"jpeg, odd, 8", "dd4e3f607404b78b262eebbef050dff3"},
        {"jpeg, far wide, 1", "cba0ddb103406e943ca06794f97eaa13"},
        {"jpeg, far wide, 5", "0e0bef782e3d33e4d42eb31b90bb6fdf"},
        {"jpeg, far wide, 6", "c8bf00a7bd720c3eafd68b6c6354872e"},
        {"jpeg, far wide, 7", "1064adcb30fb1dffcdf02f0356560c63"},
        {"jpeg, far wide, 8", "afb70e38ef318e4bf4e9b7f8b0e118f9"},
        {"png, wide, 1", "0fca9e690a41d2e01ad8247f3a4ae49f"},
        {"png, wide, 2", "90bea800cb137939a0f341fa40ed44a0"},
        {"png, wide, 3", "7b7482b61b4714d3534bd654c2ba29e2"},
        {"png, wide, 4", "4af3c963ee6864d36a5c4db3f8dcf0d2"},
        {"png, wide, 5", "eae808e6f3253ed79628f4613539a1e2"},
        {"png, wide, 6", "b4f4809842ce7fd42e0937b53bae2953"},
        {"png, wide, 7", "3849d02a404fb7cadebbb3f023b50865"},
        {"png, wide, 8", "93ff2bd6564bfec3086aaf5c72ec1177"},
        {"png, tall, 1", "698fb967131e9ec4e69740e35ec32981"},
        {"png, tall, 2", "fb3f2e670b5151a6cde2a4459b40f27b"},
        {"png, tall, 3", "de18c0867b26efe6dbc50197f88d7a23"},
        {"png, tall, 4", "14e288f6107e96f49a5fde8fa7cc85d0"},
        {"png, tall, 5", "a307fa9ce1f1a7afd1a2f14f83382612"},
        {"png, tall, 6", "b070959ea665b335588306b71afbf84a"},
        {"png, tall, 7", "9ffcafc2e806c2aa970e6d5add00c0c0"},
        {"png, tall, 8", "4e6fca93f8dc27a30870d5d0b39e26f7"},
        {"png, odd, 1", "27d06befdaccd5028312a0f75c16f190"},
        {"png, odd, 5", "0c40fceec6e7180d89fe51e7960f04d3"},
        {"png, odd, 6", "bdd28bd29de1feb808c95ab72f1f846f"},
        {"png, odd, 7", "e36600f8bdea2f12547d76d9dfbdb2af"},
        {"png, odd, 8", "26be3252293551937ae0e0283fcdd002"},
        {"png, far wide, 1", "fa00237876c3458998bf05efb80531be"},
        {"png, far wide, 5", "e94b39001d6bb50558210f7b391e9490"},
        {"png, far wide, 6", "8bfbdacb8f5420ef16588b7f639bece6"},
        {"png, far wide, 7", "e98082bc48ef7786f7b70c0791b8d57b"},
        {"png, far wide, 8", "8cf61bcf99d3ed45ebda97e18523f6cd"},
        {"jpeg, camera, 6", "297b411f2dbcc7ba4731121d92fdb44a"},
        {"jpeg, camera, 1", "4cc4bea67ea9f1b9cd55c0c0ad04c48a"},
        {"png, camera, 6", "8d9ec25d01c8cb7cbf38ecde8f67ad4a"},
        {"jpeg, grey, 6", "f460f819e3989fb9a8367ce1484c93d1"},
        {"png, grey, 8", "e448445edc11a4d8c9bcc133fdc21cc3"},
        {"png, alpha, 5", "ed865df65cdff5cce68d1180eae68528"},
        {"png, 16 bits, 6", "a12263ca84c3fb4d90af3c3611afef2b"},
        {"png, palette, 7", "cb759b45c3c1f3c451b4701447c21b4c"},
        {"jpeg, profiled, 6", "cfa73d39e4946715513120a7adf7ebcb"},
        {"jpeg, profiled, 3", "5eb709d8f1891bd803afc41e63bcba33"},
        {"png, profiled, 8", "08921a0b7fbb6ec2936906f6f9e0039c"},
        {"png, profiled, 1", "133704051b7e4f4fd2e7c521338ba105"},
        {"imported, wide", "4215fb66049a7c62017fcef48ddf37f3"},
        {"imported, tall", "f08cb04bbd52ca29d225abd9b9963d59"},
        {"imported, odd", "1f9b6d9f37278142a79265f249b9dfa7"},
        {"imported, far wide", "389b6c12b0e66db4010df7dbddc5da00"},
    };
    return table;
}

enum class Source { Jpeg, Png, Imported };

} // namespace

// The bytes a store writes for a picked photo or an imported picture are the
// same whichever way the photo's pixels are stored, whatever its shape and
// size: each row's hash was taken from the stores as they were before their
// reading was made cheaper. A picture stored before and picked again is
// recognised by those bytes' content.
class TestStoredPictureBytes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AssetsTest::Folders> m_folders;

private slots:
    void init() { m_folders = std::make_unique<AssetsTest::Folders>(); }

    void storedBytesStayAsTheyWere_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("upright");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("mediaDock");
        // With a colour profile, as a camera or an editor writes one.
        QTest::addColumn<bool>("profiled");
        struct Shape
        {
            const char *name;
            QSize upright;
            bool mediaDock;
        };
        // Shapes whose stored pixels, turned a quarter, have rows and
        // columns of many counts: even and odd, with many divisors and with
        // none, far wide (the longest side's bound, the preview's middle cut
        // first).
        const Shape shapes[] = {
            {"wide", {1200, 801}, true},
            {"tall", {802, 1280}, false},
            {"odd", {643, 401}, true},
            {"far wide", {3000, 200}, false},
        };
        for (int png = 0; png < 2; ++png) {
            for (int shape = 0; shape < 4; ++shape) {
                for (int orientation = 1; orientation <= 8; ++orientation) {
                    // The turns of the two last shapes; their mirrors alone
                    // are the first two's.
                    if (shape >= 2 && orientation > 1 && orientation < 5)
                        continue;
                    QTest::addRow("%s, %s, %d", png ? "png" : "jpeg", shapes[shape].name, orientation)
                        << int(png ? Source::Png : Source::Jpeg) << orientation << shapes[shape].upright
                        << int(QImage::Format_RGB32) << shapes[shape].mediaDock << false;
                }
            }
        }
        const auto row = [](const char *name, Source source, int orientation, QSize upright, QImage::Format format,
                            bool mediaDock, bool profiled = false) {
            QTest::newRow(name) << int(source) << orientation << upright << int(format) << mediaDock << profiled;
        };
        // A camera's 24 megapixels, held upright and not.
        row("jpeg, camera, 6", Source::Jpeg, 6, {4000, 6000}, QImage::Format_RGB32, true);
        row("jpeg, camera, 1", Source::Jpeg, 1, {6000, 4000}, QImage::Format_RGB32, true);
        row("png, camera, 6", Source::Png, 6, {4000, 6000}, QImage::Format_RGB32, false);
        // Pixels of other kinds than a colour photo's.
        row("jpeg, grey, 6", Source::Jpeg, 6, {1200, 801}, QImage::Format_Grayscale8, true);
        row("png, grey, 8", Source::Png, 8, {1200, 801}, QImage::Format_Grayscale8, false);
        row("png, alpha, 5", Source::Png, 5, {802, 1280}, QImage::Format_ARGB32, true);
        row("png, 16 bits, 6", Source::Png, 6, {1200, 801}, QImage::Format_RGBX64, false);
        row("png, palette, 7", Source::Png, 7, {1200, 801}, QImage::Format_Indexed8, true);
        row("jpeg, profiled, 6", Source::Jpeg, 6, {1200, 801}, QImage::Format_RGB32, true, true);
        row("jpeg, profiled, 3", Source::Jpeg, 3, {1200, 801}, QImage::Format_RGB32, false, true);
        row("png, profiled, 8", Source::Png, 8, {802, 1280}, QImage::Format_RGB32, true, true);
        row("png, profiled, 1", Source::Png, 1, {802, 1280}, QImage::Format_RGB32, false, true);
        // A profile's pictures, imported as the bytes of a stored asset.
        for (const Shape &shape : shapes) {
            QTest::addRow("imported, %s", shape.name) << int(Source::Imported) << 1 << shape.upright
                                                      << int(QImage::Format_RGB32) << shape.mediaDock << false;
        }
    }
    void storedBytesStayAsTheyWere()
    {
        QFETCH(int, source);
        QFETCH(int, orientation);
        QFETCH(QSize, upright);
        QFETCH(int, format);
        QFETCH(bool, mediaDock);
        QFETCH(bool, profiled);
        const QImage picture = photo(upright, orientation + upright.width(), QImage::Format(format));
        const auto started = [&] {
            std::unique_ptr<ImageAssetsStorage> store;
            if (mediaDock)
                store = std::make_unique<MediaDockAssetsStorage>(m_folders->store.path(), nullptr);
            else
                store = std::make_unique<NumpadAssetsStorage>(m_folders->store.path(), nullptr);
            return AssetsTest::waitReady(*store) ? std::move(store) : nullptr;
        };
        std::unique_ptr<ImageAssetsStorage> store = started();
        QVERIFY(store);
        if (Source(source) == Source::Imported) {
            const IAssetsStorage::ImportResult imported = store->importAsset(encoded(picture, "webp"));
            QVERIFY(!imported.url.isEmpty());
            QCOMPARE(storedHash(*store, imported.url), recorded().value(QTest::currentDataTag()));
            return;
        }
        // The PNG compressed least: a camera's size is written in a moment.
        QByteArray bytes = Source(source) == Source::Png ? TestPictures::orientedPng(picture, orientation, 100)
                                                         : TestPictures::orientedJpeg(picture, orientation);
        if (profiled) {
            QImage stored = picture.transformed(TestPictures::exifTransform(orientation).inverted(),
                                                Qt::FastTransformation);
            stored.setColorSpace(QColorSpace::AdobeRgb);
            bytes = Source(source) == Source::Png
                        ? TestPictures::withPngChunk(TestPictures::pngOf(stored, 100),
                                                     TestPictures::pngChunk("eXIf", TestPictures::exifOrientationTiff(
                                                                                       orientation)))
                        : TestPictures::jpegWithSegment(stored, TestPictures::exifOrientationSegment(orientation));
        }
        const QUrl picked = AssetsTest::writeBytes(m_folders->sources, QStringLiteral("photo"), bytes);
        const auto added = [&picked](IAssetsStorage &to) {
            QSignalSpy told(&to, &IAssetsStorage::assetAdded);
            to.addAsset(picked);
            return told.wait(60000) ? told.at(0) : QVariantList();
        };
        const QVariantList first = added(*store);
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(1).toBool(), false);
        const QUrl asset = first.at(0).toUrl();
        QCOMPARE(storedHash(*store, asset), recorded().value(QTest::currentDataTag()));
        // Picked again in a later run, it is the one stored.
        store = started();
        QVERIFY(store);
        QCOMPARE(added(*store), QVariantList({asset, true}));
    }
};

QTEST_GUILESS_MAIN(TestStoredPictureBytes)
#include "tst_storedpicturebytes.moc"
