#include "ui/macros/MacroListModel.h"

namespace Ui::Macros {

MacroListModel::MacroListModel(QObject *parent)
    : QObject(parent)
{
}

MacroListModel::~MacroListModel() = default;

void MacroListModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    m_profileController = controller;
}

std::shared_ptr<::Profiles::ActiveProfileController> MacroListModel::profileController() const
{
    return m_profileController.lock();
}

void MacroListModel::setMacroAssignmentsController(const std::shared_ptr<::Profiles::MacroAssignmentsController> &controller)
{
    m_macroAssignmentsController = controller;
}

std::shared_ptr<::Profiles::MacroAssignmentsController> MacroListModel::macroAssignmentsController() const
{
    return m_macroAssignmentsController.lock();
}

QUuid MacroListModel::selectedMacroId() const
{
    return m_selectedMacroId;
}

void MacroListModel::setSelectedMacroId(const QUuid &id)
{
    if (m_selectedMacroId == id)
        return;
    m_selectedMacroId = id;
    emit selectedMacroIdChanged(id);
}
} // namespace Ui::Macros
