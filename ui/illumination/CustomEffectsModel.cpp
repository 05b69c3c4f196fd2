#include "ui/illumination/CustomEffectsModel.h"

#include "foundation/Logging.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"
#include "ui/illumination/CustomEffectsAssignmentController.h"
#include "ui/illumination/LayerCommands.h"
#include "ui/illumination/LightingLayerModel.h"
#include "ui/illumination/LightingLayersModel.h"
#include "ui/illumination/LightingValues.h"

#include <QScopedValueRollback>

#include <QUndoStack>

NV_LOGGING_CATEGORY(lcCustomEffectModel, "ui.illumination.custom_effect_model")

namespace Ui::Illumination {

using ::Profiles::CustomLightingSubproperty;
using Ui::Assignments::KeyIdSet;

struct CustomEffectsModel::Impl
{
    explicit Impl(CustomEffectsModel *owner)
        : factory(std::make_shared<UndoStackCommandsFactory>(owner))
    {
    }

    std::weak_ptr<CustomLightingSubproperty> subproperty;
    std::weak_ptr<CustomEffectsAssignmentController> assignmentController;
    std::shared_ptr<QUndoStack> undoStack = std::make_shared<QUndoStack>();
    std::shared_ptr<UndoStackCommandsFactory> factory;
    LightingLayersModel layersModel{factory, undoStack};
    std::unique_ptr<LightingLayerModel> currentLayerModel;
    LayerId currentLayerId;
    int maxLayersCount = 0;
    // While the model loads a layer's keys into the controller: its signals
    // are then our own echo, not the user's pick.
    bool loadingController = false;
};

CustomEffectsModel::CustomEffectsModel(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(this))
{
    registerLightingMetaTypes();
    connect(impl().undoStack.get(), &QUndoStack::canUndoChanged, this, &CustomEffectsModel::canUndoChanged);
}

CustomEffectsModel::~CustomEffectsModel()
{
    // The commands on the stack may outlive nothing they point to.
    impl().undoStack->disconnect(this);
    impl().undoStack->clear();
}

void CustomEffectsModel::setSubproperty(const std::shared_ptr<CustomLightingSubproperty> &sub)
{
    const auto old = impl().subproperty.lock();
    if (old == sub)
        return;
    impl().undoStack->clear();
    if (old)
        disconnect(old.get(), nullptr, this, nullptr);
    impl().subproperty = sub;
    impl().layersModel.setSubproperty(sub);
    if (sub) {
        const CustomLightingSubproperty *s = sub.get();
        connect(s, &CustomLightingSubproperty::layersReset, this, &CustomEffectsModel::onLayersReset);
        connect(s, &CustomLightingSubproperty::layerInserted, this,
                [this](const LayerId &id) { onLayerInserted(id); });
        connect(s, &CustomLightingSubproperty::layerRemoved, this, [this](const LayerId &id) { onLayerRemoved(id); });
        connect(s, &CustomLightingSubproperty::layerAssignmentsChanged, this,
                [this](const LayerId &id) { onLayerAssignmentsChanged(id); });
        // The controller's keys-only switch follows the current layer's effect.
        connect(s, &CustomLightingSubproperty::layerEffectChanged, this,
                [this](const LayerId &id) { onLayerEffectChanged(id); });
    }
    selectLayer(sub && sub->count() > 0 ? sub->layerId(0) : LayerId());
    const int maxCount = sub ? CustomLightingSubproperty::maxLayersCount() : 0;
    if (maxCount != impl().maxLayersCount) {
        impl().maxLayersCount = maxCount;
        emit maxLayersCountChanged(maxCount);
    }
}

void CustomEffectsModel::setAssignmentController(const std::shared_ptr<CustomEffectsAssignmentController> &controller)
{
    const auto old = impl().assignmentController.lock();
    if (old == controller)
        return;
    if (old)
        disconnect(old.get(), nullptr, this, nullptr);
    impl().assignmentController = controller;
    syncController();
    syncKeysOnly();
    if (controller) {
        connect(controller.get(), &CustomEffectsAssignmentController::assignmentChanged, this,
                &CustomEffectsModel::onControllerAssignmentsChanged);
    }
}

LightingLayersModel *CustomEffectsModel::layersModel() const
{
    return &m_impl->layersModel;
}

LightingLayerModel *CustomEffectsModel::currentLayerModel() const
{
    return impl().currentLayerModel.get();
}

QUuid CustomEffectsModel::currentLayerId() const
{
    return impl().currentLayerId;
}

void CustomEffectsModel::setCurrentLayerId(const QUuid &id)
{
    if (id == impl().currentLayerId)
        return;
    // QML may still name a row that is animating out.
    const auto sub = impl().subproperty.lock();
    if (!id.isNull() && (!sub || !holdsLayer(*sub, id))) {
        qCWarning(lcCustomEffectModel) << "No layer" << id << "to make current; ignored";
        return;
    }
    selectLayer(id);
}

void CustomEffectsModel::selectLayer(const LayerId &id)
{
    if (id == impl().currentLayerId)
        return;
    impl().currentLayerId = id;
    emit currentLayerIdChanged();
    const auto sub = impl().subproperty.lock();
    std::unique_ptr<LightingLayerModel> next;
    if (sub && !id.isNull())
        next = std::make_unique<LightingLayerModel>(impl().factory, impl().undoStack, sub, id);
    // The old model goes only once QML has heard of its successor.
    std::unique_ptr<LightingLayerModel> previous = std::exchange(impl().currentLayerModel, std::move(next));
    emit currentLayerModelChanged();
    previous.reset();
    syncController();
    syncKeysOnly();
}

void CustomEffectsModel::syncController()
{
    const auto controller = impl().assignmentController.lock();
    if (!controller)
        return;
    const LayerId &id = impl().currentLayerId;
    const QScopedValueRollback loading(impl().loadingController, true);
    controller->setEnabled(!id.isNull());
    const auto sub = impl().subproperty.lock();
    if (sub && !id.isNull()) {
        const KeyIdSet keys = KeyIdSet::fromList(sub->assignments(id));
        controller->setSelection(keys);
        controller->setAssignment(keys);
    }
}

void CustomEffectsModel::syncKeysOnly()
{
    const auto controller = impl().assignmentController.lock();
    if (!controller)
        return;
    const auto sub = impl().subproperty.lock();
    const LayerId &id = impl().currentLayerId;
    controller->setKeysOnly(sub && !id.isNull() && sub->isKeysOnlyEffect(id));
}

bool CustomEffectsModel::canUndo() const
{
    return impl().undoStack->canUndo();
}

int CustomEffectsModel::maxLayersCount() const
{
    return impl().maxLayersCount;
}

int CustomEffectsModel::maxLayerNameLength() const
{
    return CustomLightingSubproperty::MaxNameLength;
}

void CustomEffectsModel::clearUndoStack()
{
    impl().undoStack->clear();
}

void CustomEffectsModel::undo()
{
    // The commands act on the layers; without them there is nothing to undo.
    if (!impl().subproperty.lock()) {
        if (impl().undoStack->count() > 0)
            qCWarning(lcCustomEffectModel) << "The layers are gone; their undo steps go with them";
        impl().undoStack->clear();
        return;
    }
    impl().undoStack->undo();
}

void CustomEffectsModel::onLayersReset()
{
    selectLayer({});
}

void CustomEffectsModel::onLayerInserted(LayerId id)
{
    selectLayer(id);
}

void CustomEffectsModel::onLayerRemoved(LayerId id)
{
    if (id == impl().currentLayerId)
        selectLayer({});
}

void CustomEffectsModel::onLayerEffectChanged(LayerId id)
{
    if (id != impl().currentLayerId)
        return;
    // A device whose session lacks the lighting feature has no controller.
    if (!impl().assignmentController.lock())
        return;
    syncKeysOnly();
}

void CustomEffectsModel::onLayerAssignmentsChanged(LayerId id)
{
    if (id != impl().currentLayerId)
        return;
    const auto controller = impl().assignmentController.lock();
    if (!controller)
        return;
    const auto sub = impl().subproperty.lock();
    if (!sub)
        return;
    const KeyIdSet keys = KeyIdSet::fromList(sub->assignments(id));
    const QScopedValueRollback loading(impl().loadingController, true);
    controller->setSelection(keys);
    controller->setAssignment(keys);
}

void CustomEffectsModel::onControllerAssignmentsChanged()
{
    const LayerId id = impl().currentLayerId;
    if (id.isNull() || impl().loadingController)
        return;
    const auto controller = impl().assignmentController.lock();
    if (!controller)
        return;
    const QList<DeviceKey::Id> assigned = controller->assignment().toList();
    const auto sub = impl().subproperty.lock();
    if (!sub)
        return;
    // The echo of our own setAssignment ends here.
    if (assigned == sub->assignments(id))
        return;
    SetLayerAssignments *command = impl().factory->create<SetLayerAssignments>(sub, id, assigned);
    impl().undoStack->push(command);
}

} // namespace Ui::Illumination
