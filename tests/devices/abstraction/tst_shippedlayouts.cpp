// Layout resolution and device pictures over the shipped manifests: every
// drawn model, physical layout, module arrangement and purpose resolves to the
// same picture in every process (QHash seeds differ per process), every
// key of a keyboard's pictures carries its legend, the character keys the one
// the screens name them by, and every LED the device has is a zone of the
// pictures its lighting is drawn on, general and custom, and of no key
// layout.

#include "common/Fakes.h"
#include "common/LogCapture.h"

#include "devices/abstraction/LayoutUtils.h"
#include "devices/manifest/ManifestStorage.h"
#include "keys/names/KeyNames.h"
#include "rendering/svg/SvgPainterHelper.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace DeviceProtocol;
using namespace DeviceProtocol::DeviceLayout;
using namespace Fakes;
using DeviceKey::Id;

namespace {

const char *digestVariable = "TAVRIN_LAYOUT_DIGEST";

DeviceManifest::ManifestStorage &storage()
{
    static DeviceManifest::ManifestStorage manifests{QStringLiteral(TAVRIN_SHIPPED_MANIFESTS)};
    return manifests;
}

// Every model that is drawn: the keyboards and the mice.
QList<DeviceManifest::Manifest> drawnModels()
{
    QList<DeviceManifest::Manifest> result;
    for (const DeviceManifest::Manifest &manifest : storage().manifests()) {
        if (manifest.hasConfig(FeatureId::DeviceLayout))
            result.append(manifest);
    }
    return result;
}

template <typename E>
QString nameOf(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

QString shapeText(const KeyShape &shape)
{
    QString text;
    QDebug debug(&text);
    debug.nospace().noquote();
    if (const auto *mask = std::get_if<DeviceManifest::LedMask>(&shape.shape)) {
        debug << "mask " << mask->source.toString() << " " << mask->rect;
    } else {
        const auto &geometry = std::get<Ui::SvgUtils::SvgGeometry>(shape.shape);
        debug << "shape " << geometry.index() << " ";
        std::visit(
            [&](const auto &item) {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, Ui::SvgUtils::SvgRect>)
                    debug << item.topLeft << item.size;
                else if constexpr (std::is_same_v<T, Ui::SvgUtils::SvgCircle>)
                    debug << item.center << item.radius;
                else if constexpr (std::is_same_v<T, Ui::SvgUtils::SvgEllipse>)
                    debug << item.center << item.radiusX << item.radiusY;
                else if constexpr (std::is_same_v<T, Ui::SvgUtils::SvgLine>)
                    debug << item.start << item.end;
                else if constexpr (std::is_same_v<T, Ui::SvgUtils::SvgPolygon>
                                   || std::is_same_v<T, Ui::SvgUtils::SvgPolyline>)
                    debug << item.points;
                else if constexpr (std::is_same_v<T, Ui::SvgUtils::SvgPath>)
                    debug << item.offset << item.commands.size();
            },
            geometry);
    }
    debug << " physical " << shape.physicalOffset;
    return text;
}

struct Arrangement
{
    QString name;
    NumpadModule::Position numpad = NumpadModule::Position::None;
    MediaDockModule::Position media = MediaDockModule::Position::None;
};

// One line per model, requested layouts, module arrangement and purpose:
// what was resolved, the images with places and sizes, the counts, and a
// hash over every key's shape.
// `visit`, when given, sees every picture that was built.
QStringList digest(QStringList *failures, const std::function<void(const DeviceLayoutView &)> &visit = {})
{
    QStringList lines;
    const QList<Arrangement> arrangements{{"bare", NumpadModule::Position::None, MediaDockModule::Position::None},
                                          {"numpad left", NumpadModule::Position::Left, MediaDockModule::Position::None},
                                          {"numpad right, dock", NumpadModule::Position::Right,
                                           MediaDockModule::Position::Right}};
    for (const DeviceManifest::Manifest &manifest : drawnModels()) {
        const auto config = *manifest.config<FeatureId::DeviceLayout>();
        QList<PhysicalLayout> physical = config.main.keys();
        std::sort(physical.begin(), physical.end());
        physical.prepend(PhysicalLayout::Unspecified);
        for (PhysicalLayout requested : physical) {
            for (VisualLayout visual : {VisualLayout::Unspecified, VisualLayout::US, VisualLayout::DE}) {
                for (const Arrangement &arrangement : arrangements) {
                    const auto protocol = FakeProtocol::create(manifest);
                    const auto layout = std::make_shared<FakeDeviceLayout>(protocol);
                    protocol->addFeature(layout);
                    if (config.modules.contains(ModuleId::Numpad)) {
                        const auto numpad = std::make_shared<FakeNumpad>(protocol);
                        numpad->attach(arrangement.numpad);
                        protocol->addFeature(numpad);
                    }
                    if (config.modules.contains(ModuleId::Media)) {
                        const auto media = std::make_shared<FakeMediaDock>(protocol);
                        media->attach(arrangement.media);
                        protocol->addFeature(media);
                    }
                    layout->setLayouts(requested, visual);
                    for (int step = 0; step < 8; ++step) {
                        const int purpose = step % 4;
                        const ViewType viewType = step < 4 ? ViewType::Default : ViewType::Bottom;
                        const DeviceLayoutView view =
                            LayoutUtils::buildLayout(protocol->id(), protocol, purpose, int(viewType), false);
                        if (visit)
                            visit(view);
                        QStringList images;
                        for (const DeviceLayoutView::Image &image : view.images) {
                            const QRect rect = LayoutUtils::imageRect(image.source).translated(image.topLeft);
                            images.append(QStringLiteral("%1@%2,%3 %4x%5")
                                              .arg(image.source.toString())
                                              .arg(image.topLeft.x())
                                              .arg(image.topLeft.y())
                                              .arg(rect.width())
                                              .arg(rect.height()));
                            if (rect.isEmpty() || !view.boundingRect.contains(rect))
                                failures->append(QStringLiteral("%1: image %2 outside or empty")
                                                     .arg(manifest.modelName(), image.source.toString()));
                        }
                        QList<Id> ids = view.keys.keys();
                        std::sort(ids.begin(), ids.end());
                        QCryptographicHash shapes(QCryptographicHash::Sha1);
                        int masks = 0;
                        for (Id id : ids) {
                            const KeyShape &shape = view.keys[id];
                            masks += std::holds_alternative<DeviceManifest::LedMask>(shape.shape) ? 1 : 0;
                            shapes.addData(QStringLiteral("%1 %2\n").arg(int(id)).arg(shapeText(shape)).toUtf8());
                        }
                        // The dock's picture names only the dock's buttons.
                        const bool dockPicture = purpose == int(DeviceProtocol::DeviceLayout::GeometryPurpose::MediaDock);
                        if (ids.isEmpty() && !(dockPicture && arrangement.media == MediaDockModule::Position::None))
                            failures->append(manifest.modelName() + QStringLiteral(": no keys"));
                        if (view.boundingRect.topLeft() != QPoint(0, 0))
                            failures->append(manifest.modelName() + QStringLiteral(": picture not at (0, 0)"));
                        lines.append(QStringLiteral("%1 %2/%3 -> %4/%5 %6 purpose %7 %8: [%9] %10x%11 keys %12 masks %13 %14")
                                         .arg(manifest.modelName(), nameOf(requested), nameOf(visual),
                                              nameOf(layout->physicalLayout()), nameOf(layout->visualLayout()),
                                              arrangement.name)
                                         .arg(purpose)
                                         .arg(nameOf(viewType))
                                         .arg(images.join(QStringLiteral("; ")))
                                         .arg(view.boundingRect.width())
                                         .arg(view.boundingRect.height())
                                         .arg(ids.size())
                                         .arg(masks)
                                         .arg(QString::fromLatin1(shapes.result().toHex().left(12))));
                    }
                }
            }
        }
    }
    return lines;
}

// The ink of one key's legend group ("legend-<key>") in a picture: its
// texts and where each of its marks sits.
struct Legend
{
    QStringList texts;
    QList<QPointF> anchors;
};

QHash<Id, Legend> readLegends(const QString &picture)
{
    static const QRegularExpression translate(QStringLiteral("translate\\(([-\\d.]+)[ ,]+([-\\d.]+)\\)"));
    QHash<Id, Legend> legends;
    QFile file(picture);
    if (!file.open(QIODevice::ReadOnly))
        return legends;
    QXmlStreamReader xml(&file);
    qsizetype depth = 0;
    qsizetype groupDepth = -1;
    Legend *legend = nullptr;
    const auto number = [&](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (depth-- == groupDepth) {
                groupDepth = -1;
                legend = nullptr;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (legend && name == QLatin1String("text")) {
            legend->anchors.append(QPointF(number("x"), number("y")));
            legend->texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            continue;
        }
        ++depth;
        const QString id = xml.attributes().value(QLatin1String("id")).toString();
        if (!legend && name == QLatin1String("g") && id.startsWith(QLatin1String("legend-"))) {
            bool known = false;
            const Id key = DeviceKey::Id(QMetaEnum::fromType<Id>().keyToValue(qPrintable(id.mid(7)), &known));
            if (known) {
                legend = &legends[key];
                groupDepth = depth;
            }
        } else if (legend && name == QLatin1String("path")) {
            const auto match = translate.match(xml.attributes().value(QLatin1String("transform")));
            legend->anchors.append(match.hasMatch() ? QPointF(match.captured(1).toDouble(), match.captured(2).toDouble())
                                                    : QPointF(qQNaN(), qQNaN()));
        } else if (legend && name == QLatin1String("circle")) {
            legend->anchors.append(QPointF(number("cx"), number("cy")));
        } else if (legend && name == QLatin1String("rect")) {
            legend->anchors.append(QPointF(number("x") + number("width") / 2, number("y") + number("height") / 2));
        }
    }
    return legends;
}

const QHash<Id, Legend> &legendsOf(const QString &picture)
{
    static QHash<QString, QHash<Id, Legend>> cache;
    auto it = cache.find(picture);
    if (it == cache.end())
        it = cache.insert(picture, readLegends(picture));
    return it.value();
}

// What a picture shows: the visual layout its legends are printed for and
// the outline of every key on it, in the picture's own coordinates.
struct KeyPicture
{
    VisualLayout visual = VisualLayout::Unspecified;
    QHash<Id, QRectF> keys;
};

// Keys that print nothing of their own: LED positions, and the turns of the
// dial, gestures on its ring.
bool printsLegend(Id key)
{
    return key < Id::Led_KeyboardTop1 && key != Id::Key_DialRotateLeft && key != Id::Key_DialRotateRight;
}

// The module pictures' languages, as the screens' layouts.
VisualLayout visualOfLanguage(const QString &language)
{
    return language == QLatin1String("de") ? VisualLayout::DE
           : language == QLatin1String("fr") ? VisualLayout::FR
                                              : VisualLayout::US;
}

// Every picture of the keyboards and their modules, by resource path.
QMap<QString, KeyPicture> keyPictures()
{
    QMap<QString, KeyPicture> pictures;
    const auto add = [&](const QString &picture, VisualLayout visual,
                         const QHash<Id, DeviceManifest::KeyGeometry> &keys) {
        KeyPicture &entry = pictures[picture];
        entry.visual = visual;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            if (printsLegend(it.key()))
                entry.keys.insert(it.key(),
                                  Ui::SvgUtils::SvgPainterHelper(LayoutUtils::toSvgGeometry(it.value().geometry)).boundingRect());
        }
    };
    for (const DeviceManifest::Manifest &manifest : drawnModels()) {
        const auto config = *manifest.config<FeatureId::DeviceLayout>();
        for (const auto &purposes : config.main) {
            for (const DeviceManifest::LayoutGeometry &geometry : purposes) {
                for (auto it = geometry.layoutImages.cbegin(); it != geometry.layoutImages.cend(); ++it)
                    add(it.value(), it.key(), geometry.keys);
            }
        }
        for (const auto &purposes : config.modules) {
            for (const DeviceManifest::ModuleGeometry &geometry : purposes) {
                for (const auto &languages : geometry.images) {
                    for (auto it = languages.cbegin(); it != languages.cend(); ++it)
                        add(it.value(), visualOfLanguage(it.key()), geometry.keys);
                }
            }
        }
    }
    return pictures;
}

} // namespace

Q_DECLARE_METATYPE(DeviceManifest::Manifest)

class TestShippedLayouts : public QObject
{
    Q_OBJECT

private slots:
    void everyModelResolves();
    void everyShapeDraws();
    void sameInAnotherProcess();
    void everyKeyHasItsLegend_data();
    void everyKeyHasItsLegend();
    void legendsNameKeysAsTheScreens_data();
    void legendsNameKeysAsTheScreens();
    void everyLedIsAZoneOfEachLightingPicture_data();
    void everyLedIsAZoneOfEachLightingPicture();
    void keyLayoutHoldsNoLedOfNoKey();
};

void TestShippedLayouts::everyModelResolves()
{
    QStringList models;
    for (const DeviceManifest::Manifest &manifest : drawnModels())
        models.append(manifest.modelName());
    models.sort();
    QCOMPARE(models, (QStringList{"Falcon Arc", "Falcon Even", "Kestrel", "Merlin"}));

    LogCapture log(QStringList{"dev_proto.layout_utils", "dev_proto.device_layout"});
    QStringList failures;
    const QStringList lines = digest(&failures);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY(!lines.isEmpty());
    // Only the fallbacks for layouts a model lacks; no shipped picture is missing.
    for (const QString &warning : log.warnings())
        QVERIFY2(warning.startsWith(QLatin1String("dev_proto.device_layout: Unsupported ")), qPrintable(warning));

    // An unreported layout takes the model's lowest, with its lowest legend.
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("Kestrel Unspecified/Unspecified")))
            QVERIFY2(line.contains(QLatin1String("-> ANSI/US")), qPrintable(line));
    }
    // A numpad on the left widens the picture and its keys are there.
    const auto left = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.startsWith(QLatin1String("Kestrel ISO/DE")) && line.contains(QLatin1String("numpad left purpose 0 Default"));
    });
    QVERIFY(left != lines.cend());
    QVERIFY2(left->contains(QLatin1String("numpad_")), qPrintable(*left));
    if (qEnvironmentVariableIsSet("TAVRIN_SHOW_LAYOUTS"))
        qInfo().noquote() << lines.join(QLatin1Char('\n'));
}

// Every key and LED shape of every shipped picture becomes a painter helper
// with a figure, and paints, without a single warning from the SVG side.
void TestShippedLayouts::everyShapeDraws()
{
    LogCapture layoutLog(QStringList{"dev_proto.device_layout"});
    LogCapture svgLog(QStringList{"ui.svg.helper", "svg.builder"});
    QStringList failures;
    int shapes = 0;
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    digest(&failures, [&](const DeviceLayoutView &view) {
        for (auto it = view.keys.cbegin(); it != view.keys.cend(); ++it) {
            const auto *geometry = std::get_if<Ui::SvgUtils::SvgGeometry>(&it.value().shape);
            if (!geometry)
                continue;
            if (std::holds_alternative<std::monostate>(*geometry)) {
                failures.append(QStringLiteral("%1: no geometry").arg(DeviceKey::toString(it.key())));
                continue;
            }
            const Ui::SvgUtils::SvgPainterHelper helper(*geometry);
            ++shapes;
            // A line has no area, but it has a length.
            const QRectF bounds = helper.boundingRect();
            if (helper.commands().isEmpty() || helper.path().isEmpty() || (bounds.width() <= 0 && bounds.height() <= 0)) {
                failures.append(QStringLiteral("%1: empty figure").arg(DeviceKey::toString(it.key())));
                continue;
            }
            QPainter painter(&canvas);
            painter.translate(-helper.boundingRect().topLeft());
            painter.fillPath(helper.path(), Qt::white);
        }
    });
    failures.removeDuplicates();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY(shapes > 0);
    QVERIFY2(svgLog.lines().isEmpty(), qPrintable(svgLog.lines().join(QLatin1Char('\n'))));
}

void TestShippedLayouts::sameInAnotherProcess()
{
    LogCapture quiet(QStringList{"dev_proto.device_layout"});
    QStringList failures;
    const QStringList here = digest(&failures);

    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(digestVariable), QStringLiteral("1"));
    // The child hashes with the fixed seed 0, this process with a random one.
    env.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    child.setProcessEnvironment(env);
    child.start();
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList there = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(there.size(), here.size());
    for (int i = 0; i < here.size(); ++i)
        QCOMPARE(there.at(i), here.at(i));
}

void TestShippedLayouts::everyKeyHasItsLegend_data()
{
    QTest::addColumn<QString>("picture");
    const QMap<QString, KeyPicture> pictures = keyPictures();
    // Both keyboards' five layouts, the numpad's three languages and the dock.
    QCOMPARE(pictures.size(), 5 + 5 + 3 + 1);
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        QTest::newRow(qPrintable(it.key().section(QLatin1String("/manifests/"), 1))) << it.key();
}

// Every key a picture draws prints something within its own outline.
void TestShippedLayouts::everyKeyHasItsLegend()
{
    QFETCH(QString, picture);
    const KeyPicture shown = keyPictures().value(picture);
    const QHash<Id, Legend> &legends = legendsOf(picture);
    QVERIFY(!shown.keys.isEmpty());
    QStringList faults;
    for (auto it = shown.keys.cbegin(); it != shown.keys.cend(); ++it) {
        const QString key = DeviceKey::toString(it.key());
        const Legend legend = legends.value(it.key());
        if (legend.anchors.isEmpty() || legend.texts.contains(QString()))
            faults.append(key + QStringLiteral(": no legend"));
        for (const QPointF &anchor : legend.anchors) {
            if (!it.value().contains(anchor))
                faults.append(QStringLiteral("%1: legend at (%2, %3) outside (%4, %5, %6 x %7)")
                                  .arg(key)
                                  .arg(anchor.x())
                                  .arg(anchor.y())
                                  .arg(it.value().x())
                                  .arg(it.value().y())
                                  .arg(it.value().width())
                                  .arg(it.value().height()));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestShippedLayouts::legendsNameKeysAsTheScreens_data()
{
    QTest::addColumn<int>("visual");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("pictures");
    // Character keys: those the screens name by one character (the others
    // may have no name at all, which the catalogue warns about).
    LogCapture quiet(QStringList{"dev_key.info"});
    QMap<QPair<int, int>, QStringList> rows;
    const QMap<QString, KeyPicture> pictures = keyPictures();
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        for (auto key = it->keys.cbegin(); key != it->keys.cend(); ++key) {
            if (DeviceKey::layoutName(key.key(), it->visual).size() == 1)
                rows[qMakePair(int(it->visual), int(key.key()))].append(it.key());
        }
    }
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        QTest::addRow("%s %s", qPrintable(nameOf(VisualLayout(it.key().first))),
                      qPrintable(DeviceKey::toString(Id(it.key().second))))
            << it.key().first << it.key().second << it.value();
    }
}

// A character key's legend shows what the screens name it on that layout,
// where a key prints two or three characters as one of them.
void TestShippedLayouts::legendsNameKeysAsTheScreens()
{
    QFETCH(int, visual);
    QFETCH(int, key);
    QFETCH(QStringList, pictures);
    const QString name = DeviceKey::layoutName(Id(key), VisualLayout(visual));
    QStringList faults;
    for (const QString &picture : pictures) {
        const QStringList texts = legendsOf(picture).value(Id(key)).texts;
        if (!texts.contains(name))
            faults.append(QStringLiteral("%1 shows %2").arg(picture, texts.join(QLatin1Char(' '))));
    }
    // Where the names differ from what these keyboards print.
    QEXPECT_FAIL("NO Key_SemicolonAndColon", "named \u00d6; Norwegian keyboards print \u00d8", Continue);
    QEXPECT_FAIL("NO Key_NonUsTilde", "named \u00b4; Norwegian keyboards print ' and *", Continue);
    QEXPECT_FAIL("DE Key_NumpadPeriodAndDelete", "named .; German numpads print , and Entf", Continue);
    QEXPECT_FAIL("NO Key_NumpadPeriodAndDelete", "named .; Norwegian numpads print , and Del", Continue);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("named %1, but ").arg(name) + faults.join(QStringLiteral("; "))));
}

namespace {

// The LEDs of one arrangement of a model: its physical layout and the sides
// of its modules.
struct LitArrangement
{
    QString where;
    DeviceLayoutView picture;
    // The LEDs of the keyboard and of its attached modules, by index.
    QHash<Id, int> leds;
};

// Every physical layout and every arrangement of the model's modules, with
// the picture built for `purpose`.
QList<LitArrangement> arrangementsOf(const DeviceManifest::Manifest &manifest, GeometryPurpose purpose)
{
    const auto config = *manifest.config<FeatureId::DeviceLayout>();
    const auto lighting = manifest.config<FeatureId::OnDeviceLightings>();
    if (!lighting)
        return {};

    // The LEDs each module brings: those any of its geometries places.
    QHash<Id, ModuleId> moduleOf;
    for (auto module = config.modules.cbegin(); module != config.modules.cend(); ++module) {
        for (const DeviceManifest::ModuleGeometry &geometry : *module) {
            for (auto key = geometry.keys.cbegin(); key != geometry.keys.cend(); ++key)
                moduleOf.insert(key.key(), module.key());
        }
    }
    // Both modules count their sides alike: None, Left, Right.
    const auto sides = [&](ModuleId module) {
        return config.modules.contains(module) ? QList<int>{0, 1, 2} : QList<int>{0};
    };

    QList<LitArrangement> result;
    for (auto physical = config.main.cbegin(); physical != config.main.cend(); ++physical) {
        const QHash<Id, int> leds = DeviceManifest::resolveKeyIndexes(lighting->mapping, physical.key());
        for (const int numpadSide : sides(ModuleId::Numpad)) {
            for (const int dockSide : sides(ModuleId::Media)) {
                const auto protocol = FakeProtocol::create(manifest);
                const auto layout = std::make_shared<FakeDeviceLayout>(protocol);
                protocol->addFeature(layout);
                if (config.modules.contains(ModuleId::Numpad)) {
                    const auto numpad = std::make_shared<FakeNumpad>(protocol);
                    numpad->attach(NumpadModule::Position(numpadSide));
                    protocol->addFeature(numpad);
                }
                if (config.modules.contains(ModuleId::Media)) {
                    const auto media = std::make_shared<FakeMediaDock>(protocol);
                    media->attach(MediaDockModule::Position(dockSide));
                    protocol->addFeature(media);
                }
                layout->setLayouts(physical.key(), VisualLayout::Unspecified);
                const QSet<ModuleId> modules = [&] {
                    const QList<ModuleId> list = LayoutUtils::attachedModules(protocol).keys();
                    return QSet<ModuleId>(list.cbegin(), list.cend());
                }();
                LitArrangement arrangement;
                arrangement.where =
                    QStringLiteral("%1 numpad %2 dock %3").arg(nameOf(physical.key())).arg(numpadSide).arg(dockSide);
                arrangement.picture =
                    LayoutUtils::buildLayout(protocol->id(), protocol, int(purpose), int(ViewType::Default), false);
                for (auto led = leds.cbegin(); led != leds.cend(); ++led) {
                    const auto owner = moduleOf.constFind(led.key());
                    if (led.value() >= 0 && (owner == moduleOf.cend() || modules.contains(*owner)))
                        arrangement.leds.insert(led.key(), led.value());
                }
                result.append(arrangement);
            }
        }
    }
    return result;
}

} // namespace

void TestShippedLayouts::everyLedIsAZoneOfEachLightingPicture_data()
{
    QTest::addColumn<DeviceManifest::Manifest>("manifest");
    QTest::addColumn<GeometryPurpose>("purpose");
    // The pictures the LED preview draws the lighting on: the general one
    // on the Default picture, the custom layers on their own.
    for (const DeviceManifest::Manifest &manifest : drawnModels()) {
        for (const GeometryPurpose purpose : {GeometryPurpose::Default, GeometryPurpose::CustomLightings})
            QTest::addRow("%s %s", qPrintable(manifest.modelName()), qPrintable(nameOf(purpose))) << manifest << purpose;
    }
}

// For every physical layout and every arrangement of the model's modules:
// each LED of the mapping, of the keyboard or of an attached module, has an
// outline on the picture (the preview lights outlines and a layer picks only
// them; a mask would lie under the opaque picture), within the picture, and
// shares none of it with another LED's, so that a click picks that LED alone.
void TestShippedLayouts::everyLedIsAZoneOfEachLightingPicture()
{
    QFETCH(DeviceManifest::Manifest, manifest);
    QFETCH(GeometryPurpose, purpose);
    LogCapture quiet(QStringList{"dev_proto.device_layout"});
    const QList<LitArrangement> arrangements = arrangementsOf(manifest, purpose);
    QVERIFY(!arrangements.isEmpty());

    QStringList faults;
    for (const LitArrangement &arrangement : arrangements) {
        const QString &where = arrangement.where;
        QList<QPair<Id, QPainterPath>> outlines;
        for (auto led = arrangement.leds.cbegin(); led != arrangement.leds.cend(); ++led) {
            const QString name = DeviceKey::toString(led.key());
            const auto zone = arrangement.picture.keys.constFind(led.key());
            const auto *geometry =
                zone == arrangement.picture.keys.cend() ? nullptr : std::get_if<Ui::SvgUtils::SvgGeometry>(&zone->shape);
            if (!geometry || std::holds_alternative<std::monostate>(*geometry)) {
                faults.append(QStringLiteral("%1: LED %2 (%3) has no outline").arg(where, name).arg(led.value()));
                continue;
            }
            const QPainterPath outline = Ui::SvgUtils::SvgPainterHelper(*geometry).path();
            if (!QRectF(arrangement.picture.boundingRect).contains(outline.boundingRect()))
                faults.append(QStringLiteral("%1: %2 reaches out of the picture").arg(where, name));
            outlines.append({led.key(), outline});
        }
        for (qsizetype i = 0; i < outlines.size(); ++i) {
            for (qsizetype j = i + 1; j < outlines.size(); ++j) {
                if (outlines[i].second.boundingRect().intersects(outlines[j].second.boundingRect())
                    && outlines[i].second.intersects(outlines[j].second))
                    faults.append(QStringLiteral("%1: %2 overlaps %3")
                                      .arg(where, DeviceKey::toString(outlines[i].first),
                                           DeviceKey::toString(outlines[j].first)));
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The key layout lays a key to bind on every zone of its picture: an LED
// that is no key (a strip's, the menu light) is none of them, on the
// keyboard and on each module, whose pictures fall back to their Default
// ones where they have no key layout of their own.
void TestShippedLayouts::keyLayoutHoldsNoLedOfNoKey()
{
    LogCapture quiet(QStringList{"dev_proto.device_layout"});
    QStringList faults;
    int arrangements = 0;
    for (const DeviceManifest::Manifest &manifest : drawnModels()) {
        for (const LitArrangement &arrangement : arrangementsOf(manifest, GeometryPurpose::KeyBinding)) {
            ++arrangements;
            for (auto zone = arrangement.picture.keys.cbegin(); zone != arrangement.picture.keys.cend(); ++zone) {
                if (DeviceKey::isLed(zone.key()))
                    faults.append(QStringLiteral("%1 %2: %3").arg(manifest.modelName(), arrangement.where,
                                                                  DeviceKey::toString(zone.key())));
            }
        }
    }
    QVERIFY(arrangements > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(digestVariable)) {
        QStringList failures;
        QTextStream out(stdout);
        for (const QString &line : digest(&failures))
            out << line << '\n';
        return failures.isEmpty() ? 0 : 1;
    }
    TestShippedLayouts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shippedlayouts.moc"
