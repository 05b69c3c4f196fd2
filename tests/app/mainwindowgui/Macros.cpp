// The macros of the key-binding screen: one recorded from the keyboard, one
// of the keypad's Enter and the mouse's side buttons, one over the wheel's
// steps, which the toast tells as left out, one kept over profile
// switches and a restart, a delay out of the range refused, a delay typed
// with a comma refused as no number, and one that the keyboard holds as the
// nearest its delays carry.

#include "app/mainwindowgui/MainWindowGui.h"

#include <QDir>
#include <QJsonArray>
#include <QList>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTime>

#include <utility>

namespace {

// Beside the Macros tab: the Remap tab, the add button, the record button,
// the events list's first delay box and the recording strip above the
// list.
const QPoint remapTab(241, 121);
const QPoint addMacroButton(520, 170);
const QPoint recordButton(754, 354);
const QPoint firstDelayBox(1052, 156);
// A point of the events list's row `index` (0 first), rows 76 apart, right
// of the row's contents.
QPoint eventRow(int index)
{
    return QPoint(1300, 141 + 76 * index);
}
const QPoint recordingStrip(980, 95);
// The recording options' tabs of the keyboard and of keyboard and mouse.
const QPoint keyboardTab(638, 166);
const QPoint keyboardAndMouseTab(870, 166);
// A number field's resting ground.
const QColor neutral600(0x2C, 0x2E, 0x31);
// A warning toast's ground.
const QColor warningToast(0xD6, 0x72, 0x00);

// The recording strip in red while a recording runs.
bool recordingShown(const QImage &image)
{
    return colourIn(image, QRect(recordingStrip - QPoint(4, 4), QSize(8, 8)), errorColour).has_value();
}

// The events list shows `count` rows, no more.
bool eventRowsShown(const QImage &image, int count)
{
    const auto row = [&](int index) { return image.pixelColor(eventRow(index)) == panelBackground; };
    return row(count - 1) && !row(count);
}

// The events of the first macro in the Kestrel's state, read by value: the
// state file may hold no macro yet.
QJsonArray firstMacroEvents(const QJsonObject &kestrel)
{
    const QJsonObject macros = kestrel.value(QStringLiteral("macros")).toObject();
    const QJsonObject macro = macros.value(QStringLiteral("list")).toArray().at(0).toObject();
    return macro.value(QStringLiteral("events")).toArray();
}

// The first macro's events that the Kestrel holds, each as "type:data" in
// hex: 2 and 3 a key's press and release by its usage, a (10) the mask of
// the buttons held down.
QStringList heldEvents(const QJsonObject &kestrel)
{
    QStringList held;
    for (const QJsonValue &event : firstMacroEvents(kestrel))
        held.append(QStringLiteral("%1:%2").arg(event[QStringLiteral("type")].toInt(), 0, 16)
                        .arg(event[QStringLiteral("key")].toInt(), 0, 16));
    return held;
}

// The first event's delay of a first macro of four events, else -1.
int firstMacroDelay(const QJsonObject &kestrel)
{
    const QJsonArray events = firstMacroEvents(kestrel);
    return events.size() == 4 ? events.at(0).toObject().value(QStringLiteral("delay")).toInt(-1) : -1;
}

// The first delay box as it shows its number; at rest with the four rows of
// a macro of two letters shown, no recording running, and its ground right
// of the digits in the resting colour.
const QRect firstDelayField(firstDelayBox - QPoint(32, 12), QSize(71, 24));
bool firstDelayFieldAtRest(const QImage &image)
{
    return !recordingShown(image) && eventRowsShown(image, 4)
           && image.pixelColor(firstDelayField.right() - 4, firstDelayField.center().y()) == neutral600;
}

// The window's close button; the key-binding panel's function box, its
// Macro item and the macro's box.
const QPoint closeButton(1343, 12);
const QPoint functionBox(415, 226);
const QPoint macroFunctionItem(357, 584);
const QPoint macroSelectBox(357, 297);

// The first "events" array in `value`, depth first.
QJsonArray firstEvents(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.value(QStringLiteral("events")).isArray())
            return object.value(QStringLiteral("events")).toArray();
        for (const QJsonValue &member : object) {
            const QJsonArray found = firstEvents(member);
            if (!found.isEmpty())
                return found;
        }
    } else if (value.isArray()) {
        for (const QJsonValue &entry : value.toArray()) {
            const QJsonArray found = firstEvents(entry);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

// The HID usages of the keys the layouts' tests type, by the key's name in
// the profile file.
int usageOf(const QString &key)
{
    static const QHash<QString, int> usages{
        {"Key_A", 0x04}, {"Key_M", 0x10}, {"Key_Q", 0x14}, {"Key_W", 0x1A}, {"Key_Y", 0x1C}, {"Key_Z", 0x1D},
        {"Key_1", 0x1E}, {"Key_2", 0x1F}, {"Key_3", 0x20}, {"Key_4", 0x21}, {"Key_5", 0x22}, {"Key_6", 0x23},
        {"Key_7", 0x24}, {"Key_8", 0x25}, {"Key_9", 0x26}, {"Key_0", 0x27}, {"Key_MinusAndUnderscore", 0x2D},
        {"Key_EqualsAndPlus", 0x2E}, {"Key_BracketLeft", 0x2F}, {"Key_BracketRight", 0x30},
        {"Key_NonUsTilde", 0x32}, {"Key_SemicolonAndColon", 0x33}, {"Key_ApostropheAndDoubleQuote", 0x34},
        {"Key_GraveAccentAndTilde", 0x35}, {"Key_CommaAndLessThan", 0x36}, {"Key_SlashAndQuestionMark", 0x38},
        {"Key_NonUsBackslash", 0x64}, {"Key_LeftShift", 0xE1}, {"Key_RightAlt", 0xE6},
        {"Key_NumpadEnter", 0x58}, {"Key_International1", 0x87}, {"Key_International3", 0x89},
    };
    return usages.value(key, -1);
}

// The events of strokes, each a list of keys held down in turn and let go
// in the same order, as xdotool does: "0Key_A" for A's press, "1Key_A" for
// its release.
QStringList strokeEvents(const QList<QStringList> &strokes)
{
    QStringList events;
    for (const QStringList &keys : strokes) {
        for (const QString &key : keys)
            events.append(QStringLiteral("0") + key);
        for (const QString &key : keys)
            events.append(QStringLiteral("1") + key);
    }
    return events;
}

} // namespace

bool TestMainWindowGui::addKestrelMacro()
{
    return openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1)
           && clickUntil(macrosTab, [](const QImage &image) { return accentAt(image, macrosTab); })
           && clickUntil(addMacroButton, [](const QImage &image) {
                  return image.pixelColor(firstMacrosListRow) == neutral800
                         && colourIn(image, QRect(recordButton - QPoint(180, 20), QSize(360, 40)), errorColour);
              });
}

bool TestMainWindowGui::startWithAKeyboardAndMouseMacro()
{
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true\nui.macro.recording_model.debug=true");
    return startProgram({QStringLiteral("kestrel")}, 1) && addKestrelMacro()
           && clickUntil(keyboardAndMouseTab, [](const QImage &image) {
                  return accentAt(image, keyboardAndMouseTab) && !accentAt(image, keyboardTab);
              });
}

bool TestMainWindowGui::recordKestrelMacroOfTwoLetters()
{
    return addKestrelMacro() && clickAt(recordButton) && pointerTo(offWindow) && waitForImage(recordingShown)
           && keys({QStringLiteral("a"), QStringLiteral("b")})
           && waitForImage([](const QImage &image) { return recordingShown(image) && eventRowsShown(image, 4); })
           && clickAt(recordButton) && pointerTo(offWindow);
}

// A profile with a macro of ten events bound to Z, the other without: 20
// switches by the profiles overlay's rows over the Kestrel's macros tab,
// each switch's profile reaching the Kestrel; at the end and after a
// restart the device and the profile file hold the macro and the binding,
// and neither the events' limit nor the binding's write warned on the way.
void TestMainWindowGui::macroKeptOverProfileSwitchesAndARestart()
{
    const QString withMacro = QStringLiteral("{5b2e9c47-1d3a-4e8f-b6c0-7a9d8e1f2c34}");
    const QString without = QStringLiteral("{8a4b0d35-7c6e-4f9a-8dbc-2e3f4a5b6c73}");
    const QString macroId = QStringLiteral("{3c5e7a91-2b4d-4f6e-8a1c-9d0e1f2a3b45}");
    const QDir profiles(profilesFolder());
    const QDir fixtures(QStringLiteral(TAVRIN_KEYBINDING_PROFILES));
    QVERIFY(profiles.mkpath(QStringLiteral(".")));
    for (const auto &[fixture, id] : {std::pair{QStringLiteral("macro-switches.tvprofile"), withMacro},
                                      std::pair{QStringLiteral("keybinding-second.tvprofile"), without}}) {
        const QString file = profiles.filePath(QString(id).remove(u'{').remove(u'}') + QStringLiteral(".tvprofile"));
        QVERIFY(QFile::copy(fixtures.filePath(fixture), file));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    }
    storeSetting(QStringLiteral("Profiles/order"), QStringList{withMacro, without});
    storeSetting(QStringLiteral("Profiles/lastActiveId"), withMacro);

    // The macro's device id and Z's device code as the Kestrel holds them;
    // -1 while it holds no such macro or binding.
    const auto deviceMacro = [&](int *boundKey = nullptr) {
        const QJsonObject kestrel = emulated(kestrelModelId);
        const QJsonArray list = kestrel[QStringLiteral("macros")][QStringLiteral("list")].toArray();
        if (list.size() != 1 || list[0][QStringLiteral("events")].toArray().size() != 10)
            return -1;
        const int id = list[0][QStringLiteral("id")].toInt();
        for (const QJsonValue &key : kestrel[QStringLiteral("bindings")][QStringLiteral("layers")][0][QStringLiteral("keys")].toArray()) {
            if (key[QStringLiteral("macro")].toInt(-1) == id && boundKey)
                *boundKey = key[QStringLiteral("id")].toInt();
            if (key[QStringLiteral("macro")].toInt(-1) == id)
                return id;
        }
        return -1;
    };
    const auto noMacro = [&] {
        const QJsonObject kestrel = emulated(kestrelModelId);
        return kestrel.contains(QStringLiteral("macros"))
               && kestrel[QStringLiteral("macros")][QStringLiteral("list")].toArray().isEmpty();
    };
    const QRegularExpression warned(QStringLiteral("Exceeded maximum allowed macro events|Cannot serialize"));

    // The bindings' and the macros' writes told in the output.
    m_extraLoggingRules = QStringLiteral("\ntandem_protocol.binding.debug=true\ntandem_protocol.macros.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    int zKey = -1;
    GIVEN_VERIFY(deviceMacro(&zKey) > 0);
    // The macro's events shown in its list while the profiles switch.
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QVERIFY(clickUntil(macrosTab, [](const QImage &image) {
        return accentAt(image, macrosTab) && image.pixelColor(firstMacrosListRow) == neutral800;
    }));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstRow(124, 150);
    const QPoint secondRow(124, 178);
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, firstRow); }).isNull());
    const auto active = [this] { return storedText(QStringLiteral("Profiles/lastActiveId")); };
    for (int step = 0; step < 20; ++step) {
        const bool toMacro = step % 2 == 1;
        QVERIFY(clickAt(toMacro ? firstRow : secondRow));
        GIVEN_COMPARE(active(), toMacro ? withMacro : without);
        if (toMacro)
            GIVEN_VERIFY(deviceMacro() > 0);
        else
            GIVEN_VERIFY(noMacro());
    }
    QVERIFY(pointerTo(offWindow));
    // The overlay shows the active profile as the first.
    const QImage switched = settled([&](const QImage &image) { return accentAt(image, firstRow) && !accentAt(image, secondRow); });
    QVERIFY(!switched.isNull());
    QVERIFY(switched.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("macros-after-switches.png"))));

    QVERIFY(stopProgram());
    QCOMPARE(m_program.exitCode(), 0);
    const QJsonObject stored = storedProfile(withMacro);
    QCOMPARE(firstEvents(stored).size(), 10);
    // Z's entry in the stored bindings: a macro binding (13) to the macro.
    std::function<QJsonObject(const QJsonValue &)> storedZ = [&](const QJsonValue &value) {
        if (value.isObject() && value[QStringLiteral("key")] == QLatin1String("Key_Z") && value[QStringLiteral("value")].isObject())
            return value[QStringLiteral("value")][QStringLiteral("impl")].toObject();
        if (value.isObject()) {
            for (const QJsonValue &child : value.toObject()) {
                const QJsonObject found = storedZ(child);
                if (!found.isEmpty())
                    return found;
            }
        }
        for (const QJsonValue &child : value.toArray()) {
            const QJsonObject found = storedZ(child);
            if (!found.isEmpty())
                return found;
        }
        return QJsonObject();
    };
    const QJsonObject z = storedZ(stored);
    QVERIFY2(z[QStringLiteral("index")].toInt() == 13 && z[QStringLiteral("data")][QStringLiteral("macroId")] == macroId,
             QJsonDocument(stored).toJson().constData());

    // The device as the last run left it: the start writes the macros
    // again and the binding once they are.
    const auto kestrelLines = [&](const QString &text) {
        return int(m_output.count(QRegularExpression(QStringLiteral("Kestrel \\{\\w+\\} ") + text)));
    };
    const int macrosBefore = kestrelLines(QStringLiteral("Macros actualized. Update mapping"));
    const int bindingsBefore = kestrelLines(QStringLiteral("Bindings actualized"));
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QVERIFY2(waitUntil([&] {
                 m_output += QString::fromUtf8(m_program.readAll());
                 return kestrelLines(QStringLiteral("Macros actualized. Update mapping")) > macrosBefore
                        && kestrelLines(QStringLiteral("Bindings actualized")) > bindingsBefore;
             }),
             qPrintable(m_output));
    int zAgain = -1;
    GIVEN_VERIFY(deviceMacro(&zAgain) > 0);
    QCOMPARE(zAgain, zKey);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QVERIFY(clickUntil(macrosTab, [](const QImage &image) {
        return accentAt(image, macrosTab) && image.pixelColor(firstMacrosListRow) == neutral800;
    }));
    QVERIFY(!grab(QStringLiteral("macros-after-switches-restarted.png")).isNull());
    QVERIFY(stopProgram());
    QCOMPARE(firstEvents(storedProfile(withMacro)).size(), 10);
    const QRegularExpressionMatch found = warned.match(m_output);
    QVERIFY2(!found.hasMatch(), qPrintable(m_output));
}

// A macro of the Kestrel by clicks, recorded from the PC's keys while the
// window is shown and minimised, its close refused meanwhile; its first
// delay typed, a key bound to it; the device, the profile file and the list
// hold it after a restart, and no key it recorded shows in the log.
void TestMainWindowGui::macroRecordedFromTheKeyboard()
{
    m_extraLoggingRules = QStringLiteral("\nui.macro.*.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(addKestrelMacro(), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("macros-created.png")).isNull());

    // The media dock's row of the devices menu hovered on the way to the
    // record button, and again while the recording holds the menu.
    QVERIFY(pointerTo(onScreen(subScreenIcon(2))));
    QVERIFY(waitForImage([](const QImage &image) { return subScreenBand(image, 2) && subScreenToolTip(image, 2); }));
    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(onScreen(subScreenIcon(2))));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForImage(recordingShown), qPrintable(m_output));
    QVERIFY(keys({QStringLiteral("a")}));
    QVERIFY(xdotool({QStringLiteral("windowminimize"), QString::number(m_window)}));
    GIVEN_COMPARE(wmState(m_window), iconicState);
    QVERIFY(keys({QStringLiteral("b")}));
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    GIVEN_COMPARE(wmState(m_window), normalState);
    // Both keys' presses and releases, four rows, while the recording runs.
    QVERIFY2(!settled([&](const QImage &image) {
                 return recordingShown(image) && eventRowsShown(image, 4);
             }).isNull(),
             qPrintable(m_output));

    // Closing is refused while recording.
    QVERIFY(clickAt(closeButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return recordingShown(image) && eventRowsShown(image, 4); }));
    QCOMPARE(m_program.state(), QProcess::Running);
    QCOMPARE(wmState(m_window), normalState);
    QVERIFY(!grab(QStringLiteral("macros-recorded.png")).isNull());

    // Stopped: what comes after is not recorded.
    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(offWindow));
    // The menu back, its rows as the pointer left them: no band, no tool tip.
    QVERIFY(!settled([&](const QImage &image) {
                 if (recordingShown(image) || !eventRowsShown(image, 4))
                     return false;
                 for (const int row : {0, 2, 3}) {
                     if (subScreenBand(image, row) || subScreenToolTip(image, row))
                         return false;
                 }
                 return true;
             }).isNull());
    QVERIFY(keys({QStringLiteral("c")}));
    const auto deviceMacro = [&] {
        return emulated(kestrelModelId)[QStringLiteral("macros")][QStringLiteral("list")][0].toObject();
    };
    GIVEN_COMPARE(deviceMacro()[QStringLiteral("events")].toArray().size(), 4);

    // 250 ms after the first event.
    QVERIFY(clickAt(firstDelayBox));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"),
                  QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    GIVEN_COMPARE(deviceMacro()[QStringLiteral("events")][0][QStringLiteral("delay")].toInt(), 250);
    QCOMPARE(deviceMacro()[QStringLiteral("events")].toArray().size(), 4);
    QVERIFY(!grab(QStringLiteral("macros-delay.png")).isNull());

    // Esc plays it.
    QVERIFY(clickUntil(remapTab, [](const QImage &image) { return accentAt(image, remapTab); }));
    QVERIFY(clickUntil(escKey, [](const QImage &image) { return selectedTint(image, escKey); }));
    const QPoint belowFunctionBox(415, 280);
    QVERIFY(clickUntil(functionBox,
                       [&](const QImage &image) { return image.pixelColor(belowFunctionBox) != panelBackground; }));
    QVERIFY(clickAt(macroFunctionItem));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstMacroItem(357, 335);
    QVERIFY(clickUntil(macroSelectBox,
                       [&](const QImage &image) { return image.pixelColor(firstMacroItem) != panelBackground; }));
    QVERIFY(clickAt(firstMacroItem));
    QVERIFY(pointerTo(offWindow));
    const auto boundKeys = [&] {
        int bound = 0;
        const QJsonValue macroId = deviceMacro()[QStringLiteral("id")];
        const QJsonObject bindings = emulated(kestrelModelId)[QStringLiteral("bindings")].toObject();
        for (const QJsonValue &key : bindings[QStringLiteral("layers")][0][QStringLiteral("keys")].toArray())
            bound += key[QStringLiteral("macro")] == macroId ? 1 : 0;
        return bound;
    };
    GIVEN_COMPARE(boundKeys(), 1);
    QVERIFY(!grab(QStringLiteral("macros-bound.png")).isNull());
    // The device holds a's and b's presses and releases, 250 ms after the first.
    const auto heldAsRecorded = [&](const QJsonArray &events) {
        QList<int> keys;
        for (const QJsonValue &event : events)
            keys.append(event[QStringLiteral("key")].toInt());
        return keys == QList<int>{0x04, 0x04, 0x05, 0x05} && events[0][QStringLiteral("delay")].toInt() == 250;
    };
    QVERIFY2(heldAsRecorded(deviceMacro()[QStringLiteral("events")].toArray()),
             qPrintable(QJsonDocument(deviceMacro()).toJson()));

    // The macro categories spoke at debug, and never of the keys recorded.
    const QRegularExpression recordedKeys(QStringLiteral("\\bKey_[AB]\\b"));
    QVERIFY2(waitForOutput(QStringLiteral("ui.macro.recording_model: Add event"), 4), qPrintable(m_output));
    QVERIFY(m_output.contains(
        QRegularExpression(QStringLiteral(" D \\[\\d+\\] ui\\.macro\\.recording_model: Add event"))));
    QVERIFY2(!m_output.contains(recordedKeys), qPrintable(m_output));

    // After a restart the profile file, the device and the list hold it.
    QVERIFY(stopProgram());
    QCOMPARE(m_program.state(), QProcess::NotRunning);
    const QJsonArray stored = firstEvents(storedProfile(storedOrder().value(0)));
    QStringList storedEvents;
    for (const QJsonValue &event : stored) {
        storedEvents.append(QString::number(event[QStringLiteral("impl")][QStringLiteral("index")].toInt())
                            + event[QStringLiteral("impl")][QStringLiteral("data")][QStringLiteral("key")].toString());
    }
    QCOMPARE(storedEvents, (QStringList{QStringLiteral("0Key_A"), QStringLiteral("1Key_A"), QStringLiteral("0Key_B"),
                                        QStringLiteral("1Key_B")}));
    QCOMPARE(stored[0][QStringLiteral("delay")].toInt(), 250);
    m_output.clear();
    // At its start the program writes the profile's macros again, and only
    // then can it bind Esc to the one it holds: the device is read once the
    // bindings are all written, not in between, and as one state, the state
    // file following the device within a moment.
    m_extraLoggingRules += QStringLiteral("\ntandem_protocol.binding.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Bindings actualized")), qPrintable(m_output));
    GIVEN_VERIFY2(heldAsRecorded(deviceMacro()[QStringLiteral("events")].toArray()) && boundKeys() == 1,
                  qPrintable(QJsonDocument(emulated(kestrelModelId)).toJson()));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QVERIFY(clickUntil(macrosTab, [&](const QImage &image) {
        return accentAt(image, macrosTab) && image.pixelColor(firstMacrosListRow) == neutral800
               && eventRowsShown(image, 4);
    }));
    QVERIFY(!grab(QStringLiteral("macros-restarted.png")).isNull());
    QVERIFY2(!m_output.contains(recordedKeys), qPrintable(m_output));
}

// The keypad's Enter and the mouse's side buttons recorded from real X
// events with keyboard and mouse chosen: the Kestrel holds Keypad Enter,
// not Enter, and Back and Forward (its buttons 4 and 5), as does the
// profile file, and again after a restart; nothing was left out.
void TestMainWindowGui::macroRecordedWithTheKeypadAndTheSideButtons()
{
    QVERIFY2(startWithAKeyboardAndMouseMacro(), qPrintable(m_output));
    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForImage(recordingShown), qPrintable(m_output));
    QVERIFY(keys({QStringLiteral("KP_Enter")}));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("8"), QStringLiteral("click"), QStringLiteral("9")}));
    QVERIFY2(waitForOutput(QStringLiteral("ui.macro.recording_model: Add event"), 6), qPrintable(m_output));
    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(offWindow));

    const auto deviceEvents = [&] { return heldEvents(emulated(kestrelModelId)); };
    const QStringList held{"2:58", "3:58", "a:8", "a:0", "a:10", "a:0"};
    GIVEN_COMPARE(deviceEvents(), held);
    QVERIFY(!settled([](const QImage &image) { return !recordingShown(image) && eventRowsShown(image, 6); }).isNull());
    QVERIFY(!grab(QStringLiteral("macros-keypad-and-side-buttons.png")).isNull());
    QVERIFY2(!m_output.contains(QStringLiteral("added: Some of the keys")), qPrintable(m_output));

    QVERIFY(stopProgram());
    QStringList stored;
    for (const QJsonValue &event : firstEvents(storedProfile(storedOrder().value(0)))) {
        // A key's event names its key, a button's its button.
        const QJsonValue data = event[QStringLiteral("impl")][QStringLiteral("data")];
        stored.append(QString::number(event[QStringLiteral("impl")][QStringLiteral("index")].toInt())
                      + data[QStringLiteral("key")].toString() + data[QStringLiteral("button")].toString());
    }
    QCOMPARE(stored, (QStringList{"0Key_NumpadEnter", "1Key_NumpadEnter", "2Key_MouseBackward", "3Key_MouseBackward",
                                  "2Key_MouseForward", "3Key_MouseForward"}));

    // At the next start the profile's macro reaches the device again.
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    GIVEN_COMPARE(deviceEvents(), held);
}

// Keyboard and mouse recorded over another program's window, the wheels
// turned by real X events between two keys, Refresh typed last: the Kestrel
// and the profile hold the two keys alone, the gap over the wheel's steps
// stays on the event before them, and the toast at the stop tells the
// Refresh and the four steps left out. Kept as macros-wheel-left-out.png.
void TestMainWindowGui::macroRecordedOverTheWheelSaysItsSteps()
{
    QVERIFY2(startWithAKeyboardAndMouseMacro(), qPrintable(m_output));
    // The other window beside ours, clear of the record button.
    QProcess windowProgram;
    const auto closeWindow = qScopeGuard([&] {
        windowProgram.terminate();
        windowProgram.waitForFinished(30000);
    });
    const quint32 other = startTestWindow(windowProgram, QStringLiteral("Wheel test window"));
    QVERIFY(other != 0);
    QVERIFY(xdotool({QStringLiteral("windowmove"), QString::number(other), QStringLiteral("1460"),
                     QStringLiteral("780")}));
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    GIVEN_COMPARE(activeWindow(), m_window);
    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForImage(recordingShown), qPrintable(m_output));
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(other)}));
    GIVEN_COMPARE(activeWindow(), other);
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(other),
                     QStringLiteral("200"), QStringLiteral("150")}));

    const QString added = QStringLiteral("ui.macro.recording_model: Add event");
    const QString wheelStep = QStringLiteral("ui.macro.recording_model: Wheel step left out");
    QVERIFY(keys({QStringLiteral("a")}));
    QVERIFY2(waitForOutput(added, 2), qPrintable(m_output));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("4"), QStringLiteral("click"), QStringLiteral("5"),
                     QStringLiteral("click"), QStringLiteral("6"), QStringLiteral("click"), QStringLiteral("7")}));
    QVERIFY2(waitForOutput(wheelStep, 4), qPrintable(m_output));
    QVERIFY(keys({QStringLiteral("b"), QStringLiteral("181")}));
    QVERIFY2(waitForOutput(added, 4), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("ui.macro.recording_model: Key left out")), qPrintable(m_output));
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    GIVEN_COMPARE(activeWindow(), m_window);
    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("added: Some of the keys you pressed and the mouse wheel cannot be recorded "
                                          "and are not in the macro. Keys left out: 1, wheel steps: 4.")),
             qPrintable(m_output));

    // A's release waited over the steps, from its own line to past the last
    // step's: the steps did not end its delay.
    const auto loggedAt = [&](const QString &line, int nth) {
        qsizetype at = -1;
        for (int seen = 0; seen <= nth; ++seen)
            at = m_output.indexOf(line, at + 1);
        const qsizetype start = m_output.lastIndexOf(QLatin1Char('\n'), at) + 1;
        return QTime::fromString(m_output.mid(start, 12), QStringLiteral("hh:mm:ss.zzz"));
    };
    const int overTheSteps = int(loggedAt(added, 1).msecsTo(loggedAt(wheelStep, 3)));
    QVERIFY2(overTheSteps >= 0, qPrintable(m_output));
    GIVEN_COMPARE(heldEvents(emulated(kestrelModelId)), (QStringList{"2:4", "3:4", "2:5", "3:5"}));
    const int releaseDelay = firstMacroEvents(emulated(kestrelModelId)).at(1)[QStringLiteral("delay")].toInt();
    QVERIFY2(releaseDelay >= overTheSteps, qPrintable(QStringLiteral("%1 < %2").arg(releaseDelay).arg(overTheSteps)));

    const QRect toasts(900, 24, 460, 160);
    const QImage told = settled([&](const QImage &image) {
        return !recordingShown(image) && eventRowsShown(image, 4) && colourIn(image, toasts, warningToast, 2).has_value();
    });
    QVERIFY(!told.isNull());
    QVERIFY(told.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("macros-wheel-left-out.png"))));

    QVERIFY(stopProgram());
    QStringList stored;
    for (const QJsonValue &event : firstEvents(storedProfile(storedOrder().value(0))))
        stored.append(QString::number(event[QStringLiteral("impl")][QStringLiteral("index")].toInt())
                      + event[QStringLiteral("impl")][QStringLiteral("data")][QStringLiteral("key")].toString());
    QCOMPARE(stored, (QStringList{"0Key_A", "1Key_A", "0Key_B", "1Key_B"}));
}

// A delay out of the range typed at a hand's pace into a macro of two
// letters: each number on the way reaches the Kestrel, Return refuses the
// last with its range, and the field and the device hold the delay from
// before the editing again, also after a restart.
void TestMainWindowGui::macroDelayKeptOverARestart(int delay, const std::function<bool(const QImage &)> &shown,
                                                   const QString &picture)
{
    const auto deviceDelay = [&] { return firstMacroDelay(emulated(kestrelModelId)); };
    QVERIFY(stopProgram());
    QCOMPARE(m_program.exitCode(), 0);
    const QJsonArray stored = firstEvents(storedProfile(storedOrder().value(0)));
    QCOMPARE(stored.size(), 4);
    QCOMPARE(stored.at(0).toObject().value(QStringLiteral("delay")).toInt(), delay);
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Macros actualized. Update mapping")), qPrintable(m_output));
    GIVEN_COMPARE(deviceDelay(), delay);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QVERIFY(clickUntil(macrosTab, [&](const QImage &image) {
        return accentAt(image, macrosTab) && image.pixelColor(firstMacrosListRow) == neutral800
               && eventRowsShown(image, 4);
    }));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled(shown).isNull());
    QVERIFY(!grab(picture).isNull());
}

void TestMainWindowGui::macroDelayRefusedKeepsTheDelayBefore()
{
    m_extraLoggingRules = QStringLiteral("\ntandem_protocol.macros.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(recordKestrelMacroOfTwoLetters(), qPrintable(m_output));
    const auto deviceEvents = [&] { return firstMacroEvents(emulated(kestrelModelId)); };
    const auto deviceDelay = [&] {
        return deviceEvents().at(0).toObject().value(QStringLiteral("delay")).toInt(-1);
    };
    GIVEN_COMPARE(deviceEvents().size(), 4);

    // The delay held: 250, typed at once.
    QVERIFY(clickAt(firstDelayBox));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"),
                  QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    GIVEN_COMPARE(deviceDelay(), 250);
    // The field's box as it shows 250, its colours at the end of their
    // animations: its ground right of the digits in the resting colour.
    const QRect delayField(firstDelayBox - QPoint(32, 12), QSize(71, 24));
    const auto fieldAtRest = [&](const QImage &image) {
        return image.pixelColor(delayField.right() - 4, delayField.center().y()) == neutral600;
    };
    const QImage held = settled([&](const QImage &image) {
        return !recordingShown(image) && eventRowsShown(image, 4) && fieldAtRest(image);
    });
    QVERIFY(!held.isNull());
    const QImage heldField = held.copy(delayField);

    // 5000000 at a hand's pace: each number that the field reports while
    // typed reaches the device before the next key.
    QVERIFY(clickAt(firstDelayBox));
    QVERIFY(keys({QStringLiteral("ctrl+a")}));
    const QString typed = QStringLiteral("5000000");
    for (qsizetype digits = 1; digits <= typed.size(); ++digits) {
        QVERIFY(keys({QString(typed.at(digits - 1))}));
        if (digits < typed.size())
            GIVEN_COMPARE(deviceDelay(), typed.left(digits).toInt());
    }
    QVERIFY(keys({QStringLiteral("Return")}));
    // Refused with its range, in a white tip above the field.
    const QRect tipArea(delayField.left() - 40, delayField.top() - 60, 340, 58);
    QVERIFY2(waitForImage([&](const QImage &image) { return buttonIn(image, tipArea, Qt::white).has_value(); }),
             qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("macros-delay-refused.png")).isNull());
    GIVEN_COMPARE(deviceDelay(), 250);
    QVERIFY(pointerTo(offWindow));
    const auto showsHeld = [&](const QImage &image) {
        return fieldAtRest(image) && alike(image.copy(delayField), heldField);
    };
    QVERIFY(!settled(showsHeld).isNull());
    QCOMPARE(deviceEvents().size(), 4);

    // Kept: in the profile file, and on the device and in the field after a
    // restart, once the start has written the macros again.
    macroDelayKeptOverARestart(250, showsHeld, QStringLiteral("macros-delay-refused-restarted.png"));
}

// "1,000" typed at a hand's pace into a delay that holds 250: the 1 reaches
// the device, the comma is refused with a word that it is no number, the
// device and the field hold 250 again, and the digits typed after it reach
// no field; kept so in the profile and after a restart.
void TestMainWindowGui::macroDelayNotANumberKeepsTheDelayBefore()
{
    m_extraLoggingRules = QStringLiteral("\ntandem_protocol.macros.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(recordKestrelMacroOfTwoLetters(), qPrintable(m_output));
    const auto deviceDelay = [&] { return firstMacroDelay(emulated(kestrelModelId)); };
    const QRect &delayField = firstDelayField;
    QVERIFY(clickAt(firstDelayBox));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"),
                  QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    GIVEN_COMPARE(deviceDelay(), 250);
    const QImage held = settled(firstDelayFieldAtRest);
    QVERIFY(!held.isNull());
    const QImage heldField = held.copy(delayField);
    const auto showsHeld = [&](const QImage &image) {
        return firstDelayFieldAtRest(image) && alike(image.copy(delayField), heldField);
    };

    QVERIFY(clickAt(firstDelayBox));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("1")}));
    GIVEN_COMPARE(deviceDelay(), 1);
    QVERIFY(keys({QStringLiteral("comma")}));
    // Refused, in a white tip above the field, and the delay before is back.
    const QRect tipArea(delayField.left() - 40, delayField.top() - 60, 340, 58);
    QVERIFY2(waitForImage([&](const QImage &image) { return buttonIn(image, tipArea, Qt::white).has_value(); }),
             qPrintable(m_output));
    GIVEN_COMPARE(deviceDelay(), 250);
    QVERIFY(!grab(QStringLiteral("macros-delay-not-a-number.png")).isNull());
    QVERIFY(keys({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled(showsHeld).isNull());
    QCOMPARE(deviceDelay(), 250);

    macroDelayKeptOverARestart(250, showsHeld, QStringLiteral("macros-delay-not-a-number-restarted.png"));
}

// 70001 typed at a hand's pace into a delay of a macro of two letters: the
// Kestrel holds 70000, the nearest its delays carry, and the field and the
// profile file hold what it holds, also after a restart.
void TestMainWindowGui::macroDelayTakesWhatTheKeyboardHolds()
{
    m_extraLoggingRules = QStringLiteral("\ntandem_protocol.macros.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(recordKestrelMacroOfTwoLetters(), qPrintable(m_output));
    const auto deviceDelay = [&] { return firstMacroDelay(emulated(kestrelModelId)); };
    const QRect &delayField = firstDelayField;
    const auto fieldAtRest = firstDelayFieldAtRest;
    const auto typeDelay = [&](const QString &digits) {
        return clickAt(firstDelayBox) && keys({QStringLiteral("ctrl+a")}) && keys(digits.split(QString(), Qt::SkipEmptyParts))
               && keys({QStringLiteral("Return")}) && pointerTo(offWindow);
    };

    // The field as it shows 70000, typed at once and held exactly; then 250.
    QVERIFY(typeDelay(QStringLiteral("70000")));
    GIVEN_COMPARE(deviceDelay(), 70000);
    const QImage held = settled(fieldAtRest);
    QVERIFY(!held.isNull());
    const QImage heldField = held.copy(delayField);
    const auto showsHeld = [&](const QImage &image) {
        return fieldAtRest(image) && alike(image.copy(delayField), heldField);
    };
    QVERIFY(typeDelay(QStringLiteral("250")));
    GIVEN_COMPARE(deviceDelay(), 250);
    QVERIFY(!settled([&](const QImage &image) { return fieldAtRest(image) && !showsHeld(image); }).isNull());

    // 70001 at a hand's pace: each number on the way reaches the device
    // before the next key, the last as 70000.
    QVERIFY(clickAt(firstDelayBox));
    QVERIFY(keys({QStringLiteral("ctrl+a")}));
    const QString typed = QStringLiteral("70001");
    for (qsizetype digits = 1; digits <= typed.size(); ++digits) {
        QVERIFY(keys({QString(typed.at(digits - 1))}));
        GIVEN_COMPARE(deviceDelay(), digits < typed.size() ? typed.left(digits).toInt() : 70000);
    }
    QVERIFY(keys({QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled(showsHeld).isNull());
    QCOMPARE(deviceDelay(), 70000);
    QVERIFY(!grab(QStringLiteral("macros-delay-held.png")).isNull());

    // The profile file, and after a restart the device and the field.
    macroDelayKeptOverARestart(70000, showsHeld, QStringLiteral("macros-delay-held-restarted.png"));
}

// 4000000 typed at a hand's pace into a delay of 1025 of a macro of two
// letters, each number on the way reaching the Kestrel, and the program
// quit on SIGTERM with the field still in its editing: once the program has
// ended the keyboard holds 1025 again, as does the profile file.
void TestMainWindowGui::macroDelayLeftByTheQuitKeepsTheDelayBefore()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(recordKestrelMacroOfTwoLetters(), qPrintable(m_output));
    const auto deviceDelay = [&] { return firstMacroDelay(emulated(kestrelModelId)); };
    QVERIFY(clickAt(firstDelayBox));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"),
                  QStringLiteral("5"), QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    GIVEN_COMPARE(deviceDelay(), 1025);

    QVERIFY2(typeAtAHandsPace(firstDelayBox, QStringLiteral("4000000"), 0, 3600000, deviceDelay), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("macros-delay-left-by-the-quit.png")).isNull());
    QVERIFY(stopProgram());
    QCOMPARE(m_program.exitCode(), 0);
    QCOMPARE(deviceDelay(), 1025);
    const QJsonArray stored = firstEvents(storedProfile(storedOrder().value(0)));
    QCOMPARE(stored.size(), 4);
    QCOMPARE(stored.at(0)[QStringLiteral("delay")].toInt(), 1025);
}

void TestMainWindowGui::macroTypedOnTheDesktopsLayout_data()
{
    QTest::addColumn<QString>("layout");
    // What xdotool types, by keysym on the layout; by keycode AltGr (108),
    // the browser's Refresh (181), the ABNT2 and JIS key left of Right Shift
    // (97), the JIS Yen (132) and the German circumflex (49), whose keysym
    // xdotool would take from the first key that has it at any level. Each
    // layout ends with the keypad's Enter, those two keys and Refresh.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<QStringList>>("strokes");
    const auto each = [](const QStringList &keys) {
        QList<QStringList> strokes;
        for (const QString &key : keys)
            strokes.append(QStringList{key});
        return strokes;
    };

    // The umlauts, sharp s, hash and less, the acute and circumflex, plus
    // and minus, z and y, and AltGr+Q (@), each the key pressed on the
    // Kestrel's German caps.
    QList<QStringList> german = each({"Key_ApostropheAndDoubleQuote", "Key_SemicolonAndColon", "Key_BracketLeft",
                                      "Key_MinusAndUnderscore", "Key_NonUsTilde", "Key_NonUsBackslash",
                                      "Key_EqualsAndPlus", "Key_GraveAccentAndTilde", "Key_BracketRight",
                                      "Key_SlashAndQuestionMark", "Key_Y", "Key_Z"});
    german.append(QStringList{"Key_RightAlt", "Key_Q"});
    const QList<QStringList> lastKeys = each({"Key_NumpadEnter", "Key_International1", "Key_International3"});
    german += lastKeys;
    QTest::newRow("de") << "de"
                        << QStringList{"adiaeresis", "odiaeresis", "udiaeresis", "ssharp", "numbersign", "less",
                                       "dead_acute", "49", "plus", "minus", "z", "y", "108+q", "KP_Enter", "97",
                                       "132", "181"}
                        << german;

    // The top row without Shift (& é " ' ( - è _ ç à) and with it (the
    // digits), the circumflex, AltGr+à (@), and a z q w m , ; where the
    // French layout has them.
    const QStringList topRow{"Key_1", "Key_2", "Key_3", "Key_4", "Key_5",
                             "Key_6", "Key_7", "Key_8", "Key_9", "Key_0"};
    QList<QStringList> french = each(topRow);
    for (const QString &key : topRow)
        french.append(QStringList{"Key_LeftShift", key});
    french.append(QStringList{"Key_BracketLeft"});
    french.append(QStringList{"Key_RightAlt", "Key_0"});
    french += each({"Key_Q", "Key_W", "Key_A", "Key_Z", "Key_SemicolonAndColon", "Key_M", "Key_CommaAndLessThan"});
    french += lastKeys;
    QTest::newRow("fr") << "fr"
                        << QStringList{"ampersand", "eacute", "quotedbl", "apostrophe", "parenleft", "minus",
                                       "egrave", "underscore", "ccedilla", "agrave", "1", "2", "3", "4", "5",
                                       "6", "7", "8", "9", "0", "dead_circumflex", "108+agrave", "a", "z", "q",
                                       "w", "m", "comma", "semicolon", "KP_Enter", "97", "132", "181"}
                        << french;
}

// A macro of the Kestrel recorded from real key events with the desktop's
// layout German or French: every key typed is in it as the key pressed, on
// the device and in the profile file, and again after a restart; the key
// the recorder cannot take (Refresh) is said in the window. The list's head
// and end are kept as macros-typed-<layout>.png and -end.png: it names each
// key as the Kestrel's caps do.
void TestMainWindowGui::macroTypedOnTheDesktopsLayout()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, typed);
    QFETCH(QList<QStringList>, strokes);
    const QStringList expected = strokeEvents(strokes);
    QList<int> usages;
    for (const QString &event : expected)
        usages.append(usageOf(event.mid(1)));
    QVERIFY(!usages.contains(-1));

    bool set = false;
    const auto restore = qScopeGuard([] { runTool(QStringLiteral("setxkbmap"), {QStringLiteral("us")}); });
    runTool(QStringLiteral("setxkbmap"), {layout}, &set);
    QVERIFY2(set, "setxkbmap is missing (scripts/packages.txt)");
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true\nui.macro.recording_model.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(addKestrelMacro(), qPrintable(m_output));
    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForImage(recordingShown), qPrintable(m_output));
    QVERIFY(keys(typed));
    // Every key in before the stop, whose click comes another way: the
    // keys recorded and the one left out (Refresh, typed last).
    QVERIFY2(waitForOutput(QStringLiteral("ui.macro.recording_model: Add event"), int(expected.size())),
             qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("ui.macro.recording_model: Key left out"), 1), qPrintable(m_output));
    const auto deviceUsages = [&] {
        QList<int> held;
        for (const QJsonValue &event : firstMacroEvents(emulated(kestrelModelId)))
            held.append(event[QStringLiteral("key")].toInt());
        return held;
    };
    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(offWindow));
    GIVEN_COMPARE(deviceUsages().size(), usages.size());
    QCOMPARE(deviceUsages(), usages);
    QVERIFY2(waitForOutput(QStringLiteral(
                 "added: Some of the keys you pressed cannot be recorded and are not in the macro. Left out: 1.")),
             qPrintable(m_output));
    QVERIFY(!settled([](const QImage &image) { return !recordingShown(image); }).isNull());
    QVERIFY(!grab(QStringLiteral("macros-typed-%1-end.png").arg(layout)).isNull());
    // The list's head, where it follows the recording no longer.
    QVERIFY(pointerTo(onScreen(eventRow(2))));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("120"), QStringLiteral("4")}));
    // Off the rows before the window, so that none keeps its hover.
    QVERIFY(pointerTo(onScreen(recordingStrip)));
    QVERIFY(pointerTo(offWindow));
    const QImage head = settled([](const QImage &image) { return image.pixelColor(eventRow(0)) == panelBackground; });
    QVERIFY(!head.isNull());
    QVERIFY(head.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("macros-typed-%1.png").arg(layout))));

    QVERIFY(stopProgram());
    QStringList stored;
    for (const QJsonValue &event : firstEvents(storedProfile(storedOrder().value(0)))) {
        stored.append(QString::number(event[QStringLiteral("impl")][QStringLiteral("index")].toInt())
                      + event[QStringLiteral("impl")][QStringLiteral("data")][QStringLiteral("key")].toString());
    }
    QCOMPARE(stored, expected);

    // At the next start the profile's macro reaches the device again.
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    GIVEN_COMPARE(deviceUsages(), usages);
}
