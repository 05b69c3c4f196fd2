#pragma once

#include "platform/IForegroundWindows.h"

namespace Platform {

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
