#pragma once

#include "platform/IForegroundWindows.h"

#include <QByteArray>

namespace Platform {

// The readers of the entries below, for what any process may put there:
// the parent that a "<pid>/stat" record names, 0 where it names none; and
// the arguments of a "<pid>/cmdline" entry read up to `bound` bytes and one
// more, where an argument the bound cuts is left out.
quint32 parentInStat(const QByteArray &stat);
QStringList commandLineArguments(QByteArray commandLine, qint64 bound);

// A process's executable from /proc/<pid>/exe, its start from its stat,
// cmdline and cwd entries.
class ProcfsProcessInfo : public IProcessInfo
{
public:
    explicit ProcfsProcessInfo(QString procRoot = QStringLiteral("/proc"));
    ProcessPath executablePath(quint32 processId) override;
    ProcessStart startOf(quint32 processId) override;

private:
    QString entry(quint32 processId, const char *name) const;

    QString m_procRoot;
};

} // namespace Platform
