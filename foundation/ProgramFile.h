#pragma once

#include <QString>

// What a file is to the system that would start it, told by its first bytes
// as the system tells them: an ELF image is a program, a "#!" line a script
// for the interpreter it names.
namespace CommonUtils {

enum class ProgramKind {
    Program,
    Script,
    None,       // no regular file, or one of neither kind
    Unreadable, // a regular file that cannot be read to tell
};

// Whose files are read to tell.
enum class ProgramOwners {
    Anyone,
    // The process's own user's or root's: what another user names (a process
    // of theirs on the user's display) is not read.
    UserOrRoot,
};

// Links followed. Only a regular file is opened, and only after it was
// looked at without opening it: a FIFO or a device at its place is never
// opened (a writer waiting on the FIFO keeps its data), nor is a file of
// another owner than `owners` allows, which is None.
[[nodiscard]] ProgramKind programKindOf(const QString &path, ProgramOwners owners = ProgramOwners::Anyone);

} // namespace CommonUtils
