// Preloaded into the program by bench_idle --udev-stand-in: the program
// believes that a udev daemon runs (its control socket exists) and watches
// udev, which reports nothing, as on an idle desktop. This machine may have
// no udev (a container), where the program would look for HID devices once
// a second instead.

#include <dlfcn.h>

#include <cstring>

extern "C" int access(const char *path, int mode)
{
    using Access = int (*)(const char *, int);
    static const Access real = reinterpret_cast<Access>(dlsym(RTLD_NEXT, "access"));
    if (path && std::strcmp(path, "/run/udev/control") == 0)
        return 0;
    return real(path, mode);
}
