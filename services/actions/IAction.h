#pragma once

#include <QDebug>
#include <QString>

namespace Actions {

class ActivateProfileAction;
class CycleProfileAction;
class LaunchApplicationAction;
class OpenUrlAction;
class SetDefaultAudioAction;
class ToggleAirplaneModeAction;

class IActionConstVisitor
{
public:
    virtual ~IActionConstVisitor() = default;
    virtual void visit(const ActivateProfileAction &action) = 0;
    virtual void visit(const CycleProfileAction &action) = 0;
    virtual void visit(const LaunchApplicationAction &action) = 0;
    virtual void visit(const OpenUrlAction &action) = 0;
    virtual void visit(const SetDefaultAudioAction &action) = 0;
    virtual void visit(const ToggleAirplaneModeAction &action) = 0;
};

// One thing a key binding asks the computer to do. Made once with all its
// data; execute() works on the calling (GUI) thread and logs what failed.
class IAction
{
public:
    virtual ~IAction() = default;
    virtual void execute() = 0;
    virtual void accept(IActionConstVisitor &visitor) const = 0;
    // For log lines only.
    [[nodiscard]] virtual QString toString() const = 0;
};

// The text form, unquoted.
QDebug operator<<(QDebug debug, const IAction &action);

} // namespace Actions
