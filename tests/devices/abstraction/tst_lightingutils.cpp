// Device lighting layers as software effects: the per-effect rules and the
// conversion, including layers whose values the effects cannot take.

#include "common/DeathTest.h"

#include "devices/abstraction/LightingUtils.h"
#include "rendering/lighting/LightingEffects.h"

#include <QtTest>

#include <typeindex>

namespace Dev = DeviceProtocol::Lightings;
using namespace DeviceProtocol::LightingUtils;
using DeviceKey::Id;
using Dev::LightingDirection;
using Dev::LightingEffect;
using D = LightingDirection;
using E = LightingEffect;
using P = ::Lightings::ParamsEnumNs::Direction;

namespace {

Dev::LightingLayer layer(E effect, Dev::LayerColor color, D direction, int speed, int brightness)
{
    Dev::LightingLayer result;
    result.id = QUuid(QStringLiteral("{00000000-0000-4000-8000-0000000000aa}"));
    result.effect = effect;
    result.color = std::move(color);
    result.direction = direction;
    result.speed = speed;
    result.brightness = brightness;
    result.name = QStringLiteral("layer");
    result.assignments = {Id::Key_A, Id::Key_B};
    return result;
}

::Lightings::LightingParams params(QList<QColor> colors, ::Lightings::ColorTransition transition, int direction,
                                   int speed, int brightness)
{
    ::Lightings::LightingParams result;
    result.colors = std::move(colors);
    result.colorTransition = std::move(transition);
    result.direction = direction;
    result.speed = speed;
    result.brightness = brightness;
    return result;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"defaultSpeedOf9", [] { (void)defaultSpeed(E(9)); }},
        {"directionRuleOf9", [] { (void)isDirectionValid(D::Up, E(-1)); }},
    };
    return cases;
}

} // namespace

Q_DECLARE_METATYPE(std::type_index)
Q_DECLARE_METATYPE(::Lightings::LightingParams)

class TestLightingUtils : public QObject
{
    Q_OBJECT

private slots:
    void directionRules_data();
    void directionRules();
    void speedRules_data();
    void speedRules();
    void defaults();
    void directionTable();
    void unhandledEffectEndsTheProcess_data();
    void unhandledEffectEndsTheProcess();
    void makeParamsCopiesTheLayer_data();
    void makeParamsCopiesTheLayer();
    void conversion_data();
    void conversion();
    void playerLayers();
};

void TestLightingUtils::directionRules_data()
{
    QTest::addColumn<D>("direction");
    QTest::addColumn<E>("effect");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Right, ColorWave") << D::Right << E::ColorWave << true;
    QTest::newRow("Clockwise, ColorWave") << D::Clockwise << E::ColorWave << false;
    QTest::newRow("Unknown, Breathing") << D::Unknown << E::Breathing << true;
    QTest::newRow("Up, Static") << D::Up << E::Static << false;
    QTest::newRow("Counterclockwise, Tornado") << D::Counterclockwise << E::Tornado << true;
    QTest::newRow("Up, Tornado") << D::Up << E::Tornado << false;
    QTest::newRow("Left, Matrix") << D::Left << E::Matrix << true;
    QTest::newRow("Unknown, Matrix") << D::Unknown << E::Matrix << false;
    QTest::newRow("Unknown, Unassigned") << D::Unknown << E::Unassigned << true;
    QTest::newRow("Down, Reactive") << D::Down << E::Reactive << false;
}

void TestLightingUtils::directionRules()
{
    QFETCH(D, direction);
    QFETCH(E, effect);
    QFETCH(bool, valid);
    QCOMPARE(isDirectionValid(direction, effect), valid);
}

void TestLightingUtils::speedRules_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<E>("effect");
    QTest::addColumn<bool>("valid");
    QTest::newRow("0, Static") << 0 << E::Static << true;
    QTest::newRow("1, Static") << 1 << E::Static << false;
    QTest::newRow("100, Tornado") << 100 << E::Tornado << true;
    QTest::newRow("101, Tornado") << 101 << E::Tornado << false;
    QTest::newRow("-5, Matrix") << -5 << E::Matrix << false;
    QTest::newRow("1, Breathing") << 1 << E::Breathing << true;
    QTest::newRow("0, Reactive") << 0 << E::Reactive << false;
    QTest::newRow("0, Unassigned") << 0 << E::Unassigned << true;
}

void TestLightingUtils::speedRules()
{
    QFETCH(int, speed);
    QFETCH(E, effect);
    QFETCH(bool, valid);
    QCOMPARE(isSpeedValid(speed, effect), valid);
}

void TestLightingUtils::defaults()
{
    const QList<std::tuple<E, D, int>> table{
        {E::Unassigned, D::Unknown, 0}, {E::Static, D::Unknown, 0},    {E::ColorWave, D::Right, 50},
        {E::Tornado, D::Clockwise, 50}, {E::Breathing, D::Unknown, 50}, {E::Reactive, D::Unknown, 50},
        {E::Matrix, D::Down, 50},
    };
    for (const auto &[effect, direction, speed] : table) {
        QCOMPARE(defaultDirection(effect), direction);
        QCOMPARE(defaultSpeed(effect), speed);
        QVERIFY(isDirectionValid(defaultDirection(effect), effect));
        QVERIFY(isSpeedValid(defaultSpeed(effect), effect));
    }
}

// Each direction reaches the effects' direction of the same name and back,
// whatever numbers the two enumerations give them.
void TestLightingUtils::directionTable()
{
    const QMetaEnum device = QMetaEnum::fromType<D>();
    const QMetaEnum params = QMetaEnum::fromType<P>();
    QCOMPARE(device.keyCount(), params.keyCount());
    for (int i = 0; i < device.keyCount(); ++i) {
        const char *name = device.key(i);
        bool known = false;
        const int paramsValue = params.keyToValue(name, &known);
        QVERIFY2(known, name);
        QCOMPARE(int(toParamsDirection(D(device.value(i)))), paramsValue);
        QCOMPARE(fromParamsDirection(paramsValue), D(device.value(i)));
    }
    QCOMPARE(toParamsDirection(D(42)), P::Unknown);
    QCOMPARE(fromParamsDirection(42), D::Unknown);
}

void TestLightingUtils::unhandledEffectEndsTheProcess_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::newRow("default speed of 9") << "defaultSpeedOf9";
    QTest::newRow("direction rule of -1") << "directionRuleOf9";
}

void TestLightingUtils::unhandledEffectEndsTheProcess()
{
    QFETCH(QString, deathCase);
    QString output;
    QVERIFY2(DeathTest::dies(deathCase, QStringLiteral("dev_feature.lightings: NV_ASSERT false failed: Unhandled effect:"),
                             &output),
             qPrintable(output));
}

void TestLightingUtils::makeParamsCopiesTheLayer_data()
{
    QTest::addColumn<Dev::LightingLayer>("layer");
    QTest::addColumn<::Lightings::LightingParams>("expected");
    QTest::newRow("single") << layer(E::Static, QColor(Qt::red), D::Unknown, 0, 80)
                            << params({Qt::red}, {}, P::Unknown, 0, 80);
    QTest::newRow("dual, first colour first")
        << layer(E::Breathing, Dev::Dual{Qt::red, Qt::blue}, D::Unknown, 30, 70)
        << params({Qt::red, Qt::blue}, {}, P::Unknown, 30, 70);
    QTest::newRow("gradient of three stops")
        << layer(E::ColorWave, Dev::Gradient{{Qt::red, 0}, {Qt::green, 0.5}, {Qt::blue, 1}}, D::Left, 10, 100)
        << params({}, {{Qt::red, 0}, {Qt::green, 0.5}, {Qt::blue, 1}}, P::Left, 10, 100);
    QTest::newRow("out of range values pass unchanged")
        << layer(E::Tornado, QColor(Qt::white), D::Counterclockwise, 300, -4)
        << params({Qt::white}, {}, P::Counterclockwise, 300, -4);
}

void TestLightingUtils::makeParamsCopiesTheLayer()
{
    QFETCH(Dev::LightingLayer, layer);
    QFETCH(::Lightings::LightingParams, expected);
    QVERIFY(makeParams(layer) == expected);
}

// Layer -> effect class and the parameters it is built from. Rows marked
// "repaired" hold values the effect cannot take.
void TestLightingUtils::conversion_data()
{
    QTest::addColumn<Dev::LightingLayer>("layer");
    QTest::addColumn<std::type_index>("effectClass");
    QTest::addColumn<::Lightings::LightingParams>("built");

    const auto row = [](const char *name, const Dev::LightingLayer &l, std::type_index type,
                        const ::Lightings::LightingParams &p) { QTest::newRow(name) << l << type << p; };
        row("static", layer(E::Static, QColor(Qt::red), D::Unknown, 0, 80), typeid(::Lightings::StaticLighting),
        params({Qt::red}, {}, P::Unknown, 0, 80));
    row("colour wave", layer(E::ColorWave, Dev::Dual{Qt::red, Qt::blue}, D::Up, 20, 90),
        typeid(::Lightings::ColorWaveLighting), params({Qt::red, Qt::blue}, {}, P::Up, 20, 90));
    row("tornado with gradient",
        layer(E::Tornado, Dev::Gradient{{Qt::red, 0}, {Qt::blue, 1}}, D::Counterclockwise, 100, 0),
        typeid(::Lightings::TornadoLighting), params({}, {{Qt::red, 0}, {Qt::blue, 1}}, P::Counterclockwise, 100, 0));
    row("breathing", layer(E::Breathing, QColor(Qt::green), D::Unknown, 1, 100), typeid(::Lightings::BreathingLighting),
        params({Qt::green}, {}, P::Unknown, 1, 100));
    row("reactive", layer(E::Reactive, QColor(Qt::cyan), D::Unknown, 50, 50), typeid(::Lightings::ReactiveLighting),
        params({Qt::cyan}, {}, P::Unknown, 50, 50));
    row("matrix", layer(E::Matrix, Dev::Dual{Qt::green, Qt::black}, D::Down, 60, 40), typeid(::Lightings::MatrixLighting),
        params({Qt::green, Qt::black}, {}, P::Down, 60, 40));

    row("unassigned: unlit static", layer(E::Unassigned, QColor(Qt::red), D::Up, 50, 80), typeid(::Lightings::StaticLighting),
        params({Qt::black}, {}, P::Unknown, 0, 0));
    row("effect 9: unlit static", layer(E(9), QColor(Qt::red), D::Up, 50, 80), typeid(::Lightings::StaticLighting),
        params({Qt::black}, {}, P::Unknown, 0, 0));
    row("repaired: speed 0 of a wave", layer(E::ColorWave, QColor(Qt::red), D::Left, 0, 80),
        typeid(::Lightings::ColorWaveLighting), params({Qt::red}, {}, P::Left, 50, 80));
    row("repaired: speed -5 and brightness 300", layer(E::Breathing, QColor(Qt::red), D::Unknown, -5, 300),
        typeid(::Lightings::BreathingLighting), params({Qt::red}, {}, P::Unknown, 50, 100));
    row("repaired: tornado direction", layer(E::Tornado, QColor(Qt::red), D::Up, 10, 10), typeid(::Lightings::TornadoLighting),
        params({Qt::red}, {}, P::Clockwise, 10, 10));
    row("repaired: matrix without direction", layer(E::Matrix, Dev::Dual{Qt::red, Qt::blue}, D::Unknown, 10, 10),
        typeid(::Lightings::MatrixLighting), params({Qt::red, Qt::blue}, {}, P::Down, 10, 10));
    row("repaired: static with speed and direction", layer(E::Static, QColor(Qt::red), D::Right, 77, 50),
        typeid(::Lightings::StaticLighting), params({Qt::red}, {}, P::Unknown, 0, 50));
    row("repaired: static takes one colour", layer(E::Static, Dev::Dual{Qt::red, Qt::blue}, D::Unknown, 0, 50),
        typeid(::Lightings::StaticLighting), params({Qt::red}, {}, P::Unknown, 0, 50));
    row("repaired: static with a gradient",
        layer(E::Static, Dev::Gradient{{Qt::blue, 0}, {Qt::red, 1}}, D::Unknown, 0, 50), typeid(::Lightings::StaticLighting),
        params({Qt::blue}, {}, P::Unknown, 0, 50));
    row("repaired: empty gradient", layer(E::Breathing, Dev::Gradient{}, D::Unknown, 5, 5),
        typeid(::Lightings::BreathingLighting), params({Qt::black}, {}, P::Unknown, 5, 5));
    row("repaired: gradient out of order",
        layer(E::ColorWave, Dev::Gradient{{Qt::blue, 0.8}, {Qt::red, 0.2}}, D::Right, 5, 5),
        typeid(::Lightings::ColorWaveLighting), params({}, {{Qt::red, 0.2}, {Qt::blue, 0.8}}, P::Right, 5, 5));
    row("repaired: negative brightness", layer(E::Static, QColor(Qt::red), D::Unknown, 0, -1), typeid(::Lightings::StaticLighting),
        params({Qt::red}, {}, P::Unknown, 0, 0));
}

void TestLightingUtils::conversion()
{
    QFETCH(Dev::LightingLayer, layer);
    QFETCH(std::type_index, effectClass);
    QFETCH(::Lightings::LightingParams, built);

    const Dev::LightingLayer normalized = normalizedLayer(layer);
    QVERIFY2(makeParams(normalized) == built, qPrintable(Dev::layerText(normalized)));
    QCOMPARE(normalized.id, layer.id);
    QCOMPARE(normalized.name, layer.name);
    QVERIFY(normalized.assignments == layer.assignments);
    // A valid layer is a fixed point.
    QVERIFY(normalizedLayer(normalized) == normalized);

    const ::Lightings::PlayerLayer converted = makeLighting(layer);
    QVERIFY(converted.lighting);
    QCOMPARE(std::type_index(typeid(*converted.lighting)), effectClass);
    QVERIFY(converted.keys.isEmpty());
}

void TestLightingUtils::playerLayers()
{
    const auto first = layer(E::Static, QColor(Qt::red), D::Unknown, 0, 80);
    auto middle = layer(E::Unassigned, QColor(Qt::red), D::Unknown, 0, 80);
    auto third = layer(E::Matrix, Dev::Dual{Qt::red, Qt::blue}, D::Down, 50, 80);
    third.assignments = {Id::Key_Escape};
    const QList<::Lightings::PlayerLayer> result = makePlayerLayers({first, middle, third});
    QCOMPARE(result.size(), 2);
    QCOMPARE(std::type_index(typeid(*result.at(0).lighting)), std::type_index(typeid(::Lightings::StaticLighting)));
    QCOMPARE(std::type_index(typeid(*result.at(1).lighting)), std::type_index(typeid(::Lightings::MatrixLighting)));
    QVERIFY(result.at(0).keys == first.assignments);
    QVERIFY(result.at(1).keys == QList<Id>{Id::Key_Escape});
    QVERIFY(makePlayerLayers({}).isEmpty());
}

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestLightingUtils, deathCases)

#include "tst_lightingutils.moc"
