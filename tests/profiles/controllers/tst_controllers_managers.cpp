#include "profiles/controllers/common/ControllersFixture.h"

#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"

#include "common/LogCapture.h"

#include <QProcess>
#include <QTest>

using namespace Profiles;
using ControllersTest::Collection;
using ControllersTest::ScriptedEnumerator;


// Both managers are built alike; each test runs over both.
template <class Manager>
struct Managed
{
    static constexpr const char *category = std::is_same_v<Manager, ActiveProfileControllersManager>
        ? "profile.active_profile.manager"
        : "profile.actual_profile.manager";
};

class TestProfileControllersManagers : public QObject
{
    Q_OBJECT

    ControllersTest::Keep protocols;

    DeviceControllerPtr device(const QString &serial)
    {
        return ControllersTest::makeDevice(u"Kestrel"_qs, serial, protocols);
    }

    static QString text(const DeviceControllerPtr &dev)
    {
        QString result;
        QDebug(&result).nospace() << dev;
        return result;
    }

    template <class Manager>
    void lifecycle()
    {
        const QString cat = QString::fromLatin1(Managed<Manager>::category);
        Collection c;
        DevicesList list;
        ScriptedEnumerator enumerator;
        const auto first = device(u"1"_qs);
        const auto pending = device(u"2"_qs);
        const auto third = device(u"3"_qs);
        enumerator.hold(first, true);
        enumerator.hold(pending, false);
        enumerator.hold(third, true);
        list.addEnumerator(&enumerator);

        LogCapture log(QStringList{cat}, true);
        Manager manager(&list, c.manager);
        // Adopted inside the constructor, in list order.
        QCOMPARE(log.lines(), (QStringList{cat + u": Controller for device "_qs + text(first) + u" created."_qs,
                                      cat + u": Controller for device "_qs + text(third) + u" created."_qs}));
        const auto firstController = manager.controller(first);
        QVERIFY(firstController);
        QVERIFY(manager.controller(third) != firstController);
        QVERIFY(!manager.hasController(pending));

        // Not initialised: its removal is ignored, silently.
        log.clear();
        enumerator.remove(pending);
        QCOMPARE(log.lines(), QStringList{});

        // A repeated initialisation keeps the controller its users hold.
        enumerator.initialize(first);
        QCOMPARE(manager.controller(first), firstController);
        QCOMPARE(log.lines(), QStringList{cat + u": Controller for device "_qs + text(first) + u" is already created."_qs});

        // Dropping back and initialising again: a fresh controller under the
        // same id, while the old one lives on with whoever still holds it.
        log.clear();
        QPointer<QObject> old = firstController.get();
        enumerator.fallBack(first);
        QVERIFY(!old.isNull());
        enumerator.initialize(first);
        const auto renewed = manager.controller(first);
        QVERIFY(renewed != firstController);
        QCOMPARE(log.lines(), (QStringList{cat + u": Controller for device "_qs + text(first) + u" removed."_qs,
                                      cat + u": Controller for device "_qs + text(first) + u" created."_qs}));

        enumerator.remove(first);

        // An initialised device without an entry still writes the line.
        log.clear();
        const auto stranger = device(u"4"_qs);
        stranger->setInitialized(true);
        manager.onDeviceRemoved(stranger);
        QCOMPARE(log.lines(), QStringList{cat + u": Controller for device "_qs + text(stranger) + u" removed."_qs});
    }

private slots:
    void cleanup() { protocols.clear(); }

    void activeManagerLifecycle() { lifecycle<ActiveProfileControllersManager>(); }
    void actualizedManagerLifecycle() { lifecycle<ActualizedProfileControllersManager>(); }

    void lookupOfADeviceWithoutControllerEndsTheProcess()
    {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"MANAGERS_LOOKUP_CHILD"_qs, u"1"_qs);
        child.setProcessEnvironment(env);
        child.start();
        QVERIFY(child.waitForFinished(30000));
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(err.contains(u"Controller for device Device(Kestrel "_qs) && err.contains(u" is not available."_qs),
                 qPrintable(err));
    }

    void removedControllerDiesWithItsLastHolder()
    {
        Collection c;
        DevicesList list;
        ScriptedEnumerator enumerator;
        list.addEnumerator(&enumerator);
        ActualizedProfileControllersManager manager(&list, c.manager);
        const auto dev = device(u"1"_qs);
        enumerator.plug(dev);
        QPointer<QObject> controller = manager.controller(dev).get();
        QVERIFY(!controller.isNull());
        enumerator.remove(dev);
        QVERIFY(controller.isNull());
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("MANAGERS_LOOKUP_CHILD")) {
        Collection c;
        DevicesList list;
        ControllersTest::Keep keep;
        ActualizedProfileControllersManager manager(&list, c.manager);
        (void)manager.controller(ControllersTest::makeDevice(u"Kestrel"_qs, u"1"_qs, keep));
        return 0;
    }
    TestProfileControllersManagers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controllers_managers.moc"
