#pragma once

#include "keys/ids/DeviceKey.h"
#include "profiles/properties/bindings/KeyBindingsSubproperty.h"
#include "profiles/properties/macros/MacrosSubproperty.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <memory>

namespace Profiles {

class ActiveProfileController;

// Which keys of one device are bound to which macro of the active profile,
// layer by layer; unbinds the keys of a macro that goes away.
class MacroAssignmentsController : public QObject
{
    Q_OBJECT

public:
    explicit MacroAssignmentsController(const std::shared_ptr<ActiveProfileController> &apc, QObject *parent = nullptr);
    ~MacroAssignmentsController() override;

    [[nodiscard]] bool isAssigned(const Macros::MacroId &macroId) const;
    [[nodiscard]] QSet<DeviceKey::Id> assignedKeys(const Macros::MacroId &macroId, KeyBindings::KeyLayer layer) const;

signals:
    void macroAssignmentsChanged(Profiles::Macros::MacroId macroId);

public slots:
    void onProfileAboutToChange();
    void onProfileChanged();
    void onMacroRemoved(Profiles::Macros::MacroId id);
    void onMacrosReset();

private:
    std::shared_ptr<KeyBindingsSubproperty> bindingsSubproperty() const;
    std::shared_ptr<MacrosSubproperty> macrosSubproperty() const;
    void updateLayer(KeyBindings::KeyLayer layer);
    void updateKey(KeyBindings::KeyLayer layer, DeviceKey::Id key);
    void clearAssignments(const Macros::MacroId &macroId, KeyBindings::KeyLayer layer);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
