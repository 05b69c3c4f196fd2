// Macro input events: byte vectors read, written back and printed; unknown
// type codes; short input.

#include "protocol/values/MacroEvent.h"
#include "protocol/wire/Payload.h"

#include <QTest>

using namespace Tandem;
using Event = MacroEvent::Event;

namespace {

QByteArray written(const Event &event)
{
    PayloadWriter writer;
    writer << event;
    return writer.data();
}

} // namespace

class TestMacroEvent : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void unknownTypeCodeIsInvalid_data();
    void unknownTypeCodeIsInvalid();
    void shortInput_data();
    void shortInput();
    void macroStepText();
};

void TestMacroEvent::roundTrip_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("text");

    QTest::newRow("modifiers") << QByteArray::fromHex("0103") << Event(MacroEvent::ModifiersStateChange{0x03})
                               << "ModifiersStateChange{LeftControl|LeftShift}";
    QTest::newRow("modifiers in table order") << QByteArray::fromHex("0183") << Event(ModifiersStateChangeEvent{0x83})
                                              << "ModifiersStateChange{LeftControl|LeftShift|RightGui}";
    QTest::newRow("no modifiers") << QByteArray::fromHex("0100") << Event(ModifiersStateChangeEvent{0})
                                  << "ModifiersStateChange{}";
    QTest::newRow("standard press") << QByteArray::fromHex("0204") << Event(StandardKeyPressEvent{4}) << "StandardKeyPress{4}";
    QTest::newRow("standard release") << QByteArray::fromHex("03e0") << Event(StandardKeyReleaseEvent{0xE0})
                                      << "StandardKeyRelease{224}";
    QTest::newRow("power press") << QByteArray::fromHex("0481") << Event(PowerKeyPressEvent{0x81}) << "PowerKeyPress{129}";
    QTest::newRow("power release") << QByteArray::fromHex("0581") << Event(PowerKeyReleaseEvent{0x81}) << "PowerKeyRelease{129}";
    QTest::newRow("consumer press") << QByteArray::fromHex("06e900") << Event(ConsumerKeyPressEvent{233})
                                    << "ConsumerKeyPress{233}";
    QTest::newRow("consumer release") << QByteArray::fromHex("07ffff") << Event(ConsumerKeyReleaseEvent{0xFFFF})
                                      << "ConsumerKeyRelease{65535}";
    QTest::newRow("physical press") << QByteArray::fromHex("080580") << Event(PhysicalKeyPressEvent{0x8005})
                                    << "PhysicalKeyPress{32773}";
    QTest::newRow("physical release") << QByteArray::fromHex("090100") << Event(PhysicalKeyReleaseEvent{1})
                                      << "PhysicalKeyRelease{1}";
    QTest::newRow("buttons") << QByteArray::fromHex("0a01") << Event(ButtonsStateChangeEvent{0x01}) << "ButtonsStateChange{Button1}";
    QTest::newRow("buttons in table order") << QByteArray::fromHex("0a09") << Event(ButtonsStateChangeEvent{0x09})
                                            << "ButtonsStateChange{Button1|Button4}";
    QTest::newRow("no buttons") << QByteArray::fromHex("0a00") << Event(ButtonsStateChangeEvent{0}) << "ButtonsStateChange{}";
    QTest::newRow("vertical scroll") << QByteArray::fromHex("0bff") << Event(VerticalScrollEvent{-1}) << "VerticalScroll{-1}";
    QTest::newRow("horizontal scroll") << QByteArray::fromHex("0c80") << Event(HorizontalScrollEvent{-128})
                                       << "HorizontalScroll{-128}";
    QTest::newRow("pointer") << QByteArray::fromHex("0d0500fbff") << Event(PointerMovementEvent{5, -5})
                             << "PointerMovement{x:5;y:-5}";
    QTest::newRow("pointer extremes") << QByteArray::fromHex("0d0080ff7f") << Event(PointerMovementEvent{-32768, 32767})
                                      << "PointerMovement{x:-32768;y:32767}";
}

void TestMacroEvent::roundTrip()
{
    QFETCH(QByteArray, wire);
    QFETCH(Event, event);
    QFETCH(QString, text);

    // The delay of a macro step follows; it stays for the caller.
    PayloadReader reader(wire + QByteArray::fromHex("6400"));
    const Event parsed = MacroEvent::fromStream(reader);
    QCOMPARE(reader.bytesAvailable(), 2u);
    QVERIFY(parsed == event);
    QCOMPARE(parsed.index(), std::size_t(uint8_t(wire.at(0))));

    QCOMPARE(written(event), wire);
    QCOMPARE(event.toString(), text);

    QString debugText;
    QDebug(&debugText).nospace() << event;
    QCOMPARE(debugText, text);
}

void TestMacroEvent::unknownTypeCodeIsInvalid_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("0") << QByteArray::fromHex("00");
    QTest::newRow("14, next byte stays") << QByteArray::fromHex("0e01");
    QTest::newRow("255, next bytes stay") << QByteArray::fromHex("ff0d0500");
}

void TestMacroEvent::unknownTypeCodeIsInvalid()
{
    QFETCH(QByteArray, wire);
    PayloadReader reader(wire);
    const Event event = MacroEvent::fromStream(reader);
    QCOMPARE(event.index(), 0u);
    QVERIFY(std::holds_alternative<MacroEvent::Invalid>(event));
    QCOMPARE(reader.bytesAvailable(), std::size_t(wire.size() - 1));
    QCOMPARE(event.toString(), QStringLiteral("Invalid{}"));
    QCOMPARE(written(event), QByteArray());
    QVERIFY(Event() == event);
}

void TestMacroEvent::shortInput_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("modifiers without state") << QByteArray::fromHex("01");
    QTest::newRow("standard key without key") << QByteArray::fromHex("02");
    QTest::newRow("consumer key of one byte") << QByteArray::fromHex("0601");
    QTest::newRow("physical key of one byte") << QByteArray::fromHex("0805");
    QTest::newRow("scroll without delta") << QByteArray::fromHex("0b");
    QTest::newRow("pointer without y") << QByteArray::fromHex("0d0100");
    QTest::newRow("pointer with half a y") << QByteArray::fromHex("0d010002");
}

void TestMacroEvent::shortInput()
{
    QFETCH(QByteArray, wire);
    PayloadReader reader(wire);
    try {
        MacroEvent::fromStream(reader);
        QFAIL("no exception");
    } catch (const InvalidPacketSize &e) {
        QCOMPARE(e.what(), "InvalidPacketSize{}");
    }
}

void TestMacroEvent::macroStepText()
{
    const MacroEvent step{StandardKeyPressEvent{4}, 100};
    QCOMPARE(step.toString(), QStringLiteral("MacroEvent{StandardKeyPress{4}, delay 100}"));
    QCOMPARE(QMetaType::fromType<Event>().name(), "Tandem::MacroEvent::Event");
}

QTEST_GUILESS_MAIN(TestMacroEvent)
#include "tst_macroevent.moc"
