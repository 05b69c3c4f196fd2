// Feeds arbitrary bytes to the autostart entry as the desktop entry found at
// its place, and as the Exec line's value alone. Whatever the input: the
// reader of the Exec line names a program or none, and an entry that is read
// takes the command the program writes (a program of the input's, quoted as
// the entry quotes it), reads it back, and gives that program back from it,
// also once the switch has been written; the quoting alone gives the same
// program back. A crash, a sanitizer finding or another command or program
// read back is a finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/MemoryFolder.h"
#include "fuzz/common/QuietMessages.h"

#include "platform/XdgAutostartEntry.h"

#include <QFile>

#include <cstdint>

namespace {

using Platform::XdgAutostartEntry;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::installQuietHandlerOnce();
    // Each write of the entry is synced.
    QTemporaryDir *const folder = &FuzzSupport::memoryFolder("fuzz_autostartentry");
    Fuzz::Input input(data, size);
    // The first byte is how long the program's name is, the bytes after it
    // the name, the rest the entry.
    const std::vector<uint8_t> name = input.bytes(input.byte());
    const std::vector<uint8_t> rest = input.rest();
    const QString program = QString::fromUtf8(reinterpret_cast<const char *>(name.data()), qsizetype(name.size()));
    const QByteArray text(reinterpret_cast<const char *>(rest.data()), qsizetype(rest.size()));

    const std::optional<QString> named = XdgAutostartEntry::programOf(QString::fromUtf8(text));
    Fuzz::check(!named || !named->isEmpty());
    if (!program.isEmpty())
        Fuzz::check(XdgAutostartEntry::programOf(XdgAutostartEntry::quoteArgument(program)) == program);

    const QString path = folder->filePath(QStringLiteral("Fuzz.desktop"));
    Fuzz::check(writeFile(path, text));
    XdgAutostartEntry entry(QStringLiteral("Fuzz"), folder->path());
    const std::optional<QString> found = entry.command();
    if (found)
        (void)XdgAutostartEntry::programOf(*found);
    (void)entry.approval();
    if (program.isEmpty() || entry.refusal().kind != Platform::IAutostartEntry::Refusal::Kind::None)
        return 0;
    const QString command = entry.commandFor(program, QStringLiteral("--minimize"));
    Fuzz::check(entry.setCommand(command));
    Fuzz::check(entry.command() == command);
    Fuzz::check(XdgAutostartEntry::programOf(command) == program);
    Fuzz::check(entry.setApproval((name.size() & 1) != 0));
    Fuzz::check(entry.command() == command);
    return 0;
}
