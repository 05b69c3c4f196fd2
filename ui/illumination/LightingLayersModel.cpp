#include "ui/illumination/LightingLayersModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"
#include "ui/illumination/EffectMappers.h"
#include "ui/illumination/LayerCommands.h"
#include "ui/illumination/LightingValues.h"

#include <QUndoStack>

NV_LOGGING_CATEGORY(lcLayersModel, "ui.illumination.layers_model")

namespace Ui::Illumination {

using ::Profiles::CustomLightingSubproperty;

struct LightingLayersModel::Impl
{
    std::weak_ptr<UndoStackCommandsFactory> factory;
    std::weak_ptr<QUndoStack> undoStack;
    std::weak_ptr<CustomLightingSubproperty> subproperty;
};

LightingLayersModel::LightingLayersModel(const std::shared_ptr<UndoStackCommandsFactory> &factory,
                                         const std::shared_ptr<QUndoStack> &undoStack, QObject *parent)
    : Translator::ITranslatable<QAbstractListModel>(parent)
    , m_impl(std::make_unique<Impl>())
{
    registerLightingMetaTypes();
    impl().factory = factory;
    impl().undoStack = undoStack;
}

LightingLayersModel::~LightingLayersModel() = default;

void LightingLayersModel::setSubproperty(const std::shared_ptr<CustomLightingSubproperty> &sub)
{
    const auto old = impl().subproperty.lock();
    if (old == sub)
        return;
    // Named in the language of now, which may not be the one they were named in.
    if (sub)
        sub->refreshNames();
    beginResetModel();
    if (old)
        disconnect(old.get(), nullptr, this, nullptr);
    impl().subproperty = sub;
    if (sub) {
        const CustomLightingSubproperty *s = sub.get();
        connect(s, &CustomLightingSubproperty::layersAboutToReset, this, &LightingLayersModel::onLayersAboutToReset);
        connect(s, &CustomLightingSubproperty::layersReset, this, &LightingLayersModel::onLayersReset);
        connect(s, &CustomLightingSubproperty::layerAboutToInsert, this, &LightingLayersModel::onLayerAboutToInsert);
        connect(s, &CustomLightingSubproperty::layerInserted, this, &LightingLayersModel::onLayerInserted);
        connect(s, &CustomLightingSubproperty::layerAboutToRemove, this, &LightingLayersModel::onLayerAboutToRemove);
        connect(s, &CustomLightingSubproperty::layerRemoved, this, &LightingLayersModel::onLayerRemoved);
        connect(s, &CustomLightingSubproperty::layerAboutToMove, this, &LightingLayersModel::onLayerAboutToMove);
        connect(s, &CustomLightingSubproperty::layerMoved, this, &LightingLayersModel::onLayerMoved);
        connect(s, &CustomLightingSubproperty::layerNameChanged, this, &LightingLayersModel::onLayerNameChanged);
        connect(s, &CustomLightingSubproperty::layerEffectChanged, this,
                [this](const LayerId &id) { onLayerEffectChanged(id); });
        connect(s, &CustomLightingSubproperty::layerColorDataChanged, this,
                [this](const LayerId &id) { onLayerColorDataChanged(id); });
        connect(s, &CustomLightingSubproperty::layerHasAssignmentsChanged, this,
                [this](const LayerId &id) { onLayerHasAssignmentsChanged(id); });
    }
    endResetModel();
}

void LightingLayersModel::retranslate()
{
    if (const auto sub = impl().subproperty.lock())
        sub->refreshNames();
}

int LightingLayersModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const auto sub = impl().subproperty.lock();
    return sub ? sub->count() : 0;
}

QVariant LightingLayersModel::data(const QModelIndex &index, int role) const
{
    const auto sub = impl().subproperty.lock();
    // A view may still ask while its rows go away with their device.
    if (!sub || index.row() < 0 || index.row() >= sub->count())
        return {};
    const LayerId id = sub->layerId(index.row());
    switch (role) {
    case LayerIdRole:
        return QVariant::fromValue(id);
    case LayerEffectRole:
        return int(toQmlType(sub->effect(id)));
    case LayerNameRole:
        return sub->name(id);
    case LayerColorRole:
        return QVariant::fromValue(toQmlType(sub->colorData(id)));
    case LayerHasAssignmentsRole:
        return sub->hasAssignments(id);
    default:
        return {};
    }
}

QHash<int, QByteArray> LightingLayersModel::roleNames() const
{
    return {
        {LayerIdRole, "layerId"},       {LayerEffectRole, "layerEffect"},
        {LayerNameRole, "layerName"},   {LayerColorRole, "layerColor"},
        {LayerHasAssignmentsRole, "layerHasAssignments"},
    };
}

std::shared_ptr<CustomLightingSubproperty> LightingLayersModel::editable(const char *what) const
{
    auto sub = impl().subproperty.lock();
    if (!sub)
        qCWarning(lcLayersModel) << "No layers to" << what << "; ignored";
    return sub;
}

bool LightingLayersModel::holds(const CustomLightingSubproperty &sub, const LayerId &id, const char *what) const
{
    if (holdsLayer(sub, id))
        return true;
    qCWarning(lcLayersModel) << "No layer" << id << "to" << what << "; ignored";
    return false;
}

template <class Command, class... Args>
void LightingLayersModel::push(const std::shared_ptr<CustomLightingSubproperty> &sub, Args &&...args)
{
    Command *command = nullptr;
    {
        const auto factory = impl().factory.lock();
        NV_ASSERT(factory, "");
        command = factory->create<Command>(sub, std::forward<Args>(args)...);
    }
    const auto stack = impl().undoStack.lock();
    NV_ASSERT(stack, "");
    stack->push(command);
}

void LightingLayersModel::addLayer()
{
    if (const auto sub = editable("add to"))
        push<CreateLayer>(sub);
}

void LightingLayersModel::duplicateLayer(LayerId id)
{
    const auto sub = editable("duplicate");
    if (sub && holds(*sub, id, "duplicate"))
        push<DuplicateLayer>(sub, id);
}

void LightingLayersModel::renameLayer(LayerId id, QString name)
{
    const auto sub = editable("rename");
    if (sub && holds(*sub, id, "rename"))
        push<SetLayerName>(sub, id, name);
}

void LightingLayersModel::removeLayer(LayerId id)
{
    const auto sub = editable("remove");
    if (sub && holds(*sub, id, "remove"))
        push<RemoveLayer>(sub, id);
}

void LightingLayersModel::removeAllLayers()
{
    if (const auto sub = editable("remove"))
        push<RemoveAllLayers>(sub);
}

void LightingLayersModel::moveLayer(int from, int to)
{
    const auto sub = editable("move");
    if (!sub)
        return;
    const int count = sub->count();
    if (from < 0 || from >= count || to < 0 || to > count || to == from || to == from + 1) {
        qCWarning(lcLayersModel) << "No move from row" << from << "to" << to << "among" << count << "rows; ignored";
        return;
    }
    push<MoveLayer>(sub, from, to);
}

void LightingLayersModel::onLayersAboutToReset() { beginResetModel(); }
void LightingLayersModel::onLayersReset() { endResetModel(); }

void LightingLayersModel::onLayerAboutToInsert(LayerId, int row) { beginInsertRows({}, row, row); }
void LightingLayersModel::onLayerInserted(LayerId, int) { endInsertRows(); }

void LightingLayersModel::onLayerAboutToRemove(LayerId, int row) { beginRemoveRows({}, row, row); }
void LightingLayersModel::onLayerRemoved(LayerId, int) { endRemoveRows(); }

void LightingLayersModel::onLayerAboutToMove(LayerId, int from, int to)
{
    beginMoveRows({}, from, from, {}, to);
}

void LightingLayersModel::onLayerMoved(LayerId, int, int) { endMoveRows(); }

void LightingLayersModel::changed(const LayerId &id, int role)
{
    const auto sub = impl().subproperty.lock();
    NV_ASSERT(sub, "");
    const QModelIndex at = index(sub->indexOf(id));
    emit dataChanged(at, at, {role});
}

void LightingLayersModel::onLayerNameChanged(LayerId id, QString) { changed(id, LayerNameRole); }
void LightingLayersModel::onLayerEffectChanged(LayerId id) { changed(id, LayerEffectRole); }
void LightingLayersModel::onLayerColorDataChanged(LayerId id) { changed(id, LayerColorRole); }
void LightingLayersModel::onLayerHasAssignmentsChanged(LayerId id) { changed(id, LayerHasAssignmentsRole); }

} // namespace Ui::Illumination
