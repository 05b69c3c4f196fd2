// Feeds arbitrary bytes, as the other end of a later start's connection may
// send them, to the reader of the running instance's answer. Whatever the
// input, only the answer itself, without its end of line, counts as taken,
// and each line the reader looks at is one a later start would read: up to
// its first end of line, within the longest answer read. A crash or a
// sanitizer finding is a finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "platform/LocalSingleInstance.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int initialized = [] {
        FuzzSupport::installQuietHandler();
        return 0;
    }();
    (void)initialized;
    using Platform::LocalSingleInstance;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray answer = LocalSingleInstance::reply.chopped(1);
    Fuzz::check(LocalSingleInstance::parseReply(bytes) == (bytes == answer));
    // As a later start reads it: the first line of what came, within the bound.
    const QByteArray read = bytes.left(LocalSingleInstance::maxReply);
    const qsizetype end = read.indexOf('\n');
    if (end >= 0)
        Fuzz::check(LocalSingleInstance::parseReply(read.left(end)) == bytes.startsWith(LocalSingleInstance::reply));
    return 0;
}
