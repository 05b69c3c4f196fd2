#include "platform/FreedMemory.h"

#include <malloc.h>

namespace Platform {

bool returnFreedMemory()
{
    return malloc_trim(0) != 0;
}

} // namespace Platform
