#include "AssetsTestSupport.h"
#include "common/TestPictures.h"

#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/PictureOrientation.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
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

// Premultiplied, where some pixel is not opaque: as a scaling takes it. Qt
// scales an opaque one alike on every processor, dividing by no alpha.
QImage premultiplied(const QImage &image)
{
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    bool opaque = true;
    for (int y = 0; opaque && y < alpha.height(); ++y) {
        const uchar *line = alpha.constScanLine(y);
        opaque = std::all_of(line, line + alpha.width(), [](uchar value) { return value == 255; });
    }
    if (opaque)
        return image;
    return image.convertToFormat(image.depth() > 32 ? QImage::Format_RGBA64_Premultiplied
                                                    : QImage::Format_ARGB32_Premultiplied);
}

// Straight alpha by the integer rounding of qUnpremultiply (and of QRgba64's
// unpremultiplied), the same on every processor.
QImage exactlyStraight(const QImage &image)
{
    const bool wide = image.format() == QImage::Format_RGBA64_Premultiplied;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && !wide)
        return image;
    QImage straight(image.size(), wide ? QImage::Format_RGBA64 : QImage::Format_ARGB32);
    straight.setColorSpace(image.colorSpace());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (wide) {
                reinterpret_cast<QRgba64 *>(straight.scanLine(y))[x] =
                    reinterpret_cast<const QRgba64 *>(image.constScanLine(y))[x].unpremultiplied();
            } else {
                reinterpret_cast<QRgb *>(straight.scanLine(y))[x] =
                    qUnpremultiply(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]);
            }
        }
    }
    return straight;
}

// What the stores wrote before they read a picture once, made here on the
// running machine: the file decoded by Qt, turned by Qt in a copy (mirrored,
// then a quarter turn), and then the stores' own steps: the asset covering
// its size, the preview fitted, both scaled premultiplied and made straight
// by integer rounding, as "webp".
QByteArray earlierHash(const QByteArray &bytes, int orientation, bool mediaDock)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    QImage upright = reader.read();
    if (upright.isNull())
        qFatal("the test picture does not decode: %s", qPrintable(reader.errorString()));
    const QImageIOHandler::Transformations turn = exifTurn(orientation);
    upright = upright.mirrored(turn.testFlag(QImageIOHandler::TransformationMirror),
                               turn.testFlag(QImageIOHandler::TransformationFlip));
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        upright = upright.transformed(QTransform().rotate(90));
    const QSize assetSize = mediaDock ? MediaDockAssetsStorage::kAssetSize : NumpadAssetsStorage::kAssetSize;
    const QSize previewSize = mediaDock ? MediaDockAssetsStorage::kPreviewSize : NumpadAssetsStorage::kPreviewSize;
    QCryptographicHash hash(QCryptographicHash::Md5);
    upright = premultiplied(upright);
    hash.addData(encoded(exactlyStraight(coverImage(upright, assetSize)), "webp"));
    hash.addData(encoded(exactlyStraight(fitImage(upright, previewSize)), "webp"));
    return hash.result().toHex();
}

enum class Source { Jpeg, Png, Imported };

} // namespace

// The bytes a store writes for a picked photo or an imported picture are the
// same whichever way the photo's pixels are stored, whatever its shape and
// size, and the same on every machine: each row's are those of the stores'
// earlier way, computed on the running machine, where Qt turned the picture
// in a copy. A picture stored before and picked again is recognised by those
// bytes' content.
class TestStoredPictureBytes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AssetsTest::Folders> m_folders;

private slots:
    void init() { m_folders = std::make_unique<AssetsTest::Folders>(); }

    // A picture with alpha is scaled for a store to the same pixels on every
    // processor: premultiplied, then made straight by integer rounding, also
    // where a channel falls half way between two values (at alpha 170 each
    // channel is half as much again as its premultiplied value).
    void scaledPicturesWithAlphaAreAlikeEverywhere_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("fitted");
        QTest::newRow("8 bits a channel, covering") << int(QImage::Format_ARGB32) << false;
        QTest::newRow("8 bits a channel, fitted") << int(QImage::Format_ARGB32) << true;
        QTest::newRow("16 bits a channel, covering") << int(QImage::Format_RGBA64) << false;
    }
    void scaledPicturesWithAlphaAreAlikeEverywhere()
    {
        QFETCH(int, format);
        QFETCH(bool, fitted);
        // Every alpha down its rows, every value of a channel across them.
        QImage picture(256, 256, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgba(x, 255 - x, (x * 7 + y) % 256, y));
        }
        picture = picture.convertToFormat(QImage::Format(format));
        const QSize size(300, 210);
        const auto scaled = [&](const QImage &from) { return fitted ? fitImage(from, size) : coverImage(from, size); };
        const QImage stored = scaled(picture);
        QCOMPARE(stored.format(), QImage::Format(format));
        QCOMPARE(stored, exactlyStraight(scaled(premultiplied(picture))));
    }

    // The shapes turned every way, a JPEG's and a PNG's apart: each a
    // program's run of its own beside the other kinds'.
    void turnedJpegBytesStayAsTheyWere_data() { storedRows(Rows::TurnedJpeg); }
    void turnedJpegBytesStayAsTheyWere() { storedBytes(); }
    void turnedPngBytesStayAsTheyWere_data() { storedRows(Rows::TurnedPng); }
    void turnedPngBytesStayAsTheyWere() { storedBytes(); }
    void storedBytesStayAsTheyWere_data() { storedRows(Rows::OtherKinds); }
    void storedBytesStayAsTheyWere() { storedBytes(); }

private:
    enum class Rows { TurnedJpeg, TurnedPng, OtherKinds };

    static void storedRows(Rows rows)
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
        for (int png = 0; rows != Rows::OtherKinds && png < 2; ++png) {
            if (png != (rows == Rows::TurnedPng))
                continue;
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
        if (rows != Rows::OtherKinds)
            return;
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
        row("imported, alpha", Source::Imported, 1, {802, 1280}, QImage::Format_ARGB32, false);
    }

    // The row's picture stored, and its bytes as the earlier way gives them.
    void storedBytes()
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
            const QByteArray bytes = encoded(picture, "webp");
            const IAssetsStorage::ImportResult imported = store->importAsset(bytes);
            QVERIFY(!imported.url.isEmpty());
            QCOMPARE(storedHash(*store, imported.url), earlierHash(bytes, 1, mediaDock));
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
        QCOMPARE(storedHash(*store, asset), earlierHash(bytes, orientation, mediaDock));
        // Picked again in a later run, it is the one stored.
        store = started();
        QVERIFY(store);
        QCOMPARE(added(*store), QVariantList({asset, true}));
    }
};

QTEST_GUILESS_MAIN(TestStoredPictureBytes)
#include "tst_storedpicturebytes.moc"
