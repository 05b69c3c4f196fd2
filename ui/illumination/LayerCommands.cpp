#include "ui/illumination/LayerCommands.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "ui/illumination/CustomEffectsModel.h"

NV_LOGGING_CATEGORY(lcUndoStack, "ui.illumination.undo_stack")

namespace Ui::Illumination {

namespace {
Q_LOGGING_CATEGORY(lcUndoStackFactory, "ui.illumination.undo_stack_factory", QtInfoMsg)
}

struct BaseLayerCommand::Impl
{
    std::weak_ptr<::Profiles::CustomLightingSubproperty> subproperty;
    QPointer<CustomEffectsModel> effectsModel;
};

BaseLayerCommand::BaseLayerCommand(CustomEffectsModel *model, const CustomLightingPtr &sub, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(model, "Ivalid effects model.");
    NV_ASSERT(sub, "Invalid subproperty.");
    impl().subproperty = sub;
    impl().effectsModel = model;
}

BaseLayerCommand::~BaseLayerCommand() = default;

CustomLightingPtr BaseLayerCommand::subproperty() const
{
    auto sub = impl().subproperty.lock();
    NV_ASSERT(sub, "Subproperty is not available.");
    return sub;
}

CustomEffectsModel *BaseLayerCommand::effectsModel() const
{
    NV_ASSERT(impl().effectsModel, "Effects model is not available.");
    return impl().effectsModel;
}

void BaseLayerCommand::selectLayer(const ::Profiles::LayerId &id) const
{
    effectsModel()->setCurrentLayerId(id);
}

CreateLayer::CreateLayer(CustomEffectsModel *model, const CustomLightingPtr &sub, QUndoCommand *parent)
    : BaseLayerCommand(model, sub, parent)
    , m_layer(sub->createLayer())
    , m_previous(model->currentLayerId())
{
}

void CreateLayer::redo()
{
    subproperty()->insertLayer(m_layer, 0);
}

void CreateLayer::undo()
{
    const auto sub = subproperty();
    selectLayer(m_previous);
    sub->removeLayer(m_layer.id);
}

DuplicateLayer::DuplicateLayer(CustomEffectsModel *model, const CustomLightingPtr &sub,
                               const ::Profiles::LayerId &source, QUndoCommand *parent)
    : BaseLayerCommand(model, sub, parent)
    , m_index(sub->indexOf(source) + 1)
    , m_previous(model->currentLayerId())
    , m_copy(sub->duplicateLayer(source))
{
}

void DuplicateLayer::redo()
{
    subproperty()->insertLayer(m_copy, m_index);
}

void DuplicateLayer::undo()
{
    const auto sub = subproperty();
    selectLayer(m_previous);
    sub->removeLayer(m_copy.id);
}

MoveLayer::MoveLayer(CustomEffectsModel *model, const CustomLightingPtr &sub, int from, int to,
                     QUndoCommand *parent)
    : BaseLayerCommand(model, sub, parent)
    , m_layerId(sub->layerId(from))
    , m_from(from)
    , m_to(to)
{
}

void MoveLayer::redo()
{
    subproperty()->moveLayer(m_from, m_to);
}

void MoveLayer::undo()
{
    const auto sub = subproperty();
    const int at = sub->indexOf(m_layerId);
    sub->moveLayer(at, at < m_from ? m_from + 1 : m_from);
}

RemoveLayer::RemoveLayer(CustomEffectsModel *model, const CustomLightingPtr &sub, const ::Profiles::LayerId &id,
                         QUndoCommand *parent)
    : BaseLayerCommand(model, sub, parent)
    , m_index(sub->indexOf(id))
    , m_layer(sub->layer(id))
{
}

void RemoveLayer::redo()
{
    subproperty()->removeLayer(m_layer.id);
}

void RemoveLayer::undo()
{
    subproperty()->insertLayer(m_layer, m_index);
}

RemoveAllLayers::RemoveAllLayers(CustomEffectsModel *model, const CustomLightingPtr &sub, QUndoCommand *parent)
    : BaseLayerCommand(model, sub, parent)
    , m_layers(sub->layers())
{
}

void RemoveAllLayers::redo()
{
    subproperty()->setLayers({});
}

void RemoveAllLayers::undo()
{
    subproperty()->setLayers(m_layers);
}

UndoStackCommandsFactory::UndoStackCommandsFactory(CustomEffectsModel *ownerModel)
    : m_ownerModel(ownerModel)
{
}

UndoStackCommandsFactory::~UndoStackCommandsFactory() = default;

CustomEffectsModel *UndoStackCommandsFactory::ownerModel() const
{
    NV_ASSERT_CAT(lcUndoStackFactory(), m_ownerModel, "Effects model is not available.");
    return m_ownerModel;
}

} // namespace Ui::Illumination
