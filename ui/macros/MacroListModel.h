#pragma once

#include <QAbstractListModel>
#include <QUuid>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
class MacrosSubproperty;
} // namespace Profiles

namespace Ui::Macros {

// The macros of the active device's profile, one row each in the stored
// order, with their alert state, and the selected one.
class MacroListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QUuid selectedMacroId READ selectedMacroId WRITE setSelectedMacroId NOTIFY selectedMacroIdChanged FINAL)

public:
    enum Roles {
        MacroIdRole = Qt::UserRole,
        MacroNameRole,
        IsAssignedRole,
        IsEmptyRole,
        IsInvalidRole,
        IsAlertedRole,
        AlertMessageRole,
    };

    explicit MacroListModel(QObject *parent = nullptr);
    ~MacroListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;
    void setMacroAssignmentsController(const std::shared_ptr<::Profiles::MacroAssignmentsController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::MacroAssignmentsController> macroAssignmentsController() const;
    [[nodiscard]] QUuid selectedMacroId() const;
    void setSelectedMacroId(const QUuid &id);

    // The macro's row; -1 without it or without macros.
    [[nodiscard]] int macroIndex(const QUuid &id) const;

signals:
    void selectedMacroIdChanged(QUuid id);

public slots:
    void onProfileChanged();

private:
    void setSubproperty(const std::shared_ptr<::Profiles::MacrosSubproperty> &subproperty);
    void selectFirst();
    void announceAlerts(int first, int last);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Macros
