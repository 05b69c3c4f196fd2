// Feeds arbitrary command lines and working folders, as any process on the
// display may have, to the look at the script it was started to run, beside
// a file of the input's first bytes and a FIFO in a folder of the target's.
// Whatever the input: what is told is a script of the user's, by its own
// path; a command line that names the file past its options tells it exactly
// where it starts with "#!"; the file's kind is that of its first bytes; the
// FIFO is never opened (a hang is a finding). A crash, a sanitizer finding
// or anything else is a finding.
//
// The input: a byte choosing the working folder (none, the target's folder,
// one missing in it, the root), a byte of the file's length (up to 15), the
// file's bytes, then the command line with its NULs.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/MemoryFolder.h"
#include "fuzz/common/QuietMessages.h"

#include "foundation/ProgramFile.h"
#include "platform/ProcfsProcessInfo.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

#include <sys/stat.h>

namespace {

using CommonUtils::ProgramKind;
using CommonUtils::ProgramOwners;

const QDir &folder()
{
    static const QDir made = [] {
        const QDir dir(FuzzSupport::memoryFolder("fuzz_launcherscript").path());
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("f"))).constData(), 0600);
        return dir;
    }();
    return made;
}

ProgramKind kindOf(const QByteArray &head)
{
    if (head.startsWith("\x7f" "ELF"))
        return ProgramKind::Program;
    return head.startsWith("#!") ? ProgramKind::Script : ProgramKind::None;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::installQuietHandlerOnce();
    Fuzz::Input input(data, size);
    const uint8_t where = input.byte() % 4;
    const std::vector<uint8_t> headBytes = input.bytes(input.byte() % 16);
    const QByteArray head(reinterpret_cast<const char *>(headBytes.data()), qsizetype(headBytes.size()));
    const std::vector<uint8_t> rest = input.rest();
    const QByteArray line(reinterpret_cast<const char *>(rest.data()), qsizetype(rest.size()));

    const QString file = folder().filePath(QStringLiteral("s"));
    {
        QFile written(file);
        Fuzz::check(written.open(QIODevice::WriteOnly | QIODevice::Truncate) && written.write(head) == head.size());
    }
    const QString canonical = QFileInfo(file).canonicalFilePath();
    Fuzz::check(CommonUtils::programKindOf(file) == kindOf(head));
    const QString fifo = folder().filePath(QStringLiteral("f"));
    Fuzz::check(CommonUtils::programKindOf(fifo, ProgramOwners::UserOrRoot) == ProgramKind::None);

    Platform::ProcessStart start;
    start.arguments = Platform::commandLineArguments(line, 4096);
    const QString folders[] = {QString(), folder().path(), folder().filePath(QStringLiteral("gone")),
                               QStringLiteral("/")};
    start.workingFolder = folders[where];
    const QString script = scriptRunBy(start);
    if (!script.isEmpty()) {
        const QFileInfo told(script);
        Fuzz::check(told.isAbsolute() && told.isFile() && told.canonicalFilePath() == script);
        QFile opened(script);
        Fuzz::check(opened.open(QIODevice::ReadOnly) && opened.read(2) == "#!");
    }

    // The first argument past the program's options names the file.
    QString named;
    for (qsizetype i = 1; i < start.arguments.size(); ++i) {
        if (!start.arguments[i].startsWith(QLatin1Char('-'))) {
            named = start.arguments[i];
            break;
        }
    }
    const bool namesFile = named == file
                           || (where == 1 && (named == QStringLiteral("s") || named == QStringLiteral("./s")));
    if (namesFile)
        Fuzz::check(script == (head.startsWith("#!") ? canonical : QString()));
    return 0;
}
