#include "profiles/controllers/common/ControllersFixture.h"

#include "common/LogCapture.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/controllers/DevicesListView.h"
#include "profiles/controllers/ProfileActualizingControllersManager.h"
#include "profiles/core/ProfileResolvingManager.h"

#include <QTest>

using namespace Profiles;
using ControllersTest::ActualizingFactory;
using ControllersTest::Collection;
using ControllersTest::ScriptedEnumerator;
using ProfileFakes::DockProperty;
using ProfileFakes::DpiProperty;
using ProfileFakes::LightingProperty;

namespace {

// The list, the collection and the managers in the program's order: the
// actualized-profile manager, the resolving manager, the actualizing manager.
struct Bed
{
    explicit Bed(const std::function<void(Bed &)> &beforeManagers = {})
        : lighting(std::make_shared<ActualizingFactory<LightingProperty>>(u"lighting"_qs, events, differences))
        , dpi(std::make_shared<ActualizingFactory<DpiProperty>>(u"dpi"_qs, events, differences))
        , c({lighting, dpi})
    {
        list.addEnumerator(&enumerator);
        if (beforeManagers)
            beforeManagers(*this);
        actualized = std::make_shared<ActualizedProfileControllersManager>(&list, c.manager);
        lighting->controllers = actualized;
        dpi->controllers = actualized;
        view = std::make_unique<DevicesListView>(&list);
        resolving = std::make_shared<ProfileResolvingManager>(view.get(), c.manager, c.provider);
        actualizing = std::make_shared<ProfileActualizingControllersManager>(&list, c.provider, resolving);
    }

    DeviceControllerPtr device(const QString &model, const QString &serial,
                               DeviceProtocol::IProtocol::Status status = DeviceProtocol::IProtocol::Status::Ok)
    {
        return ControllersTest::makeDevice(model, serial, keep, status);
    }
    // The writes, without the resolvers' visits.
    QStringList writes() const
    {
        QStringList result;
        for (const QString &e : events)
            if (!e.startsWith(u"resolver"_qs))
                result << e;
        return result;
    }

    ControllersTest::Events events;
    ControllersTest::Differences differences;
    std::shared_ptr<ActualizingFactory<LightingProperty>> lighting;
    std::shared_ptr<ActualizingFactory<DpiProperty>> dpi;
    Collection c;
    ControllersTest::Keep keep;
    DevicesList list;
    ScriptedEnumerator enumerator;
    std::shared_ptr<ActualizedProfileControllersManager> actualized;
    std::unique_ptr<DevicesListView> view;
    std::shared_ptr<ProfileResolvingManager> resolving;
    std::shared_ptr<ProfileActualizingControllersManager> actualizing;
};

QString text(const DeviceControllerPtr &dev)
{
    QString result;
    QDebug(&result).nospace() << dev;
    return result;
}

} // namespace

class TestProfileActualizing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<ProfileResolvingManager::ConflictInfo>(); }

    void skippedDevices()
    {
        LogCapture log(QStringList{u"profile.actualizing.manager"_qs}, true);
        Bed bed;
        const auto old = bed.device(u"Kestrel"_qs, u"OLD"_qs, DeviceProtocol::IProtocol::Status::FwVersionTooOld);
        const auto dummy = bed.device(u"Dummy"_qs, u"DUMMY"_qs);
        bed.enumerator.plug(old);
        bed.enumerator.plug(dummy);
        QVERIFY(!bed.actualizing->controller(old->id()));
        QVERIFY(!bed.actualizing->controller(dummy->id()));
        QCOMPARE(log.lines(), (QStringList{
                                  u"profile.actualizing.manager: Skip profile actualizing for "_qs + text(old) + u" with FwVersionTooOld"_qs,
                                  u"profile.actualizing.manager: Skip profile actualizing for dummy "_qs + text(dummy),
                              }));
        QCOMPARE(log.warnings().size(), 1);
        log.clear();
        bed.enumerator.remove(old);
        QCOMPARE(log.lines(), QStringList{});
        QCOMPARE(bed.writes(), QStringList{});
    }

    void startsAtAdmissionWithoutConflict()
    {
        Bed bed;
        bed.lighting->created = 0;
        const auto dev = bed.device(u"Kestrel"_qs, u"K"_qs);
        bed.enumerator.plug(dev);
        const auto controller = bed.actualizing->controller(dev->id());
        QVERIFY(controller);
        QCOMPARE(controller->actualizerCount(), std::size_t(2));
        // One write per supporting factory, in the provider's order.
        QCOMPARE(bed.writes(), (QStringList{u"write K lighting 0"_qs, u"write K dpi 0"_qs}));

        // Later edits of the applied profile follow on their own.
        bed.events.clear();
        bed.c.profile(bed.c.first())->subproperty<LightingProperty>(dev)->setLevel(5);
        QCOMPARE(bed.writes(), QStringList{u"write K lighting 5"_qs});

        // A repeated initialisation keeps the running actualizers.
        bed.events.clear();
        bed.enumerator.initialize(dev);
        QCOMPARE(bed.actualizing->controller(dev->id()), controller);
        QCOMPARE(bed.writes(), QStringList{});

        // Removal destroys the actualizers first to last.
        bed.enumerator.remove(dev);
        QVERIFY(!bed.actualizing->controller(dev->id()));
        QCOMPARE(bed.writes(), (QStringList{u"gone K lighting"_qs, u"gone K dpi"_qs}));
    }

    void modelWithoutKindsStartsEmpty()
    {
        Bed bed;
        const auto dev = bed.device(u"Unsupported"_qs, u"U"_qs);
        bed.enumerator.plug(dev);
        const auto controller = bed.actualizing->controller(dev->id());
        QVERIFY(controller && controller->isStarted());
        QCOMPARE(controller->actualizerCount(), std::size_t(0));
        QCOMPARE(bed.writes(), QStringList{});
    }

    void waitsForTheConflict()
    {
        Bed bed;
        bed.differences = {{u"Kestrel"_qs, {u"lighting"_qs}}, {u"Merlin"_qs, {u"dpi"_qs}}};
        const auto kestrel = bed.device(u"Kestrel"_qs, u"K"_qs);
        const auto merlin = bed.device(u"Merlin"_qs, u"M"_qs);
        const auto same = bed.device(u"Falcon"_qs, u"F"_qs);
        bed.enumerator.plug(kestrel);
        bed.enumerator.plug(merlin);
        bed.enumerator.plug(same);
        QVERIFY(bed.resolving->hasConflicts(kestrel->id()));
        QCOMPARE(bed.actualizing->controller(kestrel->id())->actualizerCount(), std::size_t(0));
        QCOMPARE(bed.actualizing->controller(merlin->id())->actualizerCount(), std::size_t(0));
        // The device without differences is written at once.
        QCOMPARE(bed.writes(), (QStringList{u"write F lighting 0"_qs, u"write F dpi 0"_qs}));

        // One remembered choice settles both; each starts within its own emission.
        bed.events.clear();
        QStringList startedAtEmission;
        connect(bed.resolving.get(), &ProfileResolvingManager::conflictResolved, this,
                [&](const ProfileResolvingManager::ConflictInfo &info) {
                    startedAtEmission << QString::number(bed.actualizing->controller(info.deviceId)->actualizerCount());
                });
        bed.resolving->resolve(ResolveAction::Apply, true);
        QCOMPARE(startedAtEmission, (QStringList{u"2"_qs, u"2"_qs}));
        QCOMPARE(bed.writes(), (QStringList{u"write K lighting 0"_qs, u"write K dpi 0"_qs, u"write M lighting 0"_qs,
                                            u"write M dpi 0"_qs}));
    }

    void repeatedInitialisationWithANewConflict()
    {
        // The conflict handling looks at a device announced again and may
        // queue it; its running actualizers are kept and not made twice.
        Bed bed;
        const auto dev = bed.device(u"Kestrel"_qs, u"K"_qs);
        bed.enumerator.plug(dev);
        bed.differences = {{u"Kestrel"_qs, {u"lighting"_qs}}};
        bed.enumerator.initialize(dev);
        QVERIFY(bed.resolving->hasConflicts(dev->id()));
        bed.events.clear();
        bed.resolving->resolve(ResolveAction::Ignore, false);
        QCOMPARE(bed.actualizing->controller(dev->id())->actualizerCount(), std::size_t(2));
        QCOMPARE(bed.writes(), QStringList{});
    }

    void removedWhileQueuedNeverWrites()
    {
        Bed bed;
        bed.differences = {{u"Kestrel"_qs, {u"lighting"_qs}}};
        const auto dev = bed.device(u"Kestrel"_qs, u"K"_qs);
        bed.enumerator.plug(dev);
        QVERIFY(bed.actualizing->controller(dev->id()));
        bed.enumerator.remove(dev);
        QVERIFY(!bed.actualizing->controller(dev->id()));
        QVERIFY(!bed.resolving->hasConflicts());
        QCOMPARE(bed.writes(), QStringList{});
    }

    void devicesPresentAtConstructionAreAdmittedInListOrder()
    {
        ControllersTest::Keep keep;
        Bed bed([&](Bed &b) {
            for (const QString &serial : {u"A"_qs, u"B"_qs, u"C"_qs}) {
                const auto dev = b.device(u"Kestrel"_qs, serial);
                b.enumerator.add(dev);
                if (serial != u"B"_qs)
                    b.enumerator.initialize(dev);
            }
        });
        QCOMPARE(bed.writes(), (QStringList{u"write A lighting 0"_qs, u"write A dpi 0"_qs, u"write C lighting 0"_qs,
                                            u"write C dpi 0"_qs}));
    }

    void writesFollowTheAppliedProfile()
    {
        Bed bed;
        const Global::ProfileId a = bed.c.first();
        const Global::ProfileId b = bed.c.create(u"B"_qs);
        bed.c.profile(b)->subproperty<LightingProperty>(ProfileFakes::manifest(u"Kestrel"_qs))->setLevel(7);
        const auto dev = bed.device(u"Kestrel"_qs, u"K"_qs);
        bed.enumerator.plug(dev);
        bed.events.clear();
        bed.c.manager->activate(b);
        QCOMPARE(bed.writes(), (QStringList{u"write K lighting 7"_qs, u"write K dpi 0"_qs}));
        // Disabled in the active profile: the default one is written.
        bed.events.clear();
        bed.c.profile(b)->setDeviceDisabled(u"K"_qs, true);
        QCOMPARE(bed.writes(), (QStringList{u"write K lighting 0"_qs, u"write K dpi 0"_qs}));
        // Edits of the profile left alone do not reach the device.
        bed.events.clear();
        bed.c.profile(b)->subproperty<LightingProperty>(dev)->setLevel(8);
        QCOMPARE(bed.writes(), QStringList{});
        bed.c.profile(a)->subproperty<LightingProperty>(dev)->setLevel(3);
        QCOMPARE(bed.writes(), QStringList{u"write K lighting 3"_qs});
    }
};

QTEST_GUILESS_MAIN(TestProfileActualizing)

#include "tst_controllers_actualizing.moc"
