#include "foundation/StartEnvironment.h"

#include <cstring>
#include <initializer_list>

#include <pthread.h>
#include <unistd.h>

extern char **environ;

namespace CommonUtils {

namespace {

// Made once, never freed: a child takes it as its own between its fork and
// its exec, where nothing may be allocated.
char **startEnvironment = nullptr;

bool isTheStartsAlone(const char *entry)
{
    for (const char *name : {"DESKTOP_STARTUP_ID=", "XDG_ACTIVATION_TOKEN="}) {
        if (std::strncmp(entry, name, std::strlen(name)) == 0)
            return true;
    }
    return false;
}

} // namespace

void keepStartEnvironment()
{
    if (startEnvironment)
        return;
    size_t count = 0;
    while (environ && environ[count])
        ++count;
    char **kept = new char *[count + 1];
    size_t taken = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!isTheStartsAlone(environ[i]))
            kept[taken++] = ::strdup(environ[i]);
    }
    kept[taken] = nullptr;
    startEnvironment = kept;
    ::pthread_atfork(nullptr, nullptr, restoreStartEnvironment);
}

void restoreStartEnvironment()
{
    if (startEnvironment)
        environ = startEnvironment;
}

} // namespace CommonUtils
