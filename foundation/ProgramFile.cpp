#include "foundation/ProgramFile.h"

#include "foundation/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace CommonUtils {

ProgramKind programKindOf(const QString &path)
{
    QFile file;
    const RegularFileRead opened = openRegularFile(path, std::numeric_limits<qint64>::max(), file);
    if (opened.status == RegularFileRead::Status::Missing || opened.status == RegularFileRead::Status::NotRegular)
        return ProgramKind::None;
    // A program may be started by a user who cannot read it.
    if (!opened)
        return QFileInfo(path).isExecutable() ? ProgramKind::Program : ProgramKind::Unreadable;
    const QByteArray head = file.read(4);
    if (head == QByteArrayLiteral("\x7f" "ELF"))
        return ProgramKind::Program;
    if (head.startsWith("#!"))
        return ProgramKind::Script;
    return ProgramKind::None;
}

} // namespace CommonUtils
