// The function models, the standard-key lists, the functions list and the
// factory's choice of model and actions, each alone: what an edit emits and
// whether it commits (`changed`), what loading a binding leaves out, and the
// lists' item-model contract.

#include "KeyBindingTestSupport.h"

#include "devices/abstraction/BindingTypes.h"
#include "keys/ids/RemapKeys.h"
#include "ui/keybinding/BacklightFunctionModel.h"
#include "ui/keybinding/FunctionModelsFactory.h"
#include "ui/keybinding/KeyBindingFunctionsListModel.h"
#include "ui/keybinding/KeyBindingUtils.h"
#include "ui/keybinding/LinkFunctionModels.h"
#include "ui/keybinding/MediaFunctionModel.h"
#include "ui/keybinding/MouseFunctionModel.h"
#include "ui/keybinding/OsCommandFunctionModel.h"
#include "ui/keybinding/StandardKeyLists.h"
#include "ui/keybinding/StandardKeysFunctionModel.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Ui::KeyBinding;
using namespace DeviceProtocol::Bindings;
using DeviceKey::Id;
using DeviceProtocol::DeviceLayout::VisualLayout;
using KeyBindingTest::FakeAudioOutputs;
using KeyBindingTest::SignalLog;

namespace {

Ui::ComboBoxModel &grid(QAbstractListModel *model)
{
    return *qobject_cast<Ui::ComboBoxModel *>(model);
}

QList<int> values(QAbstractListModel *model)
{
    QList<int> result;
    for (const auto &entry : grid(model).dataList())
        result.append(entry.value);
    return result;
}

QStringList names(QAbstractListModel *model)
{
    QStringList result;
    for (const auto &entry : grid(model).dataList())
        result.append(entry.name.value_or(QString()));
    return result;
}

void pick(QAbstractListModel *model, int value)
{
    const QList<int> all = values(model);
    grid(model).setCurrentIndex(int(all.indexOf(value)));
}

std::unique_ptr<AbstractFunctionModel> make(BindingFunctionEnum function, Id key = Id::Key_A,
                                            VisualLayout layout = VisualLayout::US)
{
    const FunctionModelsFactory factory({}, {}, [] { return std::make_unique<FakeAudioOutputs>(); });
    return factory.createModel(function, key, layout);
}

template <typename T>
std::unique_ptr<T> makeAs(BindingFunctionEnum function, Id key = Id::Key_A, VisualLayout layout = VisualLayout::US)
{
    return std::unique_ptr<T>(static_cast<T *>(make(function, key, layout).release()));
}

} // namespace

class TestKeyBindingFunctions : public QObject
{
    Q_OBJECT

private slots:
    void modifierList()
    {
        ModifiersKeyListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &ModifiersKeyListModel::modifiersKeysChanged);
        QSignalSpy rows(&model, &QAbstractItemModel::dataChanged);
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(model.data(model.index(5), ModifiersKeyListModel::NameRole).toString(), QStringLiteral("R Alt"));

        // L Ctrl, then R Alt, then L Ctrl off again.
        model.setData(model.index(2), true, ModifiersKeyListModel::IsSelectedRole);
        QCOMPARE(model.modifiers(), 4);
        model.setData(model.index(5), true, ModifiersKeyListModel::IsSelectedRole);
        QCOMPARE(model.modifiers(), 36);
        model.setData(model.index(2), false, ModifiersKeyListModel::IsSelectedRole);
        model.setData(model.index(5), false, ModifiersKeyListModel::IsSelectedRole);
        QCOMPARE(model.modifiers(), 0);
        QCOMPARE(changed.size(), 4);
        QCOMPARE(rows.size(), 0);

        model.setModifiers(0);
        QCOMPARE(changed.size(), 4);
        model.setModifiers(5);
        QCOMPARE(changed.size(), 5);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(rows.at(1).at(0).toModelIndex().row(), 2);
        QVERIFY(model.data(model.index(2), ModifiersKeyListModel::IsSelectedRole).toBool());
    }

    void fKeyList()
    {
        FKeyListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 24);
        QCOMPARE(model.data(model.index(23), FKeyListModel::NameRole).toString(), QStringLiteral("F24"));
        QSignalSpy selected(&model, &FKeyListModel::selectedKeyChanged);
        QSignalSpy rows(&model, &QAbstractItemModel::dataChanged);

        model.setData(model.index(2), true, FKeyListModel::IsSelectedRole);
        QCOMPARE(model.selectedKey(), int(Id::Key_F3));
        // A radio button stays on when written off.
        model.setData(model.index(2), false, FKeyListModel::IsSelectedRole);
        QCOMPARE(model.selectedKey(), int(Id::Key_F3));
        QCOMPARE(selected.size(), 1);
        rows.clear();
        model.setData(model.index(4), true, FKeyListModel::IsSelectedRole);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(selected.size(), 2);
        rows.clear();
        model.setSelectedKey(int(Id::None));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toModelIndex().row(), 4);
    }

    void symbolList()
    {
        SpecialSymbolsList model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 122);
        QCOMPARE(model.data(model.index(34), SpecialSymbolsList::SymbolRole).value<QChar>(), QChar(u'#'));
        QCOMPARE(model.data(model.index(34), SpecialSymbolsList::DescriptionRole).toString(), QStringLiteral("Hashtag"));
        QCOMPARE(model.data(model.index(63), SpecialSymbolsList::SymbolRole).value<QChar>(), QChar(0x2421));
        QSet<QChar> seen;
        for (const auto &symbol : SpecialSymbolsList::symbols())
            seen.insert(symbol.symbol);
        QCOMPARE(seen.size(), 122);

        QSignalSpy index(&model, &SpecialSymbolsList::currentIndexChanged);
        QSignalSpy done(&model, &SpecialSymbolsList::currentSymbolSettingDone);
        model.setCurrentIndex(64);
        QCOMPARE(model.currentSymbol(), QChar(0x20AC));
        model.setCurrentIndex(64);
        QCOMPARE(index.size(), 1);
        QCOMPARE(done.size(), 1);
        model.setCurrentSymbol(QChar(u'a'));
        QCOMPARE(model.currentIndex(), -1);
        QVERIFY(model.currentSymbol().isNull());
        QCOMPARE(index.size(), 2);
        QCOMPARE(done.size(), 1);
    }

    void functionsList()
    {
        KeyBindingFunctionsListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
        model.setFunctions({});
        model.retranslate();
        QCOMPARE(reset.size(), 0);
        QCOMPARE(data.size(), 0);

        const QList<BindingFunctionEnum> list{BindingFunction::Default, BindingFunction::Media, BindingFunction::Disable};
        model.setFunctions(list);
        model.setFunctions(list);
        QCOMPARE(reset.size(), 1);
        model.setFunctions({BindingFunction::Media, BindingFunction::Default, BindingFunction::Disable});
        QCOMPARE(reset.size(), 2);
        const QVariant code = model.data(model.index(0), KeyBindingFunctionsListModel::CodeRole);
        QCOMPARE(code.metaType(), QMetaType::fromType<BindingFunctionEnum>());
        QCOMPARE(QString::fromLatin1(code.metaType().name()), QStringLiteral("Ui::KeyBinding::BindingFunction::EnumType"));
        QCOMPARE(model.data(model.index(0), KeyBindingFunctionsListModel::NameRole).toString(), QStringLiteral("Media"));
        QCOMPARE(model.data(model.index(2), KeyBindingFunctionsListModel::IconSourceRole).toUrl(),
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/types/disabled.svg")));
        model.retranslate();
        QCOMPARE(data.size(), 1);
        QCOMPARE(data.at(0).at(1).toModelIndex().row(), 2);
        QCOMPARE(data.at(0).at(2).value<QList<int>>(), QList<int>{KeyBindingFunctionsListModel::NameRole});
    }

    void layersAndModes()
    {
        QCOMPARE(layersToModes({BindingLayer::Fn1, BindingLayer::Common}),
                 (QList<KeyBindingModeEnum>{KeyBindingMode::FnLayer, KeyBindingMode::Remap}));
        QVERIFY(layersToModes({}).isEmpty());
        QVERIFY(!modeToLayer(KeyBindingMode::Macros));
        QCOMPARE(modeToLayer(KeyBindingMode::Remap), std::optional(BindingLayer::Common));
        QCOMPARE(toUiFunctions({DeviceProtocol::Bindings::BindingFunction::Default,
                                DeviceProtocol::Bindings::BindingFunction::Backlight,
                                DeviceProtocol::Bindings::BindingFunction::Disable}),
                 (QList<BindingFunctionEnum>{BindingFunction::Default, BindingFunction::Backlight,
                                             BindingFunction::Disable}));
    }

    // Which model the factory makes, and its view.
    void factoryModels_data()
    {
        QTest::addColumn<BindingFunctionEnum>("function");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("view");
        const auto row = [](BindingFunctionEnum f, const char *cls, const char *view) {
            QTest::newRow(cls) << f << QString::fromLatin1(cls) << QString::fromLatin1(view);
        };
        row(BindingFunction::StandardKeys, "Ui::KeyBinding::StandardKeysFunctionModel", "StandardKeysFunctionView");
        row(BindingFunction::Media, "Ui::KeyBinding::MediaFunctionModel", "MediaFunctionView");
        row(BindingFunction::Mouse, "Ui::KeyBinding::MouseFunctionModel", "MouseFunctionView");
        row(BindingFunction::OpenFile, "Ui::KeyBinding::OpenFileFunctionModel", "OpenLinkFunctionView");
        row(BindingFunction::OpenFolder, "Ui::KeyBinding::OpenFolderFunctionModel", "OpenLinkFunctionView");
        row(BindingFunction::OpenBrowser, "Ui::KeyBinding::OpenBrowserFunctionModel", "OpenLinkFunctionView");
        row(BindingFunction::WindowsShortcuts, "Ui::KeyBinding::OsCommandFunctionModel", "OsCommandsFunctionView");
        row(BindingFunction::Backlight, "Ui::KeyBinding::BacklightFunctionModel", "BacklightFunctionView");
    }
    void factoryModels()
    {
        QFETCH(BindingFunctionEnum, function);
        QFETCH(QString, className);
        QFETCH(QString, view);
        const auto model = make(function);
        QVERIFY(model);
        QCOMPARE(QString::fromLatin1(model->metaObject()->className()), className);
        QCOMPARE(model->function(), function);
        QCOMPARE(model->componentUrl(),
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/KeyBinding/qml/functions/%1.qml").arg(view)));
        QVERIFY(!make(BindingFunction::Default));
        QVERIFY(!make(BindingFunction::Disable));
    }

    // The actions offered depend on the key's kind.
    void actionsByKeyKind()
    {
        const auto media = [](Id key) { return values(makeAs<MediaFunctionModel>(BindingFunction::Media, key)->actionsModel()); };
        QCOMPARE(media(Id::Key_DialRotateLeft), (QList<int>{1, 2}));
        QCOMPARE(media(Id::Key_MouseForward), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(media(Id::Key_A), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(names(makeAs<MediaFunctionModel>(BindingFunction::Media)->actionsModel()).last(),
                 QStringLiteral("Select Audio Output Device"));

        const auto backlight = [](Id key) {
            return values(makeAs<BacklightFunctionModel>(BindingFunction::Backlight, key)->actionsModel());
        };
        QCOMPARE(backlight(Id::Key_DialRotateRight), (QList<int>{3, 4}));
        QCOMPARE(backlight(Id::Key_MouseLeftButton), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(values(makeAs<BacklightFunctionModel>(BindingFunction::Backlight)->effectsModel()),
                 (QList<int>{1, 2, 3, 4, 5, 6}));

        const auto shortcuts = [](Id key) {
            return values(makeAs<OsCommandFunctionModel>(BindingFunction::WindowsShortcuts, key)->actionsModel());
        };
        QCOMPARE(shortcuts(Id::Key_MouseLeftButton),
                 (QList<int>{1, 2, 3, 4, 5, 6, 8, 12, 13, 14, 15, 16, 17, 19, 18, 20, 21}));
        const QList<int> keyboard = shortcuts(Id::Key_DialRotateLeft);
        QCOMPARE(keyboard.size(), 21);
        QCOMPARE(keyboard.mid(15), (QList<int>{16, 17, 19, 18, 20, 21}));
        QCOMPARE(names(makeAs<OsCommandFunctionModel>(BindingFunction::WindowsShortcuts)->actionsModel()).mid(16),
                 (QStringList{"Copy", "Cut", "Paste", "Browser", "Mail"}));
    }

    // Loading a binding emits no `changed` and selects what it holds.
    void loadingCommitsNothing_data()
    {
        QTest::addColumn<BindingFunctionEnum>("function");
        QTest::addColumn<Binding>("binding");
        QTest::newRow("F5 with Ctrl") << BindingFunction::StandardKeys << Binding{StandardKeyBinding{Id::Key_F5, Modifiers::fromInt(4)}};
        QTest::newRow("euro") << BindingFunction::StandardKeys << Binding{SpecialKeyBinding{QChar(0x20AC)}};
        QTest::newRow("specific sound") << BindingFunction::Media << Binding{MediaBinding{MediaAction::SpecificSound, "sink"}};
        QTest::newRow("scroll left") << BindingFunction::Mouse << Binding{MouseScrollBinding{MouseScrollAction::ScrollLeft}};
        QTest::newRow("url") << BindingFunction::OpenBrowser << Binding{OpenBrowserBinding{QStringLiteral("x y; rm -rf")}};
        QTest::newRow("cut") << BindingFunction::WindowsShortcuts << Binding{WindowsShortcutBinding{WindowsShortcutAction::Cut}};
        QTest::newRow("reactive") << BindingFunction::Backlight
                                  << Binding{BacklightBinding{BacklightAction::SelectEffect, BacklightEffect::Reactive}};
    }
    void loadingCommitsNothing()
    {
        QFETCH(BindingFunctionEnum, function);
        QFETCH(Binding, binding);
        const auto model = make(function);
        QSignalSpy changed(model.get(), &AbstractFunctionModel::changed);
        model->setBinding(binding);
        QCOMPARE(changed.size(), 0);
        const Binding expected = function == BindingFunction::StandardKeys && std::holds_alternative<StandardKeyBinding>(binding.impl)
                ? Binding{StandardKeyBinding{Id::Key_F5, {}}} // an F key drops its modifiers
                : binding;
        QCOMPARE(bindingText(model->binding()), bindingText(expected));
        QVERIFY(!model->isEmpty());
    }

    // Every list a function model hands to QML keeps the item-model
    // contract through loading, edits and a change of language.
    void everyListPassesTheTester_data() { loadingCommitsNothing_data(); }
    void everyListPassesTheTester()
    {
        QFETCH(BindingFunctionEnum, function);
        QFETCH(Binding, binding);
        const auto model = make(function);
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
        const QMetaObject *meta = model->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            if (auto *list = qvariant_cast<QAbstractListModel *>(meta->property(i).read(model.get())))
                testers.push_back(std::make_unique<QAbstractItemModelTester>(list, QAbstractItemModelTester::FailureReportingMode::QtTest));
        }
        QCOMPARE(testers.empty(), function == BindingFunction::OpenBrowser);
        model->setBinding(binding);
        model->retranslate();
        if (auto *actions = qvariant_cast<QAbstractListModel *>(model->property("actionsModel")))
            actions->setProperty("currentIndex", 0);
    }

    void standardKeys()
    {
        StandardKeysFunctionModel model(VisualLayout::US);
        SignalLog log;
        log.watch(&model, QStringLiteral("m"));
        auto &keys = grid(model.keysListModel());
        auto &mods = *static_cast<ModifiersKeyListModel *>(model.modifiersListModel());
        auto &fkeys = *static_cast<FKeyListModel *>(model.fKeysListModel());
        QVERIFY(model.isEmpty());
        QCOMPARE(keys.rowCount(), 65);
        QCOMPARE(bindingText(model.binding()), bindingText(Binding{StandardKeyBinding{}}));
        model.setBinding(Binding{});
        log.take();

        // Modifiers before a key make no binding.
        mods.setData(mods.index(2), true, ModifiersKeyListModel::IsSelectedRole);
        QCOMPARE(log.take(), QStringList{});
        keys.setCurrentIndex(int(DeviceKey::remapKeys().indexOf(Id::Key_C)));
        QCOMPARE(log.take(), (QStringList{"m.changed", "m.modifiersVisibleChanged"}));
        mods.setData(mods.index(0), true, ModifiersKeyListModel::IsSelectedRole);
        QCOMPARE(log.take(), QStringList{"m.changed"});
        QCOMPARE(bindingText(model.binding()), bindingText(Binding{StandardKeyBinding{Id::Key_C, Modifiers::fromInt(5)}}));

        // A modifier key: committed with the modifiers, then again without.
        keys.setCurrentIndex(int(DeviceKey::remapKeys().indexOf(Id::Key_RightAlt)));
        QCOMPARE(log.take(), (QStringList{"m.changed", "m.changed", "m.modifiersVisibleChanged"}));
        QCOMPARE(mods.modifiers(), 0);

        // Tabs switch without committing; F3 shows again on return.
        model.setKeyType(StandardKeyType::FKeys);
        fkeys.setData(fkeys.index(2), true, FKeyListModel::IsSelectedRole);
        QCOMPARE(log.take(), (QStringList{"m.keyTypeChanged", "m.changed"}));
        fkeys.setData(fkeys.index(2), true, FKeyListModel::IsSelectedRole);
        model.setKeyType(StandardKeyType::Default);
        QCOMPARE(keys.currentIndex(), -1);
        model.setKeyType(StandardKeyType::FKeys);
        QCOMPARE(log.take(), (QStringList{"m.keyTypeChanged", "m.keyTypeChanged"}));
        QCOMPARE(fkeys.selectedKey(), int(Id::Key_F3));
        QCOMPARE(bindingText(model.binding()), bindingText(Binding{StandardKeyBinding{Id::Key_F3, {}}}));

        // The program's own list changes reach no slot.
        model.setBinding(Binding{StandardKeyBinding{Id::Key_Q, Modifiers::fromInt(2)}});
        QCOMPARE(log.take(), (QStringList{"m.keyTypeChanged", "m.modifiersVisibleChanged"}));
        QCOMPARE(mods.modifiers(), 2);

        // Emptying the key leaves nothing to bind.
        keys.setCurrentIndex(-1);
        QVERIFY(model.isEmpty());
        QCOMPARE(log.take(), (QStringList{"m.changed", "m.modifiersVisibleChanged"}));
    }

    // The factory's standard keys list names each key as the device's caps
    // show it, and still binds the key itself.
    void standardKeysNamedByTheLayout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("z");
        QTest::addColumn<QString>("q");
        QTest::newRow("DE") << int(VisualLayout::DE) << "Z" << "Y" << "Q";
        QTest::newRow("FR") << int(VisualLayout::FR) << "Y" << "W" << "A";
        QTest::newRow("NO") << int(VisualLayout::NO) << "Y" << "Z" << "Q";
        QTest::newRow("US") << int(VisualLayout::US) << "Y" << "Z" << "Q";
        QTest::newRow("UK") << int(VisualLayout::UK) << "Y" << "Z" << "Q";
    }
    void standardKeysNamedByTheLayout()
    {
        QFETCH(int, layout);
        QFETCH(QString, y);
        QFETCH(QString, z);
        QFETCH(QString, q);
        const auto model = makeAs<StandardKeysFunctionModel>(BindingFunction::StandardKeys, Id::Key_A, VisualLayout(layout));
        auto &keys = grid(model->keysListModel());
        const QList<Ui::ComboBoxModel::Data> entries = keys.dataList();
        // Name and description of the key's entry.
        const auto texts = [&](Id key) {
            const auto entry =
                std::find_if(entries.cbegin(), entries.cend(), [&](const auto &e) { return e.value == int(key); });
            return entry == entries.cend()
                ? QStringList{}
                : QStringList{entry->name.value_or(QString()), entry->description.value_or(QString())};
        };
        QCOMPARE(texts(Id::Key_Y), (QStringList{y, y}));
        QCOMPARE(texts(Id::Key_Z), (QStringList{z, z}));
        QCOMPARE(texts(Id::Key_Q), (QStringList{q, q}));
        QCOMPARE(texts(Id::Key_CapsLock), (QStringList{"CAPS", "Caps Lock"}));
        // Loaded as the submodel loads it, then picked.
        model->setBinding(Binding{});
        keys.setCurrentIndex(int(DeviceKey::remapKeys().indexOf(Id::Key_Z)));
        QCOMPARE(bindingText(model->binding()), bindingText(Binding{StandardKeyBinding{Id::Key_Z, {}}}));
    }

    void standardKeysLoadsOddBindings()
    {
        StandardKeysFunctionModel model(VisualLayout::US);
        // A modifier key with modifiers: the modifiers go, once.
        QSignalSpy changed(&model, &AbstractFunctionModel::changed);
        model.setBinding(Binding{StandardKeyBinding{Id::Key_LeftShift, Modifiers::fromInt(4)}});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(bindingText(model.binding()), bindingText(Binding{StandardKeyBinding{Id::Key_LeftShift, {}}}));
        // A character outside the table and a key outside the list load as they are.
        StandardKeysFunctionModel special(VisualLayout::US);
        special.setBinding(Binding{SpecialKeyBinding{QChar(u'a')}});
        QCOMPARE(special.keyType(), StandardKeyType::Special);
        QCOMPARE(bindingText(special.binding()), bindingText(Binding{SpecialKeyBinding{QChar(u'a')}}));
        StandardKeysFunctionModel numpad(VisualLayout::US);
        numpad.setBinding(Binding{StandardKeyBinding{Id::Key_Numpad1, {}}});
        QVERIFY(numpad.modifiersVisible());
        QCOMPARE(grid(numpad.keysListModel()).currentIndex(), -1);
        StandardKeysFunctionModel other(VisualLayout::US);
        other.setBinding(Binding{MediaBinding{MediaAction::Mute, {}}});
        QVERIFY(other.isEmpty());
    }

    void mouse()
    {
        MouseFunctionModel model;
        auto *params = model.buttonParamsModel();
        QAbstractItemModelTester tester(params, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester actions(model.actionsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        SignalLog log;
        log.watch(&model, QStringLiteral("m"));
        QCOMPARE(grid(model.actionsModel()).currentIndex(), -1);
        QCOMPARE(params->rowCount(), 4);

        pick(model.actionsModel(), MouseAction::RightBtn);
        QCOMPARE(log.take(), (QStringList{"m.buttonParamsVisibleChanged", "m.changed"}));
        pick(model.actionsModel(), MouseAction::MiddleBtn);
        QCOMPARE(log.take(), QStringList{"m.changed"});
        params->setCurrentIndex(3);
        params->setAutoFireRate(25);
        QCOMPARE(log.take(), (QStringList{"m.changed", "m.changed"}));
        QCOMPARE(bindingText(model.binding()),
                 bindingText(Binding{MouseButtonBinding{MouseButtonAction::MiddleBtn, false, false, 25}}));
        params->setAutoFireRate(0);
        QCOMPARE(params->autoFireRate(), 1);
        params->setAutoFireRate(51);
        QCOMPARE(params->autoFireRate(), 50);
        log.take();
        // A row that is no option, from QML, changes nothing.
        params->setCurrentIndex(4);
        params->setCurrentIndex(-1);
        QCOMPARE(params->currentIndex(), 3);
        QCOMPARE(log.take(), QStringList{});

        pick(model.actionsModel(), MouseAction::ScrollDown);
        QCOMPARE(bindingText(model.binding()), bindingText(Binding{MouseScrollBinding{MouseScrollAction::ScrollDown}}));
        QVERIFY(!model.buttonParamsVisible());
        pick(model.actionsModel(), MouseAction::Forward);
        QCOMPARE(bindingText(model.binding()),
                 bindingText(Binding{MouseButtonBinding{MouseButtonAction::Forward, false, false, 50}}));

        MouseFunctionModel loaded;
        loaded.setBinding(Binding{MouseButtonBinding{MouseButtonAction::Forward, true, true, 0}});
        QCOMPARE(loaded.buttonParamsModel()->currentIndex(), 2);
        loaded.setBinding(Binding{MouseButtonBinding{MouseButtonAction::LeftBtn, false, true, 10}});
        QCOMPARE(loaded.buttonParamsModel()->currentIndex(), 3);
        QVERIFY(loaded.buttonParamsModel()->isAutoFire());
        QCOMPARE(loaded.buttonParamsModel()->autoFireRate(), 10);
    }

    // The audio outputs follow the source; the mend of choosing the stored
    // output again.
    void media()
    {
        auto source = std::make_unique<FakeAudioOutputs>();
        FakeAudioOutputs *outputs = source.get();
        outputs->list = {{"alsa_output.pci.analog", QStringLiteral("Speakers")}, {"bluez_sink.1", QStringLiteral("Headset")}};
        MediaFunctionModel model(QList<MediaAction>{MediaAction::Mute, MediaAction::SpecificSound}, std::move(source));
        QAbstractItemModel *audio = model.audioOutputsModel();
        QAbstractItemModelTester tester(audio, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(audio->rowCount(), 2);
        QCOMPARE(audio->data(audio->index(1, 0), AvailableAudioOutListModel::IdRole).toByteArray(), QByteArray("bluez_sink.1"));
        QCOMPARE(audio->data(audio->index(1, 0), AvailableAudioOutListModel::NameRole).toString(), QStringLiteral("Headset"));
        QVERIFY(!audio->data(audio->index(2, 0), AvailableAudioOutListModel::NameRole).isValid());
        QSignalSpy reset(audio, &QAbstractItemModel::modelReset);
        outputs->set({{"alsa_output.pci.analog", QStringLiteral("Speakers")}});
        QCOMPARE(reset.size(), 1);
        QCOMPARE(audio->rowCount(), 1);

        SignalLog log;
        log.watch(&model, QStringLiteral("m"));
        pick(model.actionsModel(), int(MediaAction::SpecificSound));
        QCOMPARE(log.take(), QStringList{"m.audioOutputVisibleChanged"});
        model.setAudioOutput("alsa_output.pci.analog");
        QCOMPARE(log.take(), (QStringList{"m.audioOutputChanged", "m.changed"}));
        pick(model.actionsModel(), int(MediaAction::Mute));
        QCOMPARE(log.take(), (QStringList{"m.audioOutputVisibleChanged", "m.changed"}));
        QCOMPARE(bindingText(model.binding()), bindingText(Binding{MediaBinding{MediaAction::Mute, {}}}));
        QCOMPARE(model.audioOutput(), QByteArray("alsa_output.pci.analog"));
        // Back to SpecificSound: choosing the output still stored commits it.
        pick(model.actionsModel(), int(MediaAction::SpecificSound));
        model.setAudioOutput("alsa_output.pci.analog");
        QCOMPARE(log.take(), (QStringList{"m.audioOutputVisibleChanged", "m.changed"}));
        QCOMPARE(bindingText(model.binding()),
                 bindingText(Binding{MediaBinding{MediaAction::SpecificSound, "alsa_output.pci.analog"}}));
        pick(model.actionsModel(), int(MediaAction::SpecificSound));
        QCOMPARE(log.take(), QStringList{});

        outputs->set({});
        QCOMPARE(audio->rowCount(), 0);
    }

    // This machine's outputs, maybe none: listed without an error.
    void mediaOverTheSystem()
    {
        MediaFunctionModel model(QList<MediaAction>{MediaAction::SpecificSound});
        QAbstractItemModelTester tester(model.audioOutputsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto system = makeSystemAudioOutputsSource();
        QCOMPARE(model.audioOutputsModel()->rowCount(), system->outputs().size());
        for (int row = 0; row < model.audioOutputsModel()->rowCount(); ++row)
            QVERIFY(!model.audioOutputsModel()->data(model.audioOutputsModel()->index(row, 0), AvailableAudioOutListModel::IdRole)
                             .toByteArray()
                             .isEmpty());
    }

    void links()
    {
        OpenBrowserFunctionModel model;
        QSignalSpy link(&model, &LinkFunctionModel::linkChanged);
        QSignalSpy changed(&model, &AbstractFunctionModel::changed);
        QCOMPARE(bindingText(model.binding()), bindingText(Binding{OpenBrowserBinding{}}));
        // Stored as given, whatever it is.
        const QString text = QStringLiteral("  file:///etc/passwd; echo hi ");
        model.setLink(text);
        model.setLink(text);
        model.setLink(text.toUpper());
        QCOMPARE(link.size(), 2);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(model.link(), text.toUpper());
        model.setBinding(Binding{OpenBrowserBinding{text.toUpper()}});
        model.setBinding(Binding{OpenBrowserBinding{text}});
        QCOMPARE(link.size(), 3);
        QCOMPARE(changed.size(), 2);
        model.setLink({});
        QCOMPARE(bindingText(model.binding()), bindingText(Binding{OpenBrowserBinding{QString()}}));
        QCOMPARE(OpenFileFunctionModel().componentUrl(), OpenFolderFunctionModel().componentUrl());
        QCOMPARE(bindingText(OpenFolderFunctionModel().binding()), bindingText(Binding{OpenFolderBinding{}}));
    }

    void backlight()
    {
        auto model = makeAs<BacklightFunctionModel>(BindingFunction::Backlight);
        SignalLog log;
        log.watch(model.get(), QStringLiteral("m"));
        pick(model->actionsModel(), int(BacklightAction::SelectEffect));
        QCOMPARE(log.take(), QStringList{"m.effectsVisibleChanged"});
        QCOMPARE(grid(model->effectsModel()).currentIndex(), -1);
        pick(model->effectsModel(), int(BacklightEffect::Tornado));
        QCOMPARE(log.take(), QStringList{"m.changed"});
        QCOMPARE(bindingText(model->binding()),
                 bindingText(Binding{BacklightBinding{BacklightAction::SelectEffect, BacklightEffect::Tornado}}));
        pick(model->effectsModel(), int(BacklightEffect::Tornado));
        pick(model->actionsModel(), int(BacklightAction::NextEffect));
        QCOMPARE(log.take(), (QStringList{"m.effectsVisibleChanged", "m.changed"}));
        QCOMPARE(grid(model->effectsModel()).currentIndex(), -1);
        QCOMPARE(bindingText(model->binding()), bindingText(Binding{BacklightBinding{BacklightAction::NextEffect, {}}}));
    }

    void osCommands()
    {
        auto model = makeAs<OsCommandFunctionModel>(BindingFunction::WindowsShortcuts, Id::Key_MouseLeftButton);
        QSignalSpy changed(model.get(), &AbstractFunctionModel::changed);
        model->setBinding(Binding{WindowsShortcutBinding{WindowsShortcutAction::Cut}});
        QCOMPARE(grid(model->actionsModel()).currentIndex(), 13);
        // Not offered for a mouse key: kept, no tile.
        model->setBinding(Binding{WindowsShortcutBinding{WindowsShortcutAction::HibernatePC}});
        QCOMPARE(grid(model->actionsModel()).currentIndex(), -1);
        QCOMPARE(bindingText(model->binding()), bindingText(Binding{WindowsShortcutBinding{WindowsShortcutAction::HibernatePC}}));
        pick(model->actionsModel(), int(WindowsShortcutAction::LockPC));
        pick(model->actionsModel(), int(WindowsShortcutAction::LockPC));
        QCOMPARE(changed.size(), 1);
    }

    // A change of language renames the grids and keeps what is chosen.
    void languageChangeKeepsTheChoice()
    {
        KeyBindingTest::Language language;
        auto mouse = makeAs<MouseFunctionModel>(BindingFunction::Mouse);
        auto backlight = makeAs<BacklightFunctionModel>(BindingFunction::Backlight);
        mouse->setBinding(Binding{MouseScrollBinding{MouseScrollAction::ScrollLeft}});
        backlight->setBinding(Binding{BacklightBinding{BacklightAction::SelectEffect, BacklightEffect::Matrix}});
        QSignalSpy mouseChanged(mouse.get(), &AbstractFunctionModel::changed);
        QSignalSpy backlightChanged(backlight.get(), &AbstractFunctionModel::changed);
        QSignalSpy options(mouse->buttonParamsModel(), &QAbstractItemModel::dataChanged);
        const QStringList english = names(mouse->actionsModel());
        QVERIFY(language.set(QStringLiteral("de")));
        QVERIFY(names(mouse->actionsModel()) != english);
        QCOMPARE(grid(mouse->actionsModel()).currentValue(), int(MouseAction::ScrollLeft));
        QCOMPARE(grid(backlight->actionsModel()).currentValue(), int(BacklightAction::SelectEffect));
        QCOMPARE(grid(backlight->effectsModel()).currentValue(), int(BacklightEffect::Matrix));
        QCOMPARE(options.size(), 1);
        QCOMPARE(mouseChanged.size(), 0);
        QCOMPARE(backlightChanged.size(), 0);
        QCOMPARE(mouse->buttonParamsModel()->data(mouse->buttonParamsModel()->index(0), MouseButtonParamsListModel::OptionNameRole)
                         .toString(),
                 QStringLiteral("Einzelklick"));
    }
};

QTEST_MAIN(TestKeyBindingFunctions)
#include "tst_keybinding_functions.moc"
