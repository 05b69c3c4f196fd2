// The fixed tables between the web configurator's enumerations and the
// program's: checked from the web side (every web value converts, to the
// value of the same name) and from the program side (every program value
// but the "none" one is reached, by exactly one web value).

#include "profiles/webimport/WebConversions.h"

#include <QMetaEnum>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

using namespace WebProfiles;
namespace B = DeviceProtocol::Bindings;
namespace L = DeviceProtocol::Lightings;

namespace {

std::function<bool(const QString &)> allBut(const QString &none)
{
    return [none](const QString &name) { return name != none; };
}

// `reached`: whether a program key name must come from the web side.
template <typename Web, typename Program, typename Convert>
void checkBothWays(const ConversionRows<Web, Program> &rows, Convert convert, const QString &programPrefix,
                   const std::function<bool(const QString &)> &reached)
{
    const QMetaEnum web = QMetaEnum::fromType<Web>();
    const QMetaEnum program = QMetaEnum::fromType<Program>();

    // Web to program: every web key, once, to the program key of its name.
    QCOMPARE(rows.size(), web.keyCount());
    QSet<int> webSeen;
    for (const auto &[webValue, programValue] : rows) {
        QVERIFY2(!webSeen.contains(int(webValue)), web.valueToKey(int(webValue)));
        webSeen.insert(int(webValue));
        QCOMPARE(int(convert(webValue)), int(programValue));
        const QString webName = QString::fromLatin1(web.valueToKey(int(webValue)));
        const QString programName = QString::fromLatin1(program.valueToKey(int(programValue)));
        QCOMPARE(programName, programPrefix + webName);
    }

    // Program to web: every program key that must be reached comes from
    // exactly one web value, the others from none.
    for (int i = 0; i < program.keyCount(); ++i) {
        const QString name = QString::fromLatin1(program.key(i));
        int sources = 0;
        for (const auto &row : rows)
            sources += int(row.second) == program.value(i) ? 1 : 0;
        QVERIFY2(sources == (reached(name) ? 1 : 0), qPrintable(name));
    }
}

} // namespace

class TestWebImportConversions : public QObject
{
    Q_OBJECT

private slots:
    void keyBindingTablesBothWays()
    {
        const QRegularExpression functionKey(QStringLiteral("^Key_F([1-9]|1[0-9]|2[0-4])$"));
        checkBothWays(KeyBindings::fKeyRows(), KeyBindings::toDeviceKey, QStringLiteral("Key_"),
                      [&](const QString &name) { return functionKey.match(name).hasMatch(); });
        checkBothWays(KeyBindings::modifiersFlagRows(), KeyBindings::toModifiersFlag, {}, allBut(QStringLiteral("None")));
        checkBothWays(KeyBindings::mediaActionRows(), KeyBindings::toMediaAction, {}, allBut(QStringLiteral("None")));
        checkBothWays(KeyBindings::mouseButtonActionRows(), KeyBindings::toMouseButtonAction, {}, allBut(QStringLiteral("None")));
        checkBothWays(KeyBindings::mouseScrollActionRows(), KeyBindings::toMouseScrollAction, {}, allBut(QStringLiteral("None")));
        checkBothWays(KeyBindings::layerRows(), KeyBindings::toBindingLayer, {}, allBut({}));
    }

    void fKeysOnlyCoverTheTwentyFourFunctionKeys()
    {
        // Program keys F1..F24 are 2..25; anything else the table reaches is a fault.
        for (const auto &[web, key] : KeyBindings::fKeyRows())
            QVERIFY(int(key) >= int(DeviceKey::Id::Key_F1) && int(key) <= int(DeviceKey::Id::Key_F24));
        QCOMPARE(int(KeyBindings::toDeviceKey(KeyBindings::FKey::F1)), int(DeviceKey::Id::Key_F1));
        QCOMPARE(int(KeyBindings::toDeviceKey(KeyBindings::FKey::F12)), int(DeviceKey::Id::Key_F12));
        QCOMPARE(int(KeyBindings::toDeviceKey(KeyBindings::FKey::F13)), int(DeviceKey::Id::Key_F13));
        QCOMPARE(int(KeyBindings::toDeviceKey(KeyBindings::FKey::F24)), int(DeviceKey::Id::Key_F24));
    }

    void modifierBitsAreMoved_data()
    {
        QTest::addColumn<int>("web");
        QTest::addColumn<int>("program");
        QTest::newRow("LeftControl") << 1 << 4;
        QTest::newRow("LeftShift") << 2 << 1;
        QTest::newRow("LeftAlt") << 4 << 2;
        QTest::newRow("LeftGui") << 8 << 8;
        QTest::newRow("RightControl") << 16 << 64;
        QTest::newRow("RightShift") << 32 << 16;
        QTest::newRow("RightAlt") << 64 << 32;
        QTest::newRow("RightGui") << 128 << 128;
    }
    void modifierBitsAreMoved()
    {
        QFETCH(int, web);
        QFETCH(int, program);
        QCOMPARE(int(KeyBindings::toModifiersFlag(KeyBindings::ModifiersFlag(web))), program);
    }

    void lightingTablesBothWays()
    {
        checkBothWays(Lightings::lightingModeRows(), Lightings::toLightingMode, {},
                      [](const QString &name) { return name == u"General"; });
        checkBothWays(Lightings::colorModeRows(), Lightings::toColorMode, {}, allBut(QStringLiteral("Unknown")));
        checkBothWays(Lightings::effectRows(), Lightings::toEffect, {}, allBut(QStringLiteral("Unassigned")));
        checkBothWays(Lightings::directionRows(), Lightings::toDirection, {}, allBut(QStringLiteral("Unknown")));
        // The web side starts at 0, the program one at 1.
        QCOMPARE(Lightings::toEffect(Lightings::Effect::Static), L::LightingEffect::Static);
        QCOMPARE(int(L::LightingEffect::Static), 1);
        QCOMPARE(Lightings::toDirection(Lightings::Direction::Left), L::LightingDirection::Left);
        QCOMPARE(int(L::LightingDirection::Left), 3);
    }

    void mediaDockTablesBothWays()
    {
        checkBothWays(MediaDock::screensaverModeRows(), MediaDock::toScreensaverMode, {}, allBut({}));
        // The web side starts at 1, the program one at 0.
        QCOMPARE(int(MediaDock::toScreensaverMode(MediaDock::ScreensaverMode::Image)), 1);
        checkBothWays(MediaDock::clockModeRows(), MediaDock::toClockMode, {}, allBut({}));
    }

    void webEnumerationsAreRegisteredByQualifiedName()
    {
        QCOMPARE(QByteArray(QMetaType::fromType<Lightings::Effect>().name()), QByteArray("WebProfiles::Lightings::Effect"));
        QCOMPARE(QByteArray(QMetaType::fromType<KeyBindings::Function>().name()),
                 QByteArray("WebProfiles::KeyBindings::Function"));
        QCOMPARE(QByteArray(QMetaType::fromType<MediaDock::ScreensaverMode>().name()),
                 QByteArray("WebProfiles::MediaDock::ScreensaverMode"));
    }
};

QTEST_GUILESS_MAIN(TestWebImportConversions)
#include "tst_webimport_conversions.moc"
