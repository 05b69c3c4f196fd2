#include "LightingTestDocument.h"
#include "LightingTestModels.h"

#include "common/DeathTest.h"
#include "profiles/common/SignalLog.h"
#include "profiles/properties/lighting/GeneralLightingSubproperty.h"

#include <QTest>

#include <functional>

using namespace LightingTest;
using namespace Profiles;
using namespace Profiles::Lightings;
using ProfileTest::SignalLog;

namespace {

const QColor main(0x00, 0x80, 0x80);

using Edit = std::function<void(GeneralLightingSubproperty &)>;

LightingData waveLeft()
{
    return {Effect::ColorWave, Direction::Left, ColorMode::DualColor, DualColor{Qt::red, Qt::blue}, 70, 40};
}

// A subproperty that shows `start`, made the way a document makes one.
std::shared_ptr<GeneralLightingSubproperty> holding(const LightingData &start)
{
    auto sub = std::make_shared<GeneralLightingSubproperty>(fullProvider());
    sub->setLightingData(start);
    return sub;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"noProvider", [] { GeneralLightingSubproperty sub(LightingDataProviderPtr{}); }},
        {"setNoProvider", [] { GeneralLightingSubproperty().setDataProvider({}); }},
        {"unassignedEffect", [] { GeneralLightingSubproperty(fullProvider()).setEffect(Effect::Unassigned); }},
        {"unassignedData",
         [] { GeneralLightingSubproperty(fullProvider()).setLightingData(LightingData{}); }},
    };
    return cases;
}

} // namespace

class TestLightingGeneral : public QObject
{
    Q_OBJECT

private slots:
    void startsFromTheModelsDefault()
    {
        GeneralLightingSubproperty sub(fullProvider());
        QCOMPARE(sub.lightingData(), fullProvider()->defaultLightingData());
        QCOMPARE(sub.effect(), Effect::Static);
        QCOMPARE(sub.colorData(), ColorData(main));
        QCOMPARE(sub.availableColorModes(), QSet<ColorMode>{ColorMode::SingleColor});
        QVERIFY(sub.availableDirections().isEmpty());
        QCOMPARE(sub.availableEffects().size(), 6);

        const GeneralLightingSubproperty empty;
        QCOMPARE(empty.lightingData(), LightingData{});
        QVERIFY(!empty.dataProvider());
    }

    // Each row: a start, one operation, the signals in order (then one
    // `changed` unless none at all) and the lighting afterwards.
    void operations_data()
    {
        QTest::addColumn<LightingData>("start");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("signalNames");
        QTest::addColumn<LightingData>("after");

        const LightingData wave = waveLeft();
        const LightingData defaults = fullProvider()->defaultLightingData();
        auto with = [](LightingData data, const std::function<void(LightingData &)> &change) {
            change(data);
            return data;
        };

        QTest::newRow("same effect") << wave << Edit([](auto &s) { s.setEffect(Effect::ColorWave); })
                                     << QStringList{} << wave;
        QTest::newRow("new effect loads its defaults")
            << wave << Edit([](auto &s) { s.setEffect(Effect::Tornado); })
            << QStringList{"effectChanged", "directionChanged", "colorModeChanged", "colorDataChanged",
                           "brightnessChanged", "speedChanged"}
            << fullProvider()->defaultLightingData(Effect::Tornado);
        QTest::newRow("new effect, only differing fields signal")
            << defaults << Edit([](auto &s) { s.setEffect(Effect::ColorWave); })
            << QStringList{"effectChanged", "directionChanged"}
            << fullProvider()->defaultLightingData(Effect::ColorWave);
        QTest::newRow("same direction") << wave << Edit([](auto &s) { s.setDirection(Direction::Left); })
                                        << QStringList{} << wave;
        QTest::newRow("direction") << wave << Edit([](auto &s) { s.setDirection(Direction::Up); })
                                   << QStringList{"directionChanged"}
                                   << with(wave, [](auto &d) { d.direction = Direction::Up; });
        QTest::newRow("turning direction on a wave becomes its default")
            << wave << Edit([](auto &s) { s.setDirection(Direction::Clockwise); })
            << QStringList{"directionChanged"} << with(wave, [](auto &d) { d.direction = Direction::Right; });
        QTest::newRow("same colour mode ignores colours")
            << wave << Edit([](auto &s) { s.setColorMode(ColorMode::DualColor, ColorData(QColor(Qt::green))); })
            << QStringList{} << wave;
        QTest::newRow("colour mode takes its default colours")
            << wave << Edit([](auto &s) { s.setColorMode(ColorMode::Gradient); })
            << QStringList{"colorModeChanged", "colorDataChanged"}
            << with(wave, [](auto &d) {
                   d.colorMode = ColorMode::Gradient;
                   d.colorData = fullProvider()->defaultColorData(Effect::ColorWave, ColorMode::Gradient);
               });
        QTest::newRow("colour mode with given colours of another kind")
            << wave << Edit([](auto &s) { s.setColorMode(ColorMode::Gradient, ColorData(QColor(Qt::green))); })
            << QStringList{"colorModeChanged", "colorDataChanged"}
            << with(wave, [](auto &d) {
                   d.colorMode = ColorMode::Gradient;
                   d.colorData = QColor(Qt::green);
               });
        QTest::newRow("colour mode whose default colours are the current ones")
            << with(wave, [](auto &d) { d.colorData = QColor(main); })
            << Edit([](auto &s) { s.setColorMode(ColorMode::SingleColor); }) << QStringList{"colorModeChanged"}
            << with(wave, [](auto &d) {
                   d.colorMode = ColorMode::SingleColor;
                   d.colorData = QColor(main);
               });
        QTest::newRow("colours of another kind keep the mode")
            << wave << Edit([](auto &s) { s.setColorData(Gradient{{Qt::red, 0.0}, {Qt::blue, 1.0}}); })
            << QStringList{"colorDataChanged"}
            << with(wave, [](auto &d) { d.colorData = Gradient{{Qt::red, 0.0}, {Qt::blue, 1.0}}; });
        QTest::newRow("equal colours") << wave
                                       << Edit([](auto &s) { s.setColorData(DualColor{Qt::red, Qt::blue}); })
                                       << QStringList{} << wave;
        QTest::newRow("speed") << wave << Edit([](auto &s) { s.setSpeed(5); }) << QStringList{"speedChanged"}
                               << with(wave, [](auto &d) { d.speed = 5; });
        QTest::newRow("same speed") << wave << Edit([](auto &s) { s.setSpeed(70); }) << QStringList{} << wave;
        QTest::newRow("brightness") << wave << Edit([](auto &s) { s.setBrightness(0); })
                                    << QStringList{"brightnessChanged"}
                                    << with(wave, [](auto &d) { d.brightness = 0; });
        QTest::newRow("equal record") << wave << Edit([](auto &s) { s.setLightingData(waveLeft()); })
                                      << QStringList{} << wave;
        QTest::newRow("whole record")
            << defaults << Edit([](auto &s) { s.setLightingData(waveLeft()); })
            << QStringList{"effectChanged", "directionChanged", "colorModeChanged", "colorDataChanged",
                           "brightnessChanged", "speedChanged"}
            << wave;
        QTest::newRow("reset") << wave << Edit([](auto &s) { s.resetToDefaults(); })
                               << QStringList{"effectChanged", "directionChanged", "colorModeChanged",
                                              "colorDataChanged", "brightnessChanged", "speedChanged"}
                               << defaults;
        QTest::newRow("reset at defaults") << defaults << Edit([](auto &s) { s.resetToDefaults(); })
                                           << QStringList{} << defaults;
        QTest::newRow("data provider") << wave
                                       << Edit([](auto &s) { s.setDataProvider(fullProvider()); })
                                       << QStringList{} << wave;
    }

    void operations()
    {
        QFETCH(LightingData, start);
        QFETCH(Edit, edit);
        QFETCH(QStringList, signalNames);
        QFETCH(LightingData, after);
        const auto sub = holding(start);
        QCOMPARE(sub->lightingData(), start);
        SignalLog log(sub.get());
        edit(*sub);
        if (signalNames.isEmpty())
            PROFILE_VERIFY_SILENT(log);
        else
            PROFILE_VERIFY_OPERATION(log, signalNames);
        QCOMPARE(sub->lightingData(), after);
    }

    // Values the effects would refuse never reach the subproperty.
    void valuesPassTheEffectsValidation_data()
    {
        QTest::addColumn<LightingData>("start");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("signalNames");
        QTest::addColumn<LightingData>("after");
        const LightingData wave = waveLeft();
        auto with = [](LightingData data, const std::function<void(LightingData &)> &change) {
            change(data);
            return data;
        };
        QTest::newRow("speed above range") << wave << Edit([](auto &s) { s.setSpeed(500); })
                                           << QStringList{"speedChanged"}
                                           << with(wave, [](auto &d) { d.speed = 100; });
        QTest::newRow("speed below range") << wave << Edit([](auto &s) { s.setSpeed(-3); })
                                           << QStringList{"speedChanged"}
                                           << with(wave, [](auto &d) { d.speed = 1; });
        QTest::newRow("brightness above range") << wave << Edit([](auto &s) { s.setBrightness(101); })
                                                << QStringList{"brightnessChanged"}
                                                << with(wave, [](auto &d) { d.brightness = 100; });
        QTest::newRow("second colour on a static effect")
            << fullProvider()->defaultLightingData()
            << Edit([](auto &s) { s.setColorData(DualColor{Qt::red, Qt::blue}); })
            << QStringList{"colorDataChanged"}
            << with(fullProvider()->defaultLightingData(), [](auto &d) { d.colorData = QColor(Qt::red); });
        QTest::newRow("direction a static effect does not take")
            << fullProvider()->defaultLightingData() << Edit([](auto &s) { s.setDirection(Direction::Up); })
            << QStringList{} << fullProvider()->defaultLightingData();
        QTest::newRow("tornado without a direction")
            << fullProvider()->defaultLightingData()
            << Edit([](auto &s) {
                   s.setLightingData({Effect::Tornado, Direction::Unknown, ColorMode::SingleColor, QColor(Qt::red),
                                      50, 100});
               })
            << QStringList{"effectChanged", "directionChanged", "colorDataChanged"}
            << LightingData{Effect::Tornado, Direction::Clockwise, ColorMode::SingleColor, QColor(Qt::red), 50, 100};
        // Two colours on a static effect repair back to its one: nothing changes.
        QTest::newRow("dual colour mode on a static effect")
            << fullProvider()->defaultLightingData()
            << Edit([](auto &s) { s.setColorMode(ColorMode::DualColor); }) << QStringList{}
            << fullProvider()->defaultLightingData();
        QTest::newRow("gradient out of order is sorted")
            << wave << Edit([](auto &s) { s.setColorData(Gradient{{Qt::red, 0.9}, {Qt::blue, 0.1}}); })
            << QStringList{"colorDataChanged"}
            << with(wave, [](auto &d) { d.colorData = Gradient{{Qt::blue, 0.1}, {Qt::red, 0.9}}; });
        QTest::newRow("empty gradient becomes one colour and its mode")
            << wave << Edit([](auto &s) { s.setColorData(Gradient{}); })
            << QStringList{"colorModeChanged", "colorDataChanged"}
            << with(wave, [](auto &d) {
                   d.colorMode = ColorMode::SingleColor;
                   d.colorData = QColor(Qt::black);
               });
        QTest::newRow("whole record")
            << fullProvider()->defaultLightingData()
            << Edit([](auto &s) {
                   s.setLightingData({Effect::Matrix, Direction::Clockwise, ColorMode::DualColor,
                                      DualColor{Qt::green, QColor()}, 0, 300});
               })
            << QStringList{"effectChanged", "directionChanged", "colorModeChanged", "colorDataChanged",
                           "speedChanged"}
            << LightingData{Effect::Matrix, Direction::Down, ColorMode::DualColor, DualColor{Qt::green, Qt::black},
                            1, 100};
    }

    void valuesPassTheEffectsValidation()
    {
        operations();
    }

    void cloneIsIndependentAndSilent()
    {
        const auto sub = holding(waveLeft());
        SignalLog log(sub.get());
        const auto copy = std::static_pointer_cast<GeneralLightingSubproperty>(sub->clone());
        SignalLog copyLog(copy.get());
        QCOMPARE(copy->lightingData(), sub->lightingData());
        QCOMPARE(copy->dataProvider(), sub->dataProvider());
        QVERIFY(!copy->parent());
        copy->setSpeed(10);
        PROFILE_VERIFY_OPERATION(copyLog, "speedChanged");
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(sub->speed(), 70);
    }

    void goldenRecordReadsSilentlyAndWritesBack()
    {
        const QByteArray golden = goldenFile(QStringLiteral("general.json"));
        GeneralLightingSubproperty sub;
        SignalLog log(&sub);
        readDocument(golden, sub);
        sub.setDataProvider(fullProvider());
        PROFILE_VERIFY_SILENT(log);
        const LightingData expected{Effect::Tornado, Direction::Counterclockwise, ColorMode::Gradient,
                                    Gradient{{QColor(255, 0, 0), 0.0}, {QColor(0, 0, 255, 0x80), 0.25}}, 35, 90};
        QCOMPARE(sub.lightingData(), expected);
        QCOMPARE(writeDocument(sub), golden);
    }

    void documentWithoutAnEffectGetsTheModelsDefault()
    {
        const QByteArray text = replaced(goldenFile(QStringLiteral("general.json")), "\"effect\": \"Tornado\"",
                                         "\"effect\": \"Unassigned\"");
        GeneralLightingSubproperty sub;
        SignalLog log(&sub);
        readDocument(text, sub);
        QCOMPARE(sub.effect(), Effect::Unassigned);
        sub.setDataProvider(fullProvider());
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(sub.lightingData(), fullProvider()->defaultLightingData());
        QVERIFY(writeDocument(sub).contains("\"effect\": \"Static\""));
    }

    void documentValuesAreRepairedOnLoad()
    {
        QByteArray text = goldenFile(QStringLiteral("general.json"));
        text = replaced(text, "\"speed\": 35", "\"speed\": 1000");
        text = replaced(text, "\"brightness\": 90", "\"brightness\": -4");
        text = replaced(text, "\"second\": 0.25", "\"second\": 1.5");
        GeneralLightingSubproperty sub;
        SignalLog log(&sub);
        readDocument(text, sub);
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(sub.speed(), 100);
        QCOMPARE(sub.brightness(), 0);
        QCOMPARE(std::get<Gradient>(sub.colorData()).last().second, 1.0);
    }

    void failedReadLeavesTheValueAlone()
    {
        const QByteArray text = replaced(goldenFile(QStringLiteral("general.json")), "\"effect\": \"Tornado\"",
                                         "\"effect\": \"Spiral\"");
        const auto sub = holding(waveLeft());
        QVERIFY(readFailure(text, *sub).startsWith(QStringLiteral("Failed to convert \"Spiral\"")));
        QCOMPARE(sub->lightingData(), waveLeft());
    }

    void brokenInvariantsEndTheProcess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no provider") << "noProvider" << "Invalid data provider.";
        QTest::newRow("set no provider") << "setNoProvider" << "Invalid data provider.";
        QTest::newRow("unassigned effect") << "unassignedEffect" << "General layer effect cannot be unassigned";
        QTest::newRow("unassigned record") << "unassignedData" << "General layer effect cannot be unassigned";
    }

    void brokenInvariantsEndTheProcess()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString output;
        QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestLightingGeneral, deathCases)
#include "tst_lighting_general.moc"
