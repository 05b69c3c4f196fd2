#pragma once

// What a folder holds, to tell that something left it as it was.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

namespace TestSupport {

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
