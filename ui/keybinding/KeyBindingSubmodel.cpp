#include "ui/keybinding/KeyBindingSubmodel.h"

#include "devices/abstraction/BindingTypes.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/names/KeyNames.h"
#include "profiles/properties/bindings/KeyBindingsSubproperty.h"
#include "ui/keybinding/AbstractFunctionModel.h"
#include "ui/keybinding/FunctionModelsFactory.h"
#include "ui/keybinding/KeyBindingFunctionsListModel.h"
#include "ui/keybinding/KeyBindingUtils.h"

NV_STATIC_LOGGING_CATEGORY(lcSubmodel, "ui.key_binding.sub_model")

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;
using DeviceKey::Id;

struct KeyBindingSubmodel::Impl
{
    Impl(KeyBindingSubmodel &owner, std::shared_ptr<FunctionModelsFactory> factory)
        : q(owner)
        , modelsFactory(std::move(factory))
    {
    }

    KeyBindingSubmodel &q;
    std::shared_ptr<FunctionModelsFactory> modelsFactory;
    std::weak_ptr<::Profiles::KeyBindingsSubproperty> subproperty;
    int visualLayout = -1;
    KeyBindingModeEnum mode = KeyBindingMode::Remap;
    Id selectedKey = Id::None;
    QString selectedKeyName;
    Binding currentBinding;
    KeyBindingFunctionsListModel functionsModel;
    std::unique_ptr<AbstractFunctionModel> functionModel;

    std::optional<BindingLayer> layer() const { return modeToLayer(mode); }
    bool isBindingMode() const { return layer().has_value(); }

    DeviceProtocol::DeviceLayout::VisualLayout namingLayout() const
    {
        return DeviceProtocol::DeviceLayout::VisualLayout(visualLayout);
    }

    bool setCurrentBinding(const Binding &binding)
    {
        if (binding == currentBinding)
            return false;
        const bool functionChanged = bindingFunction(binding) != bindingFunction(currentBinding);
        currentBinding = binding;
        if (functionChanged)
            emit q.selectedFunctionChanged();
        return true;
    }

    void recreateFunctionModel()
    {
        if (functionModel)
            functionModel->disconnect(&q);
        const auto func = toUiFunction(bindingFunction(currentBinding));
        std::unique_ptr<AbstractFunctionModel> model = modelsFactory->createModel(func, selectedKey, namingLayout());
        if (model) {
            NV_ASSERT(model->function() == func, QString());
            model->setBinding(currentBinding);
        }
        std::swap(model, functionModel);
        if (functionModel)
            connect(functionModel.get(), &AbstractFunctionModel::changed, &q, &KeyBindingSubmodel::onFuncModelChanged);
        // QML lets go of the old model while it still exists.
        emit q.functionModelChanged();
        model.reset();
    }

    void updateSelectedKeyName()
    {
        const QString name = DeviceKey::layoutName(selectedKey, namingLayout());
        if (name == selectedKeyName)
            return;
        qCDebug(lcSubmodel).noquote() << "Selected key" << DeviceKey::toString(selectedKey) << "named" << name;
        selectedKeyName = name;
        emit q.selectedKeyNameChanged();
    }

    void updateFunctionsList()
    {
        const auto sub = subproperty.lock();
        QList<BindingFunctionEnum> functions;
        if (sub && layer())
            functions = toUiFunctions(sub->availableFunctions(*layer(), selectedKey));
        functionsModel.setFunctions(functions);
    }

    std::optional<Binding> currentProfileBinding() const
    {
        const auto sub = subproperty.lock();
        if (!sub || !layer())
            return std::nullopt;
        return sub->binding(*layer(), selectedKey);
    }

    void reloadBinding()
    {
        if (setCurrentBinding(currentProfileBinding().value_or(Binding{})))
            recreateFunctionModel();
    }

    void resetSelection()
    {
        if (selectedKey == Id::None)
            return;
        selectedKey = Id::None;
        emit q.selectedKeyChanged(Id::None);
        updateSelectedKeyName();
        updateFunctionsList();
        if (setCurrentBinding(Binding{}))
            recreateFunctionModel();
    }

    // The profile to write into, or a warning why there is none.
    std::shared_ptr<::Profiles::KeyBindingsSubproperty> writable(const char *what) const
    {
        auto sub = subproperty.lock();
        if (!sub) {
            qCWarning(lcSubmodel) << "Cannot" << what << "without key bindings of the device";
            return {};
        }
        if (!layer()) {
            qCWarning(lcSubmodel) << "Cannot" << what << "in the macros mode";
            return {};
        }
        if (selectedKey == Id::None && qstrcmp(what, "reset the layer") != 0) {
            qCWarning(lcSubmodel) << "Cannot" << what << "without a selected key";
            return {};
        }
        return sub;
    }

    void applyBinding()
    {
        if (const auto sub = writable("write a binding"))
            sub->setBinding(*layer(), selectedKey, currentBinding);
    }
};

KeyBindingSubmodel::KeyBindingSubmodel(std::shared_ptr<FunctionModelsFactory> modelsFactory, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this, std::move(modelsFactory)))
{
    NV_ASSERT(impl().modelsFactory, QString());
}

KeyBindingSubmodel::~KeyBindingSubmodel()
{
    if (impl().functionModel)
        impl().functionModel->disconnect(this);
}

QVariant KeyBindingSubmodel::selectedKey() const
{
    return QVariant::fromValue(impl().selectedKey);
}

void KeyBindingSubmodel::setSelectedKey(const QVariant &key)
{
    if (!key.isValid() || !key.canConvert<Id>())
        return;
    QVariant converted = key;
    if (!converted.convert(QMetaType::fromType<Id>()))
        return;
    const Id id = converted.value<Id>();
    Impl &d = impl();
    if (id == d.selectedKey)
        return;
    d.selectedKey = id;
    emit selectedKeyChanged(id);
    d.updateSelectedKeyName();
    d.updateFunctionsList();
    d.reloadBinding();
}

QString KeyBindingSubmodel::selectedKeyName() const
{
    return impl().selectedKeyName;
}

BindingFunctionEnum KeyBindingSubmodel::selectedFunction() const
{
    return toUiFunction(bindingFunction(impl().currentBinding));
}

void KeyBindingSubmodel::setSelectedFunction(BindingFunctionEnum function)
{
    Impl &d = impl();
    const auto sub = d.writable("choose a function");
    if (!sub)
        return;
    if (function < BindingFunction::Default || function > BindingFunction::Disable) {
        qCWarning(lcSubmodel) << "Ignored unknown function" << int(function);
        return;
    }
    if (!d.setCurrentBinding(sub->defaultBinding(toDeviceFunction(function))))
        return;
    d.recreateFunctionModel();
    // Default and Disable have nothing to edit: they are the binding.
    if (!d.functionModel)
        d.applyBinding();
}

QAbstractListModel *KeyBindingSubmodel::functionsModel() const
{
    return &m_impl->functionsModel;
}

QObject *KeyBindingSubmodel::functionModel() const
{
    return impl().functionModel.get();
}

void KeyBindingSubmodel::setMode(KeyBindingModeEnum mode)
{
    if (mode == impl().mode)
        return;
    impl().mode = mode;
    impl().resetSelection();
}

void KeyBindingSubmodel::setSubproperty(const std::shared_ptr<::Profiles::KeyBindingsSubproperty> &subproperty)
{
    Impl &d = impl();
    const auto held = d.subproperty.lock();
    // One that died since counts as none, but the selection it showed goes.
    const std::weak_ptr<::Profiles::KeyBindingsSubproperty> none;
    const bool died = !held && (d.subproperty.owner_before(none) || none.owner_before(d.subproperty));
    if (held == subproperty && !died)
        return;
    if (held)
        held->disconnect(this);
    d.subproperty = subproperty;
    if (subproperty) {
        connect(subproperty.get(), &::Profiles::KeyBindingsSubproperty::bindingsChanged, this,
                &KeyBindingSubmodel::onKeysChanged);
        connect(subproperty.get(), &::Profiles::KeyBindingsSubproperty::enabledChanged, this,
                &KeyBindingSubmodel::onEnabledChanged);
    }
    d.resetSelection();
}

void KeyBindingSubmodel::setVisualLayout(int layout)
{
    if (layout == impl().visualLayout)
        return;
    impl().visualLayout = layout;
    impl().updateSelectedKeyName();
}

int KeyBindingSubmodel::visualLayout() const
{
    return impl().visualLayout;
}

void KeyBindingSubmodel::renameSelectedKey()
{
    impl().updateSelectedKeyName();
}

void KeyBindingSubmodel::clearBinding()
{
    Impl &d = impl();
    const auto sub = d.writable("clear a binding");
    if (!sub)
        return;
    sub->resetBinding(*d.layer(), d.selectedKey);
    d.resetSelection();
}

void KeyBindingSubmodel::resetCurrentLayer()
{
    Impl &d = impl();
    const auto sub = d.writable("reset the layer");
    if (!sub)
        return;
    sub->resetBindings(*d.layer());
    d.resetSelection();
}

void KeyBindingSubmodel::onKeysChanged()
{
    if (impl().isBindingMode())
        impl().resetSelection();
}

void KeyBindingSubmodel::onEnabledChanged()
{
    if (impl().isBindingMode())
        impl().resetSelection();
}

void KeyBindingSubmodel::onFuncModelChanged()
{
    Impl &d = impl();
    NV_ASSERT(d.functionModel, QString());
    if (d.functionModel->isEmpty()) {
        // Nothing chosen: the key goes back to its default, the editor stays.
        if (const auto sub = d.writable("clear a binding"))
            sub->resetBinding(*d.layer(), d.selectedKey);
        return;
    }
    d.currentBinding = d.functionModel->binding();
    d.applyBinding();
}

} // namespace Ui::KeyBinding
