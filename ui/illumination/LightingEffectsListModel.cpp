#include "ui/illumination/LightingEffectsListModel.h"

namespace Ui::Illumination {

struct LightingEffectsListModel::Impl
{
    struct Row
    {
        Effect effect = LightingEffect::Unknown;
        bool enabled = true;
    };
    QList<Row> rows;
};

LightingEffectsListModel::LightingEffectsListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

LightingEffectsListModel::~LightingEffectsListModel() = default;

int LightingEffectsListModel::rowCount(const QModelIndex &) const
{
    return int(impl().rows.size());
}

QVariant LightingEffectsListModel::data(const QModelIndex &index, int role) const
{
    // Views ask beyond the rows while they tear down; that is no invariant.
    if (index.row() < 0 || index.row() >= impl().rows.size())
        return {};
    const Impl::Row &row = impl().rows.at(index.row());
    switch (role) {
    case EffectRole:
        return int(row.effect);
    case IsEnabledRole:
        return row.enabled;
    default:
        // Generic views and the model tester ask for Qt's own roles too.
        return {};
    }
}

QHash<int, QByteArray> LightingEffectsListModel::roleNames() const
{
    return {{EffectRole, "effectRole"}, {IsEnabledRole, "isEnabledRole"}};
}

void LightingEffectsListModel::setEffects(const Effects &effects)
{
    beginResetModel();
    impl().rows.clear();
    for (Effect effect : effects)
        impl().rows.append({effect, true});
    endResetModel();
}

void LightingEffectsListModel::setRestrictedEffects(const Effects &restricted)
{
    for (int row = 0; row < impl().rows.size(); ++row) {
        Impl::Row &entry = impl().rows[row];
        const bool enabled = !restricted.contains(entry.effect);
        if (enabled == entry.enabled)
            continue;
        entry.enabled = enabled;
        const QModelIndex at = index(row);
        emit dataChanged(at, at, {IsEnabledRole});
    }
}

} // namespace Ui::Illumination
