#include "keys/ids/DeviceKey.h"
#include "keys/ids/HidKey.h"
#include "keys/ids/HidKeyTable.h"

#include <QMetaEnum>
#include <QSet>
#include <QtTest>

using DeviceKey::Id;
using HidKey::KeypadPageId;

namespace {

struct Pair
{
    int usage;
    const char *key;
};

// Every HID usage that stands for a key, written independently of the code.
const Pair hidPairs[] = {
    {0, "None"}, {101, "Key_Menu"}, {4, "Key_A"}, {5, "Key_B"},
    {6, "Key_C"}, {7, "Key_D"}, {8, "Key_E"}, {9, "Key_F"},
    {10, "Key_G"}, {11, "Key_H"}, {12, "Key_I"}, {13, "Key_J"},
    {14, "Key_K"}, {15, "Key_L"}, {16, "Key_M"}, {17, "Key_N"},
    {18, "Key_O"}, {19, "Key_P"}, {20, "Key_Q"}, {21, "Key_R"},
    {22, "Key_S"}, {23, "Key_T"}, {24, "Key_U"}, {25, "Key_V"},
    {26, "Key_W"}, {27, "Key_X"}, {28, "Key_Y"}, {29, "Key_Z"},
    {30, "Key_1"}, {31, "Key_2"}, {32, "Key_3"}, {33, "Key_4"},
    {34, "Key_5"}, {35, "Key_6"}, {36, "Key_7"}, {37, "Key_8"},
    {38, "Key_9"}, {39, "Key_0"}, {40, "Key_Enter"}, {41, "Key_Escape"},
    {42, "Key_Backspace"}, {43, "Key_Tab"}, {44, "Key_Space"}, {45, "Key_MinusAndUnderscore"},
    {46, "Key_EqualsAndPlus"}, {47, "Key_BracketLeft"}, {48, "Key_BracketRight"}, {49, "Key_Backslash"},
    {50, "Key_NonUsTilde"}, {51, "Key_SemicolonAndColon"}, {52, "Key_ApostropheAndDoubleQuote"}, {53, "Key_GraveAccentAndTilde"},
    {54, "Key_CommaAndLessThan"}, {55, "Key_PeriodAndBiggerThan"}, {56, "Key_SlashAndQuestionMark"}, {57, "Key_CapsLock"},
    {58, "Key_F1"}, {59, "Key_F2"}, {60, "Key_F3"}, {61, "Key_F4"},
    {62, "Key_F5"}, {63, "Key_F6"}, {64, "Key_F7"}, {65, "Key_F8"},
    {66, "Key_F9"}, {67, "Key_F10"}, {68, "Key_F11"}, {69, "Key_F12"},
    {70, "Key_PrintScreen"}, {71, "Key_ScrollLock"}, {72, "Key_PauseBreak"}, {73, "Key_Insert"},
    {74, "Key_Home"}, {75, "Key_PageUp"}, {76, "Key_Delete"}, {77, "Key_End"},
    {78, "Key_PageDown"}, {79, "Key_RightArrow"}, {80, "Key_LeftArrow"}, {81, "Key_DownArrow"},
    {82, "Key_UpArrow"}, {83, "Key_NumLock"}, {84, "Key_NumpadSlash"}, {85, "Key_NumpadAsterisk"},
    {86, "Key_NumpadMinus"}, {87, "Key_NumpadPlus"}, {88, "Key_NumpadEnter"}, {89, "Key_Numpad1"},
    {90, "Key_Numpad2"}, {91, "Key_Numpad3"}, {92, "Key_Numpad4"}, {93, "Key_Numpad5"},
    {94, "Key_Numpad6"}, {95, "Key_Numpad7"}, {96, "Key_Numpad8"}, {97, "Key_Numpad9"},
    {98, "Key_Numpad0"}, {99, "Key_NumpadPeriodAndDelete"}, {100, "Key_NonUsBackslash"}, {104, "Key_F13"},
    {105, "Key_F14"}, {106, "Key_F15"}, {107, "Key_F16"}, {108, "Key_F17"},
    {109, "Key_F18"}, {110, "Key_F19"}, {111, "Key_F20"}, {112, "Key_F21"},
    {113, "Key_F22"}, {114, "Key_F23"}, {115, "Key_F24"}, {120, "Key_Stop"},
    {127, "Key_Mute"}, {128, "Key_VolumeUp"}, {129, "Key_VolumeDown"}, {133, "Key_NumpadComma"},
    {135, "Key_International1"}, {136, "Key_International2"}, {137, "Key_International3"}, {138, "Key_International4"},
    {139, "Key_International5"}, {144, "Key_Lang1"}, {145, "Key_Lang2"}, {224, "Key_LeftCtrl"},
    {225, "Key_LeftShift"}, {226, "Key_LeftAlt"}, {227, "Key_LeftGui"}, {228, "Key_RightCtrl"},
    {229, "Key_RightShift"}, {230, "Key_RightAlt"}, {231, "Key_RightGui"},
};

Id keyByName(const char *name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Id>().keyToValue(name, &ok);
    if (!ok)
        qFatal("no key named %s", name);
    return Id(value);
}

} // namespace

class TestKeyIds : public QObject
{
    Q_OBJECT

private slots:
    void keyNames_data();
    void keyNames();
    void keyNamesAreDense();
    void keyClassifications_data();
    void keyClassifications();
    void listTexts_data();
    void listTexts();
    void hidListText();
    void hidNames_data();
    void hidNames();
    void metaTypeNames();
    void hidTableBothWays();
    void keysWithoutUsage_data();
    void keysWithoutUsage();
    void usagesWithoutKey_data();
    void usagesWithoutKey();
};

// The first and last value of every run, both ways.
void TestKeyIds::keyNames_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    const std::pair<int, const char *> rows[] = {
        {0, "None"}, {1, "Key_Escape"}, {25, "Key_F24"}, {63, "Key_NonUsBackslash"},
        {90, "Key_Backslash"}, {106, "Key_Menu"}, {131, "Key_NumpadPeriodAndDelete"},
        {132, "Key_NumpadImage0"}, {139, "Key_NumpadImage7"}, {140, "Key_Lang1"},
        {146, "Key_International5"}, {147, "Key_Dial"}, {150, "Key_DialRotateRight"},
        {151, "Key_M1"}, {155, "Key_M5"}, {156, "Key_MediaDockLeft"}, {157, "Key_MediaDockRight"},
        {158, "Key_MouseLeftButton"}, {167, "Key_MouseDPI"}, {168, "Led_KeyboardTop1"},
        {212, "Led_KeyboardTop45"}, {213, "Led_KeyboardBottom1"}, {234, "Led_KeyboardBottom22"},
        {235, "Led_KeyboardLeft1"}, {245, "Led_KeyboardLeft11"}, {246, "Led_KeyboardRight1"},
        {256, "Led_KeyboardRight11"}, {257, "Led_MediaDockMenu"}, {258, "Led_NumpadTop1"},
        {264, "Led_NumpadTop7"}, {265, "Led_NumpadBottom1"}, {271, "Led_NumpadBottom7"},
        {272, "Led_NumpadLeft1"}, {282, "Led_NumpadLeft11"}, {283, "Led_NumpadRight1"},
        {293, "Led_NumpadRight11"},
    };
    for (const auto &[value, name] : rows)
        QTest::addRow("%d", value) << value << QString::fromLatin1(name);
}

void TestKeyIds::keyNames()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QCOMPARE(DeviceKey::toString(Id(value)), name);
    QCOMPARE(int(keyByName(name.toLatin1().constData())), value);
}

void TestKeyIds::keyNamesAreDense()
{
    QSet<QString> names;
    for (int value = 0; value <= 293; ++value) {
        const QString name = DeviceKey::toString(Id(value));
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(value)));
        names.insert(name);
    }
    QCOMPARE(names.size(), 294);
    QVERIFY(!names.contains(QStringLiteral("MaxValue")));
    QCOMPARE(int(Id::MaxValue), 293);
    QCOMPARE(int(keyByName("MaxValue")), 293);
    QCOMPARE(DeviceKey::toString(Id(294)), QString());
    QCOMPARE(DeviceKey::toString(Id(-1)), QString());
}

void TestKeyIds::keyClassifications_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("led");
    QTest::addColumn<bool>("mouse");
    QTest::newRow("None") << 0 << false << false;
    QTest::newRow("Key_Escape") << 1 << false << false;
    QTest::newRow("Key_MediaDockRight") << 157 << false << false;
    QTest::newRow("Key_MouseLeftButton") << 158 << false << true;
    QTest::newRow("Key_MouseDPI") << 167 << false << true;
    QTest::newRow("Led_KeyboardTop1") << 168 << true << false;
    QTest::newRow("Led_NumpadRight11") << 293 << true << false;
    QTest::newRow("unnamed 294") << 294 << false << false;
    QTest::newRow("unnamed -1") << -1 << false << false;
}

void TestKeyIds::keyClassifications()
{
    QFETCH(int, value);
    QFETCH(bool, led);
    QFETCH(bool, mouse);
    QCOMPARE(DeviceKey::isLed(Id(value)), led);
    QCOMPARE(DeviceKey::isMouseKey(Id(value)), mouse);
}

void TestKeyIds::listTexts_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QList<int>{} << "{}";
    QTest::newRow("two") << QList<int>{1, 257} << "{Key_Escape; Led_MediaDockMenu}";
    QTest::newRow("unnamed inside") << QList<int>{51, 400, 68} << "{Key_A; ; Key_B}";
}

void TestKeyIds::listTexts()
{
    QFETCH(QList<int>, values);
    QFETCH(QString, text);
    QList<Id> keys;
    for (const int value : values)
        keys.append(Id(value));
    QCOMPARE(DeviceKey::toString(keys), text);
}

void TestKeyIds::hidListText()
{
    QCOMPARE(HidKey::toString(QList<KeypadPageId>{}), QStringLiteral("{}"));
    QCOMPARE(HidKey::toString({KeypadPageId::Hid_None, KeypadPageId(102), KeypadPageId::Hid_A}),
             QStringLiteral("{Hid_None; ; Hid_A}"));
}

void TestKeyIds::hidNames_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Hid_None";
    QTest::newRow("1") << 1 << "";
    QTest::newRow("4") << 4 << "Hid_A";
    QTest::newRow("69") << 69 << "Hid_F12";
    QTest::newRow("98") << 98 << "Hid_Numpad0";
    QTest::newRow("101") << 101 << "Hid_Application";
    QTest::newRow("102") << 102 << "";
    QTest::newRow("103") << 103 << "Hid_NumpadEquals";
    QTest::newRow("115") << 115 << "Hid_F24";
    QTest::newRow("118") << 118 << "Hid_Menu";
    QTest::newRow("145") << 145 << "Hid_Lang2";
    QTest::newRow("231") << 231 << "Hid_RightGui";
    QTest::newRow("255") << 255 << "";
}

void TestKeyIds::hidNames()
{
    QFETCH(int, usage);
    QFETCH(QString, name);
    QCOMPARE(HidKey::toString(KeypadPageId(uint8_t(usage))), name);
}

void TestKeyIds::metaTypeNames()
{
    QCOMPARE(QByteArray(QMetaType::fromType<Id>().name()), QByteArray("DeviceKey::Id"));
    QCOMPARE(QByteArray(QMetaType::fromType<KeypadPageId>().name()),
             QByteArray("HidKey::KeypadPageId"));
    QCOMPARE(QMetaEnum::fromType<KeypadPageId>().keyCount(), 133);
    QCOMPARE(QMetaEnum::fromType<Id>().keyCount(), 295);
}

void TestKeyIds::hidTableBothWays()
{
    QCOMPARE(std::size(hidPairs), size_t(131));
    QSet<int> usages;
    QSet<int> keys;
    for (const Pair &pair : hidPairs) {
        const Id key = keyByName(pair.key);
        const auto usage = KeypadPageId(uint8_t(pair.usage));
        QVERIFY2(!HidKey::toString(usage).isEmpty(), pair.key);
        QCOMPARE(DeviceKey::toHidKey(key), std::optional(usage));
        QCOMPARE(DeviceKey::fromHidKey(usage), std::optional(key));
        usages.insert(pair.usage);
        keys.insert(int(key));
    }
    QCOMPARE(usages.size(), 131);
    QCOMPARE(keys.size(), 131);

    // Everything else maps to nothing: 294 - 131 keys and the remaining codes.
    int keysWithout = 0;
    for (int value = 0; value <= 293; ++value) {
        if (!keys.contains(value)) {
            QVERIFY2(!DeviceKey::toHidKey(Id(value)), qPrintable(DeviceKey::toString(Id(value))));
            ++keysWithout;
        }
    }
    QCOMPARE(keysWithout, 294 - 131);
    for (int code = 0; code <= 255; ++code) {
        if (!usages.contains(code))
            QVERIFY2(!DeviceKey::fromHidKey(KeypadPageId(uint8_t(code))), qPrintable(QString::number(code)));
    }
}

void TestKeyIds::keysWithoutUsage_data()
{
    QTest::addColumn<QString>("key");
    for (const char *name : {"Key_Application", "Key_LedProgramming", "Key_Brightness", "Key_WinLock",
                             "Key_ScanPreviousTrack", "Key_PlayPause", "Key_ScanNextTrack", "Key_Fn",
                             "Key_NumpadImage0", "Key_Dial", "Key_M1", "Key_MediaDockLeft",
                             "Key_MouseLeftButton", "Led_KeyboardTop1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestKeyIds::keysWithoutUsage()
{
    QFETCH(QString, key);
    QCOMPARE(DeviceKey::toHidKey(keyByName(key.toLatin1().constData())), std::nullopt);
}

void TestKeyIds::usagesWithoutKey_data()
{
    QTest::addColumn<int>("usage");
    QTest::newRow("Hid_Menu") << 118;
    QTest::newRow("Hid_NumpadEquals") << 103;
    QTest::newRow("102") << 102;
    QTest::newRow("255") << 255;
}

void TestKeyIds::usagesWithoutKey()
{
    QFETCH(int, usage);
    QCOMPARE(DeviceKey::fromHidKey(KeypadPageId(uint8_t(usage))), std::nullopt);
}

QTEST_GUILESS_MAIN(TestKeyIds)
#include "tst_keyids.moc"
