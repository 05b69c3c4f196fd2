#include "platform/FreedMemory.h"

#include <QFile>

#include <malloc.h>
#include <sys/mman.h>

namespace Platform {

void useOneAllocatorArena()
{
    // A setting of the user's own wins.
    if (qEnvironmentVariableIsSet("MALLOC_ARENA_MAX")
        || qEnvironmentVariable("GLIBC_TUNABLES").contains(QLatin1String("glibc.malloc.arena_max")))
        return;
    mallopt(M_ARENA_MAX, 1);
}

bool returnFreedMemory()
{
    return malloc_trim(0) != 0;
}

bool trimMappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Read whole first: the advice below must not change the list being read.
    const QList<QByteArray> lines = maps.readAll().split('\n');
    bool taken = false;
    for (const QByteArray &line : lines) {
        // "start-end perms offset dev inode path"; only mappings of a file.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || !fields.at(5).startsWith('/'))
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        bool startOk = false;
        bool endOk = false;
        const quintptr start = range.value(0).toULongLong(&startOk, 16);
        const quintptr end = range.value(1).toULongLong(&endOk, 16);
        if (!startOk || !endOk || end <= start)
            continue;
        // The system keeps pages another process maps too, and pages it cannot
        // read back (written, or a memory file without swap) stay resident.
        if (::madvise(reinterpret_cast<void *>(start), end - start, MADV_PAGEOUT) == 0)
            taken = true;
    }
    return taken;
}

} // namespace Platform
