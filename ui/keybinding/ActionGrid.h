#pragma once

#include "ui/qmlutils/ComboBoxModel.h"

#include <QObject>

namespace Ui::KeyBinding {

// Refills a grid of choices while it is disconnected from its owner and
// selects the stored value again, so the program's own refill never comes
// back as the user's choice.
template <typename Owner>
void refillGrid(ComboBoxModel &grid, QList<ComboBoxModel::Data> entries, int storedValue, Owner *owner,
                void (Owner::*onIndexChanged)(int))
{
    grid.disconnect(owner);
    grid.resetData(std::move(entries));
    grid.setCurrentValue(storedValue);
    QObject::connect(&grid, &ComboBoxModel::currentIndexChanged, owner, onIndexChanged);
}

} // namespace Ui::KeyBinding
