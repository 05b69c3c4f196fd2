#include "BindingsFixtures.h"

#include "common/DeathTest.h"
#include "profiles/common/SignalLog.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"

#include <QTest>

#include <functional>

using namespace BindingsTest;
using namespace DeviceProtocol::Bindings;
using Profiles::KeyBindingDataProvider;
using Profiles::KeyBindingsProperty;
using Profiles::KeyBindingsSubproperty;
using Table = QHash<DeviceKey::Id, Binding>;

namespace {

const Binding mute{MediaBinding{MediaAction::Mute, {}}};
const Binding calculator{WindowsShortcutBinding{WindowsShortcutAction::Calculator}};
const Binding shiftA{StandardKeyBinding{Id::Key_A, ModifiersFlag::LeftShift}};
const QString kestrel = QStringLiteral("Kestrel");

std::shared_ptr<KeyBindingsSubproperty> freshKestrel()
{
    return std::make_shared<KeyBindingsSubproperty>(KeyBindingDataProvider::find(kestrel));
}

struct Operation
{
    const char *name;
    // Brings the subproperty to the state before the operation.
    std::function<void(KeyBindingsSubproperty &)> prepare;
    std::function<void(KeyBindingsSubproperty &)> run;
    QStringList finer; // empty with silent: nothing at all
    bool silent;
};

const QList<Operation> &operations()
{
    static const QList<Operation> list{
        {"default binding on a key without entry", {},
         [](auto &s) { s.setBinding(Layer::Common, Id::Key_A, Binding{}); }, {}, true},
        {"default binding on a bound key",
         [](auto &s) { s.setBinding(Layer::Common, Id::Key_A, mute); },
         [](auto &s) { s.setBinding(Layer::Common, Id::Key_A, Binding{}); }, {"bindingChanged"}, false},
        {"same binding again", [](auto &s) { s.setBinding(Layer::Common, Id::Key_A, mute); },
         [](auto &s) { s.setBinding(Layer::Common, Id::Key_A, mute); }, {}, true},
        {"other binding", [](auto &s) { s.setBinding(Layer::Common, Id::Key_A, mute); },
         [](auto &s) { s.setBinding(Layer::Common, Id::Key_A, calculator); }, {"bindingChanged"}, false},
        // A field the action makes meaningless is no change.
        {"other effect of a non-selecting backlight action",
         [](auto &s) { s.setBinding(Layer::Fn1, Id::Key_A, Binding{BacklightBinding{BacklightAction::NextEffect, BacklightEffect::Static}}); },
         [](auto &s) { s.setBinding(Layer::Fn1, Id::Key_A, Binding{BacklightBinding{BacklightAction::NextEffect, BacklightEffect::Matrix}}); },
         {}, true},
        {"reset of an unbound key", {}, [](auto &s) { s.resetBinding(Layer::Fn1, Id::Key_A); }, {}, true},
        {"reset of a default Fn key", {}, [](auto &s) { s.resetBinding(Layer::Fn1, Id::Key_Home); },
         {"bindingChanged"}, false},
        {"enabled again", {}, [](auto &s) { s.setEnabled(true); }, {}, true},
        {"disabled", {}, [](auto &s) { s.setEnabled(false); }, {"enabledChanged"}, false},
        {"same table", {}, [](auto &s) { s.setBindings(Layer::Fn1, s.bindings(Layer::Fn1)); }, {}, true},
        // Explicit defaults mean the same table.
        {"same table with explicit defaults", {},
         [](auto &s) {
             Table table = s.bindings(Layer::Fn1);
             table.insert(Id::Key_A, Binding{});
             table.insert(Id::Key_B, Binding{});
             s.setBindings(Layer::Fn1, table);
         },
         {}, true},
        {"table with one other binding", {},
         [](auto &s) {
             Table table = s.bindings(Layer::Fn1);
             table.insert(Id::Key_Home, calculator);
             s.setBindings(Layer::Fn1, table);
         },
         {"bindingsChanged"}, false},
        {"reset of a layer at its defaults", {}, [](auto &s) { s.resetBindings(Layer::Common); }, {}, true},
        {"reset of a changed layer", [](auto &s) { s.setBinding(Layer::Common, Id::Key_B, shiftA); },
         [](auto &s) { s.resetBindings(Layer::Common); }, {"bindingsChanged"}, false},
        {"reset to defaults at defaults", {}, [](auto &s) { s.resetToDefaults(); }, {}, true},
        {"reset to defaults of a disabled one that differs on both layers",
         [](auto &s) {
             s.setEnabled(false);
             s.setBinding(Layer::Common, Id::Key_A, mute);
             s.setBinding(Layer::Fn1, Id::Key_A, mute);
         },
         [](auto &s) { s.resetToDefaults(); }, {"enabledChanged", "bindingsChanged", "bindingsChanged"}, false},
    };
    return list;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"bindingsOfUnsupportedLayer",
         [] {
             registerModels();
             KeyBindingsSubproperty sub(KeyBindingDataProvider::find(QStringLiteral("Merlin")));
             (void)sub.bindings(Layer::Fn1);
         }},
        {"emptyProvider", [] { KeyBindingsSubproperty sub{Profiles::KeyBindingDataProviderPtr{}}; }},
    };
    return cases;
}

} // namespace

class TestBindingsProperty : public QObject
{
    Q_OBJECT

private slots:
    void init() { registerModels(); }

    void subpropertySignals_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < operations().size(); ++i)
            QTest::newRow(operations()[i].name) << i;
    }

    // Finer signals first, one `changed`, nothing when nothing changes; the
    // property forwards the one `changed`.
    void subpropertySignals()
    {
        QFETCH(int, index);
        const Operation &op = operations()[index];
        KeyBindingsProperty property;
        const auto sub = property.keyBindings(kestrel);
        if (op.prepare)
            op.prepare(*sub);
        ProfileTest::SignalLog log(sub.get());
        ProfileTest::SignalLog propertyLog(&property);
        op.run(*sub);
        if (op.silent) {
            PROFILE_VERIFY_SILENT(log);
            PROFILE_VERIFY_SILENT(propertyLog);
        } else {
            QVERIFY(ProfileTest::isOneOperation(log.take(), op.finer));
            PROFILE_VERIFY_OPERATION(propertyLog);
        }
    }

    void bindingChangedCarriesTheStoredValue()
    {
        const auto sub = freshKestrel();
        QList<Binding> carried;
        connect(sub.get(), &KeyBindingsSubproperty::bindingChanged, this,
                [&](Layer, DeviceKey::Id, const Binding &binding) { carried.append(binding); });
        sub->setBinding(Layer::Common, Id::Key_A, shiftA);
        sub->setBinding(Layer::Common, Id::Key_A, Binding{});
        QCOMPARE(carried, (QList{shiftA, Binding{}}));
        QVERIFY(!sub->binding(Layer::Common, Id::Key_A));
    }

    void explicitDefaultsAreDroppedSoEqualTablesCompareEqual()
    {
        const auto left = freshKestrel();
        const auto right = freshKestrel();
        left->setBindings(Layer::Common, {{Id::Key_A, mute}, {Id::Key_B, Binding{}}});
        right->setBinding(Layer::Common, Id::Key_A, mute);
        QCOMPARE(left->bindings(Layer::Common), right->bindings(Layer::Common));
        QVERIFY(!left->bindings(Layer::Common).contains(Id::Key_B));
    }

    void lookupsOnLayers()
    {
        KeyBindingsSubproperty merlin(KeyBindingDataProvider::find(QStringLiteral("Merlin")));
        QCOMPARE(merlin.supportedLayers(), QList{Layer::Common});
        QVERIFY(!merlin.binding(Layer::Fn1, Id::Key_Home));
        QVERIFY(DeathTest::dies(QStringLiteral("bindingsOfUnsupportedLayer"), QStringLiteral("Layer is not supported: ")));
        QVERIFY(DeathTest::dies(QStringLiteral("emptyProvider"), QStringLiteral("Invalid data provider.")));

        const auto sub = freshKestrel();
        QCOMPARE(sub->binding(Layer::Fn1, Id::Key_Home), std::optional(mute));
        QCOMPARE(sub->bindings(Layer::Fn1), KeyBindingDataProvider::find(kestrel)->defaultBindings(Layer::Fn1));
        QVERIFY(sub->isEnabled());
    }

    void propertyCreatesSilentlyAndResetsWithOneChange()
    {
        KeyBindingsProperty property;
        ProfileTest::SignalLog log(&property);
        const auto first = property.subproperty(kestrel);
        QCOMPARE(property.subproperty(kestrel), first);
        PROFILE_VERIFY_SILENT(log);

        property.resetToDefaults();
        PROFILE_VERIFY_SILENT(log);

        const auto kestrelSub = property.keyBindings(kestrel);
        const auto merlinSub = property.keyBindings(QStringLiteral("Merlin"));
        kestrelSub->setEnabled(false);
        kestrelSub->setBinding(Layer::Fn1, Id::Key_A, mute);
        merlinSub->setBinding(Layer::Common, Id::Key_A, mute);
        log.clear();
        property.resetToDefaults();
        PROFILE_VERIFY_OPERATION(log);
        QVERIFY(kestrelSub->isEnabled());

        // Still forwarding afterwards.
        merlinSub->setEnabled(false);
        PROFILE_VERIFY_OPERATION(log);

        KeyBindingsProperty empty;
        ProfileTest::SignalLog emptyLog(&empty);
        empty.resetToDefaults();
        PROFILE_VERIFY_SILENT(emptyLog);
    }

    void cloneIsIndependent()
    {
        KeyBindingsProperty property;
        property.keyBindings(kestrel)->setBinding(Layer::Common, Id::Key_A, mute);
        const auto copy = std::static_pointer_cast<KeyBindingsProperty>(property.clone());
        const auto copied = copy->keyBindings(kestrel);
        QCOMPARE(copied->bindings(Layer::Common), property.keyBindings(kestrel)->bindings(Layer::Common));

        ProfileTest::SignalLog sourceLog(&property);
        ProfileTest::SignalLog copyLog(copy.get());
        copied->setBinding(Layer::Common, Id::Key_A, calculator);
        copied->setEnabled(false);
        QCOMPARE(property.keyBindings(kestrel)->binding(Layer::Common, Id::Key_A), std::optional(mute));
        QVERIFY(property.keyBindings(kestrel)->isEnabled());
        PROFILE_VERIFY_SILENT(sourceLog);
        QCOMPARE(copyLog.count(QStringLiteral("changed")), 2);
    }

    // What an imported profile would open or run is shown to the user first.
    void externalActionsListOpeningAndRunningBindings()
    {
        KeyBindingsProperty property;
        const auto kestrelSub = property.keyBindings(kestrel);
        kestrelSub->setBindings(Layer::Fn1, {});
        kestrelSub->setBinding(Layer::Common, Id::Key_B, Binding{OpenFolderBinding{QStringLiteral("/tmp")}});
        kestrelSub->setBinding(Layer::Common, Id::Key_A, Binding{OpenFileBinding{QStringLiteral("/bin/run.sh")}});
        kestrelSub->setBinding(Layer::Fn1, Id::Key_A, Binding{WindowsShortcutBinding{WindowsShortcutAction::ShutDownPC}});
        kestrelSub->setBinding(Layer::Fn1, Id::Key_B, mute);
        const auto merlin = property.keyBindings(QStringLiteral("Merlin"));
        merlin->setBinding(Layer::Common, Id::Key_A, Binding{OpenBrowserBinding{QStringLiteral("https://example.org")}});
        QCOMPARE(property.externalActions(),
                 (QStringList{"open file \"/bin/run.sh\" on Key_A (Kestrel, Common layer)",
                              "open folder \"/tmp\" on Key_B (Kestrel, Common layer)",
                              "run ShutDownPC on Key_A (Kestrel, Fn1 layer)",
                              "open web page \"https://example.org\" on Key_A (Merlin, Common layer)"}));
    }

    // A model whose bindings come only from an attached device has no
    // provider: its subproperty has no layers instead of ending the program.
    void modelWithoutProviderHasNoLayers()
    {
        KeyBindingsProperty property;
        const auto sub = property.keyBindings(QStringLiteral("Falcon Dongle"));
        QVERIFY(sub);
        QVERIFY(sub->supportedLayers().isEmpty());
        QVERIFY(!sub->binding(Layer::Common, Id::Key_A));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestBindingsProperty, deathCases)
#include "tst_bindings_property.moc"
