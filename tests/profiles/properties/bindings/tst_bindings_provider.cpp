#include "BindingsFixtures.h"

#include <QTest>

using namespace BindingsTest;
using namespace DeviceProtocol::Bindings;
using Profiles::KeyBindingDataProvider;
using Function = BindingFunction;

Q_DECLARE_METATYPE(BindingsTest::Model)

namespace {

// Key names in order, so failures print readably.
QStringList names(const QList<Id> &keys)
{
    QStringList result;
    for (const Id key : keys)
        result.append(DeviceKey::toString(key));
    result.sort();
    return result;
}

} // namespace

class TestBindingsProvider : public QObject
{
    Q_OBJECT

private slots:
    void commonDefaultsFollowTheModel_data()
    {
        QTest::addColumn<Model>("model");
        QTest::addColumn<QList<Id>>("expected");

        const QList<Id> numpad{Id::Key_NumpadImage0, Id::Key_NumpadImage1, Id::Key_NumpadImage2,
                               Id::Key_NumpadImage3, Id::Key_NumpadImage4, Id::Key_NumpadImage5,
                               Id::Key_NumpadImage6, Id::Key_NumpadImage7};
        const QList<Id> media{Id::Key_Mute, Id::Key_ScanPreviousTrack, Id::Key_ScanNextTrack, Id::Key_PlayPause};
        const QList<Id> dial{Id::Key_DialRotateLeft, Id::Key_DialRotateRight, Id::Key_Dial};
        const QList<Id> macroKeys{Id::Key_M1, Id::Key_M2, Id::Key_M3, Id::Key_M4, Id::Key_M5};

        QTest::newRow("plain keyboard") << Model{} << QList<Id>{};
        Model full;
        full.keys = QList<Id>{Id::Key_A} + numpad + media + dial + macroKeys;
        full.modules = {Module::Numpad, Module::Media};
        QTest::newRow("modules, dial and macro keys") << full << (numpad + media + dial + macroKeys);
        Model numpadOnly;
        numpadOnly.keys = numpad;
        numpadOnly.modules = {Module::Numpad};
        QTest::newRow("numpad module only") << numpadOnly << numpad;
        // A module key the model lacks gets no default: the device could
        // not take it (the Kestrel's dock has no mute key).
        Model noMute = full;
        noMute.keys.removeAll(Id::Key_Mute);
        QList<Id> mediaWithoutMute = media;
        mediaWithoutMute.removeAll(Id::Key_Mute);
        QTest::newRow("dock without a mute key") << noMute << (numpad + mediaWithoutMute + dial + macroKeys);
        // Only the mouse keys the mapping holds get a default.
        Model mouse;
        mouse.keys = {Id::Key_MouseLeftButton, Id::Key_MouseRightButton, Id::Key_MouseMiddleButton,
                      Id::Key_MouseScrollUp, Id::Key_MouseScrollDown};
        QTest::newRow("mouse with five keys") << mouse << mouse.keys;
    }

    void commonDefaultsFollowTheModel()
    {
        QFETCH(Model, model);
        QFETCH(QList<Id>, expected);
        const KeyBindingDataProvider provider(manifest(model));
        const auto common = provider.defaultBindings(Layer::Common);
        QCOMPARE(names(common.keys()), names(expected));
        for (const auto &binding : common)
            QVERIFY(!isDefault(binding));
    }

    void tablesHoldTheirBindings()
    {
        Model full;
        full.keys = {Id::Key_Dial,         Id::Key_DialRotateLeft, Id::Key_M1,           Id::Key_M4,
                     Id::Key_NumpadImage0, Id::Key_NumpadImage7,   Id::Key_MouseScrollUp, Id::Key_MouseForward};
        full.modules = {Module::Numpad, Module::Media};
        full.lighting = false;
        const KeyBindingDataProvider provider(manifest(full));
        const auto common = provider.defaultBindings(Layer::Common);
        QCOMPARE(common.value(Id::Key_DialRotateLeft), (Binding{MediaBinding{MediaAction::DecreaseVolume, {}}}));
        QCOMPARE(common.value(Id::Key_M4), (Binding{MediaBinding{MediaAction::Stop, {}}}));
        QCOMPARE(common.value(Id::Key_NumpadImage7), (Binding{WindowsShortcutBinding{WindowsShortcutAction::SleepPC}}));
        QCOMPARE(common.value(Id::Key_MouseScrollUp), (Binding{MouseScrollBinding{MouseScrollAction::ScrollUp}}));
        QCOMPARE(common.value(Id::Key_MouseForward), (Binding{MouseButtonBinding{MouseButtonAction::Forward}}));
        const Binding homeBinding = common.value(Id::Key_NumpadImage0);
        const auto *home = std::get_if<OpenBrowserBinding>(&homeBinding.impl);
        QVERIFY(home);
        QVERIFY(home->url.startsWith(QStringLiteral("https://")));

        // The Fn layer is the same for every model, lighting or not.
        const auto fn = provider.defaultBindings(Layer::Fn1);
        QCOMPARE(fn.size(), 10);
        QCOMPARE(fn, KeyBindingDataProvider(manifest(Model{})).defaultBindings(Layer::Fn1));
        QCOMPARE(fn.value(Id::Key_RightArrow), (Binding{BacklightBinding{BacklightAction::NextEffect, {}}}));
        QCOMPARE(fn.value(Id::Key_Delete), (Binding{MediaBinding{MediaAction::PrevTrack, {}}}));

        // Blank bindings are not the model's defaults.
        QCOMPARE(KeyBindingDataProvider::defaultBinding(Function::OpenBrowser), (Binding{OpenBrowserBinding{}}));
        QCOMPARE(KeyBindingDataProvider::defaultBinding(Function::Disable), (Binding{DisabledBinding{}}));
        QCOMPARE(KeyBindingDataProvider::defaultBinding(Function::Default), (Binding{}));
    }

    void supportedFunctions_data()
    {
        QTest::addColumn<bool>("lighting");
        QTest::addColumn<Layer>("layer");
        QTest::addColumn<Id>("key");
        QTest::addColumn<QList<Function>>("expected");

        const QList<Function> all{Function::Default,   Function::StandardKey,     Function::Media,
                                  Function::Mouse,     Function::OpenFile,        Function::OpenFolder,
                                  Function::OpenBrowser, Function::WindowsShortcut, Function::Profile,
                                  Function::Backlight, Function::Macro};
        QTest::newRow("none") << true << Layer::Common << Id::None << QList<Function>{};
        QTest::newRow("A on Fn1: no Disable") << true << Layer::Fn1 << Id::Key_A << all;
        QTest::newRow("A on Common") << true << Layer::Common << Id::Key_A << (all + QList{Function::Disable});
        QList<Function> noBacklight = all;
        noBacklight.removeAll(Function::Backlight);
        QTest::newRow("A without lighting") << false << Layer::Fn1 << Id::Key_A << noBacklight;
        QTest::newRow("dial rotation")
            << true << Layer::Common << Id::Key_DialRotateLeft
            << QList{Function::Default, Function::Media, Function::Backlight, Function::Disable};
        QTest::newRow("dial rotation without lighting")
            << false << Layer::Common << Id::Key_DialRotateRight
            << QList{Function::Default, Function::Media, Function::Disable};
        QTest::newRow("mouse button: no locations")
            << true << Layer::Common << Id::Key_MouseLeftButton
            << QList{Function::Default, Function::StandardKey, Function::Media, Function::Mouse,
                     Function::WindowsShortcut, Function::Profile, Function::Backlight, Function::Macro,
                     Function::Disable};
    }

    void supportedFunctions()
    {
        QFETCH(bool, lighting);
        QFETCH(Layer, layer);
        QFETCH(Id, key);
        QFETCH(QList<Function>, expected);
        Model model;
        model.lighting = lighting;
        QCOMPARE(KeyBindingDataProvider(manifest(model)).supportedFunctions(layer, key), expected);
    }

    void registryKeepsTheLaterModelAndSkipsManifestsWithoutSection()
    {
        KeyBindingDataProvider::clearProviders();
        Model first;
        first.layers = {Layer::Common};
        Model second; // same name, both layers
        Model noSection;
        noSection.name = QStringLiteral("Falcon");
        noSection.keyBinding = false;
        KeyBindingDataProvider::registerProviders({manifest(first), manifest(second), manifest(noSection)});

        const auto kestrel = KeyBindingDataProvider::find(QStringLiteral("Kestrel"));
        QVERIFY(kestrel);
        QCOMPARE(kestrel->supportedLayers(), (QList{Layer::Common, Layer::Fn1}));
        QVERIFY(!KeyBindingDataProvider::find(QStringLiteral("Falcon")));
        QVERIFY(!KeyBindingDataProvider::find(QStringLiteral("kestrel")));

        // One entry per supported layer, in the manifest's layers.
        const auto defaults = kestrel->allDefaultBindings();
        QCOMPARE(defaults.size(), size_t(2));
        QCOMPARE(defaults.at(Layer::Fn1), kestrel->defaultBindings(Layer::Fn1));
    }
};

QTEST_GUILESS_MAIN(TestBindingsProvider)
#include "tst_bindings_provider.moc"
