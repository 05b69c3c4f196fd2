// Feeds arbitrary bytes to the profile document reader. Whatever the input,
// the reader fills a profile or reports false; a crash, a sanitizer finding
// or a failed assertion is a finding. A document that was read must write
// back and read again to the same profile.

#include "profiles/core/common/FakeProperties.h"

#include "common/QuietMessages.h"
#include "profiles/core/ProfileIo.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::installQuietHandler();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const auto provider = ProfileFakes::makeProvider();
    static const Profiles::ProfileIo io(provider, nullptr, nullptr);
    const QByteArray document(reinterpret_cast<const char *>(data), qsizetype(size));
    const Profiles::ProfilePtr profile = io.createProfile();
    if (!io.loadProfileFromBuffer(*profile, document))
        return 0;
    const QByteArray written = io.saveProfileToBuffer(*profile);
    const Profiles::ProfilePtr again = io.createProfile();
    if (!io.loadProfileFromBuffer(*again, written))
        std::abort(); // what the writer writes, the reader reads
    if (again->name() != profile->name() || again->id() != profile->id()
        || again->disabledDevices() != profile->disabledDevices() || again->properties().size() != profile->properties().size())
        std::abort();
    return 0;
}
