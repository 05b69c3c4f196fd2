// The key-binding screen's root model and submodel over the real profile
// machinery and an emulated Kestrel and Falcon Arc: the modes, the profile's
// switch, the submodel's states and what each edit writes, the shared macro
// and profile lists, and every binding function written as the views do and
// read back from the emulated device.

#include "KeyBindingBench.h"

#include "devices/abstraction/BindingTypes.h"
#include "keys/names/KeyNames.h"
#include "profiles/properties/macros/MacrosSubproperty.h"
#include "ui/keybinding/KeyBindingFunctionsListModel.h"
#include "ui/keybinding/MacroFunctionModel.h"
#include "ui/keybinding/ProfileFunctionModel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Ui::KeyBinding;
using namespace DeviceProtocol::Bindings;
using DeviceKey::Id;
using KeyBindingTest::Bench;
using KeyBindingTest::SignalLog;
using TestSupport::waitUntil;
using Tester = QAbstractItemModelTester;

namespace {

constexpr auto qtTest = QAbstractItemModelTester::FailureReportingMode::QtTest;

// Device codes of the shipped models' keys used here.
constexpr quint16 KestrelEscape = 0, KestrelF2 = 2, Fn1 = 0x8000, FalconForward = 7;

QStringList modeNames(const Ui::ComboBoxModel &modes)
{
    QStringList names;
    for (const auto &entry : modes.dataList())
        names.append(entry.name.value_or(QString()));
    return names;
}

QList<BindingFunctionEnum> offered(KeyBindingSubmodel &sub)
{
    return static_cast<KeyBindingFunctionsListModel *>(sub.functionsModel())->functions();
}

// A grid choice as the views make it: the row of the value into the list's
// currentIndex.
void pick(QObject *functionModel, const char *grid, int value)
{
    auto *list = qvariant_cast<QAbstractListModel *>(functionModel->property(grid));
    const auto *combo = qobject_cast<Ui::ComboBoxModel *>(list);
    int row = -1;
    for (int r = 0; r < combo->rowCount(); ++r) {
        if (combo->dataList().at(r).value == value)
            row = r;
    }
    list->setProperty("currentIndex", row);
}

} // namespace

class TestKeyBindingModels : public QObject
{
    Q_OBJECT

    std::unique_ptr<Bench> m_endToEnd;

private slots:
    // The end-to-end rows share their bench; every other test has its own.
    void init()
    {
        if (QTest::currentTestFunction() != QByteArrayLiteral("endToEnd"))
            m_endToEnd.reset();
    }
    void cleanupTestCase() { m_endToEnd.reset(); }

    void modesPerDevice()
    {
        Bench bench;
        QVERIFY(bench.open());
        Tester modesTester(bench.model.modesModel(), qtTest);
        Tester functionsTester(bench.sub.functionsModel(), qtTest);
        SignalLog log;
        log.watch(&bench.model, QStringLiteral("model"));

        bench.show(bench.kestrel);
        QCOMPARE(modeNames(*bench.model.modesModel()), (QStringList{"Remap", "Fn Layer", "Macros"}));
        QVERIFY(bench.model.enabled());
        bench.model.setMode(KeyBindingMode::Macros);
        log.take();

        // The Falcon Arc has no Fn layer; its bindings are off in this profile.
        bench.bindings(bench.falcon)->setEnabled(false);
        bench.show(bench.falcon);
        QCOMPARE(modeNames(*bench.model.modesModel()), (QStringList{"Remap", "Macros"}));
        QCOMPARE(log.take(), (QStringList{"model.modeChanged", "model.enabledChanged"}));
        QCOMPARE(bench.model.mode(), KeyBindingMode::Remap);
        QTest::ignoreMessage(QtWarningMsg, "Mode is not supported: Ui::KeyBinding::KeyBindingMode::FnLayer");
        bench.model.setMode(KeyBindingMode::FnLayer);
        QCOMPARE(bench.model.mode(), KeyBindingMode::Remap);

        // The same controller again changes nothing.
        bench.show(bench.falcon);
        QCOMPARE(log.take(), QStringList{});

        bench.show(bench.kestrel);
        log.take();
        bench.model.setMode(KeyBindingMode::FnLayer);
        bench.show(nullptr);
        QCOMPARE(bench.model.modesModel()->rowCount(), 0);
        QCOMPARE(bench.model.modesModel()->currentIndex(), -1);
        QCOMPARE(bench.model.mode(), KeyBindingMode::FnLayer);
        QCOMPARE(log.take(), (QStringList{"model.modeChanged", "model.enabledChanged"}));
        QTest::ignoreMessage(QtWarningMsg, "Failed to set enabled state, subproperty is not available.");
        bench.model.setEnabled(true);
        QVERIFY(!bench.model.enabled());
    }

    // The switch writes the profile and follows it, with one signal a change.
    void enabledFollowsTheProfile()
    {
        Bench bench;
        QVERIFY(bench.open());
        bench.show(bench.kestrel);
        QSignalSpy enabled(&bench.model, &KeyBindingModel::enabledChanged);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_A));
        bench.model.setEnabled(true);
        QCOMPARE(enabled.size(), 0);
        bench.model.setEnabled(false);
        QCOMPARE(enabled.size(), 1);
        QVERIFY(!bench.bindings(bench.kestrel)->isEnabled());
        QCOMPARE(int(bench.sub.selectedKey().value<Id>()), int(Id::None));
        SignalLog log;
        log.watch(&bench.sub, QStringLiteral("sub"));
        bench.bindings(bench.kestrel)->setEnabled(true);
        QCOMPARE(enabled.size(), 2);
        QVERIFY(bench.model.enabled());
        QCOMPARE(log.take(), QStringList{});

        // In the macros mode the switch leaves the selection alone.
        bench.model.setMode(KeyBindingMode::Macros);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_A));
        bench.model.setEnabled(false);
        QCOMPARE(int(bench.sub.selectedKey().value<Id>()), int(Id::Key_A));
    }

    void germanTabs()
    {
        Bench bench;
        QVERIFY(bench.open());
        KeyBindingTest::Language language;
        bench.show(bench.kestrel);
        bench.model.modesModel()->setCurrentIndex(2);
        QVERIFY(language.set(QStringLiteral("de")));
        QCOMPARE(modeNames(*bench.model.modesModel()), (QStringList{"Neu belegen", "Fn-Layer", "Makros"}));
        QCOMPARE(bench.model.modesModel()->currentValue(), int(KeyBindingMode::Macros));
        QVERIFY(language.set(QStringLiteral("fr")));
        QCOMPARE(modeNames(*bench.model.modesModel()), (QStringList{"Remapper", "Couche Fn", "Macros"}));
    }

    // The selected key and the keys its standard-key editor lists are named
    // as the device's caps show them.
    void keyNamedByTheLayout_data()
    {
        using DeviceProtocol::DeviceLayout::VisualLayout;
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("z");
        QTest::addColumn<QString>("bracket");
        QTest::newRow("DE") << int(VisualLayout::DE) << "Y" << QString(QChar(0x00DC));
        QTest::newRow("FR") << int(VisualLayout::FR) << "W" << QString(QChar(0x00A8));
        QTest::newRow("NO") << int(VisualLayout::NO) << "Z" << QString(QChar(0x00C5));
        QTest::newRow("US") << int(VisualLayout::US) << "Z" << "[";
        QTest::newRow("UK") << int(VisualLayout::UK) << "Z" << "[";
    }
    void keyNamedByTheLayout()
    {
        QFETCH(int, layout);
        QFETCH(QString, z);
        QFETCH(QString, bracket);
        Bench bench;
        QVERIFY(bench.open());
        bench.show(bench.kestrel);
        bench.sub.setVisualLayout(layout);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_Z));
        QCOMPARE(bench.sub.selectedKeyName(), z);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_BracketLeft));
        QCOMPARE(bench.sub.selectedKeyName(), bracket);
        bench.sub.setSelectedFunction(BindingFunction::StandardKeys);
        const auto *keys = qobject_cast<Ui::ComboBoxModel *>(
            qvariant_cast<QAbstractListModel *>(bench.sub.functionModel()->property("keysListModel")));
        QVERIFY(keys);
        QStringList listed;
        for (const auto &entry : keys->dataList()) {
            if (entry.value == int(Id::Key_Z) || entry.value == int(Id::Key_BracketLeft))
                listed.append(entry.name.value_or(QString()));
        }
        // The list offers the letters and digits, not the bracket.
        QCOMPARE(listed, (QStringList{z}));
    }

    // The submodel's states and what each event emits, in order.
    void submodelStates()
    {
        Bench bench;
        QVERIFY(bench.open());
        bench.show(bench.kestrel);
        const auto profile = bench.bindings(bench.kestrel);
        const Binding mute{MediaBinding{MediaAction::Mute, {}}};
        profile->setBinding(BindingLayer::Common, Id::Key_B, mute);
        profile->setBinding(BindingLayer::Common, Id::Key_C, mute);
        SignalLog log;
        log.watch(&bench.sub, QStringLiteral("sub"));
        QSignalSpy written(profile.get(), &Profiles::IProfileSubproperty::changed);

        // A key without entry shows its default.
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_A));
        QCOMPARE(log.take(), (QStringList{"sub.selectedKeyChanged", "sub.selectedKeyNameChanged"}));
        QCOMPARE(bench.sub.selectedFunction(), BindingFunction::Default);
        QVERIFY(!bench.sub.functionModel());

        // Another function: an empty editor, nothing written until an edit.
        bench.sub.setSelectedFunction(BindingFunction::Media);
        QCOMPARE(log.take(), (QStringList{"sub.selectedFunctionChanged", "sub.functionModelChanged"}));
        QCOMPARE(written.size(), 0);
        pick(bench.sub.functionModel(), "actionsModel", int(MediaAction::Mute));
        QCOMPARE(log.take(), QStringList{});
        QCOMPARE(written.size(), 1);
        QCOMPARE(profile->binding(BindingLayer::Common, Id::Key_A), std::optional(mute));

        // The same binding on the next key keeps the editor.
        QPointer<QObject> editor = bench.sub.functionModel();
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_B));
        QCOMPARE(log.take(), (QStringList{"sub.selectedKeyChanged", "sub.selectedKeyNameChanged"}));
        QCOMPARE(bench.sub.functionModel(), editor.data());
        // Loading a key writes nothing back.
        QCOMPARE(written.size(), 1);

        // A key of another function: the old editor still exists while QML
        // lets go of it, and goes after.
        profile->setBinding(BindingLayer::Common, Id::Key_D, Binding{DisabledBinding{}});
        bool aliveDuringSignal = false;
        const auto seen = connect(&bench.sub, &KeyBindingSubmodel::functionModelChanged, this,
                                  [&] { aliveDuringSignal = !editor.isNull(); });
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_D));
        disconnect(seen);
        QCOMPARE(log.take(), (QStringList{"sub.selectedKeyChanged", "sub.selectedKeyNameChanged",
                                          "sub.selectedFunctionChanged", "sub.functionModelChanged"}));
        QVERIFY(aliveDuringSignal);
        QVERIFY(editor.isNull());

        // Default and Disable are written at once.
        bench.sub.setSelectedFunction(BindingFunction::Default);
        QVERIFY(!profile->binding(BindingLayer::Common, Id::Key_D));
        bench.sub.setSelectedFunction(BindingFunction::Disable);
        QCOMPARE(profile->binding(BindingLayer::Common, Id::Key_D), std::optional(Binding{DisabledBinding{}}));
        log.take();

        // An emptied standard key removes the entry; the tab keeps the key.
        bench.sub.setSelectedFunction(BindingFunction::StandardKeys);
        auto *keys = qvariant_cast<QAbstractListModel *>(bench.sub.functionModel()->property("keysListModel"));
        keys->setProperty("currentIndex", 3);
        QVERIFY(profile->binding(BindingLayer::Common, Id::Key_D));
        keys->setProperty("currentIndex", -1);
        QVERIFY(!profile->binding(BindingLayer::Common, Id::Key_D));
        QCOMPARE(int(bench.sub.selectedKey().value<Id>()), int(Id::Key_D));
        QCOMPARE(bench.sub.selectedFunction(), BindingFunction::StandardKeys);
        log.take();

        // Clearing removes the entry and the selection.
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_C));
        log.take();
        bench.sub.clearBinding();
        QVERIFY(!profile->binding(BindingLayer::Common, Id::Key_C));
        QCOMPARE(log.take(), (QStringList{"sub.selectedKeyChanged", "sub.selectedKeyNameChanged",
                                          "sub.selectedFunctionChanged", "sub.functionModelChanged"}));
        QVERIFY(bench.sub.selectedKeyName().isEmpty());
        QVERIFY(!bench.sub.functionModel());
        QVERIFY(offered(bench.sub).isEmpty());

        // The layout names the key; an undefined write changes nothing.
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_Y));
        bench.sub.setVisualLayout(0);
        log.take();
        bench.sub.setVisualLayout(1);
        QCOMPARE(bench.sub.selectedKeyName(), QStringLiteral("Z"));
        QCOMPARE(log.take(), QStringList{"sub.selectedKeyNameChanged"});
        bench.sub.setSelectedKey(QVariant());
        bench.sub.setSelectedKey(QVariant(QStringLiteral("no key")));
        QCOMPARE(log.take(), QStringList{});
        // QML writes the key's number.
        bench.sub.setSelectedKey(QVariant(int(Id::Key_A)));
        QCOMPARE(int(bench.sub.selectedKey().value<Id>()), int(Id::Key_A));

        // A replaced layer clears the selection; the reset restores the Fn
        // layer alone.
        profile->setBinding(BindingLayer::Fn1, Id::Key_A, mute);
        bench.model.setMode(KeyBindingMode::FnLayer);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_A));
        QCOMPARE(bench.sub.selectedFunction(), BindingFunction::Media);
        bench.sub.resetCurrentLayer();
        QVERIFY(!profile->binding(BindingLayer::Fn1, Id::Key_A));
        QVERIFY(profile->binding(BindingLayer::Common, Id::Key_A));
        QCOMPARE(int(bench.sub.selectedKey().value<Id>()), int(Id::None));
        bench.model.setMode(KeyBindingMode::Remap);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_A));
        profile->setBindings(BindingLayer::Fn1, {{Id::Key_Q, mute}});
        QCOMPARE(int(bench.sub.selectedKey().value<Id>()), int(Id::None));
    }

    // What the profile offers per key kind and mode.
    void offeredFunctions()
    {
        Bench bench;
        QVERIFY(bench.open());
        using F = BindingFunction::EnumType;
        const QList<F> keyboard{F::Default, F::StandardKeys, F::Media,   F::Mouse,     F::OpenFile, F::OpenFolder,
                                F::OpenBrowser, F::WindowsShortcuts, F::Profile, F::Backlight, F::Macros};
        bench.show(bench.kestrel);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_A));
        QCOMPARE(offered(bench.sub), keyboard + QList<F>{F::Disable});
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_DialRotateLeft));
        QCOMPARE(offered(bench.sub), (QList<F>{F::Default, F::Media, F::Backlight, F::Disable}));
        bench.model.setMode(KeyBindingMode::FnLayer);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_A));
        QCOMPARE(offered(bench.sub), keyboard);
        bench.model.setMode(KeyBindingMode::Macros);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_A));
        QVERIFY(offered(bench.sub).isEmpty());

        bench.show(bench.falcon);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_MouseLeftButton));
        QCOMPARE(offered(bench.sub), (QList<F>{F::Default, F::StandardKeys, F::Media, F::Mouse, F::WindowsShortcuts,
                                               F::Profile, F::Backlight, F::Macros, F::Disable}));
    }

    // The macro and profile functions follow their lists' rows.
    void macroAndProfileIndexes()
    {
        Bench bench;
        QVERIFY(bench.open());
        Tester macrosTester(bench.macroList.get(), qtTest);
        Tester profilesTester(bench.profilesList.get(), qtTest);
        QCOMPARE(bench.macroList->macroIndex(QUuid::createUuid()), -1);
        bench.show(bench.kestrel);
        const auto macros = bench.first->subproperty<Profiles::MacrosProperty>(bench.kestrel);
        for (int i = 0; i < 3; ++i)
            macros->createMacro();
        QCOMPARE(bench.macroList->rowCount(), 3);
        const QUuid third = macros->macroId(2);

        const auto macro = bench.factory->createModel(BindingFunction::Macros, Id::Key_A,
                                                      DeviceProtocol::DeviceLayout::VisualLayout::US);
        auto *macroModel = static_cast<MacroFunctionModel *>(macro.get());
        SignalLog log;
        log.watch(macroModel, QStringLiteral("macro"));
        macroModel->setBinding(Binding{MacroBinding{third}});
        QCOMPARE(log.take(), (QStringList{"macro.macroIdChanged", "macro.macroIndexChanged"}));
        QCOMPARE(macroModel->macroIndex(), 2);
        macros->moveMacro(2, 0);
        QCOMPARE(macroModel->macroIndex(), 0);
        macros->removeMacro(third);
        QCOMPARE(macroModel->macroIndex(), -1);
        QCOMPARE(macroModel->macroId(), third);
        QCOMPARE(log.take(), (QStringList{"macro.macroIndexChanged", "macro.macroIndexChanged"}));
        macroModel->setMacroId(macros->macroId(1));
        QCOMPARE(log.take(), (QStringList{"macro.macroIdChanged", "macro.macroIndexChanged", "macro.changed"}));
        // A device without macros has no rows.
        bench.macroList->setProfileController(nullptr);
        QCOMPARE(macroModel->macroIndex(), -1);
        QCOMPARE(log.take(), QStringList{"macro.macroIndexChanged"});

        // The profiles: First and Second in the stored order, then a new one
        // at the top.
        const auto profile = bench.factory->createModel(BindingFunction::Profile, Id::Key_A,
                                                        DeviceProtocol::DeviceLayout::VisualLayout::US);
        auto *profileModel = static_cast<ProfileFunctionModel *>(profile.get());
        QCOMPARE(bench.profilesList->rowCount(), 2);
        const int secondRow = bench.profilesList->profileIndex(bench.second->id());
        QVERIFY(secondRow >= 0);
        QCOMPARE(bench.profilesList->data(bench.profilesList->index(secondRow), Qt::DisplayRole).toString(),
                 QStringLiteral("Second"));
        QCOMPARE(bench.profilesList->profileIndex({}), -1);
        log.watch(profileModel, QStringLiteral("profile"));
        pick(profileModel, "actionsModel", int(ProfileAction::SelectSpecific));
        QCOMPARE(log.take(), QStringList{"profile.profilesVisibleChanged"});
        profileModel->setProfileId(bench.second->id());
        QCOMPARE(log.take(), (QStringList{"profile.profileIdChanged", "profile.profileIndexChanged", "profile.changed"}));
        QCOMPARE(profileModel->profileIndex(), secondRow);
        bench.profiles->createDefault();
        QCOMPARE(bench.profilesList->rowCount(), 3);
        QCOMPARE(profileModel->profileIndex(), secondRow + 1);
        bench.profiles->remove(bench.second->id());
        QCOMPARE(profileModel->profileIndex(), -1);
        QCOMPARE(profileModel->profileId(), bench.second->id());
        QCOMPARE(log.take(), (QStringList{"profile.profileIndexChanged", "profile.profileIndexChanged"}));
        pick(profileModel, "actionsModel", int(ProfileAction::SelectPrevious));
        QCOMPARE(log.take(), (QStringList{"profile.profileIdChanged", "profile.profilesVisibleChanged", "profile.changed"}));
        QCOMPARE(bindingText(profileModel->binding()), bindingText(Binding{ProfileBinding{ProfileAction::SelectPrevious, {}}}));
    }

    // Each function written as its view does, on a Kestrel key, a Fn-layer
    // key and a Falcon Arc button, read back from the emulated device.
    void endToEnd_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("key");
        QTest::addColumn<quint16>("code");
        QTest::addColumn<int>("function");
        // The device action's alternative; 0: the key holds none.
        QTest::addColumn<int>("action");
        const struct
        {
            const char *name;
            const char *device;
            KeyBindingModeEnum mode;
            Id key;
            quint16 code;
        } keys[] = {{"F2", "Kestrel", KeyBindingMode::Remap, Id::Key_F2, KestrelF2},
                    {"Fn Escape", "Kestrel", KeyBindingMode::FnLayer, Id::Key_Escape, quint16(KestrelEscape | Fn1)},
                    {"Forward", "Falcon Arc", KeyBindingMode::Remap, Id::Key_MouseForward, FalconForward}};
        const struct
        {
            BindingFunctionEnum function;
            int action;
            bool keyboardOnly;
        } functions[] = {{BindingFunction::StandardKeys, 2, false}, {BindingFunction::Media, 3, false},
                         {BindingFunction::Mouse, 4, false},        {BindingFunction::OpenFolder, 5, true},
                         {BindingFunction::OpenFile, 6, true},      {BindingFunction::OpenBrowser, 7, true},
                         {BindingFunction::WindowsShortcuts, 8, false}, {BindingFunction::Profile, 9, false},
                         {BindingFunction::Backlight, 10, false},   {BindingFunction::Macros, 11, false},
                         {BindingFunction::Disable, 1, false},      {BindingFunction::Default, 0, false}};
        for (const auto &k : keys) {
            for (const auto &f : functions) {
                if (f.keyboardOnly && DeviceKey::isMouseKey(k.key))
                    continue;
                if (f.function == BindingFunction::Disable && k.mode == KeyBindingMode::FnLayer)
                    continue;
                QTest::addRow("%s %s", k.name, QMetaEnum::fromType<BindingFunctionEnum>().valueToKey(f.function))
                        << QString::fromLatin1(k.device) << int(k.mode) << int(k.key) << k.code << int(f.function)
                        << f.action;
            }
        }
    }
    void endToEnd()
    {
        QFETCH(QString, device);
        QFETCH(int, mode);
        QFETCH(int, key);
        QFETCH(quint16, code);
        QFETCH(int, function);
        QFETCH(int, action);
        // One bench for all rows: each row edits the key the last one left.
        if (!m_endToEnd) {
            m_endToEnd = std::make_unique<Bench>();
            QVERIFY(m_endToEnd->open());
        }
        Bench *bench = m_endToEnd.get();
        const DeviceControllerPtr dev = device == QLatin1String("Kestrel") ? bench->kestrel : bench->falcon;
        const auto macros = bench->first->subproperty<Profiles::MacrosProperty>(dev);
        if (macros->macrosCount() == 0) {
            macros->createMacro();
            macros->setMacroEvents(macros->macroId(0), {});
        }
        bench->show(dev);
        bench->model.setMode(KeyBindingModeEnum(mode));
        bench->sub.setSelectedKey(QVariant::fromValue(Id(key)));
        // From another function first, so that choosing this one is an edit.
        bench->sub.setSelectedFunction(BindingFunction::Disable == function ? BindingFunction::Default
                                                                            : BindingFunction::Default);
        bench->sub.setSelectedFunction(BindingFunctionEnum(function));
        QObject *view = bench->sub.functionModel();
        switch (BindingFunctionEnum(function)) {
        case BindingFunction::StandardKeys:
            qvariant_cast<QAbstractListModel *>(view->property("keysListModel"))->setProperty("currentIndex", 12);
            break;
        case BindingFunction::Media:
            pick(view, "actionsModel", int(MediaAction::Mute));
            break;
        case BindingFunction::Mouse:
            pick(view, "actionsModel", int(MouseAction::RightBtn));
            break;
        case BindingFunction::OpenFolder:
            view->setProperty("link", QStringLiteral("/tmp"));
            break;
        case BindingFunction::OpenFile:
            view->setProperty("link", QStringLiteral("/usr/bin/true"));
            break;
        case BindingFunction::OpenBrowser:
            view->setProperty("link", QStringLiteral("https://example.org/"));
            break;
        case BindingFunction::WindowsShortcuts:
            pick(view, "actionsModel", int(WindowsShortcutAction::Calculator));
            break;
        case BindingFunction::Profile:
            pick(view, "actionsModel", int(ProfileAction::SelectNext));
            break;
        case BindingFunction::Backlight:
            pick(view, "actionsModel", int(BacklightAction::NextEffect));
            break;
        case BindingFunction::Macros:
            view->setProperty("macroId", macros->macroId(0));
            break;
        default:
            QVERIFY(!view);
        }
        const auto layer = mode == KeyBindingMode::FnLayer ? BindingLayer::Fn1 : BindingLayer::Common;
        QCOMPARE(bench->bindings(dev)->binding(layer, Id(key)).has_value(), function != BindingFunction::Default);
        QVERIFY2(waitUntil(
                         [&] {
                             const auto held = bench->held(dev);
                             return action == 0 ? !held.contains(code)
                                                : held.contains(code) && int(held.value(code).index()) == action;
                         },
                         10000),
                 qPrintable(bench->held(dev).value(code).toString()));
    }

    // The device goes while a key is edited: the screen lets go of it as
    // the core model makes it, and later writes only warn.
    void unplugMidEdit()
    {
        Bench bench;
        QVERIFY(bench.open());
        connect(&bench.list(), &DevicesList::devicePreRemoved, this, [&] { bench.show(nullptr); });
        bench.show(bench.kestrel);
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_A));
        bench.sub.setSelectedFunction(BindingFunction::Media);
        QPointer<QObject> editor = bench.sub.functionModel();
        bench.unplug();
        QVERIFY(editor.isNull());
        QCOMPARE(int(bench.sub.selectedKey().value<Id>()), int(Id::None));
        QTest::ignoreMessage(QtWarningMsg, "Cannot choose a function without key bindings of the device");
        bench.sub.setSelectedFunction(BindingFunction::Disable);
        QTest::ignoreMessage(QtWarningMsg, "Cannot clear a binding without key bindings of the device");
        bench.sub.clearBinding();
        QTest::ignoreMessage(QtWarningMsg, "Cannot reset the layer without key bindings of the device");
        bench.sub.resetCurrentLayer();
        bench.sub.setSelectedKey(QVariant::fromValue(Id::Key_B));
        QCOMPARE(bench.sub.selectedFunction(), BindingFunction::Default);
        QVERIFY(offered(bench.sub).isEmpty());
    }
};

QTEST_MAIN(TestKeyBindingModels)
#include "tst_keybinding_models.moc"
