// The macros feature against a scripted device: parameter blocks, reply
// parsing, paged writes, recording, notifications and the delay code.

#include "MacrosTestSupport.h"

#include "protocol/values/ValueExceptions.h"

#include <QSignalSpy>

using namespace MacrosTest;
using namespace Tandem;

namespace {

QByteArray u16(int value)
{
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF));
}

MacroEvent step(MacroEvent::Event event, uint32_t delay)
{
    MacroEvent result;
    result.event = event;
    result.delay = delay;
    return result;
}

QList<MacroEvent> keySteps(int count)
{
    QList<MacroEvent> steps;
    for (int index = 0; index < count; ++index)
        steps.append(step(StandardKeyPressEvent{uint8_t(index)}, uint32_t(index)));
    return steps;
}

QList<TD_Macros_MacroId> macroIds(int count)
{
    QList<TD_Macros_MacroId> ids;
    for (int index = 0; index < count; ++index)
        ids.append(TD_Macros_MacroId(index + 1));
    return ids;
}

// count, offset and the number of items of every page the device was sent.
QList<QList<int>> sentPages(const QList<Request> &requests, int itemWidth, int headerWidth)
{
    QList<QList<int>> pages;
    for (const Request &request : requests) {
        const QByteArray &p = request.params;
        const int base = headerWidth - 4;
        const int count = quint8(p.at(base)) | (quint8(p.at(base + 1)) << 8);
        const int offset = quint8(p.at(base + 2)) | (quint8(p.at(base + 3)) << 8);
        pages.append({count, offset, int((p.size() - headerWidth) / itemWidth)});
    }
    return pages;
}

} // namespace

class TestMacrosFeature : public QObject
{
    Q_OBJECT
private slots:
    void getMacroConfig_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("repeat, fixed, 100 ms") << hex("02 01 64 00") << "MacroConfig{paybackMode:Repeat; delayMode:Fixed; delay:100}";
        QTest::newRow("bytes after it ignored") << hex("02 01 64 00 FF FF") << "MacroConfig{paybackMode:Repeat; delayMode:Fixed; delay:100}";
        QTest::newRow("unknown modes kept") << hex("07 09 66 46") << "MacroConfig{paybackMode:TD_Macros_PlaybackMode_Unknown_7; "
                                                                      "delayMode:TD_Macros_DelayMode_Unknown_9; delay:16380}";
        QTest::newRow("three bytes") << hex("02 01 64") << "InvalidPacketSize{}";
    }
    void getMacroConfig()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        MacrosBench bench;
        bench.answerAll(reply);
        auto config = bench.macros()->getMacroConfig(5);
        const QString failure = finish(config);
        QCOMPARE(bench.last().commandId, TD_CommandId(3));
        QCOMPARE(bench.last().params, hex("05 00"));
        if (!failure.isEmpty()) {
            QCOMPARE(failure, result);
            return;
        }
        QString text;
        QDebug(&text).nospace() << config.result();
        QCOMPARE(text, result);
    }

    void setMacroConfig()
    {
        MacrosBench bench;
        MacrosLog log;
        bench.answerAll(hex("01 02 03")); // any reply completes it
        const MacroConfig config{TD_Macros_PlaybackMode_Repeat, TD_Macros_DelayMode_Fixed, 100};
        QCOMPARE(finish(bench.macros()->setMacroConfig(0x0102, config)), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(4));
        QCOMPARE(bench.last().params, hex("02 01 02 01 64 00"));
        QVERIFY(log.waitFor("tandem.macros: Request SetMacroConfig. MacroId: 258 "
                            "MacroConfig{paybackMode:Repeat; delayMode:Fixed; delay:100}"));
        QVERIFY(log.waitFor("tandem.macros: SetMacroConfig succeed"));
    }

    void getMacroName_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("empty name") << hex("00") << "";
        QTest::newRow("Abc") << hex("03 41 62 63") << "Abc";
        QTest::newRow("byte after it ignored") << hex("03 41 62 63 7A") << "Abc";
        QTest::newRow("count above the bytes") << hex("05 41") << "InvalidPacketSize{}";
        QTest::newRow("empty reply") << QByteArray() << "InvalidPacketSize{}";
    }
    void getMacroName()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        MacrosBench bench;
        MacrosLog log;
        bench.answerAll(reply);
        auto name = bench.macros()->getMacroName(7);
        const QString failure = finish(name);
        QCOMPARE(bench.last().commandId, TD_CommandId(7));
        QCOMPARE(bench.last().params, hex("07 00"));
        QCOMPARE(failure.isEmpty() ? name.result() : failure, result);
        if (failure.isEmpty())
            QVERIFY(log.waitFor(QStringLiteral("tandem.macros: GetMacroName succeed. Name:\"%1\"").arg(result)));
    }

    void setMacroName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("params");
        QTest::newRow("Ab") << "Ab" << hex("07 00 02 41 62");
        QTest::newRow("empty") << "" << hex("07 00 00");
        QTest::newRow("counted in bytes") << QString(QChar(0xE9)) << hex("07 00 02 C3 A9");
        QTest::newRow("255 bytes") << QString(255, QLatin1Char('n')) << QByteArray(hex("07 00 FF") + QByteArray(255, 'n'));
    }
    void setMacroName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, params);
        MacrosBench bench;
        bench.answerAll(hex("09"));
        QCOMPARE(finish(bench.macros()->setMacroName(7, name)), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(8));
        QCOMPARE(bench.last().params, params);
    }

    void nameLongerThanItsCountIsNotSent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::newRow("256 ASCII") << QString(256, QLatin1Char('n')) << 256;
        QTest::newRow("128 two-byte characters") << QString(128, QChar(0xE9)) << 256;
    }
    void nameLongerThanItsCountIsNotSent()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        MacrosBench bench;
        bench.answerAll({});
        QCOMPARE(finish(bench.macros()->setMacroName(7, name)), ValueTooLong(length, 255).what());
        bench.settle();
        QVERIFY(bench.requests().isEmpty());
    }

    void recordingCommands()
    {
        MacrosBench bench;
        MacrosLog log;
        bench.answerAll(hex("AA")); // a reply with or without bytes completes them
        const QList<TD_Macros_InputEventType> types = {TD_Macros_InputEventType_PhysicalKeyPress,
                                                       TD_Macros_InputEventType_PhysicalKeyRelease,
                                                       TD_Macros_InputEventType_VerticalScroll};
        QCOMPARE(finish(bench.macros()->startRecording(types)), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(9));
        QCOMPARE(bench.last().params, hex("03 08 09 0B"));
        QVERIFY(log.waitFor("tandem.macros: Request StartRecording. Events: QList(8, 9, 11)"));
        QVERIFY(log.waitFor("tandem.macros: StartRecording succeed"));

        QCOMPARE(finish(bench.macros()->startRecording({})), QString());
        QCOMPARE(bench.last().params, hex("00"));
        QVERIFY(log.waitFor("tandem.macros: Request StartRecording. Events: QList()"));

        bench.answerAll({});
        QCOMPARE(finish(bench.macros()->stopRecording()), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(10));
        QVERIFY(bench.last().params.isEmpty());
        QCOMPARE(finish(bench.macros()->abortPlayback()), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(11));
        QVERIFY(bench.last().params.isEmpty());
        QVERIFY(log.waitFor("tandem.macros: AbortPlayback succeed"));

        // The count is one byte.
        const qsizetype sent = bench.requests().size();
        QList<TD_Macros_InputEventType> tooMany(256, TD_Macros_InputEventType_StandardKeyPress);
        QCOMPARE(finish(bench.macros()->startRecording(tooMany)), ValueTooLong(256, 255).what());
        bench.settle();
        QCOMPARE(bench.requests().size(), sent);
    }

    void changeNotifications_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("line");
        QTest::newRow("macros") << 1 << hex("03") << "Macros changed. SessionId: 3";
        QTest::newRow("macros, extra bytes") << 1 << hex("03 07 07") << "Macros changed. SessionId: 3";
        QTest::newRow("config") << 2 << hex("01 05 00") << "Macro config changed. SessionId: 1 MacroId: 5";
        QTest::newRow("events") << 3 << hex("02 00 01") << "Macro events changed. SessionId: 2 MacroId: 256";
        QTest::newRow("name") << 4 << hex("09 07 00") << "Macro name changed. SessionId: 9 MacroId: 7";
        QTest::newRow("macros, empty") << 1 << QByteArray()
                                       << "Notification \"MacrosChanged\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("config, short") << 2 << hex("01 05")
                                       << "Notification \"MacroConfigChanged\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("name, short") << 4 << hex("01")
                                     << "Notification \"MacroNameChanged\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("id 6") << 6 << hex("01") << "Invalid notification id 6";
    }
    void changeNotifications()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, params);
        QFETCH(QString, line);
        MacrosBench bench;
        MacrosLog log;
        MacrosFeature *macros = bench.macros();
        QSignalSpy changed(macros, &MacrosFeature::macrosChanged);
        QSignalSpy config(macros, &MacrosFeature::macroConfigChanged);
        QSignalSpy events(macros, &MacrosFeature::macroEventsChanged);
        QSignalSpy name(macros, &MacrosFeature::macroNameChanged);

        bench.notify(TD_FeatureId_Macros, TD_CommandId(id), params);
        QVERIFY(log.waitFor("tandem.macros: " + line));
        bench.settle();
        const bool parsed = !line.contains("failed") && !line.startsWith("Invalid");
        QCOMPARE(changed.size() + config.size() + events.size() + name.size(), parsed ? 1 : 0);
        if (id == 2 && parsed) {
            QCOMPARE(config.at(0).at(0).value<TD_SessionId>(), TD_SessionId(1));
            QCOMPARE(config.at(0).at(1).value<TD_Macros_MacroId>(), TD_Macros_MacroId(5));
        }
        if (id == 1 && parsed)
            QCOMPARE(changed.at(0).at(0).value<TD_SessionId>(), TD_SessionId(3));
    }

    void inputEventNotification_data()
    {
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("event");
        QTest::newRow("physical key press") << hex("08 05 80") << "PhysicalKeyPress{32773}";
        QTest::newRow("bytes after the event") << hex("02 04 99 99") << "StandardKeyPress{4}";
        QTest::newRow("pointer movement") << hex("0D 05 00 FB FF") << "PointerMovement{x:5;y:-5}";
        // A bare event of an unknown type is still delivered, as Invalid.
        QTest::newRow("type 0") << hex("00") << "Invalid{}";
        QTest::newRow("type 14") << hex("0E 01") << "Invalid{}";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("cut short") << hex("06 01") << "";
    }
    void inputEventNotification()
    {
        QFETCH(QByteArray, params);
        QFETCH(QString, event);
        MacrosBench bench;
        MacrosLog log;
        QSignalSpy input(bench.macros(), &MacrosFeature::inputEvent);
        bench.notify(TD_FeatureId_Macros, 5, params);
        if (event.isEmpty()) {
            QVERIFY(log.waitFor("tandem.macros: Notification \"InputEvent\" parsing failed: InvalidPacketSize{}"));
            bench.settle();
            QCOMPARE(input.size(), 0);
            return;
        }
        QVERIFY(input.wait());
        QCOMPARE(input.at(0).at(0).value<MacroEvent::Event>().toString(), event);
        // The kind alone: the key the user pressed stays out of the log.
        const QString kind = event.left(event.indexOf(QLatin1Char('{')));
        QVERIFY(log.waitFor("tandem.macros: Input event. Event: " + kind));
        QVERIFY2(!log.lines().join(u'\n').contains(event), qPrintable(log.lines().join(u'\n')));
    }

    void macroListPages()
    {
        MacrosBench bench;
        MacrosLog log;
        bench.answerAll(hex("02 00 07 00 09 00"));
        auto page = bench.macros()->getMacros(3);
        QCOMPARE(finish(page), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(1));
        QCOMPARE(bench.last().params, hex("03 00"));
        QCOMPARE(page.result(), (MacroIdsPart{2, 3, {7, 9}}));
        QVERIFY(log.waitFor("tandem.macros: GetMacros succeed.  ListPart{count: 2 , offset: 3 ; QList(7, 9) }"));

        bench.answerAll({});
        QCOMPARE(finish(bench.macros()->setMacros({5, 2, {7, 0x0102}})), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(2));
        QCOMPARE(bench.last().params, hex("05 00 02 00 07 00 02 01"));
        QVERIFY(log.waitFor("tandem.macros: Request SetMacros. ListPart{count: 5 , offset: 2 ; QList(7, 258) }"));

        bench.answerAll(hex("05 00"));
        QCOMPARE(finish(bench.macros()->getMacros(0)), QString());
        bench.answerAll(hex("05 00 01 00 02"));
        QCOMPARE(finish(bench.macros()->getMacros(0)), QStringLiteral("InvalidPacketSize{}"));
    }

    void eventPages()
    {
        MacrosBench bench;
        MacrosLog log;
        bench.answerAll(hex("03 00 02 04 64 00 0B FF 66 46"));
        auto page = bench.macros()->getMacroEvents(4, 2);
        QCOMPARE(finish(page), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(5));
        QCOMPARE(bench.last().params, hex("04 00 02 00"));
        QCOMPARE(page.result().count, quint16(3));
        QCOMPARE(page.result().offset, quint16(2));
        QCOMPARE(page.result().items,
                 QList<MacroEvent>({step(StandardKeyPressEvent{4}, 100), step(VerticalScrollEvent{-1}, 16380)}));
        QVERIFY(log.waitFor("tandem.macros: Request GetMacroEvents. MacroId: 4 Offset: 2"));
        QVERIFY(log.waitFor("tandem.macros: GetMacroEvents succeed.  ListPart{count: 3 , offset: 2 ; "
                            "QList(MacroEvent{MacroEvent{StandardKeyPress{4}, delay 100}}, "
                            "MacroEvent{MacroEvent{VerticalScroll{-1}, delay 16380}}) }"));

        bench.answerAll({});
        const MacroEventsPart written{61, 60, {step(PointerMovementEvent{-5, 300}, 20006)}};
        QCOMPARE(finish(bench.macros()->setMacroEvents(0x0203, written)), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(6));
        QCOMPARE(bench.last().params, hex("03 02 3D 00 3C 00 0D FB FF 2C 01 D1 47"));
    }

    void eventPageFaults_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("failure");
        // An unknown type has no known width, so the page is refused, never
        // delivered with its bytes misread.
        QTest::newRow("unknown type first") << hex("02 00 0E 01 64 00 02 04 64 00")
                                            << "ParsingFailed{Invalid macro event type 14}";
        QTest::newRow("unknown type after a good step") << hex("02 00 02 04 64 00 00 64 00")
                                                        << "ParsingFailed{Invalid macro event type 0}";
        QTest::newRow("delay cut short") << hex("01 00 02 04 64") << "InvalidPacketSize{}";
        QTest::newRow("event cut short") << hex("01 00 0D 01 00 02") << "InvalidPacketSize{}";
        QTest::newRow("no count") << hex("01") << "InvalidPacketSize{}";
    }
    void eventPageFaults()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, failure);
        MacrosBench bench;
        bench.answerAll(reply);
        QCOMPARE(finish(bench.macros()->getMacroEvents(1, 0)), failure);
        QCOMPARE(finish(bench.macros()->getAllMacroEvents(1)), failure);
    }

    void invalidEventIsNeverWritten()
    {
        MacrosBench bench;
        bench.answerAll({});
        const MacroEventsPart page{2, 0, {step(StandardKeyPressEvent{4}, 10), step(MacroEvent::Event{}, 20)}};
        QCOMPARE(finish(bench.macros()->setMacroEvents(1, page)), QStringLiteral("InvalidMacroEvent{index:1}"));

        // The whole list is checked before its first page goes out.
        QList<MacroEvent> steps = keySteps(70);
        steps[65].event = MacroEvent::Event{};
        QCOMPARE(finish(bench.macros()->setAllMacroEvents(1, steps, 60)), QStringLiteral("InvalidMacroEvent{index:65}"));
        bench.settle();
        QVERIFY(bench.requests().isEmpty());
    }

    void wholeListWritesInPages_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QList<QList<int>>>("pages"); // count, offset, items
        QTest::newRow("120 ids") << 120 << 120 << QList<QList<int>>{{120, 0, 120}};
        QTest::newRow("121 ids") << 121 << 120 << QList<QList<int>>{{121, 0, 120}, {121, 120, 1}};
        QTest::newRow("250 ids") << 250 << 120 << QList<QList<int>>{{250, 0, 120}, {250, 120, 120}, {250, 240, 10}};
        QTest::newRow("no ids") << 0 << 120 << QList<QList<int>>{{0, 0, 0}};
    }
    void wholeListWritesInPages()
    {
        QFETCH(int, items);
        QFETCH(int, pageSize);
        QFETCH(QList<QList<int>>, pages);
        MacrosBench bench;
        bench.answerAll({});
        QCOMPARE(finish(bench.macros()->setAllMacros(macroIds(items), quint16(pageSize))), QString());
        QCOMPARE(sentPages(bench.requests(), 2, 4), pages);
        if (items > 0)
            QCOMPARE(bench.requests().last().params.right(2), u16(items));
    }

    void wholeEventListWritesInPages()
    {
        MacrosBench bench;
        bench.answerAll({});
        // Standard key presses take 2 bytes and their delay 2 more.
        QCOMPARE(finish(bench.macros()->setAllMacroEvents(9, keySteps(61), 60)), QString());
        QCOMPARE(sentPages(bench.requests(), 4, 6), (QList<QList<int>>{{61, 0, 60}, {61, 60, 1}}));
        for (const Request &request : bench.requests())
            QCOMPARE(request.params.left(2), hex("09 00"));

        bench.device->clearRequests();
        QCOMPARE(finish(bench.macros()->setAllMacroEvents(4, {}, 60)), QString());
        QCOMPARE(bench.requests().size(), 1);
        QCOMPARE(bench.last().params, hex("04 00 00 00 00 00"));
    }

    void rejectedPageEndsTheWrite()
    {
        MacrosBench bench;
        bench.answer([](const Request &, int index) {
            return Reply{index == 1 ? TD_Status_InvalidState : TD_Status_Success, {}};
        });
        QCOMPARE(finish(bench.macros()->setAllMacros(macroIds(250), 120)),
                 QStringLiteral("InvalidStatusException{InvalidState}"));
        bench.settle();
        QCOMPARE(bench.requests().size(), 2);
    }

    void listsLongerThanTheirCountAreNotSent()
    {
        MacrosBench bench;
        bench.answerAll({});
        QCOMPARE(finish(bench.macros()->setAllMacros(macroIds(65536), 120)), ValueTooLong(65536, 65535).what());
        QCOMPARE(finish(bench.macros()->setAllMacroEvents(1, keySteps(65536), 60)), ValueTooLong(65536, 65535).what());
        bench.settle();
        QVERIFY(bench.requests().isEmpty());
    }

    void delayCode_data()
    {
        QTest::addColumn<uint>("delay");
        QTest::addColumn<uint>("code");
        QTest::addColumn<uint>("decoded");
        QTest::newRow("0") << 0u << 0x0000u << 0u;
        QTest::newRow("1") << 1u << 0x0001u << 1u;
        QTest::newRow("100") << 100u << 0x0064u << 100u;
        QTest::newRow("9999") << 9999u << 0x270Fu << 9999u;
        QTest::newRow("10000") << 10000u << 0x2710u << 10000u;
        QTest::newRow("16380, last exact") << 16380u << 0x3FFCu << 16380u;
        QTest::newRow("16381, first in tens") << 16381u << 0x4666u << 16380u;
        QTest::newRow("16385, half rounds down") << 16385u << 0x4666u << 16380u;
        QTest::newRow("16386") << 16386u << 0x4667u << 16390u;
        QTest::newRow("20005") << 20005u << 0x47D0u << 20000u;
        QTest::newRow("20006") << 20006u << 0x47D1u << 20010u;
        QTest::newRow("60000") << 60000u << 0x5770u << 60000u;
        QTest::newRow("65537") << 65537u << 0x599Au << 65540u;
        QTest::newRow("70001") << 70001u << 0x5B58u << 70000u;
        QTest::newRow("70005, half rounds down") << 70005u << 0x5B58u << 70000u;
        QTest::newRow("123456") << 123456u << 0x703Au << 123460u;
        QTest::newRow("163800, last in tens") << 163800u << 0x7FFCu << 163800u;
        QTest::newRow("163801, first in hundreds") << 163801u << 0x8666u << 163800u;
        QTest::newRow("163851") << 163851u << 0x8667u << 163900u;
        QTest::newRow("999999, up to the next power of ten") << 999999u << 0xA710u << 1000000u;
        QTest::newRow("1638000, last in hundreds") << 1638000u << 0xBFFCu << 1638000u;
        QTest::newRow("1638001, first in thousands") << 1638001u << 0xC666u << 1638000u;
        QTest::newRow("1638501") << 1638501u << 0xC667u << 1639000u;
        QTest::newRow("3599501, up to the editors' longest") << 3599501u << 0xCE10u << 3600000u;
        QTest::newRow("3600000, the editors' longest") << 3600000u << 0xCE10u << 3600000u;
        QTest::newRow("16382500, half rounds down") << 16382500u << 0xFFFEu << 16382000u;
        QTest::newRow("16383000, the longest") << 16383000u << 0xFFFFu << 16383000u;
        QTest::newRow("beyond the longest, clamped") << 20000000u << 0xFFFFu << 16383000u;
    }
    void delayCode()
    {
        QFETCH(uint, delay);
        QFETCH(uint, code);
        QFETCH(uint, decoded);
        QCOMPARE(uint(encodeDecimal16(delay)), code);
        QCOMPARE(uint(decodeDecimal16(uint16_t(code))), decoded);
        // What the program keeps for a device is what the code carries.
        QCOMPARE(uint(nearestMacroDelay(delay)), decoded);
        QCOMPARE(uint(nearestMacroDelay(decoded)), decoded);
    }

    void delaysCrossTheWireAsTheirCode_data() { delayCode_data(); }
    void delaysCrossTheWireAsTheirCode()
    {
        QFETCH(uint, delay);
        QFETCH(uint, code);
        QFETCH(uint, decoded);
        MacrosBench bench;
        bench.answerAll({});
        const MacroConfig config{TD_Macros_PlaybackMode_Once, TD_Macros_DelayMode_Variable, delay};
        QCOMPARE(finish(bench.macros()->setMacroConfig(1, config)), QString());
        QCOMPARE(bench.last().params.mid(4), u16(int(code)));
        QCOMPARE(finish(bench.macros()->setMacroEvents(1, {1, 0, {step(StandardKeyPressEvent{4}, delay)}})), QString());
        QCOMPARE(bench.last().params.mid(8), u16(int(code)));

        bench.answerAll(hex("00 02") + u16(int(code)));
        auto read = bench.macros()->getMacroConfig(1);
        QCOMPARE(finish(read), QString());
        QCOMPARE(uint(read.result().delay), decoded);
        bench.answerAll(hex("01 00 02 04") + u16(int(code)));
        auto events = bench.macros()->getMacroEvents(1, 0);
        QCOMPARE(finish(events), QString());
        QCOMPARE(uint(events.result().items.value(0).delay), decoded);
    }

    void decodeTakesEveryCode()
    {
        QCOMPARE(decodeDecimal16(0x4000), 0u);
        QCOMPARE(decodeDecimal16(0xFFFF), MaxMacroDelay);
        QCOMPARE(decodeDecimal16(0x3FFF), 16383u); // never produced by the encoder, still read
    }

    void names()
    {
        QCOMPARE(toString(TD_Macros_PlaybackMode(3)), QStringLiteral("TD_Macros_PlaybackMode_Unknown_3"));
        QCOMPARE(toString(TD_Macros_DelayMode_Variable), QStringLiteral("Variable"));
        QCOMPARE(toString(TD_Macros_InputEventType(0)), QStringLiteral("TD_Macros_InputEventType_Unknown_0"));
        QCOMPARE(fromString<TD_Macros_DelayMode>("fixed"), std::optional<TD_Macros_DelayMode>());
        QCOMPARE(fromString<TD_Macros_DelayMode>("Fixed"), std::optional(TD_Macros_DelayMode_Fixed));
        QCOMPARE(fromString<TD_Macros_PlaybackMode>("Hold"), std::optional(TD_Macros_PlaybackMode_Hold));
        QCOMPARE(toStringList(TD_Macros_ModifierKey(0x83)), QStringList({"LeftControl", "LeftShift", "RightGui"}));
        QCOMPARE(fromStringList<TD_Macros_MouseButton>({"Button1", "Button3"}), std::optional<uint8_t>(0x05));
        QCOMPARE(fromStringList<TD_Macros_MouseButton>({"Button1", "Button9"}), std::optional<uint8_t>());

        QString text;
        QDebug(&text).nospace() << MacroConfig{TD_Macros_PlaybackMode_Once, TD_Macros_DelayMode_Variable, 0};
        QCOMPARE(text, QStringLiteral("MacroConfig{paybackMode:Once; delayMode:Variable; delay:0}"));
        text.clear();
        QDebug(&text).nospace() << step(StandardKeyPressEvent{4}, 100);
        QCOMPARE(text, QStringLiteral("MacroEvent{MacroEvent{StandardKeyPress{4}, delay 100}}"));
    }
};

QTEST_MAIN(TestMacrosFeature)
#include "tst_macrosfeature.moc"
