#include "LightingTestModels.h"

#include "common/DeathTest.h"
#include "profiles/common/SignalLog.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace LightingTest;
using namespace Profiles;
using namespace Profiles::Lightings;
using DeviceKey::Id;
using ProfileTest::SignalLog;

namespace {

using Edit = std::function<void(CustomLightingSubproperty &, const LayerId &)>;
using Keys = LightingLayerAssignments;

const LayerId edited(QStringLiteral("{aaaaaaaa-0000-4000-8000-000000000000}"));
const LayerId other(QStringLiteral("{bbbbbbbb-0000-4000-8000-000000000000}"));

// A layer with an effect's defaults; its name is the automatic one unless
// `customName` is given.
Layer layer(Effect effect, Keys keys, const std::function<void(LightingData &)> &change = {},
            const QString &customName = QString())
{
    Layer result;
    result.id = edited;
    result.assignments = std::move(keys);
    result.lightingData = fullProvider()->defaultLightingData(effect);
    if (change)
        change(result.lightingData);
    result.hasCustomName = !customName.isEmpty();
    result.name = customName.isEmpty() ? CustomLightingSubproperty::effectName(effect) : customName;
    return result;
}

Layer renamed(Layer layer, const QString &name)
{
    layer.name = name;
    return layer;
}

// The edited layer's new state: `start`'s keys, custom name and flag, with
// the lighting and automatic name of `looks`.
Layer becomes(const Layer &start, const Layer &looks)
{
    Layer result = looks;
    result.id = start.id;
    result.hasCustomName = start.hasCustomName;
    if (start.hasCustomName)
        result.name = start.name;
    return result;
}

Layer withKeys(Layer layer, Keys keys)
{
    layer.assignments = std::move(keys);
    return layer;
}

const Keys twoKeys{Id::Key_A, Id::Key_S};
const Keys oneKey{Id::Key_A};
const Keys twoLeds{Id::Led_KeyboardTop1, Id::Led_NumpadRight11};

std::shared_ptr<CustomLightingSubproperty> holding(const Layer &start, const QString &otherName = QString())
{
    auto sub = std::make_shared<CustomLightingSubproperty>(fullProvider());
    Layer second = layer(Effect::Static, twoKeys, {}, QStringLiteral("Other"));
    second.id = other;
    if (!otherName.isEmpty())
        second.name = otherName;
    sub->loadLayers({start, second});
    return sub;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"unsupportedEffect",
         [] {
             CustomLightingSubproperty sub(std::make_shared<LightingDataProvider>(
                 lightingManifest(QStringLiteral("Small"), {Effect::Static, Effect::Breathing}, Qt::red)));
             sub.loadLayers({layer(Effect::Static, {})});
             sub.setEffect(edited, Effect::Matrix);
         }},
        {"disabledEffect", [] { holding(layer(Effect::Unassigned, {}))->setEffect(edited, Effect::Static); }},
        {"tornadoOnOneKey", [] { holding(layer(Effect::Static, oneKey))->setEffect(edited, Effect::Tornado); }},
        {"reactiveOnLeds", [] { holding(layer(Effect::Static, twoLeds))->setEffect(edited, Effect::Reactive); }},
        {"direction", [] { holding(layer(Effect::Tornado, twoKeys))->setDirection(edited, Direction::Up); }},
        {"colorMode",
         [] { holding(layer(Effect::Static, twoKeys))->setColorMode(edited, ColorMode::DualColor); }},
        {"missingLayer",
         [] {
             holding(layer(Effect::Static, twoKeys))
                 ->setSpeed(QUuid(QStringLiteral("{cccccccc-0000-4000-8000-000000000000}")), 1);
         }},
    };
    return cases;
}

} // namespace

class TestLightingLayerEditing : public QObject
{
    Q_OBJECT

private slots:
    // Each row: the edited layer, one operation, its signals (then one
    // `changed`, unless none at all) and the layer afterwards. The other
    // layer is "Other", or the name a row gives it.
    void operations_data()
    {
        QTest::addColumn<Layer>("start");
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("signalNames");
        QTest::addColumn<Layer>("after");

        const Layer staticSlow = layer(Effect::Static, twoKeys, [](auto &d) { d.speed = 80; });
        QTest::newRow("same effect brings its defaults back")
            << staticSlow << QString() << Edit([](auto &s, auto &id) { s.setEffect(id, Effect::Static); })
            << QStringList{"layerSpeedChanged"} << layer(Effect::Static, twoKeys);

        const Layer staticLayer = layer(Effect::Static, twoKeys);
        const QStringList toBreathing{"layerEffectChanged", "layerNameChanged", "layerColorModeChanged",
                                      "layerColorDataChanged"};
        QTest::newRow("new effect renames an automatic name")
            << staticLayer << QString() << Edit([](auto &s, auto &id) { s.setEffect(id, Effect::Breathing); })
            << toBreathing << layer(Effect::Breathing, twoKeys);
        QTest::newRow("new effect, its name taken")
            << staticLayer << QStringLiteral("Breathing")
            << Edit([](auto &s, auto &id) { s.setEffect(id, Effect::Breathing); }) << toBreathing
            << renamed(layer(Effect::Breathing, twoKeys), QStringLiteral("Breathing 2"));
        const Layer mine = layer(Effect::Static, twoKeys, {}, QStringLiteral("Mine"));
        QTest::newRow("new effect keeps a custom name")
            << mine << QString() << Edit([](auto &s, auto &id) { s.setEffect(id, Effect::Breathing); })
            << QStringList{"layerEffectChanged", "layerColorModeChanged", "layerColorDataChanged"}
            << becomes(mine, layer(Effect::Breathing, twoKeys));
        QTest::newRow("moving effect gets its direction")
            << staticLayer << QString() << Edit([](auto &s, auto &id) { s.setEffect(id, Effect::Tornado); })
            << QStringList{"layerEffectChanged", "layerNameChanged", "layerColorModeChanged",
                           "layerColorDataChanged", "layerDirectionChanged"}
            << layer(Effect::Tornado, twoKeys);

        const Layer wave = layer(Effect::ColorWave, twoKeys);
        QTest::newRow("direction") << wave << QString()
                                   << Edit([](auto &s, auto &id) { s.setDirection(id, Direction::Up); })
                                   << QStringList{"layerDirectionChanged"}
                                   << layer(Effect::ColorWave, twoKeys, [](auto &d) { d.direction = Direction::Up; });
        QTest::newRow("same direction") << wave << QString()
                                        << Edit([](auto &s, auto &id) { s.setDirection(id, Direction::Right); })
                                        << QStringList{} << wave;

        const Layer handColoured = layer(Effect::ColorWave, twoKeys, [](auto &d) { d.colorData = QColor(Qt::green); });
        QTest::newRow("same colour mode keeps hand-set colours")
            << handColoured << QString()
            << Edit([](auto &s, auto &id) { s.setColorMode(id, ColorMode::SingleColor); }) << QStringList{}
            << handColoured;
        QTest::newRow("colour mode takes its default colours")
            << wave << QString() << Edit([](auto &s, auto &id) { s.setColorMode(id, ColorMode::Gradient); })
            << QStringList{"layerColorModeChanged", "layerColorDataChanged"}
            << layer(Effect::ColorWave, twoKeys, [](auto &d) {
                   d.colorMode = ColorMode::Gradient;
                   d.colorData = fullProvider()->defaultColorData(Effect::ColorWave, ColorMode::Gradient);
               });
        QTest::newRow("colours of another kind keep the mode")
            << wave << QString()
            << Edit([](auto &s, auto &id) { s.setColorData(id, DualColor{Qt::red, Qt::blue}); })
            << QStringList{"layerColorDataChanged"}
            << layer(Effect::ColorWave, twoKeys, [](auto &d) { d.colorData = DualColor{Qt::red, Qt::blue}; });
        QTest::newRow("speed") << wave << QString() << Edit([](auto &s, auto &id) { s.setSpeed(id, 3); })
                               << QStringList{"layerSpeedChanged"}
                               << layer(Effect::ColorWave, twoKeys, [](auto &d) { d.speed = 3; });
        QTest::newRow("speed out of range is clamped")
            << wave << QString() << Edit([](auto &s, auto &id) { s.setSpeed(id, 0); })
            << QStringList{"layerSpeedChanged"} << layer(Effect::ColorWave, twoKeys, [](auto &d) { d.speed = 1; });
        QTest::newRow("brightness out of range is clamped")
            << layer(Effect::ColorWave, twoKeys, [](auto &d) { d.brightness = 30; }) << QString()
            << Edit([](auto &s, auto &id) { s.setBrightness(id, 250); }) << QStringList{"layerBrightnessChanged"}
            << wave;
        QTest::newRow("same brightness") << wave << QString()
                                         << Edit([](auto &s, auto &id) { s.setBrightness(id, 100); })
                                         << QStringList{} << wave;

        QTest::newRow("same keys") << wave << QString()
                                   << Edit([](auto &s, auto &id) { s.setAssignments(id, twoKeys); }) << QStringList{}
                                   << wave;
        QTest::newRow("keys in another order")
            << wave << QString() << Edit([](auto &s, auto &id) { s.setAssignments(id, {Id::Key_S, Id::Key_A}); })
            << QStringList{"layerAssignmentsChanged"} << withKeys(wave, {Id::Key_S, Id::Key_A});
        const Layer blank = layer(Effect::Unassigned, {});
        QTest::newRow("first key keeps no effect")
            << blank << QString() << Edit([](auto &s, auto &id) { s.setAssignments(id, oneKey); })
            << QStringList{"layerAssignmentsChanged", "layerHasAssignmentsChanged"} << withKeys(blank, oneKey);
        const Layer staticDim = layer(Effect::Static, twoKeys, [](auto &d) {
            d.brightness = 60;
            d.speed = 80;
        });
        QTest::newRow("last key gone resets the effect")
            << staticDim << QString() << Edit([](auto &s, auto &id) { s.setAssignments(id, {}); })
            << QStringList{"layerAssignmentsChanged", "layerHasAssignmentsChanged", "layerEffectChanged",
                           "layerNameChanged", "layerColorModeChanged", "layerColorDataChanged",
                           "layerBrightnessChanged", "layerSpeedChanged"}
            << layer(Effect::Unassigned, {});
        const Layer mineDim = layer(Effect::Static, twoKeys, [](auto &d) { d.brightness = 60; }, QStringLiteral("Mine"));
        QTest::newRow("last key gone, custom name stays")
            << mineDim << QString() << Edit([](auto &s, auto &id) { s.setAssignments(id, {}); })
            << QStringList{"layerAssignmentsChanged", "layerHasAssignmentsChanged", "layerEffectChanged",
                           "layerColorModeChanged", "layerColorDataChanged", "layerBrightnessChanged"}
            << becomes(mineDim, layer(Effect::Unassigned, {}));
        QTest::newRow("tornado down to one key")
            << layer(Effect::Tornado, twoKeys) << QString()
            << Edit([](auto &s, auto &id) { s.setAssignments(id, oneKey); })
            << QStringList{"layerAssignmentsChanged", "layerEffectChanged", "layerNameChanged",
                           "layerColorModeChanged", "layerColorDataChanged", "layerDirectionChanged"}
            << layer(Effect::Unassigned, oneKey);
        QTest::newRow("reactive on LEDs only")
            << layer(Effect::Reactive, twoKeys) << QString()
            << Edit([](auto &s, auto &id) { s.setAssignments(id, twoLeds); })
            << QStringList{"layerAssignmentsChanged", "layerEffectChanged", "layerNameChanged",
                           "layerColorModeChanged", "layerColorDataChanged"}
            << layer(Effect::Unassigned, twoLeds);
        QTest::newRow("wave on LEDs only stays")
            << wave << QString() << Edit([](auto &s, auto &id) { s.setAssignments(id, twoLeds); })
            << QStringList{"layerAssignmentsChanged"} << withKeys(wave, twoLeds);

        QTest::newRow("restore keys with their lighting")
            << layer(Effect::Unassigned, {}) << QString()
            << Edit([staticDim](auto &s, auto &id) {
                   s.setAssignments(id, staticDim.assignments, staticDim.lightingData);
               })
            << QStringList{"layerAssignmentsChanged", "layerHasAssignmentsChanged", "layerEffectChanged",
                           "layerNameChanged", "layerColorModeChanged", "layerColorDataChanged",
                           "layerBrightnessChanged", "layerSpeedChanged"}
            << staticDim;
        QTest::newRow("restore colour mode with its colours")
            << wave << QString()
            << Edit([](auto &s, auto &id) { s.setColorMode(id, ColorMode::DualColor, DualColor{Qt::red, Qt::blue}); })
            << QStringList{"layerColorModeChanged", "layerColorDataChanged"}
            << layer(Effect::ColorWave, twoKeys, [](auto &d) {
                   d.colorMode = ColorMode::DualColor;
                   d.colorData = DualColor{Qt::red, Qt::blue};
               });
        QTest::newRow("restore the whole lighting")
            << layer(Effect::Tornado, twoKeys) << QString()
            << Edit([staticDim](auto &s, auto &id) { s.setLightingData(id, staticDim.lightingData); })
            << QStringList{"layerEffectChanged", "layerNameChanged", "layerColorModeChanged",
                           "layerColorDataChanged", "layerDirectionChanged", "layerBrightnessChanged",
                           "layerSpeedChanged"}
            << staticDim;
        QTest::newRow("restore what is there") << wave << QString()
                                               << Edit([wave](auto &s, auto &id) {
                                                      s.setAssignments(id, wave.assignments, wave.lightingData);
                                                  })
                                               << QStringList{} << wave;
        QTest::newRow("restore an unusable lighting repairs it")
            << wave << QString()
            << Edit([](auto &s, auto &id) {
                   s.setLightingData(id, {Effect::ColorWave, Direction::Clockwise, ColorMode::SingleColor,
                                          QColor(), 999, 100});
               })
            << QStringList{"layerColorDataChanged", "layerSpeedChanged"}
            << layer(Effect::ColorWave, twoKeys, [](auto &d) {
                   d.colorData = QColor(Qt::black);
                   d.speed = 100;
               });
    }

    void operations()
    {
        QFETCH(Layer, start);
        QFETCH(QString, otherName);
        QFETCH(Edit, edit);
        QFETCH(QStringList, signalNames);
        QFETCH(Layer, after);
        const auto sub = holding(start, otherName);
        const Layer untouched = sub->layer(other);
        SignalLog log(sub.get());
        edit(*sub, edited);
        if (signalNames.isEmpty())
            PROFILE_VERIFY_SILENT(log);
        else
            PROFILE_VERIFY_OPERATION(log, signalNames);
        QCOMPARE(sub->layer(edited), after);
        QCOMPARE(sub->layer(other), untouched);
    }

    void signalArguments()
    {
        const auto sub = holding(layer(Effect::Static, twoKeys));
        QSignalSpy has(sub.get(), &CustomLightingSubproperty::layerHasAssignmentsChanged);
        QSignalSpy keys(sub.get(), &CustomLightingSubproperty::layerAssignmentsChanged);
        QSignalSpy effect(sub.get(), &CustomLightingSubproperty::layerEffectChanged);
        QSignalSpy name(sub.get(), &CustomLightingSubproperty::layerNameChanged);
        sub->setAssignments(edited, {});
        QCOMPARE(has.takeFirst(), (QVariantList{QVariant::fromValue(edited), false}));
        QVERIFY(keys.takeFirst().at(1).value<Keys>().isEmpty());
        QCOMPARE(effect.takeFirst().at(1).value<Effect>(), Effect::Unassigned);
        QCOMPARE(name.takeFirst(), (QVariantList{QVariant::fromValue(edited), QString()}));
        sub->setAssignments(edited, oneKey);
        QCOMPARE(has.takeFirst(), (QVariantList{QVariant::fromValue(edited), true}));
        QVERIFY(keys.takeFirst().at(1).value<Keys>() == oneKey);
    }

    void queries()
    {
        const auto sub = holding(layer(Effect::Reactive, oneKey));
        QVERIFY(sub->isKeysOnlyEffect(edited));
        QCOMPARE(sub->restrictedEffects(edited), QSet<Effect>{Effect::Tornado});
        QCOMPARE(sub->availableColorModes(edited).size(), 3);
        QVERIFY(sub->availableDirections(edited).isEmpty());
        QVERIFY(sub->hasAssignments(edited));
        QCOMPARE(sub->availableEffects(), fullProvider()->availableEffects());
        sub->setAssignments(edited, twoLeds);
        QVERIFY(!sub->isKeysOnlyEffect(edited));
        QCOMPARE(sub->restrictedEffects(edited), QSet<Effect>{Effect::Reactive});
        sub->setEffect(edited, Effect::Matrix);
        QCOMPARE(sub->availableColorModes(edited), (QSet<ColorMode>{ColorMode::DualColor, ColorMode::Gradient}));
        QCOMPARE(sub->direction(edited), Direction::Down);
        QCOMPARE(sub->name(edited), QStringLiteral("Matrix"));
    }

    void brokenInvariantsEndTheProcess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("effect the model lacks") << "unsupportedEffect" << "Unsupported effect: ";
        QTest::newRow("effect on a layer without keys") << "disabledEffect" << "Effect is disabled: ";
        QTest::newRow("tornado on one key") << "tornadoOnOneKey" << "Effect is disabled: ";
        QTest::newRow("reactive on LEDs") << "reactiveOnLeds" << "Effect is disabled: ";
        QTest::newRow("direction") << "direction" << "Unsupported direction: ";
        QTest::newRow("colour mode") << "colorMode" << "Unsupported color mode: ";
        QTest::newRow("missing layer")
            << "missingLayer" << "Failed to get layer, invalid id: {cccccccc-0000-4000-8000-000000000000}";
    }

    void brokenInvariantsEndTheProcess()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString output;
        QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestLightingLayerEditing, deathCases)
#include "tst_lighting_layerediting.moc"
