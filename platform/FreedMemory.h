#pragma once

namespace Platform {

// Hands the heap's free pages back to the system. Freeing many small objects
// (a window's scene, its QML items) leaves them spread over the allocator's
// arenas, where they stay counted against the process until it is asked.
// Returns whether any memory was given back.
bool returnFreedMemory();

// Hands back the resident pages of the files the process maps (its code, the
// libraries', fonts) that no other process maps too, as a minimised
// program's working set is trimmed: they are read again when next touched.
// For a process that has just put its window away, most of them are the
// window's, whose code runs again only when it is shown. Returns whether
// the system took the advice.
bool trimMappedFiles();

} // namespace Platform
