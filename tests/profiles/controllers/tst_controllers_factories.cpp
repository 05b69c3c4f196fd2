// The six kinds filed with the provider, and the whole profile side of the
// program over an emulated Kestrel: plugged in, its applied profile reaches
// it kind by kind, and later edits and switches follow.

#include "profiles/controllers/common/ControllersFixture.h"

#include "common/SettingsFiles.h"
#include "devices/abstraction/IMacros.h"
#include "devices/adapters/EmulatedDeviceStack.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "profiles/controllers/ProfileControllers.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Profiles;
using ControllersTest::ScriptedEnumerator;
using DeviceProtocol::Macros::Macro;

namespace {

const QSet<std::type_index> sixKinds{typeid(MacrosProperty),   typeid(KeyBindingsProperty), typeid(LightingsProperty),
                                     typeid(MouseDpiProperty), typeid(NumpadProperty),      typeid(MediaDockProperty)};

// A collection over the real kinds, filled as the program fills it.
struct RealCollection
{
    RealCollection()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        mediaDock = std::make_shared<AssetsStorage::MediaDockAssetsStorage>(assetsDir.filePath(u"dock"_qs), nullptr);
        numpad = std::make_shared<AssetsStorage::NumpadAssetsStorage>(assetsDir.filePath(u"numpad"_qs), nullptr);
        io = std::make_shared<ProfileIo>(provider, mediaDock, numpad);
        manager = std::make_shared<ProfilesManager>(provider, io, nullptr, toasts);
        list.addEnumerator(&enumerator);
        controllers = std::make_unique<ProfileControllers>(&list, manager);
    }
    ~RealCollection()
    {
        controllers.reset();
        QThreadPool::globalInstance()->waitForDone();
    }
    void registerAndLoad()
    {
        provider->registerFactories(manager, controllers->actualized(), mediaDock);
        manager->init();
        controllers->start(provider, &watcher);
    }

    QTemporaryDir assetsDir;
    ProfilePropertyFactoriesProviderPtr provider = std::make_shared<ProfilePropertyFactoriesProvider>();
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> mediaDock;
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> numpad;
    ProfileIoPtr io;
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts = std::make_shared<ProfileFakes::RecordingToasts>();
    std::shared_ptr<ProfilesManager> manager;
    DevicesList list;
    ScriptedEnumerator enumerator;
    std::unique_ptr<ProfileControllers> controllers;
    SystemForegroundAppWatcher watcher{std::make_shared<Platform::FakeForegroundWindowSource>(),
                                       std::make_shared<Platform::FakeProcessInfo>()};
};

Macro macro(const QString &name)
{
    using namespace DeviceProtocol::Macros;
    Macro result;
    result.id = QUuid::createUuid();
    result.name = name;
    result.events = {Event{KeyboardKeyPressEvent{DeviceKey::Id::Key_A}, 20},
                     Event{KeyboardKeyReleaseEvent{DeviceKey::Id::Key_A}, 0}};
    return result;
}

} // namespace

class TestPropertyFactoriesRegistration : public QObject
{
    Q_OBJECT

    static void registerDefaultData()
    {
        const DeviceManifest::ManifestStorage shipped(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        LightingDataProvider::registerProviders(shipped);
        KeyBindingDataProvider::registerProviders(shipped.manifests());
        MacrosDataProvider::registerProviders(shipped.manifests());
    }

    static QString runChild(const char *scenario)
    {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"FACTORIES_CHILD"_qs, QString::fromLatin1(scenario));
        // A child that aborts removes nothing: what it makes goes with this folder.
        QTemporaryDir childTemp;
        env.insert(u"TMPDIR"_qs, childTemp.path());
        child.setProcessEnvironment(env);
        child.start();
        if (!child.waitForFinished(30000) || (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0))
            return u"(the child did not fail)"_qs;
        return QString::fromUtf8(child.readAllStandardError());
    }

private slots:
    void initTestCase() { registerDefaultData(); }

    void sixKindsOnce()
    {
        RealCollection c;
        QVERIFY(c.provider->factories().isEmpty());
        c.provider->registerFactories(c.manager, c.controllers->actualized(), c.mediaDock);
        QList<IProfilePropertyFactoryPtr> listed = c.provider->factories();
        QCOMPARE(listed.size(), 6);
        QSet<std::type_index> kinds;
        for (const auto &factory : listed)
            kinds.insert(factory->propertyType());
        QCOMPARE(kinds, sixKinds);
        for (const std::type_index &kind : sixKinds) {
            QCOMPARE(c.provider->factory(kind)->propertyType(), kind);
            QCOMPARE(c.provider->factory(kind), c.provider->factory(kind));
        }
        // Each call gives a list of its own.
        listed.clear();
        QCOMPARE(c.provider->factories().size(), 6);
    }

    void registrationFailures_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("message");
        QTest::newRow("twice") << QByteArray("twice") << u"Factories are already registered."_qs;
        QTest::newRow("unknown kind") << QByteArray("unknown") << u"Factory is not registered."_qs;
    }
    void registrationFailures()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QString, message);
        const QString err = runChild(scenario.constData());
        QVERIFY2(err.contains(message), qPrintable(err));
    }

    void emulatedKestrelTakesItsAppliedProfile()
    {
        EmulatedDeviceStack stack("kestrel");
        QVERIFY(stack.open());
        QCOMPARE(stack.protocol->status(), DeviceProtocol::IProtocol::Status::Ok);
        const auto feature = stack.feature<DeviceProtocol::IMacros>(DeviceManifest::FeatureId::Macros);
        QVERIFY(feature);
        const DeviceControllerPtr dev = DeviceController::create(stack.protocol);

        RealCollection c;
        c.registerAndLoad();
        const Global::ProfileId first = c.manager->activeProfileId();
        const Global::ProfileId other = c.manager->create(first, u"Other"_qs);
        const auto otherMacros = c.manager->profile(other)->subproperty<MacrosProperty>(dev);
        otherMacros->setMacros({macro(u"Other"_qs)});
        c.enumerator.plug(dev);

        // One actualizer per kind the model takes, started at once: an
        // emulated device is not checked for conflicts.
        int supported = 0;
        for (const auto &factory : c.provider->factories())
            supported += factory->supportsProperty(dev->manifest()) ? 1 : 0;
        QVERIFY(supported >= 3);
        const auto actualizing = c.controllers->actualizing()->controller(dev->id());
        QVERIFY(actualizing);
        QCOMPARE(int(actualizing->actualizerCount()), supported);

        // An edit through the device's active view reaches the device.
        const auto macros = c.controllers->active()->controller(dev)->subproperty<MacrosProperty>();
        QVERIFY(macros);
        const Macro typed = macro(u"Typed"_qs);
        macros->setMacros({typed});
        QTRY_COMPARE(feature->macros(), QList<Macro>{typed});

        // Another active profile replaces the device's macros ...
        c.manager->activate(other);
        QTRY_COMPARE(feature->macros(), otherMacros->macros());
        // ... unless it leaves the device alone: the default one applies.
        c.manager->profile(other)->setDeviceDisabled(dev->serialNumber(), true);
        QTRY_COMPARE(feature->macros(), QList<Macro>{typed});

        c.enumerator.remove(dev);
        QVERIFY(!c.controllers->actualizing()->controller(dev->id()));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray scenario = qgetenv("FACTORIES_CHILD");
    if (!scenario.isEmpty()) {
        RealCollection c;
        c.provider->registerFactories(c.manager, c.controllers->actualized(), c.mediaDock);
        if (scenario == "twice")
            c.provider->registerFactories(c.manager, c.controllers->actualized(), c.mediaDock);
        else
            (void)c.provider->factory(typeid(int));
        return 0;
    }
    TestPropertyFactoriesRegistration test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controllers_factories.moc"
