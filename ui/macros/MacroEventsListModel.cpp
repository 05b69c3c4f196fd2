#include "ui/macros/MacroEventsListModel.h"

namespace Ui::Macros {

MacroEventsListModel::MacroEventsListModel(QObject *parent)
    : QObject(parent)
{
}

MacroEventsListModel::~MacroEventsListModel() = default;

void MacroEventsListModel::setVisualLayout(int layout)
{
    m_visualLayout = layout;
}

int MacroEventsListModel::visualLayout() const
{
    return m_visualLayout;
}
} // namespace Ui::Macros
