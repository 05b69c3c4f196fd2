#pragma once

// What lies in a folder, for telling that a run left it exactly as it was:
// its entries' metadata, or its files' bytes.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

namespace TestSupport {

// Every entry below `folder` (and the folder itself, as "."), links not
// followed, each with its mode, owner, inode, size and modification time:
// what a write, a replace, a chmod or a chown changes.
inline QStringList folderListing(const QString &folder)
{
    QStringList entries;
    const auto add = [&](const QString &path) {
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        entries.append(QStringLiteral("%1 %2 %3 %4 %5 %6.%7")
                           .arg(QDir(folder).relativeFilePath(path))
                           .arg(status.st_mode, 0, 8)
                           .arg(status.st_uid)
                           .arg(status.st_ino)
                           .arg(status.st_size)
                           .arg(status.st_mtim.tv_sec)
                           .arg(status.st_mtim.tv_nsec));
    };
    add(folder);
    QDirIterator all(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
        add(all.next());
    entries.sort();
    return entries;
}

// Every entry of `dir` (not below it), hidden ones too, by name with its
// bytes (none for what is no readable file).
inline QMap<QString, QByteArray> folderFiles(const QDir &dir)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(dir.absoluteFilePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

} // namespace TestSupport
