#pragma once

// What the process has read so far, in bytes: every read of every thread,
// from a file or the page cache alike (/proc/self/io's rchar); -1 where it
// cannot be told.

#include <QByteArray>
#include <QFile>

namespace TestSupport {

inline qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace TestSupport
