#include "qml/Illumination/FakeLayersModel.h"

namespace TestBench {

FakeLayersModel::FakeLayersModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int FakeLayersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_layers.size());
}

QVariant FakeLayersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_layers.size())
        return {};
    const Layer &layer = m_layers.at(index.row());
    switch (role) {
    case LayerIdRole:
        return QVariant::fromValue(layer.id);
    case LayerEffectRole:
        return layer.effect;
    case LayerNameRole:
        return layer.name;
    case LayerColorRole:
        return QVariant::fromValue(layer.color);
    case LayerHasAssignmentsRole:
        return layer.hasAssignments;
    }
    return {};
}

QHash<int, QByteArray> FakeLayersModel::roleNames() const
{
    return {{LayerIdRole, "layerId"},
            {LayerEffectRole, "layerEffect"},
            {LayerNameRole, "layerName"},
            {LayerColorRole, "layerColor"},
            {LayerHasAssignmentsRole, "layerHasAssignments"}};
}

void FakeLayersModel::setLayers(const QVariantList &layers)
{
    beginResetModel();
    m_layers.clear();
    for (const QVariant &entry : layers) {
        const QVariantMap map = entry.toMap();
        Layer layer;
        layer.id = QUuid::createUuid();
        layer.name = map.value(QStringLiteral("name")).toString();
        layer.effect = map.value(QStringLiteral("effect")).toInt();
        layer.color = map.value(QStringLiteral("color")).value<Ui::ColorVariant>();
        layer.hasAssignments = map.value(QStringLiteral("hasAssignments"), true).toBool();
        m_layers.append(layer);
    }
    endResetModel();
}

void FakeLayersModel::setLayerName(int row, const QString &name)
{
    m_layers[row].name = name;
    emit dataChanged(index(row), index(row), {LayerNameRole});
}

void FakeLayersModel::setLayerColor(int row, const QVariant &color)
{
    m_layers[row].color = color.value<Ui::ColorVariant>();
    emit dataChanged(index(row), index(row), {LayerColorRole});
}

QVariant FakeLayersModel::layerIdAt(int row) const
{
    return QVariant::fromValue(m_layers.value(row).id);
}

QStringList FakeLayersModel::names() const
{
    QStringList names;
    for (const Layer &layer : m_layers)
        names.append(layer.name);
    return names;
}

void FakeLayersModel::clearCalls()
{
    m_calls.clear();
    emit callsChanged();
}

void FakeLayersModel::addLayer()
{
    log(QStringLiteral("addLayer()"));
    beginInsertRows({}, int(m_layers.size()), int(m_layers.size()));
    Layer layer;
    layer.id = QUuid::createUuid();
    m_layers.append(layer);
    endInsertRows();
}

void FakeLayersModel::duplicateLayer(const QUuid &id)
{
    const int row = rowOf(id);
    log(QStringLiteral("duplicateLayer(%1)").arg(row));
    if (row < 0)
        return;
    Layer copy = m_layers.at(row);
    copy.id = QUuid::createUuid();
    beginInsertRows({}, row + 1, row + 1);
    m_layers.insert(row + 1, copy);
    endInsertRows();
}

void FakeLayersModel::renameLayer(const QUuid &id, const QString &name)
{
    const int row = rowOf(id);
    log(QStringLiteral("renameLayer(%1,%2)").arg(row).arg(name));
    if (row >= 0)
        setLayerName(row, name);
}

void FakeLayersModel::removeLayer(const QUuid &id)
{
    const int row = rowOf(id);
    log(QStringLiteral("removeLayer(%1)").arg(row));
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_layers.removeAt(row);
    endRemoveRows();
}

void FakeLayersModel::removeAllLayers()
{
    log(QStringLiteral("removeAllLayers()"));
    beginResetModel();
    m_layers.clear();
    endResetModel();
}

void FakeLayersModel::moveLayer(int from, int to)
{
    log(QStringLiteral("moveLayer(%1,%2)").arg(from).arg(to));
    if (from < 0 || from >= m_layers.size() || to < 0 || to > m_layers.size() || to == from || to == from + 1)
        return;
    beginMoveRows({}, from, from, {}, to);
    m_layers.move(from, to > from ? to - 1 : to);
    endMoveRows();
}

int FakeLayersModel::rowOf(const QUuid &id) const
{
    for (qsizetype i = 0; i < m_layers.size(); ++i) {
        if (m_layers.at(i).id == id)
            return int(i);
    }
    return -1;
}

void FakeLayersModel::log(const QString &call)
{
    m_calls.append(call);
    emit callsChanged();
}

} // namespace TestBench
