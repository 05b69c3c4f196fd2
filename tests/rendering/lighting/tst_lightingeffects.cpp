#include "rendering/lighting/BreathingLighting.h"
#include "rendering/lighting/ColorWaveLighting.h"
#include "rendering/lighting/MatrixLighting.h"
#include "rendering/lighting/ParamsValidation.h"
#include "rendering/lighting/ReactiveLighting.h"
#include "rendering/lighting/StaticLighting.h"
#include "rendering/lighting/TornadoLighting.h"

#include "common/DeathTest.h"

#include <QtTest>

#include <limits>

using namespace Lightings;
namespace Dir = ParamsEnumNs;

Q_DECLARE_METATYPE(Lightings::LightingParams)
Q_DECLARE_METATYPE(Lightings::EffectKind)
Q_DECLARE_METATYPE(Lightings::FrameParams)

namespace {

std::unique_ptr<AbstractLighting> makeEffect(EffectKind kind, const LightingParams &p)
{
    switch (kind) {
    case EffectKind::Static:
        return std::make_unique<StaticLighting>(p);
    case EffectKind::Breathing:
        return std::make_unique<BreathingLighting>(p);
    case EffectKind::ColorWave:
        return std::make_unique<ColorWaveLighting>(p);
    case EffectKind::Tornado:
        return std::make_unique<TornadoLighting>(p);
    case EffectKind::Reactive:
        return std::make_unique<ReactiveLighting>(p);
    case EffectKind::Matrix:
        return std::make_unique<MatrixLighting>(p);
    }
    return nullptr;
}

LightingParams params(QList<QColor> colors, int direction = Dir::Unknown, int speed = 100, int brightness = 100,
                      ColorTransition transition = {})
{
    return LightingParams {std::move(colors), std::move(transition), direction, speed, brightness};
}

QBitArray allOf(qsizetype count)
{
    return QBitArray(count, true);
}

// LEDs for the direction-less effects: the first two pressed at 1000 ms, the
// last one outside the assignment.
FrameParams smallSet()
{
    FrameParams frame;
    frame.ledPositions = {{100, 50}, {50, 100}, {0, 0}, {100, 100}};
    frame.keyPressTime = {1000, 3000, 0, 1000};
    frame.boundingRect = QRect(0, 0, 101, 101);
    frame.columnWidth = 10;
    return frame;
}
const QBitArray SmallAssignment = [] {
    QBitArray bits(4, true);
    bits.clearBit(3);
    return bits;
}();

// A strip along x for the colour wave: x 0, 100, 250, 400 and 500.
FrameParams strip()
{
    FrameParams frame;
    frame.ledPositions = {{0, 50}, {100, 50}, {250, 50}, {400, 50}, {500, 50}};
    frame.keyPressTime = QList<qint64>(5, 0);
    frame.boundingRect = QRect(0, 0, 500, 100);
    return frame;
}

// The matrix field: 600 wide, 100 deep, columns 10 wide.
FrameParams field(QRect rect = QRect(0, 0, 600, 100), int columnWidth = 10)
{
    FrameParams frame;
    frame.ledPositions = {{300, 0}, {300, 50}, {310, 0}, {400, 0}, {360, 50}};
    frame.keyPressTime = QList<qint64>(5, 0);
    frame.boundingRect = rect;
    frame.columnWidth = columnWidth;
    return frame;
}

// Colours compare as hexadecimal text so that a failure shows them readably.
QString hexOf(QRgb value)
{
    return QString::number(value, 16).rightJustified(8, QLatin1Char('0'));
}

QRgb argb(int a, int r, int g, int b)
{
    return qRgba(r, g, b, a);
}

const QRgb Black = argb(255, 0, 0, 0);
const QRgb Red = argb(255, 255, 0, 0);
const QRgb Blue = argb(255, 0, 0, 255);
const QRgb White = argb(255, 255, 255, 255);
const QRgb Clear = 0;
const QRgb WhiteBlueMid = argb(255, 128, 128, 255);

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases {
        {"staticTwoColours", [] { StaticLighting(params({Qt::red, Qt::blue})); }},
        {"staticWithTransition", [] { StaticLighting(params({Qt::red}, 0, 1, 100, {{Qt::red, 0.0}})); }},
        {"breathingSpeed0", [] { BreathingLighting(params({Qt::red}, 0, 0)); }},
        {"breathingSpeed101", [] { BreathingLighting(params({Qt::red}, 0, 101)); }},
        {"breathingBrightness101", [] { BreathingLighting(params({Qt::red}, 0, 100, 101)); }},
        {"waveClockwise", [] { ColorWaveLighting(params({Qt::red}, Dir::Clockwise)); }},
        {"waveUnknown", [] { ColorWaveLighting(params({Qt::red}, Dir::Unknown)); }},
        {"waveSpeed", [] { ColorWaveLighting(params({Qt::red}, Dir::Up, 0)); }},
        {"tornadoThreeColours", [] { TornadoLighting(params({Qt::red, Qt::green, Qt::blue})); }},
        {"reactiveThreeColours", [] { ReactiveLighting(params({Qt::red, Qt::green, Qt::blue})); }},
        {"matrixOneColour", [] { MatrixLighting(params({Qt::red}, Dir::Down)); }},
        {"matrixClockwise", [] { MatrixLighting(params({Qt::red, Qt::blue}, Dir::Clockwise)); }},
        {"reactiveShortPresses",
         [] {
             FrameParams frame = smallSet();
             frame.keyPressTime.removeLast();
             (void)ReactiveLighting(params({Qt::red})).render(0, frame, allOf(4));
         }},
        {"assignmentLength", [] { (void)StaticLighting(params({Qt::red})).render(0, smallSet(), allOf(3)); }},
    };
    return cases;
}

} // namespace

class TestLightingEffects : public QObject
{
    Q_OBJECT

private slots:
    void rendersKnownColours_data()
    {
        QTest::addColumn<EffectKind>("kind");
        QTest::addColumn<LightingParams>("p");
        QTest::addColumn<FrameParams>("frame");
        QTest::addColumn<quint64>("time");
        QTest::addColumn<int>("led");
        QTest::addColumn<uint>("expected");

        const auto row = [](const char *name, EffectKind kind, const LightingParams &p, const FrameParams &frame,
                            quint64 time, int led, QRgb expected) {
            QTest::newRow(name) << kind << p << frame << time << led << uint(expected);
        };
        using K = EffectKind;
        const FrameParams s = smallSet();

        row("static half red", K::Static, params({Qt::red}, 0, 0, 50), s, 0, 0, argb(255, 127, 0, 0));
        row("static half red later", K::Static, params({Qt::red}, 0, 0, 50), s, 123456, 2, argb(255, 127, 0, 0));
        row("static keeps alpha", K::Static, params({QColor(0, 255, 0, 100)}), s, 0, 1, argb(100, 0, 255, 0));

        const LightingParams breath = params({Qt::red});
        row("breathing dark at 0", K::Breathing, breath, s, 0, 0, Black);
        row("breathing eighth", K::Breathing, breath, s, 125, 0, argb(255, 64, 0, 0));
        row("breathing half at 250", K::Breathing, breath, s, 250, 1, argb(255, 127, 0, 0));
        row("breathing full at 500", K::Breathing, breath, s, 500, 2, Red);
        row("breathing dark at 1000", K::Breathing, breath, s, 1000, 0, Black);
        row("breathing slowest", K::Breathing, params({Qt::red}, 0, 1), s, 50000, 0, Red);
        row("breathing dimmed", K::Breathing, params({Qt::red}, 0, 100, 50), s, 500, 0, argb(255, 127, 0, 0));
        const LightingParams twoBreaths = params({Qt::red, Qt::blue});
        row("two breaths: first", K::Breathing, twoBreaths, s, 500, 0, argb(255, 223, 0, 0));
        row("two breaths: between", K::Breathing, twoBreaths, s, 1000, 0, Black);
        row("two breaths: second", K::Breathing, twoBreaths, s, 1500, 0, argb(255, 0, 0, 223));
        row("two breaths: cycle", K::Breathing, twoBreaths, s, 2000, 0, Black);
        // A given gradient takes the one-breath cycle even with two colours.
        const LightingParams gradient =
            params({Qt::red, Qt::blue}, 0, 100, 100, {{Qt::white, 0.0}, {Qt::black, 1.0}});
        row("breathing gradient", K::Breathing, gradient, s, 1000, 0, White);

        const LightingParams wave = params({Qt::red}, Dir::Right);
        const FrameParams w = strip();
        row("wave start", K::ColorWave, wave, w, 0, 0, Red);
        row("wave behind", K::ColorWave, wave, w, 0, 1, Black);
        row("wave half way", K::ColorWave, wave, w, 0, 2, Black);
        row("wave ahead", K::ColorWave, wave, w, 0, 3, Red);
        row("wave arrives", K::ColorWave, wave, w, 250, 2, Red);
        row("wave wraps", K::ColorWave, wave, w, 1250, 2, Red);
        row("wave second colour", K::ColorWave, params({Qt::red, Qt::blue}, Dir::Right), w, 0, 2, Blue);
        row("wave leftwards", K::ColorWave, params({Qt::red}, Dir::Left), w, 0, 0, Red);
        row("wave leftwards behind", K::ColorWave, params({Qt::red}, Dir::Left), w, 0, 3, Black);

        // Centre (50, 50): LED 0 lies right of it, LED 1 below it.
        const LightingParams clockwise = params({Qt::red}, Dir::Clockwise);
        const LightingParams counter = params({Qt::red}, Dir::Counterclockwise);
        row("tornado right at 0", K::Tornado, clockwise, s, 0, 0, Red);
        row("tornado right at 250", K::Tornado, clockwise, s, 250, 0, argb(255, 191, 0, 0));
        row("tornado right at 250 ccw", K::Tornado, counter, s, 250, 0, argb(255, 191, 0, 0));
        row("tornado below cw", K::Tornado, clockwise, s, 0, 1, argb(255, 64, 0, 0));
        row("tornado below ccw", K::Tornado, counter, s, 0, 1, argb(255, 191, 0, 0));
        row("tornado unknown turns ccw", K::Tornado, params({Qt::red}, Dir::Up), s, 0, 1, argb(255, 191, 0, 0));

        // LED 0 pressed at 1000 ms, LED 1 at 3000 ms, LED 2 never.
        const LightingParams reactive = params({Qt::red});
        row("reactive press", K::Reactive, reactive, s, 1000, 0, Red);
        row("reactive fading", K::Reactive, reactive, s, 1250, 0, argb(128, 255, 0, 0));
        row("reactive faded", K::Reactive, reactive, s, 1500, 0, Clear);
        row("reactive long after", K::Reactive, reactive, s, 2000, 0, Clear);
        row("reactive never pressed", K::Reactive, reactive, s, 1000, 2, Clear);
        row("reactive press in the future", K::Reactive, reactive, s, 2000, 1, Clear);
        const LightingParams reactiveOnBlue = params({Qt::red, Qt::blue});
        // Half red over blue is (128, 0, 127); the brightness step goes through
        // HSV with whole degrees of hue, which gives 128 blue.
        row("reactive over background", K::Reactive, reactiveOnBlue, s, 1250, 0, argb(255, 128, 0, 128));
        row("reactive ends in background", K::Reactive, reactiveOnBlue, s, 1500, 0, Blue);
        row("reactive background unpressed", K::Reactive, reactiveOnBlue, s, 0, 2, Blue);
        row("reactive dimmed background", K::Reactive, params({Qt::red, Qt::blue}, 0, 100, 50), s, 0, 2,
            argb(255, 0, 0, 127));

        // Cycle 600 ms: (300, 0) column 0, (300, 50) column 0 at depth 50,
        // (310, 0) column 1, (400, 0) column 0, (360, 50) column 6.
        const LightingParams matrix = params({Qt::white, Qt::blue}, Dir::Down);
        const FrameParams m = field();
        row("matrix head", K::Matrix, matrix, m, 0, 0, White);
        row("matrix trail", K::Matrix, matrix, m, 50, 0, WhiteBlueMid);
        row("matrix trail end", K::Matrix, matrix, m, 100, 0, Blue);
        row("matrix between drops", K::Matrix, matrix, m, 150, 0, Blue);
        row("matrix row 11", K::Matrix, matrix, m, 283, 0, WhiteBlueMid);
        row("matrix row 19", K::Matrix, matrix, m, 516, 0, WhiteBlueMid);
        row("matrix next cycle", K::Matrix, matrix, m, 650, 0, WhiteBlueMid);
        row("matrix deeper", K::Matrix, matrix, m, 100, 1, WhiteBlueMid);
        row("matrix deeper not yet", K::Matrix, matrix, m, 40, 1, Blue);
        row("matrix column 1 idle", K::Matrix, matrix, m, 50, 2, Blue);
        row("matrix column 1 drop", K::Matrix, matrix, m, 183, 2, WhiteBlueMid);
        row("matrix column 0 again", K::Matrix, matrix, m, 50, 3, WhiteBlueMid);
        row("matrix first cycle no carry", K::Matrix, matrix, m, 20, 4, Blue);
        row("matrix carried over the cycle", K::Matrix, matrix, m, 620, 4, argb(255, 77, 77, 255));
        // Without extent or columns every LED shows the background.
        row("matrix no depth", K::Matrix, matrix, field(QRect(0, 0, 600, 0)), 0, 0, Blue);
        row("matrix no width", K::Matrix, params({Qt::white, Qt::blue}, Dir::Right), field(QRect(0, 0, 0, 100)), 0,
            0, Blue);
        row("matrix zero columns", K::Matrix, matrix, field(QRect(0, 0, 600, 100), 0), 0, 0, Blue);
        row("matrix negative columns", K::Matrix, matrix, field(QRect(0, 0, 600, 100), -10), 50, 0, Blue);
        row("matrix inverted rect", K::Matrix, matrix, field(QRect(QPoint(0, 100), QPoint(600, 0))), 0, 0, Blue);
    }
    void rendersKnownColours()
    {
        QFETCH(EffectKind, kind);
        QFETCH(LightingParams, p);
        QFETCH(FrameParams, frame);
        QFETCH(quint64, time);
        QFETCH(int, led);
        QFETCH(uint, expected);

        QVERIFY(isValidParams(kind, p));
        const auto effect = makeEffect(kind, p);
        const QBitArray assignment = frame.ledPositions.size() == 4 ? SmallAssignment : allOf(frame.ledPositions.size());
        const QList<QColor> colors = effect->render(time, frame, assignment);
        QCOMPARE(colors.size(), frame.ledPositions.size());
        QCOMPARE(hexOf(colors[led].rgba()), hexOf(QRgb(expected)));
        // Outside the assignment every effect is fully transparent, at any time.
        for (qsizetype i = 0; i < assignment.size(); ++i) {
            if (!assignment.testBit(i))
                QCOMPARE(colors[i].rgba(), QRgb(0));
        }
    }

    void emptyAssignmentIsTransparent()
    {
        const FrameParams frame = field();
        for (const EffectKind kind : {EffectKind::Static, EffectKind::Breathing, EffectKind::ColorWave,
                                      EffectKind::Tornado, EffectKind::Reactive, EffectKind::Matrix}) {
            const auto effect = makeEffect(kind, repairedParams(kind, params({Qt::red, Qt::blue}, Dir::Up)));
            const QList<QColor> colors = effect->render(777, frame, QBitArray(frame.ledPositions.size()));
            for (const QColor &c : colors)
                QCOMPARE(c, QColor::fromRgba(0));
        }
    }

    void brokenParametersEndTheProcess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("static two colours") << "staticTwoColours" << "Invalid color size 2";
        QTest::newRow("static transition") << "staticWithTransition" << "p.colorTransition.isEmpty()";
        QTest::newRow("speed 0") << "breathingSpeed0" << "Invalid speed 0";
        QTest::newRow("speed 101") << "breathingSpeed101" << "Invalid speed 101";
        QTest::newRow("brightness 101") << "breathingBrightness101" << "Invalid brightness 101";
        QTest::newRow("wave clockwise") << "waveClockwise" << "Invalid direction 5";
        QTest::newRow("wave unknown") << "waveUnknown" << "Invalid direction 0";
        QTest::newRow("wave speed wording") << "waveSpeed" << "speed >= MinSpeed && speed <= MaxSpeed";
        QTest::newRow("tornado three") << "tornadoThreeColours" << "Invalid colors. colorsCount: 3 pointsCount: 0";
        QTest::newRow("reactive three") << "reactiveThreeColours" << "Invalid colors. colorsCount: 3";
        QTest::newRow("matrix one") << "matrixOneColour" << "Invalid colors. colorsCount: 1 pointsCount: 0";
        QTest::newRow("matrix clockwise") << "matrixClockwise" << "Invalid direction 5";
        QTest::newRow("short presses") << "reactiveShortPresses" << "ledsCount == params.keyPressTime.size()";
        QTest::newRow("assignment") << "assignmentLength" << "ledsCount == assignment.size()";
    }
    void brokenParametersEndTheProcess()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString output;
        QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
    }

    // Every set stored or imported data can carry is either accepted or
    // repaired into one the effect renders.
    void validatesAndRepairsParameters_data()
    {
        QTest::addColumn<EffectKind>("kind");
        QTest::addColumn<LightingParams>("input");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<LightingParams>("repaired");
        using K = EffectKind;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const auto row = [](const char *name, K kind, const LightingParams &in, bool valid, const LightingParams &out) {
            QTest::newRow(name) << kind << in << valid << out;
        };
        row("static ok, speed unused", K::Static, params({Qt::red}, 0, 0, 0), true, params({Qt::red}, 0, 0, 0));
        row("static black fallback", K::Static, params({Qt::black}, Dir::Unknown, 0, 0), true,
            params({Qt::black}, Dir::Unknown, 0, 0));
        row("static two colours", K::Static, params({Qt::red, Qt::blue}), false, params({Qt::red}));
        row("static no colour", K::Static, params({}), false, params({Qt::black}));
        row("static gradient", K::Static, params({}, 0, 1, 100, {{Qt::blue, 0.0}, {Qt::red, 1.0}}), false,
            params({Qt::blue}, 0, 1));
        row("brightness above", K::Breathing, params({Qt::red}, 0, 50, 250), false, params({Qt::red}, 0, 50, 100));
        row("brightness below", K::Tornado, params({Qt::red}, 0, 50, -3), false, params({Qt::red}, 0, 50, 0));
        row("speed 0", K::Reactive, params({Qt::red}, 0, 0), false, params({Qt::red}, 0, 1));
        row("speed huge", K::Breathing, params({Qt::red}, 0, 1000000), false, params({Qt::red}, 0, 100));
        row("three colours", K::Reactive, params({Qt::red, Qt::green, Qt::blue}), false,
            params({Qt::red, Qt::green}));
        row("no colours", K::Tornado, params({}), false, params({Qt::black}));
        row("gradient instead of colours", K::Tornado, params({}, 0, 100, 100, {{Qt::red, 0.0}, {Qt::blue, 1.0}}),
            true, params({}, 0, 100, 100, {{Qt::red, 0.0}, {Qt::blue, 1.0}}));
        row("gradient out of order", K::ColorWave,
            params({}, Dir::Up, 100, 100, {{Qt::blue, 1.0}, {Qt::red, 0.0}}), false,
            params({}, Dir::Up, 100, 100, {{Qt::red, 0.0}, {Qt::blue, 1.0}}));
        row("gradient beyond range", K::Breathing,
            params({Qt::red}, 0, 100, 100, {{Qt::red, -0.5}, {Qt::blue, 3.0}}), false,
            params({Qt::red}, 0, 100, 100, {{Qt::red, 0.0}, {Qt::blue, 1.0}}));
        row("gradient of nothing but nan", K::Breathing, params({Qt::red}, 0, 100, 100, {{Qt::red, nan}}), false,
            params({Qt::red}));
        row("invalid colour", K::Reactive, params({QColor(), Qt::blue}), false, params({Qt::black, Qt::blue}));
        row("wave unknown direction", K::ColorWave, params({Qt::red}, Dir::Unknown), false,
            params({Qt::red}, Dir::Right));
        row("wave clockwise", K::ColorWave, params({Qt::red}, Dir::Clockwise), false, params({Qt::red}, Dir::Right));
        row("wave out of range direction", K::ColorWave, params({Qt::red}, 42), false,
            params({Qt::red}, Dir::Right));
        row("tornado any direction", K::Tornado, params({Qt::red}, 42), true, params({Qt::red}, 42));
        row("matrix one colour", K::Matrix, params({Qt::red}, Dir::Down), false,
            params({Qt::red, Qt::black}, Dir::Down));
        row("matrix counterclockwise", K::Matrix, params({Qt::red, Qt::blue}, Dir::Counterclockwise), false,
            params({Qt::red, Qt::blue}, Dir::Down));
        row("matrix gradient", K::Matrix, params({}, Dir::Up, 100, 100, {{Qt::red, 0.0}}), true,
            params({}, Dir::Up, 100, 100, {{Qt::red, 0.0}}));
    }
    void validatesAndRepairsParameters()
    {
        QFETCH(EffectKind, kind);
        QFETCH(LightingParams, input);
        QFETCH(bool, valid);
        QFETCH(LightingParams, repaired);

        QCOMPARE(isValidParams(kind, input), valid);
        const LightingParams actual = repairedParams(kind, input);
        QCOMPARE(actual.colors, repaired.colors);
        QCOMPARE(actual.colorTransition, repaired.colorTransition);
        QCOMPARE(actual.direction, repaired.direction);
        QCOMPARE(actual.speed, repaired.speed);
        QCOMPARE(actual.brightness, repaired.brightness);
        QVERIFY(isValidParams(kind, actual));
        // What the check accepts, the effect takes and renders.
        const FrameParams frame = field();
        for (const quint64 time : {quint64(0), quint64(333), quint64(99999)})
            QCOMPARE(makeEffect(kind, actual)->render(time, frame, allOf(5)).size(), 5);
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestLightingEffects, deathCases)

#include "tst_lightingeffects.moc"
