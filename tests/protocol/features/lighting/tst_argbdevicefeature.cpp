// ARGB device feature end to end against the emulated keyboard's channels,
// and against the scripted device for what the emulator never answers.

#include "LightingBench.h"

#include "protocol/features/ArgbDeviceFeature.h"

using namespace Tandem;
using namespace Tandem::ArgbDevice;
using namespace LightingBench;

namespace {

constexpr TD_CommandId PerformColorUpdatesId = 8;

Color rgb(int r, int g, int b)
{
    return Color{uint8_t(r), uint8_t(g), uint8_t(b)};
}

QByteArray wire(const ColorUpdateCommand &command)
{
    PayloadWriter writer;
    writer << command;
    return writer.data();
}

// The commands of the pages as sent, after each page's index and count.
QList<QByteArray> commandBytes(const QList<QByteArray> &pages)
{
    QList<QByteArray> commands;
    for (const QByteArray &page : pages) {
        int offset = 2;
        for (int i = 0; i < quint8(page.at(1)); ++i) {
            int size = 0;
            switch (page.at(offset)) {
            case 0: size = 1; break;
            case 1: size = 5 + 3 * (quint8(page.at(offset + 3)) | quint8(page.at(offset + 4)) << 8); break;
            case 2: size = 8; break;
            case 3: size = 6; break;
            }
            commands.append(page.mid(offset, size));
            offset += size;
        }
        if (offset != page.size())
            commands.append("trailing bytes");
    }
    return commands;
}

struct Stack : EmulatedStack
{
    Stack()
        : EmulatedStack(richKeyboard())
        , requests(facade.get())
    {
    }
    ArgbDeviceFeature *argb() const { return facade->argbDeviceFeature(); }
    QList<QByteArray> pages() const { return requests.params(TD_FeatureId_ArgbDevice, PerformColorUpdatesId); }

    RequestLog requests;
};

} // namespace

class TestArgbDeviceFeature : public QObject
{
    Q_OBJECT

private slots:
    void channelsConfigured()
    {
        Stack stack;
        QVERIFY(stack.opened);
        ArgbDeviceFeature *argb = stack.argb();
        Recorder<TD_SessionId, Index, ChannelConfig> configs(argb, &ArgbDeviceFeature::channelConfigChanged);
        Recorder<TD_SessionId, Index, TD_ArgbDevice_ChannelMode> modes(argb, &ArgbDeviceFeature::channelModeChanged);
        Recorder<TD_SessionId, Index> effects(argb, &ArgbDeviceFeature::channelEffectChanged);

        QCOMPARE(resultOf(argb->getInfo()), (Info{3, hex("05")}));
        const ChannelConfig config{60, TD_ArgbDevice_ColorComponentsOrder_GRB};
        QVERIFY(succeeds(argb->setChannelConfig(2, config)));
        QCOMPARE(resultOf(argb->getChannelConfig(2)), config);
        QVERIFY(succeeds(argb->setChannelMode(2, TD_ArgbDevice_ChannelMode_Effect)));
        QCOMPARE(resultOf(argb->getChannelMode(2)), TD_ArgbDevice_ChannelMode_Effect);

        // A fresh channel reads whole: one black colour.
        QCOMPARE(resultOf(argb->getChannelEffect(0)), ChannelEffect());
        for (const EffectColors &colors :
             {EffectColors(rgb(255, 0, 0)), EffectColors(std::pair(rgb(255, 0, 0), rgb(0, 0, 255))),
              EffectColors(QList<GradientStop>{{rgb(255, 0, 0), 0}, {rgb(0, 255, 0), 40}, {rgb(0, 0, 255), 100}})}) {
            const ChannelEffect effect{TD_ArgbDevice_EffectType_Breathing, TD_ArgbDevice_EffectDirection_Clockwise,
                                       80, 30, colors};
            QVERIFY(succeeds(argb->setChannelEffect(2, effect)));
            QCOMPARE(resultOf(argb->getChannelEffect(2)), effect);
        }

        QVERIFY(configs.waitForCount(1) && modes.waitForCount(1) && effects.waitForCount(3));
        QCOMPARE(configs.calls.constFirst(), std::make_tuple(stack.sessionId(), Index(2), config));
        QCOMPARE(modes.calls.constFirst(), std::make_tuple(stack.sessionId(), Index(2), TD_ArgbDevice_ChannelMode_Effect));
        QCOMPARE(effects.calls.constFirst(), std::make_tuple(stack.sessionId(), Index(2)));
    }

    void unavailableChannelIsRefusedByTheDevice()
    {
        Stack stack;
        QCOMPARE(failedStatus(stack.argb()->getChannelConfig(1)), TD_Status_InvalidParameter);
        QCOMPARE(failedStatus(stack.argb()->setChannelMode(200, TD_ArgbDevice_ChannelMode_Realtime)),
                 TD_Status_InvalidParameter);
        QCOMPARE(stack.requests.params(TD_FeatureId_ArgbDevice, 5).constFirst(), hex("c802")); // sent unchanged
    }

    void colourUpdatesOnlyInRealtimeModeAndCommitted()
    {
        Stack stack;
        LogCapture log({QStringLiteral("tandem.emulation_transport")}, true);
        ArgbDeviceFeature *argb = stack.argb();
        const QList<ColorUpdateCommand> commands = {ColorCommand{5, rgb(255, 0, 128)},
                                                    ColorsCommand{10, {rgb(1, 2, 3), rgb(4, 5, 6)}},
                                                    RangeColorCommand{0, 59, rgb(0, 255, 0)}, CommitCommand{}};
        QVERIFY(succeeds(argb->setChannelMode(0, TD_ArgbDevice_ChannelMode_Effect)));
        QCOMPARE(failedStatus(argb->performColorUpdates(0, commands)), TD_Status_InvalidState);

        QVERIFY(succeeds(argb->setChannelMode(0, TD_ArgbDevice_ChannelMode_Realtime)));
        QVERIFY(succeeds(argb->performColorUpdates(0, commands)));
        QCOMPARE(stack.pages().constLast(),
                 hex("0004" "030500ff0080" "010a000200010203040506" "0200003b0000ff00" "00"));
        QVERIFY(waitUntil([&] {
            return deviceLines(log).contains(QStringLiteral("Committing color updates. Commands buffer count: 3"));
        }));
    }

    void longStripIsSentWholeWithItsCommitLast_data()
    {
        QTest::addColumn<int>("leds");
        QTest::addColumn<QList<int>>("pageSizes");
        QTest::newRow("40 and commit") << 40 << QList<int>{40, 1};
        QTest::newRow("294 LEDs") << 294 << QList<int>{40, 40, 40, 40, 40, 40, 40, 15};
    }
    void longStripIsSentWholeWithItsCommitLast()
    {
        QFETCH(int, leds);
        QFETCH(QList<int>, pageSizes);
        Stack stack;
        LogCapture log({QStringLiteral("tandem.emulation_transport")}, true);
        QVERIFY(succeeds(stack.argb()->setChannelMode(2, TD_ArgbDevice_ChannelMode_Realtime)));
        QList<ColorUpdateCommand> commands;
        for (int led = 0; led < leds; ++led)
            commands.append(ColorCommand{uint16_t(led), rgb(led, 0, 0)});
        commands.append(CommitCommand{});
        QVERIFY(succeeds(stack.argb()->performColorUpdates(2, commands)));

        const QList<QByteArray> pages = stack.pages();
        QList<int> sizes;
        for (const QByteArray &page : pages) {
            QCOMPARE(page.at(0), '\x02');
            sizes.append(quint8(page.at(1)));
        }
        QCOMPARE(sizes, pageSizes);
        QList<QByteArray> expected;
        for (const ColorUpdateCommand &command : commands)
            expected.append(wire(command));
        QCOMPARE(commandBytes(pages), expected);
        const QString commit = QStringLiteral("Committing color updates. Commands buffer count: %1").arg(leds);
        QVERIFY(waitUntil([&] { return deviceLines(log).contains(commit); }));
    }

    // A strip longer than a page goes as consecutive runs in pages that fit
    // one packet.
    void longRunIsSplitIntoPagesThatFit()
    {
        Stack stack;
        QVERIFY(succeeds(stack.argb()->setChannelMode(0, TD_ArgbDevice_ChannelMode_Realtime)));
        QList<Color> colors;
        for (int i = 0; i < 600; ++i)
            colors.append(rgb(i % 256, i / 256, 1));
        QVERIFY(succeeds(stack.argb()->performColorUpdates(0, {ColorsCommand{0, colors}, CommitCommand{}})));

        const QList<QByteArray> pages = stack.pages();
        for (const QByteArray &page : pages)
            QVERIFY(page.size() <= 432);
        QList<QByteArray> expected;
        for (int from = 0; from < 600; from += 141)
            expected.append(wire(ColorsCommand{uint16_t(from), colors.mid(from, 141)}));
        expected.append(wire(CommitCommand{}));
        QCOMPARE(commandBytes(pages), expected);
    }

    void failedPageStopsTheRest()
    {
        ScriptedStack scripted;
        scripted.answer(TD_Status_Success);
        scripted.answer(TD_Status_InvalidParameter);
        QList<ColorUpdateCommand> commands(100, ColorCommand{});
        QCOMPARE(failedStatus(scripted.facade->argbDeviceFeature()->performColorUpdates(255, commands)),
                 TD_Status_InvalidParameter);
        scripted.settle();
        const QList<TandemTest::Request> sent = scripted.device->requests(TD_FeatureId_ArgbDevice, PerformColorUpdatesId);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.constFirst().params.left(2), hex("ff28"));
    }

    void emptyListSendsOneEmptyPage()
    {
        ScriptedStack scripted;
        scripted.answer(QByteArray());
        QVERIFY(succeeds(scripted.facade->argbDeviceFeature()->performColorUpdates(3, {})));
        QCOMPARE(scripted.lastParams(), hex("0300"));
    }

    void replyParsing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("info, empty") << 1 << QByteArray() << "InvalidPacketSize{}";
        QTest::newRow("info, mask short") << 1 << hex("0901") << "ArgbDeviceInfo{9;}";
        QTest::newRow("info, extra bytes") << 1 << hex("03aabbcc") << "ArgbDeviceInfo{3;aa}";
        QTest::newRow("config, two bytes") << 2 << hex("3c00") << "InvalidPacketSize{}";
        QTest::newRow("config, four bytes") << 2 << hex("3c0002ff") << "ChannelConfig{60;GRB}";
        QTest::newRow("mode, unlisted") << 4 << hex("07") << "TD_ArgbDevice_ChannelMode(7)";
    }
    void replyParsing()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        ScriptedStack scripted;
        scripted.answer(reply);
        ArgbDeviceFeature *argb = scripted.facade->argbDeviceFeature();
        QString text;
        if (command == 1) {
            text = outcome(argb->getInfo());
        } else if (command == 2) {
            text = outcome(argb->getChannelConfig(1));
        } else {
            const QFuture<TD_ArgbDevice_ChannelMode> mode = argb->getChannelMode(1);
            text = succeeds(mode) ? QStringLiteral("TD_ArgbDevice_ChannelMode(%1)").arg(int(mode.result()))
                                  : outcome(mode);
        }
        QCOMPARE(text, result);
    }

    void settersIgnoreTheirReply()
    {
        ScriptedStack scripted;
        ArgbDeviceFeature *argb = scripted.facade->argbDeviceFeature();
        scripted.answer(hex("0102"));
        QVERIFY(succeeds(argb->setChannelConfig(1, {60, TD_ArgbDevice_ColorComponentsOrder_BGR})));
        QCOMPARE(scripted.lastParams(), hex("013c0005"));
        scripted.answer(QByteArray());
        QVERIFY(succeeds(argb->setChannelEffect(1, ChannelEffect{})));
        QCOMPARE(scripted.lastParams(), hex("01" "00000000" "00000000"));
    }

    void notifications()
    {
        ScriptedStack scripted;
        ArgbDeviceFeature *argb = scripted.facade->argbDeviceFeature();
        LogCapture log({QStringLiteral("tandem.argb_devices")});
        Recorder<Info> infos(argb, &ArgbDeviceFeature::infoChanged);
        Recorder<TD_SessionId, Index, ChannelConfig> configs(argb, &ArgbDeviceFeature::channelConfigChanged);
        Recorder<TD_SessionId, Index> effects(argb, &ArgbDeviceFeature::channelEffectChanged);

        scripted.notify(TD_FeatureId_ArgbDevice, 1, QByteArray());
        scripted.notify(TD_FeatureId_ArgbDevice, 4, hex("01"));
        scripted.notify(TD_FeatureId_ArgbDevice, 5, hex("01"));
        scripted.notify(TD_FeatureId_ArgbDevice, 1, hex("0907"));
        scripted.notify(TD_FeatureId_ArgbDevice, 2, hex("04ff3c0002"));
        scripted.notify(TD_FeatureId_ArgbDevice, 4, hex("04ff"));
        QVERIFY(effects.waitForCount(1));
        QCOMPARE(infos.calls, QList<std::tuple<Info>>{std::make_tuple(Info{9, {}})});
        QCOMPARE(configs.calls.constFirst(),
                 std::make_tuple(TD_SessionId(4), Index(255), ChannelConfig{60, TD_ArgbDevice_ColorComponentsOrder_GRB}));
        QCOMPARE(log.warnings(),
                 QStringList({"tandem.argb_devices: Notification \"InfoChanged\" parsing failed: InvalidPacketSize{}",
                              "tandem.argb_devices: Notification \"ChannelEffectChanged\" parsing failed: InvalidPacketSize{}",
                              "tandem.argb_devices: Invalid notification id 5",
                              "tandem.argb_devices: Invalid availability mask size: 1Expected size: 2"}));
    }

    void requestLines()
    {
        Stack stack;
        LogCapture log({QStringLiteral("tandem.argb_devices")}, true);
        QVERIFY(succeeds(stack.argb()->setChannelMode(0, TD_ArgbDevice_ChannelMode_Realtime)));
        QVERIFY(succeeds(stack.argb()->performColorUpdates(0, {CommitCommand{}})));
        QVERIFY(succeeds(stack.argb()->getChannelConfig(0)));
        const QString session = QString::number(stack.sessionId());
        QCOMPARE(log.lines().join('\n'),
                 QStringList({"tandem.argb_devices: Request SetChannelMode. Index: 0; Mode: \"Realtime\"",
                              "tandem.argb_devices: Channel mode changed. SessionId: " + session
                                  + " Index: 0 Mode: \"Realtime\"",
                              "tandem.argb_devices: SetChannelMode succeed.",
                              "tandem.argb_devices: Perform color updates. Index: 0",
                              "tandem.argb_devices: Request GetChannelConfig. Index: 0",
                              "tandem.argb_devices: GetChannelConfig succeed.ChannelConfig{0;RGB}"})
                     .join('\n'));
    }
};

QTEST_GUILESS_MAIN(TestArgbDeviceFeature)
#include "tst_argbdevicefeature.moc"
