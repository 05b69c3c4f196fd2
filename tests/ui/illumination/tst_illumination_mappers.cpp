// The conversions between the profile's lighting values and the screen's,
// the effects list and the direction model.

#include "ui/illumination/EffectMappers.h"
#include "ui/illumination/LightingDirectionModel.h"
#include "ui/illumination/LightingEffectsListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Ui::Illumination;
namespace P = Profiles::Lightings;

class TestIlluminationMappers : public QObject
{
    Q_OBJECT

private slots:
    // Every value of each table there and back, and the one table whose
    // numbers change.
    void roundTrips()
    {
        const QMetaEnum effects = QMetaEnum::fromType<P::Effect>();
        for (int i = 0; i < effects.keyCount(); ++i) {
            const auto value = P::Effect(effects.value(i));
            QCOMPARE(toPropertyType(toQmlType(value)), value);
            QCOMPARE(int(toQmlType(value)), int(value));
        }
        const QMetaEnum directions = QMetaEnum::fromType<P::Direction>();
        for (int i = 0; i < directions.keyCount(); ++i) {
            const auto value = P::Direction(directions.value(i));
            QCOMPARE(toPropertyType(toQmlType(value)), value);
            QCOMPARE(QByteArray(QMetaEnum::fromType<Direction>().valueToKey(toQmlType(value))),
                     QByteArray(directions.key(i)));
        }
        for (auto value : {P::ColorMode::Unknown, P::ColorMode::SingleColor, P::ColorMode::DualColor,
                           P::ColorMode::Gradient})
            QCOMPARE(toPropertyType(toQmlType(value)), value);
        for (auto value : {P::LightingMode::General, P::LightingMode::Custom, P::LightingMode::DynamicLighting})
            QCOMPARE(toPropertyType(toQmlType(value)), value);
        QCOMPARE(toQmlType(P::Direction::Up), LightingDirection::Up);
        QCOMPARE(int(toQmlType(P::Direction::Up)), 2);
        QCOMPARE(toPropertyType(LightingDirection::Left), P::Direction::Left);
        QCOMPARE(toQmlType(P::Effect::Unassigned), LightingEffect::Unknown);
    }

    // Sets come out sorted by the screen's numbers.
    void setsSorted()
    {
        QCOMPARE(toQmlTypes(QSet<P::Direction>{P::Direction::Left, P::Direction::Right, P::Direction::Up,
                                               P::Direction::Down}),
                 (Directions{LightingDirection::Left, LightingDirection::Up, LightingDirection::Down,
                             LightingDirection::Right}));
        QCOMPARE(toQmlTypes(QSet<P::Direction>{P::Direction::Counterclockwise, P::Direction::Clockwise}),
                 (Directions{LightingDirection::Clockwise, LightingDirection::Counterclockwise}));
        QCOMPARE(toQmlTypes(QSet<P::Direction>{}), Directions{});
        QCOMPARE(toQmlTypes(QSet<P::ColorMode>{P::ColorMode::Gradient, P::ColorMode::DualColor}),
                 (ColorModes{LightingColorMode::DualColor, LightingColorMode::Gradient}));
        QCOMPARE(toQmlTypes(QSet<P::Effect>{P::Effect::Matrix, P::Effect::Static, P::Effect::Unassigned,
                                            P::Effect::Reactive}),
                 (Effects{LightingEffect::Unknown, LightingEffect::Static, LightingEffect::Reactive,
                          LightingEffect::Matrix}));
    }

    void colours()
    {
        const Ui::ColorVariant dual = toQmlType(P::ColorData(P::DualColor{Qt::red, Qt::blue}));
        QCOMPARE(dual.type(), Ui::ColorType::DualColor);
        QCOMPARE(dual.dualColor1(), QColor(Qt::red));
        QCOMPARE(dual.dualColor2(), QColor(Qt::blue));
        QVERIFY(!dual.singleColor().isValid());
        QCOMPARE(toPropertyType(dual), P::ColorData(P::DualColor{Qt::red, Qt::blue}));

        // Only the slot of the type counts.
        Ui::ColorVariant single(QColor(Qt::green));
        single.setDualColor1(Qt::red);
        single.setGradient({{Qt::white, 0.5}});
        QCOMPARE(toPropertyType(single), P::ColorData(QColor(Qt::green)));

        // Stops keep their order and positions, even outside 0..1.
        const P::Gradient stops{{Qt::red, 0.8}, {Qt::blue, 0.2}, {Qt::white, 1.5}};
        const Ui::ColorVariant gradient = toQmlType(P::ColorData(stops));
        QCOMPARE(gradient.type(), Ui::ColorType::Gradient);
        QCOMPARE(gradient.gradient(), (Ui::Gradient{{Qt::red, 0.8}, {Qt::blue, 0.2}, {Qt::white, 1.5}}));
        QCOMPARE(toPropertyType(gradient), P::ColorData(stops));
        QCOMPARE(toQmlType(P::ColorData(P::Gradient{})).type(), Ui::ColorType::Gradient);
    }

    void effectsList()
    {
        LightingEffectsListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.roleNames().value(LightingEffectsListModel::EffectRole), QByteArray("effectRole"));
        QCOMPARE(model.roleNames().value(LightingEffectsListModel::IsEnabledRole), QByteArray("isEnabledRole"));

        model.setEffects({LightingEffect::Static, LightingEffect::Static, LightingEffect::Matrix});
        QCOMPARE(model.rowCount(), 3);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.setRestrictedEffects({LightingEffect::Static, LightingEffect::Matrix});
        QCOMPARE(changes.count(), 3);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{LightingEffectsListModel::IsEnabledRole});
        model.setRestrictedEffects({LightingEffect::Static, LightingEffect::Matrix});
        QCOMPARE(changes.count(), 3);
        model.setRestrictedEffects({LightingEffect::Static});
        QCOMPARE(changes.count(), 4);
        QCOMPARE(model.index(2).data(LightingEffectsListModel::IsEnabledRole), QVariant(true));
        QCOMPARE(model.index(0).data(LightingEffectsListModel::IsEnabledRole), QVariant(false));
        // A new list comes all enabled.
        model.setEffects({LightingEffect::Static});
        QCOMPARE(model.index(0).data(LightingEffectsListModel::IsEnabledRole), QVariant(true));
        QCOMPARE(model.index(0).data(LightingEffectsListModel::EffectRole), QVariant(int(LightingEffect::Static)));
    }

    void directionModel()
    {
        LightingDirectionModel model;
        QSignalSpy active(&model, &LightingDirectionModel::activeDirectionChanged);
        QSignalSpy available(&model, &LightingDirectionModel::availableDirectionsChanged);
        model.setActiveDirection(LightingDirection::Unknown);
        QCOMPARE(active.count(), 0);
        // Need not be listed.
        model.setActiveDirection(LightingDirection::Clockwise);
        QCOMPARE(active.count(), 1);
        model.setAvailableDirections({LightingDirection::Left});
        model.setAvailableDirections({LightingDirection::Left});
        QCOMPARE(available.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestIlluminationMappers)
#include "tst_illumination_mappers.moc"
