#include "profiles/core/common/FakeProperties.h"
#include "profiles/core/common/RecordingToasts.h"

#include "common/SettingsFiles.h"
#include "devices/abstraction/common/Fakes.h"
#include "foundation/Settings.h"
#include "profiles/core/ProfileResolvingManager.h"
#include "profiles/core/ProfilesManager.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace Profiles;

namespace {

// Which device models differ from a profile in which kind.
using Differences = QHash<QString, QSet<QString>>;

class FakeResolver : public IProfilePropertyResolver
{
public:
    FakeResolver(QString kind, DeviceControllerPtr dev, std::function<std::shared_ptr<ProfileFakes::FakeSubproperty>(Profile &)> sub,
                 const Differences &differences)
        : m_kind(std::move(kind))
        , m_dev(std::move(dev))
        , m_sub(std::move(sub))
        , m_differences(differences)
    {
    }
    QString propertyName() const override { return m_kind; }
    bool hasConflict(const Profile &) const override { return m_differences.value(m_dev->modelName()).contains(m_kind); }
    void importFromDevice(Profile &profile) override { m_sub(profile)->setLevel(42); }

private:
    QString m_kind;
    DeviceControllerPtr m_dev;
    std::function<std::shared_ptr<ProfileFakes::FakeSubproperty>(Profile &)> m_sub;
    const Differences &m_differences;
};

template <class T>
class ResolvingFactory : public ProfileFakes::Factory<T>
{
public:
    ResolvingFactory(QString kind, const Differences &differences)
        : m_kind(std::move(kind))
        , m_differences(differences)
    {
    }
    std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &dev) const override
    {
        return std::make_unique<FakeResolver>(
            m_kind, dev, [dev](Profile &p) { return p.subproperty<T>(dev); }, m_differences);
    }

private:
    QString m_kind;
    const Differences &m_differences;
};

class FakeDevicesList : public IDevicesList
{
public:
    QList<DeviceControllerPtr> initializedDevices() const override { return devices; }
    QList<DeviceControllerPtr> devices;
};

} // namespace

class TestProfileResolving : public QObject
{
    Q_OBJECT

    Differences differences;
    ProfilePropertyFactoriesProviderPtr provider;
    ProfileIoPtr io;
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts;
    std::shared_ptr<ProfilesManager> manager;
    FakeDevicesList list;
    QList<std::shared_ptr<Fakes::FakeProtocol>> protocols;

    DeviceControllerPtr device(const QString &model, DeviceProtocol::IProtocol::Status status = DeviceProtocol::IProtocol::Status::Ok)
    {
        auto protocol = Fakes::FakeProtocol::create(Fakes::manifest(model));
        protocol->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(protocol));
        protocol->setStatus(status);
        protocols << protocol;
        return DeviceController::create(protocol);
    }

    int level(const ProfilePtr &p, const DeviceControllerPtr &dev) { return p->subproperty<ProfileFakes::LightingProperty>(dev)->level; }

    QStringList deviceIds(const QSignalSpy &spy)
    {
        QStringList result;
        for (const auto &args : spy)
            result << args.first().value<ProfileResolvingManager::ConflictInfo>().deviceName;
        return result;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<ProfileResolvingManager::ConflictInfo>();
    }

    void init()
    {
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        differences.clear();
        provider = std::make_shared<ProfilePropertyFactoriesProvider>();
        provider->registerFactory(std::make_shared<ResolvingFactory<ProfileFakes::LightingProperty>>(u"LightingsProperty"_qs, differences));
        provider->registerFactory(std::make_shared<ResolvingFactory<ProfileFakes::DpiProperty>>(u"MouseDpiProperty"_qs, differences));
        // A kind without a resolver never conflicts.
        provider->registerFactory(std::make_shared<ProfileFakes::Factory<ProfileFakes::DockProperty>>());
        io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
        toasts = std::make_shared<ProfileFakes::RecordingToasts>();
        manager = std::make_shared<ProfilesManager>(provider, io, nullptr, toasts);
        manager->init();
        list.devices.clear();
        protocols.clear();
    }

    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
    }

    void queuedAndResolvedOneByOne()
    {
        differences = {{u"A"_qs, {u"LightingsProperty"_qs}}, {u"B"_qs, {u"MouseDpiProperty"_qs}}};
        ProfileResolvingManager resolving(&list, manager, provider);
        QSignalSpy queued(&resolving, &ProfileResolvingManager::conflictQueued);
        QSignalSpy resolved(&resolving, &ProfileResolvingManager::conflictResolved);
        const auto a = device(u"A"_qs);
        const auto b = device(u"B"_qs);
        emit list.deviceInitialized(a);
        emit list.deviceInitialized(b);
        // A repeated announcement keeps the one pending conflict.
        emit list.deviceInitialized(a);
        QCOMPARE(deviceIds(queued), (QStringList{u"A"_qs, u"B"_qs}));
        QCOMPARE(resolving.currentConflict()->deviceId, a->id());
        QVERIFY(resolving.hasConflicts(a->id()));

        resolving.resolve(ResolveAction::Apply, false);
        QCOMPARE(deviceIds(resolved), QStringList{u"A"_qs});
        const ProfilePtr active = manager->profile(manager->activeProfileId());
        QCOMPARE(level(active, a), 42);
        QCOMPARE(resolving.currentConflict()->deviceId, b->id());
        QVERIFY(!CommonUtils::hasSetting(u"Profiles/resolveAction"_qs));
    }

    void rememberedChoiceResolvesTheQueue()
    {
        differences = {{u"A"_qs, {u"LightingsProperty"_qs}}, {u"B"_qs, {u"LightingsProperty"_qs}}, {u"C"_qs, {u"MouseDpiProperty"_qs}}};
        ProfileResolvingManager resolving(&list, manager, provider);
        QSignalSpy resolved(&resolving, &ProfileResolvingManager::conflictResolved);
        for (const QString &model : {u"A"_qs, u"B"_qs, u"C"_qs})
            emit list.deviceInitialized(device(model));
        resolving.resolve(ResolveAction::Ignore, true);
        QCOMPARE(deviceIds(resolved), (QStringList{u"A"_qs, u"B"_qs, u"C"_qs}));
        QVERIFY(!resolving.hasConflicts());
        QCOMPARE(CommonUtils::readSetting(u"Profiles/resolveAction"_qs).toString(), u"Ignore"_qs);

        // A device that comes later in the same run is settled at once.
        QSignalSpy queued(&resolving, &ProfileResolvingManager::conflictQueued);
        const auto later = device(u"B"_qs);
        emit list.deviceInitialized(later);
        QVERIFY(!resolving.hasConflicts(later->id()));
        QCOMPARE(queued.count(), 0);

        resolving.resetRememberedAction();
        QVERIFY(!CommonUtils::hasSetting(u"Profiles/resolveAction"_qs));
        emit list.deviceInitialized(device(u"A"_qs));
        QVERIFY(resolving.hasConflicts());
    }

    void storedChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("queued");
        QTest::newRow("Import") << u"Import"_qs << false;
        QTest::newRow("lower case") << u"import"_qs << true;
        QTest::newRow("nonsense") << u"Always"_qs << true;
    }

    void storedChoice()
    {
        QFETCH(QString, stored);
        QFETCH(bool, queued);
        CommonUtils::writeSetting(u"Profiles/resolveAction"_qs, stored);
        differences = {{u"A"_qs, {u"LightingsProperty"_qs}}};
        const auto a = device(u"A"_qs);
        list.devices = {a};
        const Global::ProfileId active = manager->activeProfileId();
        ProfileResolvingManager resolving(&list, manager, provider);
        QCOMPARE(resolving.hasConflicts(a->id()), queued);
        if (!queued) {
            QCOMPARE(manager->profiles().size(), 2);
            QCOMPARE(manager->activeProfileId(), active);
            for (const ProfilePtr &p : manager->profiles()) {
                QCOMPARE(level(p, a), p->id() == active ? 0 : 42);
                if (p->id() != active)
                    QCOMPARE(p->name(), u"Imported 1"_qs);
            }
        }
    }

    void devicesThatAreNotChecked()
    {
        differences = {{u"A"_qs, {u"LightingsProperty"_qs}}, {u"B"_qs, {u"LightingsProperty"_qs}}};
        ProfileResolvingManager resolving(&list, manager, provider);
        QSignalSpy queued(&resolving, &ProfileResolvingManager::conflictQueued);
        QSignalSpy discarded(&resolving, &ProfileResolvingManager::conflictDiscarded);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Skip profile resolving for Device\\(.*\\) with Bootloader"_qs));
        emit list.deviceInitialized(device(u"A"_qs, DeviceProtocol::IProtocol::Status::Bootloader));
        emit list.deviceInitialized(device(u"Same"_qs));
        QCOMPARE(queued.count(), 0);

        const auto a = device(u"A"_qs);
        const auto b = device(u"B"_qs);
        emit list.deviceInitialized(a);
        emit list.deviceInitialized(b);
        emit list.deviceRemoved(device(u"Other"_qs));
        QCOMPARE(discarded.count(), 0);
        emit list.deviceRemoved(b);
        QCOMPARE(deviceIds(discarded), QStringList{u"B"_qs});
        QCOMPARE(resolving.currentConflict()->deviceId, a->id());
    }

    // Emulated devices are left alone, unless the test seam lets the running
    // program meet their conflicts.
    void emulatedDevicesOnlyThroughTheSeam()
    {
        differences = {{u"A"_qs, {u"LightingsProperty"_qs}}};
        for (const bool seam : {false, true}) {
            if (seam)
                qputenv("TAVRIN_RESOLVE_EMULATED", "1");
            ProfileResolvingManager resolving(&list, manager, provider);
            qunsetenv("TAVRIN_RESOLVE_EMULATED");
            QSignalSpy queued(&resolving, &ProfileResolvingManager::conflictQueued);
            const auto a = device(u"A"_qs);
            protocols.constLast()->emulated = true;
            emit list.deviceInitialized(a);
            QCOMPARE(queued.count(), seam ? 1 : 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestProfileResolving)
#include "tst_profileresolving.moc"
