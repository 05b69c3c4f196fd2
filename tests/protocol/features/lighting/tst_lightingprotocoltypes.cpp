// Wire forms and texts of the lighting and ARGB value types.

#include "LightingBench.h"

#include "protocol/features/ArgbProtocolTypes.h"
#include "protocol/features/LightingProtocolTypes.h"
#include "protocol/values/ValueExceptions.h"

using namespace Tandem;
using namespace LightingBench;

namespace {

template <typename T>
QByteArray written(const T &value)
{
    PayloadWriter writer;
    writer << value;
    return writer.data();
}

// The value read from `bytes` and the bytes left, or the exception's text.
template <typename Read>
QString readOutcome(const QByteArray &bytes, Read read)
{
    PayloadReader reader(bytes);
    try {
        const auto value = read(reader);
        return printed(value) + QStringLiteral(" +%1").arg(reader.bytesAvailable());
    } catch (const BaseException &error) {
        return QString::fromLatin1(error.what());
    }
}

LightingColor rgb(int r, int g, int b)
{
    return LightingColor{uint8_t(r), uint8_t(g), uint8_t(b)};
}

ArgbDevice::Color argb(int r, int g, int b)
{
    return ArgbDevice::Color{uint8_t(r), uint8_t(g), uint8_t(b)};
}

} // namespace

class TestLightingProtocolTypes : public QObject
{
    Q_OBJECT

private slots:
    void layerConfigReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("result");
        QTest::newRow("no colour tag") << hex("03025032") << "InvalidPacketSize{}";
        QTest::newRow("colour cut") << hex("0302503200ff00") << "InvalidPacketSize{}";
        QTest::newRow("one colour, a byte left")
            << hex("0302503200ff0000ee") << "LightingLayerConfig{Breathing; Left; brightness: 80%; speed: 50%; {R:ff;G:00;B:00}} +1";
        QTest::newRow("two colours") << hex("0000640001ff00000000ff")
                                     << "LightingLayerConfig{Static; Up; brightness: 100%; speed: 0%; "
                                        "std::pair({R:ff;G:00;B:00},{R:00;G:00;B:ff})} +0";
        QTest::newRow("gradient") << hex("01036432" "0202ff00000000 00ff64")
                                  << "LightingLayerConfig{ColorWave; Right; brightness: 100%; speed: 50%; "
                                     "QList({R:FF;G:00;B:00;  0%}, {R:00;G:00;B:FF;100%})} +0";
        QTest::newRow("gradient cut") << hex("01036432" "0202ff000000") << "InvalidPacketSize{}";
        QTest::newRow("empty gradient") << hex("0603010202" "00")
                                        << "LightingLayerConfig{Off; Right; brightness: 1%; speed: 2%; QList()} +0";
        QTest::newRow("unknown tag") << hex("0700000003ffffff")
                                     << "LightingLayerConfig{Ripple; Up; brightness: 0%; speed: 0%; {R:00;G:00;B:00}} +3";
        QTest::newRow("unlisted effect") << hex("c8090000" "00010203")
                                         << "LightingLayerConfig{TD_Lightings_Effect_Unknown_200; "
                                            "TD_Lightings_Direction_Unknown_9; brightness: 0%; speed: 0%; {R:01;G:02;B:03}} +0";
    }
    void layerConfigReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, result);
        QCOMPARE(readOutcome(bytes, readLightingLayerConfig), result);
    }

    void layerConfigRoundTrip()
    {
        for (const QByteArray &bytes : {hex("0302503200ff0000"), hex("c8090000" "00010203"), hex("0000640001ff00000000ff"),
                                        hex("0603010202" "00")}) {
            PayloadReader reader(bytes);
            QCOMPARE(written(readLightingLayerConfig(reader)), bytes);
        }
        QCOMPARE(written(LightingLayerColors(QList<LightingGradientStop>{{rgb(255, 0, 0), 0}, {rgb(0, 0, 255), 100}})),
                 hex("0202ff00000000" "00ff64"));
    }

    void layoutMaskAndNameReading_data()
    {
        QTest::addColumn<int>("kind"); // 0 layout, 1 mask, 2 name
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("result");
        QTest::newRow("layout, short") << 0 << hex("0201") << "InvalidPacketSize{}";
        QTest::newRow("layout, empty") << 0 << hex("00") << "QList() +0";
        QTest::newRow("mask, short") << 1 << hex("03aabb") << "InvalidPacketSize{}";
        QTest::newRow("mask, empty") << 1 << hex("00") << " +0";
        QTest::newRow("name, two bytes of UTF-8") << 2 << hex("02c3ab00") << "\xC3\xAB +1";
    }
    void layoutMaskAndNameReading()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, result);
        QString text;
        if (kind == 0)
            text = readOutcome(bytes, readLightingLayersLayout);
        else if (kind == 1)
            text = readOutcome(bytes, [](PayloadReader &reader) { return QString::fromLatin1(readLightingLayerMask(reader).toHex()); });
        else
            text = readOutcome(bytes, [](PayloadReader &reader) { return readLightingLayerName(reader); });
        QCOMPARE(text.remove(QLatin1Char('"')), result);
    }

    void realtimeCommands_data()
    {
        QTest::addColumn<LightingRealtimeCommand>("command");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("commit") << LightingRealtimeCommand(CommitCommand{}) << hex("00") << "Commit{}";
        QTest::newRow("range of colours")
            << LightingRealtimeCommand(RangeIndividualColorsCommand{300, {rgb(1, 2, 3), rgb(4, 5, 6)}})
            << hex("012c0102010203040506")
            << "RangeIndividualColors{firstLedId:300; ledsCount:2; colors:{R:01;G:02;B:03},{R:04;G:05;B:06}}";
        QTest::newRow("empty range") << LightingRealtimeCommand(RangeIndividualColorsCommand{7, {}}) << hex("01070000")
                                     << "RangeIndividualColors{firstLedId:7; ledsCount:0; colors:}";
        QTest::newRow("range in one colour") << LightingRealtimeCommand(RangeSingleColorCommand{10, 20, rgb(0, 255, 0)})
                                             << hex("020a001400ff00")
                                             << "RangeSingleColor{firstLedId:10; ledsCount:20; color:{R:00;G:ff;B:00}}";
        QTest::newRow("single LED") << LightingRealtimeCommand(SingleLedCommand{5, rgb(255, 0, 128)})
                                    << hex("030500ff0080") << "SingleLed{ledId:5; color:{R:ff;G:00;B:80}}";
    }
    void realtimeCommands()
    {
        QFETCH(LightingRealtimeCommand, command);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(written(command), bytes);
        QCOMPARE(encodedSize(command), int(bytes.size()));
        QCOMPARE(printed(command), text);
    }

    void countsTheirByteCannotHoldAreRefused()
    {
        PayloadWriter writer;
        QVERIFY_THROWS_EXCEPTION(ValueTooLong, writer << LightingRealtimeCommand(RangeIndividualColorsCommand{
                                                   0, QList<LightingColor>(256)}));
        LightingLayerConfig config;
        config.colors = QList<LightingGradientStop>(256);
        QVERIFY_THROWS_EXCEPTION(ValueTooLong, writer << config);
        QVERIFY(writer.data().isEmpty());
    }

    void lightingTexts()
    {
        QCOMPARE(toString(rgb(255, 128, 0)), QStringLiteral("{R:ff;G:80;B:00}"));
        QCOMPARE(printed(LightingGradientStop{rgb(255, 128, 0), 5}), QStringLiteral("\"{R:FF;G:80;B:00;  5%}\""));
        QCOMPARE(printed(TD_Lightings_Mode(4)), QStringLiteral("\"TD_Lightings_Mode_Unknown_4\""));
        QCOMPARE(toString(TD_Lightings_Effect(6)), QStringLiteral("Off"));
        QCOMPARE(toString(TD_Lightings_Effect(7)), QStringLiteral("Ripple"));
    }

    void argbReading_data()
    {
        QTest::addColumn<int>("kind"); // 0 config, 1 effect
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("result");
        QTest::newRow("config without order") << 0 << hex("3c00") << "InvalidPacketSize{}";
        QTest::newRow("config, a byte left") << 0 << hex("3c0002ff") << "ChannelConfig{60;GRB} +1";
        QTest::newRow("config, unlisted order") << 0 << hex("010007") << "ChannelConfig{1;TD_ArgbDevice_ColorComponentsOrder_Unknown_7} +0";
        QTest::newRow("effect without tag") << 1 << hex("00006432") << "InvalidPacketSize{}";
        QTest::newRow("effect, one colour") << 1 << hex("00006432" "00ff0000")
                                            << "ChannelEffect{Static;Up;100;50;Color{{R:ff;G:00;B:00}}} +0";
        QTest::newRow("effect, two colours") << 1 << hex("09050000" "01ff00000000ff")
                                             << "ChannelEffect{TD_ArgbDevice_EffectType_Unknown_9;CounterClockwise;0;0;"
                                                "std::pair(Color{{R:ff;G:00;B:00}},Color{{R:00;G:00;B:ff}})} +0";
        QTest::newRow("effect, gradient") << 1 << hex("01000000" "0202ff00000000" "00ff64")
                                          << "ChannelEffect{ColorWave;Up;0;0;QList({R:FF;G:00;B:00;  0%}, "
                                             "{R:00;G:00;B:FF;100%})} +0";
        QTest::newRow("effect, gradient cut") << 1 << hex("01000000" "0202ff000000") << "InvalidPacketSize{}";
        QTest::newRow("effect, unknown tag") << 1 << hex("01000000" "03ff") << "ChannelEffect{ColorWave;Up;0;0;Color{{R:00;G:00;B:00}}} +1";
    }
    void argbReading()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, result);
        if (kind == 0)
            QCOMPARE(readOutcome(bytes, ArgbDevice::readChannelConfig), result);
        else
            QCOMPARE(readOutcome(bytes, ArgbDevice::readChannelEffect), result);
    }

    void argbInfoMaskCheck_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no channel") << hex("00") << "ArgbDeviceInfo{0;} +0" << "";
        QTest::newRow("mask byte and more") << hex("0807aa") << "ArgbDeviceInfo{8;07} +1" << "";
        QTest::newRow("mask short") << hex("0901") << "ArgbDeviceInfo{9;} +1"
                                    << "tandem.argb_devices: Invalid availability mask size: 1Expected size: 2";
        QTest::newRow("empty") << QByteArray() << "InvalidPacketSize{}" << "";
    }
    void argbInfoMaskCheck()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, result);
        QFETCH(QString, warning);
        LogCapture log({QStringLiteral("tandem.argb_devices")});
        QCOMPARE(readOutcome(bytes, ArgbDevice::readInfo), result);
        QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList(warning));
    }

    void argbWriting()
    {
        using namespace ArgbDevice;
        QCOMPARE(written(ColorUpdateCommand(ArgbDevice::CommitCommand{})), hex("00"));
        QCOMPARE(written(ColorUpdateCommand(ColorCommand{5, argb(255, 0, 128)})), hex("030500ff0080"));
        QCOMPARE(written(ColorUpdateCommand(ColorsCommand{10, {argb(1, 2, 3), argb(4, 5, 6)}})),
                 hex("010a000200010203040506"));
        QCOMPARE(written(ColorUpdateCommand(RangeColorCommand{0, 59, argb(0, 255, 0)})), hex("0200003b0000ff00"));
        QCOMPARE(written(ChannelConfig{60, TD_ArgbDevice_ColorComponentsOrder_GRB}), hex("3c0002"));
        QCOMPARE(written(ChannelEffect{TD_ArgbDevice_EffectType_Static, TD_ArgbDevice_EffectDirection_Up, 1, 2,
                                       QList<GradientStop>{}}),
                 hex("00000102" "0200"));
        for (const ColorUpdateCommand &command :
             {ColorUpdateCommand(ArgbDevice::CommitCommand{}), ColorUpdateCommand(ColorCommand{}),
              ColorUpdateCommand(ColorsCommand{0, QList<Color>(3)}), ColorUpdateCommand(RangeColorCommand{})})
            QCOMPARE(encodedSize(command), int(written(command).size()));
        PayloadWriter writer;
        QVERIFY_THROWS_EXCEPTION(ValueTooLong, writer << ChannelEffect{TD_ArgbDevice_EffectType_Static,
                                                                       TD_ArgbDevice_EffectDirection_Up, 0, 0,
                                                                       QList<GradientStop>(256)});
    }

    void argbTexts()
    {
        using namespace ArgbDevice;
        QCOMPARE(printed(ChannelConfig{60, TD_ArgbDevice_ColorComponentsOrder_GRB}), QStringLiteral("ChannelConfig{60;GRB}"));
        QCOMPARE(printed(Info{3, hex("07")}), QStringLiteral("ArgbDeviceInfo{3;07}"));
        QCOMPARE(printed(ColorUpdateCommand(RangeColorCommand{1, 2, argb(0, 0, 10)})),
                 QStringLiteral("RangeColorsCommand{firstLedId:1; lastLedId:2; color:{R:00;G:00;B:0a}}"));
        QCOMPARE(printed(argb(255, 0, 128)), QStringLiteral("Color{{R:ff;G:00;B:80}}"));
        QCOMPARE(colorUpdateType(ColorUpdateCommand(ColorCommand{})), TD_ArgbDevice_CommandType_SetColor);
    }
};

QTEST_GUILESS_MAIN(TestLightingProtocolTypes)
#include "tst_lightingprotocoltypes.moc"
