#include "profiles/controllers/common/ControllersFixture.h"

#include "profiles/controllers/ActiveProfileController.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace Profiles;
using ControllersTest::Collection;
using ProfileFakes::DpiProperty;
using ProfileFakes::LightingProperty;

class TestActiveProfileController : public QObject
{
    Q_OBJECT

    ControllersTest::Keep protocols;

    DeviceControllerPtr device(const QString &model, const QString &serial = u"SN1"_qs)
    {
        return ControllersTest::makeDevice(model, serial, protocols);
    }

private slots:
    void cleanup() { protocols.clear(); }

    void unsupportedKindIsEmptyOthersAreMadeOnce()
    {
        Collection c;
        const auto kestrel = device(u"Kestrel"_qs);
        const auto other = device(u"Unsupported"_qs);
        ActiveProfileController supported(kestrel, c.manager);
        ActiveProfileController unsupported(other, c.manager);

        QVERIFY(!unsupported.property(typeid(LightingProperty)));
        QVERIFY(!unsupported.subproperty(typeid(LightingProperty)));
        QVERIFY(!unsupported.subproperty<LightingProperty>());
        QVERIFY(!c.profile(c.first())->findProperty(typeid(LightingProperty)));

        const auto property = supported.property<LightingProperty>();
        QVERIFY(property);
        // Made in the active profile, and the same object the next time.
        QCOMPARE(c.profile(c.first())->findProperty(typeid(LightingProperty)), property);
        QCOMPARE(supported.property(typeid(LightingProperty)), property);
        const auto sub = supported.subproperty<LightingProperty>();
        QVERIFY(sub);
        QCOMPARE(supported.subproperty(typeid(LightingProperty)), sub);
        // The typed form of another kind's class fails its cast.
        QVERIFY(!std::dynamic_pointer_cast<ProfileFakes::DpiSub>(supported.subproperty(typeid(LightingProperty))));
    }

    void devicesOfOneModelShareTheSubproperty()
    {
        Collection c;
        ActiveProfileController first(device(u"Kestrel"_qs, u"A"_qs), c.manager);
        ActiveProfileController second(device(u"Kestrel"_qs, u"B"_qs), c.manager);
        ActiveProfileController otherModel(device(u"Merlin"_qs, u"C"_qs), c.manager);
        QCOMPARE(first.subproperty<DpiProperty>(), second.subproperty<DpiProperty>());
        QVERIFY(first.subproperty<DpiProperty>() != otherModel.subproperty<DpiProperty>());
        QCOMPARE(first.property<DpiProperty>(), otherModel.property<DpiProperty>());
    }

    void switchAnswersOldThenNew()
    {
        Collection c;
        const Global::ProfileId a = c.first();
        const Global::ProfileId b = c.create(u"B"_qs);
        const auto dev = device(u"Kestrel"_qs, u"SN"_qs);
        // Disabled in the target: the active view still shows the active profile.
        c.profile(b)->setDeviceDisabled(u"SN"_qs, true);
        ActiveProfileController controller(dev, c.manager);
        const auto subA = c.profile(a)->subproperty<LightingProperty>(dev);
        const auto subB = c.profile(b)->subproperty<LightingProperty>(dev);
        QVERIFY(subA != subB);

        QStringList seen;
        connect(&controller, &ActiveProfileController::aboutToChange, this, [&] {
            seen << (controller.subproperty<LightingProperty>() == subA ? u"about:A"_qs : u"about:?"_qs);
        });
        connect(&controller, &ActiveProfileController::changed, this, [&] {
            seen << (controller.subproperty<LightingProperty>() == subB ? u"changed:B"_qs : u"changed:?"_qs);
        });
        c.manager->activate(b);
        QCOMPARE(seen, (QStringList{u"about:A"_qs, u"changed:B"_qs}));
        // Activating the active profile again is silent.
        c.manager->activate(b);
        QCOMPARE(seen.size(), 2);
    }

    void watchers()
    {
        Collection c;
        const Global::ProfileId b = c.create(u"B"_qs);
        const auto dev = device(u"Kestrel"_qs);
        auto controller = std::make_unique<ActiveProfileController>(dev, c.manager);
        QVERIFY(!controller->hasWatcher(typeid(LightingProperty)));

        auto first = controller->createWatcher<LightingProperty>();
        IActiveProfilePropertyWatcher *firstRaw = first.get();
        QCOMPARE(first->propertyType(), std::type_index(typeid(LightingProperty)));
        QCOMPARE(first->activeSubproperty(), controller->subproperty(typeid(LightingProperty)));
        QCOMPARE(first->activeProperty(), controller->property(typeid(LightingProperty)));
        controller->addWatcher(std::move(first));
        QPointer<IActiveProfilePropertyWatcher> second = controller->createWatcher(typeid(LightingProperty)).release();
        controller->addWatcher(std::unique_ptr<IActiveProfilePropertyWatcher>(second.data()));
        // The first one stays; the second is destroyed.
        QVERIFY(second.isNull());
        QVERIFY(controller->hasWatcher(typeid(LightingProperty)));
        QCOMPARE(controller->watcher(typeid(LightingProperty)).get(), firstRaw);
        QVERIFY(!controller->hasWatcher(typeid(DpiProperty)));

        const std::shared_ptr<IActiveProfilePropertyWatcher> kept = controller->watcher(typeid(LightingProperty));
        const auto loose = std::shared_ptr<IActiveProfilePropertyWatcher>(controller->createWatcher<DpiProperty>());
        QSignalSpy about(kept.get(), &IActiveProfilePropertyWatcher::activePropertyAboutToChange);
        QSignalSpy changed(kept.get(), &IActiveProfilePropertyWatcher::activePropertyChanged);
        QSignalSpy looseChanged(loose.get(), &IActiveProfilePropertyWatcher::activePropertyChanged);
        c.manager->activate(b);
        QCOMPARE(about.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(looseChanged.size(), 1);
        QCOMPARE(loose->activeSubproperty(), c.profile(b)->subproperty<DpiProperty>(dev));

        // A watcher that outlives its controller falls silent.
        controller.reset();
        c.manager->activate(c.first());
        QCOMPARE(looseChanged.size(), 1);
    }

    void watcherOfDestroyedControllerEndsTheProcess()
    {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"CONTROLLERS_WATCHER_CHILD"_qs, u"1"_qs);
        child.setProcessEnvironment(env);
        child.start();
        QVERIFY(child.waitForFinished(30000));
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(err.contains(u"Controller is no longer available."_qs), qPrintable(err));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("CONTROLLERS_WATCHER_CHILD")) {
        Collection c;
        ControllersTest::Keep protocols;
        auto controller = std::make_unique<ActiveProfileController>(
            ControllersTest::makeDevice(u"Kestrel"_qs, u"SN"_qs, protocols), c.manager);
        const auto watcher = controller->createWatcher<LightingProperty>();
        controller.reset();
        (void)watcher->activeProperty();
        return 0;
    }
    TestActiveProfileController test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controllers_active.moc"
