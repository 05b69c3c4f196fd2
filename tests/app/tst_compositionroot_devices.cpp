// The composition root, built as the program builds it. With an emulated
// Kestrel: the active profile reaches the device, a change made through the
// profile is saved, and a second root on the same folders restores it and
// writes it to the device again. And every emulated model starts and takes
// its profile without a warning.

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
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"
#include "protocol/emulation/EmulatorStateFile.h"
#include "services/system/NativeEventsHandler.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/LightingsFeature.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>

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

QTEST_MAIN(TestCompositionRootDevices)
#include "tst_compositionroot_devices.moc"
