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

// Packs every file under `folders` (entry names relative to their folder,
// Deflate) into a new archive at `zipPath`. A folder given twice, also
// under another spelling, is packed once; missing folders are skipped.
// Returns false on the first failure and then leaves no archive behind.
[[nodiscard]] bool createZip(const QString &zipPath, const QList<QDir> &folders);
// The same over the named files and folders of `folder`, each under its
// name (a folder's files under "<name>/..."); missing names are skipped.
[[nodiscard]] bool createZip(const QString &zipPath, const QDir &folder, const QStringList &names);

// The digest of the file, computed on the global thread pool; progress
// 0..100. Fails with FileError when the file cannot be opened or read.
[[nodiscard]] QFuture<QByteArray> calculateHash(const QString &path, QCryptographicHash::Algorithm algorithm);

// Absolute paths of the files under `dir`, in iteration order.
[[nodiscard]] QStringList listFilesRecursively(const QDir &dir);

// Copies all of `source` to `target`; false when nothing was read or not
// everything was written.
bool copyDeviceData(QIODevice &source, QIODevice &target);

} // namespace CommonUtils
