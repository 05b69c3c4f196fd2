#include "platform/ProcfsProcessInfo.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace Platform {

namespace {

// A command line is read up to this; an argument it cuts is left out.
constexpr qint64 commandLineBound = 64 * 1024;

struct LinkTarget
{
    QString path;
    int errorCode = 0;
};

LinkTarget readLink(const QString &link)
{
    const QByteArray name = QFile::encodeName(link);
    // A link that fills the buffer may have been cut: grow it and read again.
    for (qsizetype size = 1024; size <= 65536; size *= 4) {
        QByteArray buffer(size, '\0');
        const ssize_t length = ::readlink(name.constData(), buffer.data(), size_t(buffer.size()));
        if (length < 0)
            return {QString(), errno};
        if (length < buffer.size())
            return {QFile::decodeName(buffer.left(length)), 0};
    }
    return {QString(), ENAMETOOLONG};
}

QByteArray readEntry(const QString &path, qint64 bound)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return file.read(bound);
}

} // namespace

// The parent in "pid (name) state ppid ...": the name may hold blanks and
// brackets of its own, so the fields are counted from the last ')'.
quint32 parentInStat(const QByteArray &stat)
{
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return 0;
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    bool ok = false;
    const quint32 parent = fields.size() > 1 ? fields[1].toUInt(&ok) : 0;
    return ok ? parent : 0;
}

QStringList commandLineArguments(QByteArray commandLine, qint64 bound)
{
    if (commandLine.size() > bound)
        commandLine.truncate(commandLine.lastIndexOf('\0', bound - 1) + 1);
    // Each argument ends in a NUL.
    if (commandLine.endsWith('\0'))
        commandLine.chop(1);
    QStringList arguments;
    if (!commandLine.isEmpty()) {
        for (const QByteArray &argument : commandLine.split('\0'))
            arguments.append(QFile::decodeName(argument));
    }
    return arguments;
}

ProcfsProcessInfo::ProcfsProcessInfo(QString procRoot)
    : m_procRoot(std::move(procRoot))
{
}

QString ProcfsProcessInfo::entry(quint32 processId, const char *name) const
{
    return m_procRoot + QLatin1Char('/') + QString::number(processId) + QLatin1Char('/') + QLatin1String(name);
}

ProcessPath ProcfsProcessInfo::executablePath(quint32 processId)
{
    const LinkTarget target = readLink(entry(processId, "exe"));
    ProcessPath result;
    result.path = target.path;
    result.errorCode = target.errorCode;
    if (target.errorCode == EACCES || target.errorCode == EPERM)
        result.error = ProcessPath::Error::Refused;
    else if (target.errorCode == ENOENT)
        result.error = ProcessPath::Error::OpenFailed;
    else if (target.errorCode != 0)
        result.error = ProcessPath::Error::QueryFailed;
    return result;
}

ProcessStart ProcfsProcessInfo::startOf(quint32 processId)
{
    ProcessStart start;
    start.parentId = parentInStat(readEntry(entry(processId, "stat"), 4096));
    start.arguments = commandLineArguments(readEntry(entry(processId, "cmdline"), commandLineBound + 1),
                                           commandLineBound);
    start.workingFolder = readLink(entry(processId, "cwd")).path;
    return start;
}

std::shared_ptr<IProcessInfo> createProcessInfo() { return std::make_shared<ProcfsProcessInfo>(); }

} // namespace Platform
