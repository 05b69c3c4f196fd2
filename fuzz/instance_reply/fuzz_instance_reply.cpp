// Feeds arbitrary bytes, as the other end of a later start's connection may
// send them, to the reader of the running instance's answer. Whatever the
// input, only the answer itself, without its end of line, or the answer
// telling what the instance emulates counts as taken, what that tells reads
// back from the answer made of it, only the quitting one as quitting, only
// the one of an instance that ends after its installation as that, and
// each line the reader looks at is one a later start would read: up to its
// first end of line, within the longest answer read. A crash or a sanitizer
// finding is a finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "platform/LocalSingleInstance.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

using Platform::LocalSingleInstance;

// The answer whose line, with its end, `line` is, if any.
LocalSingleInstance::Answer expected(const QByteArray &line)
{
    if (line == LocalSingleInstance::reply || LocalSingleInstance::emulatedOfReply(line.chopped(1)))
        return LocalSingleInstance::Answer::Taken;
    if (line == LocalSingleInstance::quittingReply)
        return LocalSingleInstance::Answer::Quitting;
    if (line == LocalSingleInstance::endingReply)
        return LocalSingleInstance::Answer::Ending;
    return LocalSingleInstance::Answer::NotTaken;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::installQuietHandlerOnce();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Fuzz::check(LocalSingleInstance::parseReply(bytes) == expected(bytes + '\n'));
    // What an answer tells reads back from the answer made of it.
    if (const std::optional<QStringList> told = LocalSingleInstance::emulatedOfReply(bytes)) {
        Fuzz::check(std::none_of(told->cbegin(), told->cend(), [](const QString &word) { return word.isEmpty(); }));
        const QByteArray again = LocalSingleInstance::replyTelling(*told);
        Fuzz::check(again.size() <= LocalSingleInstance::maxReply && again.endsWith('\n'));
        if (again != LocalSingleInstance::reply)
            Fuzz::check(LocalSingleInstance::emulatedOfReply(again.chopped(1)) == told);
    }
    // As a later start reads it: the first line of what came, within the bound.
    const QByteArray read = bytes.left(LocalSingleInstance::maxReply);
    const qsizetype end = read.indexOf('\n');
    if (end >= 0)
        Fuzz::check(LocalSingleInstance::parseReply(read.left(end)) == expected(bytes.left(end + 1)));
    return 0;
}
