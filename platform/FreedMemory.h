#pragma once

namespace Platform {

// Has every thread allocate from the main thread's heap, unless the
// environment sets the allocator's arenas itself. Otherwise each thread that
// allocates gets an arena of its own, up to eight a core, which keeps pages
// of its own resident around what the thread still holds or left there:
// closed to the tray, the arenas of the window's threads (the QML type
// loader's, the thread pool's) kept megabytes that returnFreedMemory did not
// take back. Small requests come from each thread's own cache without the
// shared lock. To be called first thing, before threads are made: the limit
// holds for arenas made later.
void useOneAllocatorArena();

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
