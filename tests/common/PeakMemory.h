#pragma once

// The most memory the process has held since start(), beyond what it held
// then: the kernel's peak is set back to the present, so that what earlier
// work held does not hide a rise.

#include <QFile>

namespace TestSupport {

class PeakMemory
{
public:
    void start()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_residentKiB = statusKiB("VmRSS:");
    }
    long riseKiB() const { return statusKiB("VmHWM:") - m_residentKiB; }

private:
    static long statusKiB(const char *key)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith(key))
                return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
        }
        return -1;
    }

    long m_residentKiB = 0;
};

} // namespace TestSupport
