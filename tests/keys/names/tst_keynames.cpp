#include "keys/names/KeyNames.h"

#include "devices/manifest/ManifestStorage.h"

#include "common/LogCapture.h"

#include <QMetaEnum>
#include <QtTest>

using DeviceKey::Id;
using DeviceProtocol::DeviceLayout::VisualLayout;

namespace {

struct InfoRow
{
    const char *key;
    const char16_t *name;
    const char16_t *description;
};

// Every key with texts, by enumerator name.
const InfoRow InfoRows[] = {
    {"Key_0", u"0", u"Digit Zero"},
    {"Key_1", u"1", u"Digit One"},
    {"Key_2", u"2", u"Digit Two"},
    {"Key_3", u"3", u"Digit Three"},
    {"Key_4", u"4", u"Digit Four"},
    {"Key_5", u"5", u"Digit Five"},
    {"Key_6", u"6", u"Digit Six"},
    {"Key_7", u"7", u"Digit Seven"},
    {"Key_8", u"8", u"Digit Eight"},
    {"Key_9", u"9", u"Digit Nine"},
    {"Key_A", u"A", u"A"},
    {"Key_B", u"B", u"B"},
    {"Key_C", u"C", u"C"},
    {"Key_D", u"D", u"D"},
    {"Key_E", u"E", u"E"},
    {"Key_F", u"F", u"F"},
    {"Key_G", u"G", u"G"},
    {"Key_H", u"H", u"H"},
    {"Key_I", u"I", u"I"},
    {"Key_J", u"J", u"J"},
    {"Key_K", u"K", u"K"},
    {"Key_L", u"L", u"L"},
    {"Key_M", u"M", u"M"},
    {"Key_N", u"N", u"N"},
    {"Key_O", u"O", u"O"},
    {"Key_P", u"P", u"P"},
    {"Key_Q", u"Q", u"Q"},
    {"Key_R", u"R", u"R"},
    {"Key_S", u"S", u"S"},
    {"Key_T", u"T", u"T"},
    {"Key_U", u"U", u"U"},
    {"Key_V", u"V", u"V"},
    {"Key_W", u"W", u"W"},
    {"Key_X", u"X", u"X"},
    {"Key_Y", u"Y", u"Y"},
    {"Key_Z", u"Z", u"Z"},
    {"Key_F1", u"F1", u"F1"},
    {"Key_F2", u"F2", u"F2"},
    {"Key_F3", u"F3", u"F3"},
    {"Key_F4", u"F4", u"F4"},
    {"Key_F5", u"F5", u"F5"},
    {"Key_F6", u"F6", u"F6"},
    {"Key_F7", u"F7", u"F7"},
    {"Key_F8", u"F8", u"F8"},
    {"Key_F9", u"F9", u"F9"},
    {"Key_F10", u"F10", u"F10"},
    {"Key_F11", u"F11", u"F11"},
    {"Key_F12", u"F12", u"F12"},
    {"Key_F13", u"F13", u"F13"},
    {"Key_F14", u"F14", u"F14"},
    {"Key_F15", u"F15", u"F15"},
    {"Key_F16", u"F16", u"F16"},
    {"Key_F17", u"F17", u"F17"},
    {"Key_F18", u"F18", u"F18"},
    {"Key_F19", u"F19", u"F19"},
    {"Key_F20", u"F20", u"F20"},
    {"Key_F21", u"F21", u"F21"},
    {"Key_F22", u"F22", u"F22"},
    {"Key_F23", u"F23", u"F23"},
    {"Key_F24", u"F24", u"F24"},
    {"Key_M1", u"M1", u"M1"},
    {"Key_M2", u"M2", u"M2"},
    {"Key_M3", u"M3", u"M3"},
    {"Key_M4", u"M4", u"M4"},
    {"Key_M5", u"M5", u"M5"},
    {"Key_GraveAccentAndTilde", u"`", u"`"},
    {"Key_MinusAndUnderscore", u"-", u"-"},
    {"Key_EqualsAndPlus", u"=", u"="},
    {"Key_BracketLeft", u"[", u"["},
    {"Key_BracketRight", u"]", u"]"},
    {"Key_Backslash", u"\\", u"\\"},
    {"Key_NonUsBackslash", u"\\", u"\\"},
    {"Key_NonUsTilde", u"#", u"#"},
    {"Key_SemicolonAndColon", u";", u";"},
    {"Key_ApostropheAndDoubleQuote", u"'", u"'"},
    {"Key_CommaAndLessThan", u",", u","},
    {"Key_PeriodAndBiggerThan", u".", u"."},
    {"Key_SlashAndQuestionMark", u"/", u"/"},
    {"Key_Numpad0", u"0", u"Numpad 0"},
    {"Key_Numpad1", u"1", u"Numpad 1"},
    {"Key_Numpad2", u"2", u"Numpad 2"},
    {"Key_Numpad3", u"3", u"Numpad 3"},
    {"Key_Numpad4", u"4", u"Numpad 4"},
    {"Key_Numpad5", u"5", u"Numpad 5"},
    {"Key_Numpad6", u"6", u"Numpad 6"},
    {"Key_Numpad7", u"7", u"Numpad 7"},
    {"Key_Numpad8", u"8", u"Numpad 8"},
    {"Key_Numpad9", u"9", u"Numpad 9"},
    {"Key_NumpadSlash", u"/", u"Numpad /"},
    {"Key_NumpadAsterisk", u"*", u"Numpad *"},
    {"Key_NumpadMinus", u"-", u"Numpad -"},
    {"Key_NumpadPlus", u"+", u"Numpad +"},
    {"Key_NumpadComma", u",", u"Numpad ,"},
    {"Key_NumpadPeriodAndDelete", u".", u"Numpad ."},
    {"Key_NumpadEnter", u"Enter", u"Numpad Enter"},
    {"Key_NumpadImage0", u"Key 1", u"Image Key 1"},
    {"Key_NumpadImage1", u"Key 2", u"Image Key 2"},
    {"Key_NumpadImage2", u"Key 3", u"Image Key 3"},
    {"Key_NumpadImage3", u"Key 4", u"Image Key 4"},
    {"Key_NumpadImage4", u"Key 5", u"Image Key 5"},
    {"Key_NumpadImage5", u"Key 6", u"Image Key 6"},
    {"Key_NumpadImage6", u"Key 7", u"Image Key 7"},
    {"Key_NumpadImage7", u"Key 8", u"Image Key 8"},
    {"Key_Enter", u"Enter", u"Enter"},
    {"Key_CapsLock", u"CAPS", u"Caps Lock"},
    {"Key_Tab", u"Tab", u"Tab"},
    {"Key_LeftShift", u"LSHFT", u"Left Shift"},
    {"Key_RightShift", u"RSHFT", u"Right Shift"},
    {"Key_LeftAlt", u"LALT", u"Left Alt"},
    {"Key_RightAlt", u"RALT", u"Right Alt"},
    {"Key_Escape", u"ESC", u"Escape"},
    {"Key_Backspace", u"BKSP", u"Backspace"},
    {"Key_LeftCtrl", u"LCTRL", u"Left Control"},
    {"Key_RightCtrl", u"RCTRL", u"Right Control"},
    {"Key_Delete", u"Del", u"Delete"},
    {"Key_Home", u"Home", u"Home"},
    {"Key_End", u"End", u"End"},
    {"Key_PageUp", u"PGUP", u"Page Up"},
    {"Key_PageDown", u"PGDN", u"Page Down"},
    {"Key_Space", u"Space", u"Spacebar"},
    {"Key_UpArrow", u"\u2191", u"Up Arrow"},
    {"Key_DownArrow", u"\u2193", u"Down Arrow"},
    {"Key_LeftArrow", u"\u2190", u"Left Arrow"},
    {"Key_RightArrow", u"\u2192", u"Right Arrow"},
    {"Key_Insert", u"INS", u"Insert"},
    {"Key_NumLock", u"NUM", u"Num Lock"},
    {"Key_ScrollLock", u"SCRL", u"Scroll Lock"},
    {"Key_PrintScreen", u"PRNT", u"Print Screen"},
    {"Key_PauseBreak", u"PAUSE", u"Pause/Break"},
    {"Key_Menu", u"MENU", u"Menu/Context"},
    {"Key_LeftGui", u"LWIN", u"Left Windows"},
    {"Key_RightGui", u"RWIN", u"Right Windows"},
    {"Key_Fn", u"Fn", u"Fn"},
    {"Key_Mute", u"Mute", u"Media Mute"},
    {"Key_PlayPause", u"Play/Pause", u"Media Play/Pause"},
    {"Key_ScanNextTrack", u"Forward", u"Media Forward"},
    {"Key_ScanPreviousTrack", u"Backward", u"Media Backward"},
    {"Key_VolumeDown", u"VOLD", u"Volume Down"},
    {"Key_VolumeUp", u"VOLU", u"Volume Up"},
    {"Key_Stop", u"Stop", u"Stop"},
    {"Key_Dial", u"Wheel press", u"Wheel press"},
    {"Key_DialRotateLeft", u"Wheel rotate left", u"Wheel rotate ccw"},
    {"Key_DialRotateRight", u"Wheel rotate right", u"Wheel rotate cw"},
    {"Key_MouseLeftButton", u"Left Button", u"Left Button (MB1)"},
    {"Key_MouseRightButton", u"Right Button", u"Right Button (MB2)"},
    {"Key_MouseMiddleButton", u"Middle Button", u"Middle Button (MB3)"},
    {"Key_MouseForward", u"Mouse Forward", u"Forward (MB5)"},
    {"Key_MouseBackward", u"Mouse Back", u"Backward (MB4)"},
    {"Key_MouseScrollUp", u"Scroll Wheel Up", u"Scroll Wheel Up"},
    {"Key_MouseScrollDown", u"Scroll Wheel Down", u"Scroll Wheel Down"},
    {"Key_MouseDPI", u"DPI Button", u"DPI Button"},
    {"Key_MouseScrollLeft", u"Scroll Left", u"Scroll Left Button"},
    {"Key_MouseScrollRight", u"Scroll Right", u"Scroll Right Button"},
    {"Key_Application", u"MENU", u"Menu Key"},
    {"Key_DialRing", u"Wheel ring", u"Wheel ring"},
    {"Key_MediaDockLeft", u"Dock Left", u"Media Dock Left Button"},
    {"Key_MediaDockRight", u"Dock Right", u"Media Dock Right Button"},
    {"Key_International1", u"INTL1", u"International 1"},
    {"Key_International3", u"INTL3", u"International 3"},
};

struct LabelRow
{
    const char *key;
    const char16_t *french;
    const char16_t *german;
    const char16_t *norwegian;
};

// Empty: the layout has no label of its own.
const LabelRow LabelRows[] = {
    {"Key_Q", u"A", u"", u""},
    {"Key_W", u"Z", u"", u""},
    {"Key_Y", u"", u"Z", u""},
    {"Key_A", u"Q", u"", u""},
    {"Key_Z", u"W", u"Y", u""},
    {"Key_M", u"?", u"", u""},
    {"Key_SemicolonAndColon", u"M", u"\u00D6", u"\u00D6"},
    {"Key_ApostropheAndDoubleQuote", u"%", u"\u00C4", u"\u00C6"},
    {"Key_NonUsBackslash", u"<", u"<", u"<"},
    {"Key_CommaAndLessThan", u".", u"", u""},
    {"Key_PeriodAndBiggerThan", u"/", u"", u""},
    {"Key_SlashAndQuestionMark", u"\u00A7", u"-", u"-"},
    {"Key_GraveAccentAndTilde", u"\u00B2", u"^", u"\u00A7"},
    {"Key_NonUsTilde", u"\u00B5", u"", u"\u00B4"},
    {"Key_BracketLeft", u"\u00A8", u"\u00DC", u"\u00C5"},
    {"Key_BracketRight", u"\u00A3", u"+", u"^"},
    {"Key_MinusAndUnderscore", u"\u00B0", u"\u00DF", u"+"},
    {"Key_EqualsAndPlus", u"=", u"\u00B4", u"`"},
};

QMetaEnum keyEnum()
{
    return QMetaEnum::fromType<Id>();
}

Id keyNamed(const char *name)
{
    bool ok = false;
    const int value = keyEnum().keyToValue(name, &ok);
    Q_ASSERT(ok);
    return Id(value);
}

const InfoRow *infoRow(Id key)
{
    for (const InfoRow &row : InfoRows) {
        if (keyNamed(row.key) == key)
            return &row;
    }
    return nullptr;
}

const LabelRow *labelRow(Id key)
{
    for (const LabelRow &row : LabelRows) {
        if (keyNamed(row.key) == key)
            return &row;
    }
    return nullptr;
}

QString text(const char16_t *value)
{
    return QString::fromUtf16(value);
}

} // namespace

class TestKeyNames : public QObject
{
    Q_OBJECT

private slots:
    // Every enumerator: its texts, or empty texts and one warning naming it.
    void namesOfEveryKey()
    {
        QCOMPARE(int(std::size(InfoRows)), 159);
        int named = 0;
        for (int value = 0; value <= int(Id::MaxValue); ++value) {
            const Id key = Id(value);
            const QString enumerator = QString::fromLatin1(keyEnum().valueToKey(value));
            const InfoRow *row = infoRow(key);
            LogCapture log("dev_key.info");
            const QString name = DeviceKey::name(key);
            const QString description = DeviceKey::description(key);
            const DeviceKey::KeyInfo info = DeviceKey::info(key);
            if (row) {
                ++named;
                QCOMPARE(name, text(row->name));
                QCOMPARE(description, text(row->description));
                QCOMPARE(info.name, name);
                QCOMPARE(info.description, description);
                QVERIFY2(log.lines().isEmpty(), qPrintable(enumerator));
            } else {
                QVERIFY2(name.isEmpty() && description.isEmpty(), qPrintable(enumerator));
                QVERIFY(info.name.isEmpty() && info.description.isEmpty());
                const QString printed = QStringLiteral("DeviceKey::Id::") + enumerator;
                const QStringList expected = key == Id::None
                    ? QStringList {}
                    : QStringList {"Cannot find name for " + printed, "Cannot find description for " + printed,
                                   "Cannot find info for " + printed};
                QCOMPARE(log.messages(QtWarningMsg), expected);
            }
        }
        QCOMPARE(named, 159);
    }

    void examples_data()
    {
        QTest::addColumn<Id>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("caps") << Id::Key_CapsLock << "CAPS" << "Caps Lock";
        QTest::newRow("space") << Id::Key_Space << "Space" << "Spacebar";
        QTest::newRow("up arrow") << Id::Key_UpArrow << QString(QChar(0x2191)) << "Up Arrow";
        QTest::newRow("left arrow") << Id::Key_LeftArrow << QString(QChar(0x2190)) << "Left Arrow";
        QTest::newRow("mouse left") << Id::Key_MouseLeftButton << "Left Button" << "Left Button (MB1)";
        QTest::newRow("image key") << Id::Key_NumpadImage0 << "Key 1" << "Image Key 1";
        QTest::newRow("numpad enter") << Id::Key_NumpadEnter << "Enter" << "Numpad Enter";
        QTest::newRow("backslash") << Id::Key_NonUsBackslash << "\\" << "\\";
        QTest::newRow("mouse scroll left") << Id::Key_MouseScrollLeft << "Scroll Left" << "Scroll Left Button";
        QTest::newRow("menu key") << Id::Key_Application << "MENU" << "Menu Key";
    }
    void examples()
    {
        QFETCH(Id, key);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QCOMPARE(DeviceKey::name(key), name);
        QCOMPARE(DeviceKey::description(key), description);
    }

    // Every enumerator on the three layouts: the layout's label, else the name.
    void layoutLabelsOfEveryKey()
    {
        int french = 0, german = 0, norwegian = 0;
        LogCapture log("dev_key.info");
        for (int value = 0; value <= int(Id::MaxValue); ++value) {
            const Id key = Id(value);
            const QString name = DeviceKey::name(key);
            const LabelRow *row = labelRow(key);
            const auto expect = [&](const char16_t *label, int &count) {
                if (row && *label) {
                    ++count;
                    return text(label);
                }
                return name;
            };
            QCOMPARE(DeviceKey::frenchName(key), expect(row ? row->french : u"", french));
            QCOMPARE(DeviceKey::germanName(key), expect(row ? row->german : u"", german));
            QCOMPARE(DeviceKey::norwegianName(key), expect(row ? row->norwegian : u"", norwegian));
        }
        QCOMPARE(french, 17);
        QCOMPARE(german, 11);
        QCOMPARE(norwegian, 10);
    }

    void labelExamples()
    {
        QCOMPARE(DeviceKey::frenchName(Id::Key_Q), "A");
        QCOMPARE(DeviceKey::frenchName(Id::Key_1), "1");
        QCOMPARE(DeviceKey::germanName(Id::Key_Z), "Y");
        QCOMPARE(DeviceKey::norwegianName(Id::Key_Z), "Z");
        QCOMPARE(DeviceKey::norwegianName(Id::Key_SemicolonAndColon), QString(QChar(0x00D6)));
        QCOMPARE(DeviceKey::germanName(Id::Key_EqualsAndPlus), QString(QChar(0x00B4)));
        LogCapture log("dev_key.info");
        QCOMPARE(DeviceKey::frenchName(Id::Key_WinLock), QString());
        QCOMPARE(log.messages(QtWarningMsg), QStringList {"Cannot find name for DeviceKey::Id::Key_WinLock"});
    }

    // Every place that names a key goes through these: a key the layout
    // labels is named by its label, as name and as description; every other
    // key, and every key on the layouts without labels, by its own texts.
    void namedByVisualLayout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<Id>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const struct
        {
            const char *name;
            int value;
        } layouts[] = {{"unspecified", int(VisualLayout::Unspecified)}, {"US", int(VisualLayout::US)},
                       {"DE", int(VisualLayout::DE)}, {"UK", int(VisualLayout::UK)}, {"FR", int(VisualLayout::FR)},
                       {"NO", int(VisualLayout::NO)}, {"unknown value", 9}};
        // Per layout in the order above: Z, Q and [ as its caps show them.
        const char16_t *const labels[][3] = {{u"Z", u"Q", u"["},      {u"Z", u"Q", u"["},
                                             {u"Y", u"Q", u"\u00DC"}, {u"Z", u"Q", u"["},
                                             {u"W", u"A", u"\u00A8"}, {u"Z", u"Q", u"\u00C5"},
                                             {u"Z", u"Q", u"["}};
        for (int i = 0; i < int(std::size(layouts)); ++i) {
            const auto row = [&](const char *what, Id key, const QString &name, const QString &description) {
                QTest::addRow("%s %s", layouts[i].name, what) << layouts[i].value << key << name << description;
            };
            row("Z", Id::Key_Z, text(labels[i][0]), text(labels[i][0]));
            row("Q", Id::Key_Q, text(labels[i][1]), text(labels[i][1]));
            row("[", Id::Key_BracketLeft, text(labels[i][2]), text(labels[i][2]));
            row("caps", Id::Key_CapsLock, "CAPS", "Caps Lock");
            row("image key", Id::Key_NumpadImage0, "Key 1", "Image Key 1");
        }
    }
    void namedByVisualLayout()
    {
        QFETCH(int, layout);
        QFETCH(Id, key);
        QFETCH(QString, name);
        QFETCH(QString, description);
        LogCapture log("dev_key.info");
        QCOMPARE(DeviceKey::layoutName(key, VisualLayout(layout)), name);
        QCOMPARE(DeviceKey::layoutDescription(key, VisualLayout(layout)), description);
        const DeviceKey::KeyInfo info = DeviceKey::layoutInfo(key, VisualLayout(layout));
        QCOMPARE(info.name, name);
        QCOMPARE(info.description, description);
        QVERIFY(log.lines().isEmpty());
    }

    // Keys without texts stay empty on every layout, with the warning.
    void unnamedKeyOnALayout()
    {
        LogCapture log("dev_key.info");
        QCOMPARE(DeviceKey::layoutDescription(Id::Key_WinLock, VisualLayout::DE), QString());
        QCOMPARE(DeviceKey::layoutInfo(Id::Key_WinLock, VisualLayout::FR).name, QString());
        QCOMPARE(DeviceKey::layoutName(Id::None, VisualLayout::NO), QString());
        QCOMPARE(log.messages(QtWarningMsg), (QStringList {"Cannot find description for DeviceKey::Id::Key_WinLock",
                                                            "Cannot find info for DeviceKey::Id::Key_WinLock"}));
    }

    // Every key a shipped manifest lists (the keys it binds, the keys among
    // its LEDs, the keys of its pictures and of its modules' pictures) has a
    // name and a description.
    void everyKeyOfTheShippedManifestsIsNamed()
    {
        const DeviceManifest::ManifestStorage storage(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        QVERIFY(!storage.manifests().isEmpty());
        QSet<Id> listed;
        QStringList unnamed;
        for (const DeviceManifest::Manifest &manifest : storage.manifests()) {
            QSet<Id> keys;
            const auto addMapping = [&](const DeviceManifest::KeyIndexMapping &mapping) {
                for (auto it = mapping.base.cbegin(); it != mapping.base.cend(); ++it)
                    keys.insert(it.key());
                for (const auto &diff : mapping.diff)
                    for (auto it = diff.cbegin(); it != diff.cend(); ++it)
                        keys.insert(it.key());
            };
            const auto addGeometry = [&](const auto &geometry) {
                for (auto it = geometry.keys.cbegin(); it != geometry.keys.cend(); ++it)
                    keys.insert(it.key());
                for (auto it = geometry.ledMasks.cbegin(); it != geometry.ledMasks.cend(); ++it)
                    keys.insert(it.key());
            };
            if (const auto bindings = manifest.config<DeviceManifest::FeatureId::KeyBinding>())
                addMapping(bindings->mapping);
            if (const auto leds = manifest.config<DeviceManifest::FeatureId::OnDeviceLightings>())
                addMapping(leds->mapping);
            if (const auto layout = manifest.config<DeviceManifest::FeatureId::DeviceLayout>()) {
                for (const auto &purposes : layout->main)
                    for (const DeviceManifest::LayoutGeometry &geometry : purposes)
                        addGeometry(geometry);
                for (const auto &purposes : layout->modules) {
                    for (const DeviceManifest::ModuleGeometry &geometry : purposes) {
                        addGeometry(geometry);
                        for (const QList<Id> &disabled : geometry.disabledKeys)
                            keys.unite(QSet<Id>(disabled.cbegin(), disabled.cend()));
                    }
                }
            }
            for (const Id key : std::as_const(keys)) {
                if (DeviceKey::isLed(key))
                    continue;
                listed.insert(key);
                LogCapture log("dev_key.info");
                const DeviceKey::KeyInfo info = DeviceKey::info(key);
                if (info.name.isEmpty() || info.description.isEmpty() || !log.lines().isEmpty())
                    unnamed.append(manifest.modelName() + u' ' + DeviceKey::toString(key));
            }
        }
        unnamed.sort();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // The keyboards', the mice's and the modules' keys were all seen.
        for (const Id key : {Id::Key_Escape, Id::Key_Application, Id::Key_MouseScrollLeft, Id::Key_MouseScrollRight,
                             Id::Key_NumpadImage7, Id::Key_Dial, Id::Key_DialRing, Id::Key_MediaDockLeft,
                             Id::Key_MediaDockRight})
            QVERIFY2(listed.contains(key), qPrintable(DeviceKey::toString(key)));
    }

    // Out-of-range values from stored data answer empty, with a warning.
    void valuesWithoutEnumerator()
    {
        LogCapture log("dev_key.info");
        QCOMPARE(DeviceKey::name(Id(294)), QString());
        QCOMPARE(DeviceKey::germanName(Id(-1)), QString());
        QCOMPARE(log.messages(QtWarningMsg).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestKeyNames)

#include "tst_keynames.moc"
