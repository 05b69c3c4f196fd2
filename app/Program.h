#pragma once

#include <functional>

namespace App {

// The whole program: options, the single instance, logging, the services and
// the event loop; its exit code. `prepare` runs once the application object
// exists, before anything else (a test program sets up its TLS trust there).
int run(int argc, char *argv[], const std::function<void()> &prepare = {});

} // namespace App
