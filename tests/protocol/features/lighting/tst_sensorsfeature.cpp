// Sensors feature end to end against the emulated keyboard's sensors, the
// values parser, and the scripted device for what the emulator never answers.

#include "LightingBench.h"

#include "protocol/features/SensorsFeature.h"

using namespace Tandem;
using namespace LightingBench;

namespace {

struct Stack : EmulatedStack
{
    Stack()
        : EmulatedStack(richKeyboard())
    {
    }
    SensorsFeature *sensors() const { return facade->sensorsFeature(); }
};

using Values = QHash<quint8, Numeric>;

} // namespace

class TestSensorsFeature : public QObject
{
    Q_OBJECT

private slots:
    void descriptionsValuesAndConfiguration()
    {
        Stack stack;
        QVERIFY(stack.opened);
        SensorsFeature *sensors = stack.sensors();
        QCOMPARE(resultOf(sensors->getInfo()), (SensorsInfo{3, hex("05")}));
        QCOMPARE(resultOf(sensors->getSensorInfo(0)), (SensorInfo{TD_Sensors_SensorType_Temperature, TD_NumericType_Int16, -1}));
        QCOMPARE(resultOf(sensors->getSensorValue(0)), Numeric(hex("1500")));
        QCOMPARE(failedStatus(sensors->getSensorValue(1)), TD_Status_InvalidParameter);

        Recorder<TD_SessionId, Index, SensorConfig> configs(sensors, &SensorsFeature::sensorConfigChanged);
        const SensorConfig config{TD_Sensors_UpdatesRate_Throttled, 500};
        QVERIFY(succeeds(sensors->setSensorConfig(2, config)));
        QCOMPARE(resultOf(sensors->getSensorConfig(2)), config);
        QVERIFY(configs.waitForCount(1));
        QCOMPARE(configs.calls.constFirst(), std::make_tuple(stack.sessionId(), Index(2), config));
    }

    // The value the device reports reaches the signal, and the parser built
    // from the sensors' own descriptions gives it back typed.
    void postedValueReachesTheSignalTyped_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("value");
        QTest::newRow("temperature") << 0 << -12.0;
        QTest::newRow("voltage") << 2 << 3.25;
    }
    void postedValueReachesTheSignalTyped()
    {
        QFETCH(int, index);
        QFETCH(double, value);
        Stack stack;
        SensorsFeature *sensors = stack.sensors();
        QHash<quint8, TD_NumericType> types;
        for (quint8 i : {0, 2})
            types.insert(i, resultOf(sensors->getSensorInfo(i)).valueType);
        Recorder<QByteArray> changes(sensors, &SensorsFeature::sensorsValuesChanged);

        stack.emulation()->emulateSensorValue(quint8(index), types.value(quint8(index)), value);
        QVERIFY(changes.waitForCount(1));
        SensorsValuesParser parser(types);
        const Values values = parser.parse(std::get<0>(changes.calls.constFirst()));
        QCOMPARE(values.keys(), QList<quint8>{quint8(index)});
        const NumericValue typed = values.value(quint8(index)).decode(types.value(quint8(index)));
        if (index == 0)
            QCOMPARE(std::get<qint16>(typed), qint16(value));
        else
            QCOMPARE(std::get<float>(typed), float(value));
        QCOMPARE(resultOf(sensors->getSensorValue(quint8(index))), values.value(quint8(index)));
    }

    void parser_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("warning");
        QTest::newRow("two sensors") << hex("0034120107") << Values{{0, Numeric(hex("3412"))}, {1, Numeric(hex("07"))}}
                                     << "";
        QTest::newRow("unknown index") << hex("003412050107") << Values{{0, Numeric(hex("3412"))}}
                                       << "tandem.sensors: Unknown sensor index: 5";
        QTest::newRow("value cut") << hex("0034") << Values{}
                                   << "tandem.sensors: Invalid payload size. Cannot parse value for index: 0";
        QTest::newRow("later value wins") << hex("01070108") << Values{{1, Numeric(hex("08"))}} << "";
        QTest::newRow("empty") << QByteArray() << Values{} << "";
        // A type without a size would read the next index as a value of none.
        QTest::newRow("type without a size") << hex("0107" "09" "003412")
                                             << Values{{1, Numeric(hex("07"))}}
                                             << "tandem.sensors: Unknown numeric type 12 for sensor index: 9";
    }
    void parser()
    {
        QFETCH(QByteArray, payload);
        QFETCH(Values, values);
        QFETCH(QString, warning);
        LogCapture log({QStringLiteral("tandem.sensors")});
        SensorsValuesParser parser({{0, TD_NumericType_UInt16}, {1, TD_NumericType_UInt8}, {9, TD_NumericType(12)}});
        QCOMPARE(parser.parse(payload), values);
        QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList(warning));
        // The parser is ready for the next payload, also after a warning.
        QCOMPARE(parser.parse(hex("0107")), (Values{{1, Numeric(hex("07"))}}));
        parser.setTypes({{1, TD_NumericType_UInt16}});
        QCOMPARE(parser.parse(hex("010700")), (Values{{1, Numeric(hex("0700"))}}));
    }

    void replyParsing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("info, empty") << 1 << QByteArray() << "InvalidPacketSize{}";
        QTest::newRow("info, no slots") << 1 << hex("00") << "SensorsInfo{0;}";
        QTest::newRow("info, mask short") << 1 << hex("0901") << "SensorsInfo{9;}";
        QTest::newRow("info, extra bytes") << 1 << hex("08010203") << "SensorsInfo{8;01}";
        QTest::newRow("info, two bytes") << 1 << hex("09ff01") << "SensorsInfo{9;ff01}";
        QTest::newRow("sensor, two bytes") << 2 << hex("0203") << "InvalidPacketSize{}";
        QTest::newRow("sensor") << 2 << hex("0203ff") << "SensorInfo{Temperature;Int16;-1}";
        QTest::newRow("config") << 4 << hex("02f401") << "SensorConfig{500;2}";
        QTest::newRow("config, two bytes") << 4 << hex("02f4") << "InvalidPacketSize{}";
        QTest::newRow("value, any length") << 3 << hex("010203") << "Numeric{0x010203}";
    }
    void replyParsing()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        ScriptedStack scripted;
        scripted.answer(reply);
        SensorsFeature *sensors = scripted.facade->sensorsFeature();
        QString text;
        switch (command) {
        case 1: text = outcome(sensors->getInfo()); break;
        case 2: text = outcome(sensors->getSensorInfo(1)); break;
        case 3: text = outcome(sensors->getSensorValue(1)); break;
        case 4: text = outcome(sensors->getSensorConfig(1)); break;
        }
        QCOMPARE(text, result);
    }

    void setConfigSendsFourBytes()
    {
        ScriptedStack scripted;
        scripted.answer(hex("ee"));
        QVERIFY(succeeds(scripted.facade->sensorsFeature()->setSensorConfig(3, {TD_Sensors_UpdatesRate_Throttled, 500})));
        QCOMPARE(scripted.device->lastRequest().commandId, TD_CommandId(5));
        QCOMPARE(scripted.lastParams(), hex("0302f401"));
    }

    void notifications()
    {
        ScriptedStack scripted;
        SensorsFeature *sensors = scripted.facade->sensorsFeature();
        LogCapture log({QStringLiteral("tandem.sensors")});
        Recorder<QByteArray> values(sensors, &SensorsFeature::sensorsValuesChanged);
        Recorder<TD_SessionId, Index, SensorConfig> configs(sensors, &SensorsFeature::sensorConfigChanged);

        scripted.notify(TD_FeatureId_Sensors, 2, QByteArray());
        scripted.notify(TD_FeatureId_Sensors, 3, hex("01020200"));
        scripted.notify(TD_FeatureId_Sensors, 4, hex("00"));
        scripted.notify(TD_FeatureId_Sensors, 2, hex("00341201"));
        scripted.notify(TD_FeatureId_Sensors, 3, hex("0102020a00"));
        QVERIFY(configs.waitForCount(1));
        QCOMPARE(values.calls, QList<std::tuple<QByteArray>>{std::make_tuple(hex("00341201"))});
        QCOMPARE(configs.calls.constFirst(),
                 std::make_tuple(TD_SessionId(1), Index(2), SensorConfig{TD_Sensors_UpdatesRate_Throttled, 10}));
        QCOMPARE(log.warnings(),
                 QStringList({"tandem.sensors: Invalid payload for SensorValueChanged notification",
                              "tandem.sensors: Notification \"SensorConfigChanged\" parsing failed: InvalidPacketSize{}",
                              "tandem.sensors: Invalid notification id 4"}));
    }
};

QTEST_GUILESS_MAIN(TestSensorsFeature)
#include "tst_sensorsfeature.moc"
