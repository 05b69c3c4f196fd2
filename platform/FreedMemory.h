#pragma once

namespace Platform {

// Hands the heap's free pages back to the system. Freeing many small objects
// (a window's scene, its QML items) leaves them spread over the allocator's
// arenas, where they stay counted against the process until it is asked.
// Returns whether any memory was given back.
bool returnFreedMemory();

} // namespace Platform
