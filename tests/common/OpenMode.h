#pragma once

// For a test's wrap of open(2) or openat(2): the mode its variadic argument
// holds where its flags make a file (0 otherwise, where it holds none).

#include <cstdarg>

#include <fcntl.h>
#include <sys/types.h>

namespace TestSupport {

inline mode_t openMode(int flags, va_list arguments)
{
    const bool makes = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return makes ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace TestSupport
