#include "foundation/FileUtils.h"

#include "foundation/Logging.h"

#include <QFile>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent>

namespace CommonUtils {

NV_LOGGING_CATEGORY(cryptoHashLog, "common.crypto_hash")

FileError::FileError(QFileDevice::FileError error) : m_error(qint32(error)) {}

FileError::~FileError() = default;

const char *FileError::what() const noexcept
{
    return "FileError";
}

void FileError::raise() const
{
    throw *this;
}

FileError *FileError::clone() const
{
    return new FileError(*this);
}

QFileDevice::FileError FileError::error() const
{
    return QFileDevice::FileError(m_error);
}

QFuture<QByteArray> calculateHash(const QString &path, QCryptographicHash::Algorithm algorithm)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), [path, algorithm](QPromise<QByteArray> &promise) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(cryptoHashLog) << "Couldn't open file for reading:" << file.errorString();
            promise.setException(FileError(file.error()));
            return;
        }
        QCryptographicHash hash(algorithm);
        const qint64 size = file.size();
        promise.setProgressRange(0, 100);
        qint64 done = 0;
        while (!file.atEnd()) {
            const QByteArray chunk = file.read(8192);
            if (chunk.isEmpty()) {
                // A read that yields nothing before the end: a digest of part
                // of the file would be wrong.
                qCWarning(cryptoHashLog) << "Couldn't read file:" << file.errorString();
                promise.setException(
                        FileError(file.error() != QFileDevice::NoError ? file.error() : QFileDevice::ReadError));
                return;
            }
            hash.addData(chunk);
            done += chunk.size();
            promise.setProgressValue(int(done * 100 / size));
        }
        file.close();
        promise.addResult(hash.result());
    });
}

} // namespace CommonUtils
