#include "MacrosFixtures.h"

#include "common/LogCapture.h"
#include "devices/abstraction/common/Fakes.h"
#include "profiles/common/SignalLog.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyFactory.h"
#include "profiles/properties/macros/MacrosPropertyResolver.h"

#include <QTest>

using namespace MacrosTest;
using namespace Profiles;
using ProfileTest::SignalLog;

namespace {

// What the profile holds for the device's model: no macros property at all,
// a property without the model's list, or the list.
enum class Held { NoProperty, NoList, List };

struct Bench
{
    explicit Bench(const QString &model = u"Kestrel"_qs, bool withFeature = true)
    {
        protocol = std::make_shared<Fakes::FakeProtocol>(manifest(model, std::pair{16, 128}));
        if (withFeature) {
            macros = std::make_shared<Fakes::FakeMacros>(protocol);
            protocol->addFeature(macros);
        }
        device = DeviceController::create(protocol);
        factories->registerFactory(std::make_shared<MacrosPropertyFactory>(nullptr));
        profile = std::make_shared<Profile>(factories);
        resolver = MacrosPropertyFactory(nullptr).createResolver(device);
    }

    void hold(Held held, const QList<Macro> &list)
    {
        if (held == Held::NoProperty)
            return;
        const auto property = profile->property<MacrosProperty>(device);
        if (held == Held::List)
            property->typedSubproperty(subpropertyKey(device))->setMacros(list);
    }

    std::shared_ptr<MacrosSubproperty> sub() { return profile->subproperty<MacrosProperty>(device); }

    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<Fakes::FakeMacros> macros;
    DeviceControllerPtr device;
    ProfilePropertyFactoriesProviderPtr factories = std::make_shared<ProfilePropertyFactoriesProvider>();
    ProfilePtr profile;
    std::unique_ptr<IProfilePropertyResolver> resolver;
};

// The same macros under new ids.
QList<Macro> renumbered(QList<Macro> list)
{
    for (Macro &m : list)
        m.id = QUuid::createUuid();
    return list;
}

} // namespace

Q_DECLARE_METATYPE(Held)

class TestMacrosResolver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModels(); }

    void conflicts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<Macro>>("device");
        QTest::addColumn<Held>("held");
        QTest::addColumn<QList<Macro>>("profile");
        QTest::addColumn<bool>("conflict");

        const Macro a = macro(u"A"_qs);
        const Macro b = macro(u"B"_qs, {click(Id::Key_MouseLeftButton), unclick(Id::Key_MouseLeftButton)}, PlaybackMode::Repeat);
        const Macro open = macro(u"open"_qs, {press(Id::Key_Z)});
        Macro slower = b;
        slower.events[1].delay += 1;
        Macro held = b;
        held.config.playbackMode = PlaybackMode::Hold;
        Macro renamed = b;
        renamed.name = u"B2"_qs;
        const QList<Macro> none;
        const QString kestrel = u"Kestrel"_qs;

        QTest::newRow("same, other ids") << kestrel << QList<Macro>{a, b} << Held::List << renumbered({a, b}) << false;
        QTest::newRow("other order") << kestrel << QList<Macro>{a, b} << Held::List << QList<Macro>{b, a} << true;
        QTest::newRow("one delay") << kestrel << QList<Macro>{a, b} << Held::List << QList<Macro>{a, slower} << true;
        QTest::newRow("playback mode") << kestrel << QList<Macro>{a, b} << Held::List << QList<Macro>{a, held} << true;
        QTest::newRow("name") << kestrel << QList<Macro>{a, b} << Held::List << QList<Macro>{a, renamed} << true;
        QTest::newRow("profile has more") << kestrel << QList<Macro>{a} << Held::List << QList<Macro>{a, b} << true;
        QTest::newRow("device has more") << kestrel << QList<Macro>{a, b} << Held::List << QList<Macro>{a} << true;
        // A macro the actualizer would never write cannot conflict.
        QTest::newRow("extra unfinished macro") << kestrel << QList<Macro>{a, b} << Held::List << QList<Macro>{a, open, b}
                                                << false;
        QTest::newRow("unfinished macro on the device") << kestrel << QList<Macro>{a, open} << Held::List
                                                        << QList<Macro>{a, open} << true;
        QTest::newRow("empty, empty list") << kestrel << none << Held::List << none << false;
        QTest::newRow("empty, no list") << kestrel << none << Held::NoList << none << false;
        QTest::newRow("empty, no property") << kestrel << none << Held::NoProperty << none << false;
        QTest::newRow("empty, one macro") << kestrel << none << Held::List << QList<Macro>{a} << true;
        QTest::newRow("macros, no property") << kestrel << QList<Macro>{a} << Held::NoProperty << none << true;
        // The device holds what its model can: a longer profile list matches its first ones.
        QTest::newRow("beyond the model's limits") << u"Tiny"_qs << QList<Macro>{a, b} << Held::List
                                                   << QList<Macro>{a, b, renamed} << false;
    }

    void conflicts()
    {
        QFETCH(QString, model);
        QFETCH(QList<Macro>, device);
        QFETCH(Held, held);
        QFETCH(QList<Macro>, profile);
        Bench bench(model);
        bench.macros->setMacros(device);
        bench.hold(held, profile);
        QTEST(bench.resolver->hasConflict(*bench.profile), "conflict");
    }

    void importTakesTheDevicesList()
    {
        Bench bench;
        const QList<Macro> device{macro(u"A"_qs), macro(u"B"_qs)};
        bench.macros->setMacros(device);
        bench.hold(Held::List, {macro(u"old"_qs), macro(u"older"_qs), macro(u"oldest"_qs)});
        SignalLog log(bench.sub().get());
        bench.resolver->importFromDevice(*bench.profile);
        PROFILE_VERIFY_OPERATION(log, u"macrosAboutToReset"_qs, u"macrosReset"_qs);
        // Ids too, so the imported key bindings still name them.
        QCOMPARE(bench.sub()->macros(), device);
        QVERIFY(!bench.resolver->hasConflict(*bench.profile));
        // Nothing new to take: nothing announced.
        bench.resolver->importFromDevice(*bench.profile);
        PROFILE_VERIFY_SILENT(log);
    }

    // What a device reports is outside data: a repeated id is repaired, not asserted on.
    void importRepairsRepeatedDeviceIds()
    {
        Bench bench;
        const Macro first = macro(u"A"_qs);
        Macro second = macro(u"B"_qs);
        second.id = first.id;
        bench.macros->setMacros({first, second});
        bench.resolver->importFromDevice(*bench.profile);
        const auto sub = bench.sub();
        QCOMPARE(sub->macrosCount(), 2);
        QCOMPARE(sub->macroId(0), first.id);
        QVERIFY(sub->macroId(1) != first.id);
        QVERIFY(!bench.resolver->hasConflict(*bench.profile));
    }

    void importCreatesTheList()
    {
        Bench bench;
        bench.macros->setMacros({macro(u"A"_qs)});
        bench.resolver->importFromDevice(*bench.profile);
        QCOMPARE(bench.sub()->macrosCount(), 1);
    }

    void deviceWithoutTheFeatureIsSkipped()
    {
        Bench bench(u"Kestrel"_qs, false);
        bench.hold(Held::List, {macro(u"A"_qs)});
        LogCapture capture("profile.prop_resolver.macros");
        QVERIFY(!bench.resolver->hasConflict(*bench.profile));
        bench.resolver->importFromDevice(*bench.profile);
        QCOMPARE(bench.sub()->macrosCount(), 1);
        QCOMPARE(capture.warnings().size(), 2);
        QCOMPARE(bench.resolver->propertyName(), u"MacrosProperty"_qs);
    }
};

QTEST_GUILESS_MAIN(TestMacrosResolver)
#include "tst_macros_resolver.moc"
