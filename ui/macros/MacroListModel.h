#pragma once

#include <QUuid>

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles

namespace Ui::Macros {

// The macros of the active device's profile and the selected one. Until its screen is built it keeps what the core
// model gives it.
class MacroListModel : public QObject
{
    Q_OBJECT

public:
    explicit MacroListModel(QObject *parent = nullptr);
    ~MacroListModel() override;

    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;
    void setMacroAssignmentsController(const std::shared_ptr<::Profiles::MacroAssignmentsController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::MacroAssignmentsController> macroAssignmentsController() const;
    [[nodiscard]] QUuid selectedMacroId() const;
    void setSelectedMacroId(const QUuid &id);

signals:
    void selectedMacroIdChanged(QUuid id);

private:
    std::weak_ptr<::Profiles::ActiveProfileController> m_profileController;
    std::weak_ptr<::Profiles::MacroAssignmentsController> m_macroAssignmentsController;
    QUuid m_selectedMacroId;
};

} // namespace Ui::Macros
