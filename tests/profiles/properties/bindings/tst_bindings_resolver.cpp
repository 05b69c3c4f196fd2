#include "BindingsBench.h"

#include "common/LogCapture.h"
#include "profiles/common/SignalLog.h"
#include "profiles/properties/bindings/KeyBindingsPropertyResolver.h"
#include "profiles/properties/macros/MacrosDataProvider.h"

#include <QTest>

using namespace BindingsTest;
using namespace DeviceProtocol::Bindings;
using Profiles::KeyBindingDataProvider;
using Profiles::KeyBindingsProperty;
using Profiles::KeyBindingsPropertyResolver;
using Profiles::KeyBindingsSubproperty;
using Profiles::MacrosProperty;
using Macro = DeviceProtocol::Macros::Macro;
using Table = QHash<DeviceKey::Id, Binding>;

namespace {

const Binding mute{MediaBinding{MediaAction::Mute, {}}};
const Binding leftClick{MouseButtonBinding{MouseButtonAction::LeftBtn}};
const Binding shiftB{StandardKeyBinding{Id::Key_B, ModifiersFlag::LeftShift}};
const Binding ctrlB{StandardKeyBinding{Id::Key_B, ModifiersFlag::LeftControl}};
const Binding letterB{SpecialKeyBinding{QChar(u'B')}};

Binding backlight(BacklightAction action, BacklightEffect effect)
{
    return Binding{BacklightBinding{action, effect}};
}

Binding macroBinding(const QUuid &id)
{
    return Binding{MacroBinding{id}};
}

Table fnDefaults()
{
    return KeyBindingDataProvider::find(QStringLiteral("Kestrel"))->defaultBindings(Layer::Fn1);
}

struct Case
{
    const char *name;
    Table common; // the profile's layers
    Table fn;
    BindingsHash device;
    bool conflict;
};

// Kestrel holds the Common and Fn1 layers.
QList<Case> cases()
{
    const Table fn = fnDefaults();
    Table fnWithExtra = fn;
    fnWithExtra.insert(Id::Key_A, mute);
    return {
        {"equal", {{Id::Key_A, mute}}, fn, {{Layer::Common, {{Id::Key_A, mute}}}, {Layer::Fn1, fn}}, false},
        {"device reports nothing, profile Fn1 has entries", {}, fn, {}, true},
        {"no Fn1 on the device, empty in the profile", {{Id::Key_A, mute}}, {},
         {{Layer::Common, {{Id::Key_A, mute}}}}, false},
        {"a key more on the profile side", {{Id::Key_A, mute}, {Id::Key_B, mute}}, fn,
         {{Layer::Common, {{Id::Key_A, mute}}}, {Layer::Fn1, fn}}, true},
        // Both tables' keys count: the device's extra key differs from the
        // default the profile keeps.
        {"a key more on the device side", {{Id::Key_B, mute}}, fn,
         {{Layer::Common, {{Id::Key_B, mute}, {Id::Key_Escape, leftClick}}}, {Layer::Fn1, fn}}, true},
        {"a key more on the device side, in Fn1", {}, fn, {{Layer::Fn1, fnWithExtra}}, true},
        // A default entry is the same as no entry, on either side.
        {"device's explicit default", {{Id::Key_B, mute}}, fn,
         {{Layer::Common, {{Id::Key_B, mute}, {Id::Key_A, Binding{}}}}, {Layer::Fn1, fn}}, false},
        {"other modifiers", {{Id::Key_A, shiftB}}, fn, {{Layer::Common, {{Id::Key_A, ctrlB}}}, {Layer::Fn1, fn}},
         true},
        {"media against mouse", {{Id::Key_A, mute}}, fn, {{Layer::Common, {{Id::Key_A, leftClick}}}, {Layer::Fn1, fn}},
         true},
        {"standard key against special key", {{Id::Key_A, shiftB}}, fn,
         {{Layer::Common, {{Id::Key_A, letterB}}}, {Layer::Fn1, fn}}, true},
        {"next effect, other effects", {{Id::Key_A, backlight(BacklightAction::NextEffect, BacklightEffect::Static)}},
         fn, {{Layer::Common, {{Id::Key_A, backlight(BacklightAction::NextEffect, BacklightEffect::Matrix)}}}, {Layer::Fn1, fn}},
         false},
        {"select effect, other effects",
         {{Id::Key_A, backlight(BacklightAction::SelectEffect, BacklightEffect::Static)}}, fn,
         {{Layer::Common, {{Id::Key_A, backlight(BacklightAction::SelectEffect, BacklightEffect::Matrix)}}}, {Layer::Fn1, fn}},
         true},
        // Only the layers the model holds count.
        {"a layer the model lacks", {}, fn, {{Layer::Fn1, fn}, {BindingLayer(7), {{Id::Key_A, mute}}}}, false},
    };
}

Macro macro(const QUuid &id, const QString &name, DeviceKey::Id key)
{
    Macro made;
    made.id = id;
    made.name = name;
    made.events = {{DeviceProtocol::Macros::KeyboardKeyPressEvent{key}, 10},
                   {DeviceProtocol::Macros::KeyboardKeyReleaseEvent{key}, 20}};
    return made;
}

DeviceManifest::Manifest kestrelWithMacros()
{
    DeviceManifest::Manifest made = manifest(Model{});
    DeviceManifest::FeatureConfig<FeatureId::Macros> macros;
    macros.maxMacrosCount = 10;
    macros.maxEventsCount = 100;
    made.setConfig<FeatureId::Macros>(macros);
    return made;
}

} // namespace

class TestBindingsResolver : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        registerModels();
        Profiles::MacrosDataProvider::registerProviders({kestrelWithMacros()});
    }

    void devicesAgainstProfiles_data()
    {
        // The rows are made before init() runs; they read the models' defaults.
        registerModels();
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }

    void devicesAgainstProfiles()
    {
        QFETCH(int, index);
        const Case c = cases()[index];
        Collection collection;
        Device device(manifest(Model{}));
        const auto profile = collection.active();
        const auto sub = profile->subproperty<KeyBindingsProperty>(device.controller);
        sub->setBindings(Layer::Common, c.common);
        sub->setBindings(Layer::Fn1, c.fn);
        device.bindings->held.bindings = c.device;
        // The flag is no part of the comparison.
        device.bindings->held.enabled = false;

        KeyBindingsPropertyResolver resolver(device.controller);
        QCOMPARE(resolver.propertyName(), QStringLiteral("KeyBindingsProperty"));
        QCOMPARE(resolver.hasConflict(*profile), c.conflict);

        // After an import the two agree, whatever they were.
        resolver.importFromDevice(*profile);
        QVERIFY(!resolver.hasConflict(*profile));
        QVERIFY(sub->isEnabled());
        QVERIFY(device.bindings->calls.isEmpty());
    }

    void macroBindingsCompareByContent_data()
    {
        QTest::addColumn<bool>("deviceHasMacros");
        QTest::addColumn<QList<Macro>>("profileMacros");
        QTest::addColumn<QList<Macro>>("deviceMacros");
        QTest::addColumn<QUuid>("deviceBound");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<QString>("warning");

        const QUuid p = QUuid::createUuid();
        const QUuid d = QUuid::createUuid();
        const QList<Macro> profileSide{macro(p, QStringLiteral("Greet"), Id::Key_A)};
        QTest::newRow("other ids, same content")
            << true << profileSide << QList{macro(d, QStringLiteral("Greet"), Id::Key_A)} << d << false << QString();
        QTest::newRow("other events")
            << true << profileSide << QList{macro(d, QStringLiteral("Greet"), Id::Key_B)} << d << true << QString();
        QTest::newRow("other name")
            << true << profileSide << QList{macro(d, QStringLiteral("Wave"), Id::Key_A)} << d << true << QString();
        QTest::newRow("profile binds a macro it does not hold")
            << true << QList<Macro>{} << QList{macro(d, QStringLiteral("Greet"), Id::Key_A)} << d << true
            << QStringLiteral("has binding with invalid MacroId");
        // The device's answer is not ours to trust.
        QTest::newRow("device binds a macro it does not list")
            << true << profileSide << QList{macro(d, QStringLiteral("Greet"), Id::Key_A)} << QUuid::createUuid()
            << true << QStringLiteral("has binding with unlisted MacroId");
        QTest::newRow("device without macros feature")
            << false << profileSide << QList<Macro>{} << d << true << QStringLiteral("without a macros feature");
    }

    void macroBindingsCompareByContent()
    {
        QFETCH(bool, deviceHasMacros);
        QFETCH(QList<Macro>, profileMacros);
        QFETCH(QList<Macro>, deviceMacros);
        QFETCH(QUuid, deviceBound);
        QFETCH(bool, conflict);
        QFETCH(QString, warning);

        Collection collection;
        Device device(kestrelWithMacros(), true, deviceHasMacros);
        const auto profile = collection.active();
        const QUuid profileBound = profileMacros.isEmpty() ? deviceBound : profileMacros.constFirst().id;
        profile->subproperty<MacrosProperty>(device.controller)->setMacros(profileMacros);
        const auto sub = profile->subproperty<KeyBindingsProperty>(device.controller);
        sub->setBinding(Layer::Common, Id::Key_A, macroBinding(profileBound));
        if (device.macros)
            device.macros->setMacros(deviceMacros);
        device.bindings->held.bindings = {{Layer::Common, {{Id::Key_A, macroBinding(deviceBound)}}},
                                          {Layer::Fn1, sub->bindings(Layer::Fn1)}};

        LogCapture log("profile.prop_resolver.key_bindings");
        KeyBindingsPropertyResolver resolver(device.controller);
        QCOMPARE(resolver.hasConflict(*profile), conflict);
        if (!warning.isEmpty())
            QVERIFY2(log.warnings().join(u'\n').contains(warning), qPrintable(log.warnings().join(u'\n')));
    }

    // Only layers that change are written; the flag stays.
    void importReplacesSupportedLayers()
    {
        Collection collection;
        Device device(manifest(Model{}));
        const auto profile = collection.active();
        const auto sub = profile->subproperty<KeyBindingsProperty>(device.controller);
        sub->setBinding(Layer::Common, Id::Key_A, mute);
        sub->setEnabled(false);
        device.bindings->held.bindings = {{Layer::Common, {{Id::Key_A, mute}}}};
        ProfileTest::SignalLog log(sub.get());
        KeyBindingsPropertyResolver resolver(device.controller);
        resolver.importFromDevice(*profile);
        PROFILE_VERIFY_OPERATION(log, QStringLiteral("bindingsChanged"));
        QCOMPARE(sub->bindings(Layer::Fn1), Table{});
        QCOMPARE(sub->bindings(Layer::Common), (Table{{Id::Key_A, mute}}));
        QVERIFY(!sub->isEnabled());

        // Nothing reported: every supported layer becomes empty.
        device.bindings->held.bindings = {};
        resolver.importFromDevice(*profile);
        PROFILE_VERIFY_OPERATION(log, QStringLiteral("bindingsChanged"));
        QCOMPARE(sub->bindings(Layer::Common), Table{});
    }

    // A profile that never held key bindings compares as the model's
    // defaults, and comparing adds nothing to it.
    void profileWithoutBindingsHoldsTheDefaults()
    {
        Collection collection;
        Device device(manifest(Model{}));
        const auto profile = collection.active();
        QVERIFY(!profile->findProperty(typeid(KeyBindingsProperty)));
        KeyBindingsPropertyResolver resolver(device.controller);
        device.bindings->held.bindings = {{Layer::Fn1, fnDefaults()}};
        QVERIFY(!resolver.hasConflict(*profile));
        device.bindings->held.bindings = {};
        QVERIFY(resolver.hasConflict(*profile));
        QVERIFY(!profile->findProperty(typeid(KeyBindingsProperty)));
    }

    // The manifest lists key bindings but the firmware did not attach them.
    void missingFeatureSkipsWithAWarning()
    {
        Collection collection;
        Device device(manifest(Model{}), false);
        const auto profile = collection.active();
        const auto sub = profile->subproperty<KeyBindingsProperty>(device.controller);
        const Table fn = sub->bindings(Layer::Fn1);
        LogCapture log("profile.prop_resolver.key_bindings");
        KeyBindingsPropertyResolver resolver(device.controller);
        QVERIFY(!resolver.hasConflict(*profile));
        resolver.importFromDevice(*profile);
        QCOMPARE(sub->bindings(Layer::Fn1), fn);
        QCOMPARE(log.warnings().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestBindingsResolver)
#include "tst_bindings_resolver.moc"
