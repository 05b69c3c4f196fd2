#pragma once

// The umask a program started from the test is given. The test keeps the
// owner's access under its umask as the program does at its start, having
// been given its umask with the owner's search bit added: this process goes
// on under the umask it had, the programs it starts get that bit back. Their
// files are made as ever; only a folder such a program made would not be its
// user's to search.

#include "foundation/SaveFile.h"

#include <QFile>

#include <sys/stat.h>

namespace TestSupport {

// Once at the test's start: the umask the programs this process starts get
// from now on.
inline mode_t startedUnderOwnersBit()
{
    const mode_t given = ::umask(0) | S_IXUSR;
    ::umask(given);
    CommonUtils::keepOwnerAccessUnderUmask();
    return given;
}

// A umask as `umask` prints it: four octal digits.
inline QByteArray umaskText(mode_t umask)
{
    return QByteArray::number(uint(umask), 8).rightJustified(4, '0');
}

// What a program wrote into `path` by `umask > path`; empty where nothing is there.
inline QByteArray writtenUmask(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

} // namespace TestSupport
