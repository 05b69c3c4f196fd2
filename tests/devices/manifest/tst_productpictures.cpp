// The pictures of the shipped models: each product picture parses at the
// size the tiles expect, fills its canvas, is drawn part by part (at least
// one element per key or button of the model and of the modules it shows),
// and every key of a layout document is still found by its id in the
// picture it is drawn on.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

#include <optional>

namespace {

const QString sourceDir = QStringLiteral(TAVRIN_MANIFESTS_SOURCE);

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// ":/manifests/<model>/<file>" or "qrc:/manifests/..." in the source tree.
QString sourcePath(QString resource)
{
    resource.remove(QRegularExpression(QStringLiteral("^(qrc)?:/manifests/")));
    return sourceDir + QLatin1Char('/') + resource;
}

struct Elements
{
    QSet<QString> distinct; // tag and attributes of every shape element
    QSet<QString> ids;
};

Elements elementsOf(const QString &path)
{
    static const QSet<QString> shapes{"rect", "circle", "ellipse", "line", "polygon", "polyline", "path"};
    Elements elements;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return elements;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        QString text = xml.name().toString();
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            text += QStringLiteral(" %1=%2").arg(attribute.name(), attribute.value());
            if (attribute.name() == QLatin1String("id"))
                elements.ids.insert(attribute.value().toString());
        }
        if (shapes.contains(xml.name().toString()))
            elements.distinct.insert(text);
    }
    return elements;
}

// The keys and buttons of a purpose: its LED positions that are no key
// (the strips, the menu light) are lit zones of the lighting's pictures,
// no parts of the product.
QJsonArray partsOf(const QJsonObject &purpose)
{
    QJsonArray parts;
    for (const QJsonValue &key : purpose.value("keys").toArray()) {
        if (!key.toObject().value("id").toString().startsWith(QLatin1String("Led_")))
            parts.append(key);
    }
    return parts;
}

// Keys drawn as parts: closed shapes. Open strokes (scroll and dial
// directions) are gestures on a part.
QStringList drawnKeys(const QJsonObject &purpose)
{
    QStringList keys;
    for (const QJsonValue &key : partsOf(purpose)) {
        const QJsonObject geometry = key.toObject().value("geometry").toObject();
        const QString type = geometry.value("type").toString();
        const bool closedPath = type == "Path" && geometry.value("commands").toString().trimmed().endsWith('Z');
        if (QStringList{"Rect", "Polygon", "Circle", "Ellipse"}.contains(type) || closedPath)
            keys << key.toObject().value("id").toString();
    }
    return keys;
}

QStringList models()
{
    return QDir(sourceDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// What a product shows: its key or button count, and the ids its layout
// documents name for each layout picture.
struct Product
{
    QString type;
    int parts = 0;
    QStringList productIds;
    QHash<QString, QStringList> layoutPictures; // picture path -> key ids drawn on it
};

// With the modules named (all the layout's when empty).
Product productOf(const QString &model, const std::optional<QStringList> &shownModules = std::nullopt)
{
    Product product;
    const QJsonObject manifest = readJson(sourceDir + "/" + model + "/manifest.json");
    product.type = manifest.value("DeviceInfo").toObject().value("deviceType").toString();
    const QJsonObject layout = manifest.value("DeviceLayout").toObject();
    const QJsonObject main = layout.value("main").toObject();
    for (const QString &physical : main.keys()) {
        const QJsonObject document = readJson(sourcePath(main.value(physical).toString()));
        const QJsonObject purpose = document.value("Default").toObject();
        const QStringList keys = drawnKeys(purpose);
        if (physical == "ANSI" || physical == "Unspecified") {
            product.parts += int(partsOf(purpose).size());
            product.productIds += keys;
        }
        const QJsonObject pictures = purpose.value("layoutImages").toObject();
        for (const QString &visual : pictures.keys())
            product.layoutPictures[sourcePath(pictures.value(visual).toString())] += keys;
        // A mouse: buttons on the top picture, the DPI button below.
        const QJsonObject views = purpose.value("images").toObject();
        for (const QJsonValue &key : partsOf(purpose)) {
            const QString id = key.toObject().value("id").toString();
            if (!keys.contains(id))
                continue;
            const QString view = key.toObject().value("view").toString("Default");
            if (views.contains(view))
                product.layoutPictures[sourcePath(views.value(view).toString())] << id;
        }
    }
    const QJsonObject modules = layout.value("modules").toObject();
    for (const QString &module : modules.keys()) {
        if (shownModules && !shownModules->contains(module))
            continue;
        const QJsonObject purpose = readJson(sourcePath(modules.value(module).toString())).value("Default").toObject();
        const QStringList keys = drawnKeys(purpose);
        product.parts += int(partsOf(purpose).size());
        product.productIds += keys;
        const QJsonObject images = purpose.value("images").toObject();
        for (const QString &side : images.keys()) {
            const QJsonObject languages = images.value(side).toObject();
            for (const QString &language : languages.keys())
                product.layoutPictures[sourcePath(languages.value(language).toString())] += keys;
        }
    }
    return product;
}

QImage render(const QString &path, int factor)
{
    QSvgRenderer renderer(path);
    QImage image(renderer.defaultSize() * factor, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

class TestProductPictures : public QObject
{
    Q_OBJECT

private slots:
    void everyModelHasProducts()
    {
        QCOMPARE(models(), (QStringList{"eyrie-hub", "falcon-arc", "falcon-dongle", "falcon-even", "kestrel", "merlin"}));
    }

    void productPictures_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<std::optional<QStringList>>("modules");
        for (const QString &model : models()) {
            const QJsonObject info = readJson(sourceDir + "/" + model + "/manifest.json").value("DeviceInfo").toObject();
            for (const char *kind : {"homeScreenIcon", "deviceSelectorIcon"}) {
                QTest::addRow("%s %s", qPrintable(model), kind)
                        << model << sourcePath(info.value(kind).toString()) << std::optional<QStringList>();
                for (const QJsonValue &entry : info.value("modulePictures").toArray()) {
                    QStringList modules;
                    for (const QJsonValue &module : entry.toObject().value("modules").toArray())
                        modules << module.toString();
                    QTest::addRow("%s %s with [%s]", qPrintable(model), kind, qPrintable(modules.join(',')))
                            << model << sourcePath(entry.toObject().value(kind).toString())
                            << std::optional<QStringList>(modules);
                }
            }
            if (QFile::exists(sourceDir + "/" + model + "/view_top.svg")) {
                QTest::addRow("%s view_top", qPrintable(model))
                        << model << sourceDir + "/" + model + "/view_top.svg" << std::optional<QStringList>();
                QTest::addRow("%s view_bottom", qPrintable(model))
                        << model << sourceDir + "/" + model + "/view_bottom.svg" << std::optional<QStringList>();
            }
        }
    }

    void productPictures()
    {
        QFETCH(QString, model);
        QFETCH(QString, picture);
        QFETCH(std::optional<QStringList>, modules);
        QSvgRenderer renderer(picture);
        QVERIFY2(renderer.isValid(), qPrintable(picture));
        QCOMPARE(renderer.defaultSize(), QSize(96, 80));

        // Fitted to the canvas, neither a speck nor a filled box.
        const QImage image = render(picture, 4);
        int covered = 0;
        QRect painted;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 64) {
                    ++covered;
                    painted |= QRect(x, y, 1, 1);
                }
            }
        }
        const double share = double(covered) / (image.width() * image.height());
        QVERIFY2(share > 0.12 && share < 0.9, qPrintable(QString::number(share)));
        QVERIFY2(painted.width() > 0.85 * image.width() || painted.height() > 0.85 * image.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(painted.width()).arg(painted.height())));

        // Drawn part by part: keyboards key by key, mice button by button.
        const Product product = productOf(model, modules);
        const Elements elements = elementsOf(picture);
        const bool viewIcon = picture.contains("/view_");
        const int needed = product.type == "Dongle" ? 8 : (viewIcon ? product.parts / 2 : product.parts);
        QVERIFY2(elements.distinct.size() >= needed,
                 qPrintable(QStringLiteral("%1 elements, %2 parts").arg(elements.distinct.size()).arg(needed)));
        // Every key at its place: the product picture names each key it draws.
        if (!viewIcon && product.type == "Keyboard") {
            for (const QString &id : product.productIds)
                QVERIFY2(elements.ids.contains(id), qPrintable(id));
        }
    }

    void layoutPicturesKeepTheirIds()
    {
        int checked = 0;
        for (const QString &model : models()) {
            const Product product = productOf(model);
            for (auto it = product.layoutPictures.cbegin(); it != product.layoutPictures.cend(); ++it) {
                QVERIFY2(QSvgRenderer(it.key()).isValid(), qPrintable(it.key()));
                const Elements elements = elementsOf(it.key());
                for (const QString &id : it.value())
                    QVERIFY2(elements.ids.contains(id), qPrintable(it.key() + ": " + id));
                ++checked;
            }
        }
        // Two keyboards with five visual layouts, the numpad's pictures in
        // three languages and the dock, two mice with two views each.
        QCOMPARE(checked, 5 + 5 + 3 + 1 + 2 + 2);
    }

    // A sheet of every product picture at four times its size, to look at.
    void sheet()
    {
        QStringList pictures;
        for (const QString &model : models()) {
            pictures << sourceDir + "/" + model + "/home.svg";
            const QJsonObject info = readJson(sourceDir + "/" + model + "/manifest.json").value("DeviceInfo").toObject();
            for (const QJsonValue &entry : info.value("modulePictures").toArray())
                pictures << sourcePath(entry.toObject().value("homeScreenIcon").toString());
            if (QFile::exists(sourceDir + "/" + model + "/view_top.svg"))
                pictures << sourceDir + "/" + model + "/view_top.svg" << sourceDir + "/" + model + "/view_bottom.svg";
        }
        const int columns = 4;
        const QSize cell(96 * 4 + 16, 80 * 4 + 16);
        QImage sheet(cell.width() * columns, cell.height() * int((pictures.size() + columns - 1) / columns),
                     QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor("#1D1D1D"));
        QPainter painter(&sheet);
        for (int i = 0; i < pictures.size(); ++i)
            painter.drawImage(QPoint((i % columns) * cell.width() + 8, (i / columns) * cell.height() + 8),
                              render(pictures.at(i), 4));
        painter.end();
        QVERIFY(sheet.save(QStringLiteral(TAVRIN_PICTURES_SHEET)));
    }
};

QTEST_MAIN(TestProductPictures)
#include "tst_productpictures.moc"
