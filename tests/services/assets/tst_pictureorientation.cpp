// A picture's orientation, told for every reader in one place: a JPEG's Exif
// segment and a PNG's eXIf chunk turn it alike, and a broken or hostile Exif
// block leaves it as stored (or refused, where its reader refuses the file).

#include "common/TestPictures.h"
#include "services/assets/ImageAssetsStorage.h"
#include "services/assets/PictureOrientation.h"
#include "services/assets/PictureSource.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>
#include <QTransform>

namespace {

QImage readUpright(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return AssetsStorage::readUpright(reader, AssetsStorage::ImageAssetsStorage::kMaxImportedPixelBytes);
}

QImage picture(QSize size)
{
    return TestPictures::quadrants(size, Qt::red, Qt::green, Qt::blue, Qt::yellow).convertToFormat(QImage::Format_RGB32);
}

QByteArray bigEndian16(int value)
{
    const char bytes[] = {char(value >> 8), char(value)};
    return QByteArray(bytes, sizeof bytes);
}

QByteArray bigEndian32(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, sizeof bytes);
}

// A directory entry of one SHORT.
QByteArray shortEntry(int tag, int value)
{
    return bigEndian16(tag) + bigEndian16(3) + bigEndian32(1) + bigEndian16(value) + QByteArray(2, '\0');
}

// A big-endian TIFF header whose first directory holds `entries`, then
// points to `next`.
QByteArray tiff(const QList<QByteArray> &entries, quint32 next = 0)
{
    QByteArray bytes = QByteArray("MM\0*", 4) + bigEndian32(8) + bigEndian16(int(entries.size()));
    for (const QByteArray &entry : entries)
        bytes += entry;
    return bytes + bigEndian32(next);
}

constexpr int kOrientation = 0x0112;

} // namespace

class TestPictureOrientation : public QObject
{
    Q_OBJECT

private slots:
    // Each of the eight orientations, as a camera's JPEG and as a PNG: the
    // picture comes out upright, its quadrants in place, a PNG's pixel for
    // pixel.
    void everyOrientation_data()
    {
        QTest::addColumn<bool>("png");
        QTest::addColumn<int>("orientation");
        for (const bool png : {false, true}) {
            for (int orientation = 1; orientation <= 8; ++orientation)
                QTest::addRow("%s, %d", png ? "png" : "jpeg", orientation) << png << orientation;
        }
    }
    void everyOrientation()
    {
        QFETCH(bool, png);
        QFETCH(int, orientation);
        const QImage upright = picture(QSize(30, 60));
        const QImage read = readUpright(png ? TestPictures::orientedPng(upright, orientation)
                                            : TestPictures::orientedJpeg(upright, orientation));
        QCOMPARE(read.size(), upright.size());
        if (png) {
            QCOMPARE(read.convertToFormat(QImage::Format_RGB32), upright);
            return;
        }
        for (const QPoint at : {QPoint(7, 15), QPoint(22, 15), QPoint(7, 45), QPoint(22, 45)}) {
            const QColor got = read.pixelColor(at);
            const QColor expected = upright.pixelColor(at);
            QVERIFY2(std::abs(got.red() - expected.red()) < 40 && std::abs(got.green() - expected.green()) < 40
                             && std::abs(got.blue() - expected.blue()) < 40,
                     qPrintable(QStringLiteral("at %1, %2: %3, expected %4")
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(got.name(), expected.name())));
        }
    }

    // A broken or hostile Exif block: the picture as stored, never turned
    // by a misread, or refused where its reader refuses the whole file. A
    // block whose orientation entry is whole is still read (a directory
    // pointing back at itself).
    void brokenBlocks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("turned");
        const QByteArray png = TestPictures::pngOf(picture(QSize(40, 20)));
        const auto withExif = [&](const QByteArray &data) {
            return TestPictures::withPngChunk(png, TestPictures::pngChunk("eXIf", data));
        };
        const QByteArray six = tiff({shortEntry(kOrientation, 6)});
        QByteArray badCrc = TestPictures::pngChunk("eXIf", six);
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x55);
        QByteArray noByteOrder = six;
        noByteOrder.replace(0, 2, "XY");
        // The chunk's length names more than the file holds: its data runs
        // into the pixels' chunks and off the end.
        QByteArray overlong = TestPictures::pngChunk("eXIf", six);
        overlong.replace(0, 4, bigEndian32(0x00100000));
        QByteArray reaching = TestPictures::pngChunk("eXIf", six);
        reaching.replace(0, 4, bigEndian32(0x7FFFFFFF));
        QTest::newRow("png, a wrong CRC") << TestPictures::withPngChunk(png, badCrc) << true << false;
        QTest::newRow("png, two bytes") << withExif("MM") << true << false;
        QTest::newRow("png, no byte order") << withExif(noByteOrder) << true << false;
        QTest::newRow("png, the directory past the block")
                << withExif(QByteArray("MM\0*", 4) + bigEndian32(0x7FFFFFF0)) << true << false;
        QTest::newRow("png, the directory cut short") << withExif(six.left(14)) << true << false;
        QTest::newRow("png, orientation 0") << withExif(tiff({shortEntry(kOrientation, 0)})) << true << false;
        QTest::newRow("png, orientation 9") << withExif(tiff({shortEntry(kOrientation, 9)})) << true << false;
        QTest::newRow("png, orientation 65535") << withExif(tiff({shortEntry(kOrientation, 0xFFFF)})) << true << false;
        QTest::newRow("png, garbage after the header")
                << withExif(QByteArray("MM\0*", 4) + bigEndian32(8) + QByteArray(64, '\xFF')) << true << false;
        QTest::newRow("png, only the thumbnail's orientation")
                << withExif(tiff({shortEntry(0x0100, 40)}, 26) + bigEndian16(1) + shortEntry(kOrientation, 6)
                            + bigEndian32(0))
                << true << false;
        QTest::newRow("png, a directory pointing back at itself")
                << withExif(tiff({shortEntry(kOrientation, 6)}, 8)) << true << true;
        QTest::newRow("png, a chunk longer than the file")
                << TestPictures::withPngChunk(png, overlong) << false << false;
        QTest::newRow("png, a chunk of 2 GiB announced") << TestPictures::withPngChunk(png, reaching) << false << false;
        const QImage stored = picture(QSize(40, 20));
        QTest::newRow("jpeg, the directory past the segment")
                << TestPictures::jpegWithSegment(stored, TestPictures::exifSegment(QByteArray("MM\0*", 4)
                                                                                   + bigEndian32(0x7FFFFFF0)))
                << true << false;
        QTest::newRow("jpeg, only the thumbnail's orientation")
                << TestPictures::jpegWithSegment(stored, TestPictures::exifSegment(
                                                                 tiff({shortEntry(0x0100, 40)}, 26) + bigEndian16(1)
                                                                 + shortEntry(kOrientation, 6) + bigEndian32(0)))
                << true << false;
        QTest::newRow("jpeg, orientation 9")
                << TestPictures::jpegWithSegment(stored, TestPictures::exifSegment(tiff({shortEntry(kOrientation, 9)})))
                << true << false;
    }
    // A picture turned a quarter is the same as Qt's turn gives it in a copy,
    // pixel for pixel, with its format and what it tells of itself; for
    // every orientation and pixels of 32 and 64 bits it stays in the memory
    // it was read into, whatever divides its sides (its height, only its
    // width), but where nothing does, and for pixels of other sizes.
    void turnedAsInACopy_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("inPlace");
        const auto rows = [](const char *name, QSize size, QImage::Format format, bool inPlace) {
            for (int orientation = 1; orientation <= 8; ++orientation)
                QTest::addRow("%s, %d", name, orientation) << size << int(format) << inPlace;
        };
        rows("its height in bands", {96, 64}, QImage::Format_RGB32, true);
        rows("only its width in bands", {130, 802}, QImage::Format_ARGB32, true);
        rows("bands of an odd count", {51, 99}, QImage::Format_RGB32, true);
        rows("the smallest band", {4, 6}, QImage::Format_ARGB32_Premultiplied, true);
        rows("64 bits a pixel", {48, 40}, QImage::Format_RGBA64, true);
        rows("nothing divides", {401, 643}, QImage::Format_RGB32, false);
        rows("one pixel", {1, 1}, QImage::Format_RGB32, false);
        rows("8 bits a pixel", {64, 64}, QImage::Format_Grayscale8, false);
    }
    void turnedAsInACopy()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(bool, inPlace);
        const int orientation = QString::fromLatin1(QTest::currentDataTag()).section(u' ', -1).toInt();
        QImage stored(size, QImage::Format_ARGB32);
        QRandomGenerator noise(quint32(size.width() * 7 + orientation));
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                stored.setPixel(x, y, noise.generate());
        }
        stored = stored.convertToFormat(QImage::Format(format));
        stored.setDotsPerMeterX(2000);
        stored.setDotsPerMeterY(3000);
        stored.setText(QStringLiteral("Comment"), QStringLiteral("from a camera"));
        stored.setDevicePixelRatio(2);
        stored.setColorSpace(QColorSpace::AdobeRgb);
        const QImageIOHandler::Transformations turn = AssetsStorage::exifTurn(orientation);
        // As pictures were turned before: mirrored, then turned in a copy.
        QImage expected = stored.copy().mirrored(turn.testFlag(QImageIOHandler::TransformationMirror),
                                          turn.testFlag(QImageIOHandler::TransformationFlip));
        if (turn.testFlag(QImageIOHandler::TransformationRotate90))
            expected = expected.transformed(QTransform().rotate(90));

        const uchar *memory = stored.constBits();
        const QImage turned = AssetsStorage::turnUpright(std::move(stored), turn);
        QCOMPARE(turned.format(), expected.format());
        QCOMPARE(turned.size(), expected.size());
        QCOMPARE(turned, expected);
        QCOMPARE(turned.dotsPerMeterX(), expected.dotsPerMeterX());
        QCOMPARE(turned.dotsPerMeterY(), expected.dotsPerMeterY());
        QCOMPARE(turned.text(), expected.text());
        QCOMPARE(turned.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(turned.colorSpace(), expected.colorSpace());
        // Mirrored alone, every picture stays where it was read.
        const bool quarter = turn.testFlag(QImageIOHandler::TransformationRotate90);
        QCOMPARE(turned.constBits() == memory, !quarter || inPlace);
    }

    void brokenBlocks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decodes);
        QFETCH(bool, turned);
        const QImage read = readUpright(bytes);
        QCOMPARE(!read.isNull(), decodes);
        if (decodes)
            QCOMPARE(read.size(), turned ? QSize(20, 40) : QSize(40, 20));
    }
};

QTEST_GUILESS_MAIN(TestPictureOrientation)
#include "tst_pictureorientation.moc"
