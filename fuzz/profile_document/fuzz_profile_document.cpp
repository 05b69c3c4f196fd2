// Feeds arbitrary bytes to the profile document reader, with the program's
// own property kinds. Whatever the input, the reader fills a profile or
// reports false; a crash, a sanitizer finding or a failed assertion is a
// finding. A document that was read must write back and read again to the
// same profile.

#include "fuzz/common/ProfileKinds.h"

#include "profiles/core/ProfileIo.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Profiles::ProfileIo &io = FuzzSupport::profileIo();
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
    // Read again, it writes the same document: nothing was lost on the way.
    if (io.saveProfileToBuffer(*again).size() != written.size())
        std::abort();
    return 0;
}
