#pragma once

#include "profiles/core/ProfileId.h"
#include "services/actions/IAction.h"
#include "services/system/SystemSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <memory>

namespace Profiles {
class ProfilesManager;
class ProfilesOrderController;
} // namespace Profiles

namespace Actions {

// Makes the profile active, if the collection still has it.
class ActivateProfileAction : public IAction
{
public:
    ActivateProfileAction(const std::shared_ptr<Profiles::ProfilesManager> &pm, const Global::ProfileId &id);
    ~ActivateProfileAction() override;

    void execute() override;
    void accept(IActionConstVisitor &visitor) const override { visitor.visit(*this); }
    [[nodiscard]] QString toString() const override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// Steps through the profiles in the user's order, wrapping at both ends.
class CycleProfileAction : public IAction
{
public:
    enum class Direction : int32_t { Next = 0, Previous = 1 };

    CycleProfileAction(const std::shared_ptr<Profiles::ProfilesManager> &pm,
                       const std::shared_ptr<Profiles::ProfilesOrderController> &poc, Direction direction);
    ~CycleProfileAction() override;

    void execute() override;
    void accept(IActionConstVisitor &visitor) const override { visitor.visit(*this); }
    [[nodiscard]] QString toString() const override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// Starts a program of its own, with its arguments as they are: no shell
// reads them.
class LaunchApplicationAction : public IAction
{
public:
    LaunchApplicationAction(const QString &program, const QStringList &arguments);
    ~LaunchApplicationAction() override;

    void execute() override;
    void accept(IActionConstVisitor &visitor) const override { visitor.visit(*this); }
    [[nodiscard]] QString toString() const override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// Hands the address to the desktop's opener; the factory decides which
// addresses get this far.
class OpenUrlAction : public IAction
{
public:
    explicit OpenUrlAction(const QUrl &target);
    ~OpenUrlAction() override;

    void execute() override;
    void accept(IActionConstVisitor &visitor) const override { visitor.visit(*this); }
    [[nodiscard]] QString toString() const override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// Makes the sound output with this endpoint identifier (UTF-8) the default one.
class SetDefaultAudioAction : public IAction
{
public:
    SetDefaultAudioAction(const QByteArray &endpointId, std::shared_ptr<Platform::IAudioOutputs> outputs);
    ~SetDefaultAudioAction() override;

    void execute() override;
    void accept(IActionConstVisitor &visitor) const override { visitor.visit(*this); }
    [[nodiscard]] QString toString() const override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// Switches airplane mode over; the radio service logs the change.
class ToggleAirplaneModeAction : public IAction
{
public:
    explicit ToggleAirplaneModeAction(std::shared_ptr<Platform::IRadioControl> radios);
    ~ToggleAirplaneModeAction() override;

    void execute() override;
    void accept(IActionConstVisitor &visitor) const override { visitor.visit(*this); }
    [[nodiscard]] QString toString() const override;

private:
    std::shared_ptr<Platform::IRadioControl> m_radios;
};

} // namespace Actions
