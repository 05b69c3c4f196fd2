#pragma once

#include <QString>
#include <QStringList>

namespace CommonUtils {

// `path` as the system takes it: each ".." goes up from where the part
// before it leads, a link's target where that part is a link, while a text
// cleaning would take the link away with it ("~/link/../share" is the
// target's sibling "share", not "~/share"). Nothing else is resolved: a link
// elsewhere in it stays as written. The part of it that does not exist yet
// is cleaned as text, as it will be made. A relative or empty path is
// returned as it is.
[[nodiscard]] QString pathAsTheSystemTakesIt(const QString &path);

// HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR
// set again as the system takes them, before anything reads them, so that
// every folder the program takes from them is the one the system and every
// other program means. Those that need nothing are left as they are. A
// relative one names no folder (it would be another below each working
// folder): an XDG one is dropped for its default, HOME is the user's home
// in the password database. Returned: one line for each so replaced, for
// the log.
[[nodiscard]] QStringList takeFolderVariablesAsTheSystemDoes();

} // namespace CommonUtils
