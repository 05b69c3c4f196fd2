#include "BindingsBench.h"

#include "common/DeathTest.h"
#include "common/LogCapture.h"
#include "profiles/properties/bindings/KeyBindingsPropertyActualizer.h"

#include <QTest>

using namespace BindingsTest;
using namespace DeviceProtocol::Bindings;
using Profiles::ActualizedProfileController;
using Profiles::KeyBindingsProperty;
using Profiles::KeyBindingsPropertyActualizer;
using Profiles::KeyBindingsSubproperty;

namespace {

const Binding mute{MediaBinding{MediaAction::Mute, {}}};
const Binding calculator{WindowsShortcutBinding{WindowsShortcutAction::Calculator}};

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"noDevice",
         [] {
             registerModels();
             Collection collection;
             Device device(manifest(Model{}));
             auto apc = std::make_shared<ActualizedProfileController>(device.controller, collection.manager);
             KeyBindingsPropertyActualizer actualizer(nullptr, apc);
         }},
        {"noController",
         [] {
             Device device(manifest(Model{}));
             KeyBindingsPropertyActualizer actualizer(device.controller, nullptr);
         }},
    };
    return cases;
}

} // namespace

class TestBindingsActualizer : public QObject
{
    Q_OBJECT

    std::unique_ptr<Collection> collection;
    std::unique_ptr<Device> device;
    std::shared_ptr<ActualizedProfileController> apc;

    std::shared_ptr<KeyBindingsSubproperty> sub(const Global::ProfileId &id) const
    {
        return collection->profile(id)->subproperty<KeyBindingsProperty>(device->controller);
    }
    std::shared_ptr<KeyBindingsSubproperty> activeSub() const { return sub(collection->manager->activeProfileId()); }

    // The tables of every layer the device lists, as the profile holds them.
    BindingsHash expectedTable(const KeyBindingsSubproperty &s) const
    {
        BindingsHash table;
        for (const Layer layer : device->bindings->availableBindingLayers())
            table[layer] = s.bindings(layer);
        return table;
    }

    void start(const Model &model = Model{}, bool withBindings = true)
    {
        collection = std::make_unique<Collection>();
        device = std::make_unique<Device>(manifest(model), withBindings);
        apc = std::make_shared<ActualizedProfileController>(device->controller, collection->manager);
    }

private slots:
    void init() { registerModels(); }
    void cleanup()
    {
        apc.reset();
        device.reset();
        collection.reset();
    }

    void constructionWritesFlagThenTables()
    {
        start();
        activeSub()->setBinding(Layer::Common, Id::Key_A, mute);
        activeSub()->setEnabled(false);
        KeyBindingsPropertyActualizer actualizer(device->controller, apc);
        QCOMPARE(device->bindings->take(), (QStringList{"disabled", "bindings"}));
        QCOMPARE(device->bindings->written.bindings, expectedTable(*activeSub()));
        QCOMPARE(device->bindings->written.bindings.value(Layer::Common).value(Id::Key_A), mute);
        QCOMPARE(device->bindings->written.bindings.size(), 2);
    }

    void editsWriteWhatChanged_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("one key") << 0 << QStringList{"bindings"};
        QTest::newRow("whole layer") << 1 << QStringList{"bindings"};
        QTest::newRow("flag") << 2 << QStringList{"disabled"};
        QTest::newRow("same value") << 3 << QStringList{};
        // Reset of a disabled one that differs on both layers: the flag, then
        // one write per layer as the subproperty resets them.
        QTest::newRow("reset") << 4 << QStringList{"enabled", "bindings", "bindings"};
    }

    void editsWriteWhatChanged()
    {
        QFETCH(int, edit);
        QFETCH(QStringList, calls);
        start();
        const auto s = activeSub();
        if (edit == 4) {
            s->setEnabled(false);
            s->setBinding(Layer::Common, Id::Key_A, mute);
            s->setBinding(Layer::Fn1, Id::Key_A, mute);
        }
        KeyBindingsPropertyActualizer actualizer(device->controller, apc);
        device->bindings->take();
        device->bindings->tables.clear();
        switch (edit) {
        case 0:
            s->setBinding(Layer::Fn1, Id::Key_B, calculator);
            break;
        case 1:
            s->setBindings(Layer::Common, {{Id::Key_A, calculator}, {Id::Key_B, mute}});
            break;
        case 2:
            s->setEnabled(false);
            break;
        case 3:
            s->setBinding(Layer::Fn1, Id::Key_Home, mute);
            break;
        case 4:
            s->resetToDefaults();
            break;
        }
        QCOMPARE(device->bindings->take(), calls);
        // Every table sent carries all layers; the last one the whole state.
        for (const BindingsHash &table : std::as_const(device->bindings->tables))
            QCOMPARE(table.size(), 2);
        if (!device->bindings->tables.isEmpty())
            QCOMPARE(device->bindings->tables.constLast(), expectedTable(*s));
        QCOMPARE(device->bindings->written.enabled, std::optional(s->isEnabled()));
    }

    void followsTheActualizedProfile()
    {
        start();
        const Global::ProfileId first = collection->first();
        const Global::ProfileId second = collection->manager->create(first, QStringLiteral("Second"));
        sub(second)->setBinding(Layer::Common, Id::Key_B, calculator);
        sub(second)->setEnabled(false);
        KeyBindingsPropertyActualizer actualizer(device->controller, apc);
        device->bindings->take();

        collection->manager->activate(second);
        QCOMPARE(apc->profileId(), second);
        QCOMPARE(device->bindings->take(), (QStringList{"disabled", "bindings"}));
        QCOMPARE(device->bindings->written.bindings, expectedTable(*sub(second)));

        // The old profile no longer reaches the device; the new one does.
        sub(first)->setBinding(Layer::Common, Id::Key_A, mute);
        sub(first)->setEnabled(false);
        QCOMPARE(device->bindings->take(), QStringList{});
        sub(second)->setBinding(Layer::Common, Id::Key_A, mute);
        QCOMPARE(device->bindings->take(), QStringList{"bindings"});
    }

    // One direction only: what the device reports changes nothing, and
    // going away writes nothing.
    void deviceReportsAreNotFollowed()
    {
        start();
        const auto s = activeSub();
        const BindingsHash before = expectedTable(*s);
        {
            KeyBindingsPropertyActualizer actualizer(device->controller, apc);
            device->bindings->take();
            device->bindings->report(false, {{Layer::Common, {{Id::Key_A, calculator}}}});
            QCOMPARE(device->bindings->take(), QStringList{});
            QVERIFY(s->isEnabled());
            QCOMPARE(expectedTable(*s), before);
        }
        QCOMPARE(device->bindings->take(), QStringList{});
    }

    void modelWithoutLayersGetsEmptyTables()
    {
        Model model;
        model.layers = {};
        Profiles::KeyBindingDataProvider::registerProviders({manifest(model)});
        start(model);
        KeyBindingsPropertyActualizer actualizer(device->controller, apc);
        QCOMPARE(device->bindings->take(), (QStringList{"enabled", "bindings"}));
        QCOMPARE(device->bindings->written.bindings, BindingsHash{});
        activeSub()->setEnabled(false);
        QCOMPARE(device->bindings->take(), QStringList{"disabled"});
    }

    // The manifest lists key bindings but the firmware did not attach them.
    void missingFeatureSkipsWithAWarning()
    {
        start(Model{}, false);
        LogCapture log("profile.prop_actualizer.key_binding");
        KeyBindingsPropertyActualizer actualizer(device->controller, apc);
        activeSub()->setBinding(Layer::Common, Id::Key_A, mute);
        activeSub()->setEnabled(false);
        QCOMPARE(log.warnings().size(), 1);
        QVERIFY(log.warnings().constFirst().contains(QStringLiteral("has no key-binding feature")));
    }

    // The profile's model defaults (from another manifest of the model) lack
    // a layer the device lists: writing the rest would clear that layer on
    // the device, so the tables are not written.
    void layerTheProfileLacksWritesNoTables()
    {
        Model commonOnly;
        commonOnly.layers = {Layer::Common};
        Profiles::KeyBindingDataProvider::registerProviders({manifest(commonOnly)});
        start();
        LogCapture log("profile.prop_actualizer.key_binding");
        KeyBindingsPropertyActualizer actualizer(device->controller, apc);
        QCOMPARE(device->bindings->take(), QStringList{"enabled"});
        QVERIFY(log.warnings().join(u'\n').contains(QStringLiteral("the profile holds no")));
    }

    void emptyArgumentsEndTheProcess()
    {
        QVERIFY(DeathTest::dies(QStringLiteral("noDevice"), QStringLiteral("NV_ASSERT dev failed")));
        QVERIFY(DeathTest::dies(QStringLiteral("noController"), QStringLiteral("NV_ASSERT apc failed")));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestBindingsActualizer, deathCases)
#include "tst_bindings_actualizer.moc"
