#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// The folder of the single-instance lock and socket and of the installer
// lock: a folder only this user can enter, never a relative path.
//
// It is XDG_RUNTIME_DIR where that is an absolute path to a real folder (no
// symbolic link) of this user that nobody else may enter. Otherwise it is
// "tavrin-runtime-<uid>" in the temporary folder, then "tavrin-runtime" in
// the cache folder, whichever is or can be made such a folder: made 0700, or
// found as this user's own and tightened to 0700. Empty, with a warning, when
// none of them can be had; `refusals`, where given, then gets a line
// "<folder>: <why>" for each folder tried.
QString runtimeFolder(QStringList *refusals = nullptr);

} // namespace Platform
