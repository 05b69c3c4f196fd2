// The DPI levels of one model and the property over all models: defaults,
// the setters' grid, range and last-enabled rule, the signal discipline,
// reset, clone and the conversion to and from the mouse's levels.

#include "profiles/common/SignalLog.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"

#include <QTest>

using namespace Profiles;
using MouseDpi::DpiConfig;
using MouseDpi::DpiLevel;
using ProfileTest::SignalLog;
namespace Mouse = DeviceProtocol::Mouse;

Q_DECLARE_METATYPE(DpiConfig)
Q_DECLARE_METATYPE(Mouse::DpiConfig)

namespace QTest {
template <>
char *toString(const DpiConfig &config)
{
    QStringList levels;
    for (const DpiLevel &level : config)
        levels << QStringLiteral("%1%2%3").arg(level.value).arg(level.enabled ? "" : " off").arg(level.selected ? " *" : "");
    return qstrdup(qPrintable(levels.join(u", ")));
}
} // namespace QTest

class TestDpiSubproperty : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const DpiConfig expected{{400, true, true}, {800, true, false}, {1200, true, false}, {2000, true, false},
                                 {30000, true, false}};
        MouseDpiSubproperty sub;
        QCOMPARE(sub.dpiConfig(), expected);
        QCOMPARE(MouseDpiSubproperty::defaultDpiConfig(), expected);
        QCOMPARE((QList<int>{sub.minDpi(), sub.maxDpi(), sub.dpiStep()}), (QList<int>{100, 30000, 50}));

        SignalLog log(&sub);
        sub.resetToDefaults();
        PROFILE_VERIFY_SILENT(log);
        sub.setLevelValue(1, 900);
        log.clear();
        sub.resetToDefaults();
        PROFILE_VERIFY_OPERATION(log, "dpiConfigChanged");
        QCOMPARE(sub.dpiConfig(), expected);
    }

    void levelValueOnTheGrid_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("below the range") << 99 << 100;
        QTest::newRow("far below, negative") << -5000 << 100;
        QTest::newRow("above the range") << 30001 << 30000;
        QTest::newRow("near the top rounds to it") << 29990 << 30000;
        QTest::newRow("half step rounds up") << 125 << 150;
        QTest::newRow("just under half rounds down") << 124 << 100;
        QTest::newRow("174") << 174 << 150;
        QTest::newRow("175") << 175 << 200;
        QTest::newRow("on the grid") << 1650 << 1650;
    }

    void levelValueOnTheGrid()
    {
        QFETCH(int, value);
        QFETCH(int, stored);
        MouseDpiSubproperty sub;
        sub.setLevelValue(1, 1000); // away from every expected result
        SignalLog log(&sub);
        sub.setLevelValue(1, value);
        PROFILE_VERIFY_OPERATION(log, "dpiConfigChanged");
        QCOMPARE(sub.dpiConfig().at(1).value, stored);
        // Another value with the same result stores nothing new.
        sub.setLevelValue(1, value);
        sub.setLevelValue(1, stored);
        PROFILE_VERIFY_SILENT(log);
    }

    void signalCarriesTheWholeList()
    {
        MouseDpiSubproperty sub;
        DpiConfig carried;
        connect(&sub, &MouseDpiSubproperty::dpiConfigChanged, this, [&](const DpiConfig &c) { carried = c; });
        sub.setLevelEnabled(3, false);
        QCOMPARE(carried, sub.dpiConfig());
        QCOMPARE(carried.size(), 5);
        QVERIFY(!carried.at(3).enabled);
    }

    void lastEnabledLevelStaysOn()
    {
        MouseDpiSubproperty sub;
        sub.setDpiConfig({{400, true, true}, {800, true, false}, {1600, false, false}});
        SignalLog log(&sub);
        sub.setLevelEnabled(0, false);
        PROFILE_VERIFY_OPERATION(log, "dpiConfigChanged");
        // The disabled level stays the selected one.
        QVERIFY(sub.dpiConfig().at(0).selected);
        sub.setLevelEnabled(1, false);
        sub.setLevelEnabled(2, false);
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(sub.dpiConfig(), (DpiConfig{{400, false, true}, {800, true, false}, {1600, false, false}}));
        sub.setLevelEnabled(2, true);
        PROFILE_VERIFY_OPERATION(log, "dpiConfigChanged");
    }

    void wholeListIsStoredAsGiven()
    {
        MouseDpiSubproperty sub;
        SignalLog log(&sub);
        sub.setDpiConfig(MouseDpiSubproperty::defaultDpiConfig());
        PROFILE_VERIFY_SILENT(log);
        DpiConfig other = sub.dpiConfig();
        other[0].selected = false;
        other[2].selected = true;
        sub.setDpiConfig(other);
        PROFILE_VERIFY_OPERATION(log, "dpiConfigChanged");
        // A mouse's own list is kept as it came, whatever its values.
        const DpiConfig odd{{123, false, false}, {45000, false, true}, {800, false, true}};
        sub.setDpiConfig(odd);
        QCOMPARE(sub.dpiConfig(), odd);
    }

    void propertyResetAndSubproperties()
    {
        MouseDpiProperty property;
        SignalLog log(&property);
        const auto a = property.typedSubproperty(QStringLiteral("A"));
        const auto b = property.typedSubproperty(QStringLiteral("B"));
        property.typedSubproperty(QStringLiteral("C"));
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(property.subproperty(QStringLiteral("A")), a);
        QCOMPARE(a->dpiConfig(), MouseDpiSubproperty::defaultDpiConfig());

        property.resetToDefaults();
        PROFILE_VERIFY_SILENT(log);

        a->setLevelValue(0, 500);
        b->setLevelEnabled(4, false);
        QCOMPARE(log.take(), (QStringList{"changed", "changed"}));
        SignalLog aLog(a.get());
        property.resetToDefaults();
        QCOMPARE(log.take(), QStringList{"changed"});
        PROFILE_VERIFY_OPERATION(aLog, "dpiConfigChanged");
        QCOMPARE(a->dpiConfig(), MouseDpiSubproperty::defaultDpiConfig());
        QCOMPARE(b->dpiConfig(), MouseDpiSubproperty::defaultDpiConfig());
        // Still forwarded after the reset, once.
        b->setLevelValue(2, 5000);
        QCOMPARE(log.take(), QStringList{"changed"});
    }

    void cloneIsIndependent()
    {
        MouseDpiProperty property;
        property.typedSubproperty(QStringLiteral("A"))->setLevelValue(1, 1600);
        SignalLog sourceLog(&property);
        const auto copy = std::dynamic_pointer_cast<MouseDpiProperty>(property.clone());
        QVERIFY(copy);
        SignalLog copyLog(copy.get());
        const auto copied = copy->typedSubproperty(QStringLiteral("A"));
        QVERIFY(copied != property.typedSubproperty(QStringLiteral("A")));
        QCOMPARE(copied->dpiConfig().at(1).value, 1600);
        copied->setLevelValue(1, 3200);
        QCOMPARE(copyLog.take(), QStringList{"changed"});
        PROFILE_VERIFY_SILENT(sourceLog);
        QCOMPARE(property.typedSubproperty(QStringLiteral("A"))->dpiConfig().at(1).value, 1600);
    }

    void deviceConversion_data()
    {
        QTest::addColumn<Mouse::DpiConfig>("device");
        QTest::addColumn<DpiConfig>("profile");
        const Mouse::DpiFlags both = Mouse::DpiFlag::DpiEnabled | Mouse::DpiFlag::DpiSelected;
        QTest::newRow("both bits") << Mouse::DpiConfig{{800, both}} << DpiConfig{{800, true, true}};
        QTest::newRow("no bits") << Mouse::DpiConfig{{800, {}}} << DpiConfig{{800, false, false}};
        QTest::newRow("selected only, order kept")
            << Mouse::DpiConfig{{800, Mouse::DpiFlag::DpiSelected}, {400, Mouse::DpiFlag::DpiEnabled}}
            << DpiConfig{{800, false, true}, {400, true, false}};
        QTest::newRow("empty") << Mouse::DpiConfig{} << DpiConfig{};
    }

    void deviceConversion()
    {
        QFETCH(Mouse::DpiConfig, device);
        QFETCH(DpiConfig, profile);
        QCOMPARE(MouseDpi::fromDeviceDpiConfig(device), profile);
        QCOMPARE(MouseDpi::toDeviceDpiConfig(profile), device);
    }

    void unknownDeviceBitsAreDropped()
    {
        Mouse::DpiLevel level{1200, Mouse::DpiFlags::fromInt(1 | 4 | 8)};
        QCOMPARE(MouseDpi::fromDeviceDpiConfig({level}), (DpiConfig{{1200, true, false}}));
        QCOMPARE(MouseDpi::toDeviceDpiConfig(MouseDpi::fromDeviceDpiConfig({level})).first().flags.toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDpiSubproperty)
#include "tst_dpi_subproperty.moc"
