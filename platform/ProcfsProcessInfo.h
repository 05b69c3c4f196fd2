#pragma once

#include "platform/IForegroundWindows.h"

namespace Platform {

// The executable of a process from /proc/<pid>/exe.
class ProcfsProcessInfo : public IProcessInfo
{
public:
    explicit ProcfsProcessInfo(QString procRoot = QStringLiteral("/proc"));
    ProcessPath executablePath(quint32 processId) override;

private:
    QString m_procRoot;
};

} // namespace Platform
