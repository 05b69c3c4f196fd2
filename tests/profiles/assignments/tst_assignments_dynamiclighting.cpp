#include "AssignmentsFixture.h"

#include "common/LogCapture.h"

#include "platform/InMemoryRegistry.h"
#include "profiles/assignments/DynamicLightingController.h"
#include "profiles/assignments/DynamicLightingControllersManager.h"

#include <QSignalSpy>
#include <QTest>

using namespace Profiles;
using namespace AssignmentsTest;
using Mode = Lightings::LightingMode;

namespace {
const QString lightingKey = QStringLiteral("Software\\Microsoft\\Lighting");
const QString switchName = QStringLiteral("AmbientLightingEnabled");

QString deviceKey(const DynamicLightings::DeviceId &id)
{
    return lightingKey + QStringLiteral("\\Devices\\HID#VID_%1&PID_%2#1")
                             .arg(QString::number(id.vid, 16).toUpper().rightJustified(4, QLatin1Char('0')),
                                  QString::number(id.pid, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// The system's lighting switches in a registry of our own, with the model
// of the test devices and another one present.
struct Switches
{
    explicit Switches(const QList<DynamicLightings::DeviceId> &models)
    {
        registry->setValue(lightingKey, {switchName, Platform::RegType::Dword, Platform::dwordData(0)});
        for (const auto &id : models)
            registry->setValue(deviceKey(id), {switchName, Platform::RegType::Dword, Platform::dwordData(0)});
        facade = std::make_shared<DynamicLightings::DynamicLightingsFacade>(registry);
    }
    // What the user does in the system settings; the facade's watcher reports it.
    void userSets(const DynamicLightings::DeviceId &id, bool on)
    {
        registry->setValue(deviceKey(id), {switchName, Platform::RegType::Dword, Platform::dwordData(on ? 1 : 0)});
    }
    std::shared_ptr<Platform::InMemoryRegistry> registry = std::make_shared<Platform::InMemoryRegistry>();
    std::shared_ptr<DynamicLightings::DynamicLightingsFacade> facade;
};

const DynamicLightings::DeviceId otherModel {0x1, 0x2};

DynamicLightings::DeviceId idOf(const DeviceControllerPtr &dev)
{
    return {int(dev->usbId().vid), int(dev->usbId().pid)};
}
} // namespace

class TestDynamicLightingAssignments : public QObject
{
    Q_OBJECT

    std::shared_ptr<LightingsSubproperty> lighting(Bed &bed, const Global::ProfileId &id, const DeviceControllerPtr &dev)
    {
        return bed.collection.profile(id)->subproperty<LightingsProperty>(dev);
    }

private slots:
    // The wish follows the active profile: on exactly while enabled and in
    // the system-driven mode.
    void wishFollowsTheProfile()
    {
        Bed bed;
        const auto dev = bed.plug(u"Kestrel"_qs);
        Switches switches({idOf(dev), otherModel});
        const auto sub = lighting(bed, bed.collection.first(), dev);
        sub->setEnabled(true);
        sub->setMode(Mode::DynamicLighting);
        DynamicLightingControllersManager manager(&bed.list, bed.activeControllers, switches.facade);
        QVERIFY(manager.controller(dev));
        QVERIFY(switches.facade->isEnabled(idOf(dev)));

        // Disabling the lighting turns the switch off, and its report moves
        // the mode away from the system-driven one.
        sub->setEnabled(false);
        QVERIFY(!switches.facade->isEnabled(idOf(dev)));
        QCOMPARE(sub->mode(), Mode::General);

        // A profile with another wish takes over when it becomes active.
        const auto second = bed.collection.create(u"Second"_qs);
        const auto other = lighting(bed, second, dev);
        other->setEnabled(true);
        other->setMode(Mode::DynamicLighting);
        bed.collection.manager->activate(second);
        QVERIFY(switches.facade->isEnabled(idOf(dev)));
        // The old profile no longer drives the switch.
        sub->setEnabled(true);
        sub->setMode(Mode::Custom);
        QVERIFY(switches.facade->isEnabled(idOf(dev)));
    }

    // The user switching the model in the system settings.
    void userSwitch_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<Mode>("before");
        QTest::addColumn<bool>("on");
        QTest::addColumn<Mode>("after");
        QTest::addColumn<bool>("wish");
        QTest::newRow("on while enabled") << true << Mode::General << true << Mode::DynamicLighting << true;
        // The wish goes back off, and its report ends in General.
        QTest::newRow("on while disabled, custom") << false << Mode::Custom << true << Mode::General << false;
        QTest::newRow("off while system-driven") << true << Mode::DynamicLighting << false << Mode::General << false;
        QTest::newRow("off while custom") << true << Mode::Custom << false << Mode::Custom << false;
    }
    void userSwitch()
    {
        QFETCH(bool, enabled);
        QFETCH(Mode, before);
        QFETCH(bool, on);
        QFETCH(Mode, after);
        QFETCH(bool, wish);
        Bed bed;
        const auto dev = bed.plug(u"Kestrel"_qs);
        Switches switches({idOf(dev), otherModel});
        const auto sub = lighting(bed, bed.collection.first(), dev);
        sub->setEnabled(enabled);
        sub->setMode(before);
        LogCapture log(QStringList{u"dynamic_lightings"_qs}, true);
        DynamicLightingControllersManager manager(&bed.list, bed.activeControllers, switches.facade);
        // The facade has found the model's key and written its wish there;
        // before that the user's switch would be overwritten.
        QTRY_VERIFY(log.messages().join(u'\n').contains(u"HID#VID_1F6B&PID_0101#1\" lighting"_qs));
        // A wish that turned the switch on comes back as a report first; the
        // user's switch must come after it to be seen as a change.
        if (enabled && before == Mode::DynamicLighting)
            QTRY_VERIFY(log.messages().join(u'\n').contains(u"registry setting changed to enabled"_qs));
        QSignalSpy reports(switches.facade.get(), &DynamicLightings::DynamicLightingsFacade::enabledChanged);
        switches.userSets(idOf(dev), on);
        if (on)
            QTRY_VERIFY(!reports.isEmpty());
        QTRY_COMPARE(sub->mode(), after);
        QTRY_COMPARE(switches.facade->isEnabled(idOf(dev)), wish);
        // Another model's switch is not this device's business.
        log.clear();
        switches.userSets(otherModel, true);
        QTRY_VERIFY(log.messages().join(u'\n').contains(u"registry setting changed to"_qs));
        QCOMPARE(sub->mode(), after);
    }

    void devicesWithoutLightingGetNone()
    {
        Bed bed;
        Switches switches({});
        DynamicLightingControllersManager manager(&bed.list, bed.activeControllers, switches.facade);
        const auto dark = makeDevice(u"Kestrel"_qs, u"2"_qs, bed.keep, {DeviceManifest::FeatureId::KeyBinding});
        bed.enumerator.plug(dark);
        QVERIFY(!manager.controller(dark));
        bed.enumerator.remove(dark);
    }
};

QTEST_GUILESS_MAIN(TestDynamicLightingAssignments)
#include "tst_assignments_dynamiclighting.moc"
