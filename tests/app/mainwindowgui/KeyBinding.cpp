// The key layouts and the key-binding screens of both devices by clicks:
// every kind of function, the clears and the switch, a restart, the Open
// File dialog, the keys named as their caps read, the URL field taking
// the first click wherever it comes and keeping a refused address.

#include "app/mainwindowgui/MainWindowGui.h"

#include <QDir>
#include <QScopeGuard>
#include <QUrl>

namespace {

// In the key layouts' picture area beside the Kestrel's Esc and Fn keys:
// the Falcon Arc's left and right buttons in its list and, right of the
// list, in its picture, and the second tab of its view switcher under the
// picture with the accent line along its top once it is the current one,
// none left along the first tab's right end.
const QPoint leftButtonRow(792, 275);
const QPoint leftButtonTile(692, 275);
const QPoint rightButtonRow(792, 323);
const QPoint rightButtonTile(692, 323);
const QPoint rightButtonPicture(1215, 340);
const QPoint bottomViewTab(1184, 808);
const QPoint bottomViewLine(1184, 776);
const QPoint topViewLineEnd(1120, 776);

} // namespace

// The key screens by clicks on both devices: on the Kestrel a click moves
// the accent border to the key and Fn selects nothing but shows its hint; on
// the Falcon Arc the left button is locked in list and picture, the right
// button's row selects it in both, and the second tab shows the bottom view.
void TestMainWindowGui::keyLayoutsPickKeys()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    const QImage before = settled([](const QImage &image) { return image.pixelColor(escKey) != homeBackground; });
    QVERIFY2(!before.isNull(), qPrintable(m_output));
    QVERIFY(!selectedTint(before, escKey));

    QVERIFY(clickAt(escKey));
    QVERIFY(pointerTo(offWindow));
    const QImage esc = settled([](const QImage &image) { return selectedTint(image, escKey); });
    QVERIFY2(!esc.isNull(), qPrintable(m_output));
    QVERIFY(esc.save(shots.filePath(QStringLiteral("keylayout-kestrel-selected.png"))));

    // Fn: the accent stays on Esc, the hint's white box opens above Fn.
    QVERIFY(clickAt(fnKey));
    const auto hintShown = [](const QImage &image) {
        for (int x = fnKey.x() - 60; x < fnKey.x() + 60; ++x) {
            for (int y = fnKey.y() - 60; y < fnKey.y() - 16; ++y) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.red() > 250 && colour.green() > 250 && colour.blue() > 250)
                    return true;
            }
        }
        return false;
    };
    const QImage fn = settled(hintShown);
    QVERIFY2(!fn.isNull(), qPrintable(m_output));
    QVERIFY(selectedTint(fn, escKey));
    QVERIFY(!selectedTint(fn, fnKey));
    QVERIFY(fn.save(shots.filePath(QStringLiteral("keylayout-kestrel-fn-hint.png"))));

    // The Falcon Arc's buttons.
    QVERIFY(clickAt(homeButton));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0), qPrintable(m_output));
    const QImage mouse = settled([](const QImage &image) { return image.pixelColor(leftButtonRow) != homeBackground; });
    QVERIFY2(!mouse.isNull(), qPrintable(m_output));
    QVERIFY(clickAt(leftButtonRow));
    QVERIFY(pointerTo(offWindow));
    const QImage locked = settled([](const QImage &image) { return !image.isNull(); });
    QVERIFY(!accentAt(locked, leftButtonTile));
    QVERIFY(!accentAt(locked, rightButtonTile));

    QVERIFY(clickAt(rightButtonRow));
    QVERIFY(pointerTo(offWindow));
    const QImage right = settled([](const QImage &image) { return accentAt(image, rightButtonTile); });
    QVERIFY2(!right.isNull(), qPrintable(m_output));
    QVERIFY(selectedTint(right, rightButtonPicture));
    QVERIFY(right.save(shots.filePath(QStringLiteral("keylayout-falcon-right.png"))));

    QVERIFY(clickAt(bottomViewTab));
    QVERIFY(pointerTo(offWindow));
    const QImage bottom = settled([](const QImage &image) {
        return !selectedTint(image, rightButtonPicture) && accentAt(image, bottomViewLine)
               && !accentAt(image, topViewLineEnd);
    });
    QVERIFY2(!bottom.isNull(), qPrintable(m_output));
    // The list still shows the right button selected.
    QVERIFY(accentAt(bottom, rightButtonTile));
    QVERIFY(bottom.save(shots.filePath(QStringLiteral("keylayout-falcon-bottom.png"))));
}

namespace {

// The key-binding panel, 380 wide from x 168: its switch, the Fn Layer tab,
// the key row's cross, the function chooser and its list (a row of 32 from
// y 264 per offered function: the Kestrel's Default, Standard Key, Media,
// Mouse, Open File, Open Folder, Open URL, Windows Shortcut, Profile,
// Backlight, Macro, Disable; the Falcon Arc's without the three links).
const QPoint bindingSwitch(518, 74);
const QPoint fnLayerTab(358, 121);
const QPoint keyRowCross(517, 174);
const QPoint functionChooser(416, 226);
QPoint functionRow(int row)
{
    return QPoint(416, 264 + 32 * row);
}
namespace KestrelFunction {
enum { Default, StandardKey, Media, Mouse, OpenFile, OpenFolder, OpenUrl, Shortcut, Profile, Backlight, Macro, Disable };
}
namespace FalconFunction {
enum { Default, StandardKey, Media, Mouse, Shortcut, Profile, Backlight, Macro, Disable };
}
// The views under the chooser: action tiles of 85 x 56, four a row.
QPoint actionTile(int index)
{
    return QPoint(230 + 85 * (index % 4), 320 + 56 * (index / 4));
}
// Standard keys: the Special and F-Keys tabs, the keys box and the fourth
// row of its open list, F13, L Ctrl among the modifiers.
const QPoint specialTab(358, 277);
const QPoint fKeysTab(474, 277);
const QPoint keysBox(416, 329);
const QPoint fourthKeyRow(416, 502);
const QPoint f13Key(226, 455);
const QPoint leftCtrlModifier(230, 447);
// Mouse: Right Button and the click option Double Click under the tiles.
const QPoint rightButtonAction = actionTile(1);
const QPoint doubleClickOption(250, 568);
// The link field, which opens the file or the folder dialog.
const QPoint linkField(358, 300);
// The profile box under Select Profile and its second row; the effects
// under Select Effect (Tornado third); the macro box and its first row.
const QPoint profileBox(358, 405);
const QPoint secondProfileRow(358, 487);
const QPoint tornadoEffect(400, 475);
const QPoint macroBox(358, 297);
const QPoint firstMacroRow(358, 335);
// Keys of the Kestrel's German picture: its letter rows.
QPoint letterKey(int row, int column)
{
    static const int x[] = {642, 650, 667};
    return QPoint(x[row] + 33 * column, 513 + 32 * row);
}
// The Falcon Arc's list rows: Right, Middle, Scroll Up, Scroll Down,
// Forward, Backward, Scroll Left, Scroll Right, DPI.
QPoint mouseRow(int row)
{
    static const int y[] = {323, 371, 411, 451, 499, 547, 595, 643, 691};
    return QPoint(792, y[row]);
}
// The panel's part of the window, where the clicks' effects show.
const QRect bindingPanelArea(168, 24, 380, 840);

QString kindOf(const QJsonObject &binding)
{
    return binding.value(QStringLiteral("kind")).toString();
}

bool isMute(const QJsonObject &binding)
{
    return binding.value(QStringLiteral("media")) == QLatin1String("Mute");
}

// The bound key shows its function's icon amid the key.
bool iconAmid(const QImage &image, const QPoint &key)
{
    for (int y = key.y() - 4; y <= key.y() + 4; ++y) {
        for (int x = key.x() - 4; x <= key.x() + 4; ++x) {
            if (image.pixelColor(x, y).lightness() > 180)
                return true;
        }
    }
    return false;
}

// A bound key's tile covers its cap in the screens' darkest grey; an
// unbound one shows the picture's cap with its legend.
bool covered(const QImage &image, const QPoint &key)
{
    return image.pixelColor(key + QPoint(-10, 9)) == QColor(0x12, 0x12, 0x12);
}

// The Remap tab, left of the Fn Layer one.
const QPoint remapTab(243, 121);

} // namespace

bool TestMainWindowGui::seedKeyBindingProfiles()
{
    const QDir profiles(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles")));
    if (!profiles.mkpath(QStringLiteral(".")))
        return false;
    const QString first = QStringLiteral("4d1c7a52-8e3b-4f60-9a2d-1b7e5c3f9a01");
    const QString second = QStringLiteral("8a4b0d35-7c6e-4f9a-8dbc-2e3f4a5b6c73");
    const QDir fixtures(QStringLiteral(TAVRIN_KEYBINDING_PROFILES));
    if (!QFile::copy(fixtures.filePath(QStringLiteral("keybinding-first.tvprofile")),
                     profiles.filePath(first + QStringLiteral(".tvprofile")))
        || !QFile::copy(fixtures.filePath(QStringLiteral("keybinding-second.tvprofile")),
                        profiles.filePath(second + QStringLiteral(".tvprofile"))))
        return false;
    QFile::setPermissions(profiles.filePath(first + QStringLiteral(".tvprofile")), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(profiles.filePath(second + QStringLiteral(".tvprofile")), QFile::ReadOwner | QFile::WriteOwner);
    storeSetting(QStringLiteral("Profiles/order"),
                 QStringList{u'{' + first + u'}', u'{' + second + u'}'});
    storeSetting(QStringLiteral("Profiles/lastActiveId"), QString(u'{' + first + u'}'));
    const QDir files(m_home->filePath(QStringLiteral("files")));
    QFile notes(files.filePath(QStringLiteral("notes.txt")));
    if (!files.mkpath(QStringLiteral("sub")) || !notes.open(QIODevice::WriteOnly) || notes.write("notes\n") != 6)
        return false;
    m_program.setWorkingDirectory(files.path());
    return true;
}

bool TestMainWindowGui::clickAndSettle(const QPoint &point, bool whole)
{
    m_steadyPart = whole ? QRect() : bindingPanelArea;
    const QImage before = settled([](const QImage &) { return true; });
    const QRect area = whole ? QRect(QPoint(0, 0), before.size()) : bindingPanelArea;
    if (before.isNull() || !clickAt(point) || !pointerTo(offWindow))
        return false;
    return !settled([&](const QImage &image) { return image.copy(area) != before.copy(area); }).isNull();
}

QJsonObject TestMainWindowGui::bindByClicks(int modelId, int layer, const QPoint &keyPoint, int functionRow,
                                            const std::function<bool()> &act,
                                            const std::function<bool(const QJsonObject &)> &expected, int *key)
{
    const QHash<int, QJsonObject> before = boundKeys(modelId, layer);
    // The key's pick shows on the picture, beside the panel.
    if (!clickAndSettle(keyPoint, true) || !clickAndSettle(functionChooser) || !clickAndSettle(::functionRow(functionRow))
        || !act())
        return {};
    QJsonObject found;
    // An empty result tells.
    (void)QTest::qWaitFor(
        [&] {
            const QHash<int, QJsonObject> now = boundKeys(modelId, layer);
            for (auto entry = now.begin(); entry != now.end(); ++entry) {
                if (before.value(entry.key()) != entry.value() && expected(entry.value())) {
                    found = entry.value();
                    if (key)
                        *key = entry.key();
                    return true;
                }
            }
            return false;
        },
        20000);
    return found;
}

bool TestMainWindowGui::openKeyBindingOf(bool mouse)
{
    if (!seedKeyBindingProfiles()
        || !startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2))
        return false;
    // The keyboard's second sub-screen, the mouse's first.
    return mouse ? openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0)
                 : openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1);
}

// On the Kestrel's first letter row: a key with L Ctrl, a symbol, F13 and
// Mute, each reaching the keyboard.
void TestMainWindowGui::keyBindingKeyboardKindsFirstPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    // The list opens on its first rows: Down and Enter take the first.
    const auto firstOfTheList = [&] { return clickAndSettle(keysBox) && keys({QStringLiteral("Down"), QStringLiteral("Return")}); };
    // Or the pointer comes to rest on its fourth row, "3", and clicks it
    // there: the hover before the click is the real pointer's.
    const auto fourthOfTheList = [&] {
        const QString motion = QStringLiteral("XI2 mouse motion");
        const int seen = int(m_output.count(motion));
        return clickAndSettle(keysBox) && pointerTo(onScreen(fourthKeyRow)) && waitForOutput(motion, seen + 1)
               && clickAndSettle(fourthKeyRow);
    };

    QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(0, 0), KestrelFunction::StandardKey,
                                     [&] { return fourthOfTheList() && clickAndSettle(leftCtrlModifier); },
                                     [](const QJsonObject &b) {
                                         // The HID modifier byte: bit 0 is L Ctrl; 3's HID usage.
                                         return kindOf(b) == QLatin1String("StandardKey")
                                                && b.value(QStringLiteral("modifiers")).toInt() == 1
                                                && b.value(QStringLiteral("key")).toInt() == 0x20;
                                     });
    QVERIFY2(!bound.isEmpty(), "a key with L Ctrl");

    bound = bindByClicks(kestrelModelId, 0, letterKey(0, 1), KestrelFunction::StandardKey,
                         [&] { return clickAndSettle(specialTab) && firstOfTheList(); },
                         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("AltCode"); });
    QVERIFY2(!bound.isEmpty(), "a symbol");

    bound = bindByClicks(kestrelModelId, 0, letterKey(0, 2), KestrelFunction::StandardKey,
                         [&] { return clickAndSettle(fKeysTab) && clickAndSettle(f13Key); },
                         [](const QJsonObject &b) {
                             // F13's HID usage.
                             return kindOf(b) == QLatin1String("StandardKey") && b.value(QStringLiteral("modifiers")).toInt() == 0
                                    && b.value(QStringLiteral("key")).toInt() == 0x68;
                         });
    QVERIFY2(!bound.isEmpty(), "F13");

    bound = bindByClicks(kestrelModelId, 0, letterKey(0, 3), KestrelFunction::Media,
                         [&] { return clickAndSettle(actionTile(2)); },
                         [](const QJsonObject &b) { return b.value(QStringLiteral("media")) == QLatin1String("Mute"); });
    QVERIFY2(!bound.isEmpty(), "Mute");
}

// On the second letter row: Right Button double click, an https address, a
// shortcut, a file and a folder picked in the dialogs.
void TestMainWindowGui::keyBindingKeyboardKindsSecondPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(1, 0), KestrelFunction::Mouse,
                                     [&] { return clickAndSettle(rightButtonAction) && clickAndSettle(doubleClickOption); },
                                     [](const QJsonObject &b) {
                                         // The right button with the double-click bit.
                                         return kindOf(b) == QLatin1String("Mouse")
                                                && b.value(QStringLiteral("button")).toInt() == (0x80 | 1);
                                     });
    QVERIFY2(!bound.isEmpty(), "Right Button double click");

    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 1), KestrelFunction::OpenUrl,
                         [&] {
                             return clickAt(linkField)
                                    && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                                                QStringLiteral("https://a.example")})
                                    && keys({QStringLiteral("Return")});
                         },
                         [](const QJsonObject &b) { return b.value(QStringLiteral("url")) == QLatin1String("https://a.example"); });
    QVERIFY2(!bound.isEmpty(), "an https address");

    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 2), KestrelFunction::Shortcut,
                         [&] { return clickAndSettle(actionTile(1)); },
                         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("WindowsShortcut"); });
    QVERIFY2(!bound.isEmpty(), "Calculator");

    // The dialogs open in the home folder: the file by its path below it;
    // the folder dialog then in the file's folder, which it selects.
    const QString files = m_home->filePath(QStringLiteral("files"));
    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 3), KestrelFunction::OpenFile,
                         [&] { return clickAt(linkField) && enterInFileDialog(QStringLiteral("files/notes.txt")); },
                         [&](const QJsonObject &b) {
                             return kindOf(b) == QLatin1String("OpenFile")
                                    && b.value(QStringLiteral("path")).toString().endsWith(files + QStringLiteral("/notes.txt"));
                         });
    QVERIFY2(!bound.isEmpty(), "a file");
    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 4), KestrelFunction::OpenFolder,
                         [&] { return clickAt(linkField) && enterInFileDialog(QString()); },
                         [&](const QJsonObject &b) {
                             return kindOf(b) == QLatin1String("OpenFolder")
                                    && b.value(QStringLiteral("path")).toString().endsWith(files);
                         });
    QVERIFY2(!bound.isEmpty(), qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));
}

// On the bottom letter row: Select Profile, Select Effect, the profile's
// macro, Disable; then one key in the Fn layer.
void TestMainWindowGui::keyBindingKeyboardKindsThirdPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(2, 0), KestrelFunction::Profile,
                                     [&] {
                                         return clickAndSettle(actionTile(2)) && clickAndSettle(profileBox)
                                                && clickAndSettle(secondProfileRow);
                                     },
                                     [](const QJsonObject &b) {
                                         // The second profile's identifier.
                                         return b.value(QStringLiteral("profile"))
                                                == QLatin1String("8a4b0d357c6e4f9a8dbc2e3f4a5b6c73");
                                     });
    QVERIFY2(!bound.isEmpty(), "Select Profile");

    bound = bindByClicks(kestrelModelId, 0, letterKey(2, 1), KestrelFunction::Backlight,
                         [&] { return clickAndSettle(actionTile(4)) && clickAndSettle(tornadoEffect); },
                         [](const QJsonObject &b) {
                             return kindOf(b) == QLatin1String("Lighting") && b.contains(QStringLiteral("effect"));
                         });
    QVERIFY2(!bound.isEmpty(), "Select Effect");

    bound = bindByClicks(kestrelModelId, 0, letterKey(2, 2), KestrelFunction::Macro,
                         [&] { return clickAndSettle(macroBox) && clickAndSettle(firstMacroRow); },
                         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Macros"); });
    QVERIFY2(!bound.isEmpty(), "the macro");

    bound = bindByClicks(kestrelModelId, 0, letterKey(2, 3), KestrelFunction::Disable, [] { return true; },
                         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); });
    QVERIFY2(!bound.isEmpty(), "Disable");

    QVERIFY(clickAndSettle(fnLayerTab));
    int key = -1;
    bound = bindByClicks(kestrelModelId, 1, letterKey(0, 1), KestrelFunction::Media,
                         [&] { return clickAndSettle(actionTile(2)); },
                         [](const QJsonObject &b) { return b.value(QStringLiteral("media")) == QLatin1String("Mute"); }, &key);
    QVERIFY2(!bound.isEmpty(), "Mute in the Fn layer");
    QVERIFY(!boundKeys(kestrelModelId, 0).contains(key));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QVERIFY(grab().save(shots.filePath(QStringLiteral("keybinding-kestrel-fn-layer.png"))));
}

// Default and the key row's cross each clear a key's binding on the
// keyboard; the switch turns its key binding off there and on again.
void TestMainWindowGui::keyBindingClearsAndSwitchReachTheKeyboard()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    const auto disabled = [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); };
    int byDefault = -1;
    int byCross = -1;
    QVERIFY(!bindByClicks(kestrelModelId, 0, letterKey(2, 5), KestrelFunction::Disable, [] { return true; }, disabled,
                          &byDefault).isEmpty());
    QVERIFY(!bindByClicks(kestrelModelId, 0, letterKey(2, 6), KestrelFunction::Disable, [] { return true; }, disabled,
                          &byCross).isEmpty());

    QVERIFY(clickAndSettle(letterKey(2, 5), true) && clickAndSettle(functionChooser)
            && clickAndSettle(functionRow(KestrelFunction::Default)));
    QTRY_VERIFY_WITH_TIMEOUT(!boundKeys(kestrelModelId, 0).contains(byDefault), 20000);
    QVERIFY(boundKeys(kestrelModelId, 0).contains(byCross));

    QVERIFY(clickAndSettle(letterKey(2, 6), true) && clickAndSettle(keyRowCross));
    QTRY_VERIFY_WITH_TIMEOUT(!boundKeys(kestrelModelId, 0).contains(byCross), 20000);

    const int on = emulatedBindings(kestrelModelId).value(QStringLiteral("state")).toInt();
    QVERIFY(clickAndSettle(bindingSwitch));
    QTRY_VERIFY_WITH_TIMEOUT(emulatedBindings(kestrelModelId).value(QStringLiteral("state")).toInt() != on, 20000);
    const QImage off = grab();
    QVERIFY(clickAndSettle(bindingSwitch));
    QTRY_COMPARE_WITH_TIMEOUT(emulatedBindings(kestrelModelId).value(QStringLiteral("state")).toInt(), on, 20000);
    QVERIFY(off.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("keybinding-kestrel-off.png"))));
}

bool TestMainWindowGui::bindMouseKinds(int from, int to)
{
    const auto firstOfTheList = [&] { return clickAndSettle(keysBox) && keys({QStringLiteral("Down"), QStringLiteral("Return")}); };
    const struct
    {
        const char *kind;
        int function;
        std::function<bool()> act;
        std::function<bool(const QJsonObject &)> expected;
    } kinds[] = {
        {"key", FalconFunction::StandardKey, firstOfTheList,
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("StandardKey"); }},
        {"Mute", FalconFunction::Media, [&] { return clickAndSettle(actionTile(2)); },
         [](const QJsonObject &b) { return b.value(QStringLiteral("media")) == QLatin1String("Mute"); }},
        {"Right Button double click", FalconFunction::Mouse,
         [&] { return clickAndSettle(rightButtonAction) && clickAndSettle(doubleClickOption); },
         [](const QJsonObject &b) { return b.value(QStringLiteral("button")).toInt() == (0x80 | 1); }},
        {"shortcut", FalconFunction::Shortcut, [&] { return clickAndSettle(actionTile(1)); },
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("WindowsShortcut"); }},
        {"Select Profile", FalconFunction::Profile,
         [&] { return clickAndSettle(actionTile(2)) && clickAndSettle(profileBox) && clickAndSettle(secondProfileRow); },
         [](const QJsonObject &b) {
             return b.value(QStringLiteral("profile")) == QLatin1String("8a4b0d357c6e4f9a8dbc2e3f4a5b6c73");
         }},
        {"Select Effect", FalconFunction::Backlight,
         [&] { return clickAndSettle(actionTile(4)) && clickAndSettle(tornadoEffect); },
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Lighting") && b.contains(QStringLiteral("effect")); }},
        {"macro", FalconFunction::Macro, [&] { return clickAndSettle(macroBox) && clickAndSettle(firstMacroRow); },
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Macros"); }},
        {"Disable", FalconFunction::Disable, [] { return true; },
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); }},
    };
    for (int row = from; row < to; ++row) {
        if (bindByClicks(falconArcModelId, 0, mouseRow(row), kinds[row].function, kinds[row].act, kinds[row].expected)
                .isEmpty()) {
            qWarning() << "Not bound:" << kinds[row].kind;
            return false;
        }
    }
    return true;
}

// The Falcon Arc's kinds, each on a button or scroll of its own in its list:
// a key, Mute, Right Button double click, a shortcut, Select Profile.
void TestMainWindowGui::keyBindingMouseKindsFirstPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(true), qPrintable(m_output));
    QVERIFY(bindMouseKinds(0, 5));
}

// Then Select Effect, the profile's macro and Disable; Default gives the
// DPI button back what it held before.
void TestMainWindowGui::keyBindingMouseKindsSecondPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(true), qPrintable(m_output));
    QVERIFY(bindMouseKinds(5, 8));

    const QHash<int, QJsonObject> before = boundKeys(falconArcModelId, 0);
    int dpi = -1;
    QVERIFY(!bindByClicks(falconArcModelId, 0, mouseRow(8), FalconFunction::Disable, [] { return true; },
                          [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); }, &dpi)
                 .isEmpty());
    QVERIFY(clickAndSettle(functionChooser) && clickAndSettle(functionRow(FalconFunction::Default)));
    QTRY_COMPARE_WITH_TIMEOUT(boundKeys(falconArcModelId, 0).value(dpi), before.value(dpi), 20000);
    QVERIFY(grab().save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("keybinding-falcon-arc.png"))));
}

// Bound keys are in the profile file at quit; after a restart the devices
// take them again and the keyboard's picture shows the bound key's function.
void TestMainWindowGui::keyBindingKeptOverARestart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    int muted = -1;
    QVERIFY(!bindByClicks(kestrelModelId, 0, letterKey(0, 0), KestrelFunction::Media,
                          [&] { return clickAndSettle(actionTile(2)); },
                          [](const QJsonObject &b) { return b.value(QStringLiteral("media")) == QLatin1String("Mute"); },
                          &muted)
                 .isEmpty());
    QVERIFY(clickAt(homeButton));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0), qPrintable(m_output));
    int disabled = -1;
    QVERIFY(!bindByClicks(falconArcModelId, 0, mouseRow(1), FalconFunction::Disable, [] { return true; },
                          [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); }, &disabled)
                 .isEmpty());

    QVERIFY(AppTest::terminate(m_program, m_output));
    // A quit with the focus on the binding screen's chooser ends cleanly.
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    const QString stored = QString::fromUtf8(
        QJsonDocument(storedProfile(QStringLiteral("{4d1c7a52-8e3b-4f60-9a2d-1b7e5c3f9a01}"))).toJson());
    for (const char *text : {"KeyBindingsProperty", "\"Key_Q\"", "\"Mute\"", "\"Key_MouseMiddleButton\"",
                             "\"Greeting\""})
        QVERIFY2(stored.contains(QLatin1String(text)), text);

    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(boundKeys(kestrelModelId, 0).value(muted).value(QStringLiteral("media")) == QLatin1String("Mute")
                                 && kindOf(boundKeys(falconArcModelId, 0).value(disabled)) == QLatin1String("Disable"),
                             20000);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    const QImage shown = settled([&](const QImage &image) {
        return covered(image, letterKey(0, 0)) && iconAmid(image, letterKey(0, 0))
               && !covered(image, letterKey(0, 1));
    });
    QVERIFY2(!shown.isNull(), "Q shows Mute");
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QVERIFY(shown.save(shots.filePath(QStringLiteral("keybinding-kestrel-after-restart.png"))));
    QVERIFY(clickAt(homeButton));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0), qPrintable(m_output));
    QVERIFY(grab(QString()).save(shots.filePath(QStringLiteral("keybinding-falcon-arc-after-restart.png"))));
}

// The key binding's Open File: the dialog in the program's style opens in
// the home folder and takes a path below it through a folder; the folder
// dialog then takes an absolute path. The Return that takes each stays with
// the dialog: the function list, which has the keys back, stays closed.
void TestMainWindowGui::fileDialogOfKeyBinding()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    const auto listStaysClosed = [&](const QString &shot) {
        const QImage taken = settled([](const QImage &image) { return !fileDialogShown(image); });
        return !taken.isNull() && !grab(shot).isNull()
               && taken.pixelColor(functionRow(KestrelFunction::Disable)) == panelBackground;
    };
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    const QString files = m_home->filePath(QStringLiteral("files"));
    QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(1, 3), KestrelFunction::OpenFile,
                                     [&] {
                                         return clickAt(linkField)
                                                && enterInFileDialog(QStringLiteral("files/notes.txt"),
                                                                     QStringLiteral("81-file-dialog-key-binding-file.png"));
                                     },
                                     [&](const QJsonObject &b) {
                                         return kindOf(b) == QLatin1String("OpenFile")
                                                && b.value(QStringLiteral("path")).toString()
                                                       == QUrl::fromLocalFile(files + QStringLiteral("/notes.txt")).toString();
                                     });
    QVERIFY2(!bound.isEmpty(), qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));
    QVERIFY(listStaysClosed(QStringLiteral("81-file-dialog-key-binding-file-taken.png")));
    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 4), KestrelFunction::OpenFolder,
                         [&] {
                             return clickAt(linkField)
                                    && enterInFileDialog(files + QStringLiteral("/sub"),
                                                         QStringLiteral("81-file-dialog-key-binding-folder.png"));
                         },
                         [&](const QJsonObject &b) {
                             return kindOf(b) == QLatin1String("OpenFolder")
                                    && b.value(QStringLiteral("path")).toString()
                                           == QUrl::fromLocalFile(files + QStringLiteral("/sub")).toString();
                         });
    QVERIFY2(!bound.isEmpty(), qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));
    QVERIFY(listStaysClosed(QStringLiteral("81-file-dialog-key-binding-folder-taken.png")));
}

// The link dialog of Open File, opened by a click on its field: a file
// typed that is not there gets no Select, and Return on it says why in
// words beside the buttons; the file that is there is offered, and Select
// links it.
void TestMainWindowGui::linkDialogOffersSelectOnlyForAFileThere()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    // The dialog's Select button, a point of its ground beside its text,
    // and the strip left of its Cancel where a refusal's words go.
    const QPoint selectButton(901, 637);
    const QPoint selectGround(848, 631);
    const QRect refusalWords(396, 628, 300, 20);
    const auto offered = [&](const QImage &image) { return image.pixelColor(selectGround) == accent500; };
    const auto said = [&](const QImage &image) { return colourIn(image, refusalWords, errorColour, 40).has_value(); };
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    const QString files = m_home->filePath(QStringLiteral("files"));
    const QJsonObject bound = bindByClicks(
        kestrelModelId, 0, letterKey(1, 3), KestrelFunction::OpenFile,
        [&] {
            if (!clickAt(linkField) || !pointerTo(offWindow) || !waitForImage(fileDialogShown)
                || !xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                             QStringLiteral("files/missing.txt")}))
                return false;
            const QImage missing = settled([&](const QImage &image) {
                return fileDialogShown(image) && image.pixelColor(selectGround) == QColor(0x2C, 0x2E, 0x31);
            });
            if (missing.isNull() || said(missing) || !keys({QStringLiteral("Return")}))
                return false;
            const QImage refused = settled([&](const QImage &image) { return fileDialogShown(image) && said(image); });
            if (refused.isNull() || !refused.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                                                      .filePath(QStringLiteral("81-link-dialog-missing-file.png"))))
                return false;
            if (!keys({QStringLiteral("ctrl+a")})
                || !xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                             QStringLiteral("files/notes.txt")}))
                return false;
            const QImage there = settled([&](const QImage &image) { return offered(image) && !said(image); });
            return !there.isNull() && clickAt(selectButton);
        },
        [&](const QJsonObject &b) {
            return kindOf(b) == QLatin1String("OpenFile")
                   && b.value(QStringLiteral("path")).toString()
                          == QUrl::fromLocalFile(files + QStringLiteral("/notes.txt")).toString();
        });
    QVERIFY2(!bound.isEmpty(), qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));
}

// The emulated Kestrel's caps are German: the key whose cap reads Y (the US
// Z) bound to the profile's macro by clicks is named Y in its key field and
// in the macro's assigned-to text, with the keyboard holding the binding on
// that key. The standard key found as "Z" in the keys list sends the usage
// of the key whose cap reads Z, as a macro's Z does. The Falcon Arc's scroll
// buttons have their names in the list and the key field; no screen asks for
// a key without texts.
void TestMainWindowGui::keysNamedAsTheirCapsRead()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    m_extraLoggingRules = QStringLiteral("\nui.key_binding.sub_model.debug=true\nui.macro.recording_model.debug=true");
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(
        emulated(kestrelModelId)[QStringLiteral("keyboard")][QStringLiteral("visualLayout")].toString(),
        QStringLiteral("DE"), 20000);
    int key = -1;
    const QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(2, 0), KestrelFunction::Macro,
                                           [&] { return clickAndSettle(macroBox) && clickAndSettle(firstMacroRow); },
                                           [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Macros"); },
                                           &key);
    QVERIFY2(!bound.isEmpty(), qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));
    // Key_Z's place among the Kestrel's bindings.
    QCOMPARE(key, 64);
    QVERIFY2(waitForOutput(QStringLiteral("ui.key_binding.sub_model: Selected key Key_Z named Y")), qPrintable(m_output));
    QVERIFY(!m_output.contains(QStringLiteral("Selected key Key_Z named Z")));
    QVERIFY(!grab(QStringLiteral("80-german-y-key-field.png")).isNull());

    // The macro's screen: the first macro, the profile's, is chosen.
    QVERIFY(clickUntil(macrosTab, [](const QImage &image) {
        return accentAt(image, macrosTab) && image.pixelColor(firstMacrosListRow) == neutral800;
    }));
    QVERIFY2(waitForOutput(QStringLiteral("ui.macro.recording_model: Assigned to Y\n")), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(!grab(QStringLiteral("80-german-y-assigned-to.png")).isNull());

    // X bound to the standard key "Z", which its letter highlights in the
    // open list: the US Y's usage.
    QVERIFY(clickUntil(remapTab, [](const QImage &image) { return accentAt(image, remapTab); }));
    const QJsonObject z = bindByClicks(kestrelModelId, 0, letterKey(2, 1), KestrelFunction::StandardKey,
                                       [&] {
                                           return clickAndSettle(keysBox)
                                                  && keys({QStringLiteral("z"), QStringLiteral("Return")});
                                       },
                                       [](const QJsonObject &b) { return kindOf(b) == QLatin1String("StandardKey"); });
    QVERIFY2(z.value(QStringLiteral("key")).toInt() == 0x1C, QJsonDocument(z).toJson().constData());
    QVERIFY(!grab(QStringLiteral("80-german-z-standard-key.png")).isNull());

    // The mouse: its list's Scroll Left row picked.
    QVERIFY(clickAt(homeButton));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0), qPrintable(m_output));
    QVERIFY(clickAndSettle(mouseRow(6), true));
    QVERIFY2(waitForOutput(QStringLiteral("ui.key_binding.sub_model: Selected key Key_MouseScrollLeft named Scroll Left")),
             qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("80-falcon-arc-scroll-left.png")).isNull());
    QVERIFY2(!m_output.contains(QStringLiteral("Cannot find")), qPrintable(m_output));
}

void TestMainWindowGui::keyBindingTabsShowTheirLayers_data()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("opengl") << QString();
    // Without a GPU the program draws with the software scene graph.
    QTest::newRow("software") << QStringLiteral("software");
}

// Each tab shows and binds its own layer, also after a restart: Q bound to
// Mute on Remap covers its cap there only; on the Fn Layer tab W bound by
// clicks reaches layer 1 alone, the tab staying, and shows on that tab
// only; the Remap tab then shows layer 0 again, a key picked there too.
void TestMainWindowGui::keyBindingTabsShowTheirLayers()
{
    QFETCH(QString, backend);
    if (!backend.isEmpty())
        m_extraEnvironment.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    const QPoint q = letterKey(0, 0);
    const QPoint w = letterKey(0, 1);
    int qKey = -1;
    QVERIFY(!bindByClicks(kestrelModelId, 0, q, KestrelFunction::Media, [&] { return clickAndSettle(actionTile(2)); },
                          isMute, &qKey)
                 .isEmpty());

    const auto restart = [&] {
        if (!AppTest::terminate(m_program, m_output))
            return false;
        QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
        m_output.clear();
        return startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2)
               && openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1);
    };
    QVERIFY2(restart(), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(isMute(boundKeys(kestrelModelId, 0).value(qKey)), 20000);
    // Only Q is covered on Remap, nothing on the Fn layer.
    const auto shows = [&](bool onQ, bool onW) {
        return !settled([&](const QImage &image) { return covered(image, q) == onQ && covered(image, w) == onW; })
                    .isNull();
    };
    QVERIFY2(shows(true, false), "Remap after the restart");
    QVERIFY(clickAndSettle(fnLayerTab));
    QVERIFY2(shows(false, false), "the Fn layer after the restart");

    int wKey = -1;
    QVERIFY(!bindByClicks(kestrelModelId, 1, w, KestrelFunction::Media, [&] { return clickAndSettle(actionTile(2)); },
                          isMute, &wKey)
                 .isEmpty());
    QVERIFY(!boundKeys(kestrelModelId, 0).contains(wKey));
    QVERIFY2(shows(false, true), "W on the Fn layer");
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QVERIFY(grab().save(shots.filePath(QStringLiteral("keybinding-kestrel-fn-tab-%1.png").arg(QTest::currentDataTag()))));
    QVERIFY(clickAndSettle(remapTab));
    QVERIFY2(shows(true, false), "Remap after the Fn layer");
    QVERIFY(grab().save(shots.filePath(QStringLiteral("keybinding-kestrel-remap-tab-%1.png").arg(QTest::currentDataTag()))));

    // A key picked on Remap stays on Remap; the Fn layer keeps W after a
    // restart.
    QVERIFY(clickAndSettle(w, true));
    QVERIFY2(shows(true, false), "Remap with W picked");
    QVERIFY2(restart(), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(isMute(boundKeys(kestrelModelId, 1).value(wKey))
                                 && !boundKeys(kestrelModelId, 0).contains(wKey),
                             20000);
    QVERIFY(clickAndSettle(fnLayerTab));
    QVERIFY2(shows(false, true), "the Fn layer after the second restart");
}

namespace {

// How the click comes into the URL field: in its middle once the list has
// closed, or at once after the list's row; where its warning mark stands
// on the untouched field (which shows none); on the mark once the field
// was left empty, the pointer resting on it until its tip shows.
namespace UrlClick {
enum { Middle, RightAfterTheList, MarksPlace, OnTheMark };
}

// The field fills the panel's width, 348 from x 184, 34 high from y 284,
// its mark 16 wide 8 in from its right end. In German the list's row of
// Open File takes two lines: Open URL lies 10 further down.
const QRect urlField(184, 284, 348, 34);
const QPoint urlMark(516, 301);
const QPoint germanOpenUrlRow(416, 466);

// Any pixel of the field in the error colour: its red border or its mark.
bool urlWarns(const QImage &image)
{
    return colourIn(image, urlField.adjusted(-1, -1, 1, 1), errorColour).has_value();
}

// The mark's tip, a white box above the field.
bool urlMarkTip(const QImage &image)
{
    return colourIn(image, QRect(urlMark.x() - 8, urlField.top() - 60, 120, 56), QColor(Qt::white), 0).has_value();
}

} // namespace

namespace {

void urlClickColumns()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("click");
    // What the window showed goes to keybinding-url-<shot>-typed.png.
    QTest::addColumn<QString>("shot");
}

} // namespace

void TestMainWindowGui::keyBindingUrlTakesTheFirstClick_data()
{
    urlClickColumns();
    QTest::newRow("middle, opengl") << QString() << int(UrlClick::Middle) << QStringLiteral("middle");
    // Without a GPU the program draws with the software scene graph.
    QTest::newRow("middle, software") << QStringLiteral("software") << int(UrlClick::Middle)
                                      << QStringLiteral("middle-software");
    QTest::newRow("right after the list") << QString() << int(UrlClick::RightAfterTheList)
                                          << QStringLiteral("after-the-list");
}

// Open URL chosen in the function list of the German screen, one click into
// its field takes the address typed there, wherever in the field it comes,
// which reaches the keyboard and is there again after a restart. The empty
// field warns only once it was left.
void TestMainWindowGui::keyBindingUrlTakesTheFirstClick()
{
    QFETCH(QString, backend);
    QFETCH(int, click);
    QFETCH(QString, shot);
    if (!backend.isEmpty())
        m_extraEnvironment.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
    const QString shots = QStringLiteral("keybinding-url-") + shot;
    storeSetting(QStringLiteral("language"), QStringLiteral("de"));
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    const QString address = QStringLiteral("https://b.example/first");
    const auto typed = [&](const QJsonObject &b) { return b.value(QStringLiteral("url")) == address; };
    QVERIFY(clickAndSettle(letterKey(1, 5), true) && clickAndSettle(functionChooser));
    QVERIFY(clickAt(germanOpenUrlRow));
    QPoint target = linkField;
    if (click == UrlClick::RightAfterTheList) {
        QVERIFY(pointerTo(onScreen(linkField)));
    } else {
        QVERIFY(pointerTo(offWindow));
        // Not yet filled in: neither a red border nor the mark.
        const QImage untouched = settled([](const QImage &image) { return image.pixelColor(linkField) != panelBackground; });
        QVERIFY2(!untouched.isNull(), qPrintable(m_output));
        QVERIFY(!urlWarns(untouched));
        QVERIFY(untouched.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(shots + QStringLiteral("-untouched.png"))));
        if (click == UrlClick::MarksPlace) {
            target = urlMark;
        } else if (click == UrlClick::OnTheMark) {
            // In and out again: the empty field now warns.
            QVERIFY(clickAt(linkField) && keys({QStringLiteral("Return")}) && pointerTo(offWindow));
            QVERIFY(!settled(urlWarns).isNull());
            QVERIFY(!grab(shots + QStringLiteral("-left-empty.png")).isNull());
            // As a hand comes to it: the pointer rests on the mark until its
            // tip shows, then moves by a pixel.
            QVERIFY(pointerTo(onScreen(urlMark)) && waitForImage(urlMarkTip));
            target = urlMark + QPoint(1, 0);
        }
        // As a hand moves it: the pointer comes from the list's row to the
        // field on its way.
        const QPoint from = germanOpenUrlRow;
        for (int step = 1; click != UrlClick::OnTheMark && step <= 8; ++step)
            QVERIFY(pointerTo(onScreen(from + (target - from) * step / 8)));
        QVERIFY(pointerTo(onScreen(target)));
    }
    QVERIFY(button("click"));
    // At a hand's pace, so that the field offers parts of the address on
    // its way.
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("120"), address}));
    QVERIFY(!grab(shots + QStringLiteral("-typed.png")).isNull());
    QVERIFY(keys({QStringLiteral("Return")}));
    int key = -1;
    (void)QTest::qWaitFor([&] {
        const QHash<int, QJsonObject> now = boundKeys(kestrelModelId, 0);
        for (auto entry = now.begin(); entry != now.end() && key < 0; ++entry) {
            if (typed(entry.value()))
                key = entry.key();
        }
        return key >= 0;
    }, 20000);
    QVERIFY2(key >= 0, qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));

    QVERIFY(AppTest::terminate(m_program, m_output));
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(typed(boundKeys(kestrelModelId, 0).value(key)), 20000);
}

// The same, clicked where the field's mark shows once it warns; a group of
// its own, since each row starts the program twice.
void TestMainWindowGui::keyBindingUrlTakesAClickOnTheMark_data()
{
    urlClickColumns();
    QTest::newRow("mark's place, untouched") << QString() << int(UrlClick::MarksPlace) << QStringLiteral("marks-place");
    QTest::newRow("on the mark, left empty") << QString() << int(UrlClick::OnTheMark) << QStringLiteral("on-the-mark");
}

void TestMainWindowGui::keyBindingUrlTakesAClickOnTheMark()
{
    keyBindingUrlTakesTheFirstClick();
}

// An address without a scheme, typed by hand over the stored link and
// entered, stays in the field with its mark while the keyboard keeps the
// stored link; corrected there, it reaches the keyboard and is there again
// after a restart. Nothing on the way reaches the keyboard but http and
// https addresses.
void TestMainWindowGui::keyBindingUrlRefusedStaysInTheField()
{
    m_extraLoggingRules = QStringLiteral("\ntandem_protocol.binding.debug=true");
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    const QString stored = QStringLiteral("https://stored.example");
    const QString refused = QStringLiteral("www.example.org");
    const QString corrected = QStringLiteral("https://www.example.org");
    const auto urlOf = [&](int key) { return boundKeys(kestrelModelId, 0).value(key).value(QStringLiteral("url")).toString(); };
    const auto typeSlowly = [](const QString &text) {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("120"), text});
    };
    int key = -1;
    QVERIFY(!bindByClicks(kestrelModelId, 0, letterKey(1, 5), KestrelFunction::OpenUrl,
                          [&] {
                              return clickAt(linkField)
                                     && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), stored})
                                     && keys({QStringLiteral("Return")});
                          },
                          [&](const QJsonObject &b) { return b.value(QStringLiteral("url")) == stored; }, &key)
                 .isEmpty());

    QVERIFY(clickAt(linkField) && keys({QStringLiteral("ctrl+a")}) && typeSlowly(refused)
            && keys({QStringLiteral("Return")}) && pointerTo(offWindow));
    QVERIFY2(!settled(urlWarns).isNull(), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("keybinding-url-refused-kept.png")).isNull());
    // The field's text as it copies it, once the program has read the copy.
    const QPoint rest(358, 700);
    QVERIFY(clickAt(linkField) && keys({QStringLiteral("ctrl+a")}) && keyRead(QStringLiteral("ctrl+c"), rest));
    QTRY_COMPARE_WITH_TIMEOUT(clipboardText(), refused, 30000);
    QCOMPARE(urlOf(key), stored);

    // The field still has the keys: the scheme put before the address.
    QVERIFY(keys({QStringLiteral("Home")}) && typeSlowly(QStringLiteral("https://")) && keys({QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(urlOf(key), corrected, 20000);
    QVERIFY2(waitForOutput(QStringLiteral("OpenBrowserBinding{%1}").arg(corrected)), qPrintable(m_output));
    const QString written = QStringLiteral("-> OpenBrowserBinding{");
    QVERIFY2(m_output.contains(written + corrected + u'}'), qPrintable(m_output));
    for (qsizetype at = m_output.indexOf(written); at >= 0; at = m_output.indexOf(written, at + 1)) {
        const QString url = m_output.mid(at + written.size(), 8);
        QVERIFY2(url.startsWith(QLatin1String("https://")) || url.startsWith(QLatin1String("http://")),
                 qPrintable(m_output.mid(at, 80)));
    }

    QVERIFY(AppTest::terminate(m_program, m_output));
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(urlOf(key), corrected, 20000);
}

namespace {

// The Falcon Arc's Auto-fire option under its mouse actions, and the
// clicks-per-second field that it shows under the options.
const QPoint autoFireOption(250, 631);
const QPoint autoFireRateBox(504, 678);

} // namespace

// The Falcon Arc's right button set to Auto-fire by clicks, its rate of 1
// click a second on the mouse; 99 typed at a hand's pace, 9 reaching the
// mouse on the way, and the program quit on SIGTERM with the field still in
// its editing: once the program has ended the mouse clicks once a second
// again, as the profile file has it.
void TestMainWindowGui::autoFireRateLeftByTheQuitKeepsTheRateBefore()
{
    QVERIFY2(startProgram({QStringLiteral("falcon-arc")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Falcon Arc"), 0), qPrintable(m_output));
    int button = -1;
    const QJsonObject autoFire = bindByClicks(
        falconArcModelId, 0, mouseRow(0), FalconFunction::Mouse,
        [&] { return clickAndSettle(rightButtonAction) && clickAndSettle(autoFireOption); },
        [](const QJsonObject &b) { return b.value(QStringLiteral("clicksPerSecond")).toInt() == 1; }, &button);
    QVERIFY2(!autoFire.isEmpty(), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("keybinding-auto-fire.png")).isNull());
    const auto deviceRate = [&] {
        return boundKeys(falconArcModelId, 0).value(button).value(QStringLiteral("clicksPerSecond")).toInt(-1);
    };

    QVERIFY2(typeAtAHandsPace(autoFireRateBox, QStringLiteral("99"), 1, 50, deviceRate), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("keybinding-auto-fire-left-by-the-quit.png")).isNull());
    QVERIFY(stopProgram());
    QCOMPARE(m_program.exitCode(), 0);
    QCOMPARE(deviceRate(), 1);
    const QByteArray stored = QJsonDocument(storedProfile(storedOrder().value(0))).toJson(QJsonDocument::Compact);
    QVERIFY2(stored.contains("\"autoFire\":1"), stored.constData());
}
