#include "profiles/assignments/MacroAssignmentsController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/macros/MacrosProperty.h"

#include <variant>

NV_STATIC_LOGGING_CATEGORY(lcMacroAssignments, "profile.macro_assign.controller")

namespace Profiles {

namespace {

using LayerIndex = QHash<Macros::MacroId, QSet<DeviceKey::Id>>;

std::optional<Macros::MacroId> macroOf(const DeviceProtocol::Bindings::Binding &binding)
{
    if (const auto *macro = std::get_if<DeviceProtocol::Bindings::MacroBinding>(&binding.impl))
        return macro->macroId;
    return std::nullopt;
}

} // namespace

struct MacroAssignmentsController::Impl
{
    std::weak_ptr<ActiveProfileController> apc;
    QHash<KeyBindings::KeyLayer, LayerIndex> assignments;
};

MacroAssignmentsController::MacroAssignmentsController(const std::shared_ptr<ActiveProfileController> &apc,
                                                       QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().apc = apc;
    if (apc) {
        connect(apc.get(), &ActiveProfileController::aboutToChange, this, &MacroAssignmentsController::onProfileAboutToChange);
        connect(apc.get(), &ActiveProfileController::changed, this, &MacroAssignmentsController::onProfileChanged);
    }
    onProfileChanged();
}

MacroAssignmentsController::~MacroAssignmentsController() = default;

bool MacroAssignmentsController::isAssigned(const Macros::MacroId &macroId) const
{
    for (const LayerIndex &layer : impl().assignments) {
        if (layer.contains(macroId))
            return true;
    }
    return false;
}

QSet<DeviceKey::Id> MacroAssignmentsController::assignedKeys(const Macros::MacroId &macroId,
                                                             KeyBindings::KeyLayer layer) const
{
    const auto foundLayer = impl().assignments.constFind(layer);
    if (foundLayer == impl().assignments.cend())
        return {};
    return foundLayer->value(macroId);
}

std::shared_ptr<KeyBindingsSubproperty> MacroAssignmentsController::bindingsSubproperty() const
{
    const auto apc = impl().apc.lock();
    return apc ? apc->subproperty<KeyBindingsProperty>() : nullptr;
}

std::shared_ptr<MacrosSubproperty> MacroAssignmentsController::macrosSubproperty() const
{
    const auto apc = impl().apc.lock();
    return apc ? apc->subproperty<MacrosProperty>() : nullptr;
}

void MacroAssignmentsController::onProfileAboutToChange()
{
    if (const auto macros = macrosSubproperty())
        macros->disconnect(this);
    if (const auto bindings = bindingsSubproperty())
        bindings->disconnect(this);
}

void MacroAssignmentsController::onProfileChanged()
{
    if (const auto macros = macrosSubproperty()) {
        connect(macros.get(), &MacrosSubproperty::macrosReset, this, &MacroAssignmentsController::onMacrosReset);
        connect(macros.get(), &MacrosSubproperty::macroRemoved, this,
                [this](const Macros::MacroId &id, int) { onMacroRemoved(id); });
    }
    const auto bindings = bindingsSubproperty();
    if (!bindings)
        return;
    connect(bindings.get(), &KeyBindingsSubproperty::bindingChanged, this,
            [this](KeyBindings::KeyLayer layer, DeviceKey::Id key, const KeyBindings::Binding &) { updateKey(layer, key); });
    connect(bindings.get(), &KeyBindingsSubproperty::bindingsChanged, this,
            [this](KeyBindings::KeyLayer layer, const KeyBindings::Bindings &) { updateLayer(layer); });
    for (const KeyBindings::KeyLayer layer : bindings->supportedLayers())
        updateLayer(layer);
}

void MacroAssignmentsController::updateLayer(KeyBindings::KeyLayer layer)
{
    const auto sub = bindingsSubproperty();
    NV_ASSERT(sub, "Key bindings subproperty is not available.");
    const LayerIndex old = std::exchange(impl().assignments[layer], {});
    LayerIndex &fresh = impl().assignments[layer];
    const KeyBindings::Bindings bindings = sub->bindings(layer);
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it) {
        if (const auto macro = macroOf(it.value()))
            fresh[*macro].insert(it.key());
    }
    // Copied: a listener may edit the bindings again.
    const LayerIndex now = fresh;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (old.value(it.key()) != it.value())
            emit macroAssignmentsChanged(it.key());
    }
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        if (!now.contains(it.key()))
            emit macroAssignmentsChanged(it.key());
    }
}

void MacroAssignmentsController::updateKey(KeyBindings::KeyLayer layer, DeviceKey::Id key)
{
    QList<Macros::MacroId> announce;
    LayerIndex &index = impl().assignments[layer];
    for (auto it = index.begin(); it != index.end(); ++it) {
        if (it->remove(key)) {
            announce.append(it.key());
            if (it->isEmpty())
                index.erase(it);
            break;
        }
    }
    const auto sub = bindingsSubproperty();
    NV_ASSERT(sub, "Key bindings subproperty is not available.");
    const KeyBindings::Bindings bindings = sub->bindings(layer);
    if (const auto found = bindings.constFind(key); found != bindings.cend()) {
        if (const auto macro = macroOf(found.value())) {
            impl().assignments[layer][*macro].insert(key);
            announce.append(*macro);
        }
    }
    for (const Macros::MacroId &id : announce)
        emit macroAssignmentsChanged(id);
}

void MacroAssignmentsController::clearAssignments(const Macros::MacroId &macroId, KeyBindings::KeyLayer layer)
{
    const auto sub = bindingsSubproperty();
    NV_ASSERT(sub, "Key bindings subproperty is not available.");
    auto foundLayer = impl().assignments.find(layer);
    if (foundLayer == impl().assignments.end())
        return;
    const auto foundMacro = foundLayer->constFind(macroId);
    if (foundMacro == foundLayer->cend())
        return;
    // Erased first, so the resets' own bindingChanged find no macro here.
    const QSet<DeviceKey::Id> keys = foundMacro.value();
    foundLayer->erase(foundMacro);
    for (const DeviceKey::Id key : keys)
        sub->resetBinding(layer, key);
}

void MacroAssignmentsController::onMacroRemoved(Profiles::Macros::MacroId id)
{
    // A model with macros but no key bindings has nothing bound.
    const auto sub = bindingsSubproperty();
    if (!sub)
        return;
    for (const KeyBindings::KeyLayer layer : sub->supportedLayers())
        clearAssignments(id, layer);
}

void MacroAssignmentsController::onMacrosReset()
{
    const auto sub = bindingsSubproperty();
    if (!sub)
        return;
    for (const KeyBindings::KeyLayer layer : sub->supportedLayers()) {
        const QList<Macros::MacroId> macros = impl().assignments.value(layer).keys();
        for (const Macros::MacroId &id : macros)
            clearAssignments(id, layer);
    }
}

} // namespace Profiles
