#include "ui/illumination/CustomEffectsAssignmentController.h"

#include "devices/abstraction/ILightings.h"
#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/INumpadModule.h"
#include "devices/abstraction/LayoutUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QMetaEnum>

NV_LOGGING_CATEGORY(lcCustomEffectController, "ui.illumination.custom_effect_controller")

namespace Ui::Illumination {

using DeviceManifest::FeatureId;
using Ui::Assignments::KeyIdSet;

struct CustomEffectsAssignmentController::Impl
{
    bool enabled = false;
    QRect boundingRect;
    KeyIdSet selection;
    KeyIdSet assignment;
    bool keysOnly = false;
    Ui::Assignments::SelectableItems selectableItems;
    std::weak_ptr<DeviceController> device;
};

namespace {

bool isKey(DeviceKey::Id id)
{
    const char *name = QMetaEnum::fromType<DeviceKey::Id>().valueToKey(int(id));
    return name && QByteArray(name).startsWith("Key");
}

} // namespace

CustomEffectsAssignmentController::CustomEffectsAssignmentController(const DeviceControllerPtr &device)
    : m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(device, "Invalid device.");
    impl().device = device;
    const DeviceProtocol::IProtocolPtr protocol = device->protocol();
    // Each new module position changes the picture.
    if (const auto dock =
                std::dynamic_pointer_cast<DeviceProtocol::IMediaDockModule>(protocol->feature(FeatureId::MediaDock))) {
        connect(dock.get(), &DeviceProtocol::IMediaDockModule::positionChanged, this,
                &CustomEffectsAssignmentController::rebuildSelectableItems);
    }
    if (const auto numpad =
                std::dynamic_pointer_cast<DeviceProtocol::INumpadModule>(protocol->feature(FeatureId::Numpad))) {
        connect(numpad.get(), &DeviceProtocol::INumpadModule::positionChanged, this,
                &CustomEffectsAssignmentController::rebuildSelectableItems);
    }
    rebuildSelectableItems();
}

CustomEffectsAssignmentController::~CustomEffectsAssignmentController() = default;

bool CustomEffectsAssignmentController::isEnabled() const
{
    return impl().enabled;
}

void CustomEffectsAssignmentController::setEnabled(bool enabled)
{
    if (enabled == impl().enabled)
        return;
    if (!enabled) {
        setSelection({});
        setAssignment({});
    }
    impl().enabled = enabled;
    emit isEnabledChanged();
}

QRect CustomEffectsAssignmentController::boundingRect() const
{
    return impl().boundingRect;
}

Ui::Assignments::SelectableItems CustomEffectsAssignmentController::selectableItems() const
{
    return impl().selectableItems;
}

void CustomEffectsAssignmentController::setSelection(const KeyIdSet &selection)
{
    if (selection == impl().selection)
        return;
    impl().selection = selection;
    emit selectionChanged();
}

KeyIdSet CustomEffectsAssignmentController::selection() const
{
    return impl().selection;
}

void CustomEffectsAssignmentController::setAssignment(const KeyIdSet &assignment)
{
    if (assignment == impl().assignment)
        return;
    impl().assignment = assignment;
    emit assignmentChanged();
}

KeyIdSet CustomEffectsAssignmentController::assignment() const
{
    return impl().assignment;
}

void CustomEffectsAssignmentController::setKeysOnly(bool keysOnly)
{
    if (keysOnly == impl().keysOnly)
        return;
    impl().keysOnly = keysOnly;
    rebuildSelectableItems();
}

bool CustomEffectsAssignmentController::isKeysOnly() const
{
    return impl().keysOnly;
}

void CustomEffectsAssignmentController::rebuildSelectableItems()
{
    const DeviceControllerPtr device = impl().device.lock();
    // A module report can still arrive while the device goes away.
    if (!device) {
        qCWarning(lcCustomEffectController) << "The device is gone; its selectable keys stay as they were";
        return;
    }
    // A session that came up without its layout has no picture to pick from.
    if (!device->protocol() || !device->protocol()->hasFeature(FeatureId::DeviceLayout)) {
        qCWarning(lcCustomEffectController) << "No layout on" << device->id() << "; no keys to pick";
        return;
    }
    const DeviceProtocol::DeviceLayoutView layout = DeviceProtocol::LayoutUtils::buildLayout(
            device->id(), device->protocol(), DeviceProtocol::DeviceLayout::CustomLightings, 0, false);
    QHash<DeviceKey::Id, DeviceProtocol::KeyShape> keys = layout.keys;
    // A zone of the picture without an LED would take a layer's light that
    // the device never shows.
    const auto lightings = std::dynamic_pointer_cast<DeviceProtocol::ILightings>(
            device->protocol()->feature(FeatureId::OnDeviceLightings));
    keys.removeIf([&](const auto &entry) {
        return !lightings || !lightings->hasLed(entry.key()) || (impl().keysOnly && !isKey(entry.key()));
    });
    impl().selectableItems = Ui::Assignments::selectableItemsOf(keys);
    KeyIdSet selectable;
    for (const Ui::Assignments::SelectableItemPtr &item : impl().selectableItems)
        selectable.set(item->id());
    impl().boundingRect = layout.boundingRect;
    emit selectableItemsChanged();
    setSelection(impl().assignment & selectable);
}

} // namespace Ui::Illumination
