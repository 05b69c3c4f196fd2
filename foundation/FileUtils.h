#pragma once

#include "foundation/Logging.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QException>
#include <QFileDevice>
#include <QFuture>
#include <QIODevice>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace CommonUtils {

NV_DECLARE_LOGGING_CATEGORY(zipLog)
NV_DECLARE_LOGGING_CATEGORY(cryptoHashLog)

// A file that could not be opened, read or written; carries its error code.
class FileError : public QException
{
public:
    explicit FileError(QFileDevice::FileError error);
    ~FileError() override;

    const char *what() const noexcept override;
    void raise() const override;
    FileError *clone() const override;

    [[nodiscard]] QFileDevice::FileError error() const;

private:
    qint32 m_error;
};

// Why an archive was not written.
enum class ZipFailure {
    None,
    TargetNotWritable, // the file or its folder cannot be written
    FileReadOnly,      // the file its user made read-only, in a folder that takes files
    DiskFull,          // no room for it: a full disk, a quota or a file size limit
    SourceUnreadable,  // a file to pack cannot be read
};

struct ZipResult
{
    ZipFailure failure = ZipFailure::None;
    explicit operator bool() const { return failure == ZipFailure::None; }
};

// Packs every file under `folders` (entry names relative to their folder,
// Deflate) into a new archive at `zipPath`. A folder given twice, also
// under another spelling, is packed once; missing folders are skipped, and
// so are symbolic links and hidden files within them. The archive replaces
// a file at `zipPath` only once it is complete: on the first failure it
// logs a warning, leaves whatever was there as it was and tells why.
[[nodiscard]] ZipResult createZip(const QString &zipPath, const QList<QDir> &folders);
// The same over the named files and folders of `folder`, each under its
// name (a folder's files under "<name>/..."); missing names and names that
// are symbolic links are skipped.
[[nodiscard]] ZipResult createZip(const QString &zipPath, const QDir &folder, const QStringList &names);

// The digest of the file, computed on the global thread pool; progress
// 0..100. Fails with FileError when the file cannot be opened or read.
[[nodiscard]] QFuture<QByteArray> calculateHash(const QString &path, QCryptographicHash::Algorithm algorithm);

// Absolute paths of the files under `dir`, in iteration order; neither
// symbolic links nor what they lead to.
[[nodiscard]] QStringList listFilesRecursively(const QDir &dir);

// Copies all of `source` to `target`; false when nothing was read or not
// everything was written.
bool copyDeviceData(QIODevice &source, QIODevice &target);

} // namespace CommonUtils
