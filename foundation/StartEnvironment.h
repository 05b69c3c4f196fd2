#pragma once

namespace CommonUtils {

// From now on every program this one starts by a fork (QProcess::
// startDetached, the desktop's opener of files and links) gets the
// environment as it is now, whatever the program sets for itself later (its
// scene graph's tuning, a variable Qt must not see): another program then
// runs as it would when started by the user. What is this start's alone,
// its startup notification's token, is left out. Once at the program's
// start, before any thread; the environment's folder variables already
// taken as the system takes them.
void keepStartEnvironment();
// In a process started from this one, the environment kept (for
// QProcess::setChildProcessModifier: QProcess::start need not fork). Does
// nothing before keepStartEnvironment.
void restoreStartEnvironment();

} // namespace CommonUtils
