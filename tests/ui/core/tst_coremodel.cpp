#include "devices/abstraction/IDeviceLayout.h"
#include "devices/abstraction/IPollingRate.h"
#include "devices/adapters/TandemNumpadModuleFeature.h"
#include "foundation/Settings.h"
#include "platform/XdgAutostartEntry.h"
#include "platform/fake/FakeInstallerLock.h"
#include "profiles/assignments/MacroAssignmentsControllersManager.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "profiles/core/ProfilesOrderController.h"
#include "profiles/properties/numpad/NumpadImageConversion.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/firmware/FwNotificationsManager.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/software/SwPackagesManager.h"
#include "translations/Translator.h"
#include "ui/core/AppStateModel.h"
#include "ui/core/CoreModel.h"
#include "services/assets/AssetsTestSupport.h"
#include "ui/core/CoreTestSupport.h"
#include "ui/core/DeviceModel.h"
#include "ui/core/DevicesListModel.h"
#include "ui/core/PatchNotesModel.h"
#include "ui/dpi/DpiModel.h"
#include "ui/fwupdate/FwUpdateModel.h"
#include "ui/illumination/IlluminationModel.h"
#include "ui/illumination/LightingEnums.h"
#include "ui/keybinding/KeyBindingModel.h"
#include "ui/keybinding/KeyBindingSubmodel.h"
#include "ui/keylayout/KeyLayoutModel.h"
#include "ui/macros/MacroListModel.h"
#include "ui/macros/MacroRecordingModel.h"
#include "ui/macros/WindowsInputEventsHandler.h"
#include "platform/fake/FakeInputCapture.h"
#include "devices/adapters/TandemMacrosFeature.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyFactory.h"
#include "ui/mediadock/MediaDockModel.h"
#include "ui/mimic/MimicLightingModel.h"
#include "ui/numpad/NumpadImageModels.h"
#include "ui/numpad/NumpadModel.h"
#include "ui/qmlutils/ComboBoxModel.h"
#include "ui/productsettings/MouseProductSettingsModel.h"
#include "ui/productsettings/ProductSettingsController.h"
#include "ui/profiles/ProfileDevicesListModel.h"
#include "ui/profiles/ProfileDisabledDeviceStateModel.h"
#include "ui/profiles/ProfileModel.h"
#include "ui/profiles/ProfilesListModel.h"
#include "ui/swupdate/SwUpdateModel.h"

#include <QRegularExpression>
#include <QPointer>
#include <QTemporaryDir>
#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QTest>

using namespace Ui;
using CoreTest::Status;

namespace {

// The program's services around emulated devices, the core model last.
struct CoreBench : ProfileTest::EmulatedDeviceProfiles
{
    explicit CoreBench(const QStringList &setups)
        : EmulatedDeviceProfiles(setups)
    {
        provider->registerFactories(profiles, controllers, mediaDockAssets);
        collection->addEnumerator(&scripted);
    }
    ~CoreBench()
    {
        core.reset();
        scripted.cleanup();
        unplug();
    }

    // No software check against the maker's server.
    static bool noAutoCheck()
    {
        CommonUtils::writeSetting(QStringLiteral("autocheckFlag"), false);
        return true;
    }

    // What every per-device model was given, in one line per model.
    QStringList bindings()
    {
        const auto name = [this](const DeviceControllerPtr &dev) {
            return dev ? dev->modelName() : QStringLiteral("-");
        };
        const auto controller = [this](const auto &held) {
            return !held ? QStringLiteral("-") : held == expectedController ? QStringLiteral("apc") : QStringLiteral("?");
        };
        const auto assignments = [this](const auto &held) {
            return !held ? QStringLiteral("-") : held == expectedAssignments ? QStringLiteral("mac") : QStringLiteral("?");
        };
        CoreModel &m = *core;
        return {
            "device " + m.activeDeviceModel()->deviceName(),
            "illumination " + QString::fromLatin1(m.illuminationModel()->assignmentController() ? "ac" : "-") + " "
                + QString::fromLatin1(m.illuminationModel()->enabled() ? "on " : "off ")
                + QString::fromLatin1(QMetaEnum::fromType<Illumination::Mode>().valueToKey(m.illuminationModel()->mode())),
            "mimic " + name(m.mimicModel()->device()),
            "keyLayout " + name(m.keyLayoutModel()->device()) + " " + controller(m.keyLayoutModel()->profileController()),
            "keyBinding " + controller(m.keyBindingModel()->profileController()) + " "
                + QString::number(m.keyBindingModel()->bindingModel()->visualLayout()),
            "disabledState " + name(m.profileDisabledDeviceStateModel()->device()),
            "productSettings " + name(m.productSettingsController()->device()),
            "fwUpdate " + name(m.fwUpdateModel()->device()),
            "mediaDock " + name(m.mediaDockModel()->device()) + " " + controller(m.mediaDockModel()->profileController()),
            "macroList " + controller(m.macroListModel()->profileController()) + " "
                + assignments(m.macroListModel()->macroAssignmentsController()),
            "macroRecording " + controller(m.macroRecordingModel()->profileController()) + " "
                + assignments(m.macroRecordingModel()->macroAssignmentsController()) + " "
                + QString::number(m.macroRecordingModel()->macroEventsModel()->visualLayout()),
            "numpad " + controller(m.numpadModel()->profileController()),
            "dpi " + controller(m.dpiModel()->profileController()),
        };
    }

    void expectControllersOf(const DeviceControllerPtr &dev)
    {
        expectedController = activeControllers->controller(dev);
        expectedAssignments = macroAssignments->controller(dev);
    }

    Fakes::FakeEnumerator scripted;
    std::shared_ptr<DevicesList> sharedList{std::shared_ptr<DevicesList>(&list(), [](DevicesList *) {})};
    std::shared_ptr<::Profiles::ActiveProfileControllersManager> activeControllers =
        std::make_shared<::Profiles::ActiveProfileControllersManager>(&list(), profiles);
    std::shared_ptr<::Profiles::MacroAssignmentsControllersManager> macroAssignments =
        std::make_shared<::Profiles::MacroAssignmentsControllersManager>(&list(), activeControllers);
    std::shared_ptr<::Profiles::ProfilesOrderController> order =
        std::make_shared<::Profiles::ProfilesOrderController>(profiles.get());
    std::shared_ptr<::Notifications::NotificationsManager> notifications =
        std::make_shared<::Notifications::NotificationsManager>();
    std::shared_ptr<::ToastNotifications::ToastNotificationsManager> toasts =
        std::make_shared<::ToastNotifications::ToastNotificationsManager>();
    std::shared_ptr<FwUpdateUtils::FwUpdateProcessesManager> fwProcesses =
        std::make_shared<FwUpdateUtils::FwUpdateProcessesManager>(collection.get());
    std::shared_ptr<FwUpdateUtils::FwPackagesManager> fwPackages =
        std::make_shared<FwUpdateUtils::FwPackagesManager>(&list());
    std::shared_ptr<FwUpdateUtils::FwNotificationsManager> fwNotifications =
        std::make_shared<FwUpdateUtils::FwNotificationsManager>(notifications, fwPackages, &list());
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> mediaDockAssets =
        std::make_shared<AssetsStorage::MediaDockAssetsStorage>();
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> numpadAssets =
        std::make_shared<AssetsStorage::NumpadAssetsStorage>();
    bool autoCheckOff = noAutoCheck();
    QTemporaryDir autostartDir;
    std::shared_ptr<SwUpdateUtils::SwPackagesManager> swPackages = std::make_shared<SwUpdateUtils::SwPackagesManager>();
    std::shared_ptr<Translator::Translator> translator =
        std::make_shared<Translator::Translator>([] { return QStringLiteral("en"); });
    std::shared_ptr<Platform::FakeInputCapture> capture = std::make_shared<Platform::FakeInputCapture>();
    std::unique_ptr<CoreModel> core = std::make_unique<CoreModel>(
        sharedList, profiles, order, activeControllers, macroAssignments, nullptr, notifications, toasts, fwProcesses,
        fwPackages, fwNotifications, mediaDockAssets, numpadAssets, swPackages, translator,
        std::make_shared<Platform::FakeInstallerLock>(), std::make_shared<Platform::XdgAutostartEntry>("Tavrin", autostartDir.path()),
        std::make_shared<NativeInputHandler::WindowsInputEventsHandler>(capture));

    std::shared_ptr<::Profiles::ActiveProfileController> expectedController;
    std::shared_ptr<::Profiles::MacroAssignmentsController> expectedAssignments;
};

const QStringList unbound{
    "device ",           "illumination - off General", "mimic -",         "keyLayout - -",        "keyBinding - -1",
    "disabledState -",   "productSettings -", "fwUpdate -",     "mediaDock - -",        "macroList - -",
    "macroRecording - - -1", "numpad -",      "dpi -",
};

// The Kestrel plugged in and shown, with one new macro selected.
bool showKestrelWithAMacro(CoreBench &bench)
{
    const DeviceManifest::ManifestStorage manifests(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    ::Profiles::MacrosDataProvider::registerProviders(manifests.manifests());
    ::Profiles::KeyBindingDataProvider::registerProviders(manifests.manifests());
    if (!bench.plugIn(QStringLiteral("Kestrel")))
        return false;
    bench.core->appStateModel()->activateDevice(bench.device->id());
    Macros::MacroListModel &list = *bench.core->macroListModel();
    if (!TestSupport::waitUntil([&] { return list.maxMacrosCount() > 0; }, 10000))
        return false;
    list.createMacro();
    return !list.selectedMacroId().isNull();
}

} // namespace

class tst_CoreModel : public QObject
{
    Q_OBJECT

private slots:
    // As at start-up: the lighting defaults of every shipped model.
    void initTestCase()
    {
        ::Profiles::LightingDataProvider::registerProviders(
                DeviceManifest::ManifestStorage(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS)));
    }

    void startsUnbound()
    {
        CoreBench bench({});
        // Lighting reads on until a device without a record detaches it.
        QStringList fresh = unbound;
        fresh[1] = QStringLiteral("illumination - on General");
        QCOMPARE(bench.bindings(), fresh);
        QCOMPARE(bench.core->appStateModel()->activeScreen(), AppScreen::Home);
        QCOMPARE(bench.core->language(), QStringLiteral("en"));
    }

    // A Kestrel subscreen binds every per-device model to it and to its
    // controllers; the home screen unbinds them all again.
    void subscreenBindsHomeUnbinds()
    {
        CoreBench bench({QStringLiteral("kestrel")});
        QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
        QVERIFY(QTest::qWaitFor([&] { return bench.core->devicesModel()->rowCount() == 1; }, 5000));
        bench.expectControllersOf(bench.device);
        QVERIFY(bench.expectedController);
        QVERIFY(bench.expectedAssignments);
        const auto layout = bench.feature<DeviceProtocol::IDeviceLayout>(DeviceManifest::FeatureId::DeviceLayout);
        QVERIFY(layout);
        const QString visual = QString::number(int(layout->visualLayout()));
        QVERIFY(visual != QLatin1String("-1"));

        bench.core->appStateModel()->openDeviceSubscreen(bench.device->id(), DeviceSubscreen::Illumination);
        QCOMPARE(bench.bindings(),
                 (QStringList{"device Kestrel", "illumination ac on General", "mimic Kestrel", "keyLayout Kestrel apc",
                              "keyBinding apc " + visual, "disabledState Kestrel", "productSettings Kestrel",
                              "fwUpdate Kestrel", "mediaDock Kestrel apc", "macroList apc mac",
                              "macroRecording apc mac " + visual, "numpad apc", "dpi apc"}));

        bench.core->appStateModel()->resetScreen();
        QCOMPARE(bench.bindings(), unbound);
    }

    // Only the firmware screen follows a device that needs new firmware.
    void outdatedDeviceChangesOnlyTheFirmwareModel_data()
    {
        QTest::addColumn<Status>("status");
        QTest::newRow("FwVersionTooOld") << Status::FwVersionTooOld;
        QTest::newRow("Bootloader") << Status::Bootloader;
        QTest::newRow("ReplugRequired") << Status::ReplugRequired;
    }

    void outdatedDeviceChangesOnlyTheFirmwareModel()
    {
        QFETCH(Status, status);
        CoreBench bench({QStringLiteral("kestrel")});
        QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
        bench.expectControllersOf(bench.device);
        bench.core->appStateModel()->openDeviceSubscreen(bench.device->id(), DeviceSubscreen::KeyBindings);
        QStringList expected = bench.bindings();

        const auto outdated = std::make_shared<Fakes::FakeProtocol>(CoreTest::manifest(QStringLiteral("Merlin")));
        outdated->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(outdated));
        outdated->setStatus(status);
        bench.scripted.add(outdated);
        bench.scripted.initialize(outdated);
        QVERIFY(bench.list().device(outdated->id()));
        bench.core->appStateModel()->openDeviceSubscreen(outdated->id(), DeviceSubscreen::ProductSettings);
        expected.replace(7, QStringLiteral("fwUpdate Merlin"));
        QCOMPARE(bench.bindings(), expected);
    }

    // The screen goes home while the device is still listed: every model
    // lets go of it before it leaves the list. Another device changes nothing.
    void unplugActiveDeviceResetsFirst()
    {
        CoreBench bench({});
        auto &kestrel = bench.plugLater({QStringLiteral("kestrel")});
        QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
        const Global::DeviceId id = bench.device->id();
        bench.expectControllersOf(bench.device);
        bench.device.reset();
        auto &falcon = bench.plugLater({QStringLiteral("falcon-arc")});
        QVERIFY(QTest::qWaitFor([&] { return bench.core->devicesModel()->rowCount() == 2; }, 10000));
        bench.core->appStateModel()->openDeviceSubscreen(id, DeviceSubscreen::Illumination);
        const QStringList bound = bench.bindings();

        QStringList events;
        connect(bench.core->appStateModel(), &AppStateModel::activeDeviceIdChanged, this, [&] {
            events.append(QStringLiteral("home, device model %1").arg(bench.core->activeDeviceModel()->deviceName()));
        });
        connect(&bench.list(), &DevicesList::deviceRemoved, this, [&](const DeviceControllerPtr &dev) {
            events.append(QStringLiteral("removed %1, screens: %2").arg(dev->modelName(), bench.bindings().join(",")));
        });
        bench.unplugLater(falcon);
        QCOMPARE(events, QStringList{"removed Falcon Arc, screens: " + bound.join(",")});
        QCOMPARE(bench.core->appStateModel()->activeDeviceId(), id);

        events.clear();
        bench.unplugLater(kestrel);
        QCOMPARE(events, (QStringList{"home, device model ", "removed Kestrel, screens: " + unbound.join(",")}));
        QCOMPARE(bench.core->appStateModel()->activeScreen(), AppScreen::Home);
    }

    void devicesModelSortedByType()
    {
        CoreBench bench({QStringLiteral("falcon-arc"), QStringLiteral("kestrel")});
        QAbstractItemModelTester tester(bench.core->devicesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        bench.emulated.start();
        QVERIFY(QTest::qWaitFor([&] { return bench.core->devicesModel()->rowCount() == 2; }, 10000));
        QCOMPARE(CoreTest::column(*bench.core->devicesModel(), DevicesListModel::DeviceTypeRole),
                 (QVariantList{int(DeviceType::Keyboard), int(DeviceType::Mouse)}));
        const auto *proxy = qobject_cast<QSortFilterProxyModel *>(bench.core->devicesModel());
        QVERIFY(proxy);
        QVERIFY(qobject_cast<DevicesListModel *>(proxy->sourceModel()));
        QCOMPARE(proxy->sortRole(), 258);
    }

    // Two devices of one model: the device screen and the profile's device
    // rows name each as home does.
    void twoOfAModelToldApart()
    {
        CoreBench bench({QStringLiteral("falcon-even"), QStringLiteral("falcon-even")});
        bench.emulated.start();
        QAbstractItemModel &home = *bench.core->devicesModel();
        Ui::Profiles::ProfileDevicesListModel &rows =
                *bench.core->profilesModel()->activeProfileModel()->profileDevicesModel();
        QVERIFY(QTest::qWaitFor([&] { return home.rowCount() == 2 && rows.rowCount() == 2; }, 10000));
        QStringList shown;
        for (const QVariant &id : CoreTest::column(home, DevicesListModel::DeviceIdRole)) {
            bench.core->appStateModel()->openDeviceSubscreen(id.toUuid(), DeviceSubscreen::ProductSettings);
            shown.append(bench.core->activeDeviceModel()->deviceName());
        }
        QCOMPARE(shown, (QStringList{"Falcon Even", "Falcon Even (2)"}));
        QStringList listed;
        for (const QVariant &name : CoreTest::column(rows, Ui::Profiles::ProfileDevicesListModel::DeviceNameRole))
            listed.append(name.toString());
        QCOMPARE(listed, shown);
    }

    // The device screens' icon and the profile's device row show the
    // keyboard with the modules it has, following them.
    void picturesOfTheModulesTheKeyboardHas()
    {
        CoreBench bench({QStringLiteral("kestrel-bare")});
        QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
        bench.core->appStateModel()->openDeviceSubscreen(bench.device->id(), DeviceSubscreen::ProductSettings);
        Ui::Profiles::ProfileDevicesListModel &rows =
                *bench.core->profilesModel()->activeProfileModel()->profileDevicesModel();
        QVERIFY(QTest::qWaitFor([&] { return rows.rowCount() == 1; }, 10000));
        const auto shown = [&] {
            return bench.core->activeDeviceModel()->deviceIconSource().fileName() + QLatin1Char(' ')
                   + rows.data(rows.index(0), Ui::Profiles::ProfileDevicesListModel::DeviceImageSourceRole)
                             .toUrl().fileName();
        };
        QCOMPARE(shown(), QStringLiteral("selector_bare.svg selector_bare.svg"));
        bench.emulation()->emulateNumpadStateChange(1, 2);
        QTRY_COMPARE(shown(), QStringLiteral("selector_numpad.svg selector_numpad.svg"));
    }

    // What the program refuses it tells by an error toast, with the reason:
    // a picked file that is no picture for a store or too large, a polling
    // rate the mouse does not take. Nothing is stored or lost.
    void refusalsAreToldByAToast_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("numpad picture, text named .png")
                << "numpad text" << "\"notes.png\" cannot be read as a picture.";
        QTest::newRow("numpad picture, 10000 px a side")
                << "numpad huge" << "\"huge.png\" is too large: 10000 × 10000 pixels, at most 67 megapixels.";
        QTest::newRow("dock picture, text named .png") << "dock text" << "\"notes.png\" cannot be read as a picture.";
        QTest::newRow("dock picture, 10000 px a side")
                << "dock huge" << "\"huge.png\" is too large: 10000 × 10000 pixels, at most 67 megapixels.";
        QTest::newRow("polling rate the mouse refuses")
                << "2000 Hz" << "The device did not take the polling rate of 2000 Hz and keeps its own.";
    }

    void refusalsAreToldByAToast()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        CoreBench bench({QStringLiteral("falcon-arc")});
        QTemporaryDir sources;
        QVERIFY(sources.isValid());
        const QDir folder(sources.path());

        std::function<bool()> unchanged;
        if (what == QLatin1String("2000 Hz")) {
            QVERIFY(bench.plugIn(QStringLiteral("Falcon Arc")));
            bench.core->appStateModel()->openDeviceSubscreen(bench.device->id(), DeviceSubscreen::ProductSettings);
            auto *model = qobject_cast<ProductSettings::MouseProductSettingsModel *>(
                    bench.core->productSettingsController()->settingsModel());
            QVERIFY(model);
            const auto rate = bench.feature<DeviceProtocol::IPollingRate>(DeviceManifest::FeatureId::PollingRate);
            QCOMPARE(rate->pollingRate(), 1000);
            model->pollingRatesModel()->setCurrentValue(2000);
            unchanged = [&, rate, model] {
                return rate->pollingRate() == 1000 && model->pollingRatesModel()->currentValue() == 1000;
            };
        } else {
            const std::shared_ptr<AssetsStorage::IAssetsStorage> store =
                    what.startsWith(QLatin1String("dock")) ? std::shared_ptr<AssetsStorage::IAssetsStorage>(bench.mediaDockAssets)
                                                           : bench.numpadAssets;
            QVERIFY(TestSupport::waitUntil([&] { return store->isReady(); }, 10000));
            const QList<QUrl> stored = store->assets();
            // The 10000 x 10000 PNG is refused by its header alone.
            store->addAsset(what.endsWith(QLatin1String("huge"))
                                    ? AssetsTest::writeBytes(folder, QStringLiteral("huge.png"), AssetsTest::pngHeaderOnly(10000))
                                    : AssetsTest::writeBytes(folder, QStringLiteral("notes.png"), "milk, eggs\n"));
            unchanged = [store, stored] { return store->assets() == stored; };
        }
        QVERIFY(TestSupport::waitUntil([&] { return bench.toasts->toastsCount() > 0; }, 10000));
        const ::ToastNotifications::Toast toast = bench.toasts->toast(0);
        QCOMPARE(toast.message, message);
        QCOMPARE(toast.type, ::ToastNotifications::ToastType::Error);
        QVERIFY(unchanged());
        QCOMPARE(bench.toasts->toastsCount(), 1);
    }

    // A picture chosen for a numpad key on the key-binding screen reaches
    // the Kestrel; once the device is gone, what a still open popup sends
    // only warns.
    void numpadPictureReachesTheKestrel()
    {
        CoreBench bench({QStringLiteral("kestrel")});
        QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
        auto actualizer = ::Profiles::NumpadPropertyFactory(bench.controllers).createActualizer(bench.device);
        QVERIFY(actualizer);
        bench.core->appStateModel()->openDeviceSubscreen(bench.device->id(), DeviceSubscreen::KeyBindings);
        Numpad::NumpadModel &numpad = *bench.core->numpadModel();
        const DeviceKey::Id key = DeviceKey::Id::Key_NumpadImage3;
        bench.core->keyBindingModel()->bindingModel()->setSelectedKey(QVariant::fromValue(key));
        QVERIFY(numpad.imageModel());

        numpad.imageTypesModel()->setCurrentIndex(2);
        const QUrl black5(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/black/5.webp"));
        numpad.imageEditModel()->setProperty("imageUrl", black5);
        numpad.imageEditModel()->submit();
        const auto sub = bench.first->subproperty<::Profiles::NumpadProperty>(bench.device);
        QVERIFY(sub->image(key) == ::Profiles::Numpad::Image{::Profiles::Numpad::BlackImage{black5}});
        QCOMPARE(numpad.imageModel()->property("imageUrl").toUrl(), black5);

        // Read back from the module by a fresh adapter's conversion.
        const QImage expected = ::Profiles::Numpad::toDeviceImage(sub->image(key)).convertToFormat(QImage::Format_RGB32);
        const auto readBack = [&] {
            const QFuture<Tandem::NumpadImage> read =
                    bench.facade()->numpadModuleFeature()->getImage(*TandemNumpadConversion::toTandemKey(key));
            if (!TestSupport::waitUntil([&] { return read.isFinished(); }, 10000) || read.resultCount() == 0)
                return QImage();
            return TandemNumpadConversion::fromNumpadImage(read.result()).value_or(QImage()).convertToFormat(
                    QImage::Format_RGB32);
        };
        // JPEG's rounding: a few levels on average, edges ringing more.
        const auto averageDifference = [&](const QImage &image) {
            if (image.size() != expected.size())
                return 256.0;
            qint64 sum = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb a = image.pixel(x, y);
                    const QRgb b = expected.pixel(x, y);
                    sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                }
            }
            return double(sum) / (3.0 * image.width() * image.height());
        };
        QImage held;
        QTRY_VERIFY_WITH_TIMEOUT(averageDifference(held = readBack()) < 4.0, 20000);
        // The glyph is there: light pixels on the black ground.
        QVERIFY(held.pixelColor(0, 0).value() < 16);
        QVERIFY(std::any_of(held.constBits(), held.constBits() + held.sizeInBytes(), [](uchar c) { return c > 200; }));

        // The device goes with the popup open (its writer goes with it, as
        // in the program).
        QPointer<QObject> edit = numpad.imageEditModel();
        actualizer.reset();
        const QFuture<std::true_type> gone = bench.emulated.cleanup();
        QVERIFY(TestSupport::waitUntil([&] { return gone.isFinished(); }, 10000));
        QTRY_VERIFY(!numpad.imageModel());
        QVERIFY(edit.isNull());
        numpad.imageTypesModel()->setCurrentIndex(1);
        QTest::ignoreMessage(QtWarningMsg, "Subproperty is not available, picture not stored.");
        numpad.imageEditModel()->submit();
        numpad.resetImageEditModel();
        numpad.resetImages();
        QVERIFY(!numpad.imageEditModel());
        QVERIFY(sub->image(key) == ::Profiles::Numpad::Image{::Profiles::Numpad::BlackImage{black5}});
    }

    // The links between the models and from the services.
    void links()
    {
        CoreBench bench({});
        CoreModel &core = *bench.core;
        AppStateModel &state = *core.appStateModel();

        emit core.swUpdateModel()->openAppSettingsRequested();
        QCOMPARE(state.activeScreenOverlay(), AppScreenOverlay::AppSettings);
        const QUuid device = QUuid::createUuid();
        emit bench.fwNotifications->openProductSettingsRequested(device);
        QCOMPARE(state.activeDeviceId(), device);
        QCOMPARE(state.activeDeviceSubscreen(), DeviceSubscreen::ProductSettings);
        QCOMPARE(state.activeScreen(), AppScreen::DeviceSettings);
        QCOMPARE(state.activeScreenOverlay(), AppScreenOverlay::None);

        core.macroRecordingModel()->startRecording();
        QVERIFY(state.macroRecordingActive());
        // No device, no macro: nothing to save into.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Recording not saved")));
        core.macroRecordingModel()->stopActiveRecording();
        QVERIFY(!state.macroRecordingActive());

        const QUuid macro = QUuid::createUuid();
        core.macroListModel()->setSelectedMacroId(macro);
        QCOMPARE(core.macroRecordingModel()->macroId(), macro);

        // No device is shown: the key-binding model's announcements alone.
        emit core.keyBindingModel()->enabledChanged(true);
        emit core.keyBindingModel()->modeChanged(KeyBinding::KeyBindingMode::FnLayer);
        QVERIFY(core.keyLayoutModel()->enabled());
        QCOMPARE(core.keyLayoutModel()->mode(), KeyBinding::KeyBindingMode::FnLayer);
        // Without a picture every key lies on the default view.
        QSignalSpy views(core.keyLayoutModel(), &KeyLayout::KeyLayoutModel::layoutViewChanged);
        core.keyBindingModel()->bindingModel()->setSelectedKey(QVariant::fromValue(DeviceKey::Id(42)));
        QCOMPARE(views.count(), 0);
        QVERIFY(core.numpadModel()->selectedKey() == DeviceKey::Id(42));

        // Patch notes arrive from both package managers.
        FwUpdateUtils::FwPackageInfo fw;
        fw.patchNotes.version = QStringLiteral("3.0.0");
        fw.patchNotes.notes = {{CommonUtils::PatchNotesNs::New, {{"en", {"fw"}}}}};
        emit bench.fwPackages->infoChanged(QStringLiteral("kestrel"), fw);
        SwUpdateUtils::SwPackageInfo sw;
        sw.patchNotes.version = QStringLiteral("1.1.3");
        sw.patchNotes.notes = {{CommonUtils::PatchNotesNs::Fixed, {{"en", {"sw"}}}}};
        emit bench.swPackages->swInfoChanged(sw);
        core.patchNotesModel()->requestUpdateNotesForApplication();
        QCOMPARE(core.patchNotesModel()->version(), QStringLiteral("1.1.3"));
    }

    // Recorded on the Kestrel through the core model's bindings: the device
    // holds what the profile holds, as a fresh adapter reads it back.
    void recordingReachesTheDevice()
    {
        CoreBench bench({QStringLiteral("kestrel")});
        QVERIFY(showKestrelWithAMacro(bench));
        const auto actualizer =
                std::make_shared<::Profiles::MacrosPropertyFactory>(bench.controllers)->createActualizer(bench.device);
        CoreModel &core = *bench.core;
        Macros::MacroListModel &list = *core.macroListModel();
        Macros::MacroRecordingModel &recording = *core.macroRecordingModel();
        QCOMPARE(recording.macroId(), list.selectedMacroId());
        recording.setDelayMode(Macros::DelayMode::Custom);
        recording.setCustomDelay(250);
        recording.startRecording();
        QVERIFY(core.appStateModel()->macroRecordingActive());
        bench.capture->tap(0x41);
        bench.capture->tap(0x42);
        recording.stopRecording();
        QVERIFY(!core.appStateModel()->macroRecordingActive());

        // Where it is bound: the common layer's keys, then the Fn layer's.
        const auto bindings = bench.first->subproperty<::Profiles::KeyBindingsProperty>(bench.device);
        QVERIFY(bindings);
        QSignalSpy assignments(&recording, &Macros::MacroRecordingModel::macroAssignmentKeysChanged);
        const DeviceProtocol::Bindings::Binding toMacro{DeviceProtocol::Bindings::MacroBinding{list.selectedMacroId()}};
        bindings->setBinding(DeviceProtocol::Bindings::BindingLayer::Common, DeviceKey::Id::Key_CapsLock, toMacro);
        bindings->setBinding(DeviceProtocol::Bindings::BindingLayer::Fn1, DeviceKey::Id::Key_PageUp, toMacro);
        QVERIFY(assignments.size() >= 2);
        QCOMPARE(recording.macroAssignmentKeys(), (QStringList{"Caps Lock", "Fn + Page Up"}));

        const auto sub = bench.first->subproperty<::Profiles::MacrosProperty>(bench.device);
        QCOMPARE(sub->macroEvents(list.selectedMacroId()).size(), 4);
        const auto projection = [](const QList<DeviceProtocol::Macros::Macro> &macros) {
            QList<std::tuple<QString, DeviceProtocol::Macros::PlaybackMode, QList<DeviceProtocol::Macros::Event>>> result;
            for (const auto &macro : macros)
                result.append({macro.name, macro.config.playbackMode, macro.events});
            return result;
        };
        const auto expected = projection(sub->writableMacros());
        QList<DeviceProtocol::Macros::Macro> held;
        QVERIFY(TestSupport::waitUntil([&] {
            auto fresh = std::make_shared<TandemMacrosFeature>(bench.tandemProtocol());
            const QFuture<std::true_type> read = fresh->init();
            if (!TestSupport::waitUntil([&] { return read.isFinished(); }, 10000) || read.isCanceled())
                return false;
            held = fresh->macros();
            return projection(held) == expected;
        }, 20000));
    }

    // The emulated Kestrel is German: wherever its keys are named (the
    // assigned-to text, the selected key, the key list, the macro events)
    // they read as its caps show them; Y and Z swapped.
    void keysNamedAsTheShownKeyboardsCaps()
    {
        using DeviceProtocol::DeviceLayout::VisualLayout;
        CoreBench bench({QStringLiteral("kestrel")});
        QVERIFY(showKestrelWithAMacro(bench));
        QCOMPARE(DeviceProtocol::visualLayoutOf(bench.device->protocol()), VisualLayout::DE);
        CoreModel &core = *bench.core;
        Macros::MacroRecordingModel &recording = *core.macroRecordingModel();
        QCOMPARE(recording.macroEventsModel()->visualLayout(), int(VisualLayout::DE));

        const auto bindings = bench.first->subproperty<::Profiles::KeyBindingsProperty>(bench.device);
        QVERIFY(bindings);
        const DeviceProtocol::Bindings::Binding toMacro{
            DeviceProtocol::Bindings::MacroBinding{core.macroListModel()->selectedMacroId()}};
        bindings->setBinding(DeviceProtocol::Bindings::BindingLayer::Common, DeviceKey::Id::Key_Z, toMacro);
        bindings->setBinding(DeviceProtocol::Bindings::BindingLayer::Fn1, DeviceKey::Id::Key_Y, toMacro);
        QCOMPARE(recording.macroAssignmentKeys(), (QStringList{"Y", "Fn + Z"}));

        KeyBinding::KeyBindingSubmodel &sub = *core.keyBindingModel()->bindingModel();
        sub.setSelectedKey(QVariant::fromValue(DeviceKey::Id::Key_Z));
        QCOMPARE(sub.selectedKeyName(), "Y");

        KeyLayout::KeyLayoutModel &layout = *core.keyLayoutModel();
        QStringList named;
        for (int row = 0; row < layout.rowCount(); ++row) {
            const QModelIndex at = layout.index(row);
            const auto key = at.data(KeyLayout::KeyLayoutModel::KeyIdRole).value<DeviceKey::Id>();
            if (key == DeviceKey::Id::Key_Y || key == DeviceKey::Id::Key_Z)
                named.append(at.data(KeyLayout::KeyLayoutModel::KeyNameRole).toString());
        }
        QCOMPARE(named, (QStringList{"Z", "Y"}));

        // Another device's layout renames the assigned keys at once; none
        // names them by their own texts.
        QSignalSpy renamed(&recording, &Macros::MacroRecordingModel::macroAssignmentKeysChanged);
        recording.setVisualLayout(int(VisualLayout::FR));
        QCOMPARE(renamed.size(), 1);
        QCOMPARE(recording.macroAssignmentKeys(), (QStringList{"W", "Fn + Y"}));
        recording.setVisualLayout(int(VisualLayout::FR));
        QCOMPARE(renamed.size(), 1);
        recording.setVisualLayout(-1);
        QCOMPARE(recording.macroAssignmentKeys(), (QStringList{"Z", "Fn + Y"}));
        QCOMPARE(recording.macroEventsModel()->visualLayout(), -1);
    }

    // The Kestrel goes mid-recording: saved, the capture gone, and what
    // follows finds nothing to stop.
    void deviceGoesMidRecording()
    {
        CoreBench bench({QStringLiteral("kestrel")});
        QVERIFY(showKestrelWithAMacro(bench));
        CoreModel &core = *bench.core;
        Macros::MacroListModel &list = *core.macroListModel();
        Macros::MacroRecordingModel &recording = *core.macroRecordingModel();
        const QUuid macro = list.selectedMacroId();
        const auto sub = bench.first->subproperty<::Profiles::MacrosProperty>(bench.device);
        recording.startRecording();
        bench.capture->tap(0x41);

        const QFuture<std::true_type> gone = bench.emulated.cleanup();
        QVERIFY(TestSupport::waitUntil([&] { return gone.isFinished(); }, 10000));
        QVERIFY(!recording.recordingActive());
        QVERIFY(!core.appStateModel()->macroRecordingActive());
        QVERIFY(!bench.capture->keyboard);
        QCOMPARE(sub->macroEvents(macro).size(), 2);
        bench.capture->tap(0x42);
        QTest::ignoreMessage(QtWarningMsg, "Stopping inactive recording.");
        recording.stopRecording();
        recording.onDelayLimitTimeout();
        recording.stopActiveRecording();
        QCOMPARE(sub->macroEvents(macro).size(), 2);
        QCOMPARE(list.rowCount(), 0);
    }

    void languageFollowsTheTranslator()
    {
        CoreBench bench({});
        QSignalSpy changed(bench.core.get(), &CoreModel::languageChanged);
        QString seen;
        connect(bench.core.get(), &CoreModel::languageChanged, this, [&] { seen = bench.core->language(); });
        bench.translator->setLanguage(QStringLiteral("de"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(seen, QStringLiteral("de"));
        bench.translator->setLanguage(QStringLiteral("en"));
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_CoreModel)
#include "tst_coremodel.moc"
