// Picking keys with the mouse: the key sets, the selectable items, the
// selection model under the model tester, and the selection area driven by
// real mouse events over three squares.

#include "FakeAssignmentController.h"

#include "rendering/svg/SvgPainterHelper.h"
#include "ui/assignments/SelectionArea.h"

#include <QAbstractItemModelTester>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace Ui::Assignments;
using AssignmentsTest::FakeAssignmentController;
using DeviceKey::Id;
using Ui::SvgUtils::SvgGeometry;
using Ui::SvgUtils::SvgRect;

namespace {

SelectableItemPtr square(Id id, qreal x, qreal y = 0)
{
    return std::make_shared<SelectableItem>(id, SvgGeometry(SvgRect{QPointF(x, y), QSizeF(20, 20)}));
}

// Three squares of 20 units, 20 apart: A at 0, B at 40, C at 80; the layout
// is 100 x 20 units.
SelectableItems threeSquares()
{
    return {square(Id::Key_A, 0), square(Id::Key_B, 40), square(Id::Key_C, 80)};
}

KeyIdSet keys(const QList<Id> &ids)
{
    return KeyIdSet::fromList(ids);
}

// Identifiers as ascending numbers, as a set lists them: QTest cannot print
// the key enumeration, whose own toString gives a QString.
QList<int> numbers(const QList<Id> &ids)
{
    QList<int> out;
    for (Id id : ids)
        out.append(int(id));
    std::sort(out.begin(), out.end());
    return out;
}

enum class Action { Press, Move, Release };

struct Step
{
    Action action;
    QPoint position;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Step press(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Action::Press, QPoint(x, y), modifiers};
}
Step move(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Action::Move, QPoint(x, y), modifiers};
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestAssignments : public QObject
{
    Q_OBJECT

    // An area of 500 x 100 pixels at 5 pixels per unit (A covers pixels
    // 0-100, B 200-300, C 400-500) in a larger window.
    struct Bench
    {
        QQuickWindow window;
        SelectionArea *area = new SelectionArea(window.contentItem());
        FakeAssignmentController *controller = new FakeAssignmentController(threeSquares(), QRect(0, 0, 100, 20));

        Bench()
        {
            window.resize(600, 200);
            area->setSize(QSizeF(500, 100));
            area->setXScale(5);
            area->setYScale(5);
            area->setController(controller);
            window.show();
        }
        ~Bench() { delete controller; }

        void run(const QList<Step> &steps)
        {
            for (const Step &step : steps) {
                switch (step.action) {
                case Action::Press:
                    QTest::mousePress(&window, Qt::LeftButton, step.modifiers, step.position);
                    break;
                case Action::Move:
                    QTest::mouseEvent(QTest::MouseMove, &window, Qt::NoButton, step.modifiers, step.position);
                    break;
                case Action::Release:
                    QTest::mouseRelease(&window, Qt::LeftButton, step.modifiers, step.position);
                    break;
                }
            }
        }
    };

private slots:
    void keyIdSetFromAndToLists()
    {
        QCOMPARE(numbers(keys({Id(168), Id(5), Id(293)}).toList()), numbers((QList<Id>{Id(5), Id(168), Id(293)})));
        // Imported profiles can list anything: out-of-range ids are skipped.
        QTest::ignoreMessage(QtWarningMsg, "Skipped key id 294 outside 0 to 293");
        QTest::ignoreMessage(QtWarningMsg, "Skipped key id -3 outside 0 to 293");
        const KeyIdSet set = keys({Id(294), Id(7), Id(-3)});
        QCOMPARE(numbers(set.toList()), numbers(QList<Id>{Id(7)}));
        QVERIFY(!set.contains(Id(294)));
        QCOMPARE(numbers((keys({Id(1), Id(2)}) ^ keys({Id(2), Id(3)})).toList()), numbers((QList<Id>{Id(1), Id(3)})));
        QCOMPARE(numbers((keys({Id(1), Id(2)}) & keys({Id(2), Id(3)})).toList()), numbers(QList<Id>{Id(2)}));
        QVERIFY(KeyIdSet().isEmpty());
    }

    void selectableItems()
    {
        const SelectableItemPtr item = square(Id::Key_A, 10, 10);
        QVERIFY(item->contains(QPointF(15, 15)));
        QVERIFY(!item->contains(QPointF(5, 15)));
        QVERIFY(item->intersects(QRectF(0, 0, 10.5, 10.5))); // a corner
        QVERIFY(item->intersects(QRectF(0, 0, 100, 100))); // around it
        QVERIFY(!item->intersects(QRectF(0, 0, 9, 100)));

        // Only outlined keys become items: masks and empty shapes do not.
        const QHash<Id, DeviceProtocol::KeyShape> layout{
                {Id::Key_B, {SvgGeometry(SvgRect{QPointF(0, 0), QSizeF(5, 5)}), QPoint()}},
                {Id::Led_KeyboardTop1, {DeviceManifest::LedMask{QUrl("m.svg"), QRectF(0, 0, 5, 5)}, QPoint()}},
                {Id::Key_C, {SvgGeometry(), QPoint()}},
                {Id::Key_A, {SvgGeometry(SvgRect{QPointF(9, 0), QSizeF(5, 5)}), QPoint()}}};
        const SelectableItems items = selectableItemsOf(layout);
        QCOMPARE(items.size(), size_t(2));
        QCOMPARE(int(items.at(0)->id()), int(Id::Key_A));
        QCOMPARE(int(items.at(1)->id()), int(Id::Key_B));
    }

    void selectionModel()
    {
        SelectionModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.boundingRect().size(), QSize(0, 0));
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "svgHelper"}, {258, "isSelected"}, {259, "isLed"}}));

        FakeAssignmentController controller(
                {square(Id::Key_A, 0), square(Id::Key_B, 40), square(Id::Led_KeyboardTop1, 80)}, QRect(0, 0, 100, 20));
        controller.setSelection(keys({Id::Key_B}));
        QSignalSpy bounds(&model, &SelectionModel::boundingRectChanged);
        model.setController(&controller);
        QCOMPARE(bounds.size(), 1);
        QCOMPARE(model.boundingRect(), QRect(0, 0, 100, 20));
        const auto column = [&](int role) {
            QVariantList values;
            for (int row = 0; row < model.rowCount(); ++row)
                values << model.data(model.index(row), role);
            return values;
        };
        QCOMPARE(column(258), (QVariantList{false, true, false}));
        QCOMPARE(column(259), (QVariantList{false, false, true}));
        const auto *helper = model.data(model.index(1), 257).value<Ui::SvgUtils::SvgPainterHelper *>();
        QVERIFY(helper);
        QCOMPARE(helper->boundingRect(), QRectF(40, 0, 20, 20));
        QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());

        // Every selection change reports the flags of every row, and only them.
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        controller.setSelection(keys({Id::Key_B, Id::Key_Z})); // Z has no row
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(changes.at(0).at(1).value<QModelIndex>().row(), 2);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{258});
        QCOMPARE(column(258), (QVariantList{false, true, false}));
        QCOMPARE(model.data(model.index(1), 257).value<Ui::SvgUtils::SvgPainterHelper *>(), helper);

        controller.setSelection(keys({Id::Key_A, Id::Led_KeyboardTop1}));
        QCOMPARE(column(258), (QVariantList{true, false, true}));
        controller.setEnabled(false);
        QCOMPARE(column(258), (QVariantList{false, false, false}));
        QCOMPARE(resets.size(), 0);

        // New items: a reset with new painters and the new bounds.
        controller.replaceItems({square(Id::Key_C, 0)}, QRect(0, 0, 20, 20));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.boundingRect(), QRect(0, 0, 20, 20));

        model.setController(nullptr);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.boundingRect().size(), QSize(0, 0));
    }

    void gestures_data()
    {
        QTest::addColumn<QList<Id>>("assigned");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QList<Id>>("committed");
        const QRectF none;
        const QList<Id> a{Id::Key_A};
        const QList<Id> b{Id::Key_B};
        QTest::newRow("click a key") << QList<Id>{Id::Key_C} << QList<Step>{press(50, 50)} << none << a;
        QTest::newRow("click beside the keys") << b << QList<Step>{press(150, 50)} << none << b;
        QTest::newRow("shift adds") << a << QList<Step>{press(250, 50, Qt::ShiftModifier)} << none
                                    << QList<Id>{Id::Key_A, Id::Key_B};
        QTest::newRow("ctrl removes") << QList<Id>{Id::Key_A, Id::Key_B} << QList<Step>{press(50, 50, Qt::ControlModifier)}
                                      << none << b;
        QTest::newRow("ctrl shift adds") << b << QList<Step>{press(50, 50, Qt::ControlModifier | Qt::ShiftModifier)}
                                         << none << QList<Id>{Id::Key_A, Id::Key_B};
        QTest::newRow("ctrl on the only key keeps it") << a << QList<Step>{press(50, 50, Qt::ControlModifier)} << none
                                                       << a;
        QTest::newRow("ctrl box over the only key empties")
                << a << QList<Step>{press(150, 50, Qt::ControlModifier), move(60, 10)} << QRectF(60, 10, 90, 40)
                << QList<Id>{};
        QTest::newRow("box across two") << QList<Id>{} << QList<Step>{press(150, 50), move(450, 60)}
                                        << QRectF(150, 50, 300, 10) << QList<Id>{Id::Key_B, Id::Key_C};
        QTest::newRow("drag starting on a key") << QList<Id>{Id::Key_C} << QList<Step>{press(50, 50), move(250, 60)}
                                                << QRectF(50, 50, 200, 10) << QList<Id>{Id::Key_A, Id::Key_B};
        QTest::newRow("below 30 by 30 is no box") << QList<Id>{Id::Key_C} << QList<Step>{press(150, 50), move(179, 79)}
                                                  << none << QList<Id>{Id::Key_C};
        QTest::newRow("30 by 1 is a box") << QList<Id>{Id::Key_C} << QList<Step>{press(150, 50), move(180, 51)}
                                          << QRectF(150, 50, 30, 1) << QList<Id>{};
        QTest::newRow("back below 30 keeps the box")
                << QList<Id>{} << QList<Step>{press(150, 50), move(450, 60), move(160, 55)} << QRectF(150, 50, 300, 10)
                << QList<Id>{Id::Key_B, Id::Key_C};
        QTest::newRow("clipped to the area") << QList<Id>{} << QList<Step>{press(150, 50), move(580, 180)}
                                             << QRectF(150, 50, 350, 50) << QList<Id>{Id::Key_B, Id::Key_C};
        QTest::newRow("corner touch picks") << QList<Id>{} << QList<Step>{press(150, 5), move(201, 99)}
                                            << QRectF(150, 5, 51, 94) << b;
        QTest::newRow("rule kept from the press")
                << a << QList<Step>{press(150, 50, Qt::ShiftModifier), move(250, 60, Qt::ControlModifier)}
                << QRectF(150, 50, 100, 10) << QList<Id>{Id::Key_A, Id::Key_B};
    }

    void gestures()
    {
        QFETCH(QList<Id>, assigned);
        QFETCH(QList<Step>, steps);
        QFETCH(QRectF, box);
        QFETCH(QList<Id>, committed);
        Bench bench;
        bench.controller->setSelection(keys(assigned));
        bench.controller->setAssignment(keys(assigned));
        bench.run(steps);
        QCOMPARE(bench.area->selectionRect(), box);
        QSignalSpy boxChanges(bench.area, &SelectionArea::selectionRectChanged);
        bench.run({{Action::Release, steps.last().position}});
        QCOMPARE(numbers(bench.controller->assignment().toList()), numbers(committed));
        QCOMPARE(numbers(bench.controller->selection().toList()), numbers(committed));
        QCOMPARE(bench.area->selectionRect(), QRectF());
        QCOMPARE(boxChanges.size(), box.isNull() ? 0 : 1);
    }

    void controllerChanges()
    {
        Bench bench;
        QSignalSpy changed(bench.area, &SelectionArea::controllerChanged);
        bench.area->setController(bench.controller);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(bench.area->model()->rowCount(), 3);

        // Disabled mid-drag: the box goes and the area takes no more input.
        bench.run({press(150, 50), move(450, 60)});
        QVERIFY(!bench.area->selectionRect().isNull());
        bench.controller->setEnabled(false);
        bench.run({{Action::Release, QPoint(450, 60)}});
        QVERIFY(!bench.area->isEnabled());
        QCOMPARE(bench.area->selectionRect(), QRectF());
        bench.controller->setEnabled(true);
        QVERIFY(bench.area->isEnabled());

        // New items reach the hit tests before the model's rows.
        bench.controller->replaceItems({square(Id::Key_Z, 40)}, QRect(0, 0, 100, 20));
        bench.run({press(250, 50), {Action::Release, QPoint(250, 50)}});
        QCOMPARE(numbers(bench.controller->assignment().toList()), numbers(QList<Id>{Id::Key_Z}));
    }

    // The device and its controller can go mid-drag: the rest of the
    // gesture is ignored.
    void controllerGoneMidDrag()
    {
        Bench bench;
        bench.run({press(150, 50), move(450, 60)});
        delete bench.controller;
        bench.controller = nullptr;
        QCOMPARE(bench.area->controller(), nullptr);
        bench.run({move(250, 60), {Action::Release, QPoint(250, 60)}});
        QCOMPARE(bench.area->selectionRect(), QRectF());
        bench.run({press(50, 50), move(450, 60), {Action::Release, QPoint(450, 60)}});
        QCOMPARE(bench.area->selectionRect(), QRectF());
    }
};

QTEST_MAIN(TestAssignments)
#include "tst_assignmentsui.moc"
