#pragma once

// A folder for the files a fuzz target writes, one for the process: in
// memory where the machine has it (what is written there is synced), and
// removed at the process's end.

#include <QLatin1String>
#include <QTemporaryDir>

#include <cstdlib>

namespace FuzzSupport {

inline QTemporaryDir &memoryFolder(const char *target)
{
    static QTemporaryDir *const folder = [target] {
        auto *made = new QTemporaryDir(QStringLiteral("/dev/shm/") + QLatin1String(target) + QStringLiteral("-XXXXXX"));
        if (!made->isValid()) {
            delete made;
            made = new QTemporaryDir;
        }
        return made;
    }();
    static const bool removedAtExit = std::atexit([] { folder->remove(); }) == 0;
    (void)removedAtExit;
    return *folder;
}

} // namespace FuzzSupport
