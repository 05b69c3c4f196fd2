// The macro list and events models over a real macros subproperty, each
// under the item-model tester: rows and roles, selection, counts and alerts
// of the list; the fewest notifications, moves, limits and invalid rows of
// the events.

#include "MacroModelsBench.h"

#include "ui/macros/MacroEventsListModel.h"
#include "ui/macros/MacroListModel.h"

#include <QAbstractItemModelTester>
#include "keys/names/KeyNames.h"

#include <QSignalSpy>
#include <QTest>

using namespace MacroUiTest;
using MacrosTest::press;
using MacrosTest::release;
using Ui::Macros::MacroEventsListModel;
using Ui::Macros::MacroListModel;

namespace {

QStringList names(const MacroListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row).data(MacroListModel::MacroNameRole).toString();
    return result;
}

QStringList keys(const MacroEventsListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row).data(MacroEventsListModel::KeyRole).toString();
    return result;
}

struct ListBench : Bench
{
    ListBench()
    {
        model.setProfileController(apc);
    }
    QUuid id(int row) const { return sub()->macroId(row); }

    MacroListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

class tst_MacroModels : public QObject
{
    Q_OBJECT

private slots:
    void listFollowsTheSubproperty()
    {
        ListBench bench;
        MacroListModel &model = bench.model;
        QCOMPARE(model.maxMacrosCount(), 16);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.selectedMacroId().isNull());
        QCOMPARE(model.roleNames().value(256), QByteArray("macroId"));
        QCOMPARE(model.roleNames().value(262), QByteArray("alertMessage"));

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy counts(&model, &MacroListModel::macrosCountChanged);
        model.createMacro();
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 0);
        QCOMPARE(counts.size(), 1);
        QCOMPARE(model.macrosCount(), 1);
        QCOMPARE(model.selectedMacroId(), bench.id(0));
        model.createMacro();
        model.createMacro();
        QCOMPARE(names(model), (QStringList{"Macro 1", "Macro 2", "Macro 3"}));

        // The copy goes right after its source and is selected.
        model.duplicateMacro(bench.id(1));
        QCOMPARE(names(model), (QStringList{"Macro 1", "Macro 2", "Macro 2 (copy)", "Macro 3"}));
        QCOMPARE(model.selectedMacroId(), bench.id(2));
        QCOMPARE(model.macroIndex(bench.id(3)), 3);
        QCOMPARE(model.macroIndex(QUuid::createUuid()), -1);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.renameMacro(bench.id(3), QStringLiteral("Macro 1"));
        QCOMPARE(names(model).last(), QStringLiteral("Macro 1 (2)"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{MacroListModel::MacroNameRole});

        // Moves follow the row-move convention; one onto its successor does nothing.
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        model.moveMacro(0, 2);
        QCOMPARE(names(model), (QStringList{"Macro 2", "Macro 1", "Macro 2 (copy)", "Macro 1 (2)"}));
        model.moveMacro(3, 0);
        QCOMPARE(names(model), (QStringList{"Macro 1 (2)", "Macro 2", "Macro 1", "Macro 2 (copy)"}));
        model.moveMacro(1, 2);
        model.moveMacro(1, 1);
        QCOMPARE(moved.size(), 2);
        QCOMPARE(names(model), (QStringList{"Macro 1 (2)", "Macro 2", "Macro 1", "Macro 2 (copy)"}));
    }

    void removalSelection_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("expected"); // row before the removal; -1 null
        QTest::newRow("first selected") << 0 << 0 << 1;
        QTest::newRow("last selected") << 2 << 2 << 1;
        QTest::newRow("middle selected") << 1 << 1 << 0;
        QTest::newRow("other removed") << 0 << 2 << 0;
    }
    void removalSelection()
    {
        QFETCH(int, selected);
        QFETCH(int, removed);
        QFETCH(int, expected);
        ListBench bench;
        for (int i = 0; i < 3; ++i)
            bench.model.createMacro();
        const QList<QUuid> ids{bench.id(0), bench.id(1), bench.id(2)};
        bench.model.setSelectedMacroId(ids.at(selected));
        bench.model.removeMacro(ids.at(removed));
        QCOMPARE(bench.model.selectedMacroId(), ids.at(expected));
        QCOMPARE(bench.model.macrosCount(), 2);
    }

    void removingAllAndTheLast()
    {
        ListBench bench;
        bench.model.createMacro();
        bench.model.removeMacro(bench.id(0));
        QVERIFY(bench.model.selectedMacroId().isNull());
        bench.model.createMacro();
        bench.model.createMacro();
        QSignalSpy resets(&bench.model, &QAbstractItemModel::modelReset);
        bench.model.removeAllMacros();
        QCOMPARE(resets.size(), 1);
        QVERIFY(bench.model.selectedMacroId().isNull());
        QCOMPARE(bench.model.macrosCount(), 0);
        bench.model.removeAllMacros();
        QCOMPARE(resets.size(), 1);
    }

    // Validity wins over emptiness; a change of events names the four roles.
    void alerts()
    {
        ListBench bench;
        bench.model.createMacro();
        const QModelIndex row = bench.model.index(0);
        QCOMPARE(row.data(MacroListModel::IsEmptyRole).toBool(), true);
        QCOMPARE(row.data(MacroListModel::IsAlertedRole).toBool(), false);
        QCOMPARE(row.data(MacroListModel::AlertMessageRole).toString(), QString());

        QSignalSpy changed(&bench.model, &QAbstractItemModel::dataChanged);
        bench.sub()->setMacroEvents(bench.id(0), {press(Id::Key_A)});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(),
                 (QList<int>{MacroListModel::IsEmptyRole, MacroListModel::IsInvalidRole, MacroListModel::IsAlertedRole,
                             MacroListModel::AlertMessageRole}));
        QCOMPARE(row.data(MacroListModel::IsInvalidRole).toBool(), true);
        QCOMPARE(row.data(MacroListModel::IsAlertedRole).toBool(), true);
        QCOMPARE(row.data(MacroListModel::AlertMessageRole).toString(), QStringLiteral("Macro contains invalid events."));
    }

    // A second binding to the same controller changes nothing; without one
    // the list is empty and its edits only warn.
    void binding()
    {
        ListBench bench;
        bench.model.createMacro();
        QSignalSpy resets(&bench.model, &QAbstractItemModel::modelReset);
        QSignalSpy maxima(&bench.model, &MacroListModel::maxMacrosCountChanged);
        bench.model.setProfileController(bench.apc);
        QCOMPARE(resets.size(), 0);
        bench.model.setProfileController(nullptr);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(bench.model.rowCount(), 0);
        QCOMPARE(bench.model.maxMacrosCount(), 0);
        QCOMPARE(maxima.size(), 1);
        QVERIFY(bench.model.selectedMacroId().isNull());
        QTest::ignoreMessage(QtWarningMsg, "No macros to create");
        bench.model.createMacro();
        QCOMPARE(bench.sub()->macrosCount(), 1);
    }

    // The fewest notifications for a new list.
    void eventsSetWithTheFewestChanges()
    {
        MacroEventsListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy lists(&model, &MacroEventsListModel::eventListChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy hasEvents(&model, &MacroEventsListModel::hasEventsChanged);
        const QList<DeviceProtocol::Macros::Event> five{press(Id::Key_A), release(Id::Key_A), press(Id::Key_B),
                                                        release(Id::Key_B), press(Id::Key_C)};

        model.setEvents(five);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.last().at(2).toInt(), 4);
        QCOMPARE(hasEvents.size(), 1);
        model.setEvents(five);
        QCOMPARE(lists.size(), 1);

        model.setEvents(five.mid(0, 3));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.last().at(1).toInt(), 3);
        QCOMPARE(removed.last().at(2).toInt(), 4);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(lists.size(), 2);

        auto edited = five.mid(0, 3);
        edited[1].delay = 99;
        model.setEvents(edited);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
        QCOMPARE(lists.size(), 3);

        model.clearEventsList();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.hasEvents());
        QCOMPARE(hasEvents.size(), 2);
        QCOMPARE(lists.last().first().value<Profiles::Macros::MacroEvents>().size(), 0);
        model.clearEventsList();
        QCOMPARE(lists.size(), 4);
    }

    void eventsMove_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("0 to 3") << 0 << 3 << QStringList{"B", "C", "A", "D"};
        QTest::newRow("3 to 0") << 3 << 0 << QStringList{"D", "A", "B", "C"};
        QTest::newRow("1 to 4") << 1 << 4 << QStringList{"A", "C", "D", "B"};
        QTest::newRow("onto its successor") << 1 << 2 << QStringList{"A", "B", "C", "D"};
    }
    void eventsMove()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        MacroEventsListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setEvents({press(Id::Key_A), press(Id::Key_B), press(Id::Key_C), press(Id::Key_D)});
        QSignalSpy lists(&model, &MacroEventsListModel::eventListChanged);
        model.moveEvent(from, to);
        QCOMPARE(keys(model), expected);
        QCOMPARE(lists.size(), from + 1 == to ? 0 : 1);
    }

    // Delays within 0 to an hour; an unchanged delay still reports.
    void eventsDelays()
    {
        MacroEventsListModel model;
        model.setEvents({press(Id::Key_A, 10), release(Id::Key_A, 10)});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy lists(&model, &MacroEventsListModel::eventListChanged);
        model.updateEventDelay(0, 10);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(2).value<QList<int>>(), QList<int>{MacroEventsListModel::DelayRole});
        QCOMPARE(lists.size(), 1);
        model.updateEventDelay(0, 9999999);
        QCOMPARE(model.events().first().delay, 3600000u);
        model.updateEventDelay(1, -5);
        QCOMPARE(model.events().last().delay, 0u);
        QTest::ignoreMessage(QtWarningMsg, "Cannot change delay, invalid row: 2");
        model.updateEventDelay(2, 5);
        QCOMPARE(lists.size(), 3);
    }

    void eventsLimitsAndInvalidRows()
    {
        MacroEventsListModel model;
        QSignalSpy reached(&model, &MacroEventsListModel::maxEventsCountReachedChanged);
        model.setMaxEventsCount(0);
        QVERIFY(model.maxEventsCountReached());
        model.setMaxEventsCount(3);
        QVERIFY(!model.maxEventsCountReached());
        model.setEvents({press(Id::Key_A), release(Id::Key_A), release(Id::Key_B)});
        QVERIFY(model.maxEventsCountReached());
        QTest::ignoreMessage(QtWarningMsg, "Exceeded maximum allowed macro events. Max: 3 Actual: 4");
        model.appendEvent(press(Id::Key_C));
        QVERIFY(model.maxEventsCountReached());
        QCOMPARE(reached.size(), 3);

        QSignalSpy invalid(&model, &MacroEventsListModel::hasInvalidEventsChanged);
        model.setInvalidEvents({2});
        QCOMPARE(invalid.size(), 1);
        QVERIFY(model.hasInvalidEvents());
        QVERIFY(model.index(2).data(MacroEventsListModel::IsInvalidRole).toBool());
        QVERIFY(!model.index(1).data(MacroEventsListModel::IsInvalidRole).toBool());
        model.setInvalidEvents({2});
        QCOMPARE(invalid.size(), 1);
    }

    void eventsRolesAndLayouts()
    {
        MacroEventsListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setEvents({press(Id::Key_Z, 7), MacrosTest::unclick(Id::Key_MouseLeftButton, 0)});
        const QModelIndex key = model.index(0);
        const QModelIndex button = model.index(1);
        QCOMPARE(key.data(MacroEventsListModel::RecordDeviceRole).value<Ui::Macros::MacrosDevicesEnum>(),
                 Ui::Macros::MacrosDevices::Keyboard);
        QCOMPARE(button.data(MacroEventsListModel::RecordDeviceRole).value<Ui::Macros::MacrosDevicesEnum>(),
                 Ui::Macros::MacrosDevices::Mouse);
        QCOMPARE(key.data(MacroEventsListModel::DelayRole).toULongLong(), 7u);
        QCOMPARE(key.data(MacroEventsListModel::IsPressRole).toBool(), true);
        QCOMPARE(button.data(MacroEventsListModel::IsPressRole).toBool(), false);
        QCOMPARE(key.data(MacroEventsListModel::KeyRole).toString(), DeviceKey::name(Id::Key_Z));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setVisualLayout(-1);
        QCOMPARE(changed.size(), 0);
        model.setVisualLayout(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(key.data(MacroEventsListModel::KeyRole).toString(), DeviceKey::germanName(Id::Key_Z));
        QVERIFY(DeviceKey::germanName(Id::Key_Z) != DeviceKey::name(Id::Key_Z));
    }

    // Keys whose legends are alike are told apart in the list, which shows
    // no keyboard: the keypad's by their descriptions, on every layout; the
    // side buttons and the ABNT2 and JIS keys by names of their own.
    void keysToldApart_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("US") << 0;
        QTest::newRow("DE") << 1;
        QTest::newRow("none") << -1;
    }
    void keysToldApart()
    {
        QFETCH(int, layout);
        MacroEventsListModel model;
        model.setVisualLayout(layout);
        model.setEvents({press(Id::Key_Enter), press(Id::Key_NumpadEnter), press(Id::Key_1), press(Id::Key_Numpad1),
                         press(Id::Key_PeriodAndBiggerThan), press(Id::Key_NumpadPeriodAndDelete),
                         press(Id::Key_International1), press(Id::Key_International3),
                         MacrosTest::click(Id::Key_MouseBackward), MacrosTest::click(Id::Key_MouseForward)});
        QCOMPARE(keys(model), (QStringList{"Enter", "Numpad Enter", "1", "Numpad 1", ".", "Numpad .", "INTL1", "INTL3",
                                           "Mouse Back", "Mouse Forward"}));
    }
};

QTEST_GUILESS_MAIN(tst_MacroModels)
#include "tst_macro_models.moc"
