// The composition root, built as the program builds it. With an emulated
// Kestrel: the active profile reaches the device, a change made through the
// profile is saved, and a second root on the same folders restores it and
// writes it to the device again. And every emulated model starts and takes
// its profile without a warning. What is asked of a device just before the
// quit or a session lock reaches it first: keys that follow their macro's
// new device id, pictures and a custom lighting layer.

#include "RootFakes.h"

#include "app/CompositionRoot.h"
#include "foundation/Settings.h"
#include "common/TestWait.h"
#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/ILightings.h"
#include "devices/abstraction/ProtocolCollection.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "devices/list/DevicesList.h"
#include "devices/manifest/Manifest.h"
#include "devices/tandem/ITandemProtocol.h"
#include "profiles/core/IProfileProperty.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadSubproperty.h"
#include "protocol/emulation/EmulatorStateFile.h"
#include "services/system/NativeEventsHandler.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/LightingsFeature.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

using App::CompositionRoot;
using Profiles::LightingsProperty;

namespace {

template <typename T>
std::optional<T> resultOf(QFuture<T> future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000) || future.isCanceled())
        return std::nullopt;
    try {
        return future.result();
    } catch (const QException &) {
        return std::nullopt;
    }
}

// Whether the program has stopped talking to the device: a read sent now and
// one sent after its answer come back with no other request between them.
// (Each step of a write is sent once the step before it is answered.)
bool isQuiet(Tandem::TandemFacade *facade)
{
    const auto sent = std::make_shared<int>(0);
    const QMetaObject::Connection counting = QObject::connect(
        facade, &Tandem::TandemFacade::requestSended, facade, [sent] { ++*sent; });
    bool answered = resultOf(facade->rootFeature()->getTandemVersion()).has_value();
    QCoreApplication::processEvents();
    answered = answered && resultOf(facade->rootFeature()->getTandemVersion()).has_value();
    // The facade reports what was sent through this thread's queue.
    QCoreApplication::processEvents();
    QObject::disconnect(counting);
    return answered && *sent == 2;
}

// The colour of the device's general layer, read from the device, while it
// shows that layer with a static effect; else what it shows instead.
QString shownColour(const DeviceControllerPtr &device)
{
    const auto tandem = std::dynamic_pointer_cast<ITandemProtocol>(device->protocol());
    if (!tandem)
        return QStringLiteral("no Tandem device");
    Tandem::LightingsFeature *lightings = tandem->facade()->lightingsFeature();
    const auto mode = resultOf(lightings->getLightingMode());
    const auto general = resultOf(lightings->getLayerConfig(0));
    if (!mode || !general)
        return QStringLiteral("no answer");
    if (*mode != TD_Lightings_Mode_Global)
        return QStringLiteral("mode %1").arg(int(*mode));
    const auto *colour = std::get_if<Tandem::LightingColor>(&general->colors);
    if (general->effect != TD_Lightings_Effect_Static || !colour)
        return QStringLiteral("effect %1").arg(int(general->effect));
    return QColor(colour->r, colour->g, colour->b).name();
}

bool fileContains(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text);
}

QColor generalColour(const Profiles::LightingsSubproperty &lighting)
{
    const auto data = lighting.generalLighting()->lightingData();
    const auto *colour = std::get_if<QColor>(&data.colorData);
    return colour ? *colour : QColor();
}

// The colour the device's lighting adapter has written to its general
// layer, once the device shows that layer.
QColor writtenColour(const DeviceControllerPtr &device)
{
    const auto lightings = std::dynamic_pointer_cast<DeviceProtocol::ILightings>(
        device->protocol()->feature(DeviceManifest::FeatureId::OnDeviceLightings));
    if (!lightings || lightings->lightingMode() != DeviceProtocol::Lightings::LightingMode::General)
        return QColor();
    const auto layer = lightings->generalLayer();
    const auto *colour = std::get_if<QColor>(&layer.color);
    return colour ? *colour : QColor();
}

// One start of the program's services, with emulated devices plugged in.
struct Run
{
    explicit Run(const QStringList &emulated = {QStringLiteral("kestrel")})
        : root(fakes.environment(emulated))
    {
    }
    // A test that failed half-way still ends as the program does.
    ~Run()
    {
        if (!quit)
            root.onAboutToQuit();
    }
    void end()
    {
        root.onAboutToQuit();
        quit = true;
    }

    QList<DeviceControllerPtr> initialized() const { return root.devicesList().devices(DevicesList::Initialized); }

    // No kind of setting of the active profile differs from what each
    // device holds (as its adapters know it), as the resolvers compare them.
    bool profileApplied() const
    {
        const Profiles::ProfilePtr active = root.profilesManager().profile(root.profilesManager().activeProfileId());
        if (!active)
            return false;
        for (const DeviceControllerPtr &device : initialized()) {
            for (const Profiles::IProfilePropertyFactoryPtr &factory : root.propertyFactories().factories()) {
                if (!factory->supportsProperty(device->manifest()))
                    continue;
                const auto resolver = factory->createResolver(device);
                if (resolver && resolver->hasConflict(*active))
                    return false;
            }
        }
        return true;
    }

    // Every device, hubs and nodes included, is left alone, twice over: what
    // a last write set off here or on the thread pool has had its turn.
    bool devicesQuiet() const
    {
        const auto allQuiet = [this] {
            for (const DeviceProtocol::IProtocolPtr &protocol : root.protocols().protocols()) {
                const auto tandem = std::dynamic_pointer_cast<ITandemProtocol>(protocol);
                if (tandem && !tandem->isDummy() && !isQuiet(tandem->facade()))
                    return false;
            }
            return true;
        };
        if (!allQuiet())
            return false;
        QThreadPool::globalInstance()->waitForDone(5000);
        QCoreApplication::processEvents();
        return allQuiet();
    }

    DeviceControllerPtr kestrel() const
    {
        for (const DeviceControllerPtr &device : initialized())
            if (device->manifest().modelName() == QLatin1String("Kestrel"))
                return device;
        return nullptr;
    }

    Profiles::ProfilePtr activeProfile() const
    {
        return root.profilesManager().profile(root.profilesManager().activeProfileId());
    }

    std::shared_ptr<Profiles::LightingsSubproperty> activeLighting(const DeviceControllerPtr &device) const
    {
        const Profiles::ProfilePtr active = root.profilesManager().profile(root.profilesManager().activeProfileId());
        if (!active || !active->supportsProperty<LightingsProperty>(device->manifest()))
            return nullptr;
        return active->subproperty<LightingsProperty>(device);
    }

    AppTest::RootFakes fakes;
    CompositionRoot root;
    bool quit = false;
};

} // namespace

class TestCompositionRootDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program's names and settings format, in folders of this run.
        QVERIFY(m_folders.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folders.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folders.filePath(QStringLiteral("config"))));
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QGuiApplication::setQuitOnLastWindowClosed(false);
        // What the emulated devices hold, also once they have gone.
        qputenv("TAVRIN_EMULATOR_STATE", QFile::encodeName(m_folders.filePath(QStringLiteral("emulator-state.json"))));
    }

    // Each test starts without profiles or settings.
    void init()
    {
        QVERIFY(QDir(m_folders.filePath(QStringLiteral("data"))).removeRecursively());
        QVERIFY(QDir(m_folders.filePath(QStringLiteral("config"))).removeRecursively());
        CommonUtils::writeSetting(QStringLiteral("language"), QStringLiteral("en"));
    }

    void profileReachesTheDeviceAndOutlivesARestart();
    void changeInItsDebounceReachesEveryDeviceBeforeItGoes_data();
    void changeInItsDebounceReachesEveryDeviceBeforeItGoes();
    void everyEmulatedModelStartsClean_data();
    void everyEmulatedModelStartsClean();
    void keysFollowTheirMacroChangedJustBeforeTheDeviceGoes_data();
    void keysFollowTheirMacroChangedJustBeforeTheDeviceGoes();
    void picturesAndLayerJustBeforeReachTheDeviceBeforeItGoes_data();
    void picturesAndLayerJustBeforeReachTheDeviceBeforeItGoes();

private:
    QTemporaryDir m_folders;
};

void TestCompositionRootDevices::profileReachesTheDeviceAndOutlivesARestart()
{
    const QColor changed(10, 200, 30);
    Global::ProfileId activeId;
    {
        Run first;
        DeviceControllerPtr kestrel;
        QTRY_VERIFY_WITH_TIMEOUT((kestrel = first.kestrel()) != nullptr, 20000);
        const auto lighting = first.activeLighting(kestrel);
        QVERIFY(lighting);
        activeId = first.root.profilesManager().activeProfileId();
        // The fresh device shows nothing; the default profile's lighting reaches it.
        const QColor initial = generalColour(*lighting);
        QVERIFY(initial.isValid() && initial != changed);
        QTRY_COMPARE_WITH_TIMEOUT(shownColour(kestrel), initial.name(), 20000);

        lighting->generalLighting()->setColorData(changed);
        QTRY_COMPARE_WITH_TIMEOUT(shownColour(kestrel), changed.name(), 20000);
        // Saved once the edits have settled, before any quit.
        const QString path = first.root.profilesManager().profileFilePath(activeId);
        QTRY_VERIFY_WITH_TIMEOUT(fileContains(path, changed.name(QColor::HexArgb)), 20000);
        QVERIFY(TestSupport::waitUntil([&] { return first.devicesQuiet(); }, 20000));
        first.end();
    }
    {
        // A fresh device again: the restored profile is written to it anew.
        Run second;
        DeviceControllerPtr kestrel;
        QTRY_VERIFY_WITH_TIMEOUT((kestrel = second.kestrel()) != nullptr, 20000);
        QCOMPARE(second.root.profilesManager().activeProfileId(), activeId);
        const auto lighting = second.activeLighting(kestrel);
        QVERIFY(lighting);
        QCOMPARE(generalColour(*lighting), changed);
        QTRY_COMPARE_WITH_TIMEOUT(shownColour(kestrel), changed.name(), 20000);
        QVERIFY(TestSupport::waitUntil([&] { return second.devicesQuiet(); }, 20000));
        second.end();
    }
}

void TestCompositionRootDevices::changeInItsDebounceReachesEveryDeviceBeforeItGoes_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("quit") << false;
    QTest::newRow("session lock") << true;
}

// The media docks' idle time changed in the active profile, the dock's write
// still in its debounce, when the devices go at the quit or at a session
// lock: each dock holds it first, the Kestrel by cable and the one behind
// the hub alike.
void TestCompositionRootDevices::changeInItsDebounceReachesEveryDeviceBeforeItGoes()
{
    QFETCH(bool, locked);
    Run run({QStringLiteral("kestrel"), QStringLiteral("eyrie-hub")});
    // The Kestrel, and the hub with its two keyboards and its mouse.
    QTRY_COMPARE_WITH_TIMEOUT(run.initialized().size(), 5, 20000);
    QVERIFY(TestSupport::waitUntil([&] { return run.devicesQuiet(); }, 20000));
    const Profiles::ProfilePtr active = run.root.profilesManager().profile(run.root.profilesManager().activeProfileId());
    QVERIFY(active);
    int docks = 0;
    for (const DeviceControllerPtr &device : run.initialized()) {
        if (!active->supportsProperty<Profiles::MediaDockProperty>(device->manifest()))
            continue;
        active->subproperty<Profiles::MediaDockProperty>(device)->setScreensaverTimeout(std::chrono::seconds(37));
        ++docks;
    }
    QCOMPARE(docks, 2);
    if (locked) {
        QVERIFY(TestSupport::waitUntil([&] { return run.root.nativeEvents().isRegistered(); }));
        run.fakes.session->emitSession(Platform::SessionEvent::Lock);
        QTRY_VERIFY_WITH_TIMEOUT(run.root.protocols().protocols().isEmpty(), 20000);
    } else {
        run.end();
    }
    const QJsonObject held = Tandem::EmulatorStateFile::instance()->document();
    for (const char *serial : {"KE00000000000001", "KE00000000000101"}) {
        QCOMPARE(held[QLatin1String(serial)][QStringLiteral("mediaDock")][QStringLiteral("activateAfter")].toInt(), 37);
    }
}

void TestCompositionRootDevices::everyEmulatedModelStartsClean_data()
{
    QTest::addColumn<QStringList>("setups");
    QTest::addColumn<int>("devices"); // the hub's nodes are devices of their own, a dongle is none
    const QStringList names = EmulatedProtocolEnumerator::setupNames();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << QStringList{name} << (name == QLatin1String("eyrie-hub") ? 4 : 1);
    // The cable and the dongle's node of the one Falcon Arc are one device.
    QTest::newRow("all at once") << names << 10;
}

void TestCompositionRootDevices::everyEmulatedModelStartsClean()
{
    QFETCH(QStringList, setups);
    QFETCH(int, devices);


    Run run(setups);
    // Once the window is up (the offscreen platform warns of what it cannot
    // do): any warning but those of the built-in update servers, which cannot
    // be reached from here (the program's own test checks they only warn),
    // and of the banner cache, which then finds no index stored.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(
        "^(?!https://updates\\.norvane\\.invalid/\\S+ - Host updates\\.norvane\\.invalid not found$"
        "|Check for updates failed: NetworkError$"
        "|Process \"Check for SW update\" for \"Check for Updates\" failed: NetworkError$"
        "|Download QUrl\\(\"https://updates\\.norvane\\.invalid/banner/index_\\w+\\.json\"\\) failed\\. Trying to use cache$"
        "|Cannot open \"\\S+/banner/\\w+/index_\\w+\\.json\"$"
        "|Banners of \"\\w+\" stay as they are: no index to be had \\(\\w+\\)$)")));
    QTRY_COMPARE_WITH_TIMEOUT(run.initialized().size(), devices, 20000);
    // Each lit device has taken its profile's lighting, which the profile
    // side writes after the kinds before it.
    for (const DeviceControllerPtr &device : run.initialized()) {
        const auto lighting = run.activeLighting(device);
        if (!lighting)
            continue;
        QTRY_COMPARE_WITH_TIMEOUT(writtenColour(device), generalColour(*lighting), 20000);
    }
    // Quitting cuts off what is still being written, with a warning each.
    QTRY_VERIFY_WITH_TIMEOUT(run.profileApplied(), 20000);
    QVERIFY(TestSupport::waitUntil([&] { return run.devicesQuiet(); }, 20000));
    run.end();
}

namespace {

using DeviceProtocol::Macros::Macro;

// What the emulated Kestrel holds, as the emulation's state file has it.
QJsonObject heldByKestrel()
{
    return Tandem::EmulatorStateFile::instance()->document()[QStringLiteral("KE00000000000001")].toObject();
}

// The device's macros' events by their device ids.
QHash<int, QJsonArray> heldMacros(const QJsonObject &device)
{
    QHash<int, QJsonArray> macros;
    for (const QJsonValue &macro : device[QStringLiteral("macros")][QStringLiteral("list")].toArray())
        macros.insert(macro[QStringLiteral("id")].toInt(), macro[QStringLiteral("events")].toArray());
    return macros;
}

// The device ids of the macros the common layer's keys are bound to, by the
// keys' device ids.
QHash<int, int> heldMacroKeys(const QJsonObject &device)
{
    QHash<int, int> keys;
    for (const QJsonValue &layer : device[QStringLiteral("bindings")][QStringLiteral("layers")].toArray()) {
        if (layer[QStringLiteral("layer")].toInt() != 0)
            continue;
        for (const QJsonValue &key : layer[QStringLiteral("keys")].toArray()) {
            if (key[QStringLiteral("kind")].toString() == QLatin1String("Macros"))
                keys.insert(key[QStringLiteral("id")].toInt(), key[QStringLiteral("macro")].toInt());
        }
    }
    return keys;
}

Macro typed(DeviceKey::Id key, quint64 delay)
{
    using namespace DeviceProtocol::Macros;
    return Macro{QUuid::createUuid(), DeviceKey::toString(key), MacroConfig{PlaybackMode::Once},
                 {Event{KeyboardKeyPressEvent{key}, delay}, Event{KeyboardKeyReleaseEvent{key}, 0}}};
}

// The pictures' hashes a module of the device holds.
QStringList heldPictures(const QJsonObject &device, const QString &module)
{
    QStringList hashes;
    for (const QJsonValue &image : device[module][QStringLiteral("images")].toArray())
        hashes.append(image[QStringLiteral("data")][QStringLiteral("sha256")].toString());
    return hashes;
}

// The devices go at once: at the quit, or at a session lock once every
// protocol has been removed. The session's events are registered for
// beforehand (sessionLockable), so that nothing runs between the change
// before and the lock.
bool sessionLockable(Run &run)
{
    return TestSupport::waitUntil([&] { return run.root.nativeEvents().isRegistered(); });
}

bool devicesGo(Run &run, bool locked)
{
    if (!locked) {
        run.end();
        return true;
    }
    run.fakes.session->emitSession(Platform::SessionEvent::Lock);
    return TestSupport::waitUntil([&] { return run.root.protocols().protocols().isEmpty(); }, 20000);
}

} // namespace

void TestCompositionRootDevices::keysFollowTheirMacroChangedJustBeforeTheDeviceGoes_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("removed"); // the first macro removed, else the second moved before it
    for (const bool locked : {false, true}) {
        const char *when = locked ? "session lock" : "quit";
        QTest::addRow("%s, the macro before it removed", when) << locked << true;
        QTest::addRow("%s, moved before the other", when) << locked << false;
    }
}

// Five keys bound to the first of two macros and five to the second on the
// Kestrel, all written; then the macros' order changes just before the
// devices go, which gives the device's macros other ids: the keys are
// written again once the macros have been (one request each, so that this
// write is still under way when the macros' has ended), and that write too
// reaches the device before it goes. Each key then names the device's macro
// that plays what it is bound to; those of a removed macro, none.
void TestCompositionRootDevices::keysFollowTheirMacroChangedJustBeforeTheDeviceGoes()
{
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    using DeviceProtocol::Bindings::Binding;
    using DeviceProtocol::Bindings::BindingLayer;
    using DeviceProtocol::Bindings::MacroBinding;
    using DeviceKey::Id;
    Run run;
    DeviceControllerPtr kestrel;
    QTRY_VERIFY_WITH_TIMEOUT((kestrel = run.kestrel()) != nullptr, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(run.profileApplied(), 20000);
    QVERIFY(sessionLockable(run));
    const Profiles::ProfilePtr active = run.activeProfile();
    QVERIFY(active);
    const auto macros = active->subproperty<Profiles::MacrosProperty>(kestrel);
    const auto bindings = active->subproperty<Profiles::KeyBindingsProperty>(kestrel);
    QVERIFY(macros && bindings);
    const Macro first = typed(Id::Key_A, 10);
    const Macro second = typed(Id::Key_D, 20);
    macros->setMacros({first, second});
    for (const Id key : {Id::Key_B, Id::Key_F, Id::Key_G, Id::Key_H, Id::Key_J})
        bindings->setBinding(BindingLayer::Common, key, Binding{MacroBinding{first.id}});
    for (const Id key : {Id::Key_C, Id::Key_V, Id::Key_N, Id::Key_M, Id::Key_K})
        bindings->setBinding(BindingLayer::Common, key, Binding{MacroBinding{second.id}});
    QTRY_COMPARE_WITH_TIMEOUT(heldMacroKeys(heldByKestrel()).size(), 10, 20000);
    QVERIFY(TestSupport::waitUntil([&] { return run.devicesQuiet(); }, 20000));
    const QJsonObject before = heldByKestrel();
    const QHash<int, QJsonArray> playedBefore = heldMacros(before);
    QCOMPARE(playedBefore.size(), 2);
    QVERIFY(playedBefore.value(1) != playedBefore.value(2));
    // Each key by its device id, with what its macro plays.
    const QHash<int, int> keysBefore = heldMacroKeys(before);
    QHash<int, QJsonArray> played;
    for (auto key = keysBefore.cbegin(); key != keysBefore.cend(); ++key)
        played.insert(key.key(), playedBefore.value(key.value()));

    if (removed)
        macros->removeMacro(first.id);
    else
        macros->moveMacro(1, 0);
    QVERIFY(devicesGo(run, locked));

    const QJsonObject held = heldByKestrel();
    const QHash<int, QJsonArray> playedAfter = heldMacros(held);
    const QHash<int, int> keysAfter = heldMacroKeys(held);
    QCOMPARE(playedAfter.size(), removed ? 1 : 2);
    QList<int> expectedKeys;
    for (auto key = keysBefore.cbegin(); key != keysBefore.cend(); ++key) {
        if (!removed || key.value() == 2)
            expectedKeys.append(key.key());
    }
    QList<int> keys = keysAfter.keys();
    std::sort(keys.begin(), keys.end());
    std::sort(expectedKeys.begin(), expectedKeys.end());
    QCOMPARE(keys, expectedKeys);
    for (auto key = keysAfter.cbegin(); key != keysAfter.cend(); ++key) {
        QVERIFY2(playedAfter.contains(key.value()), qPrintable(QStringLiteral("key %1").arg(key.key())));
        QCOMPARE(playedAfter.value(key.value()), played.value(key.key()));
    }
}

namespace {

// One upload or layer write asked for through the active profile, and what
// the Kestrel holds of it once the devices have gone, given what it held
// before.
struct Upload
{
    const char *name;
    std::function<void(Run &, const DeviceControllerPtr &)> change;
    std::function<bool(const QJsonObject &before, const QJsonObject &after)> reached;
};

// A picture other than before in the module, where it held as many.
bool newPictureIn(const QString &module, const QJsonObject &before, const QJsonObject &after)
{
    const QStringList was = heldPictures(before, module);
    const QStringList is = heldPictures(after, module);
    return !was.isEmpty() && is.size() == was.size()
        && QSet<QString>(is.cbegin(), is.cend()).subtract(QSet<QString>(was.cbegin(), was.cend())).size() == 1;
}

const QList<Upload> &uploads()
{
    namespace L = Profiles::Lightings;
    static const QList<Upload> table {
        {"a numpad key's picture",
         [](Run &run, const DeviceControllerPtr &kestrel) {
             run.activeProfile()->subproperty<Profiles::NumpadProperty>(kestrel)->setImage(
                 DeviceKey::Id::Key_NumpadImage3, Profiles::Numpad::Image{Profiles::Numpad::BlackImage{QUrl(
                                                      QLatin1String(Profiles::Numpad::kBlackFolder) + QStringLiteral("5.webp"))}});
         },
         [](const QJsonObject &before, const QJsonObject &after) {
             return newPictureIn(QStringLiteral("numpad"), before, after);
         }},
        {"the dock's idle picture",
         [](Run &run, const DeviceControllerPtr &kestrel) {
             run.activeProfile()->subproperty<Profiles::MediaDockProperty>(kestrel)->setScreensaverImage(
                 Profiles::MediaDock::Image{QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/2.tvasset"),
                                                 QUrl::TolerantMode)});
         },
         [](const QJsonObject &before, const QJsonObject &after) {
             return newPictureIn(QStringLiteral("mediaDock"), before, after);
         }},
        // Each edit asks for the list anew: one write under way, the newest
        // list waiting behind it.
        {"a custom lighting layer",
         [](Run &run, const DeviceControllerPtr &kestrel) {
             const auto custom = run.activeLighting(kestrel)->customLighting();
             const L::Layer layer = custom->createLayer();
             custom->insertLayer(layer, 0);
             custom->setAssignments(layer.id, {DeviceKey::Id::Key_Q, DeviceKey::Id::Key_W, DeviceKey::Id::Key_E});
             custom->setEffect(layer.id, L::Effect::Static);
             custom->setName(layer.id, QStringLiteral("Before it goes"));
         },
         [](const QJsonObject &before, const QJsonObject &after) {
             const QJsonArray layers = after[QStringLiteral("lighting")][QStringLiteral("layers")].toArray();
             return before[QStringLiteral("lighting")][QStringLiteral("layers")].toArray().isEmpty() && layers.size() == 1
                 && layers[0][QStringLiteral("name")].toString() == QLatin1String("Before it goes")
                 && layers[0][QStringLiteral("effect")].toString() == QLatin1String("Static")
                 && layers[0][QStringLiteral("leds")].toArray().size() == 3;
         }},
    };
    return table;
}

} // namespace

void TestCompositionRootDevices::picturesAndLayerJustBeforeReachTheDeviceBeforeItGoes_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("row");
    for (const bool locked : {false, true}) {
        for (int row = 0; row < uploads().size(); ++row)
            QTest::addRow("%s, %s", locked ? "session lock" : "quit", uploads().at(row).name) << locked << row;
    }
}

// A numpad key's picture, the dock's idle picture or a custom lighting
// layer changed in the active profile just before the devices go: the
// upload or the layer's requests reach the Kestrel whole first. (The
// emulated modules take a picture only once all of it has come.)
void TestCompositionRootDevices::picturesAndLayerJustBeforeReachTheDeviceBeforeItGoes()
{
    QFETCH(bool, locked);
    QFETCH(int, row);
    const Upload &upload = uploads().at(row);
    Run run;
    DeviceControllerPtr kestrel;
    QTRY_VERIFY_WITH_TIMEOUT((kestrel = run.kestrel()) != nullptr, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(run.profileApplied(), 20000);
    QVERIFY(TestSupport::waitUntil([&] { return run.devicesQuiet(); }, 20000));
    QVERIFY(run.activeProfile() && sessionLockable(run));
    const QJsonObject before = heldByKestrel();
    upload.change(run, kestrel);
    QVERIFY(devicesGo(run, locked));
    const QJsonObject after = heldByKestrel();
    QVERIFY2(upload.reached(before, after),
             qPrintable(QJsonDocument(after).toJson(QJsonDocument::Compact).left(4000)));
}

QTEST_MAIN(TestCompositionRootDevices)
#include "tst_compositionroot_devices.moc"
