// The lighting screen's models on an emulated Kestrel with the program's
// profiles, active-profile controllers and actualizers: each edit reaches
// the keyboard, as a fresh lightings adapter reads it back, and the saved
// profile file; undo takes the keyboard back step by step.

#include "devices/abstraction/ILightings.h"
#include "devices/abstraction/INumpadModule.h"
#include "devices/abstraction/LayoutUtils.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "profiles/properties/lighting/LightingsConverter.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/lighting/LightingsPropertyFactory.h"
#include "ui/illumination/CustomEffectsAssignmentController.h"
#include "ui/illumination/CustomEffectsModel.h"
#include "ui/illumination/IlluminationModel.h"
#include "ui/illumination/LightingLayerModel.h"
#include "ui/illumination/LightingLayersModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Ui::Illumination;
using DeviceKey::Id;
using DeviceManifest::FeatureId;
using TestSupport::waitUntil;
using Ui::Assignments::KeyIdSet;
namespace L = Profiles::Lightings;
namespace Device = DeviceProtocol::Lightings;

namespace {

// What the keyboard holds, as a second adapter on its session reads it.
struct OnDevice
{
    Device::LightingMode mode = Device::LightingMode::Off;
    QList<L::Layer> layers;
};

class Bench : public ProfileTest::EmulatedDeviceProfiles
{
public:
    Bench()
        : EmulatedDeviceProfiles(QStringLiteral("kestrel"))
    {
        provider->registerFactory(factory);
    }
    ~Bench()
    {
        model.reset();
        actualizer.reset();
        unplug();
    }

    // Bound as the core model binds the screen.
    bool open()
    {
        if (!plugIn(QStringLiteral("Kestrel")))
            return false;
        const auto apc = activeControllers->controller(device);
        if (!apc)
            return false;
        actualizer = factory->createActualizer(device);
        model->setDevice(device);
        model->setProfileController(apc);
        return model->assignmentController() != nullptr;
    }

    std::optional<OnDevice> readBack()
    {
        auto fresh = std::make_shared<TandemLightingsFeature>(tandemProtocol());
        const QFuture<std::true_type> done = fresh->init();
        if (!waitUntil([&] { return done.isFinished(); }, 10000) || !done.isResultReadyAt(0))
            return std::nullopt;
        return OnDevice{fresh->lightingMode(), Profiles::LightingsConverter::fromDeviceLayers(fresh->customLayers())};
    }

    // The active profile as the profiles manager last wrote it.
    std::shared_ptr<Profiles::LightingsSubproperty> saved()
    {
        const Profiles::ProfilePtr read = io->createProfile();
        if (!io->loadProfileFromFile(*read, profiles->profileFilePath(first->id())))
            return nullptr;
        return read->subproperty<Profiles::LightingsProperty>(device);
    }

    CustomEffectsModel *custom() const { return model->customModel(); }
    CustomEffectsAssignmentController *controller() const
    {
        return static_cast<CustomEffectsAssignmentController *>(model->assignmentController());
    }

    std::shared_ptr<Profiles::LightingsPropertyFactory> factory =
            std::make_shared<Profiles::LightingsPropertyFactory>(controllers);
    std::unique_ptr<Profiles::IProfilePropertyActualizer> actualizer;
    std::shared_ptr<Profiles::ActiveProfileControllersManager> activeControllers =
            std::make_shared<Profiles::ActiveProfileControllersManager>(&list(), profiles);
    std::unique_ptr<IlluminationModel> model = std::make_unique<IlluminationModel>();
};

// The saved file holds `layers` layers, the first meeting `check`; the
// keyboard holds those of them with an effect (a layer without one is not
// sent), the first meeting `check` too.
using LayerCheck = std::function<bool(const L::Layer &)>;

bool reached(Bench &bench, const LayerCheck &check, int layers, int onKeyboard)
{
    const bool onDevice = waitUntil(
            [&] {
                const auto device = bench.readBack();
                return device && device->mode == Device::LightingMode::Custom && device->layers.size() == onKeyboard
                    && (onKeyboard == 0 || check(device->layers.first()));
            },
            15000);
    if (!onDevice) {
        const auto device = bench.readBack();
        qWarning() << "not on the keyboard:" << (device ? int(device->mode) : -1)
                   << (device ? device->layers : QList<L::Layer>());
        return false;
    }
    const bool inFile = waitUntil(
            [&] {
                const auto saved = bench.saved();
                if (!saved || saved->mode() != L::LightingMode::Custom)
                    return false;
                const QList<L::Layer> stored = saved->customLighting()->layers();
                return stored.size() == layers && (layers == 0 || check(stored.first()));
            },
            15000);
    if (!inFile)
        qWarning() << "not in the saved profile";
    return inFile;
}

// Opened, lit, in the custom mode with no layer yet.
bool openInCustomMode(Bench &bench)
{
    if (!bench.open())
        return false;
    bench.model->setEnabled(true);
    bench.model->setMode(LightingMode::Custom);
    return reached(bench, {}, 0, 0);
}

QString namesOf(const QList<Id> &keys)
{
    QStringList names;
    for (const Id key : keys)
        names.append(DeviceKey::toString(key));
    return names.join(u' ');
}

} // namespace

class TestIlluminationEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Profiles::LightingDataProvider::registerProviders(
                DeviceManifest::ManifestStorage(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS)));
    }

    void editsReachTheKeyboardAndUndoTakesThemBack()
    {
        Bench bench;
        QVERIFY(openInCustomMode(bench));
        CustomEffectsModel *custom = bench.custom();

        custom->layersModel()->addLayer();
        QVERIFY(custom->currentLayerModel());
        QVERIFY(reached(bench, [](const L::Layer &layer) { return layer.lightingData.effect == L::Effect::Unassigned; },
                        1, 0));

        // As the selection area does: marked while dragging, applied on release.
        const QList<Id> keys{Id::Key_Q, Id::Key_A};
        bench.controller()->setSelection(KeyIdSet::fromList(keys));
        bench.controller()->setAssignment(KeyIdSet::fromList(keys));
        const auto keyed = [](const L::Layer &layer) { return layer.assignments == QList<Id>{Id::Key_Q, Id::Key_A}; };
        QVERIFY(reached(bench, keyed, 1, 0));

        LightingLayerModel *layer = custom->currentLayerModel();
        layer->setEffect(LightingEffect::Static);
        layer->setSingleColor(Qt::red);
        QVERIFY(reached(bench, [](const L::Layer &stored) {
            return stored.assignments == QList<Id>{Id::Key_Q, Id::Key_A} && stored.lightingData.effect == L::Effect::Static
                && stored.lightingData.colorData == L::ColorData(QColor(Qt::red));
        }, 1, 1));

        // A slider dragged: one step.
        for (int value : {60, 70, 80})
            layer->setBrightness(value);
        QVERIFY(reached(bench, [](const L::Layer &stored) { return stored.lightingData.brightness == 80; }, 1, 1));

        // Back step by step: brightness, colour, effect, keys, layer.
        const QColor defaultColor = std::get<QColor>(
                Profiles::LightingDataProvider::find(bench.device->modelName())
                        ->defaultColorData(L::Effect::Static, L::ColorMode::SingleColor));
        const QList<std::pair<LayerCheck, int>> back{
            {[](const L::Layer &stored) {
                 return stored.lightingData.brightness == 100
                     && stored.lightingData.colorData == L::ColorData(QColor(Qt::red));
             }, 1},
            {[=](const L::Layer &stored) { return stored.lightingData.colorData == L::ColorData(defaultColor); }, 1},
            {[=](const L::Layer &stored) { return keyed(stored) && stored.lightingData.effect == L::Effect::Unassigned; },
             0},
            {[](const L::Layer &stored) { return stored.assignments.isEmpty(); }, 0},
        };
        for (const auto &[check, onKeyboard] : back) {
            QVERIFY(custom->canUndo());
            custom->undo();
            QVERIFY(reached(bench, check, 1, onKeyboard));
        }
        custom->undo();
        QVERIFY(reached(bench, {}, 0, 0));
        QVERIFY(!custom->canUndo());
    }

    void onlyZonesWithAnLedArePicked_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<Id>>("unlit");
        const QList<Id> buttons{Id::Key_MouseLeftButton, Id::Key_MouseRightButton, Id::Key_MouseForward,
                                Id::Key_MouseBackward, Id::Key_MouseScrollUp, Id::Key_MouseScrollDown};
        QTest::newRow("Falcon Arc") << "falcon-arc" << "Falcon Arc" << buttons;
        QTest::newRow("Falcon Even") << "falcon-even" << "Falcon Even" << buttons;
        QTest::newRow("Kestrel and dock") << "kestrel" << "Kestrel"
                                          << QList<Id>{Id::Key_Dial, Id::Key_DialRing, Id::Key_DialRotateLeft,
                                                       Id::Key_DialRotateRight};
        QTest::newRow("Merlin") << "merlin" << "Merlin" << QList<Id>{};
    }

    // The picture offers a layer exactly its drawn zones that have an LED;
    // a layer that holds others (an older profile's) keeps them, picked or
    // not.
    void onlyZonesWithAnLedArePicked()
    {
        QFETCH(QString, setup);
        QFETCH(QString, model);
        QFETCH(QList<Id>, unlit);
        ProfileTest::EmulatedDeviceProfiles bench(setup);
        QVERIFY(bench.plugIn(model));
        const auto lightings = bench.feature<DeviceProtocol::ILightings>(FeatureId::OnDeviceLightings);
        CustomEffectsAssignmentController controller(bench.device);
        QList<Id> offered;
        for (const auto &item : controller.selectableItems())
            offered.append(item->id());
        const DeviceProtocol::DeviceLayoutView picture = DeviceProtocol::LayoutUtils::buildLayout(
                bench.device->id(), bench.device->protocol(), DeviceProtocol::DeviceLayout::CustomLightings, 0, false);
        QList<Id> drawnWithLed;
        for (auto zone = picture.keys.cbegin(); zone != picture.keys.cend(); ++zone) {
            if (std::holds_alternative<Ui::SvgUtils::SvgGeometry>(zone->shape) && lightings->hasLed(zone.key()))
                drawnWithLed.append(zone.key());
        }
        std::sort(drawnWithLed.begin(), drawnWithLed.end());
        QVERIFY2(offered == drawnWithLed, qPrintable(namesOf(offered) + QStringLiteral(" offered, drawn with an LED: ")
                                                    + namesOf(drawnWithLed)));
        for (const Id zone : unlit) {
            QVERIFY2(picture.keys.contains(zone), qPrintable(DeviceKey::toString(zone)));
            QVERIFY2(!offered.contains(zone), qPrintable(DeviceKey::toString(zone)));
        }

        // A stored layer with a zone of each kind: the zone with an LED shows
        // picked once the picture is rebuilt, and both stay assigned.
        const Id withLed = offered.constLast();
        QList<Id> stored = unlit.isEmpty() ? QList<Id>{withLed} : QList<Id>{unlit.constFirst(), withLed};
        std::sort(stored.begin(), stored.end());
        controller.setEnabled(true);
        controller.setAssignment(KeyIdSet::fromList(stored));
        controller.setKeysOnly(true);
        controller.setKeysOnly(false);
        QVERIFY2(controller.selection().toList() == QList<Id>{withLed}, qPrintable(namesOf(controller.selection().toList())));
        QVERIFY2(controller.assignment().toList() == stored, qPrintable(namesOf(controller.assignment().toList())));
    }

    // As many layers as the editor offers, each of its own colour, reach the
    // keyboard in the list's order, the newest on top.
    void everyOfferedLayerReachesTheKeyboardInOrder()
    {
        Bench bench;
        QVERIFY(openInCustomMode(bench));
        CustomEffectsModel *custom = bench.custom();

        QList<QColor> newestFirst;
        for (int n = 0; n < custom->maxLayersCount(); ++n) {
            custom->layersModel()->addLayer();
            LightingLayerModel *layer = custom->currentLayerModel();
            QVERIFY(layer);
            bench.controller()->setSelection(KeyIdSet::fromList({Id::Key_Q}));
            bench.controller()->setAssignment(KeyIdSet::fromList({Id::Key_Q}));
            layer->setEffect(LightingEffect::Static);
            const QColor colour = QColor::fromRgb(QColor::fromHsv(n * 50, 255, 255).rgb());
            layer->setSingleColor(colour);
            newestFirst.prepend(colour);
        }
        const auto colours = [](const QList<L::Layer> &layers) {
            QList<QColor> result;
            for (const L::Layer &layer : layers) {
                const QColor *colour = std::get_if<QColor>(&layer.lightingData.colorData);
                result.append(colour ? *colour : QColor());
            }
            return result;
        };
        QVERIFY(reached(bench, [&](const L::Layer &layer) { return colours({layer}) == newestFirst.mid(0, 1); },
                        int(newestFirst.size()), int(newestFirst.size())));
        const auto device = bench.readBack();
        QVERIFY(device);
        QCOMPARE(colours(device->layers), newestFirst);
        const auto saved = bench.saved();
        QVERIFY(saved);
        QCOMPARE(colours(saved->customLighting()->layers()), newestFirst);
    }

    // Each report of the numpad's position rebuilds the picture's items once.
    void numpadDetachedAndReattached()
    {
        Bench bench;
        QVERIFY(bench.open());
        const auto numpad = bench.feature<DeviceProtocol::INumpadModule>(FeatureId::Numpad);
        QVERIFY(numpad);
        const auto numpadKeys = [&] {
            int count = 0;
            for (const auto &item : bench.controller()->selectableItems())
                count += int(numpad->imageKeys().contains(item->id()));
            return count;
        };
        const int attached = numpadKeys();
        QSignalSpy rebuilt(bench.controller(), &CustomEffectsAssignmentController::selectableItemsChanged);
        QSignalSpy moved(numpad.get(), &DeviceProtocol::INumpadModule::positionChanged);

        bench.emulation()->emulateNumpadStateChange(0, 0);
        QVERIFY(moved.wait(10000) || moved.count() > 0);
        QCOMPARE(rebuilt.count(), moved.count());
        QCOMPARE(numpadKeys(), 0);

        bench.emulation()->emulateNumpadStateChange(1, 2);
        QVERIFY(waitUntil([&] { return moved.count() == 2; }, 10000));
        QCOMPARE(rebuilt.count(), 2);
        QCOMPARE(numpadKeys(), attached);
    }

    // The keyboard goes while a layer is being edited; the core model then
    // detaches the screen.
    void unpluggedMidEdit()
    {
        Bench bench;
        QVERIFY(bench.open());
        bench.model->setEnabled(true);
        bench.model->setMode(LightingMode::Custom);
        bench.custom()->layersModel()->addLayer();
        QPointer<LightingLayerModel> layer = bench.custom()->currentLayerModel();
        QVERIFY(layer);
        layer->setBrightness(30);

        // The program drops a device's actualizer as the device leaves.
        bench.actualizer.reset();
        bench.device.reset();
        bench.unplug();
        // Edits that were on their way still land in the profile.
        layer->setBrightness(40);
        bench.model->setDevice(nullptr);
        bench.model->setProfileController(nullptr);
        QVERIFY(!bench.model->assignmentController());
        QVERIFY(!layer);
        QCOMPARE(bench.custom()->maxLayersCount(), 0);
        QCOMPARE(bench.model->enabled(), false);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No lighting record"));
        bench.model->setMode(LightingMode::General);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No layers"));
        bench.custom()->layersModel()->addLayer();
        bench.custom()->undo();
    }
};

QTEST_GUILESS_MAIN(TestIlluminationEndToEnd)
#include "tst_illumination_endtoend.moc"
