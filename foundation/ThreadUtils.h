#pragma once

namespace Foundation {

// True on the thread that created the application object (false before one
// exists).
[[nodiscard]] bool isMainThread();

} // namespace Foundation
