#include "profiles/properties/lighting/CustomLightingSubproperty.h"

#include "foundation/Logging.h"
#include "foundation/NameUtils.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/lighting/LightingDataValidation.h"

#include <QHash>
#include <QSet>

NV_LOGGING_CATEGORY(lcCustomLighting, "profile.prop.custom_lighting")

namespace Profiles {

using namespace Lightings;

namespace {

template <class T>
QString debugText(const T &value)
{
    QString text;
    QDebug(&text).noquote().nospace() << value;
    return text;
}

QString idText(const LayerId &id)
{
    return id.toString(QUuid::WithBraces);
}

} // namespace

struct CustomLightingSubproperty::Impl
{
    LightingDataProviderPtr provider;
    QList<LayerId> order;
    QHash<LayerId, Layer> layers;
};

CustomLightingSubproperty::CustomLightingSubproperty(LightingDataProviderPtr provider, QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(provider, "Invalid data provider.");
    impl().provider = std::move(provider);
}

CustomLightingSubproperty::CustomLightingSubproperty(QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
}

CustomLightingSubproperty::~CustomLightingSubproperty() = default;

CustomLightingSubproperty::Impl &CustomLightingSubproperty::impl()
{
    return *m_impl;
}

const CustomLightingSubproperty::Impl &CustomLightingSubproperty::impl() const
{
    return *m_impl;
}

const LightingDataProvider &CustomLightingSubproperty::provider() const
{
    NV_ASSERT(impl().provider, "Invalid data provider.");
    return *impl().provider;
}

void CustomLightingSubproperty::resetToDefaults()
{
    setLayers({});
}

std::shared_ptr<IProfileSubproperty> CustomLightingSubproperty::clone() const
{
    auto copy = std::make_shared<CustomLightingSubproperty>();
    copy->impl().provider = impl().provider;
    copy->impl().order = impl().order;
    copy->impl().layers = impl().layers;
    return copy;
}

void CustomLightingSubproperty::setDataProvider(const LightingDataProviderPtr &provider)
{
    NV_ASSERT(provider, "Invalid data provider.");
    impl().provider = provider;
}

LightingDataProviderPtr CustomLightingSubproperty::dataProvider() const
{
    return impl().provider;
}

QString CustomLightingSubproperty::effectName(Effect effect)
{
    // In the language of the moment: refreshNames() follows a new one.
    switch (effect) {
    case Effect::Unassigned:
        return {};
    case Effect::Static:
        return tr("Static");
    case Effect::ColorWave:
        return tr("Color Wave");
    case Effect::Tornado:
        return tr("Tornado");
    case Effect::Breathing:
        return tr("Breathing");
    case Effect::Reactive:
        return tr("Reactive");
    case Effect::Matrix:
        return tr("Matrix");
    }
    NV_ASSERT(false, "Unsupported effect: " + debugText(effect));
    return {};
}

int CustomLightingSubproperty::maxLayersCount()
{
    return 7;
}

int CustomLightingSubproperty::count() const
{
    return int(impl().layers.size());
}

LayerId CustomLightingSubproperty::layerId(int index) const
{
    NV_ASSERT(index >= 0 && index < count(), "Invalid index: " + QString::number(index));
    return impl().order.at(index);
}

int CustomLightingSubproperty::indexOf(const LayerId &id) const
{
    const int index = int(impl().order.indexOf(id));
    NV_ASSERT(index != -1, "Failed to get index, invalid id: " + idText(id));
    return index;
}

QList<Layer> CustomLightingSubproperty::layers() const
{
    QList<Layer> result;
    result.reserve(impl().order.size());
    for (const LayerId &id : impl().order)
        result.append(impl().layers.value(id));
    return result;
}

Layer CustomLightingSubproperty::layer(const LayerId &id) const
{
    return layerRef(id);
}

Layer &CustomLightingSubproperty::layerRef(const LayerId &id)
{
    const auto found = impl().layers.find(id);
    NV_ASSERT(found != impl().layers.end(), "Failed to get layer, invalid id: " + idText(id));
    return *found;
}

const Layer &CustomLightingSubproperty::layerRef(const LayerId &id) const
{
    const auto found = impl().layers.find(id);
    NV_ASSERT(found != impl().layers.end(), "Failed to get layer, invalid id: " + idText(id));
    return *found;
}

void CustomLightingSubproperty::insertLayer(const Layer &layer, int at)
{
    const LayerId id = layer.id;
    NV_ASSERT(at >= 0 && at <= count(), "Failed to insert, invalid index: " + QString::number(at));
    NV_ASSERT(!id.isNull(), "Failed to insert, invalid id.");
    NV_ASSERT(!impl().layers.contains(id), "Failed to insert, duplicate id: " + idText(id));
    Layer stored = layer;
    stored.lightingData = validLightingData(layer.lightingData);
    emit layerAboutToInsert(id, at);
    impl().order.insert(at, id);
    impl().layers.insert(id, stored);
    emit layerInserted(id, at);
    emit changed();
}

void CustomLightingSubproperty::removeLayer(const LayerId &id)
{
    const int index = indexOf(id);
    emit layerAboutToRemove(id, index);
    impl().layers.remove(id);
    impl().order.removeAt(index);
    emit layerRemoved(id, index);
    emit changed();
}

void CustomLightingSubproperty::moveLayer(int from, int to)
{
    NV_ASSERT(from != to, "Failed to move, indexes equal.");
    NV_ASSERT(from >= 0 && from < count(), "Failed to move, invalid 'from' index: " + QString::number(from));
    NV_ASSERT(to >= 0 && to <= count(), "Failed to move, invalid 'to' index: " + QString::number(to));
    const LayerId id = impl().order.at(from);
    emit layerAboutToMove(id, from, to);
    impl().order.move(from, from < to ? to - 1 : to);
    emit layerMoved(id, from, to);
    emit changed();
}

namespace {

// What a list from a document, a device or a caller becomes before it is
// kept: ids unique and not null (the first of a repeated id wins), every
// lighting valid, every name without control characters (a custom name
// left empty by them gives way to the effect's).
QList<Layer> usableLayers(const QList<Layer> &layers)
{
    QList<Layer> result;
    QSet<LayerId> seen;
    QStringList taken;
    for (const Layer &layer : layers)
        taken.append(NameUtils::cutName(NameUtils::withoutControls(layer.name), CustomLightingSubproperty::MaxNameLength));
    QStringList customNames;
    for (const Layer &layer : layers) {
        if (layer.id.isNull()) {
            qCWarning(lcCustomLighting) << "Dropping a layer without an id:" << layer;
            continue;
        }
        if (seen.contains(layer.id)) {
            qCWarning(lcCustomLighting) << "Dropping a layer with a repeated id:" << layer;
            continue;
        }
        seen.insert(layer.id);
        Layer usable = layer;
        // Bounded as a typed name; one that shows nothing is no name.
        usable.name = NameUtils::cutName(NameUtils::withoutControls(layer.name),
                                        CustomLightingSubproperty::MaxNameLength);
        if (NameUtils::showsNothing(usable.name)) {
            usable.name.clear();
            usable.hasCustomName = false;
        }
        // A name of its own that an earlier layer shows too gets the "(2)"
        // a typed one would.
        if (usable.hasCustomName) {
            if (NameUtils::isTaken(usable.name, customNames)) {
                usable.name = NameUtils::makeUniqueName(usable.name, taken, CustomLightingSubproperty::MaxNameLength,
                                                        NameUtils::Flag::UseRoundBrackets);
                taken.append(usable.name);
            }
            customNames.append(usable.name);
        }
        usable.lightingData = validLightingData(layer.lightingData);
        if (usable.lightingData != layer.lightingData)
            qCWarning(lcCustomLighting) << "Layer lighting repaired:" << layer.lightingData << "->"
                                        << usable.lightingData;
        result.append(usable);
    }
    return result;
}

} // namespace

void CustomLightingSubproperty::setLayers(const QList<Layer> &layers)
{
    QList<LayerId> order;
    QHash<LayerId, Layer> map;
    for (const Layer &layer : usableLayers(layers)) {
        order.append(layer.id);
        map.insert(layer.id, layer);
    }
    if (order == impl().order && map == impl().layers)
        return;
    emit layersAboutToReset();
    impl().order = order;
    impl().layers = map;
    // In display order, so the first of several same-effect layers keeps the
    // plain name whatever the hash order.
    for (const LayerId &id : order)
        refreshName(id);
    emit layersReset();
    emit changed();
}

void CustomLightingSubproperty::loadLayers(const QList<Layer> &layers)
{
    impl().layers.clear();
    impl().order.clear();
    for (const Layer &layer : usableLayers(layers)) {
        impl().order.append(layer.id);
        impl().layers.insert(layer.id, layer);
    }
    qCDebug(lcCustomLighting) << "Layers loaded. Size:" << impl().order.size();
}

Layer CustomLightingSubproperty::createLayer() const
{
    Layer layer;
    layer.id = QUuid::createUuid();
    layer.lightingData = provider().defaultLightingData(Effect::Unassigned);
    return layer;
}

Layer CustomLightingSubproperty::duplicateLayer(const LayerId &id) const
{
    Layer copy = layerRef(id);
    copy.id = QUuid::createUuid();
    QStringList taken;
    for (const Layer &layer : impl().layers) {
        if (!layer.name.isEmpty())
            taken.append(layer.name);
    }
    copy.name = NameUtils::makeCopyName(copy.name, taken, MaxNameLength, NameUtils::Flag::UseRoundBrackets);
    copy.hasCustomName = true;
    return copy;
}

QStringList CustomLightingSubproperty::otherNames(const LayerId &id) const
{
    QStringList names;
    for (auto it = impl().layers.cbegin(); it != impl().layers.cend(); ++it) {
        if (it.key() != id && !it->name.isEmpty())
            names.append(it->name);
    }
    return names;
}

bool CustomLightingSubproperty::refreshName(const LayerId &id)
{
    Layer &layer = layerRef(id);
    if (layer.hasCustomName)
        return false;
    const QString candidate = NameUtils::makeUniqueName(effectName(layer.lightingData.effect), otherNames(id),
                                                        MaxNameLength, NameUtils::Flag::None);
    if (candidate == layer.name)
        return false;
    layer.name = candidate;
    emit layerNameChanged(id, candidate);
    return true;
}

void CustomLightingSubproperty::refreshNames()
{
    // In display order, as when the layers were set.
    for (const LayerId &id : std::as_const(impl().order))
        refreshName(id);
}

QString CustomLightingSubproperty::name(const LayerId &id) const
{
    return layerRef(id).name;
}

std::optional<QString> CustomLightingSubproperty::customName(const LayerId &id) const
{
    const Layer &layer = layerRef(id);
    if (!layer.hasCustomName)
        return std::nullopt;
    return layer.name;
}

void CustomLightingSubproperty::setName(const LayerId &id, const QString &name)
{
    NV_ASSERT(!name.isEmpty(), "Name is empty.");
    Layer &layer = layerRef(id);
    if (name == layer.name) {
        if (layer.hasCustomName)
            return;
        layer.hasCustomName = true;
        emit changed();
        return;
    }
    const QString stored = NameUtils::makeUniqueName(name, otherNames(id), MaxNameLength,
                                                     NameUtils::Flag::UseRoundBrackets);
    const bool renamed = stored != layer.name;
    const bool flagged = !layer.hasCustomName;
    if (!renamed && !flagged)
        return;
    layer.name = stored;
    layer.hasCustomName = true;
    if (renamed)
        emit layerNameChanged(id, stored);
    emit changed();
}

void CustomLightingSubproperty::resetName(const LayerId &id)
{
    Layer &layer = layerRef(id);
    if (!layer.hasCustomName)
        return;
    layer.hasCustomName = false;
    refreshName(id);
    emit changed();
}

} // namespace Profiles
