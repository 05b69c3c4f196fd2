#include "profiles/controllers/common/ControllersFixture.h"

#include "profiles/controllers/ActualizedProfileController.h"

#include <QTest>

using namespace Profiles;
using ControllersTest::Collection;
using ProfileFakes::LightingProperty;

namespace {

// Records the controller's announcements with the profile it answers for
// and the collection's active id at that moment.
struct Recorder
{
    Recorder(ActualizedProfileController &controller, const Collection &c, QObject *context)
    {
        QObject::connect(&controller, &ActualizedProfileController::aboutToChange, context, [&, this] {
            events << u"about"_qs;
            activeAtEvent << c.manager->activeProfileId();
            profileAtEvent << controller.profileId();
        });
        QObject::connect(&controller, &ActualizedProfileController::changed, context, [&, this] {
            events << u"changed"_qs;
            activeAtEvent << c.manager->activeProfileId();
            profileAtEvent << controller.profileId();
        });
    }
    QStringList events;
    QList<Global::ProfileId> activeAtEvent;
    QList<Global::ProfileId> profileAtEvent;
};

} // namespace

class TestActualizedProfileController : public QObject
{
    Q_OBJECT

    ControllersTest::Keep protocols;

    DeviceControllerPtr device(const QString &serial, const QString &model = u"Kestrel"_qs)
    {
        return ControllersTest::makeDevice(model, serial, protocols);
    }

private slots:
    void cleanup() { protocols.clear(); }

    void startsOnTheAppliedProfile()
    {
        Collection c;
        const Global::ProfileId a = c.first();
        const Global::ProfileId b = c.create(u"B"_qs);
        c.manager->activate(b);
        c.profile(b)->setDeviceDisabled(u"OFF"_qs, true);
        ActualizedProfileController on(device(u"ON"_qs), c.manager);
        ActualizedProfileController off(device(u"OFF"_qs), c.manager);
        QCOMPARE(on.profileId(), b);
        QCOMPARE(off.profileId(), a);
    }

    void switchingTheActiveProfile_data()
    {
        QTest::addColumn<bool>("disabledInB");
        QTest::addColumn<bool>("moves");
        QTest::newRow("enabled in both: moves") << false << true;
        QTest::newRow("disabled in B, default A: stays on A") << true << false;
    }

    void switchingTheActiveProfile()
    {
        QFETCH(bool, disabledInB);
        QFETCH(bool, moves);
        Collection c;
        const Global::ProfileId a = c.first();
        const Global::ProfileId b = c.create(u"B"_qs);
        if (disabledInB)
            c.profile(b)->setDeviceDisabled(u"SN"_qs, true);
        const auto dev = device(u"SN"_qs);
        ActualizedProfileController controller(dev, c.manager);
        Recorder r(controller, c, this);
        c.manager->activate(b);
        if (!moves) {
            QCOMPARE(r.events, QStringList{});
            QCOMPARE(controller.profileId(), a);
            return;
        }
        QCOMPARE(r.events, (QStringList{u"about"_qs, u"changed"_qs}));
        // Both inside activeIdChanged: B is already stored as active.
        QCOMPARE(r.activeAtEvent, (QList<Global::ProfileId>{b, b}));
        QCOMPARE(r.profileAtEvent, (QList<Global::ProfileId>{a, b}));
        QCOMPARE(controller.subproperty<LightingProperty>(), c.profile(b)->subproperty<LightingProperty>(dev));
    }

    void disabledStateOfTheActiveProfile()
    {
        Collection c;
        const Global::ProfileId a = c.first();
        const Global::ProfileId b = c.create(u"B"_qs);
        const auto dev = device(u"SN"_qs);
        ActualizedProfileController controller(dev, c.manager);
        Recorder r(controller, c, this);

        // While the default profile is active, disabling changes no outcome.
        c.profile(a)->setDeviceDisabled(u"SN"_qs, true);
        QCOMPARE(r.events, QStringList{});
        c.profile(a)->setDeviceDisabled(u"SN"_qs, false);

        c.manager->activate(b);
        r.events.clear();
        // Another device, and a serial differing only in case, are others.
        c.profile(b)->setDeviceDisabled(u"OTHER"_qs, true);
        c.profile(b)->setDeviceDisabled(u"sn"_qs, true);
        QCOMPARE(r.events, QStringList{});
        QCOMPARE(controller.profileId(), b);

        c.profile(b)->setDeviceDisabled(u"SN"_qs, true);
        QCOMPARE(r.events, (QStringList{u"about"_qs, u"changed"_qs}));
        QCOMPARE(controller.profileId(), a);
        c.profile(b)->setDeviceDisabled(u"SN"_qs, false);
        QCOMPARE(r.events.size(), 4);
        QCOMPARE(controller.profileId(), b);

        // The profile left active no longer reaches the controller.
        c.manager->activate(a);
        r.events.clear();
        c.profile(b)->setDeviceDisabled(u"SN"_qs, true);
        QCOMPARE(r.events, QStringList{});
        QCOMPARE(controller.profileId(), a);
    }

    void defaultProfileChange()
    {
        Collection c;
        const Global::ProfileId a = c.first();
        const Global::ProfileId b = c.create(u"B"_qs);
        const Global::ProfileId d = c.create(u"D"_qs);
        c.manager->activate(b);
        const auto off = device(u"OFF"_qs);
        const auto on = device(u"ON"_qs);
        ActualizedProfileController offController(off, c.manager);
        ActualizedProfileController onController(on, c.manager);
        Recorder offEvents(offController, c, this);
        Recorder onEvents(onController, c, this);

        // Nobody disabled anywhere: a new default moves nobody.
        c.manager->setDefault(d);
        QCOMPARE(offEvents.events, QStringList{});
        c.manager->setDefault(a);

        c.profile(b)->setDeviceDisabled(u"OFF"_qs, true);
        QCOMPARE(offController.profileId(), a);
        offEvents.events.clear();
        c.manager->setDefault(d);
        QCOMPARE(offEvents.events, (QStringList{u"about"_qs, u"changed"_qs}));
        QCOMPARE(offController.profileId(), d);
        QCOMPARE(onEvents.events, QStringList{});
        QCOMPARE(onController.profileId(), b);
        // Each device gets its model's subproperty of its own profile.
        QCOMPARE(offController.subproperty<LightingProperty>(), c.profile(d)->subproperty<LightingProperty>(off));
        QCOMPARE(onController.subproperty<LightingProperty>(), c.profile(b)->subproperty<LightingProperty>(on));
        QVERIFY(offController.subproperty<LightingProperty>() != onController.subproperty<LightingProperty>());
    }

    void removingTheActiveProfileFallsBackToTheDefault()
    {
        Collection c;
        const Global::ProfileId a = c.first();
        const Global::ProfileId b = c.create(u"B"_qs);
        c.manager->activate(b);
        ActualizedProfileController controller(device(u"SN"_qs), c.manager);
        Recorder r(controller, c, this);
        c.manager->remove(b);
        QCOMPARE(r.events, (QStringList{u"about"_qs, u"changed"_qs}));
        QCOMPARE(controller.profileId(), a);
        QVERIFY(controller.property(typeid(LightingProperty)));
    }
};

QTEST_GUILESS_MAIN(TestActualizedProfileController)

#include "tst_controllers_actualized.moc"
