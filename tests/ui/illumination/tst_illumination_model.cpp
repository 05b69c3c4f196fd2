// The root model's binding of the two effect models to the active profile's
// lighting record, and the general effect model over the record's general
// half.

#include "IlluminationTestSupport.h"
#include "profiles/properties/lighting/GeneralLightingSubproperty.h"
#include "ui/illumination/CustomEffectsAssignmentController.h"
#include "ui/illumination/CustomEffectsModel.h"
#include "ui/illumination/EffectMappers.h"
#include "ui/illumination/GeneralEffectModel.h"
#include "ui/illumination/IlluminationModel.h"
#include "ui/illumination/LightingLayersModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Ui::Illumination;
using namespace IlluminationTest;

class TestIlluminationModel : public QObject
{
    Q_OBJECT

private slots:
    void bindingTable_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<L::LightingMode>("mode");
        QTest::addColumn<bool>("generalBound");
        QTest::addColumn<bool>("customBound");
        QTest::newRow("off, General") << false << L::LightingMode::General << false << false;
        QTest::newRow("off, Custom") << false << L::LightingMode::Custom << false << false;
        QTest::newRow("on, General") << true << L::LightingMode::General << true << false;
        QTest::newRow("on, Custom") << true << L::LightingMode::Custom << false << true;
        QTest::newRow("on, DynamicLighting") << true << L::LightingMode::DynamicLighting << false << false;
    }

    // Bound from a model that reads off and General, as after a device without
    // lighting: the flag is announced before the mode.
    void bindingTable()
    {
        QFETCH(bool, enabled);
        QFETCH(L::LightingMode, mode);
        QFETCH(bool, generalBound);
        QFETCH(bool, customBound);
        Bench bench;
        const auto sub = bench.lighting();
        QVERIFY(sub);
        sub->setEnabled(enabled);
        sub->setMode(mode);

        IlluminationModel model;
        QCOMPARE(model.enabled(), true);
        QCOMPARE(model.mode(), LightingMode::General);
        DeviceManifest::Manifest unlitModel(DeviceManifest::UsbId{0x1d50, 0x0043});
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceInfo> info;
        info.modelName = QStringLiteral("Unlit Board");
        unlitModel.setConfig<DeviceManifest::FeatureId::DeviceInfo>(info);
        unlitModel.setConfig<DeviceManifest::FeatureId::Enumeration>({});
        const DeviceControllerPtr unlit = DeviceController::create(Fakes::FakeProtocol::create(unlitModel));
        auto none = std::make_shared<Profiles::ActiveProfileController>(unlit, bench.collection.pm);
        model.setProfileController(none);
        QCOMPARE(model.enabled(), false);

        QStringList log;
        connect(&model, &IlluminationModel::enabledChanged, this, [&] { log << QStringLiteral("enabled"); });
        connect(&model, &IlluminationModel::modeChanged, this, [&] { log << QStringLiteral("mode"); });
        model.setProfileController(bench.controller);
        QStringList expected;
        if (enabled)
            expected << QStringLiteral("enabled");
        if (mode != L::LightingMode::General)
            expected << QStringLiteral("mode");
        QCOMPARE(log, expected);
        QCOMPARE(model.enabled(), enabled);
        QCOMPARE(model.mode(), toQmlType(mode));
        QCOMPARE(model.generalModel()->effect() != LightingEffect::Unknown, generalBound);
        QCOMPARE(model.customModel()->maxLayersCount() == 7, customBound);

        // The same controller again changes nothing.
        log.clear();
        model.setProfileController(bench.controller);
        QCOMPARE(log, QStringList());
    }

    // Writes go to the record and come back before they return; the current
    // value emits nothing.
    void writesReachTheRecord()
    {
        Bench bench;
        IlluminationModel model;
        model.setProfileController(bench.controller);
        const auto sub = bench.lighting();
        QSignalSpy modes(&model, &IlluminationModel::modeChanged);
        model.setMode(LightingMode::Custom);
        QCOMPARE(sub->mode(), L::LightingMode::Custom);
        QCOMPARE(model.mode(), LightingMode::Custom);
        QCOMPARE(model.customModel()->maxLayersCount(), 7);
        model.setMode(LightingMode::Custom);
        QCOMPARE(modes.count(), 1);
        model.setEnabled(false);
        QCOMPARE(sub->isEnabled(), false);
        QCOMPARE(model.customModel()->maxLayersCount(), 0);

        // Another active profile brings its own record.
        const Profiles::ProfilePtr other = bench.collection.addProfile(false);
        bench.collection.lighting(other, bench.device)->setMode(L::LightingMode::General);
        bench.collection.pm->activate(other->id());
        QCOMPARE(model.enabled(), true);
        QCOMPARE(model.mode(), LightingMode::General);
        QVERIFY(model.generalModel()->effect() != LightingEffect::Unknown);
    }

    // A device unplugged with its screen open: writes find no record.
    void writesWithoutRecordIgnored()
    {
        IlluminationModel model;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No lighting record"));
        model.setEnabled(false);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No lighting record"));
        model.setMode(LightingMode::Custom);
        QCOMPARE(model.enabled(), true);
        QCOMPARE(model.mode(), LightingMode::General);

        GeneralEffectModel general;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No general lighting"));
        general.setBrightness(10);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No general lighting"));
        general.setSingleColor(Qt::red);
        QCOMPARE(general.brightness(), 0);
    }

    void assignmentController()
    {
        Bench bench;
        IlluminationModel model;
        QSignalSpy changes(&model, &IlluminationModel::assignmentControllerChanged);
        model.setDevice(bench.device);
        QVERIFY(model.assignmentController());
        const auto first = model.assignmentController();
        model.setDevice(bench.device);
        QVERIFY(model.assignmentController() != first);
        model.setDevice(DeviceController::create(Fakes::FakeProtocol::create()));
        QVERIFY(!model.assignmentController());
        model.setDevice(nullptr);
        QCOMPARE(changes.count(), 4);
        QCOMPARE(model.supportedModes(), (QList<Mode>{LightingMode::General, LightingMode::Custom}));
    }

    // The numpad reports a position after its keyboard went: the items stay.
    void moduleReportAfterDeviceGone()
    {
        const auto protocol = Fakes::FakeProtocol::create();
        const auto numpad = std::make_shared<Fakes::FakeNumpad>(protocol);
        protocol->addFeature(numpad);
        DeviceControllerPtr device = DeviceController::create(protocol);
        CustomEffectsAssignmentController controller(device);
        QSignalSpy rebuilt(&controller, &CustomEffectsAssignmentController::selectableItemsChanged);
        device.reset();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("device is gone"));
        numpad->attach(Fakes::FakeNumpad::Position(1));
        QCOMPARE(rebuilt.count(), 0);
    }

    void generalColours_data()
    {
        QTest::addColumn<bool>("effectBetween");
        QTest::newRow("back to red") << false;
        QTest::newRow("effect changed between") << true;
    }

    // Red, then DualColor, then SingleColor again: red comes back unless an
    // effect was chosen in between.
    void generalColours()
    {
        QFETCH(bool, effectBetween);
        const auto sub = std::make_shared<Profiles::GeneralLightingSubproperty>(LightingTest::fullProvider());
        sub->setEffect(L::Effect::ColorWave);
        QCOMPARE(sub->colorMode(), L::ColorMode::SingleColor);
        sub->setColorData(QColor(Qt::red));
        GeneralEffectModel model;
        model.setSubproperty(sub);
        QCOMPARE(model.singleColor(), QColor(Qt::red));

        model.setColorMode(LightingColorMode::DualColor);
        QCOMPARE(model.colorMode(), LightingColorMode::DualColor);
        QVERIFY(model.dualColor1().isValid());
        QCOMPARE(model.singleColor(), QColor(Qt::red));
        QSignalSpy singles(&model, &GeneralEffectModel::singleColorChanged);
        if (effectBetween) {
            model.setEffect(LightingEffect::Reactive);
            QCOMPARE(model.colorMode(), LightingColorMode::DualColor);
            QVERIFY(!model.singleColor().isValid());
            QCOMPARE(singles.count(), 1);
        }
        model.setColorMode(LightingColorMode::SingleColor);
        const L::ColorData expected = effectBetween
                ? LightingTest::fullProvider()->defaultColorData(L::Effect::Reactive, L::ColorMode::SingleColor)
                : L::ColorData(QColor(Qt::red));
        QCOMPARE(sub->colorData(), expected);
        QCOMPARE(model.singleColor(), std::get<QColor>(expected));
    }

    void generalFollowsAndDetaches()
    {
        const auto sub = std::make_shared<Profiles::GeneralLightingSubproperty>(LightingTest::fullProvider());
        GeneralEffectModel model;
        model.setSubproperty(sub);
        QCOMPARE(model.availableEffectsModel()->rowCount(), LightingTest::allEffects().size());

        model.setEffect(LightingEffect::ColorWave);
        QCOMPARE(model.availableDirections(),
                 (Directions{LightingDirection::Left, LightingDirection::Up, LightingDirection::Down,
                             LightingDirection::Right}));
        model.setDirection(LightingDirection::Left);
        QCOMPARE(sub->direction(), L::Direction::Left);
        QSignalSpy dual2(&model, &GeneralEffectModel::dualColor2Changed);
        QSignalSpy dual1(&model, &GeneralEffectModel::dualColor1Changed);
        model.setColorMode(LightingColorMode::DualColor);
        dual1.clear();
        dual2.clear();
        const QColor first = model.dualColor1();
        model.setDualColor2(Qt::blue);
        QCOMPARE(sub->colorData(), L::ColorData(L::DualColor{first, Qt::blue}));
        QCOMPARE(dual1.count(), 0);
        QCOMPARE(dual2.count(), 1);
        // Changes made elsewhere reach the model too.
        sub->setBrightness(33);
        QCOMPARE(model.brightness(), 33);

        model.setSubproperty(nullptr);
        QCOMPARE(model.effect(), LightingEffect::Unknown);
        QVERIFY(!model.dualColor1().isValid());
        QCOMPARE(model.brightness(), 0);
        QCOMPARE(model.availableEffectsModel()->rowCount(), 0);
        sub->setBrightness(40);
        QCOMPARE(model.brightness(), 0);
    }
};

QTEST_GUILESS_MAIN(TestIlluminationModel)
#include "tst_illumination_model.moc"
