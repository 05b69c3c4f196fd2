#include "ui/keybinding/KeyBindingModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsSubproperty.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "ui/keybinding/KeyBindingSubmodel.h"
#include "ui/keybinding/KeyBindingUtils.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <algorithm>

NV_STATIC_LOGGING_CATEGORY(lcModel, "ui.key_binding.model")

namespace Ui::KeyBinding {

namespace {

using Controller = ::Profiles::ActiveProfileController;

QList<KeyBindingModeEnum> modesFor(const std::shared_ptr<Controller> &apc)
{
    QList<KeyBindingModeEnum> modes;
    if (!apc)
        return modes;
    if (const auto sub = apc->subproperty<::Profiles::KeyBindingsProperty>())
        modes = layersToModes(sub->supportedLayers());
    if (apc->property<::Profiles::MacrosProperty>())
        modes.append(KeyBindingMode::Macros);
    std::sort(modes.begin(), modes.end());
    return modes;
}

QList<ComboBoxModel::Data> entries(const QList<KeyBindingModeEnum> &modes)
{
    QList<ComboBoxModel::Data> result;
    for (const KeyBindingModeEnum mode : modes)
        result.append({mode, KeyBindingModel::modeName(mode), std::nullopt, std::nullopt, true});
    return result;
}

// A held reference that died counts as empty.
template <typename T>
bool same(const std::weak_ptr<T> &held, const std::shared_ptr<T> &other)
{
    return held.lock() == other;
}

} // namespace

struct KeyBindingModel::Impl
{
    explicit Impl(std::shared_ptr<FunctionModelsFactory> factory)
        : bindingModel(std::move(factory))
    {
    }

    std::weak_ptr<Controller> controller;
    std::weak_ptr<::Profiles::KeyBindingsSubproperty> subproperty;
    bool enabled = false;
    KeyBindingModeEnum mode = KeyBindingMode::Remap;
    QList<KeyBindingModeEnum> availableModes;
    KeyBindingSubmodel bindingModel;
    ComboBoxModel modesModel;
};

KeyBindingModel::KeyBindingModel(std::shared_ptr<FunctionModelsFactory> modelsFactory, QObject *parent)
    : ITranslatable(parent)
    , m_impl(std::make_unique<Impl>(std::move(modelsFactory)))
{
}

KeyBindingModel::~KeyBindingModel() = default;

void KeyBindingModel::setProfileController(const std::shared_ptr<Controller> &controller)
{
    Impl &d = impl();
    if (same(d.controller, controller))
        return;
    if (const auto old = d.controller.lock())
        old->disconnect(this);
    d.controller = controller;
    if (controller)
        connect(controller.get(), &Controller::changed, this, &KeyBindingModel::onProfileChanged);
    setAvailableModes(modesFor(controller));
    // Every device starts in the first mode it offers.
    if (!d.availableModes.isEmpty())
        setMode(d.availableModes.first());
    setSubproperty(controller ? controller->subproperty<::Profiles::KeyBindingsProperty>() : nullptr);
}

std::shared_ptr<Controller> KeyBindingModel::profileController() const
{
    return impl().controller.lock();
}

bool KeyBindingModel::enabled() const
{
    return impl().enabled;
}

void KeyBindingModel::setEnabled(bool enabled)
{
    const auto sub = impl().subproperty.lock();
    if (!sub) {
        qCWarning(lcModel) << "Failed to set enabled state, subproperty is not available.";
        return;
    }
    // The flag comes back through the subproperty's signal.
    sub->setEnabled(enabled);
}

KeyBindingModeEnum KeyBindingModel::mode() const
{
    return impl().mode;
}

void KeyBindingModel::setMode(KeyBindingModeEnum mode)
{
    Impl &d = impl();
    if (!d.availableModes.contains(mode)) {
        qCWarning(lcModel) << "Mode is not supported:" << mode;
        return;
    }
    if (mode == d.mode)
        return;
    d.mode = mode;
    d.bindingModel.setMode(mode);
    emit modeChanged(mode);
}

ComboBoxModel *KeyBindingModel::modesModel() const
{
    return &m_impl->modesModel;
}

KeyBindingSubmodel *KeyBindingModel::bindingModel() const
{
    return &m_impl->bindingModel;
}

void KeyBindingModel::retranslate()
{
    impl().bindingModel.renameSelectedKey();
    const QList<KeyBindingModeEnum> modes = modesFor(impl().controller.lock());
    if (modes.isEmpty())
        return;
    const int current = impl().modesModel.currentValue();
    impl().modesModel.resetData(entries(modes));
    impl().modesModel.setCurrentValue(current);
}

QString KeyBindingModel::modeName(KeyBindingModeEnum mode)
{
    switch (mode) {
    case KeyBindingMode::Remap:
        return tr("Remap");
    case KeyBindingMode::FnLayer:
        return tr("Fn Layer");
    case KeyBindingMode::Macros:
        return tr("Macros");
    }
    NV_ASSERT(false, QStringLiteral("Unsupported mode: %1").arg(int(mode)));
    return {};
}

void KeyBindingModel::onProfileChanged()
{
    const auto apc = impl().controller.lock();
    if (!apc)
        return;
    setSubproperty(apc->subproperty<::Profiles::KeyBindingsProperty>());
}

void KeyBindingModel::onEnabledChanged(bool state)
{
    if (state == impl().enabled)
        return;
    impl().enabled = state;
    emit enabledChanged(state);
}

void KeyBindingModel::setSubproperty(const std::shared_ptr<::Profiles::KeyBindingsSubproperty> &subproperty)
{
    Impl &d = impl();
    if (same(d.subproperty, subproperty) && subproperty)
        return;
    if (const auto old = d.subproperty.lock())
        old->disconnect(this);
    d.subproperty = subproperty;
    // Before the submodel's, so this model hears the flag first.
    if (subproperty)
        connect(subproperty.get(), &::Profiles::KeyBindingsSubproperty::enabledChanged, this,
                &KeyBindingModel::onEnabledChanged);
    onEnabledChanged(subproperty ? subproperty->isEnabled() : false);
    d.bindingModel.setSubproperty(subproperty);
}

void KeyBindingModel::setAvailableModes(const QList<KeyBindingModeEnum> &modes)
{
    if (modes == impl().availableModes)
        return;
    impl().availableModes = modes;
    impl().modesModel.resetData(entries(modes));
}

} // namespace Ui::KeyBinding
