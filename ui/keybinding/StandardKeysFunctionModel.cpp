#include "ui/keybinding/StandardKeysFunctionModel.h"

#include "devices/abstraction/BindingTypes.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/ids/DeviceKey.h"
#include "keys/ids/RemapKeys.h"
#include "keys/names/KeyNames.h"
#include "ui/keybinding/StandardKeyLists.h"
#include "ui/qmlutils/ComboBoxModel.h"

NV_STATIC_LOGGING_CATEGORY(lcStdKeys, "ui.key_binding.std_keys_func_model")

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;
using DeviceKey::Id;

namespace {

enum class Kind { StandardKey = 0, SpecialSymbol = 1, FKey = 2 };

struct Selection
{
    Kind kind = Kind::StandardKey;
    Id key = Id::None;
    int modifiers = 0;
    Id fKey = Id::None;
    QChar symbol;
};

bool isFKey(Id key)
{
    return key >= Id::Key_F1 && key <= Id::Key_F24;
}

bool isModifierKey(Id key)
{
    switch (key) {
    case Id::Key_LeftShift:
    case Id::Key_RightShift:
    case Id::Key_LeftAlt:
    case Id::Key_RightAlt:
    case Id::Key_LeftCtrl:
    case Id::Key_RightCtrl:
    case Id::Key_LeftGui:
    case Id::Key_RightGui:
        return true;
    default:
        return false;
    }
}

Selection selectionFromBinding(const Binding &binding)
{
    if (const auto *standard = std::get_if<StandardKeyBinding>(&binding.impl)) {
        if (isFKey(standard->key))
            return {Kind::FKey, Id::None, 0, standard->key, {}};
        return {Kind::StandardKey, standard->key, standard->modifiers.toInt(), Id::None, {}};
    }
    if (const auto *special = std::get_if<SpecialKeyBinding>(&binding.impl))
        return {Kind::SpecialSymbol, Id::None, 0, Id::None, special->key};
    return {};
}

QList<ComboBoxModel::Data> keysEntries(DeviceProtocol::DeviceLayout::VisualLayout layout)
{
    QList<ComboBoxModel::Data> entries;
    for (const Id key : DeviceKey::remapKeys()) {
        const DeviceKey::KeyInfo info = DeviceKey::layoutInfo(key, layout);
        entries.append({int32_t(key), info.name, info.description, std::nullopt, false});
    }
    return entries;
}

} // namespace

struct StandardKeysFunctionModel::Impl
{
    explicit Impl(DeviceProtocol::DeviceLayout::VisualLayout layout)
        : keysModel(keysEntries(layout))
    {
    }

    ComboBoxModel keysModel;
    SpecialSymbolsList specialSymbols;
    ModifiersKeyListModel modifiersModel;
    FKeyListModel fKeysModel;
    StandardKeyTypeEnum keyType = StandardKeyType::Default;
    Selection selection;
    bool modifiersVisible = false;
};

StandardKeysFunctionModel::StandardKeysFunctionModel(DeviceProtocol::DeviceLayout::VisualLayout layout, QObject *parent)
    : AbstractFunctionModel(parent)
    , m_impl(std::make_unique<Impl>(layout))
{
}

StandardKeysFunctionModel::~StandardKeysFunctionModel() = default;

StandardKeyTypeEnum StandardKeysFunctionModel::keyType() const
{
    return impl().keyType;
}

void StandardKeysFunctionModel::setKeyType(StandardKeyTypeEnum type)
{
    if (!applyKeyType(type))
        return;
    syncModels();
    updateModifiersVisible();
}

QAbstractListModel *StandardKeysFunctionModel::keysListModel() const
{
    return &m_impl->keysModel;
}

QAbstractListModel *StandardKeysFunctionModel::modifiersListModel() const
{
    return &m_impl->modifiersModel;
}

QAbstractListModel *StandardKeysFunctionModel::fKeysListModel() const
{
    return &m_impl->fKeysModel;
}

QAbstractListModel *StandardKeysFunctionModel::specialSymbolsListModel() const
{
    return &m_impl->specialSymbols;
}

bool StandardKeysFunctionModel::modifiersVisible() const
{
    return impl().modifiersVisible;
}

void StandardKeysFunctionModel::retranslate()
{
    // The symbol list translates its own descriptions; key names stay.
}

QUrl StandardKeysFunctionModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/KeyBinding/qml/functions/StandardKeysFunctionView.qml"));
}

AbstractFunctionModel::Function StandardKeysFunctionModel::function() const
{
    return BindingFunction::StandardKeys;
}

Binding StandardKeysFunctionModel::binding() const
{
    const Selection &s = impl().selection;
    switch (s.kind) {
    case Kind::StandardKey:
        return {StandardKeyBinding{s.key, Modifiers::fromInt(s.modifiers)}};
    case Kind::SpecialSymbol:
        return {SpecialKeyBinding{s.symbol}};
    case Kind::FKey:
        return {StandardKeyBinding{s.fKey, Modifiers()}};
    }
    NV_ASSERT(false, "Unhandled key type.");
    return {};
}

bool StandardKeysFunctionModel::isEmpty() const
{
    const Selection &s = impl().selection;
    return s.key == Id::None && s.fKey == Id::None && s.symbol.isNull();
}

void StandardKeysFunctionModel::setBinding(const Binding &binding)
{
    impl().selection = selectionFromBinding(binding);
    applyKeyType(StandardKeyTypeEnum(int(impl().selection.kind)));
    syncModels();
    updateModifiersVisible();
}

void StandardKeysFunctionModel::onKeyChanged()
{
    NV_ASSERT(impl().keyType == StandardKeyTypeEnum::Default, QString());
    const int value = impl().keysModel.currentValue();
    const Id key = value < 0 ? Id::None : Id(value);
    Selection &s = impl().selection;
    if (key == s.key)
        return;
    s = {Kind::StandardKey, key, key == Id::None ? 0 : s.modifiers, Id::None, {}};
    emit changed();
    updateModifiersVisible();
}

void StandardKeysFunctionModel::onModifiersChanged()
{
    NV_ASSERT(impl().keyType == StandardKeyTypeEnum::Default, QString());
    const int flags = impl().modifiersModel.modifiers();
    Selection &s = impl().selection;
    if (flags == s.modifiers)
        return;
    s = {Kind::StandardKey, s.key, flags, Id::None, {}};
    // Modifiers alone make no binding.
    if (s.key != Id::None)
        emit changed();
}

void StandardKeysFunctionModel::onFKeyChanged()
{
    NV_ASSERT(impl().keyType == StandardKeyTypeEnum::FKeys, QString());
    const Id key = Id(impl().fKeysModel.selectedKey());
    Selection &s = impl().selection;
    if (key == Id::None || key == s.fKey)
        return;
    s = {Kind::FKey, Id::None, 0, key, {}};
    emit changed();
}

void StandardKeysFunctionModel::onSymbolChanged()
{
    const QChar symbol = impl().specialSymbols.currentSymbol();
    Selection &s = impl().selection;
    if (symbol == s.symbol)
        return;
    s = {Kind::SpecialSymbol, Id::None, 0, Id::None, symbol};
    emit changed();
}

void StandardKeysFunctionModel::connectModels()
{
    Impl &d = impl();
    connect(&d.keysModel, &ComboBoxModel::currentIndexChanged, this, &StandardKeysFunctionModel::onKeyChanged);
    connect(&d.fKeysModel, &FKeyListModel::selectedKeyChanged, this, &StandardKeysFunctionModel::onFKeyChanged);
    connect(&d.modifiersModel, &ModifiersKeyListModel::modifiersKeysChanged, this,
            &StandardKeysFunctionModel::onModifiersChanged);
    connect(&d.specialSymbols, &SpecialSymbolsList::currentSymbolSettingDone, this,
            &StandardKeysFunctionModel::onSymbolChanged);
}

void StandardKeysFunctionModel::disconnectModels()
{
    Impl &d = impl();
    d.keysModel.disconnect(this);
    d.fKeysModel.disconnect(this);
    d.modifiersModel.disconnect(this);
    d.specialSymbols.disconnect(this);
}

void StandardKeysFunctionModel::syncModels()
{
    Impl &d = impl();
    disconnectModels();
    switch (d.keyType) {
    case StandardKeyType::Default:
        d.keysModel.setCurrentValue(int(d.selection.key));
        d.modifiersModel.setModifiers(d.selection.modifiers);
        break;
    case StandardKeyType::Special:
        d.specialSymbols.setCurrentSymbol(d.selection.symbol);
        break;
    case StandardKeyType::FKeys:
        d.fKeysModel.setSelectedKey(int(d.selection.fKey));
        break;
    default:
        NV_ASSERT(false, "Unhandled key type.");
    }
    connectModels();
}

void StandardKeysFunctionModel::updateModifiersVisible()
{
    Impl &d = impl();
    if (d.keyType != StandardKeyType::Default)
        return;
    const bool visible = d.selection.key != Id::None && !isModifierKey(d.selection.key);
    if (!visible)
        d.modifiersModel.setModifiers(0);
    if (visible == d.modifiersVisible)
        return;
    d.modifiersVisible = visible;
    emit modifiersVisibleChanged();
}

bool StandardKeysFunctionModel::applyKeyType(StandardKeyTypeEnum type)
{
    if (type == impl().keyType)
        return false;
    impl().keyType = type;
    emit keyTypeChanged();
    return true;
}

} // namespace Ui::KeyBinding
