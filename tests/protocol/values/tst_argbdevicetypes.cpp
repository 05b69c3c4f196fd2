// Log texts of ARGB colours and real-time colour commands.

#include "protocol/values/ArgbDeviceTypes.h"

#include <QTest>

using namespace Tandem::ArgbDevice;

Q_DECLARE_METATYPE(Tandem::ArgbDevice::Command)

class TestArgbDeviceTypes : public QObject
{
    Q_OBJECT

private slots:
    void colorText();
    void commandText_data();
    void commandText();
};

void TestArgbDeviceTypes::colorText()
{
    QCOMPARE(colorToString({0, 0, 0}), QStringLiteral("{R:00;G:00;B:00}"));
    QCOMPARE(colorToString({255, 0, 10}), QStringLiteral("{R:ff;G:00;B:0a}"));
}

void TestArgbDeviceTypes::commandText_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("text");

    const Color red{255, 0, 0};
    const Color teal{0, 128, 128};
    QTest::newRow("default commits") << Command() << "Commit{}";
    QTest::newRow("one LED") << Command(ColorCommand{7, red}) << "ColorCommand{ledId:7; color:{R:ff;G:00;B:00}}";
    QTest::newRow("run of LEDs") << Command(ColorsCommand{300, {red, teal}})
                                 << "ColorsCommand{firstLedId:300; ledsCount:2; colors:{R:ff;G:00;B:00},{R:00;G:80;B:80}}";
    QTest::newRow("empty run") << Command(ColorsCommand{0, {}}) << "ColorsCommand{firstLedId:0; ledsCount:0; colors:}";
    QTest::newRow("range, not validated") << Command(RangeColorCommand{9, 2, teal})
                                          << "RangeColorsCommand{firstLedId:9; lastLedId:2; color:{R:00;G:80;B:80}}";
}

void TestArgbDeviceTypes::commandText()
{
    QFETCH(Command, command);
    QFETCH(QString, text);
    QCOMPARE(commandToString(command), text);
}

QTEST_GUILESS_MAIN(TestArgbDeviceTypes)
#include "tst_argbdevicetypes.moc"
