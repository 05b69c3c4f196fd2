// Layout resolution and the device-picture utilities over a fixture model.

#include "common/DeathTest.h"
#include "common/Fakes.h"
#include "common/LogCapture.h"

#include "devices/abstraction/LayoutUtils.h"
#include "foundation/Settings.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace DeviceProtocol;
using namespace DeviceProtocol::DeviceLayout;
using namespace Fakes;
using DeviceKey::Id;
using LayoutConfig = DeviceManifest::FeatureConfig<FeatureId::DeviceLayout>;

namespace {

DeviceManifest::KeyGeometry rectKey(double x, double y, ViewType view = ViewType::Default)
{
    return {view, DeviceManifest::RectItem{x, y, QSizeF(20, 20), 2, 2}};
}

DeviceManifest::LayoutGeometry viewImages(std::initializer_list<std::pair<ViewType, QString>> images)
{
    DeviceManifest::LayoutGeometry geometry;
    geometry.images = QHash<ViewType, QString>(images);
    return geometry;
}

DeviceManifest::LayoutGeometry legendImages(std::initializer_list<std::pair<VisualLayout, QString>> images)
{
    DeviceManifest::LayoutGeometry geometry;
    geometry.layoutImages = QHash<VisualLayout, QString>(images);
    return geometry;
}

// A keyboard of 1000 x 400 with a numpad (200 x 300, left or right) and a
// media dock (150 x 400, right).
LayoutConfig fixtureConfig()
{
    LayoutConfig config;
    DeviceManifest::LayoutGeometry main = viewImages({{ViewType::Default, ":/layout/main.svg"},
                                                      {ViewType::Bottom, ":/layout/bottom.svg"}});
    main.deviceViewIcons = {{ViewType::Default, ":/layout/top_icon.svg"}};
    main.keys = {{Id::Key_Escape, rectKey(10, 10)}, {Id::Key_A, rectKey(50, 100)},
                 {Id::Key_MouseLeftButton, rectKey(5, 5, ViewType::Bottom)}};
    main.ledMasks = {{Id::Key_A, {QUrl(QStringLiteral(":/layout/mask.svg")), QRectF(40, 90, 30, 30)}},
                     {Id::Led_KeyboardTop1, {QUrl(QStringLiteral(":/layout/mask.svg")), QRectF(0, 0, 8, 4)}}};
    DeviceManifest::LayoutGeometry lighting = main;
    lighting.keys.remove(Id::Key_MouseLeftButton);
    config.main[PhysicalLayout::ANSI] = {{GeometryPurpose::Default, main}, {GeometryPurpose::CustomLightings, lighting}};

    DeviceManifest::ModuleGeometry numpad;
    numpad.images[ModulePosition::Left] = {{"en", ":/layout/numpad_en.svg"}, {"de", ":/layout/numpad_de.svg"}};
    numpad.images[ModulePosition::Right] = {{"en", ":/layout/numpad_en.svg"}};
    numpad.positions[ModulePosition::Left] = {QPoint(-200, 40), QPoint(-180, 40)};
    numpad.positions[ModulePosition::Right] = {QPoint(1000, 40), QPoint(1010, 40)};
    numpad.disabledKeys[ModulePosition::Left] = {Id::Key_Escape};
    numpad.keys = {{Id::Key_Numpad1, rectKey(10, 10)}};
    numpad.ledMasks = {{Id::Led_NumpadLeft1, {QUrl(QStringLiteral(":/layout/mask.svg")), QRectF(1, 2, 3, 4)}}};
    config.modules[ModuleId::Numpad] = {{GeometryPurpose::Default, numpad}};

    DeviceManifest::ModuleGeometry media;
    media.images[ModulePosition::Right] = {{"en", ":/layout/media.svg"}};
    media.positions[ModulePosition::Right] = {QPoint(1000, 0), QPoint(1000, 0)};
    media.keys = {{Id::Key_MediaDockLeft, rectKey(0, 0)}};
    config.modules[ModuleId::Media] = {{GeometryPurpose::Default, media}};
    return config;
}

DeviceManifest::Manifest withLayout(const LayoutConfig &config)
{
    DeviceManifest::Manifest result = manifest();
    result.setConfig<FeatureId::DeviceLayout>(config);
    return result;
}

// A protocol with a resolved layout feature, and a numpad and a media dock
// that the test attaches.
struct Device
{
    std::shared_ptr<FakeProtocol> protocol;
    std::shared_ptr<FakeDeviceLayout> layout;
    std::shared_ptr<FakeNumpad> numpad;
    std::shared_ptr<FakeMediaDock> media;
    QUuid id = QUuid::createUuid();

    explicit Device(const LayoutConfig &config = fixtureConfig())
        : protocol(FakeProtocol::create(withLayout(config)))
        , layout(std::make_shared<FakeDeviceLayout>(protocol))
        , numpad(std::make_shared<FakeNumpad>(protocol))
        , media(std::make_shared<FakeMediaDock>(protocol))
    {
        protocol->addFeature(layout);
        protocol->addFeature(numpad);
        protocol->addFeature(media);
        layout->setLayouts(PhysicalLayout::ANSI, VisualLayout::US);
    }

    DeviceLayoutView build(GeometryPurpose purpose = GeometryPurpose::Default, ViewType view = ViewType::Default,
                           bool force = false) const
    {
        return LayoutUtils::buildLayout(id, protocol, purpose, int(view), force);
    }
};

QPointF topLeftOf(const KeyShape &shape)
{
    if (const auto *mask = std::get_if<DeviceManifest::LedMask>(&shape.shape))
        return mask->rect.topLeft();
    const auto &geometry = std::get<Ui::SvgUtils::SvgGeometry>(shape.shape);
    return std::get<Ui::SvgUtils::SvgRect>(geometry).topLeft;
}

void setLanguage(const QString &language)
{
    CommonUtils::writeSetting("language", language);
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"unreadableImage", [] { (void)LayoutUtils::imageRect(QUrl(QStringLiteral("qrc:/layout/absent.svg"))); }},
        {"noEnglishImage",
         [] {
             LayoutConfig config = fixtureConfig();
             config.modules[ModuleId::Numpad][GeometryPurpose::Default].images[ModulePosition::Right] = {
                 {"de", ":/layout/numpad_de.svg"}};
             Device device(config);
             device.numpad->attach(NumpadModule::Position::Right);
             (void)device.build();
         }},
        {"emptyMain", [] { Device device{LayoutConfig()}; }},
        {"bothImageKinds",
         [] {
             LayoutConfig config = fixtureConfig();
             config.main[PhysicalLayout::ANSI][GeometryPurpose::Default].layoutImages = {{VisualLayout::US, "x"}};
             Device device(config);
         }},
    };
    return cases;
}

} // namespace

class TestDeviceLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void beforeResolution();
    void physicalFallback_data();
    void physicalFallback();
    void visualLayoutDecision_data();
    void visualLayoutDecision();
    void lookupsFallBack();
    void brokenManifestsEndTheProcess_data();
    void brokenManifestsEndTheProcess();

    void attachedModules();
    void toModulePosition();
    void imageForView();
    void imageRectReadsEveryKindOfUrl();
    void deviceWithoutModules();
    void numpadOnTheLeft();
    void modulesInFixedOrder();
    void languageChoosesModuleImage_data();
    void languageChoosesModuleImage();
    void cacheAndForce();
};

void TestDeviceLayout::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(CommonUtils::settingsFilePath());
}

void TestDeviceLayout::beforeResolution()
{
    const auto protocol = FakeProtocol::create(withLayout(fixtureConfig()));
    FakeDeviceLayout layout(protocol);
    QCOMPARE(int(layout.physicalLayout()), -1);
    QCOMPARE(int(layout.visualLayout()), -1);
    QVERIFY(layout.geometry(GeometryPurpose::Default).images.isEmpty());
    QVERIFY(layout.geometry(GeometryPurpose::Default).keys.isEmpty());
    QVERIFY(layout.moduleGeometry(ModuleId::Numpad, GeometryPurpose::Default).images.isEmpty());
}

void TestDeviceLayout::physicalFallback_data()
{
    QTest::addColumn<QList<PhysicalLayout>>("offered");
    QTest::addColumn<PhysicalLayout>("reported");
    QTest::addColumn<PhysicalLayout>("resolved");
    QTest::addColumn<bool>("warned");
    using L = PhysicalLayout;
    QTest::newRow("unreported takes the lowest") << QList<L>{L::JIS, L::ISO, L::ANSI} << L::Unspecified << L::ANSI
                                                 << true;
    QTest::newRow("unsupported takes the lowest") << QList<L>{L::JIS, L::ISO} << L::ANSI << L::ISO << true;
    QTest::newRow("supported") << QList<L>{L::JIS, L::ISO, L::ANSI} << L::JIS << L::JIS << false;
    QTest::newRow("single layout, other request") << QList<L>{L::ISO} << L::ANSI << L::ISO << true;
    QTest::newRow("single layout, same request") << QList<L>{L::ISO} << L::ISO << L::ISO << false;
}

void TestDeviceLayout::physicalFallback()
{
    QFETCH(QList<PhysicalLayout>, offered);
    QFETCH(PhysicalLayout, reported);
    QFETCH(PhysicalLayout, resolved);
    QFETCH(bool, warned);
    LayoutConfig config;
    for (PhysicalLayout layout : offered)
        config.main[layout] = {{GeometryPurpose::Default, viewImages({{ViewType::Default, "main"}})}};
    FakeDeviceLayout layout(FakeProtocol::create(withLayout(config)));
    LogCapture log("dev_proto.device_layout");
    layout.setLayouts(reported, VisualLayout::US);
    QCOMPARE(layout.physicalLayout(), resolved);
    QCOMPARE(log.count(QStringLiteral("Unsupported physical layout: ")), warned ? 1 : 0);
    QCOMPARE(layout.visualLayout(), VisualLayout::Unspecified);
}

void TestDeviceLayout::visualLayoutDecision_data()
{
    QTest::addColumn<LayoutConfig>("config");
    QTest::addColumn<VisualLayout>("reported");
    QTest::addColumn<VisualLayout>("resolved");
    QTest::addColumn<QString>("defaultImage");
    QTest::addColumn<QString>("bindingImage");
    QTest::addColumn<QStringList>("warnings");

    const auto legends = legendImages({{VisualLayout::UK, "uk"}, {VisualLayout::DE, "de"}, {VisualLayout::NO, "no"}});
    LayoutConfig legendsOnly;
    legendsOnly.main[PhysicalLayout::ISO] = {{GeometryPurpose::Default, legends},
                                             {GeometryPurpose::KeyBinding, legendImages({{VisualLayout::NO, "kb_no"},
                                                                                         {VisualLayout::UK, "kb_uk"}})}};
    QTest::newRow("supported") << legendsOnly << VisualLayout::NO << VisualLayout::NO << "no" << "kb_no"
                               << QStringList{};
    QTest::newRow("missing takes the lowest") << legendsOnly << VisualLayout::FR << VisualLayout::DE << "de"
                                              << "kb_uk"
                                              << QStringList{"Unsupported visual layout: ", "Cannot find geometry for "};
    QTest::newRow("unreported") << legendsOnly << VisualLayout::Unspecified << VisualLayout::DE << "de" << "kb_uk"
                                << QStringList{"Unsupported visual layout: ", "Cannot find geometry for "};

    // The lowest purpose has per-view images: no visual layout, whatever was reported.
    LayoutConfig viewsFirst;
    viewsFirst.main[PhysicalLayout::ANSI] = {{GeometryPurpose::Default, viewImages({{ViewType::Default, "views"}})},
                                             {GeometryPurpose::KeyBinding, legends}};
    QTest::newRow("first purpose uses views") << viewsFirst << VisualLayout::UK << VisualLayout::Unspecified
                                              << "views" << "de" << QStringList{"Cannot find geometry for "};
}

void TestDeviceLayout::visualLayoutDecision()
{
    QFETCH(LayoutConfig, config);
    QFETCH(VisualLayout, reported);
    QFETCH(VisualLayout, resolved);
    QFETCH(QString, defaultImage);
    QFETCH(QString, bindingImage);
    QFETCH(QStringList, warnings);
    FakeDeviceLayout layout(FakeProtocol::create(withLayout(config)));
    LogCapture log("dev_proto.device_layout");
    layout.setLayouts(PhysicalLayout::Unspecified, reported);
    QCOMPARE(layout.visualLayout(), resolved);
    const LayoutGeometry binding = layout.geometry(GeometryPurpose::KeyBinding);
    QCOMPARE(layout.geometry(GeometryPurpose::Default).images.value(ViewType::Default), QUrl(defaultImage));
    QCOMPARE(binding.images.size(), 1);
    QCOMPARE(binding.images.value(ViewType::Default), QUrl(bindingImage));
    for (const QString &warning : warnings)
        QVERIFY2(log.count(warning) == 1, qPrintable(log.messages().join(QLatin1Char('\n'))));
    QCOMPARE(log.warnings().size(), warnings.size() + 1); // and the physical fallback
}

void TestDeviceLayout::lookupsFallBack()
{
    const Device device;
    const LayoutGeometry lighting = device.layout->geometry(GeometryPurpose::CustomLightings);
    QVERIFY(!lighting.keys.contains(Id::Key_MouseLeftButton));
    const LayoutGeometry media = device.layout->geometry(GeometryPurpose::MediaDock);
    QVERIFY(media.keys.contains(Id::Key_MouseLeftButton));
    // Resource paths become valid qrc URLs.
    QCOMPARE(media.images.value(ViewType::Bottom), QUrl(QStringLiteral("qrc:/layout/bottom.svg")));
    QVERIFY(media.images.value(ViewType::Bottom).isValid());
    QCOMPARE(media.deviceViewIcons.value(ViewType::Default), QUrl(QStringLiteral("qrc:/layout/top_icon.svg")));

    QCOMPARE(device.layout->moduleGeometry(ModuleId::Numpad, GeometryPurpose::KeyBinding).keys.size(), 1);
    QVERIFY(device.layout->moduleGeometry(ModuleId::MediaWheelUtility, GeometryPurpose::Default).keys.isEmpty());
    QCOMPARE(device.layout->moduleGeometry(ModuleId::Numpad, GeometryPurpose::Default)
                 .images.value(ModulePosition::Left)
                 .value(QStringLiteral("de")),
             QUrl(QStringLiteral("qrc:/layout/numpad_de.svg")));

    // No Default purpose: an empty record.
    LayoutConfig config;
    config.main[PhysicalLayout::ANSI] = {{GeometryPurpose::KeyBinding, viewImages({{ViewType::Default, "kb"}})}};
    FakeDeviceLayout sparse(FakeProtocol::create(withLayout(config)));
    sparse.setLayouts(PhysicalLayout::ANSI, VisualLayout::US);
    QVERIFY(sparse.geometry(GeometryPurpose::CustomLightings).images.isEmpty());
    QCOMPARE(sparse.geometry(GeometryPurpose::KeyBinding).images.size(), 1);
}

void TestDeviceLayout::brokenManifestsEndTheProcess_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("image cannot be opened") << "unreadableImage" << "Cannot open qrc:/layout/absent.svg";
    QTest::newRow("module image without English")
        << "noEnglishImage" << "NV_ASSERT defaultIt != moduleImages.cend() failed";
    QTest::newRow("empty main table") << "emptyMain" << "NV_ASSERT !impl().config.main.empty() failed";
    QTest::newRow("both image kinds")
        << "bothImageKinds" << "NV_ASSERT geometry.layoutImages.empty() != geometry.images.empty() failed";
}

void TestDeviceLayout::brokenManifestsEndTheProcess()
{
    QFETCH(QString, deathCase);
    QFETCH(QString, expected);
    QString output;
    QVERIFY2(DeathTest::dies(deathCase, expected, &output), qPrintable(output));
}

void TestDeviceLayout::attachedModules()
{
    const Device device;
    QVERIFY(LayoutUtils::attachedModules(device.protocol).isEmpty());
    device.media->attach(MediaDockModule::Position::Right);
    device.numpad->attach(NumpadModule::Position::Left);
    QCOMPARE(LayoutUtils::attachedModules(device.protocol),
             (LayoutUtils::AttachedModules{{ModuleId::Media, ModulePosition::Right},
                                           {ModuleId::Numpad, ModulePosition::Left}}));
    device.media->attach(MediaDockModule::Position::None);
    QCOMPARE(LayoutUtils::attachedModules(device.protocol),
             (LayoutUtils::AttachedModules{{ModuleId::Numpad, ModulePosition::Left}}));

    // Listed by the manifest, the wheel is always there on the left.
    LayoutConfig config = fixtureConfig();
    config.modules[ModuleId::MediaWheelUtility] = {};
    const Device wheel(config);
    QCOMPARE(LayoutUtils::attachedModules(wheel.protocol),
             (LayoutUtils::AttachedModules{{ModuleId::MediaWheelUtility, ModulePosition::Left}}));
}

void TestDeviceLayout::toModulePosition()
{
    using LayoutUtils::toModulePosition;
    QCOMPARE(toModulePosition(MediaDockModule::Position::None), std::nullopt);
    QCOMPARE(toModulePosition(MediaDockModule::Position::Left), std::optional(ModulePosition::Left));
    QCOMPARE(toModulePosition(MediaDockModule::Position::Right), std::optional(ModulePosition::Right));
    QCOMPARE(toModulePosition(NumpadModule::Position::None), std::nullopt);
    QCOMPARE(toModulePosition(NumpadModule::Position::Left), std::optional(ModulePosition::Left));
    QCOMPARE(toModulePosition(NumpadModule::Position::Right), std::optional(ModulePosition::Right));
}

void TestDeviceLayout::imageForView()
{
    const QUrl top(QStringLiteral("qrc:/top.svg"));
    const QUrl bottom(QStringLiteral("qrc:/bottom.svg"));
    QCOMPARE(LayoutUtils::imageForView({{ViewType::Default, top}, {ViewType::Bottom, bottom}}, ViewType::Bottom), bottom);
    QCOMPARE(LayoutUtils::imageForView({{ViewType::Default, top}}, ViewType::Bottom), top);
    QCOMPARE(LayoutUtils::imageForView({{ViewType::Bottom, bottom}}, ViewType::Default), QUrl());
}

void TestDeviceLayout::imageRectReadsEveryKindOfUrl()
{
    QCOMPARE(LayoutUtils::imageRect(QUrl(QStringLiteral("qrc:/layout/main.svg"))), QRect(0, 0, 1000, 400));
    QCOMPARE(LayoutUtils::imageRect(QUrl(QStringLiteral(":/layout/media.svg"))), QRect(0, 0, 150, 400));
    // "qrc" elsewhere in the path is part of the path.
    QCOMPARE(LayoutUtils::imageRect(QUrl(QStringLiteral("qrc:/layout/qrcimages/inside.svg"))), QRect(0, 0, 33, 44));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("qrc_pictures")));
    const QString path = dir.filePath(QStringLiteral("qrc_pictures/wheel.svg"));
    QVERIFY(QFile::copy(QStringLiteral(":/layout/wheel.svg"), path));
    QCOMPARE(LayoutUtils::imageRect(QUrl::fromLocalFile(path)), QRect(0, 0, 60, 60));
    // Read once per URL: the file is not opened again.
    QVERIFY(QFile::remove(path));
    QCOMPARE(LayoutUtils::imageRect(QUrl::fromLocalFile(path)), QRect(0, 0, 60, 60));
}

void TestDeviceLayout::deviceWithoutModules()
{
    const Device device;
    const DeviceLayoutView view = device.build(GeometryPurpose::Default, ViewType::Default);
    QCOMPARE(view.images.size(), 1);
    QCOMPARE(view.images.at(0).source, QUrl(QStringLiteral("qrc:/layout/main.svg")));
    QCOMPARE(view.images.at(0).topLeft, QPoint(0, 0));
    QCOMPARE(view.boundingRect, QRect(0, 0, 1000, 400));
    QCOMPARE(view.viewTypeIcons.value(ViewType::Default), QUrl(QStringLiteral("qrc:/layout/top_icon.svg")));
    QCOMPARE(view.keyViews.value(Id::Key_MouseLeftButton), ViewType::Bottom);
    for (const KeyShape &shape : view.keys)
        QCOMPARE(shape.physicalOffset, QPoint(0, 0));
    // A key with both a shape and an LED mask ends with the mask.
    QVERIFY(std::holds_alternative<DeviceManifest::LedMask>(view.keys.value(Id::Key_A).shape));
    QVERIFY(std::holds_alternative<Ui::SvgUtils::SvgGeometry>(view.keys.value(Id::Key_Escape).shape));
    QCOMPARE(view.keys.size(), 4);

    const DeviceLayoutView bottom = device.build(GeometryPurpose::Default, ViewType::Bottom);
    QCOMPARE(bottom.images.at(0).source, QUrl(QStringLiteral("qrc:/layout/bottom.svg")));
    QCOMPARE(bottom.boundingRect, QRect(0, 0, 900, 300));
}

void TestDeviceLayout::numpadOnTheLeft()
{
    const Device device;
    device.numpad->attach(NumpadModule::Position::Left);
    const DeviceLayoutView view = device.build();
    QCOMPARE(view.boundingRect, QRect(0, 0, 1200, 400));
    QCOMPARE(view.images.size(), 2);
    QCOMPARE(view.images.at(0).topLeft, QPoint(200, 0));
    QCOMPARE(view.images.at(1).source, QUrl(QStringLiteral("qrc:/layout/numpad_en.svg")));
    QCOMPARE(view.images.at(1).topLeft, QPoint(0, 40));

    QCOMPARE(topLeftOf(view.keys.value(Id::Key_Numpad1)), QPointF(10, 50));
    QCOMPARE(view.keys.value(Id::Key_Numpad1).physicalOffset, QPoint(20, 0));
    QCOMPARE(topLeftOf(view.keys.value(Id::Led_NumpadLeft1)), QPointF(1, 42));
    QCOMPARE(topLeftOf(view.keys.value(Id::Key_A)), QPointF(240, 90));
    QCOMPARE(topLeftOf(view.keys.value(Id::Led_KeyboardTop1)), QPointF(200, 0));
    QCOMPARE(view.keys.value(Id::Key_A).physicalOffset, QPoint(0, 0));

    // Disabled while the numpad sits on the left: gone from the shapes only.
    QVERIFY(!view.keys.contains(Id::Key_Escape));
    QVERIFY(view.keyViews.contains(Id::Key_Escape));
    // Module keys are not listed in keyViews.
    QVERIFY(!view.keyViews.contains(Id::Key_Numpad1));
}

void TestDeviceLayout::modulesInFixedOrder()
{
    const Device device;
    device.numpad->attach(NumpadModule::Position::Right);
    device.media->attach(MediaDockModule::Position::Right);
    const DeviceLayoutView view = device.build();
    // Numpad before media, whatever the hash order.
    QCOMPARE(view.images.size(), 3);
    QCOMPARE(view.images.at(1).source, QUrl(QStringLiteral("qrc:/layout/numpad_en.svg")));
    QCOMPARE(view.images.at(2).source, QUrl(QStringLiteral("qrc:/layout/media.svg")));
    QCOMPARE(view.boundingRect, QRect(0, 0, 1200, 400));
    QVERIFY(view.keys.contains(Id::Key_Escape));
    QVERIFY(view.keys.contains(Id::Key_MediaDockLeft));
}

void TestDeviceLayout::languageChoosesModuleImage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("image");
    QTest::newRow("German") << "de" << "qrc:/layout/numpad_de.svg";
    QTest::newRow("French falls back") << "fr" << "qrc:/layout/numpad_en.svg";
    QTest::newRow("empty") << "" << "qrc:/layout/numpad_en.svg";
}

void TestDeviceLayout::languageChoosesModuleImage()
{
    QFETCH(QString, language);
    QFETCH(QString, image);
    setLanguage(language);
    const Device device;
    device.numpad->attach(NumpadModule::Position::Left);
    QCOMPARE(device.build().images.at(1).source, QUrl(image));
    QFile::remove(CommonUtils::settingsFilePath());
}

void TestDeviceLayout::cacheAndForce()
{
    const Device device;
    device.numpad->attach(NumpadModule::Position::Left);
    setLanguage(QStringLiteral("en"));
    QCOMPARE(device.build().images.at(1).source, QUrl(QStringLiteral("qrc:/layout/numpad_en.svg")));

    // The legends follow the language: a picture cached in another one is
    // not handed out, forced or not.
    setLanguage(QStringLiteral("de"));
    QCOMPARE(device.build().images.at(1).source, QUrl(QStringLiteral("qrc:/layout/numpad_de.svg")));
    QCOMPARE(device.build(GeometryPurpose::Default, ViewType::Default, true).images.at(1).source,
             QUrl(QStringLiteral("qrc:/layout/numpad_de.svg")));
    setLanguage(QStringLiteral("en"));
    QCOMPARE(device.build().images.at(1).source, QUrl(QStringLiteral("qrc:/layout/numpad_en.svg")));

    // Another set of modules is another entry.
    device.numpad->attach(NumpadModule::Position::None);
    QCOMPARE(device.build().images.size(), 1);
    device.numpad->attach(NumpadModule::Position::Left);
    QCOMPARE(device.build().images.size(), 2);
    QFile::remove(CommonUtils::settingsFilePath());
}

// Pictures are read in the child too, so it needs the GUI application.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (const QString name = qEnvironmentVariable(DeathTest::caseVariable()); !name.isEmpty()) {
        QStandardPaths::setTestModeEnabled(true);
        deathCases().value(name, [] {})();
        return 0;
    }
    TestDeviceLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_devicelayout.moc"
