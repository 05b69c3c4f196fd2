// The custom layers' commands with their undo, the layers list, one layer's
// effect model and the custom-effects model with the device's assignment
// controller.

#include "IlluminationTestSupport.h"
#include "ui/illumination/CustomEffectsAssignmentController.h"
#include "ui/illumination/CustomEffectsModel.h"
#include "ui/illumination/LayerCommands.h"
#include "ui/illumination/LightingLayerModel.h"
#include "ui/illumination/LightingLayersModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace Ui::Illumination;
using namespace IlluminationTest;
using DeviceKey::Id;
using Ui::Assignments::KeyIdSet;

namespace {

// The custom-effects model on layers of its own, with its list under the
// item-model tester.
struct LayersBench
{
    explicit LayersBench(int count)
        : sub(layers(count))
    {
        model.setSubproperty(sub);
    }

    LightingLayersModel &list() { return *model.layersModel(); }
    LayerId idAt(int index) const { return sub->layerId(index); }
    // The undo steps, counted through undo: each one undone until none is left.
    int steps()
    {
        int count = 0;
        while (model.canUndo()) {
            model.undo();
            ++count;
        }
        return count;
    }

    Profiles::CustomLightingSubpropertyPtr sub;
    CustomEffectsModel model;
    QAbstractItemModelTester tester{model.layersModel(), QAbstractItemModelTester::FailureReportingMode::QtTest};
};

using Edit = std::function<void(LayersBench &)>;

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestIlluminationLayers : public QObject
{
    Q_OBJECT

private slots:
    void moveUndo_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("moved");
        QTest::addColumn<QList<int>>("undoMove");
        QTest::newRow("(0,3)") << 0 << 3 << QStringList{"B", "C", "A", "D"} << QList<int>{2, 0};
        QTest::newRow("(3,0)") << 3 << 0 << QStringList{"D", "A", "B", "C"} << QList<int>{0, 4};
    }

    void moveUndo()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, moved);
        QFETCH(QList<int>, undoMove);
        LayersBench bench(4);
        bench.list().moveLayer(from, to);
        QCOMPARE(names(*bench.sub), moved);
        QSignalSpy moves(bench.sub.get(), &Profiles::CustomLightingSubproperty::layerAboutToMove);
        bench.model.undo();
        QCOMPARE(moves.count(), 1);
        QCOMPARE((QList<int>{moves.at(0).at(1).toInt(), moves.at(0).at(2).toInt()}), undoMove);
        QCOMPARE(names(*bench.sub), (QStringList{"A", "B", "C", "D"}));
    }

    // The whole layer comes back where it was; re-inserted, it is current.
    void removeUndo()
    {
        LayersBench bench(4);
        const LayerId id = bench.idAt(2);
        bench.sub->setAssignments(id, {Id::Key_A, Id::Key_Q});
        bench.sub->setEffect(id, L::Effect::ColorWave);
        bench.sub->setSpeed(id, 12);
        const L::Layer before = bench.sub->layer(id);
        bench.list().removeLayer(id);
        QCOMPARE(bench.sub->count(), 3);
        bench.model.undo();
        QCOMPARE(bench.sub->indexOf(id), 2);
        QCOMPARE(bench.sub->layer(id), before);
        QCOMPARE(bench.model.currentLayerId(), id);
    }

    void merges_data()
    {
        QTest::addColumn<Edit>("edits");
        QTest::addColumn<int>("steps");
        const auto brightness = [](int index, int value) {
            return [=](LayersBench &b) {
                b.model.setCurrentLayerId(b.idAt(index));
                b.model.currentLayerModel()->setBrightness(value);
            };
        };
        const auto then = [](const QList<Edit> &edits) {
            return Edit([=](LayersBench &b) {
                for (const Edit &edit : edits)
                    edit(b);
            });
        };
        QTest::newRow("60, 70, 50: back where it began")
                << then({brightness(0, 60), brightness(0, 70), brightness(0, 50)}) << 0;
        QTest::newRow("A 60, A 70, B 80") << then({brightness(0, 60), brightness(0, 70), brightness(1, 80)}) << 2;
        QTest::newRow("rename, then empty name") << Edit([](LayersBench &b) {
            b.sub->resetName(b.idAt(0));
            b.model.clearUndoStack();
            b.list().renameLayer(b.idAt(0), QStringLiteral("Keys"));
            b.list().renameLayer(b.idAt(0), QString());
        }) << 0;
        QTest::newRow("rename A, rename B") << Edit([](LayersBench &b) {
            b.list().renameLayer(b.idAt(0), QStringLiteral("X"));
            b.list().renameLayer(b.idAt(1), QStringLiteral("Y"));
        }) << 2;
        QTest::newRow("same brightness, no merge") << Edit(brightness(0, 50)) << 1;
    }

    void merges()
    {
        QFETCH(Edit, edits);
        QFETCH(int, steps);
        LayersBench bench(2);
        for (int i = 0; i < 2; ++i)
            bench.sub->setBrightness(bench.idAt(i), 50);
        bench.model.clearUndoStack();
        edits(bench);
        QCOMPARE(bench.steps(), steps);
        QCOMPARE(bench.sub->brightness(bench.idAt(0)), 50);
        QCOMPARE(bench.sub->brightness(bench.idAt(1)), 50);
    }

    // An effect change, and keys that forbid the effect, each undone at once.
    void undoRestoresAll_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("effect") << Edit([](LayersBench &b) {
            b.model.currentLayerModel()->setEffect(LightingEffect::Matrix);
            QCOMPARE(b.sub->effect(b.idAt(0)), L::Effect::Matrix);
        });
        QTest::newRow("restricting keys") << Edit([](LayersBench &b) {
            auto controller = std::make_shared<CustomEffectsAssignmentController>(
                    DeviceController::create(Fakes::FakeProtocol::create()));
            b.model.setAssignmentController(controller);
            controller->setAssignment(KeyIdSet::fromList({Id::Key_A}));
            QCOMPARE(b.sub->effect(b.idAt(0)), L::Effect::Unassigned);
            QVERIFY(b.model.canUndo());
            b.model.undo();
            QCOMPARE(controller->assignment(), KeyIdSet::fromList({Id::Key_A, Id::Key_Q}));
            b.model.setAssignmentController(nullptr);
        });
        QTest::newRow("colour mode twice") << Edit([](LayersBench &b) {
            b.model.currentLayerModel()->setColorMode(LightingColorMode::DualColor);
            b.model.currentLayerModel()->setColorMode(LightingColorMode::Gradient);
        });
    }

    void undoRestoresAll()
    {
        QFETCH(Edit, edit);
        LayersBench bench(1);
        const LayerId id = bench.idAt(0);
        bench.sub->setAssignments(id, {Id::Key_A, Id::Key_Q});
        bench.sub->setEffect(id, L::Effect::Tornado);
        bench.sub->setSpeed(id, 17);
        bench.sub->setBrightness(id, 42);
        bench.sub->setDirection(id, L::Direction::Counterclockwise);
        bench.model.clearUndoStack();
        const L::Layer before = bench.sub->layer(id);
        edit(bench);
        if (bench.model.canUndo())
            bench.model.undo();
        QCOMPARE(bench.sub->layer(id), before);
        QVERIFY(!bench.model.canUndo());
    }

    void layersList()
    {
        LayersBench bench(3);
        QCOMPARE(bench.list().roleNames().size(), 5);
        QSignalSpy inserted(&bench.list(), &QAbstractItemModel::rowsInserted);
        bench.list().addLayer();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(bench.model.currentLayerId(), bench.idAt(0));
        QCOMPARE(bench.list().index(0).data(LightingLayersModel::LayerIdRole).value<QUuid>(), bench.idAt(0));
        QCOMPARE(bench.list().index(0).data(LightingLayersModel::LayerHasAssignmentsRole), QVariant(false));
        bench.list().removeLayer(bench.idAt(0));

        // A move down lands before `to`.
        const LayerId a = bench.idAt(0);
        bench.list().moveLayer(0, 3);
        QCOMPARE(bench.sub->indexOf(a), 2);

        QSignalSpy resets(&bench.list(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(&bench.list(), &QAbstractItemModel::rowsRemoved);
        bench.list().removeAllLayers();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(bench.list().rowCount(), 0);
        QVERIFY(bench.model.currentLayerId().isNull());
        bench.model.undo();
        QCOMPARE(bench.list().rowCount(), 3);
        // After a reset no layer is current.
        QVERIFY(bench.model.currentLayerId().isNull());
    }

    // Ids and rows QML still holds for a layer that is going: refused.
    void unknownLayersRefused()
    {
        LayersBench bench(2);
        const LayerId current = bench.model.currentLayerId();
        const LayerId gone = QUuid::createUuid();
        bench.model.clearUndoStack();
        const QRegularExpression warning("ignored");
        for (int i = 0; i < 7; ++i)
            QTest::ignoreMessage(QtWarningMsg, warning);
        bench.model.setCurrentLayerId(gone);
        bench.list().duplicateLayer(gone);
        bench.list().renameLayer(gone, QStringLiteral("X"));
        bench.list().removeLayer(gone);
        bench.list().moveLayer(0, 0);
        bench.list().moveLayer(1, 3);
        bench.list().moveLayer(-1, 1);
        QCOMPARE(bench.model.currentLayerId(), current);
        QVERIFY(!bench.model.canUndo());
        QCOMPARE(names(*bench.sub), (QStringList{"A", "B"}));
    }

    void layerModel()
    {
        LayersBench bench(1);
        LightingLayerModel *layer = bench.model.currentLayerModel();
        QVERIFY(layer);
        // Without keys every effect is disabled.
        LightingEffectsListModel *effects = layer->availableEffectsModel();
        QCOMPARE(effects->rowCount(), LightingTest::allEffects().size());
        for (int row = 0; row < effects->rowCount(); ++row)
            QCOMPARE(effects->index(row).data(LightingEffectsListModel::IsEnabledRole), QVariant(false));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not offered"));
        layer->setEffect(LightingEffect::Static);
        QVERIFY(!bench.model.canUndo());

        QSignalSpy enabled(effects, &QAbstractItemModel::dataChanged);
        bench.sub->setAssignments(bench.idAt(0), {Id::Key_A, Id::Key_Q});
        QCOMPARE(enabled.count(), effects->rowCount());

        layer->setEffect(LightingEffect::Matrix);
        QCOMPARE(layer->colorMode(), LightingColorMode::Gradient);
        bench.model.clearUndoStack();
        // A drag repeats the gradient it shows: no step.
        layer->setGradient(layer->gradient());
        QVERIFY(!bench.model.canUndo());

        QSignalSpy brightness(layer, &LightingLayerModel::brightnessChanged);
        layer->setBrightness(10);
        layer->setBrightness(20);
        layer->setBrightness(30);
        QCOMPARE(brightness.count(), 3);
        QCOMPARE(bench.steps(), 1);
        QCOMPARE(layer->brightness(), 100);
    }

    // Keys picked on the picture become one command; loading the layer's keys
    // into the controller pushes none.
    void assignmentController()
    {
        Bench bench;
        const auto sub = layers(2);
        const LayerId first = sub->layerId(0);
        // Stored out of ascending order, as an older profile may hold them.
        sub->setAssignments(first, {Id::Key_A, Id::Key_Q});
        CustomEffectsModel model;
        model.setSubproperty(sub);
        auto controller = std::make_shared<CustomEffectsAssignmentController>(bench.device);
        QVERIFY(!controller->isEnabled());
        model.setAssignmentController(controller);
        QVERIFY(controller->isEnabled());
        QCOMPARE(controller->selection(), KeyIdSet::fromList({Id::Key_A, Id::Key_Q}));
        QCOMPARE(controller->assignment(), KeyIdSet::fromList({Id::Key_A, Id::Key_Q}));
        QVERIFY(!model.canUndo());

        // A pick stores the ascending list as one step; its echo adds none.
        controller->setSelection(KeyIdSet::fromList({Id::Key_B}));
        controller->setAssignment(KeyIdSet::fromList({Id::Key_A, Id::Key_Q, Id::Key_B}));
        QVERIFY(sub->assignments(first) == (QList<Id>{Id::Key_Q, Id::Key_A, Id::Key_B}));
        QCOMPARE(controller->selection(), KeyIdSet::fromList({Id::Key_A, Id::Key_Q, Id::Key_B}));
        model.undo();
        QVERIFY(!model.canUndo());
        QVERIFY(sub->assignments(first) == (QList<Id>{Id::Key_A, Id::Key_Q}));
        QCOMPARE(controller->assignment(), KeyIdSet::fromList({Id::Key_A, Id::Key_Q}));

        // Reactive takes keys only, set anew as the current layer changes.
        model.currentLayerModel()->setEffect(LightingEffect::Reactive);
        QVERIFY(controller->isKeysOnly());
        model.setCurrentLayerId(sub->layerId(1));
        QVERIFY(!controller->isKeysOnly());
        QVERIFY(controller->assignment().isEmpty());
        model.setCurrentLayerId(first);
        QVERIFY(controller->isKeysOnly());

        // Without a current layer the controller is off and empty.
        model.layersModel()->removeLayer(first);
        QVERIFY(model.currentLayerId().isNull());
        QVERIFY(!controller->isEnabled());
        QVERIFY(controller->assignment().isEmpty());
    }

    void attachDetach()
    {
        const auto sub = layers(3);
        CustomEffectsModel model;
        QSignalSpy maxCount(&model, &CustomEffectsModel::maxLayersCountChanged);
        QSignalSpy current(&model, &CustomEffectsModel::currentLayerModelChanged);
        model.setSubproperty(sub);
        QCOMPARE(model.currentLayerId(), sub->layerId(0));
        QCOMPARE(current.count(), 1);
        QCOMPARE(maxCount.count(), 1);
        QCOMPARE(maxCount.at(0).at(0).toInt(), 7);
        QCOMPARE(model.maxLayerNameLength(), 25);
        LightingLayerModel *layer = model.currentLayerModel();
        model.setCurrentLayerId(sub->layerId(0));
        QCOMPARE(model.currentLayerModel(), layer);

        QSignalSpy canUndo(&model, &CustomEffectsModel::canUndoChanged);
        model.currentLayerModel()->setSpeed(3);
        QCOMPARE(canUndo.count(), 1);
        model.setSubproperty(nullptr);
        QVERIFY(!model.canUndo());
        QCOMPARE(model.maxLayersCount(), 0);
        QVERIFY(!model.currentLayerModel());
        QCOMPARE(model.layersModel()->rowCount(), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No layers"));
        model.layersModel()->addLayer();
        model.undo();
        model.setSubproperty(sub);
        QCOMPARE(model.maxLayersCount(), 7);
    }
};

QTEST_GUILESS_MAIN(TestIlluminationLayers)
#include "tst_illumination_layers.moc"
