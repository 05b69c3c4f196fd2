// The row by row PNG reading: every colour type and depth, at its own size
// against Qt's reader and shrunk with colours known; how boxes of pixels
// are averaged; the malformed files it refuses, each with its reason, and
// the flawed ones it reads as other readers do.

#include "ui/banner/PngTestSupport.h"
#include "ui/banner/PngShrinker.h"

#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>
#include <QTest>

using namespace PngTest;
using Ui::Banner::shrinkPng;
using Ui::Banner::ShrunkPng;

namespace {

// Black, a red and a blue.
QByteArray palette()
{
    return chunk("PLTE", QByteArray::fromHex("000000c81e3c0a78fa"));
}

bool alike(QRgb actual, QRgb expected)
{
    if (qAbs(qAlpha(actual) - qAlpha(expected)) > 1)
        return false;
    // Of a clear pixel only its alpha counts.
    return qAlpha(expected) == 0
        || (qAbs(qRed(actual) - qRed(expected)) <= 1 && qAbs(qGreen(actual) - qGreen(expected)) <= 1
            && qAbs(qBlue(actual) - qBlue(expected)) <= 1);
}

QString text(QRgb colour)
{
    return QString::number(colour, 16).rightJustified(8, QLatin1Char('0'));
}

} // namespace

class TestPngShrinker : public QObject
{
    Q_OBJECT

private slots:
    void colourTypes_data();
    void colourTypes();
    void averages_data();
    void averages();
    void malformed_data();
    void malformed();
    void crcCheckLeftOff();
    void chunkOverrun_data();
    void chunkOverrun();
};

void TestPngShrinker::colourTypes_data()
{
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QByteArray>("beforeData"); // PLTE and tRNS
    QTest::addColumn<QList<int>>("a"); // the samples of the one colour
    QTest::addColumn<QList<int>>("b"); // and of the other
    QTest::addColumn<QRgb>("colourA");
    QTest::addColumn<QRgb>("colourB");
    QTest::addColumn<bool>("qtReadsIt"); // as the format says

    const QRgb red = qRgb(200, 30, 60);
    const QRgb blue = qRgb(10, 120, 250);
    const QRgb clear = qRgba(0, 0, 0, 0);
    const auto wide = [](QList<int> samples) {
        for (int &sample : samples)
            sample *= 257;
        return samples;
    };
    QTest::newRow("grey, 1 bit") << 0 << 1 << QByteArray() << QList<int> {1} << QList<int> {0} << qRgb(255, 255, 255)
                                 << qRgb(0, 0, 0) << true;
    QTest::newRow("grey, 2 bits") << 0 << 2 << QByteArray() << QList<int> {1} << QList<int> {2} << qRgb(85, 85, 85)
                                  << qRgb(170, 170, 170) << true;
    QTest::newRow("grey, 2 bits, one clear") << 0 << 2 << chunk("tRNS", be16(2)) << QList<int> {1} << QList<int> {2}
                                             << qRgb(85, 85, 85) << clear << true;
    // A grey beyond the depth is no pixel's, whatever its low bits: 4720 is
    // 0x1270, 2 is 0b10.
    QTest::newRow("grey, 1 bit, clear grey 2") << 0 << 1 << chunk("tRNS", be16(2)) << QList<int> {1}
                                              << QList<int> {0} << qRgb(255, 255, 255) << qRgb(0, 0, 0) << true;
    QTest::newRow("grey, 2 bits, clear grey 4720") << 0 << 2 << chunk("tRNS", be16(4720)) << QList<int> {1}
                                                  << QList<int> {0} << qRgb(85, 85, 85) << qRgb(0, 0, 0) << true;
    QTest::newRow("grey, 8 bits, clear grey 257") << 0 << 8 << chunk("tRNS", be16(257)) << QList<int> {40}
                                                 << QList<int> {1} << qRgb(40, 40, 40) << qRgb(1, 1, 1) << true;
    QTest::newRow("grey, 4 bits") << 0 << 4 << QByteArray() << QList<int> {3} << QList<int> {12} << qRgb(51, 51, 51)
                                  << qRgb(204, 204, 204) << true;
    QTest::newRow("grey, 8 bits") << 0 << 8 << QByteArray() << QList<int> {40} << QList<int> {200}
                                  << qRgb(40, 40, 40) << qRgb(200, 200, 200) << true;
    QTest::newRow("grey, 8 bits, one clear") << 0 << 8 << chunk("tRNS", be16(200)) << QList<int> {40}
                                             << QList<int> {200} << qRgb(40, 40, 40) << clear << true;
    QTest::newRow("grey, 16 bits") << 0 << 16 << QByteArray() << wide({40}) << wide({200}) << qRgb(40, 40, 40)
                                   << qRgb(200, 200, 200) << true;
    QTest::newRow("grey, 16 bits, one clear") << 0 << 16 << chunk("tRNS", be16(200 * 257)) << wide({40}) << wide({200})
                                              << qRgb(40, 40, 40) << clear << true;
    QTest::newRow("RGB, 8 bits") << 2 << 8 << QByteArray() << QList<int> {200, 30, 60} << QList<int> {10, 120, 250}
                                 << red << blue << true;
    QTest::newRow("RGB, 8 bits, one clear")
        << 2 << 8 << chunk("tRNS", be16(10) + be16(120) + be16(250)) << QList<int> {200, 30, 60}
        << QList<int> {10, 120, 250} << red << clear << true;
    // Qt's reader compares an RGB PNG's low bits alone.
    QTest::newRow("RGB, 8 bits, clear colour beyond 8 bits")
        << 2 << 8 << chunk("tRNS", be16(0x10a) + be16(0x178) + be16(0x1fa)) << QList<int> {200, 30, 60}
        << QList<int> {10, 120, 250} << red << clear << true;
    // A suggested palette changes nothing.
    QTest::newRow("RGB, 16 bits") << 2 << 16 << palette() << wide({200, 30, 60}) << wide({10, 120, 250}) << red
                                  << blue << true;
    // Qt 6.4's reader gives each of its pixels an alpha of its own.
    QTest::newRow("RGB, 16 bits, one clear")
        << 2 << 16 << chunk("tRNS", be16(10 * 257) + be16(120 * 257) + be16(250 * 257)) << wide({200, 30, 60})
        << wide({10, 120, 250}) << red << clear << false;
    QTest::newRow("palette, 1 bit") << 3 << 1 << palette() << QList<int> {1} << QList<int> {0} << red << qRgb(0, 0, 0) << true;
    for (const int depth : {2, 4, 8}) {
        QTest::addRow("palette, %d bits", depth)
            << 3 << depth << palette() << QList<int> {1} << QList<int> {2} << red << blue << true;
    }
    // Alpha for the first two colours only: the third stays opaque.
    QTest::newRow("palette, 4 bits, alpha") << 3 << 4 << palette() + chunk("tRNS", QByteArray::fromHex("ff40"))
                                            << QList<int> {1} << QList<int> {2} << qRgba(200, 30, 60, 0x40) << blue << true;
    QTest::newRow("grey and alpha, 8 bits") << 4 << 8 << QByteArray() << QList<int> {40, 255} << QList<int> {200, 128}
                                            << qRgb(40, 40, 40) << qRgba(200, 200, 200, 128) << true;
    QTest::newRow("grey and alpha, 16 bits") << 4 << 16 << QByteArray() << wide({40, 255}) << wide({200, 128})
                                             << qRgb(40, 40, 40) << qRgba(200, 200, 200, 128) << true;
    QTest::newRow("RGBA, 8 bits") << 6 << 8 << QByteArray() << QList<int> {200, 30, 60, 255}
                                  << QList<int> {10, 120, 250, 64} << red << qRgba(10, 120, 250, 64) << true;
    QTest::newRow("RGBA, 16 bits") << 6 << 16 << QByteArray() << wide({200, 30, 60, 255}) << wide({10, 120, 250, 64})
                                   << red << qRgba(10, 120, 250, 64) << true;
}

void TestPngShrinker::colourTypes()
{
    QFETCH(int, colourType);
    QFETCH(int, depth);
    QFETCH(QByteArray, beforeData);
    QFETCH(QList<int>, a);
    QFETCH(QList<int>, b);
    QFETCH(QRgb, colourA);
    QFETCH(QRgb, colourB);
    QFETCH(bool, qtReadsIt);
    const bool alpha = colourType >= 4 || qAlpha(colourA) < 255 || qAlpha(colourB) < 255;

    // Quadrants, a and b crosswise, at an uneven ratio: 103 x 61 into 20 x 11.
    const QByteArray quadrants = png(
        103, 61, depth, colourType, [&](int x, int y) { return (x < 51) == (y < 30) ? a : b; }, beforeData);
    const ShrunkPng shrunk = shrinkPng(quadrants, 20);
    QVERIFY2(shrunk.error.isEmpty(), qPrintable(shrunk.error));
    QCOMPARE(shrunk.image.size(), QSize(20, 11));
    QCOMPARE(shrunk.image.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QList<std::pair<QPoint, QRgb>> probes {
        {QPoint(1, 1), colourA}, {QPoint(18, 1), colourB}, {QPoint(1, 9), colourB}, {QPoint(18, 9), colourA}};
    for (const auto &[at, expected] : probes) {
        const QRgb actual = shrunk.image.pixel(at);
        QVERIFY2(alike(actual, expected), qPrintable(QStringLiteral("(%1, %2): %3, not %4")
                                                          .arg(at.x())
                                                          .arg(at.y())
                                                          .arg(text(actual), text(expected))));
    }

    // Any samples, at its own size, each pixel as Qt's reader has it; b
    // often, for the transparent colour. 37 px leave a part of a byte.
    if (!qtReadsIt)
        return;
    QRandomGenerator random(quint32(colourType * 100 + depth));
    const int top = colourType == 3 ? (depth == 1 ? 2 : 3) : 1 << depth;
    const QByteArray any = png(
        37, 23, depth, colourType,
        [&](int, int) {
            if (random.bounded(4) == 0)
                return b;
            QList<int> samples;
            for (int i = 0; i < channels(colourType); ++i)
                samples.append(int(random.bounded(top)));
            return samples;
        },
        beforeData);
    const ShrunkPng whole = shrinkPng(any, 64);
    QVERIFY2(whole.error.isEmpty(), qPrintable(whole.error));
    const QImage qts = QImage::fromData(any, "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(whole.image.size(), qts.size());
    for (int y = 0; y < qts.height(); ++y) {
        for (int x = 0; x < qts.width(); ++x) {
            QVERIFY2(alike(whole.image.pixel(x, y), qts.pixel(x, y)),
                     qPrintable(QStringLiteral("(%1, %2): %3, Qt's %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(text(whole.image.pixel(x, y)), text(qts.pixel(x, y)))));
        }
    }
}

void TestPngShrinker::averages_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<int>("maxSide");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRgb>>("firstRow");

    QTest::newRow("a checkerboard in halves")
        << png(4, 4, 8, 0, [](int x, int y) { return QList<int> {(x + y) % 2 ? 255 : 0}; }) << 2 << QSize(2, 2)
        << QList<QRgb> {qRgb(128, 128, 128), qRgb(128, 128, 128)};
    // Three columns in the first box, two in the second.
    QTest::newRow("uneven boxes") << png(5, 1, 8, 0, [](int x, int) { return QList<int> {50 * x}; }) << 2
                                  << QSize(2, 1) << QList<QRgb> {qRgb(50, 50, 50), qRgb(175, 175, 175)};
    // The clear pixel's green adds nothing.
    QTest::newRow("opaque red beside clear green")
        << png(2, 1, 8, 6, [](int x, int) { return x == 0 ? QList<int> {255, 0, 0, 255} : QList<int> {0, 255, 0, 0}; })
        << 1 << QSize(1, 1) << QList<QRgb> {qRgba(255, 0, 0, 128)};
    QTest::newRow("fully clear") << png(2, 2, 8, 4, [](int, int) { return QList<int> {90, 0}; }) << 1 << QSize(1, 1)
                                 << QList<QRgb> {qRgba(0, 0, 0, 0)};
    // The short side stays a pixel.
    QTest::newRow("32768 x 1") << png(32768, 1, 1, 0, [](int x, int) { return QList<int> {x < 16384 ? 1 : 0}; })
                               << 2048 << QSize(2048, 1)
                               << QList<QRgb>(1024, qRgb(255, 255, 255)) + QList<QRgb>(1024, qRgb(0, 0, 0));
    QTest::newRow("smaller than asked") << png(3, 2, 8, 0, [](int x, int) { return QList<int> {x * 100}; }) << 2048
                                        << QSize(3, 2)
                                        << QList<QRgb> {qRgb(0, 0, 0), qRgb(100, 100, 100), qRgb(200, 200, 200)};
}

void TestPngShrinker::averages()
{
    QFETCH(QByteArray, picture);
    QFETCH(int, maxSide);
    QFETCH(QSize, size);
    QFETCH(QList<QRgb>, firstRow);

    const ShrunkPng shrunk = shrinkPng(picture, maxSide);
    QVERIFY2(shrunk.error.isEmpty(), qPrintable(shrunk.error));
    QCOMPARE(shrunk.image.size(), size);
    QList<QRgb> row;
    for (int x = 0; x < size.width(); ++x)
        row.append(shrunk.image.pixel(x, 0));
    QCOMPARE(row, firstRow);
}

void TestPngShrinker::malformed_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QString>("error"); // a part of it; "" for a picture read

    const Samples grey = [](int x, int y) { return QList<int> {(x * 31 + y * 17) % 256}; };
    const QByteArray header = headerData(8, 4, 8, 0);
    const QByteArray ihdr = chunk("IHDR", header);
    const QByteArray filtered = filteredRows(packedRows(8, 4, 8, 0, grey), 1);
    const QByteArray stream = compressed(filtered);
    const QByteArray idat = chunk("IDAT", stream);
    const QByteArray iend = chunk("IEND", {});
    const QByteArray start = signature() + ihdr;
    const QByteArray good = start + idat + iend;
    const auto withData = [&](const QByteArray &data) { return start + chunk("IDAT", data) + iend; };
    const auto withHeader = [&](const QByteArray &data) { return signature() + chunk("IHDR", data) + idat + iend; };
    const auto flipped = [](QByteArray bytes, qsizetype at) {
        bytes[at] = char(bytes[at] ^ 1);
        return bytes;
    };
    const auto indexed = [&](const QByteArray &beforeData, int colourType = 3) {
        return png(8, 4, 8, colourType, [=](int x, int y) { return QList<int>(channels(colourType), (x + y) % 3); },
                   beforeData);
    };

    // What leaves the pixels unknown.
    QTest::newRow("no PNG") << QByteArray("GIF89a") << "does not start as a PNG does";
    QTest::newRow("the signature alone") << signature() << "it ends early";
    QTest::newRow("cut in IHDR") << good.left(8 + 20) << "it ends early";
    QTest::newRow("cut in the rows") << good.left(good.size() - 12 - 6) << "it ends early";
    QTest::newRow("a wrong CRC in IHDR") << flipped(good, 8 + 8 + 13) << "IHDR: CRC error";
    QTest::newRow("a wrong CRC in IDAT") << flipped(good, good.size() - 12 - 1) << "IDAT: CRC error";
    QTest::newRow("grey at 3 bits") << withHeader(headerData(8, 4, 3, 0)) << "Invalid IHDR data";
    QTest::newRow("interlaced") << withHeader(headerData(8, 4, 8, 0, 1))
                                << "it is interlaced, which cannot be read row by row";
    QTest::newRow("40000 px wide") << withHeader(headerData(40000, 1, 8, 0)) << "40000 x 1 pixels, more than 32768 on a side";
    QTest::newRow("20000 x 20000 px") << withHeader(headerData(20000, 20000, 1, 0))
                                      << "20000 x 20000 pixels, more than 134217728 in all";
    QTest::newRow("no picture data") << start + iend << "IEND: out of place";
    QTest::newRow("an unknown chunk it needs") << start + chunk("QUUX", "x") + idat + iend << "QUUX: unhandled critical chunk";
    QTest::newRow("a damaged zlib header") << withData('\0' + stream.mid(1)) << "IDAT: incorrect header check";
    QTest::newRow("rows that end early") << withData(compressed(filtered.left(2 * 9))) << "Not enough image data";
    QByteArray filter5 = filtered;
    filter5[9] = 5;
    QTest::newRow("filter type 5") << withData(compressed(filter5)) << "bad adaptive filter value";
    QTest::newRow("a palette picture without PLTE") << indexed({}) << "Missing PLTE before IDAT";

    // What other readers show, the flaw worked round.
    QTest::newRow("a wrong CRC in an ancillary chunk")
        << flipped(start + chunk("tEXt", QByteArray("a\0b", 3)) + idat + iend, 8 + 25 + 8 + 3 + 1) << "";
    QTest::newRow("a wrong Adler-32") << withData(flipped(stream, stream.size() - 1)) << "";
    QTest::newRow("a row more") << withData(compressed(filtered + filtered.left(9))) << "";
    QTest::newRow("data after the stream") << withData(stream + "xyz") << "";
    QTest::newRow("PLTE in a grey picture") << indexed(palette(), 0) << "";
    QTest::newRow("more alpha than colours") << indexed(palette() + chunk("tRNS", "abcd")) << "";
    QTest::newRow("no IEND") << good.chopped(12) << "";
    QTest::newRow("unknown chunks it does without") << start + chunk("quUx", "x") + idat + iend << "";
}

void TestPngShrinker::malformed()
{
    QFETCH(QByteArray, picture);
    QFETCH(QString, error);

    const ShrunkPng shrunk = shrinkPng(picture, 4);
    if (error.isEmpty()) {
        QVERIFY2(shrunk.error.isEmpty(), qPrintable(shrunk.error));
        QVERIFY(!shrunk.image.isNull());
        return;
    }
    QVERIFY2(shrunk.error.contains(error), qPrintable(shrunk.error));
    QVERIFY(shrunk.image.isNull());
}

// Left off for fuzzing only: a critical chunk's wrong CRC is then read past.
void TestPngShrinker::crcCheckLeftOff()
{
    const QByteArray picture = png(8, 4, 8, 0, [](int x, int) { return QList<int> {x}; });
    QByteArray badCrc = picture;
    badCrc[8 + 8 + 13] = char(badCrc[8 + 8 + 13] ^ 1);
    QVERIFY(shrinkPng(badCrc, 4).image.isNull());
    QCOMPARE(shrinkPng(badCrc, 4, false).image, shrinkPng(picture, 4).image);
}

// What a chunk's length says against what follows it, before the data and
// through the end.
void TestPngShrinker::chunkOverrun_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QString>("beforeData");
    QTest::addColumn<QString>("throughEnd");

    const QByteArray good = png(8, 4, 8, 0, [](int x, int) { return QList<int> {x}; });
    const QByteArray start = good.left(8 + 25);
    const QByteArray claim = be32(0x70000000) + QByteArray("tEXtTitle\0x", 11);
    const QString tooLong = QStringLiteral("its chunk tEXt says it holds 1879048192 bytes, more than the 3 left");
    QTest::newRow("a whole PNG") << good << QString() << QString();
    QTest::newRow("data after IEND") << good + claim << QString() << QString();
    QTest::newRow("a text chunk before the data") << start + claim << tooLong << tooLong;
    QTest::newRow("a text chunk after the data") << good.chopped(12) + claim << QString() << tooLong;
    QTest::newRow("cut in the data") << good.chopped(20) << QString()
                                     << QStringLiteral("its chunk IDAT says it holds");
    QTest::newRow("cut in a chunk's length") << start + be32(1).left(2) << QString() << QString();
    // The boundary: data and CRC end at the file's end, or one byte past it.
    const QByteArray text("Title\0x", 7);
    const QString pastEnd = QStringLiteral("its chunk tEXt says it holds 8 bytes, more than the 7 left");
    QTest::newRow("a text chunk ending at the end") << start + chunk("tEXt", text) << QString() << QString();
    QTest::newRow("a text chunk one byte past the end") << start + chunk("tEXt", text, 8) << pastEnd << pastEnd;
    // Without IEND, the last IDAT chunk at the end.
    const quint32 lastData = qFromBigEndian<quint32>(good.constData() + good.lastIndexOf("IDAT") - 4);
    QTest::newRow("the data ending at the end") << good.chopped(12) << QString() << QString();
    QTest::newRow("the data one byte past the end")
        << good.chopped(13) << QString()
        << QStringLiteral("its chunk IDAT says it holds %1 bytes, more than the %2 left").arg(lastData).arg(lastData - 1);
}

void TestPngShrinker::chunkOverrun()
{
    QFETCH(QByteArray, picture);
    QFETCH(QString, beforeData);
    QFETCH(QString, throughEnd);
    const QString before = Ui::Banner::pngChunkOverrun(picture, false);
    const QString through = Ui::Banner::pngChunkOverrun(picture, true);
    QVERIFY2(beforeData.isEmpty() ? before.isEmpty() : before.startsWith(beforeData), qPrintable(before));
    QVERIFY2(throughEnd.isEmpty() ? through.isEmpty() : through.startsWith(throughEnd), qPrintable(through));
}

QTEST_GUILESS_MAIN(TestPngShrinker)
#include "tst_pngshrinker.moc"
