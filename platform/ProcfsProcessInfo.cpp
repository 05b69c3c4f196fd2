#include "platform/ProcfsProcessInfo.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace Platform {

ProcfsProcessInfo::ProcfsProcessInfo(QString procRoot)
    : m_procRoot(std::move(procRoot))
{
}

ProcessPath ProcfsProcessInfo::executablePath(quint32 processId)
{
    ProcessPath result;
    const QByteArray link = QFile::encodeName(m_procRoot + QLatin1Char('/') + QString::number(processId)
                                              + QStringLiteral("/exe"));
    // A link that fills the buffer may have been cut: grow it and read again.
    for (qsizetype size = 1024; size <= 65536; size *= 4) {
        QByteArray buffer(size, '\0');
        const ssize_t length = ::readlink(link.constData(), buffer.data(), size_t(buffer.size()));
        if (length < 0) {
            const int code = errno;
            result.error = (code == ENOENT || code == EACCES || code == EPERM) ? ProcessPath::Error::OpenFailed
                                                                              : ProcessPath::Error::QueryFailed;
            result.errorCode = code;
            return result;
        }
        if (length < buffer.size()) {
            result.path = QFile::decodeName(buffer.left(length));
            return result;
        }
    }
    result.error = ProcessPath::Error::QueryFailed;
    result.errorCode = ENAMETOOLONG;
    return result;
}

std::shared_ptr<IProcessInfo> createProcessInfo() { return std::make_shared<ProcfsProcessInfo>(); }

} // namespace Platform
