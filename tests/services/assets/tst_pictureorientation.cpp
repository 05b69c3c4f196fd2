// A picture's orientation, told for every reader in one place: a JPEG's Exif
// segment and a PNG's eXIf chunk turn it alike, and a broken or hostile Exif
// block leaves it as stored (or refused, where its reader refuses the file).

#include "common/TestPictures.h"
#include "services/assets/ImageAssetsStorage.h"
#include "services/assets/PictureSource.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTest>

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
