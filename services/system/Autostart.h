#pragma once

#include "platform/IAutostartEntry.h"

#include <QString>

// Starts the program minimised at logon, when the user wants it: the entry
// holds the command line (written once, and again where the program it
// names is gone) and the approval (switched).
namespace Autostart {

void init();
bool isEnabled();
bool setEnabled(bool enabled);

// The same over a given entry, for the named application and program.
void init(Platform::IAutostartEntry &entry, const QString &applicationName, const QString &program);
// The start's: init where no start has made the entry yet, as the settings
// note ("Autostart/entryMade", set once the entry is in place). An entry
// the user removed afterwards stays removed; one whose program is gone
// names `program` from then on.
void initAtStart(Platform::IAutostartEntry &entry, const QString &applicationName, const QString &program);
bool isEnabled(Platform::IAutostartEntry &entry, const QString &applicationName);
bool setEnabled(Platform::IAutostartEntry &entry, const QString &program, bool enabled);

} // namespace Autostart
