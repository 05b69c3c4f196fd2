// Lightings feature end to end against the emulated keyboard, and against the
// scripted device for what the emulator never answers.

#include "LightingBench.h"

#include "protocol/features/LightingsFeature.h"
#include "protocol/values/ValueExceptions.h"

using namespace Tandem;
using namespace LightingBench;

namespace {

constexpr TD_CommandId PerformRealtimeUpdatesId = 13;

LightingColor rgb(int r, int g, int b)
{
    return LightingColor{uint8_t(r), uint8_t(g), uint8_t(b)};
}

QList<LightingRealtimeCommand> frame(int leds, bool commit = true)
{
    QList<LightingRealtimeCommand> commands;
    for (int led = 0; led < leds; ++led)
        commands.append(SingleLedCommand{uint16_t(led), rgb(led, 255 - led % 256, 7)});
    if (commit)
        commands.append(CommitCommand{});
    return commands;
}

// The commands of the pages as sent, counts checked against the bytes.
QList<QByteArray> commandBytes(const QList<QByteArray> &pages)
{
    QList<QByteArray> commands;
    for (const QByteArray &page : pages) {
        int offset = 1;
        for (int i = 0; i < quint8(page.at(0)); ++i) {
            int size = 0;
            switch (page.at(offset)) {
            case 0: size = 1; break;
            case 1: size = 4 + 3 * quint8(page.at(offset + 3)); break;
            case 2: size = 7; break;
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

QByteArray wire(const LightingRealtimeCommand &command)
{
    PayloadWriter writer;
    writer << command;
    return writer.data();
}

struct Stack : EmulatedStack
{
    Stack()
        : requests(facade.get())
    {
    }
    LightingsFeature *lightings() const { return facade->lightingsFeature(); }
    bool realtime() { return succeeds(lightings()->setLightingMode(TD_Lightings_Mode_Realtime)); }
    QList<QByteArray> pages() const { return requests.params(TD_FeatureId_Lightings, PerformRealtimeUpdatesId); }

    RequestLog requests;
};

} // namespace

class TestLightingsFeature : public QObject
{
    Q_OBJECT

private slots:
    void modeWrittenReadBackAndAnnounced()
    {
        Stack stack;
        QVERIFY(stack.opened);
        Recorder<TD_SessionId, TD_Lightings_Mode> changes(stack.lightings(), &LightingsFeature::lightingModeChanged);
        QCOMPARE(resultOf(stack.lightings()->getLightingMode()), TD_Lightings_Mode_Disabled);
        QVERIFY(succeeds(stack.lightings()->setLightingMode(TD_Lightings_Mode_Custom)));
        QCOMPARE(resultOf(stack.lightings()->getLightingMode()), TD_Lightings_Mode_Custom);
        QVERIFY(changes.waitForCount(1));
        QCOMPARE(changes.calls.constFirst(), std::make_tuple(stack.sessionId(), TD_Lightings_Mode_Custom));
    }

    void layersWrittenAndReadBack_data()
    {
        QTest::addColumn<LightingLayerConfig>("config");
        QTest::newRow("one colour")
            << LightingLayerConfig{TD_Lightings_Effect_Breathing, TD_Lightings_Direction_Left, 80, 50, rgb(255, 0, 0)};
        QTest::newRow("two colours") << LightingLayerConfig{TD_Lightings_Effect_Static, TD_Lightings_Direction_Up, 100,
                                                            0, std::pair(rgb(255, 0, 0), rgb(0, 0, 255))};
        QTest::newRow("gradient") << LightingLayerConfig{
            TD_Lightings_Effect_ColorWave, TD_Lightings_Direction_Right, 100, 50,
            QList<LightingGradientStop>{{rgb(255, 0, 0), 0}, {rgb(0, 255, 0), 50}, {rgb(0, 0, 255), 100}}};
        QTest::newRow("empty gradient") << LightingLayerConfig{TD_Lightings_Effect_Ripple, TD_Lightings_Direction_Down,
                                                               1, 2, QList<LightingGradientStop>{}};
        QTest::newRow("unlisted effect") << LightingLayerConfig{TD_Lightings_Effect(200), TD_Lightings_Direction(9), 3,
                                                                4, rgb(1, 2, 3)};
    }
    void layersWrittenAndReadBack()
    {
        QFETCH(LightingLayerConfig, config);
        Stack stack;
        LightingsFeature *lightings = stack.lightings();
        Recorder<TD_SessionId> layouts(lightings, &LightingsFeature::layersLayoutChanged);
        Recorder<TD_SessionId, TD_Lightings_LayerId> configs(lightings, &LightingsFeature::layerConfigChanged);
        Recorder<TD_SessionId, TD_Lightings_LayerId> masks(lightings, &LightingsFeature::layerMaskChanged);
        Recorder<TD_SessionId, TD_Lightings_LayerId> names(lightings, &LightingsFeature::layerNameChanged);

        QVERIFY(succeeds(lightings->setLayersLayout({4, 1})));
        QCOMPARE(resultOf(lightings->getLayersLayout()), (QList<TD_Lightings_LayerId>{4, 1}));
        QVERIFY(succeeds(lightings->setLayerConfig(4, config)));
        QCOMPARE(resultOf(lightings->getLayerConfig(4)), config);
        QVERIFY(succeeds(lightings->setLayerConfig(0, config)));
        QCOMPARE(resultOf(lightings->getLayerConfig(0)), config);
        QVERIFY(succeeds(lightings->setLayerMask(1, hex("0ff0"))));
        QCOMPARE(resultOf(lightings->getLayerMask(1)), hex("0ff0"));
        QCOMPARE(resultOf(lightings->getLayerMask(4)), QByteArray());
        QVERIFY(succeeds(lightings->setLayerName(4, QStringLiteral("Zoë"))));
        QCOMPARE(resultOf(lightings->getLayerName(4)), QStringLiteral("Zoë"));
        QCOMPARE(stack.requests.params(TD_FeatureId_Lightings, 10).constFirst(), hex("04045a6fc3ab"));

        QVERIFY(layouts.waitForCount(1) && configs.waitForCount(2) && masks.waitForCount(1) && names.waitForCount(1));
        QCOMPARE(configs.calls.constFirst(), std::make_tuple(stack.sessionId(), TD_Lightings_LayerId(4)));
        QCOMPARE(masks.calls.constFirst(), std::make_tuple(stack.sessionId(), TD_Lightings_LayerId(1)));
    }

    void deviceRefusalsReachTheCaller()
    {
        Stack stack;
        // Layer 9 is not in the layout; the global layer has no mask; the
        // keyboard holds seven layers.
        QCOMPARE(failedStatus(stack.lightings()->getLayerConfig(9)), TD_Status_InvalidParameter);
        QCOMPARE(failedStatus(stack.lightings()->setLayerMask(0, hex("01"))), TD_Status_InvalidParameter);
        QCOMPARE(failedStatus(stack.lightings()->setLayersLayout({1, 2, 3, 4, 5, 6, 7, 8})), TD_Status_InvalidParameter);
    }

    void valuesTheirCountByteCannotHoldAreNotSent()
    {
        Stack stack;
        const QString longName(128, QChar(0xE9)); // 256 UTF-8 bytes
        QCOMPARE(outcome(stack.lightings()->setLayerName(0, longName)),
                 QStringLiteral("ValueTooLong{length:256,maxLength:255}"));
        QCOMPARE(outcome(stack.lightings()->setLayerMask(1, QByteArray(256, 'x'))),
                 QStringLiteral("ValueTooLong{length:256,maxLength:255}"));
        QCOMPARE(outcome(stack.lightings()->setLayersLayout(QList<TD_Lightings_LayerId>(256, 1))),
                 QStringLiteral("ValueTooLong{length:256,maxLength:255}"));
        QVERIFY(stack.requests.params(TD_FeatureId_Lightings, 10).isEmpty());
        QVERIFY(stack.requests.params(TD_FeatureId_Lightings, 8).isEmpty());
        QVERIFY(stack.requests.params(TD_FeatureId_Lightings, 4).isEmpty());
        QVERIFY(succeeds(stack.lightings()->setLayerName(0, QString(255, QLatin1Char('n')))));
    }

    void realtimeUpdatesOnlyInRealtimeModeAndCommitted()
    {
        Stack stack;
        LogCapture log({QStringLiteral("tandem.emulation_transport")}, true);
        QVERIFY(succeeds(stack.lightings()->setLightingMode(TD_Lightings_Mode_Global)));
        QCOMPARE(failedStatus(stack.lightings()->performRealtimeUpdates(frame(3))), TD_Status_InvalidState);

        QVERIFY(stack.realtime());
        const QList<LightingRealtimeCommand> commands = {
            SingleLedCommand{5, rgb(255, 0, 128)}, SingleLedCommand{300, rgb(0, 0, 255)}, CommitCommand{}};
        QVERIFY(succeeds(stack.lightings()->performRealtimeUpdates(commands)));
        QCOMPARE(stack.pages().constLast(), hex("03" "030500ff0080" "032c010000ff" "00"));
        QVERIFY(waitUntil([&] {
            return deviceLines(log).contains(QStringLiteral("Committing realtime updates. Commands buffer count: 2"));
        }));
    }

    // LED positions of a keyboard with numpad and dock go up to 293: such a
    // frame holds more commands than an 8-bit count can.
    void longFrameIsSentWholeWithItsCommitLast_data()
    {
        QTest::addColumn<int>("leds");
        QTest::addColumn<QList<int>>("pageSizes");
        QTest::newRow("empty") << 0 << QList<int>{1};
        QTest::newRow("40 and commit") << 39 << QList<int>{40};
        QTest::newRow("120 keys") << 120 << QList<int>{40, 40, 40, 1};
        QTest::newRow("255 commands") << 254 << QList<int>{40, 40, 40, 40, 40, 40, 15};
        QTest::newRow("256 commands") << 255 << QList<int>{40, 40, 40, 40, 40, 40, 16};
        QTest::newRow("294 LEDs") << 294 << QList<int>{40, 40, 40, 40, 40, 40, 40, 15};
    }
    void longFrameIsSentWholeWithItsCommitLast()
    {
        QFETCH(int, leds);
        QFETCH(QList<int>, pageSizes);
        Stack stack;
        LogCapture log({QStringLiteral("tandem.emulation_transport")}, true);
        QVERIFY(stack.realtime());
        const QList<LightingRealtimeCommand> commands = frame(leds);
        QVERIFY(succeeds(stack.lightings()->performRealtimeUpdates(commands)));

        const QList<QByteArray> pages = stack.pages();
        QList<int> sizes;
        for (const QByteArray &page : pages)
            sizes.append(quint8(page.at(0)));
        QCOMPARE(sizes, pageSizes);
        QList<QByteArray> expected;
        for (const LightingRealtimeCommand &command : commands)
            expected.append(wire(command));
        QCOMPARE(commandBytes(pages), expected);
        QCOMPARE(pages.constLast().right(1), hex("00")); // the commit ends the last page
        const QString commit = QStringLiteral("Committing realtime updates. Commands buffer count: %1").arg(leds);
        QVERIFY(waitUntil([&] { return deviceLines(log).contains(commit); }));
    }

    void emptyListSendsOneEmptyPage()
    {
        Stack stack;
        QVERIFY(stack.realtime());
        QVERIFY(succeeds(stack.lightings()->performRealtimeUpdates({})));
        QCOMPARE(stack.pages(), QList<QByteArray>{hex("00")});
    }

    // A page holds what one packet carries on every device, whatever its
    // command count.
    void pagesAreBoundedByBytes()
    {
        Stack stack;
        LogCapture log({QStringLiteral("tandem.emulation_transport")}, true);
        QVERIFY(stack.realtime());
        QList<LightingRealtimeCommand> commands;
        for (int i = 0; i < 100; ++i)
            commands.append(RangeIndividualColorsCommand{uint16_t(i * 50), QList<LightingColor>(50, rgb(i, 1, 2))});
        commands.append(CommitCommand{});
        QVERIFY(succeeds(stack.lightings()->performRealtimeUpdates(commands)));

        const QList<QByteArray> pages = stack.pages();
        QCOMPARE(pages.size(), 50); // two 154-byte runs per page, the commit with the last two
        for (const QByteArray &page : pages)
            QVERIFY2(page.size() <= 432, qPrintable(QString::number(page.size())));
        QList<QByteArray> expected;
        for (const LightingRealtimeCommand &command : commands)
            expected.append(wire(command));
        QCOMPARE(commandBytes(pages), expected);
        QVERIFY(waitUntil([&] {
            return deviceLines(log).contains(QStringLiteral("Committing realtime updates. Commands buffer count: 100"));
        }));
    }

    // A run longer than a page, or than its one-byte colour count, goes as
    // consecutive runs that set the same LEDs.
    void longRunIsSentAsConsecutiveRuns()
    {
        Stack stack;
        QVERIFY(stack.realtime());
        QList<LightingColor> colors;
        for (int i = 0; i < 300; ++i)
            colors.append(rgb(i % 256, i / 256, 0));
        QVERIFY(succeeds(stack.lightings()->performRealtimeUpdates(
            {RangeIndividualColorsCommand{1000, colors}, CommitCommand{}})));
        const QList<QByteArray> expected = {
            wire(RangeIndividualColorsCommand{1000, colors.mid(0, 142)}),
            wire(RangeIndividualColorsCommand{1142, colors.mid(142, 142)}),
            wire(RangeIndividualColorsCommand{1284, colors.mid(284)}), wire(CommitCommand{})};
        QCOMPARE(commandBytes(stack.pages()), expected);
    }

    void failedPageStopsTheRest()
    {
        ScriptedStack scripted;
        QVERIFY(scripted.opened);
        scripted.answer(TD_Status_Success);
        scripted.answer(TD_Status_InvalidState);
        scripted.answer(TD_Status_Success);
        QCOMPARE(failedStatus(scripted.facade->lightingsFeature()->performRealtimeUpdates(frame(80))),
                 TD_Status_InvalidState);
        scripted.settle();
        QCOMPARE(scripted.device->requests(TD_FeatureId_Lightings, PerformRealtimeUpdatesId).size(), 2);
    }

    void replyParsing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        const QString shortReply = QStringLiteral("InvalidPacketSize{}");
        QTest::newRow("mode, empty") << 1 << QByteArray() << shortReply;
        QTest::newRow("mode, extra byte") << 1 << hex("0205") << "\"Custom\"";
        QTest::newRow("mode, unlisted") << 1 << hex("09") << "\"TD_Lightings_Mode_Unknown_9\"";
        QTest::newRow("layout, empty list") << 3 << hex("00") << "QList()";
        QTest::newRow("layout, short") << 3 << hex("030102") << shortReply;
        QTest::newRow("layout, in order") << 3 << hex("020501") << "QList(5, 1)";
        QTest::newRow("config, four bytes") << 5 << hex("03025032") << shortReply;
        QTest::newRow("config, colour cut") << 5 << hex("0302503200ff00") << shortReply;
        QTest::newRow("config, extra byte") << 5 << hex("0302503200ff0000ee")
                                            << "LightingLayerConfig{Breathing; Left; brightness: 80%; speed: 50%; "
                                               "{R:ff;G:00;B:00}}";
        QTest::newRow("config, unknown tag") << 5 << hex("0000646403ffffff")
                                             << "LightingLayerConfig{Static; Up; brightness: 100%; speed: 100%; "
                                                "{R:00;G:00;B:00}}";
        QTest::newRow("config, gradient cut") << 5 << hex("00006464" "0202" "ff000000") << shortReply;
        QTest::newRow("mask, short") << 7 << hex("02ff") << shortReply;
        QTest::newRow("mask, empty") << 7 << hex("00") << "mask ";
        QTest::newRow("mask, extra byte") << 7 << hex("010f99") << "mask 0f";
        QTest::newRow("name, empty") << 9 << hex("00") << "name ";
        QTest::newRow("name, invalid UTF-8") << 9 << hex("02ff41") << QString::fromUtf8("name \xEF\xBF\xBD" "A");
    }
    void replyParsing()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        ScriptedStack scripted;
        scripted.answer(reply);
        LightingsFeature *lightings = scripted.facade->lightingsFeature();
        QString text;
        switch (command) {
        case 1: text = outcome(lightings->getLightingMode()); break;
        case 3: text = outcome(lightings->getLayersLayout()); break;
        case 5: text = outcome(lightings->getLayerConfig(7)); break;
        case 7: {
            const QFuture<QByteArray> mask = lightings->getLayerMask(7);
            text = succeeds(mask) ? "mask " + QString::fromLatin1(mask.result().toHex()) : outcome(mask);
            break;
        }
        case 9: {
            const QFuture<QString> name = lightings->getLayerName(7);
            text = succeeds(name) ? "name " + name.result() : outcome(name);
            break;
        }
        }
        QCOMPARE(text, result);
        if (command != 1 && command != 3)
            QCOMPARE(scripted.lastParams(), hex("07"));
    }

    void settersIgnoreTheirReply()
    {
        ScriptedStack scripted;
        LightingsFeature *lightings = scripted.facade->lightingsFeature();
        scripted.answer(hex("ffffff"));
        QVERIFY(succeeds(lightings->setLayersLayout({1, 0, 4})));
        QCOMPARE(scripted.lastParams(), hex("03010004"));
        scripted.answer(QByteArray());
        QVERIFY(succeeds(lightings->setLayerMask(1, hex("0ff0"))));
        QCOMPARE(scripted.lastParams(), hex("01020ff0"));
        scripted.answer(QByteArray());
        QVERIFY(succeeds(lightings->setLayersLayout({})));
        QCOMPARE(scripted.lastParams(), hex("00"));
    }

    void notifications()
    {
        ScriptedStack scripted;
        LightingsFeature *lightings = scripted.facade->lightingsFeature();
        LogCapture log({QStringLiteral("tandem.lightings")});
        Recorder<TD_SessionId, TD_Lightings_Mode> modes(lightings, &LightingsFeature::lightingModeChanged);
        Recorder<TD_SessionId, TD_Lightings_Timestamp> playback(lightings, &LightingsFeature::playbackStateChanged);
        Recorder<TD_SessionId, TD_Lightings_LayerId> names(lightings, &LightingsFeature::layerNameChanged);

        scripted.notify(TD_FeatureId_Lightings, 1, hex("04"));
        scripted.notify(TD_FeatureId_Lightings, 6, hex("01102700"));
        scripted.notify(TD_FeatureId_Lightings, 7, QByteArray());
        scripted.notify(TD_FeatureId_Lightings, 1, hex("0403"));
        scripted.notify(TD_FeatureId_Lightings, 6, hex("0110270000"));
        scripted.notify(TD_FeatureId_Lightings, 5, hex("00ff"));
        QVERIFY(names.waitForCount(1));
        QCOMPARE(modes.calls, (QList<std::tuple<TD_SessionId, TD_Lightings_Mode>>{{4, TD_Lightings_Mode(3)}}));
        QCOMPARE(playback.calls, (QList<std::tuple<TD_SessionId, TD_Lightings_Timestamp>>{{1, 10000}}));
        QCOMPARE(names.calls.constFirst(), std::make_tuple(TD_SessionId(0), TD_Lightings_LayerId(255)));
        QCOMPARE(log.warnings(),
                 QStringList({"tandem.lightings: Notification \"LightingModeChanged\" parsing failed: InvalidPacketSize{}",
                              "tandem.lightings: Notification \"PlaybackStateChanged\" parsing failed: InvalidPacketSize{}",
                              "tandem.lightings: Invalid notification id 7"}));
    }

    void requestLines()
    {
        Stack stack;
        LogCapture log({QStringLiteral("tandem.lightings")}, true);
        QVERIFY(succeeds(stack.lightings()->setLayerName(0, QStringLiteral("Glow"))));
        QVERIFY(succeeds(stack.lightings()->getLayerName(0)));
        QVERIFY(succeeds(stack.lightings()->getLayerConfig(0)));
        QVERIFY(stack.realtime());
        QVERIFY(succeeds(stack.lightings()->performRealtimeUpdates(frame(2))));
        const QString session = QString::number(stack.sessionId());
        QCOMPARE(log.lines().join('\n'),
                 QStringList({"tandem.lightings: Request SetLayerName. LayerId: 0 Name: \"Glow\"",
                              "tandem.lightings: Layer name changed. SessionId: " + session + " LayerId:  0",
                              "tandem.lightings: SetLayerName succeed",
                              "tandem.lightings: Request GetLayerName. LayerId: 0",
                              "tandem.lightings: GetLayerName succeed. Name:\"Glow\"",
                              "tandem.lightings: Request GetLayerConfig. LayerId: 0",
                              "tandem.lightings: GetLayerConfig succeed. Config: LightingLayerConfig{Static; Up; "
                              "brightness: 0%; speed: 0%; {R:00;G:00;B:00}}",
                              "tandem.lightings: Request SetLightingMode",
                              "tandem.lightings: Lighting mode changed. SessionId: " + session + " Mode:  \"Realtime\"",
                              "tandem.lightings: SetLightingMode succeed"}).join('\n'));
    }
};

QTEST_GUILESS_MAIN(TestLightingsFeature)
#include "tst_lightingsfeature.moc"
