#pragma once

#include "profiles/properties/macros/MacrosSubproperty.h"

#include <QAbstractListModel>
#include <QUuid>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles

namespace Ui::Macros {

// The macros of the active device's profile, one row each in the stored
// order, with their alert state, and the selected one. Edits go to the
// subproperty; every notification comes back from its signals.
class MacroListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QUuid selectedMacroId READ selectedMacroId WRITE setSelectedMacroId NOTIFY selectedMacroIdChanged FINAL)
    Q_PROPERTY(int macrosCount READ macrosCount NOTIFY macrosCountChanged FINAL)
    Q_PROPERTY(int maxMacrosCount READ maxMacrosCount NOTIFY maxMacrosCountChanged FINAL)
    Q_PROPERTY(int maxMacroNameLength READ maxMacroNameLength CONSTANT FINAL)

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
    [[nodiscard]] int macrosCount() const;
    [[nodiscard]] int maxMacrosCount() const;
    [[nodiscard]] static int maxMacroNameLength();

    // The macro's row; -1 without it or without macros.
    [[nodiscard]] int macroIndex(const QUuid &id) const;

    // Without a bound list these warn and do nothing.
    Q_INVOKABLE void createMacro();
    Q_INVOKABLE void duplicateMacro(const QUuid &id);
    Q_INVOKABLE void removeMacro(const QUuid &id);
    Q_INVOKABLE void renameMacro(const QUuid &id, const QString &name);
    // Row-move convention of item models; a move onto itself does nothing.
    Q_INVOKABLE void moveMacro(int from, int to);
    Q_INVOKABLE void removeAllMacros();

signals:
    void selectedMacroIdChanged(QUuid id);
    void macrosCountChanged();
    void maxMacrosCountChanged();

public slots:
    void onProfileChanged();

private:
    void setSubproperty(const std::shared_ptr<::Profiles::MacrosSubproperty> &subproperty);
    [[nodiscard]] std::shared_ptr<::Profiles::MacrosSubproperty> editedSubproperty(const char *action) const;
    void selectFirst();
    void refreshCount();
    void announceAlerts(int first, int last);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Macros
