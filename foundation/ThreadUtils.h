#pragma once

namespace Foundation {

// True on the thread that created the application object (false before one
// exists).
[[nodiscard]] bool isMainThread();

// Names the calling thread as the system shows it (/proc/<pid>/task/<tid>/comm,
// debuggers, top); at most 15 characters are kept. For threads that are no
// QThread, whose object name the system never sees.
void nameCurrentThread(const char *name);

} // namespace Foundation
