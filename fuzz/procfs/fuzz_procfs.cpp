// Feeds arbitrary bytes to the readers of a process's stat record and
// command line, as any process may name itself and its arguments. Whatever
// the input: a stat record whose name is the input's (blanks, brackets and
// lines of its own) gives its parent back; a command line read up to a bound
// (the first two bytes) gives whole arguments only, those of the whole line
// it was cut from, first to last, within the bound, and all of them where the
// line fits in it. A crash, a sanitizer finding or anything else is a finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "platform/ProcfsProcessInfo.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::installQuietHandlerOnce();
    using namespace Platform;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)parentInStat(bytes);

    // As the kernel writes it, the name in brackets as the process set it.
    const quint32 parent = quint32(size * 7919u);
    const QByteArray stat = QByteArray::number(size + 2) + " (" + bytes + ") S " + QByteArray::number(parent)
                            + " 1 1 0 -1 4194304 75 0 0 0 0 0 0 0 20 0 1 0 1234 5 6\n";
    Fuzz::check(parentInStat(stat) == parent);

    Fuzz::Input input(data, size);
    const qint64 bound = 1 + input.u16() % 512;
    const std::vector<uint8_t> rest = input.rest();
    const QByteArray line(reinterpret_cast<const char *>(rest.data()), qsizetype(rest.size()));
    const QStringList whole = commandLineArguments(line, line.size());
    const QStringList cut = commandLineArguments(line.left(bound + 1), bound);
    Fuzz::check(cut.size() <= whole.size() && whole.mid(0, cut.size()) == cut);
    if (line.size() <= bound)
        Fuzz::check(cut == whole);
    if (line.size() <= bound)
        return 0;
    // Each argument kept with the NUL after it within the bound.
    qint64 used = 0;
    const QList<QByteArray> words = line.split('\0');
    for (qsizetype i = 0; i < cut.size(); ++i)
        used += words.at(i).size() + 1;
    Fuzz::check(used <= bound);
    return 0;
}
