#include "keys/ids/DeviceKey.h"
#include "keys/ids/VirtualKeyTable.h"

#include <QSet>
#include <QtTest>

#include <latch>
#include <thread>

using DeviceKey::Id;

namespace {

// Keys compare by name, which a failure prints.
QString nameOf(Id key)
{
    return DeviceKey::toString(key);
}

QList<int> values(const QList<Id> &keys)
{
    QList<int> result;
    for (const Id key : keys)
        result.append(int(key));
    return result;
}

struct Answers
{
    QList<int> virtualKeys;
    QList<int> standardKeys;
};

Answers readTables()
{
    Answers answers;
    for (int code = 0; code <= 0xFF; ++code)
        answers.virtualKeys.append(int(DeviceKey::fromVirtualKey(code)));
    answers.standardKeys = values(DeviceKey::standardKeys());
    return answers;
}

} // namespace

class TestKeyTables : public QObject
{
    Q_OBJECT

private slots:
    // First, so that both threads meet the tables before they are built.
    void firstUseFromTwoThreads();
    void virtualKeys_data();
    void virtualKeys();
    void virtualKeyRuns();
    void standardKeys();
    void dialRotation();
};

void TestKeyTables::firstUseFromTwoThreads()
{
    std::latch start(2);
    Answers first;
    Answers second;
    std::thread a([&] {
        start.arrive_and_wait();
        first = readTables();
    });
    std::thread b([&] {
        start.arrive_and_wait();
        second = readTables();
    });
    a.join();
    b.join();
    const Answers here = readTables();
    QCOMPARE(first.virtualKeys, here.virtualKeys);
    QCOMPARE(second.virtualKeys, here.virtualKeys);
    QCOMPARE(first.standardKeys, here.standardKeys);
    QCOMPARE(second.standardKeys, here.standardKeys);
    QCOMPARE(here.standardKeys.size(), 65);
    QCOMPARE(here.virtualKeys.at(0x41), int(Id::Key_A));
}

void TestKeyTables::virtualKeys_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("key");
    const std::pair<int, const char *> rows[] = {
        {0x10, "Key_LeftShift"},  {0xA0, "Key_LeftShift"},   {0xA1, "Key_RightShift"},
        {0x11, "Key_LeftCtrl"},   {0xA3, "Key_RightCtrl"},   {0x12, "Key_LeftAlt"},
        {0xA5, "Key_RightAlt"},   {0x2A, "Key_PrintScreen"}, {0x2C, "Key_PrintScreen"},
        {0xA6, "Key_ScanPreviousTrack"}, {0xB1, "Key_ScanPreviousTrack"}, {0xB0, "Key_ScanNextTrack"},
        {0xA9, "Key_Stop"},       {0x5D, "Key_Menu"},        {0x5B, "Key_LeftGui"},
        {0x0D, "Key_Enter"},      {0x6C, "Key_NumpadComma"}, {0x6E, "Key_NumpadPeriodAndDelete"},
        {0xDE, "Key_ApostropheAndDoubleQuote"}, {0xE2, "Key_NonUsBackslash"},
        // Codes of keys we do not bind, and codes the table does not know.
        {0x29, "None"}, {0xB7, "None"}, {0xDF, "None"}, {0x00, "None"},
        {-1, "None"}, {0x1FF, "None"},
    };
    for (const auto &[code, key] : rows)
        QTest::addRow("0x%02X", code) << code << QByteArray(key);
}

void TestKeyTables::virtualKeys()
{
    QFETCH(int, code);
    QFETCH(QByteArray, key);
    QCOMPARE(nameOf(DeviceKey::fromVirtualKey(code)), QString::fromLatin1(key));
}

// Digits, letters, numpad digits and F keys follow their codes one by one.
void TestKeyTables::virtualKeyRuns()
{
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(nameOf(DeviceKey::fromVirtualKey(0x30 + i)), QStringLiteral("Key_%1").arg(i));
        QCOMPARE(nameOf(DeviceKey::fromVirtualKey(0x60 + i)), QStringLiteral("Key_Numpad%1").arg(i));
    }
    for (int i = 0; i < 26; ++i)
        QCOMPARE(nameOf(DeviceKey::fromVirtualKey(0x41 + i)), QStringLiteral("Key_%1").arg(QChar(u'A' + i)));
    for (int i = 0; i < 24; ++i)
        QCOMPARE(nameOf(DeviceKey::fromVirtualKey(0x70 + i)), QStringLiteral("Key_F%1").arg(i + 1));
    QCOMPARE(nameOf(DeviceKey::fromVirtualKey(0x88)), QStringLiteral("None"));
}

void TestKeyTables::standardKeys()
{
    const QList<Id> keys = DeviceKey::standardKeys();
    QCOMPARE(keys.size(), 65);
    QCOMPARE(nameOf(keys.constFirst()), QStringLiteral("Key_0"));
    QCOMPARE(nameOf(keys.at(9)), QStringLiteral("Key_9"));
    QCOMPARE(nameOf(keys.at(10)), QStringLiteral("Key_A"));
    QCOMPARE(nameOf(keys.at(36)), QStringLiteral("Key_Enter"));
    QCOMPARE(nameOf(keys.constLast()), QStringLiteral("Key_RightGui"));
    QCOMPARE(QSet<Id>(keys.cbegin(), keys.cend()).size(), 65);
    QVERIFY(!keys.contains(Id::None));
    const QList<Id> again = DeviceKey::standardKeys();
    QCOMPARE(values(again), values(keys));
    QVERIFY(again.isSharedWith(keys));
}

void TestKeyTables::dialRotation()
{
    QList<int> rotations;
    for (int value = -1; value <= int(Id::MaxValue) + 1; ++value) {
        if (DeviceKey::isDialRotation(Id(value)))
            rotations.append(value);
    }
    QCOMPARE(rotations, (QList<int>{149, 150}));
    QCOMPARE(int(Id::Key_DialRotateLeft), 149);
    QVERIFY(!DeviceKey::isDialRotation(Id::Key_Dial));
    QVERIFY(!DeviceKey::isDialRotation(Id::Key_DialRing));
}

QTEST_GUILESS_MAIN(TestKeyTables)
#include "tst_keytables.moc"
