// The device picture model: what it announces and in which order, over fake
// layouts and over an emulated Kestrel whose modules come and go on the
// device side.

#include "common/DeathTest.h"
#include "common/Fakes.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/INumpadModule.h"
#include "foundation/Settings.h"
#include "ui/devicelayout/DeviceLayoutModel.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace DeviceProtocol;
using namespace DeviceProtocol::DeviceLayout;
using namespace Fakes;
using DeviceKey::Id;
using Ui::DeviceLayout::DeviceLayoutModel;
using Ui::DeviceLayout::ModuleImage;
using LayoutConfig = DeviceManifest::FeatureConfig<FeatureId::DeviceLayout>;

namespace {

DeviceManifest::KeyGeometry rectKey(double x, double y)
{
    return {ViewType::Default, DeviceManifest::RectItem{x, y, QSizeF(20, 20), 2, 2}};
}

// A keyboard of 1000 x 400 with a view icon, a lighting purpose without one
// key, a numpad (left, English and German pictures) and a media dock (right).
LayoutConfig fixtureConfig()
{
    LayoutConfig config;
    DeviceManifest::LayoutGeometry main;
    main.images = {{ViewType::Default, ":/layout/main.svg"}};
    main.deviceViewIcons = {{ViewType::Default, ":/layout/top_icon.svg"}};
    main.keys = {{Id::Key_Escape, rectKey(10, 10)}, {Id::Key_A, rectKey(50, 100)}};
    main.ledMasks = {{Id::Led_KeyboardTop1, {QUrl(QStringLiteral(":/layout/mask.svg")), QRectF(0, 0, 8, 4)}}};
    DeviceManifest::LayoutGeometry lighting = main;
    lighting.keys.remove(Id::Key_A);
    config.main[PhysicalLayout::ANSI] = {{GeometryPurpose::Default, main}, {GeometryPurpose::CustomLightings, lighting}};

    DeviceManifest::ModuleGeometry numpad;
    numpad.images[ModulePosition::Left] = {{"en", ":/layout/numpad_en.svg"}, {"de", ":/layout/numpad_de.svg"}};
    numpad.positions[ModulePosition::Left] = {QPoint(-200, 40), QPoint(-180, 40)};
    numpad.keys = {{Id::Key_Numpad1, rectKey(10, 10)}};
    config.modules[ModuleId::Numpad] = {{GeometryPurpose::Default, numpad}};

    DeviceManifest::ModuleGeometry media;
    media.images[ModulePosition::Right] = {{"en", ":/layout/media.svg"}};
    media.positions[ModulePosition::Right] = {QPoint(1000, 0), QPoint(1000, 0)};
    media.keys = {{Id::Key_MediaDockLeft, rectKey(0, 0)}};
    config.modules[ModuleId::Media] = {{GeometryPurpose::Default, media}};
    return config;
}

struct LayoutKeyboard
{
    std::shared_ptr<FakeProtocol> protocol;
    std::shared_ptr<FakeNumpad> numpad;
    std::shared_ptr<FakeMediaDock> media;
    DeviceControllerPtr device;

    explicit LayoutKeyboard(bool withLayout = true)
    {
        DeviceManifest::Manifest described = manifest();
        if (withLayout)
            described.setConfig<FeatureId::DeviceLayout>(fixtureConfig());
        protocol = FakeProtocol::create(described);
        numpad = std::make_shared<FakeNumpad>(protocol);
        media = std::make_shared<FakeMediaDock>(protocol);
        if (withLayout) {
            const auto layout = std::make_shared<FakeDeviceLayout>(protocol);
            protocol->addFeature(layout);
            layout->setLayouts(PhysicalLayout::ANSI, VisualLayout::US);
        }
        protocol->addFeature(numpad);
        protocol->addFeature(media);
        device = DeviceController::create(protocol);
    }
};

// The model's signals in the order they came while `action` ran.
QStringList signalsDuring(DeviceLayoutModel &model, const std::function<void()> &action)
{
    QStringList names;
    QList<QMetaObject::Connection> connections{
            QObject::connect(&model, &DeviceLayoutModel::imagesChanged, [&] { names << "images"; }),
            QObject::connect(&model, &DeviceLayoutModel::boundingRectChanged, [&] { names << "bounds"; }),
            QObject::connect(&model, &DeviceLayoutModel::viewTypeIconsChanged, [&] { names << "icons"; }),
            QObject::connect(&model, &DeviceLayoutModel::layoutChanged, [&] { names << "keys"; })};
    action();
    for (const auto &connection : connections)
        QObject::disconnect(connection);
    return names;
}

void changeLanguage(const QString &language)
{
    CommonUtils::writeSetting("language", language);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

const QStringList everything{"images", "bounds", "icons", "keys"};

bool isEmpty(const DeviceLayoutModel &model)
{
    return model.images().isEmpty() && model.boundingRect().width() == 0 && model.boundingRect().height() == 0
            && model.keys().isEmpty() && model.viewTypeIcons().isEmpty();
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"code6", [] { LayoutKeyboard keyboard; DeviceLayoutModel().setLayout(keyboard.device, 6, ViewType::Default); }},
        {"codeMinus1", [] { LayoutKeyboard keyboard; DeviceLayoutModel().setLayout(keyboard.device, -1, ViewType::Default); }},
    };
    return cases;
}

KeyShape rect(QPointF topLeft, QPoint physical = QPoint())
{
    return {Ui::SvgUtils::SvgGeometry(Ui::SvgUtils::SvgRect{topLeft, QSizeF(20, 20), 2, 2}), physical};
}

} // namespace

class TestDeviceLayoutModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(CommonUtils::settingsFilePath());
    }
    void cleanup() { CommonUtils::writeSetting("language", QString()); }

    void newModelIsEmpty()
    {
        DeviceLayoutModel model;
        QVERIFY(isEmpty(model));
        QCOMPARE(model.viewTypeForKey(Id::Key_Escape), ViewType::Default);
        QCOMPARE(model.property("images").value<QList<ModuleImage>>(), QList<ModuleImage>());
    }

    // One device through the changes an owner makes, each with the signals
    // it must give.
    void signalOrder()
    {
        LayoutKeyboard keyboard;
        DeviceLayoutModel model;
        const auto set = [&](int code) { return [&, code] { model.setLayout(keyboard.device, code, ViewType::Default); }; };

        QCOMPARE(signalsDuring(model, set(0)), everything);
        QCOMPARE(model.images(), QList<ModuleImage>{ModuleImage(QUrl("qrc:/layout/main.svg"), QPoint(0, 0))});
        QCOMPARE(model.boundingRect(), QRect(0, 0, 1000, 400));
        QCOMPARE(model.keys().size(), 3);
        QVERIFY(std::holds_alternative<DeviceManifest::LedMask>(model.keys().value(Id::Led_KeyboardTop1).shape));
        QCOMPARE(signalsDuring(model, set(0)), QStringList());
        QCOMPARE(signalsDuring(model, set(4)), QStringList());
        QCOMPARE(signalsDuring(model, set(5)), QStringList());

        // The lighting purpose lacks one key: only the keys change.
        QCOMPARE(signalsDuring(model, set(1)), QStringList{"keys"});
        QVERIFY(!model.keys().contains(Id::Key_A));
        QCOMPARE(signalsDuring(model, set(0)), QStringList{"keys"});

        // A numpad on the left: another picture, wider, shifted, more keys.
        keyboard.numpad->attach(NumpadModule::Position::Left);
        QCOMPARE(signalsDuring(model, set(0)), (QStringList{"images", "bounds", "keys"}));
        QCOMPARE(model.images().size(), 2);
        QCOMPARE(model.images().at(0).topLeft(), QPoint(200, 0));
        QCOMPARE(model.boundingRect(), QRect(0, 0, 1200, 400));
        QVERIFY(model.keys().contains(Id::Key_Numpad1));

        // A slot on the images still sees the previous keys.
        int keysSeen = -1;
        connect(&model, &DeviceLayoutModel::imagesChanged, this, [&] { keysSeen = int(model.keys().size()); },
                Qt::SingleShotConnection);
        QCOMPARE(signalsDuring(model, [&] { model.resetLayout(); }), everything);
        QCOMPARE(keysSeen, 4);
        QVERIFY(isEmpty(model));
        QCOMPARE(signalsDuring(model, [&] { model.resetLayout(); }), QStringList());

        // An empty device pointer: a request, but nothing to draw.
        QCOMPARE(signalsDuring(model, set(0)), everything);
        QCOMPARE(signalsDuring(model, [&] { model.setLayout(nullptr, 0, ViewType::Default); }), everything);
        QVERIFY(isEmpty(model));
    }

    // With a module picture per language, a language change brings the other
    // file and nothing else; the keys stay.
    void languageChangeRebuilds()
    {
        LayoutKeyboard keyboard;
        keyboard.numpad->attach(NumpadModule::Position::Left);
        DeviceLayoutModel model;
        model.setLayout(keyboard.device, 0, ViewType::Default);
        QCOMPARE(model.images().at(1).source(), QUrl("qrc:/layout/numpad_en.svg"));
        QCOMPARE(signalsDuring(model, [] { changeLanguage("de"); }), QStringList{"images"});
        QCOMPARE(model.images().at(1).source(), QUrl("qrc:/layout/numpad_de.svg"));
        QCOMPARE(signalsDuring(model, [] { changeLanguage("de"); }), QStringList());
    }

    // A device gone before a language change leaves nothing of it behind.
    void deviceGoneThenLanguageChange()
    {
        DeviceLayoutModel model;
        {
            LayoutKeyboard keyboard;
            model.setLayout(keyboard.device, 2, ViewType::Default);
            QVERIFY(!isEmpty(model));
        }
        QCOMPARE(signalsDuring(model, [] { changeLanguage("fr"); }), everything);
        QVERIFY(isEmpty(model));
        QCOMPARE(model.viewTypeForKey(Id::Key_Escape), ViewType::Default);
        QCOMPARE(signalsDuring(model, [] { changeLanguage("en"); }), QStringList());
    }

    // A device without a layout is no reason to end the process.
    void deviceWithoutLayoutFeature()
    {
        LayoutKeyboard withLayout;
        LayoutKeyboard without(false);
        DeviceLayoutModel model;
        model.setLayout(withLayout.device, 0, ViewType::Default);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No device layout in .* the picture stays empty"));
        QCOMPARE(signalsDuring(model, [&] { model.setLayout(without.device, 0, ViewType::Default); }), everything);
        QVERIFY(isEmpty(model));
    }

    void outOfRangeCodesEndTheProcess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("6") << "code6";
        QTest::newRow("-1") << "codeMinus1";
    }
    void outOfRangeCodesEndTheProcess()
    {
        QFETCH(QString, name);
        QString output;
        QVERIFY2(DeathTest::dies(name, "false", &output), qPrintable(output));
    }

    void keysCompare_data()
    {
        using Ui::SvgUtils::SvgGeometry;
        using Ui::SvgUtils::SvgPath;
        QTest::addColumn<KeyShape>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("moved 1e-13") << rect(QPointF(100 + 1e-13, 100)) << true;
        QTest::newRow("moved 1e-6") << rect(QPointF(100 + 1e-6, 100)) << false;
        QTest::newRow("physical offset") << rect(QPointF(100, 100), QPoint(1, 0)) << false;
        QTest::newRow("other kind")
                << KeyShape{SvgGeometry(SvgPath{QPointF(100, 100), "h20v20h-20z"}), QPoint()} << false;
        QTest::newRow("mask") << KeyShape{DeviceManifest::LedMask{QUrl("m.svg"), QRectF(100, 100, 20, 20)}, QPoint()}
                              << false;
    }
    void keysCompare()
    {
        QFETCH(KeyShape, other);
        QFETCH(bool, same);
        const QHash<Id, KeyShape> before{{Id::Key_A, rect(QPointF(100, 100))}};
        QCOMPARE(DeviceLayoutModel::sameKeys(before, {{Id::Key_A, other}}), same);
        QVERIFY(!DeviceLayoutModel::sameKeys(before, {{Id::Key_B, rect(QPointF(100, 100))}}));
    }

    // The shipped keyboard: modules plugged on the device side reach the
    // picture when the owner sets it again.
    void emulatedKestrel()
    {
        ProfileTest::EmulatedDeviceProfiles bench(QStringLiteral("kestrel-bare"));
        QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
        DeviceLayoutModel model;
        const auto set = [&] { model.setLayout(bench.device, 0, ViewType::Default); };
        // A keyboard has one view and no view icons.
        const QStringList picture{"images", "bounds", "keys"};
        QCOMPARE(signalsDuring(model, set), picture);
        QCOMPARE(model.images().size(), 1);
        const QRect bare = model.boundingRect();
        QVERIFY(bare.width() > 0 && bare.height() > 0);
        const qsizetype bareKeys = model.keys().size();

        const auto numpad = bench.feature<INumpadModule>(DeviceManifest::FeatureId::Numpad);
        QVERIFY(numpad);
        QSignalSpy numpadMoved(numpad.get(), &INumpadModule::positionChanged);
        bench.emulation()->emulateNumpadStateChange(1, quint8(NumpadModule::Position::Right));
        QVERIFY(numpadMoved.wait(10000));
        QCOMPARE(signalsDuring(model, set), picture);
        QCOMPARE(model.images().size(), 2);
        QVERIFY(model.boundingRect().width() > bare.width());
        QVERIFY(model.keys().size() > bareKeys);

        const auto dock = bench.feature<IMediaDockModule>(DeviceManifest::FeatureId::MediaDock);
        QVERIFY(dock);
        QSignalSpy dockMoved(dock.get(), &IMediaDockModule::positionChanged);
        bench.emulation()->emulateMediaDockStateChange(1, quint8(MediaDockModule::Position::Left));
        QVERIFY(dockMoved.wait(10000));
        QCOMPARE(signalsDuring(model, set).first(), QStringLiteral("images"));
        QCOMPARE(model.images().size(), 3);
        // Every image lies inside the bounds, which start at (0, 0).
        QCOMPARE(model.boundingRect().topLeft(), QPoint(0, 0));
        for (const ModuleImage &image : model.images())
            QVERIFY(model.boundingRect().contains(image.topLeft()));

        bench.unplug();
        QCOMPARE(signalsDuring(model, [] { changeLanguage("de"); }), picture);
        QVERIFY(isEmpty(model));
    }
};

// Pictures are read through the image plug-ins, which want a GUI application.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (const QString name = qEnvironmentVariable(DeathTest::caseVariable()); !name.isEmpty()) {
        QStandardPaths::setTestModeEnabled(true);
        deathCases().value(name, [] {})();
        return 0;
    }
    TestDeviceLayoutModel test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_devicelayoutmodel.moc"
