#pragma once

#include "platform/IRegistryBackend.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace Platform {

// The current user's input-method setting that typing characters by their
// hex code needs ("EnableHexNumpad" under "Control Panel\Input Method"), and
// the restart that makes a change take effect. GUI thread.
class IInputMethodSettings
{
public:
    virtual ~IInputMethodSettings() = default;
    // The stored value: a text or a number; invalid when missing or unreadable.
    virtual QVariant hexNumpadValue() = 0;
    // Stores the value as text; true when it was written.
    virtual bool setHexNumpadValue(const QString &value) = 0;
    // Asks for a restart that lets every application close by itself (none
    // is forced); true when the system took the request.
    virtual bool requestRestart() = 0;
};

// Over a registry, below the current user's hive; the restart as given.
std::shared_ptr<IInputMethodSettings> registryInputMethodSettings(std::shared_ptr<IRegistryBackend> registry,
                                                                  std::function<bool()> requestRestart);
// This desktop's: hex input needs no setting here, so it reads as set ("1");
// nothing is stored and no restart is made.
std::shared_ptr<IInputMethodSettings> inputMethodSettings();

} // namespace Platform
