#include "profiles/controllers/common/ControllersFixture.h"

#include "platform/fake/FakeForegroundWindows.h"
#include "profiles/controllers/ProfileControllers.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QTest>

using namespace Profiles;
using ControllersTest::ActualizingFactory;
using ControllersTest::Collection;
using ControllersTest::ScriptedEnumerator;
using ProfileFakes::LightingProperty;

namespace {

// Notes, when the conflict handling looks at a device, whether the device's
// two views exist already.
class ProbingFactory : public ActualizingFactory<LightingProperty>
{
public:
    using ActualizingFactory::ActualizingFactory;
    std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &dev) const override
    {
        const ProfileControllers *c = wiring;
        *log << u"check %1: active %2, actualized %3"_qs.arg(dev->serialNumber(),
                                                              c->active()->hasController(dev) ? u"yes"_qs : u"no"_qs,
                                                              c->actualized()->hasController(dev) ? u"yes"_qs : u"no"_qs);
        return ActualizingFactory::createResolver(dev);
    }
    const ProfileControllers *wiring = nullptr;
    ControllersTest::Events *log = nullptr;
};

} // namespace

class TestProfileControllersWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<ProfileResolvingManager::ConflictInfo>(); }

    void listenersRunInTheOrderOfCreation()
    {
        ControllersTest::Events events;
        ControllersTest::Differences differences;
        const auto factory = std::make_shared<ProbingFactory>(u"lighting"_qs, events, differences);
        factory->log = &events;
        Collection c({factory});
        ControllersTest::Keep keep;
        DevicesList list;
        ScriptedEnumerator enumerator;
        list.addEnumerator(&enumerator);
        // Present and initialised before anything follows the list.
        const auto early = ControllersTest::makeDevice(u"Kestrel"_qs, u"E"_qs, keep);
        enumerator.plug(early);

        ProfileControllers controllers(&list, c.manager);
        factory->wiring = &controllers;
        factory->controllers = controllers.actualized();
        auto windows = std::make_shared<Platform::FakeForegroundWindowSource>();
        SystemForegroundAppWatcher watcher(windows, std::make_shared<Platform::FakeProcessInfo>());
        controllers.start(c.provider, &watcher);
        QVERIFY(watcher.isStarted());
        // A listener made after the wiring runs last.
        connect(&list, &DevicesList::deviceInitialized, this,
                [&](const DeviceControllerPtr &dev) { events << u"later listener "_qs + dev->serialNumber(); });
        QCOMPARE(events, (QStringList{u"check E: active yes, actualized yes"_qs, u"resolver E lighting"_qs,
                                      u"write E lighting 0"_qs}));

        events.clear();
        const auto plain = ControllersTest::makeDevice(u"Kestrel"_qs, u"P"_qs, keep);
        enumerator.plug(plain);
        QCOMPARE(events, (QStringList{u"check P: active yes, actualized yes"_qs, u"resolver P lighting"_qs,
                                      u"write P lighting 0"_qs, u"later listener P"_qs}));

        // A conflict found by the resolving manager holds the writes back
        // until it is resolved.
        events.clear();
        differences = {{u"Merlin"_qs, {u"lighting"_qs}}};
        const auto differing = ControllersTest::makeDevice(u"Merlin"_qs, u"M"_qs, keep);
        enumerator.plug(differing);
        QCOMPARE(events, (QStringList{u"check M: active yes, actualized yes"_qs, u"resolver M lighting"_qs,
                                      u"later listener M"_qs}));
        events.clear();
        controllers.resolving()->resolve(ResolveAction::Ignore, false);
        QCOMPARE(events, QStringList{u"write M lighting 0"_qs});

        // Removal: all views let go, the actualizers with them.
        events.clear();
        enumerator.remove(plain);
        QVERIFY(!controllers.active()->hasController(plain));
        QVERIFY(!controllers.actualized()->hasController(plain));
        QVERIFY(!controllers.actualizing()->controller(plain->id()));
        QCOMPARE(events, QStringList{u"gone P lighting"_qs});
    }
};

QTEST_GUILESS_MAIN(TestProfileControllersWiring)

#include "tst_controllers_wiring.moc"
