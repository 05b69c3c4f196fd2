// Controls feature end to end against the emulated keyboard's controls, and
// against the scripted device for what the emulator never answers.

#include "LightingBench.h"

#include "protocol/features/ControlsFeature.h"
#include "protocol/values/ValueExceptions.h"

using namespace Tandem;
using namespace LightingBench;

namespace {

struct Stack : EmulatedStack
{
    Stack()
        : EmulatedStack(richKeyboard())
        , requests(facade.get())
    {
    }
    ControlsFeature *controls() const { return facade->controlsFeature(); }
    RequestLog requests;
};

QByteArray written(const ControlCurve &curve)
{
    PayloadWriter writer;
    writer << curve;
    return writer.data();
}

} // namespace

class TestControlsFeature : public QObject
{
    Q_OBJECT

private slots:
    void infoAndDescriptions()
    {
        Stack stack;
        QVERIFY(stack.opened);
        const ControlsInfo info = resultOf(stack.controls()->getInfo());
        QCOMPARE(info, (ControlsInfo{3, hex("05")}));
        QVERIFY(info.isControlAvailable(0));
        QVERIFY(!info.isControlAvailable(1));
        QVERIFY(info.isControlAvailable(2));

        const ControlInfo slider = resultOf(stack.controls()->getControlInfo(0));
        QCOMPARE(slider.type, TD_Controls_ControlType_Slider);
        QCOMPARE(slider.valueType, TD_NumericType_UInt16);
        QCOMPARE(std::get<quint16>(slider.secondValue.decode(slider.valueType)), quint16(100));
        const ControlInfo generic = resultOf(stack.controls()->getControlInfo(2));
        QCOMPARE(std::get<float>(generic.secondValue.decode(generic.valueType)), 1.0f);
        QCOMPARE(failedStatus(stack.controls()->getControlInfo(1)), TD_Status_InvalidParameter);
    }

    void valuesConfigurationsAndCurves()
    {
        Stack stack;
        ControlsFeature *controls = stack.controls();
        Recorder<Index, Numeric> values(controls, &ControlsFeature::controlValueChanged);
        Recorder<TD_SessionId, Index, TD_Controls_ControlMode> configs(controls, &ControlsFeature::controlConfigChanged);
        Recorder<TD_SessionId, Index> curves(controls, &ControlsFeature::controlCurveChanged);
        Recorder<TD_SessionId, Index, ControlPID> pids(controls, &ControlsFeature::controlPIDChanged);

        QCOMPARE(resultOf(controls->getControlValue(0)), Numeric()); // nothing written yet
        const Numeric value = Numeric::fromDouble(4660, TD_NumericType_UInt16);
        QVERIFY(succeeds(controls->setControlValue(0, value)));
        QCOMPARE(stack.requests.params(TD_FeatureId_Controls, 4).constFirst(), hex("003412"));
        QCOMPARE(resultOf(controls->getControlValue(0)), value);

        QVERIFY(succeeds(controls->setControlConfig(0, TD_Controls_ControlMode_CurveBased)));
        QCOMPARE(resultOf(controls->getControlConfig(0)), TD_Controls_ControlMode_CurveBased);

        const ControlCurve curve{TD_Controls_InterpolationType_Cubic, 1, 2, {{20, 30}, {60, 100}, {80, 100}}};
        QVERIFY(succeeds(controls->setControlCurve(0, curve)));
        QCOMPARE(resultOf(controls->getControlCurve(0)), curve);

        const ControlPID pid{1.5f, 0.25f, 0};
        QVERIFY(succeeds(controls->setControlPID(2, pid)));
        QCOMPARE(resultOf(controls->getControlPID(2)), pid);

        QVERIFY(values.waitForCount(1) && configs.waitForCount(1) && curves.waitForCount(1) && pids.waitForCount(1));
        QCOMPARE(values.calls.constFirst(), std::make_tuple(Index(0), value));
        QCOMPARE(configs.calls.constFirst(),
                 std::make_tuple(stack.sessionId(), Index(0), TD_Controls_ControlMode_CurveBased));
        QCOMPARE(curves.calls.constFirst(), std::make_tuple(stack.sessionId(), Index(0)));
        QCOMPARE(pids.calls.constFirst(), std::make_tuple(stack.sessionId(), Index(2), pid));
    }

    void curveWireOrders()
    {
        // Set: interpolation before the count; get: the count first.
        QCOMPARE(written(ControlCurve{TD_Controls_InterpolationType_Cubic, 1, 2, {{20, 30}}}),
                 hex("0201" "0000a041" "0000f041" "0102"));
        PayloadReader reader(hex("0200" "0000a041" "0000f041" "00007042" "0000c842" "0506"));
        QCOMPARE(readControlCurve(reader),
                 (ControlCurve{TD_Controls_InterpolationType_Linear, 5, 6, {{20, 30}, {60, 100}}}));
        PayloadWriter writer;
        QVERIFY_THROWS_EXCEPTION(ValueTooLong, writer << ControlCurve{TD_Controls_InterpolationType_Linear, 0, 0,
                                                                      QList<ControlCurve::Point>(256)});
    }

    void replyParsing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("info, empty") << 1 << QByteArray() << "InvalidPacketSize{}";
        QTest::newRow("info, no slots") << 1 << hex("00") << "ControlsInfo{0;}";
        QTest::newRow("info, mask short") << 1 << hex("0901") << "ControlsInfo{9;}";
        QTest::newRow("info, extra byte") << 1 << hex("0305ff") << "ControlsInfo{3;05}";
        QTest::newRow("control, UInt16") << 2 << hex("0302" "4142" "4344") << "ControlInfo{Slider;UInt16;AB;CD}";
        QTest::newRow("control, value cut") << 2 << hex("0302000064") << "InvalidPacketSize{}";
        QTest::newRow("control, unknown type") << 2 << hex("030b") << "ParsingFailed{Unknown numeric type 11}";
        QTest::newRow("control, type 7") << 2 << hex("0007" "4141414141414141" "4242424242424242")
                                         << "ControlInfo{Generic;TD_NumericType_Unknown_7;AAAAAAAA;BBBBBBBB}";
        QTest::newRow("curve, without points") << 7 << hex("00010708") << "ControlCurve{Quadratic;Points[]}";
        QTest::newRow("curve, a point missing") << 7 << hex("0200" "0000a041" "0000f041" "0506") << "InvalidPacketSize{}";
        QTest::newRow("PID, 11 bytes") << 9 << hex("0000803f0000003f000000") << "InvalidPacketSize{}";
        QTest::newRow("PID") << 9 << hex("0000c03f0000803e00000000") << "ControlPID{1.5;0.25;0}";
        QTest::newRow("value, empty") << 3 << QByteArray() << "Numeric{0x}";
    }
    void replyParsing()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        ScriptedStack scripted;
        scripted.answer(reply);
        ControlsFeature *controls = scripted.facade->controlsFeature();
        QString text;
        switch (command) {
        case 1: text = outcome(controls->getInfo()); break;
        case 2: text = outcome(controls->getControlInfo(1)); break;
        case 3: text = outcome(controls->getControlValue(1)); break;
        case 7: text = outcome(controls->getControlCurve(1)); break;
        case 9: text = outcome(controls->getControlPID(1)); break;
        }
        QCOMPARE(text, result);
    }

    void unknownValueTypeFailsAsAProtocolError()
    {
        ScriptedStack scripted;
        scripted.answer(hex("030b"));
        QFuture<ControlInfo> info = scripted.facade->controlsFeature()->getControlInfo(0);
        QVERIFY(waitFor(info));
        QVERIFY_THROWS_EXCEPTION(ParsingFailed, info.waitForFinished());
    }

    void settersSendTheirValues()
    {
        ScriptedStack scripted;
        ControlsFeature *controls = scripted.facade->controlsFeature();
        scripted.answer(hex("ff"));
        QVERIFY(succeeds(controls->setControlValue(2, Numeric(hex("3412")))));
        QCOMPARE(scripted.lastParams(), hex("023412"));
        scripted.answer(QByteArray());
        QVERIFY(succeeds(controls->setControlConfig(1, TD_Controls_ControlMode_PID)));
        QCOMPARE(scripted.lastParams(), hex("0102"));
        scripted.answer(QByteArray());
        QVERIFY(succeeds(controls->setControlPID(0, {1, 0.5f, 0})));
        QCOMPARE(scripted.lastParams(), hex("00" "0000803f" "0000003f" "00000000"));
    }

    // A mask shorter than the count needs has no bit for the later slots.
    void availabilityOnAShortMask()
    {
        const ControlsInfo empty{9, QByteArray()};
        QVERIFY(!empty.isControlAvailable(0));
        QVERIFY(!empty.isControlAvailable(8));
        const ControlsInfo oneByte{9, hex("ff")};
        QVERIFY(oneByte.isControlAvailable(7));
        QVERIFY(!oneByte.isControlAvailable(8));
    }

    void pidComparesFuzzily()
    {
        QCOMPARE((ControlPID{1, 2, 3}), (ControlPID{1.000001f, 2, 3}));
        QVERIFY(!(ControlPID{0, 0, 0} == ControlPID{0.00002f, 0, 0}));
        QVERIFY(!(ControlPID{1, 2, 3} == ControlPID{1, 2.1f, 3}));
    }

    void notifications()
    {
        ScriptedStack scripted;
        ControlsFeature *controls = scripted.facade->controlsFeature();
        LogCapture log({QStringLiteral("tandem.controls")});
        Recorder<ControlsInfo> infos(controls, &ControlsFeature::infoChanged);
        Recorder<Index, Numeric> values(controls, &ControlsFeature::controlValueChanged);
        Recorder<TD_SessionId, Index, TD_Controls_ControlMode> configs(controls, &ControlsFeature::controlConfigChanged);

        scripted.notify(TD_FeatureId_Controls, 2, hex("04"));
        scripted.notify(TD_FeatureId_Controls, 5, hex("0102" "0000803f0000003f000000"));
        scripted.notify(TD_FeatureId_Controls, 6, QByteArray());
        scripted.notify(TD_FeatureId_Controls, 1, hex("0901"));
        scripted.notify(TD_FeatureId_Controls, 2, hex("041027"));
        scripted.notify(TD_FeatureId_Controls, 3, hex("010409"));
        QVERIFY(configs.waitForCount(1));
        QCOMPARE(values.calls, (QList<std::tuple<Index, Numeric>>{{4, Numeric(hex("1027"))}}));
        QCOMPARE(infos.calls, QList<std::tuple<ControlsInfo>>{std::make_tuple(ControlsInfo{9, {}})});
        QCOMPARE(configs.calls.constFirst(), std::make_tuple(TD_SessionId(1), Index(4), TD_Controls_ControlMode(9)));
        QCOMPARE(log.warnings(),
                 QStringList({"tandem.controls: Notification \"ControlPIDChanged\" parsing failed: InvalidPacketSize{}",
                              "tandem.controls: Invalid notification id 6",
                              "tandem.controls: Invalid availability mask size: 1Expected size: 2"}));
    }
};

QTEST_GUILESS_MAIN(TestControlsFeature)
#include "tst_controlsfeature.moc"
