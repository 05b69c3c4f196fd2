// The lighting record conversions both ways, as tables.

#include "common/LogCapture.h"
#include "devices/adapters/TandemLightingConversion.h"

#include <QTest>

using namespace DeviceProtocol::Lightings;
using namespace TandemLightingConversion;
using Tandem::LightingColor;
using Tandem::LightingLayerConfig;
using Key = DeviceKey::Id;

using Mapping = QHash<Key, int>;

namespace {

LightingLayer layer(LightingEffect effect, LayerColor color, LightingDirection direction, int speed, int brightness)
{
    LightingLayer result;
    result.effect = effect;
    result.color = std::move(color);
    result.direction = direction;
    result.speed = speed;
    result.brightness = brightness;
    return result;
}

LightingLayerConfig config(TD_Lightings_Effect effect, int direction, int brightness, int speed,
                           Tandem::LightingLayerColors colors = LightingColor {255, 0, 0})
{
    return {effect, TD_Lightings_Direction(direction), uint8_t(brightness), uint8_t(speed), std::move(colors)};
}

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

int identity(int value)
{
    return value;
}

int merlin(int value)
{
    return value * 100 / 255;
}

} // namespace

class TandemLightingConversionTest : public QObject
{
    Q_OBJECT

private slots:
    void toDevice_data();
    void toDevice();
    void fromDevice_data();
    void fromDevice();
    void masks_data();
    void masks();
    void maskBitWithoutKey();
    void modes();
    void frames();
};

void TandemLightingConversionTest::toDevice_data()
{
    QTest::addColumn<LightingLayer>("layer");
    QTest::addColumn<LightingLayerConfig>("expected");

    QTest::newRow("static ignores its direction")
        << layer(LightingEffect::Static, Red, LightingDirection::Left, 0, 80) << config(TD_Lightings_Effect_Static, 0, 80, 0);
    QTest::newRow("breathing ignores its direction")
        << layer(LightingEffect::Breathing, Red, LightingDirection::Right, 40, 100)
        << config(TD_Lightings_Effect_Breathing, 0, 100, 40);
    QTest::newRow("colour wave right")
        << layer(LightingEffect::ColorWave, Red, LightingDirection::Right, 50, 60)
        << config(TD_Lightings_Effect_ColorWave, TD_Lightings_Direction_Right, 60, 50);
    QTest::newRow("tornado counterclockwise, dual")
        << layer(LightingEffect::Tornado, Dual {Red, Blue}, LightingDirection::Counterclockwise, 10, 20)
        << config(TD_Lightings_Effect_Tornado, TD_Lightings_Direction_Counterclockwise, 20, 10,
                  std::make_pair(LightingColor {255, 0, 0}, LightingColor {0, 0, 255}));
    QTest::newRow("matrix, gradient positions truncated")
        << layer(LightingEffect::Matrix, Gradient {{Red, 0.255}, {Blue, 0.999}}, LightingDirection::Down, 100, 100)
        << config(TD_Lightings_Effect_Matrix, TD_Lightings_Direction_Down, 100, 100,
                  QList<Tandem::LightingGradientStop> {{{255, 0, 0}, 25}, {{0, 0, 255}, 99}});
    // Each percentage read back from a device, or from a web document, as a
    // fraction goes out as the same percentage.
    QTest::newRow("gradient positions of whole percentages")
        << layer(LightingEffect::Matrix, Gradient {{Red, 29 / 100.0}, {Blue, 57 / 100.0}, {Red, 58 / 100.0}},
                 LightingDirection::Down, 100, 100)
        << config(TD_Lightings_Effect_Matrix, TD_Lightings_Direction_Down, 100, 100,
                  QList<Tandem::LightingGradientStop> {{{255, 0, 0}, 29}, {{0, 0, 255}, 57}, {{255, 0, 0}, 58}});
    QTest::newRow("alpha dropped") << layer(LightingEffect::Reactive, QColor(1, 2, 3, 4), LightingDirection::Unknown, 5, 6)
                                   << config(TD_Lightings_Effect_Reactive, 0, 6, 5, LightingColor {1, 2, 3});
}

void TandemLightingConversionTest::toDevice()
{
    QFETCH(LightingLayer, layer);
    QFETCH(LightingLayerConfig, expected);
    QVERIFY(toLayerConfig(layer, identity) == expected);
}

void TandemLightingConversionTest::fromDevice_data()
{
    QTest::addColumn<LightingLayerConfig>("config");
    QTest::addColumn<bool>("merlinBrightness");
    QTest::addColumn<LightingLayer>("expected");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("ripple is static, speed repaired")
        << config(TD_Lightings_Effect_Ripple, 3, 80, 40) << false
        << layer(LightingEffect::Static, Red, LightingDirection::Unknown, 0, 80)
        << QStringList {"Invalid effect: 7", "Device returns invalid speed 40 for Static"};
    QTest::newRow("ripple on a mapped brightness")
        << config(TD_Lightings_Effect_Ripple, 3, 80, 40) << true
        << layer(LightingEffect::Static, Red, LightingDirection::Unknown, 0, 31)
        << QStringList {"Invalid effect: 7", "Device returns invalid speed 40 for Static"};
    QTest::newRow("colour wave clockwise")
        << config(TD_Lightings_Effect_ColorWave, TD_Lightings_Direction_Clockwise, 50, 50) << false
        << layer(LightingEffect::ColorWave, Red, LightingDirection::Right, 50, 50)
        << QStringList {"Device returns invalid direction Clockwise for ColorWave"};
    QTest::newRow("colour wave unknown byte")
        << config(TD_Lightings_Effect_ColorWave, 9, 50, 50) << false
        << layer(LightingEffect::ColorWave, Red, LightingDirection::Right, 50, 50)
        << QStringList {"Invalid direction: 9", "Device returns invalid direction Unknown for ColorWave"};
    QTest::newRow("tornado speed 0") << config(TD_Lightings_Effect_Tornado, TD_Lightings_Direction_Clockwise, 50, 0)
                                     << false << layer(LightingEffect::Tornado, Red, LightingDirection::Clockwise, 50, 50)
                                     << QStringList {"Device returns invalid speed 0 for Tornado"};
    QTest::newRow("tornado speed 101") << config(TD_Lightings_Effect_Tornado, TD_Lightings_Direction_Clockwise, 50, 101)
                                       << false << layer(LightingEffect::Tornado, Red, LightingDirection::Clockwise, 50, 50)
                                       << QStringList {"Device returns invalid speed 101 for Tornado"};
    QTest::newRow("matrix up, merlin 255")
        << config(TD_Lightings_Effect_Matrix, TD_Lightings_Direction_Up, 255, 10) << true
        << layer(LightingEffect::Matrix, Red, LightingDirection::Up, 10, 100) << QStringList {};
    QTest::newRow("breathing ignores the direction byte")
        << config(TD_Lightings_Effect_Breathing, 5, 128, 10) << true
        << layer(LightingEffect::Breathing, Red, LightingDirection::Unknown, 10, 50) << QStringList {};
    QTest::newRow("gradient stops")
        << config(TD_Lightings_Effect_Static, 0, 100, 0,
                  QList<Tandem::LightingGradientStop> {{{255, 0, 0}, 25}, {{0, 0, 255}, 100}})
        << false << layer(LightingEffect::Static, Gradient {{Red, 0.25}, {Blue, 1.0}}, LightingDirection::Unknown, 0, 100)
        << QStringList {};
    QTest::newRow("dual stays dual")
        << config(TD_Lightings_Effect_Reactive, 0, 1, 1, std::make_pair(LightingColor {0, 0, 255}, LightingColor {255, 0, 0}))
        << true << layer(LightingEffect::Reactive, Dual {Blue, Red}, LightingDirection::Unknown, 1, 0) << QStringList {};
}

void TandemLightingConversionTest::fromDevice()
{
    QFETCH(LightingLayerConfig, config);
    QFETCH(bool, merlinBrightness);
    QFETCH(LightingLayer, expected);
    QFETCH(QStringList, warnings);

    LogCapture log("tandem_protocol.lightings");
    const LightingLayer got = fromLayerConfig(config, merlinBrightness ? merlin : identity);
    QVERIFY2(got == expected, qPrintable(layerText(got)));
    QCOMPARE(log.messages(), warnings);
}

void TandemLightingConversionTest::masks_data()
{
    QTest::addColumn<Mapping>("mapping");
    QTest::addColumn<int>("maxLedIndex");
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QByteArray>("mask");

    const QHash<Key, int> edges {{Key::Key_A, 0}, {Key::Key_B, 15}};
    QTest::newRow("first and sixteenth LED") << edges << 15 << QList<Key> {Key::Key_A, Key::Key_B}
                                             << QByteArray::fromHex("0180");
    QTest::newRow("23 gives three bytes") << edges << 23 << QList<Key> {Key::Key_A} << QByteArray::fromHex("010000");
    QTest::newRow("24 gives four bytes") << edges << 24 << QList<Key> {} << QByteArray::fromHex("00000000");
}

void TandemLightingConversionTest::masks()
{
    QFETCH(Mapping, mapping);
    QFETCH(int, maxLedIndex);
    QFETCH(QList<Key>, keys);
    QFETCH(QByteArray, mask);
    QCOMPARE(keysToMask(keys, mapping, maxLedIndex), mask);
    QVERIFY(maskToKeys(mask, mapping) == keys);
}

void TandemLightingConversionTest::maskBitWithoutKey()
{
    const QHash<Key, int> mapping {{Key::Key_A, 0}, {Key::Key_C, -1}};
    LogCapture log("tandem_protocol.lightings");
    QCOMPARE(keysToMask({Key::Key_C, Key::Key_B, Key::Key_A}, mapping, 7), QByteArray::fromHex("01"));
    QVERIFY(maskToKeys(QByteArray::fromHex("05"), mapping) == QList<Key> {Key::Key_A});
    QCOMPARE(log.messages(), (QStringList {"Cannot find index for DeviceKey::Id::Key_C",
                                           "Cannot find index for DeviceKey::Id::Key_B", "Cannot find key for 2"}));
}

void TandemLightingConversionTest::modes()
{
    QCOMPARE(toTandemMode(LightingMode::Off), TD_Lightings_Mode_Disabled);
    QCOMPARE(toTandemMode(LightingMode::General), TD_Lightings_Mode_Global);
    QCOMPARE(toTandemMode(LightingMode::Custom), TD_Lightings_Mode_Realtime);
    QCOMPARE(toTandemMode(LightingMode::DynamicLighting), TD_Lightings_Mode_Disabled);
    QCOMPARE(fromTandemMode(TD_Lightings_Mode_Disabled), LightingMode::Off);
    QCOMPARE(fromTandemMode(TD_Lightings_Mode_Global), LightingMode::General);
    QCOMPARE(fromTandemMode(TD_Lightings_Mode_Realtime), LightingMode::Custom);
    QVERIFY(!fromTandemMode(TD_Lightings_Mode_Custom));
    QVERIFY(!fromTandemMode(TD_Lightings_Mode(7)));
}

void TandemLightingConversionTest::frames()
{
    const QHash<Key, int> mapping {{Key::Key_A, 3}, {Key::Key_B, 300}, {Key::Key_C, -1}};
    const Frame frame {{Key::Key_A, Red}, {Key::Key_B, Blue}, {Key::Key_C, Red}};
    const auto all = frameToCommands(frame, {}, mapping);
    QCOMPARE(all.size(), 3);
    QVERIFY(all.contains(Tandem::LightingRealtimeCommand(Tandem::SingleLedCommand {3, {255, 0, 0}})));
    QVERIFY(all.contains(Tandem::LightingRealtimeCommand(Tandem::SingleLedCommand {300, {0, 0, 255}})));
    QVERIFY(all.last() == Tandem::LightingRealtimeCommand(Tandem::CommitCommand {}));

    QVERIFY(frameToCommands(frame, frame, mapping).isEmpty());
    const Frame changed {{Key::Key_A, Blue}, {Key::Key_B, Blue}};
    QVERIFY(frameToCommands(changed, frame, mapping)
            == (QList<Tandem::LightingRealtimeCommand> {Tandem::SingleLedCommand {3, {0, 0, 255}}, Tandem::CommitCommand {}}));
}

QTEST_GUILESS_MAIN(TandemLightingConversionTest)
#include "tst_tandemlightingconversion.moc"
