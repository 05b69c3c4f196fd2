// Binding actions: byte vectors read, written back and printed; parse
// errors; fields that travel only with one subtype; texts too long for their
// one-byte count.

#include "protocol/values/Action.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/Payload.h"

#include <QTest>

using namespace Tandem;

namespace {

const QUuid profileId = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

QByteArray counted(uint8_t type, const QByteArray &payload)
{
    return bytes({type, int(payload.size())}) + payload;
}

QByteArray written(const Action &action)
{
    PayloadWriter writer;
    writer << action;
    return writer.data();
}

} // namespace

class TestAction : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void parseErrors_data();
    void parseErrors();
    void fieldsOfOtherSubtypesAreDropped_data();
    void fieldsOfOtherSubtypesAreDropped();
    void emptyAction();
    void overlongTextIsRefusedBeforeWriting_data();
    void overlongTextIsRefusedBeforeWriting();
};

void TestAction::roundTrip_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("text");

    QTest::newRow("disable") << bytes({0x00}) << Action(DisableAction{}) << "Disable{}";
    QTest::newRow("standard key with modifiers")
        << bytes({0x01, 0x05, 0x04}) << Action(StandardKeyAction{0x05, 4}) << "StandardKey{LeftControl|LeftAlt;4}";
    QTest::newRow("standard key without modifiers")
        << bytes({0x01, 0x00, 0xE0}) << Action(StandardKeyAction{0, 0xE0}) << "StandardKey{224}";
    QTest::newRow("sound output, empty data")
        << bytes({0x02, 0x0A, 0x00}) << Action(MediaAction{TD_Bindings_MediaSubtype_SpecificSoundOutput, {}})
        << "Media{SpecificSoundOutput;}";
    QTest::newRow("sound output with data")
        << bytes({0x02, 0x0A, 0x03, 'h', 'd', 'a'})
        << Action(MediaAction{TD_Bindings_MediaSubtype_SpecificSoundOutput, "hda"}) << "Media{SpecificSoundOutput;hda}";
    QTest::newRow("mute") << bytes({0x02, 0x03}) << Action(MediaAction{TD_Bindings_MediaSubtype_Mute, {}}) << "Media{Mute}";
    QTest::newRow("unlisted media subtype")
        << bytes({0x02, 0x0B}) << Action(MediaAction{TD_Bindings_MediaSubtype(11), {}})
        << "Media{TD_Bindings_MediaSubtype_Unknown_11}";
    QTest::newRow("button with both flags")
        << bytes({0x03, 0x01, 0xC1, 0x05}) << Action(MouseAction{MouseAction::Button{0xC1, 5}})
        << "MouseButton{Right;isHoldWhilePressed=1;isDoubleClick=1;cps=5}";
    QTest::newRow("button keeps reserved bit 5")
        << bytes({0x03, 0x01, 0x20, 0x00}) << Action(MouseAction{MouseAction::Button{0x20, 0}})
        << "MouseButton{Left;isHoldWhilePressed=0;isDoubleClick=0;cps=0}";
    QTest::newRow("unlisted button id")
        << bytes({0x03, 0x01, 0x1F, 0x0A}) << Action(MouseAction{MouseAction::Button{0x1F, 10}})
        << "MouseButton{TD_Bindings_MouseButtonId_Unknown_31;isHoldWhilePressed=0;isDoubleClick=0;cps=10}";
    QTest::newRow("scroll") << bytes({0x03, 0x02, 0x01})
                            << Action(MouseAction{MouseAction::Scroll{TD_Bindings_MouseScrollDirection_Down}})
                            << "MouseScroll{Down}";
    QTest::newRow("empty folder") << bytes({0x04, 0x00}) << Action(OpenFolderAction{}) << "OpenFolder{}";
    const QString path = QStringLiteral("C:/Ordner/Müsli;{x}.txt"); // not escaped, UTF-8 on the wire
    QTest::newRow("file") << counted(0x05, path.toUtf8()) << Action(OpenFileAction{path})
                          << QStringLiteral("OpenFile{%1}").arg(path);
    QTest::newRow("url") << counted(0x06, "https://example.org/%1") << Action(OpenUrlAction{"https://example.org/%1"})
                         << "OpenUrl{https://example.org/%1}";
    QTest::newRow("shortcut") << bytes({0x07, 0x0D})
                              << Action(WindowsShortcutAction{TD_Bindings_WindowsShortcutSubtype_SystemSettings})
                              << "WindowsShortcut{SystemSettings}";
    QTest::newRow("unlisted shortcut") << bytes({0x07, 0x63})
                                       << Action(WindowsShortcutAction{TD_Bindings_WindowsShortcutSubtype(99)})
                                       << "WindowsShortcut{TD_Bindings_WindowsShortcutSubtype_Unknown_99}";
    QTest::newRow("select profile")
        << bytes({0x08, 0x01}) + QByteArray::fromHex("00112233445566778899aabbccddeeff")
        << Action(ProfileAction{TD_Bindings_ProfileSubtype_SelectProfile, profileId})
        << "Profile{SelectProfile;{00112233-4455-6677-8899-aabbccddeeff}}";
    QTest::newRow("next profile") << bytes({0x08, 0x03}) << Action(ProfileAction{TD_Bindings_ProfileSubtype_NextProfile, {}})
                                  << "Profile{NextProfile}";
    QTest::newRow("select effect")
        << bytes({0x09, 0x01, 0x05})
        << Action(LightingAction{TD_Bindings_LightingSubtype_SelectEffect, TD_Bindings_LightingEffect_Matrix})
        << "Lighting{SelectEffect;Matrix}";
    QTest::newRow("unlisted effect")
        << bytes({0x09, 0x01, 0x09})
        << Action(LightingAction{TD_Bindings_LightingSubtype_SelectEffect, TD_Bindings_LightingEffect(9)})
        << "Lighting{SelectEffect;TD_Bindings_LightingEffect_Unknown_9}";
    QTest::newRow("next effect") << bytes({0x09, 0x02})
                                 << Action(LightingAction{TD_Bindings_LightingSubtype_NextEffect, {}})
                                 << "Lighting{NextEffect}";
    QTest::newRow("macro") << bytes({0x0A, 0x34, 0x12}) << Action(MacrosAction{0x1234}) << "Macro{4660}";
    QTest::newRow("alt code OEM") << bytes({0x0B, 0x00, 0x41}) << Action(AltCodeAction{AltCodeAction::Oem{65}})
                                  << "AltCodeAction{OEM;65}";
    QTest::newRow("alt code ANSI") << bytes({0x0B, 0x01, 0xE9}) << Action(AltCodeAction{AltCodeAction::Ansi{233}})
                                   << "AltCodeAction{ANSI;233}";
    QTest::newRow("alt code hexadecimal")
        << bytes({0x0B, 0x02, 0xAC, 0x20}) << Action(AltCodeAction{AltCodeAction::Hexadecimal{0x20AC}})
        << "AltCodeAction{Hexadecimal;8364}";
}

void TestAction::roundTrip()
{
    QFETCH(QByteArray, wire);
    QFETCH(Action, action);
    QFETCH(QString, text);

    // Actions sit inside larger records: what follows stays for the caller.
    PayloadReader reader(wire + QByteArray("\xEE\xEF", 2));
    const Action parsed = Action::fromStream(reader);
    QCOMPARE(reader.bytesAvailable(), 2u);
    QVERIFY(parsed == action);
    QCOMPARE(parsed.index(), action.index());

    QCOMPARE(written(action), wire);
    QCOMPARE(action.toString(), text);

    QString debugText;
    QDebug(&debugText).nospace() << action;
    QCOMPARE(debugText, text);
}

void TestAction::parseErrors_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("message"); // ParsingFailed carries the reason; short input is InvalidPacketSize

    const QString tooShort = QStringLiteral("InvalidPacketSize{}");
    QTest::newRow("empty") << QByteArray() << tooShort;
    QTest::newRow("standard key without key") << bytes({0x01, 0x05}) << tooShort;
    QTest::newRow("media without subtype") << bytes({0x02}) << tooShort;
    QTest::newRow("sound output without count") << bytes({0x02, 0x0A}) << tooShort;
    QTest::newRow("sound output shorter than count") << bytes({0x02, 0x0A, 0x03, 'a', 'b'}) << tooShort;
    QTest::newRow("button without cps") << bytes({0x03, 0x01, 0xC1}) << tooShort;
    QTest::newRow("scroll without direction") << bytes({0x03, 0x02}) << tooShort;
    QTest::newRow("folder without count") << bytes({0x04}) << tooShort;
    QTest::newRow("url shorter than count") << bytes({0x06, 0x02, 'a'}) << tooShort;
    QTest::newRow("profile id of 15 bytes") << bytes({0x08, 0x01}) + QByteArray(15, '\x11') << tooShort;
    QTest::newRow("effect missing") << bytes({0x09, 0x01}) << tooShort;
    QTest::newRow("macro id of one byte") << bytes({0x0A, 0x34}) << tooShort;
    QTest::newRow("hexadecimal code of one byte") << bytes({0x0B, 0x02, 0xAC}) << tooShort;
    QTest::newRow("mouse subtype 3") << bytes({0x03, 0x03})
                                     << "ParsingFailed{Invalid Action subtype 3 for TD_Bindings_Action_Mouse}";
    QTest::newRow("mouse subtype 0") << bytes({0x03, 0x00, 0x00, 0x00})
                                     << "ParsingFailed{Invalid Action subtype 0 for TD_Bindings_Action_Mouse}";
    QTest::newRow("alt code subtype 5") << bytes({0x0B, 0x05}) << "ParsingFailed{Invalid Action type 11}";
    QTest::newRow("type 12") << bytes({0x0C}) << "ParsingFailed{Invalid Action type 12}";
    QTest::newRow("type 255") << bytes({0xFF, 0x00}) << "ParsingFailed{Invalid Action type 255}";
}

void TestAction::parseErrors()
{
    QFETCH(QByteArray, wire);
    QFETCH(QString, message);

    PayloadReader reader(wire);
    try {
        Action::fromStream(reader);
        QFAIL("no exception");
    } catch (const ParsingFailed &e) {
        QCOMPARE(QString::fromLatin1(e.what()), message);
        QVERIFY(message.startsWith(QStringLiteral("ParsingFailed{")));
        QCOMPARE(QStringLiteral("ParsingFailed{%1}").arg(e.reason()), message);
    } catch (const InvalidPacketSize &e) {
        QCOMPARE(QString::fromLatin1(e.what()), message);
    }
}

void TestAction::fieldsOfOtherSubtypesAreDropped_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<Action>("readBack");

    QTest::newRow("profile id without SelectProfile")
        << Action(ProfileAction{TD_Bindings_ProfileSubtype_CycleProfile, profileId}) << bytes({0x08, 0x02})
        << Action(ProfileAction{TD_Bindings_ProfileSubtype_CycleProfile, QUuid()});
    QTest::newRow("effect without SelectEffect")
        << Action(LightingAction{TD_Bindings_LightingSubtype_PreviousEffect, TD_Bindings_LightingEffect_Tornado})
        << bytes({0x09, 0x03})
        << Action(LightingAction{TD_Bindings_LightingSubtype_PreviousEffect, TD_Bindings_LightingEffect_Static});
    QTest::newRow("data without SpecificSoundOutput")
        << Action(MediaAction{TD_Bindings_MediaSubtype_Stop, "speakers"}) << bytes({0x02, 0x08})
        << Action(MediaAction{TD_Bindings_MediaSubtype_Stop, {}});
}

void TestAction::fieldsOfOtherSubtypesAreDropped()
{
    QFETCH(Action, action);
    QFETCH(QByteArray, wire);
    QFETCH(Action, readBack);

    QCOMPARE(written(action), wire);
    PayloadReader reader(wire);
    QVERIFY(Action::fromStream(reader) == readBack);
}

void TestAction::emptyAction()
{
    const Action empty;
    QCOMPARE(empty.index(), 0u);
    QCOMPARE(empty.toString(), QStringLiteral("Invalid{}"));
    QCOMPARE(written(empty), QByteArray());
}

void TestAction::overlongTextIsRefusedBeforeWriting_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("utf8Length");

    const QString umlauts128 = QString(128, QChar(0x00FC)); // 256 bytes; 255 would end inside a character
    QTest::newRow("folder of 255 bytes") << Action(OpenFolderAction{QString(255, 'a')}) << 255;
    QTest::newRow("file of 254 + 1 bytes") << Action(OpenFileAction{QString(127, QChar(0x00FC)) + 'a'}) << 255;
    QTest::newRow("folder of 256 bytes") << Action(OpenFolderAction{QString(256, 'a')}) << 256;
    QTest::newRow("file of 128 two-byte characters") << Action(OpenFileAction{umlauts128}) << 256;
    QTest::newRow("url of 300 bytes") << Action(OpenUrlAction{QString(300, 'u')}) << 300;
    QTest::newRow("sound output of 256 bytes")
        << Action(MediaAction{TD_Bindings_MediaSubtype_SpecificSoundOutput, QByteArray(256, 'x')}) << 256;
}

void TestAction::overlongTextIsRefusedBeforeWriting()
{
    QFETCH(Action, action);
    QFETCH(int, utf8Length);

    PayloadWriter writer;
    writer << uint8_t(0x42); // what the record wrote before the action
    if (utf8Length <= 255) {
        writer << action;
        const QByteArray data = writer.data();
        QCOMPARE(data.size(), 1 + 2 + utf8Length);
        QCOMPARE(uint8_t(data.at(2)), uint8_t(utf8Length)); // the count matches the bytes
        PayloadReader reader(data.mid(1));
        QVERIFY(Action::fromStream(reader) == action);
        return;
    }
    try {
        writer << action;
        QFAIL("no exception");
    } catch (const ValueTooLong &e) {
        QCOMPARE(e.length(), utf8Length);
        QCOMPARE(e.maxLength(), 255);
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("ValueTooLong{length:%1,maxLength:255}").arg(utf8Length));
    }
    QCOMPARE(writer.data(), QByteArray("\x42"));
}

QTEST_GUILESS_MAIN(TestAction)
#include "tst_action.moc"
