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

// Links followed; a FIFO or a device at its place is never waited on.
[[nodiscard]] ProgramKind programKindOf(const QString &path);

} // namespace CommonUtils
