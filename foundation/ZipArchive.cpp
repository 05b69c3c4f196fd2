#include "foundation/FileUtils.h"

#include "foundation/Logging.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <zlib.h>

namespace CommonUtils {

NV_LOGGING_CATEGORY(zipLog, "common.zip")

QStringList listFilesRecursively(const QDir &dir)
{
    QStringList files;
    QDirIterator it(dir.absolutePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

bool copyDeviceData(QIODevice &source, QIODevice &target)
{
    const QByteArray data = source.readAll();
    if (data.isEmpty())
        return false;
    return target.write(data) == data.size();
}

namespace {

// Packs one source file; logs and returns false on failure.
bool addEntry(QuaZipFile &entry, const QDir &folder, const QString &filePath)
{
    QFile source(filePath);
    if (!source.open(QIODevice::ReadOnly)) {
        qCWarning(zipLog) << "Create ZIP failed. Cannot open source file" << filePath;
        return false;
    }
    const QuaZipNewInfo info(folder.relativeFilePath(filePath), filePath);
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION, false,
                    -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)) {
        qCWarning(zipLog) << "Create ZIP failed. Cannot open file in archive" << filePath;
        return false;
    }
    // An empty file becomes an empty entry: there is nothing to copy.
    const bool copied = source.size() == 0 || copyDeviceData(source, entry);
    if (!copied || entry.getZipError() != UNZ_OK) {
        qCWarning(zipLog) << "Create ZIP failed. Cannot copy" << filePath << "to archive";
        return false;
    }
    entry.close();
    if (entry.getZipError() != UNZ_OK) {
        qCWarning(zipLog) << "Create ZIP failed. Cannot copy" << filePath << "to archive";
        return false;
    }
    return true;
}

bool addFolders(QuaZip &zip, const QList<QDir> &folders)
{
    QuaZipFile entry(&zip);
    // On Linux the app-data and app-local-data locations are one folder.
    QSet<QString> packed;
    for (const QDir &folder : folders) {
        if (!folder.exists())
            continue;
        const QString canonical = folder.canonicalPath();
        if (packed.contains(canonical))
            continue;
        packed.insert(canonical);
        for (const QString &filePath : listFilesRecursively(folder)) {
            if (!addEntry(entry, folder, filePath))
                return false;
        }
    }
    return true;
}

// Opens the archive, lets `add` fill it and closes it; a failed archive is removed.
template<typename Add>
bool writeZip(const QString &zipPath, Add &&add)
{
    bool packed = false;
    {
        QuaZip zip(zipPath);
        if (!zip.open(QuaZip::mdCreate)) {
            qCWarning(zipLog) << "Create ZIP failed. Cannot open target zip file" << zipPath;
            return false;
        }
        packed = add(zip);
        zip.close();
        if (packed && zip.getZipError() != UNZ_OK) {
            qCWarning(zipLog) << "Create ZIP failed. Cannot close target zip file" << zipPath;
            packed = false;
        }
    }
    // A partly written archive is of no use to anyone.
    if (!packed)
        QFile::remove(zipPath);
    return packed;
}

bool addNamed(QuaZip &zip, const QDir &folder, const QStringList &names)
{
    QuaZipFile entry(&zip);
    for (const QString &name : names) {
        const QFileInfo info(folder.filePath(name));
        if (info.isDir()) {
            for (const QString &filePath : listFilesRecursively(QDir(info.filePath()))) {
                if (!addEntry(entry, folder, filePath))
                    return false;
            }
        } else if (info.isFile() && !info.isHidden()) {
            if (!addEntry(entry, folder, info.filePath()))
                return false;
        }
    }
    return true;
}

} // namespace

bool createZip(const QString &zipPath, const QList<QDir> &folders)
{
    return writeZip(zipPath, [&](QuaZip &zip) { return addFolders(zip, folders); });
}

bool createZip(const QString &zipPath, const QDir &folder, const QStringList &names)
{
    return writeZip(zipPath, [&](QuaZip &zip) { return addNamed(zip, folder, names); });
}

} // namespace CommonUtils
