// Every enumeration name table and flag set of the protocol value types,
// checked against the listed rows through one data-driven harness.

#include "protocol/values/ArgbDeviceTypes.h"
#include "protocol/values/BatteryTypes.h"
#include "protocol/values/BindingsTypes.h"
#include "protocol/values/ControlsTypes.h"
#include "protocol/values/DisplayUnitTypes.h"
#include "protocol/values/HubTypes.h"
#include "protocol/values/KeyboardTypes.h"
#include "protocol/values/MacrosTypes.h"
#include "protocol/values/MediaDockTypes.h"
#include "protocol/values/NumpadTypes.h"
#include "protocol/values/PairingTypes.h"
#include "protocol/values/SensorsTypes.h"

#include <QTest>

#include <functional>
#include <latch>
#include <thread>
#include <vector>

using Rows = QList<QPair<int, QString>>;

struct EnumCase
{
    QString typeName;
    Rows rows;
    std::function<QString(uint8_t)> toText;
    std::function<std::optional<int>(const QString &)> fromText;
};
Q_DECLARE_METATYPE(EnumCase)

struct FlagCase
{
    Rows rows; // in the order the names are listed
    std::function<QStringList(uint8_t)> names;
    std::function<std::optional<uint8_t>(const QStringList &)> fromNames;
};
Q_DECLARE_METATYPE(FlagCase)

namespace {

template <typename E>
EnumCase enumCase(const char *typeName, const Rows &rows)
{
    return {QString::fromLatin1(typeName), rows,
            [](uint8_t value) { return Tandem::toString(E(value)); },
            [](const QString &text) -> std::optional<int> {
                const auto value = Tandem::fromString<E>(text);
                return value ? std::optional<int>(int(*value)) : std::nullopt;
            }};
}

template <typename E>
FlagCase flagCase(const Rows &rows)
{
    return {rows, [](uint8_t bits) { return Tandem::flagNames<E>(bits); },
            [](const QStringList &names) { return Tandem::flagsFromNames<E>(names); }};
}

Rows numbered(const QStringList &names, int first = 0)
{
    Rows rows;
    for (const QString &name : names)
        rows.append({first++, name});
    return rows;
}

void addEnumTables()
{
    QTest::addColumn<EnumCase>("table");
    const auto add = [](const EnumCase &table) { QTest::newRow(qPrintable(table.typeName)) << table; };

    add(enumCase<TD_Bindings_Action>("TD_Bindings_Action",
        numbered({"Disable", "StandardKey", "Media", "Mouse", "OpenFolder", "OpenFile", "OpenUrl",
                  "WindowsShortcut", "Profile", "Lighting", "Macros", "AltCode"})));
    add(enumCase<TD_Bindings_MediaSubtype>("TD_Bindings_MediaSubtype",
        numbered({"VolumeUp", "VolumeDown", "Mute", "MicMute", "NextTrack", "PreviousTrack", "PlayPause",
                  "Stop", "VolumeMixer", "SpecificSoundOutput"}, 1)));
    add(enumCase<TD_Bindings_MouseSubtype>("TD_Bindings_MouseSubtype", numbered({"Button", "Scroll"}, 1)));
    add(enumCase<TD_Bindings_MouseButtonId>("TD_Bindings_MouseButtonId",
        numbered({"Left", "Right", "Middle", "Forward", "Backward"})));
    add(enumCase<TD_Bindings_MouseScrollDirection>("TD_Bindings_MouseScrollDirection",
        numbered({"Up", "Down", "Left", "Right"})));
    add(enumCase<TD_Bindings_WindowsShortcutSubtype>("TD_Bindings_WindowsShortcutSubtype",
        numbered({"FileExplorer", "Calculator", "TaskManager", "LockPC", "ShutdownPC", "SleepPC",
                  "HibernatePC", "SnippingTool", "Notepad", "Paint", "AirplaneMode", "XboxGameCenter",
                  "SystemSettings", "Refresh", "TabbingApp", "CloseApp", "Copy", "Paste", "Cut",
                  "InternetBrowser", "EmailReader"}, 1)));
    add(enumCase<TD_Bindings_ProfileSubtype>("TD_Bindings_ProfileSubtype",
        numbered({"SelectProfile", "CycleProfile", "NextProfile", "PreviousProfile"}, 1)));
    add(enumCase<TD_Bindings_LightingSubtype>("TD_Bindings_LightingSubtype",
        numbered({"SelectEffect", "NextEffect", "PreviousEffect", "IncreaseBrightness", "DecreaseBrightness"}, 1)));
    add(enumCase<TD_Bindings_LightingEffect>("TD_Bindings_LightingEffect",
        numbered({"Static", "ColorWave", "Tornado", "Breathing", "Reactive", "Matrix"})));
    add(enumCase<TD_Bindings_AltCodeSubtype>("TD_Bindings_AltCodeSubtype", numbered({"OEM", "ANSI", "Hexadecimal"})));
    add(enumCase<TD_Bindings_State>("TD_Bindings_State", numbered({"Disabled", "Enabled"})));

    add(enumCase<TD_ArgbDevice_ChannelMode>("TD_ArgbDevice_ChannelMode", numbered({"Disabled", "Effect", "Realtime"})));
    add(enumCase<TD_ArgbDevice_ColorComponentsOrder>("TD_ArgbDevice_ColorComponentsOrder",
        numbered({"RGB", "RBG", "GRB", "GBR", "BRG", "BGR"})));
    add(enumCase<TD_ArgbDevice_ColorMode>("TD_ArgbDevice_ColorMode", numbered({"SingleColor", "DualColors", "Gradient"})));
    add(enumCase<TD_ArgbDevice_EffectDirection>("TD_ArgbDevice_EffectDirection",
        numbered({"Up", "Down", "Left", "Right", "Clockwise", "CounterClockwise"})));
    add(enumCase<TD_ArgbDevice_EffectType>("TD_ArgbDevice_EffectType",
        numbered({"Static", "ColorWave", "Tornado", "Breathing", "Sensor"})));
    add(enumCase<TD_ArgbDevice_CommandType>("TD_ArgbDevice_CommandType",
        numbered({"Commit", "SetColors", "SetRangeColor", "SetColor"})));

    add(enumCase<TD_DisplayUnit_MediaDataFormat>("TD_DisplayUnit_MediaDataFormat",
        numbered({"None", "RGB565", "PNG", "JPEG", "WebP", "GIF", "H264", "MJPEG"})));
    add(enumCase<TD_DisplayUnit_Orientation>("TD_DisplayUnit_Orientation",
        numbered({"Normal", "Rotated90", "Rotated180", "Rotated270"})));

    add(enumCase<TD_Battery_ChargingState>("TD_Battery_ChargingState",
        numbered({"NotCharging", "Charging", "FullyCharged", "ChargingError"})));

    add(enumCase<TD_MediaDock_State>("TD_MediaDock_State", numbered({"Disconnected", "Connected"})));
    add(enumCase<TD_MediaDock_Position>("TD_MediaDock_Position", numbered({"None", "Left", "Right"})));
    add(enumCase<TD_MediaDock_ClockMode>("TD_MediaDock_ClockMode", numbered({"12h", "24h"})));
    add(enumCase<TD_MediaDock_ScreensaverMode>("TD_MediaDock_ScreensaverMode", numbered({"Disabled", "Clock", "Image"})));
    add(enumCase<TD_MediaDock_ImageType>("TD_MediaDock_ImageType", numbered({"Screensaver", "Artwork"})));
    add(enumCase<TD_MediaDock_ImageFormat>("TD_MediaDock_ImageFormat", numbered({"None", "Rgb565", "Png", "Jpeg", "Webp"})));
    add(enumCase<TD_MediaDock_PlaybackState>("TD_MediaDock_PlaybackState", numbered({"Stopped", "Playing", "Paused"})));

    add(enumCase<TD_Numpad_State>("TD_Numpad_State", numbered({"Disconnected", "Connected"})));
    add(enumCase<TD_Numpad_Position>("TD_Numpad_Position", numbered({"None", "Left", "Right"})));
    add(enumCase<TD_Numpad_ImageFormat>("TD_Numpad_ImageFormat", numbered({"None", "Rgb565", "Png", "Jpeg", "Webp"})));

    add(enumCase<TD_Hub_HubState>("TD_Hub_HubState", numbered({"Operational", "Overflow"})));
    add(enumCase<TD_Hub_NodeProtocol>("TD_Hub_NodeProtocol", numbered({"None", "Tandem"})));
    add(enumCase<TD_Hub_NodeState>("TD_Hub_NodeState", numbered({"Inactive", "Active"})));

    add(enumCase<TD_Keyboard_PhysicalLayout>("TD_Keyboard_PhysicalLayout", numbered({"ANSI", "ISO", "JIS"})));
    add(enumCase<TD_Keyboard_VisualLayout>("TD_Keyboard_VisualLayout", numbered({"US", "DE", "UK", "FR", "NO"})));

    add(enumCase<TD_Pairing_State>("TD_Pairing_State", numbered({"NotPaired", "Pairing", "Paired"})));
    add(enumCase<TD_Pairing_StateChangeReason>("TD_Pairing_StateChangeReason",
        numbered({"None", "Request", "Success", "Timeout", "Failure"})));

    add(enumCase<TD_Controls_ControlType>("TD_Controls_ControlType",
        numbered({"Generic", "Switch", "Selector", "Slider", "ExternalSensor"})));
    add(enumCase<TD_Controls_InterpolationType>("TD_Controls_InterpolationType",
        numbered({"Linear", "Quadratic", "Cubic", "CatmullRom"})));
    add(enumCase<TD_Controls_ControlMode>("TD_Controls_ControlMode", numbered({"Direct", "CurveBased", "PID"})));

    add(enumCase<TD_Sensors_SensorType>("TD_Sensors_SensorType",
        numbered({"Generic", "RPM", "Temperature", "Condition", "Power", "Flow", "DutyCycle", "Voltage",
                  "Current", "Resistance", "Energy", "Timestamp", "Duration"})));
    add(enumCase<TD_Sensors_UpdatesRate>("TD_Sensors_UpdatesRate", numbered({"Disabled", "Realtime", "Throttled"})));

    add(enumCase<TD_Macros_InputEventType>("TD_Macros_InputEventType",
        numbered({"ModifiersStateChange", "StandardKeyPress", "StandardKeyRelease", "PowerKeyPress",
                  "PowerKeyRelease", "ConsumerKeyPress", "ConsumerKeyRelease", "PhysicalKeyPress",
                  "PhysicalKeyRelease", "ButtonsStateChange", "VerticalScroll", "HorizontalScroll",
                  "PointerMovement"}, 1)));
}

const Rows hidModifierOrder = {{0x01, "LeftControl"}, {0x02, "LeftShift"}, {0x04, "LeftAlt"}, {0x80, "RightGui"},
                               {0x40, "RightAlt"}, {0x20, "RightShift"}, {0x10, "RightControl"}, {0x08, "LeftGui"}};

void addFlagTables()
{
    QTest::addColumn<FlagCase>("flags");
    QTest::newRow("TD_Bindings_Modifier") << flagCase<TD_Bindings_Modifier>(hidModifierOrder);
    QTest::newRow("TD_Keyboard_ConfigFlag") << flagCase<TD_Keyboard_ConfigFlag>(
        {{0x01, "ShiftTab"}, {0x02, "AltF4"}, {0x04, "WinKey"}, {0x10, "CapslockKey"}, {0x08, "AltTab"}});
    QTest::newRow("TD_Keyboard_StateFlag") << flagCase<TD_Keyboard_StateFlag>({{0x01, "GameModeEnabled"}});
    QTest::newRow("TD_Macros_ModifierKey") << FlagCase{
        hidModifierOrder, [](uint8_t bits) { return Tandem::toStringList(TD_Macros_ModifierKey(bits)); },
        [](const QStringList &names) { return Tandem::fromStringList<TD_Macros_ModifierKey>(names); }};
    QTest::newRow("TD_Macros_MouseButton") << FlagCase{
        {{0x01, "Button1"}, {0x02, "Button2"}, {0x04, "Button3"}, {0x80, "Button8"},
         {0x40, "Button7"}, {0x20, "Button6"}, {0x10, "Button5"}, {0x08, "Button4"}},
        [](uint8_t bits) { return Tandem::toStringList(TD_Macros_MouseButton(bits)); },
        [](const QStringList &names) { return Tandem::fromStringList<TD_Macros_MouseButton>(names); }};
}

QString fallback(const EnumCase &table, int value)
{
    return table.typeName + QStringLiteral("_Unknown_") + QString::number(value);
}

bool isListed(const EnumCase &table, int value)
{
    return std::any_of(table.rows.cbegin(), table.rows.cend(), [&](const auto &row) { return row.first == value; });
}

} // namespace

class TestEnumNames : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, so these tables are built by the racing threads.
    void firstUseFromManyThreads();

    void listedValuesRoundTrip_data() { addEnumTables(); }
    void listedValuesRoundTrip();
    void unlistedValuesFallBack_data() { addEnumTables(); }
    void unlistedValuesFallBack();
    void onlyExactNamesParse_data() { addEnumTables(); }
    void onlyExactNamesParse();

    void flagSets_data() { addFlagTables(); }
    void flagSets();
    void flagExamples();

    void streamFormIsOneByte();
    void signalArgumentMetaTypes();
};

void TestEnumNames::firstUseFromManyThreads()
{
    constexpr int threadCount = 8;
    std::latch start(threadCount);
    std::vector<QStringList> seen(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            for (int value = 0; value <= 4; ++value)
                seen[i].append(Tandem::toString(TD_Keyboard_VisualLayout(value)));
            seen[i].append(Tandem::flagNames<TD_Keyboard_ConfigFlag>(0x1F));
        });
    }
    for (auto &thread : threads)
        thread.join();
    const QStringList expected = {"US", "DE", "UK", "FR", "NO", "ShiftTab", "AltF4", "WinKey", "CapslockKey", "AltTab"};
    for (const QStringList &names : seen)
        QCOMPARE(names, expected);
}

void TestEnumNames::listedValuesRoundTrip()
{
    QFETCH(EnumCase, table);
    for (const auto &[value, name] : table.rows) {
        QCOMPARE(table.toText(uint8_t(value)), name);
        QCOMPARE(table.fromText(name), std::optional<int>(value));
    }
}

void TestEnumNames::unlistedValuesFallBack()
{
    QFETCH(EnumCase, table);
    // The value right after the last row, and every other byte without a row
    // (gaps, 0 in tables starting at 1, 255).
    QVERIFY(!isListed(table, table.rows.last().first + 1));
    for (int value = 0; value <= 255; ++value) {
        if (isListed(table, value))
            continue;
        const QString text = table.toText(uint8_t(value));
        QCOMPARE(text, fallback(table, value));
        QCOMPARE(table.fromText(text), std::nullopt);
    }
}

void TestEnumNames::onlyExactNamesParse()
{
    QFETCH(EnumCase, table);
    QCOMPARE(table.fromText(QString()), std::nullopt);
    QCOMPARE(table.fromText(QStringLiteral(" ")), std::nullopt);
    for (const auto &[value, name] : table.rows) {
        const QStringList variants = {name.toLower(), name.toUpper(), QLatin1Char(' ') + name,
                                      name + QLatin1Char(' '), QString::number(value)};
        for (const QString &text : variants) {
            if (text == name)
                continue; // a name without letters ("12h" upper-cased)
            QVERIFY2(!table.fromText(text), qPrintable(text));
        }
    }
}

void TestEnumNames::flagSets()
{
    QFETCH(FlagCase, flags);
    QStringList allNames;
    uint8_t named = 0;
    for (const auto &[bit, name] : flags.rows) {
        allNames.append(name);
        named |= uint8_t(bit);
    }

    // The table's own order, not the bit order; unnamed bits are skipped.
    QCOMPARE(flags.names(0xFF), allNames);
    QCOMPARE(flags.names(0), QStringList());
    QCOMPARE(flags.names(uint8_t(~named)), QStringList());
    for (int bits = 0; bits <= 255; ++bits)
        QCOMPARE(flags.fromNames(flags.names(uint8_t(bits))), std::optional<uint8_t>(bits & named));

    QCOMPARE(flags.fromNames({}), std::optional<uint8_t>(0));
    QCOMPARE(flags.fromNames(allNames), std::optional<uint8_t>(named));
    QCOMPARE(flags.fromNames(allNames + QStringList{QStringLiteral("Bogus")}), std::nullopt);
    QCOMPARE(flags.fromNames({allNames.first(), allNames.first().toLower()}), std::nullopt);
    QCOMPARE(flags.fromNames({QString()}), std::nullopt);
}

void TestEnumNames::flagExamples()
{
    using namespace Tandem;
    QCOMPARE(flagsFromNames<TD_Bindings_Modifier>({"LeftControl", "RightAlt"}), std::optional<uint8_t>(65));
    QCOMPARE(flagNames<TD_Bindings_Modifier>(65), QStringList({"LeftControl", "RightAlt"}));
    QCOMPARE(flagNames<TD_Bindings_Modifier>(0x88), QStringList({"RightGui", "LeftGui"}));
    QCOMPARE(flagNames<TD_Keyboard_ConfigFlag>(0x18), QStringList({"CapslockKey", "AltTab"}));
    QCOMPARE(flagNames<TD_Keyboard_ConfigFlag>(0xE0), QStringList());
    QCOMPARE(flagsFromNames<TD_Keyboard_ConfigFlag>({"AltTab", "ShiftTab"}), std::optional<uint8_t>(0x09));
    QCOMPARE(flagNames<TD_Keyboard_StateFlag>(0x03), QStringList({"GameModeEnabled"}));
    QCOMPARE(fromStringList<TD_Macros_MouseButton>({"Button1", "Button3"}), std::optional<uint8_t>(0x05));
}

void TestEnumNames::streamFormIsOneByte()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        Tandem::operator<<(out, TD_Bindings_LightingEffect(200));
        Tandem::operator<<(out, TD_Pairing_StateChangeReason_Timeout);
    }
    QCOMPARE(bytes, QByteArray::fromHex("c803"));

    QDataStream in(bytes);
    TD_Hub_NodeState unlisted{};
    TD_Pairing_StateChangeReason reason{};
    Tandem::operator>>(in, unlisted);
    Tandem::operator>>(in, reason);
    QCOMPARE(int(unlisted), 200); // kept as it came
    QCOMPARE(reason, TD_Pairing_StateChangeReason_Timeout);
}

void TestEnumNames::signalArgumentMetaTypes()
{
    const auto check = [](QMetaType type, const char *name) {
        QCOMPARE(type.name(), name);
        QCOMPARE(type.sizeOf(), 1);
        QVERIFY(type.flags().testFlag(QMetaType::IsEnumeration));
        QVERIFY(type.flags().testFlag(QMetaType::IsUnsignedEnumeration));
    };
    check(QMetaType::fromType<TD_Pairing_StateChangeReason>(), "TD_Pairing_StateChangeReason");
    check(QMetaType::fromType<TD_Controls_ControlMode>(), "TD_Controls_ControlMode");
    check(QMetaType::fromType<TD_Hub_HubState>(), "TD_Hub_HubState");
    check(QMetaType::fromType<TD_Hub_NodeState>(), "TD_Hub_NodeState");
}

QTEST_GUILESS_MAIN(TestEnumNames)
#include "tst_enumnames.moc"
