#include "qml/QmlEngineSetup.h"
#include "qml/Style/AssetCatalogue.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlFile>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include <memory>
#include <optional>

using TestBench::CatalogueEntry;

namespace {

const QString kAssets = QStringLiteral(":/qt/qml/Nv/Style/assets/");

// The root element's attributes, as written in the file.
struct SvgRoot
{
    bool found = false;
    std::optional<QString> width;
    std::optional<QString> height;
    std::optional<QString> viewBox;
};

std::optional<QString> attribute(const QXmlStreamAttributes &attributes, const QString &name)
{
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    return attributes.value(name).toString();
}

SvgRoot readRoot(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("svg"))
            break;
        const QXmlStreamAttributes attributes = reader.attributes();
        return {true, attribute(attributes, QStringLiteral("width")), attribute(attributes, QStringLiteral("height")),
                attribute(attributes, QStringLiteral("viewBox"))};
    }
    return {};
}

// "24" or "800px" as a number of pixels.
int pixels(const QString &text)
{
    return int(QStringView(text).chopped(text.endsWith(QLatin1String("px")) ? 2 : 0).toDouble());
}

QString viewBoxText(const QRectF &box)
{
    return QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

QByteArray readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage drawIcon(QSvgRenderer &renderer, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

} // namespace

// The style's built-in assets against their catalogue: every file in the
// program's resources in the form its users expect.
class TestStyleAssets : public QObject
{
    Q_OBJECT

private slots:
    void catalogueIsComplete();
    void everyFileExists();
    void svgCanvases_data();
    void svgCanvases();
    void iconsDiffer();
    void edgeShadowFades();
    void assetsIconNamesFiles_data();
    void assetsIconNamesFiles();
    void fontIsInter();
    void applicationIconHoldsNineImages();
    void pictureSizes_data();
    void pictureSizes();
};

// 194 icons in 27 folders, the font, the icon file, the shadow and 136 pictures.
void TestStyleAssets::catalogueIsComplete()
{
    const auto &catalogue = TestBench::assetCatalogue();
    QCOMPARE(catalogue.size(), 333);
    const auto icons = TestBench::catalogueIcons();
    QCOMPARE(icons.size(), 194);
    QSet<QString> folders;
    QSet<QString> paths;
    for (const CatalogueEntry &icon : icons)
        folders.insert(icon.folder());
    for (const CatalogueEntry &entry : catalogue)
        paths.insert(entry.path);
    QCOMPARE(folders.size(), 27);
    QCOMPARE(paths.size(), 333);
}

// Names resolve exactly as written ("no_internet.svg" in "fw_update" but
// "no-internet.svg" in "status"), and no other icon is there.
void TestStyleAssets::everyFileExists()
{
    QStringList missing;
    for (const CatalogueEntry &entry : TestBench::assetCatalogue()) {
        if (!QFile::exists(kAssets + entry.path))
            missing.append(entry.path);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));

    // Nor is there an icon under a name the catalogue does not list.
    QSet<QString> listed;
    for (const CatalogueEntry &icon : TestBench::catalogueIcons())
        listed.insert(icon.path);
    QStringList unlisted;
    QDirIterator files(kAssets + QStringLiteral("icons"), {QStringLiteral("*.svg")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next().mid(kAssets.size());
        if (!listed.contains(path))
            unlisted.append(path);
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(QLatin1String(", "))));
}

void TestStyleAssets::svgCanvases_data()
{
    QTest::addColumn<int>("index");
    const auto &catalogue = TestBench::assetCatalogue();
    for (int i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].kind == CatalogueEntry::Kind::Svg)
            QTest::newRow(qPrintable(catalogue[i].path)) << i;
    }
}

// Width, height and view box as catalogued, as written and as Qt's SVG
// renderer reads them; the file holds something to draw.
void TestStyleAssets::svgCanvases()
{
    QFETCH(int, index);
    const CatalogueEntry &entry = TestBench::assetCatalogue().at(index);
    const QByteArray data = readResource(kAssets + entry.path);
    QVERIFY(!data.isEmpty());

    const SvgRoot root = readRoot(data);
    QVERIFY2(root.found, "no svg root element");
    QCOMPARE(root.width.value_or(QString()), entry.width);
    QCOMPARE(root.width.has_value(), !entry.width.isEmpty());
    QCOMPARE(root.height.value_or(QString()), entry.height);
    QCOMPARE(root.height.has_value(), !entry.height.isEmpty());
    QCOMPARE(root.viewBox.has_value(), !entry.viewBox.isNull());
    if (root.viewBox)
        QCOMPARE(root.viewBox->simplified(), viewBoxText(entry.viewBox));

    QSvgRenderer renderer(data);
    QVERIFY(renderer.isValid());
    const QSize declared = entry.width.isEmpty() ? entry.viewBox.size().toSize()
                                                 : QSize(pixels(entry.width), pixels(entry.height));
    QCOMPARE(renderer.defaultSize(), declared);
    QCOMPARE(renderer.viewBoxF(), entry.viewBox.isNull() ? QRectF(QPointF(0, 0), QSizeF(declared)) : entry.viewBox);

    const QImage image = drawIcon(renderer, entry.size);
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = qAlpha(row[x]) > 0;
    }
    QVERIFY2(drawn, "draws nothing");
}

// No two icons of a folder are the same drawing.
void TestStyleAssets::iconsDiffer()
{
    QHash<QString, QHash<QByteArray, QString>> drawings;
    QStringList twins;
    for (const CatalogueEntry &icon : TestBench::catalogueIcons()) {
        QSvgRenderer renderer(kAssets + icon.path);
        const QImage image = drawIcon(renderer, icon.size);
        const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        const QString twin = drawings[icon.folder()].value(pixels);
        if (!twin.isEmpty())
            twins.append(twin + QLatin1String(" = ") + icon.name());
        drawings[icon.folder()].insert(pixels, icon.name());
    }
    QVERIFY2(twins.isEmpty(), qPrintable(twins.join(QLatin1String(", "))));
}

// Black at a quarter's opacity on the left edge, fading evenly to nothing at
// 85 % of the width, the same on every row.
void TestStyleAssets::edgeShadowFades()
{
    QSvgRenderer renderer(kAssets + QStringLiteral("misc/shadow-right.svg"));
    const QImage image = drawIcon(renderer, QSize(50, 50));
    for (const int x : {0, 10, 21, 32, 42, 43, 49}) {
        const qreal expected = 255 * 0.25 * qMax(0.0, 1 - (x + 0.5) / (0.85 * 50));
        for (const int y : {0, 25, 49}) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(qAbs(qAlpha(pixel) - expected) <= 2,
                     qPrintable(QStringLiteral("alpha %1 at (%2, %3), expected %4").arg(qAlpha(pixel)).arg(x).arg(y).arg(expected)));
            QCOMPARE(qRed(pixel) | qGreen(pixel) | qBlue(pixel), 0);
        }
    }
}

void TestStyleAssets::assetsIconNamesFiles_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("brand logo") << QStringLiteral("other") << QStringLiteral("norvane.svg");
    QTest::newRow("nested folder") << QStringLiteral("popup_image/mouse") << QStringLiteral("no.svg");
    QTest::newRow("underscore") << QStringLiteral("fw_update") << QStringLiteral("no_internet.svg");
    QTest::newRow("hyphen") << QStringLiteral("status") << QStringLiteral("no-internet.svg");
}

// What QML names through Assets.icon is a file of the resources.
void TestStyleAssets::assetsIconNamesFiles()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QQmlEngine engine;
    Tavrin::Qml::setUpEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Nv.Style 1.0\nQtObject {\n"
                      "    required property string folder\n    required property string name\n"
                      "    readonly property url icon: Assets.icon(folder, name)\n}\n",
                      QUrl(QStringLiteral("qrc:/test/Icon.qml")));
    std::unique_ptr<QObject> object(component.createWithInitialProperties({{QStringLiteral("folder"), folder},
                                                                           {QStringLiteral("name"), name}}));
    QVERIFY2(object, qPrintable(component.errorString()));
    const QUrl url = object->property("icon").toUrl();
    QCOMPARE(url.scheme(), QStringLiteral("qrc"));
    const QString file = QQmlFile::urlToLocalFileOrQrc(url);
    QCOMPARE(file, QStringLiteral("%1icons/%2/%3").arg(kAssets, folder, name));
    QVERIFY2(QFile::exists(file), qPrintable(file));
}

void TestStyleAssets::fontIsInter()
{
    const int id = QFontDatabase::addApplicationFont(kAssets + QStringLiteral("fonts/Inter.ttf"));
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("Inter")});
}

// Eight 32-bit bitmaps with their mask and one PNG, as the directory says
// and as Qt's ICO reader reads them: the frame of the picture opaque, its
// rounded-off corners clear.
void TestStyleAssets::applicationIconHoldsNineImages()
{
    const QString path = kAssets + QStringLiteral("icons/icon.ico");
    const QByteArray data = readResource(path);
    const QList<int> sides = {16, 24, 32, 48, 64, 72, 96, 128, 256};
    QVERIFY(data.size() > 6 + 16 * sides.size());
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 4), quint16(sides.size()));
    for (qsizetype i = 0; i < sides.size(); ++i) {
        const uchar *record = bytes + 6 + 16 * i;
        const int side = sides[i];
        QCOMPARE(int(record[0]), side % 256);
        QCOMPARE(int(record[1]), side % 256);
        QCOMPARE(qFromLittleEndian<quint16>(record + 6), quint16(32));
        const quint32 size = qFromLittleEndian<quint32>(record + 8);
        const quint32 offset = qFromLittleEndian<quint32>(record + 12);
        QVERIFY(offset + size <= quint32(data.size()));
        const QByteArray image = data.mid(offset, size);
        if (side == 256) {
            QVERIFY2(image.startsWith("\x89PNG\r\n\x1a\n"), "the 256 image is no PNG");
            continue;
        }
        const auto *header = reinterpret_cast<const uchar *>(image.constData());
        const int maskRow = (side + 31) / 32 * 4;
        QCOMPARE(qFromLittleEndian<quint32>(header), quint32(40));
        QCOMPARE(qFromLittleEndian<qint32>(header + 4), side);
        QCOMPARE(qFromLittleEndian<qint32>(header + 8), 2 * side);
        QCOMPARE(qFromLittleEndian<quint16>(header + 14), quint16(32));
        QCOMPARE(int(image.size()), 40 + 4 * side * side + maskRow * side);
        // The mask's first bit is the picture's bottom-left pixel, which is clear.
        QVERIFY(header[40 + 4 * side * side] & 0x80);
    }

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.imageCount(), int(sides.size()));
    for (qsizetype i = 0; i < sides.size(); ++i) {
        QVERIFY(reader.jumpToImage(int(i)));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        const int side = sides[i];
        QCOMPARE(image.size(), QSize(side, side));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(side / 2, side * 40 / 128)), 255);
    }
}

void TestStyleAssets::pictureSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (const CatalogueEntry &entry : TestBench::assetCatalogue()) {
        if (entry.kind == CatalogueEntry::Kind::Picture)
            QTest::newRow(qPrintable(entry.path)) << entry.path << entry.size;
    }
}

// WebP pictures, "solid/51.webp" the one larger key; the media-dock ones
// under an extension that names no format, so read by their content.
void TestStyleAssets::pictureSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QImageReader reader(kAssets + path);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("webp"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

QTEST_MAIN(TestStyleAssets)
#include "tst_style_assets.moc"
