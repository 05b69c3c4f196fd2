#pragma once

#include <functional>

namespace App {

// Which program runs: the shipped one, or a build of it for tests, which
// leaves the desktop's login entry to the shipped one beside it.
enum class Build { Shipped, Test };

// The whole program: options, the single instance, logging, the services and
// the event loop; its exit code. `prepare` runs once the application object
// exists, before anything else (a test program sets up its TLS trust there).
int run(int argc, char *argv[], const std::function<void()> &prepare = {}, Build build = Build::Shipped);

} // namespace App
