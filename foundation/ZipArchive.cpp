#include "foundation/FileUtils.h"

#include "foundation/Logging.h"
#include "foundation/RegularFile.h"
#include "foundation/SaveFile.h"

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
    // A link may lead anywhere, also out of the folder: it is left out, and
    // a linked folder is not entered.
    QDirIterator it(dir.absolutePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            qCInfo(zipLog) << "Not packed, a symbolic link:" << path;
        else if (info.isFile())
            files.append(path);
    }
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

struct Entry
{
    QString path; // the file
    QString name; // its name in the archive
};

// A failed write, as the file system told it.
ZipFailure writeFailure(const SaveFile &file)
{
    if (file.fileReadOnly())
        return ZipFailure::FileReadOnly;
    return file.lackedRoom() ? ZipFailure::DiskFull : ZipFailure::TargetNotWritable;
}

// Larger than any file the program keeps in the folders it packs: one put
// there is left out rather than read whole on the GUI thread.
constexpr qint64 kMaxPackedFileBytes = 64ll * 1024 * 1024;

// Packs one source file; logs on failure.
ZipFailure addEntry(QuaZipFile &archiveFile, const Entry &entry)
{
    using Status = RegularFileRead::Status;
    const RegularFileRead source = readRegularFile(entry.path, kMaxPackedFileBytes);
    if (source.status == Status::TooLarge || source.status == Status::NotRegular) {
        qCWarning(zipLog).noquote() << "Not packed," << source.error + QLatin1Char(':') << entry.path;
        return ZipFailure::None;
    }
    if (!source) {
        qCWarning(zipLog) << "Create ZIP failed. Cannot open source file" << entry.path;
        return ZipFailure::SourceUnreadable;
    }
    const QuaZipNewInfo info(entry.name, entry.path);
    if (!archiveFile.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION, false, -MAX_WBITS,
                          8, Z_DEFAULT_STRATEGY)) {
        qCWarning(zipLog) << "Create ZIP failed. Cannot open file in archive" << entry.path;
        return ZipFailure::TargetNotWritable;
    }
    const QByteArray &data = source.data;
    const bool copied = archiveFile.write(data) == data.size() && archiveFile.getZipError() == UNZ_OK;
    archiveFile.close();
    if (!copied || archiveFile.getZipError() != UNZ_OK) {
        qCWarning(zipLog) << "Create ZIP failed. Cannot copy" << entry.path << "to archive";
        return ZipFailure::TargetNotWritable;
    }
    return ZipFailure::None;
}

ZipResult writeZip(const QString &zipPath, const QList<Entry> &entries)
{
    // Put in place once complete and on the disk: a failed export leaves the
    // file it was to replace as it was. Others may read it: it is made to
    // be handed on. The folder is the user's choice, never made here.
    SaveFile file(zipPath);
    file.setPermissions(ReadableByOthers);
    file.setAnyUsersFolder(true);
    if (!QFileInfo(QFileInfo(zipPath).absolutePath()).isDir()) {
        qCWarning(zipLog) << "Create ZIP failed. Cannot open target zip file" << zipPath << "- no such folder";
        return {ZipFailure::TargetNotWritable};
    }
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(zipLog) << "Create ZIP failed. Cannot open target zip file" << zipPath << "-"
                          << qUtf8Printable(file.errorString());
        return {writeFailure(file)};
    }
    ZipFailure failure = ZipFailure::None;
    {
        QuaZip zip(&file);
        zip.setAutoClose(false);
        if (!zip.open(QuaZip::mdCreate)) {
            qCWarning(zipLog) << "Create ZIP failed. Cannot open target zip file" << zipPath;
            failure = ZipFailure::TargetNotWritable;
        } else {
            QuaZipFile archiveFile(&zip);
            for (const Entry &entry : entries) {
                failure = addEntry(archiveFile, entry);
                if (failure != ZipFailure::None)
                    break;
            }
            zip.close();
            if (failure == ZipFailure::None && zip.getZipError() != UNZ_OK) {
                qCWarning(zipLog) << "Create ZIP failed. Cannot close target zip file" << zipPath;
                failure = ZipFailure::TargetNotWritable;
            }
        }
    }
    // A write that failed on the way is told with its cause, as a commit is.
    const bool notCommitted = failure == ZipFailure::None && !file.commit();
    if (notCommitted || (failure == ZipFailure::TargetNotWritable && file.errorCode() != 0)) {
        qCWarning(zipLog).noquote() << "Create ZIP failed. Cannot write target zip file" << zipPath << file.errorString();
        failure = writeFailure(file);
    }
    if (failure != ZipFailure::None)
        file.cancelWriting();
    return {failure};
}

QList<Entry> folderEntries(const QList<QDir> &folders)
{
    QList<Entry> entries;
    // On Linux the app-data and app-local-data locations are one folder.
    QSet<QString> packed;
    for (const QDir &folder : folders) {
        if (!folder.exists())
            continue;
        const QString canonical = folder.canonicalPath();
        if (packed.contains(canonical))
            continue;
        packed.insert(canonical);
        for (const QString &filePath : listFilesRecursively(folder))
            entries.append({filePath, folder.relativeFilePath(filePath)});
    }
    return entries;
}

QList<Entry> namedEntries(const QDir &folder, const QStringList &names)
{
    QList<Entry> entries;
    for (const QString &name : names) {
        const QFileInfo info(folder.filePath(name));
        if (info.isSymLink()) {
            qCInfo(zipLog) << "Not packed, a symbolic link:" << info.filePath();
        } else if (info.isDir()) {
            for (const QString &filePath : listFilesRecursively(QDir(info.filePath())))
                entries.append({filePath, folder.relativeFilePath(filePath)});
        } else if (info.isFile() && !info.isHidden()) {
            entries.append({info.filePath(), folder.relativeFilePath(info.filePath())});
        }
    }
    return entries;
}

} // namespace

ZipResult createZip(const QString &zipPath, const QList<QDir> &folders)
{
    return writeZip(zipPath, folderEntries(folders));
}

ZipResult createZip(const QString &zipPath, const QDir &folder, const QStringList &names)
{
    return writeZip(zipPath, namedEntries(folder, names));
}

} // namespace CommonUtils
