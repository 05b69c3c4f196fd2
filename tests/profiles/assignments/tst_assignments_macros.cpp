#include "AssignmentsFixture.h"

#include "profiles/assignments/MacroAssignmentsController.h"
#include "profiles/assignments/MacroAssignmentsControllersManager.h"

#include "common/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Profiles;
using namespace AssignmentsTest;
using DeviceKey::Id;

class TestMacroAssignments : public QObject
{
    Q_OBJECT

    static QList<QUuid> announced(QSignalSpy &spy)
    {
        QList<QUuid> result;
        for (const auto &args : std::as_const(spy))
            result << args.first().value<Macros::MacroId>();
        spy.clear();
        return result;
    }

private slots:
    void initTestCase() { qRegisterMetaType<Macros::MacroId>("Profiles::Macros::MacroId"); }

    void devicesWithoutMacrosGetNone()
    {
        Bed bed;
        const auto early = bed.plug(u"Kestrel"_qs, u"1"_qs);
        MacroAssignmentsControllersManager manager(&bed.list, bed.activeControllers);
        // Adopted at construction.
        QVERIFY(manager.controller(early));
        auto noMacros = makeDevice(u"Kestrel"_qs, u"2"_qs, bed.keep, {DeviceManifest::FeatureId::KeyBinding});
        bed.enumerator.plug(noMacros);
        QVERIFY(!manager.controller(noMacros));
        bed.enumerator.remove(noMacros);
        // A repeated announcement keeps the controller its users hold.
        const auto held = manager.controller(early);
        bed.enumerator.initialize(early);
        QCOMPARE(manager.controller(early), held);
    }

    // The assignment managers word a repeated announcement as "already exists",
    // at debug level, unlike the per-device profile managers.
    void lifecycleLines()
    {
        Bed bed;
        const auto dev = bed.plug(u"Kestrel"_qs);
        const QString cat = u"profile.macro_assign.manager"_qs;
        const QString line = cat + u": Controller for device "_qs + QDebug::toString(dev);
        LogCapture log(QStringList{cat}, true);
        MacroAssignmentsControllersManager manager(&bed.list, bed.activeControllers);
        bed.enumerator.initialize(dev);
        bed.enumerator.remove(dev);
        QCOMPARE(log.lines(), (QStringList{line + u" created."_qs, line + u" already exists."_qs, line + u" removed."_qs}));
    }

    // One key moving between macros and bindings that are not macros.
    void indexFollowsKeyChanges()
    {
        Bed bed;
        MacroAssignmentsControllersManager manager(&bed.list, bed.activeControllers);
        const auto dev = bed.plug(u"Kestrel"_qs);
        const auto controller = manager.controller(dev);
        QSignalSpy spy(controller.get(), &MacroAssignmentsController::macroAssignmentsChanged);
        const auto profile = bed.collection.first();
        const auto a = bed.newMacro(profile, dev);
        const auto b = bed.newMacro(profile, dev);
        const auto bindings = bed.bindings(profile, dev);

        bindings->setBinding(Layer::Common, Id::Key_A, macroBinding(a));
        QCOMPARE(announced(spy), QList<QUuid>{a});
        QVERIFY(controller->isAssigned(a));
        QCOMPARE(controller->assignedKeys(a, Layer::Common), QSet<Id>{Id::Key_A});
        QCOMPARE(controller->assignedKeys(a, Layer::Fn1), QSet<Id>{});

        bindings->setBinding(Layer::Common, Id::Key_A, macroBinding(b));
        QCOMPARE(announced(spy), (QList<QUuid>{a, b}));
        QVERIFY(!controller->isAssigned(a));

        // The same macro again: left and taken, announced twice.
        bindings->setBinding(Layer::Fn1, Id::Key_B, macroBinding(b));
        spy.clear();
        bindings->setBinding(Layer::Fn1, Id::Key_B, {DeviceProtocol::Bindings::DisabledBinding{}});
        QCOMPARE(announced(spy), QList<QUuid>{b});
        QVERIFY(controller->isAssigned(b));
        bindings->setBinding(Layer::Fn1, Id::Key_B, {DeviceProtocol::Bindings::DefaultBinding{}});
        QCOMPARE(announced(spy), QList<QUuid>{});
    }

    void layerReplacementAnnouncesWhatChanged()
    {
        Bed bed;
        MacroAssignmentsControllersManager manager(&bed.list, bed.activeControllers);
        const auto dev = bed.plug(u"Kestrel"_qs);
        const auto controller = manager.controller(dev);
        const auto profile = bed.collection.first();
        const auto kept = bed.newMacro(profile, dev);
        const auto lost = bed.newMacro(profile, dev);
        const auto fresh = bed.newMacro(profile, dev);
        const auto bindings = bed.bindings(profile, dev);
        bindings->setBindings(Layer::Common, {{Id::Key_A, macroBinding(kept)}, {Id::Key_B, macroBinding(lost)}});
        QSignalSpy spy(controller.get(), &MacroAssignmentsController::macroAssignmentsChanged);
        bindings->setBindings(Layer::Common, {{Id::Key_A, macroBinding(kept)}, {Id::Key_Escape, macroBinding(fresh)}});
        QList<QUuid> got = announced(spy);
        std::sort(got.begin(), got.end());
        QList<QUuid> expected{lost, fresh};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(got, expected);
        QCOMPARE(controller->assignedKeys(fresh, Layer::Common), QSet<Id>{Id::Key_Escape});
        QVERIFY(!controller->isAssigned(lost));
    }

    // Keys of a removed macro, or of any macro when the list is reset, go back
    // to their defaults in every layer; the macro itself is not announced.
    void removedMacrosUnbindTheirKeys_data()
    {
        QTest::addColumn<bool>("wholeList");
        QTest::newRow("one macro removed") << false;
        QTest::newRow("list reset") << true;
    }
    void removedMacrosUnbindTheirKeys()
    {
        QFETCH(bool, wholeList);
        Bed bed;
        MacroAssignmentsControllersManager manager(&bed.list, bed.activeControllers);
        const auto dev = bed.plug(u"Kestrel"_qs);
        const auto controller = manager.controller(dev);
        const auto profile = bed.collection.first();
        const auto gone = bed.newMacro(profile, dev);
        const auto other = bed.newMacro(profile, dev);
        const auto bindings = bed.bindings(profile, dev);
        bindings->setBinding(Layer::Common, Id::Key_A, macroBinding(gone));
        bindings->setBinding(Layer::Fn1, Id::Key_A, macroBinding(gone));
        bindings->setBinding(Layer::Common, Id::Key_B, macroBinding(other));
        QSignalSpy spy(controller.get(), &MacroAssignmentsController::macroAssignmentsChanged);
        const auto macros = bed.macros(profile, dev);
        if (wholeList)
            macros->setMacros({macros->macros().last()});
        else
            macros->removeMacro(gone);
        QCOMPARE(announced(spy), QList<QUuid>{});
        QVERIFY(!controller->isAssigned(gone));
        QVERIFY(!bindings->bindings(Layer::Common).contains(Id::Key_A));
        QVERIFY(!bindings->bindings(Layer::Fn1).contains(Id::Key_A));
        // A reset clears even the macros the new list still holds.
        QCOMPARE(bindings->bindings(Layer::Common).contains(Id::Key_B), !wholeList);
        QCOMPARE(controller->isAssigned(other), !wholeList);
    }

    void modelWithoutKeyBindingsDoesNothing()
    {
        Bed bed;
        MacroAssignmentsControllersManager manager(&bed.list, bed.activeControllers);
        const auto dev = bed.plug(u"Solo"_qs);
        const auto controller = manager.controller(dev);
        QVERIFY(controller);
        const auto profile = bed.collection.first();
        const auto macro = bed.newMacro(profile, dev);
        const auto macros = bed.macros(profile, dev);
        macros->removeMacro(macro);
        macros->setMacros({});
        QVERIFY(!controller->isAssigned(macro));
    }

    void profileSwitchAnnouncesTheDifference()
    {
        Bed bed;
        MacroAssignmentsControllersManager manager(&bed.list, bed.activeControllers);
        const auto dev = bed.plug(u"Kestrel"_qs);
        const auto controller = manager.controller(dev);
        const auto first = bed.collection.first();
        const auto shared = bed.newMacro(first, dev);
        const auto onlyFirst = bed.newMacro(first, dev);
        bed.bindings(first, dev)->setBindings(Layer::Common, {{Id::Key_A, macroBinding(shared)},
                                                             {Id::Key_B, macroBinding(onlyFirst)}});
        const auto second = bed.collection.create(u"Second"_qs);
        const auto secondBindings = bed.bindings(second, dev);
        secondBindings->setBindings(Layer::Common, {{Id::Key_A, macroBinding(shared)}});
        QSignalSpy spy(controller.get(), &MacroAssignmentsController::macroAssignmentsChanged);
        bed.collection.manager->activate(second);
        QCOMPARE(announced(spy), QList<QUuid>{onlyFirst});
        // The old profile's edits no longer reach the index.
        bed.bindings(first, dev)->setBinding(Layer::Common, Id::Key_Escape, macroBinding(shared));
        QCOMPARE(announced(spy), QList<QUuid>{});
        QCOMPARE(controller->assignedKeys(shared, Layer::Common), QSet<Id>{Id::Key_A});
    }
};

QTEST_GUILESS_MAIN(TestMacroAssignments)
#include "tst_assignments_macros.moc"
