#pragma once

#include "ui/illumination/LightingEnums.h"

#include <QAbstractListModel>

#include <memory>

namespace Ui::Illumination {

// The effects an effect model offers, each enabled or not. Its owner fills it;
// it never changes its rows by itself.
class LightingEffectsListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        EffectRole = Qt::UserRole + 1,
        IsEnabledRole,
    };

    explicit LightingEffectsListModel(QObject *parent = nullptr);
    ~LightingEffectsListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // One reset; every row enabled, in the given order.
    void setEffects(const Effects &effects);
    // Disables the listed effects and enables the others, one dataChanged per
    // row that changes.
    void setRestrictedEffects(const Effects &restricted);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Illumination
