#include "foundation/Download.h"

#include "foundation/FileUtils.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPromise>

NV_LOGGING_CATEGORY(lcNetwork, "common.network")

namespace CommonUtils {

NetworkError::NetworkError(QNetworkReply::NetworkError error) : m_error(int(error)) {}

NetworkError::~NetworkError() = default;

const char *NetworkError::what() const noexcept
{
    return "NetworkError";
}

void NetworkError::raise() const
{
    throw *this;
}

NetworkError *NetworkError::clone() const
{
    return new NetworkError(*this);
}

QNetworkReply::NetworkError NetworkError::error() const
{
    return QNetworkReply::NetworkError(m_error);
}

namespace {

// One manager for every request, gone with the application object.
class ManagerHolder
{
public:
    ~ManagerHolder() { reset(); }

    QNetworkAccessManager *manager()
    {
        QMutexLocker lock(&m_mutex);
        if (!m_manager) {
            m_manager = std::make_unique<QNetworkAccessManager>();
            if (QCoreApplication *app = QCoreApplication::instance()) {
                QObject::connect(app, &QObject::destroyed, app, [this] { reset(); },
                                 Qt::DirectConnection);
            }
        }
        return m_manager.get();
    }

    void reset()
    {
        QMutexLocker lock(&m_mutex);
        m_manager.reset();
    }

private:
    QMutex m_mutex;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

ManagerHolder &managerHolder()
{
    static ManagerHolder holder;
    return holder;
}

template<typename T>
std::shared_ptr<QPromise<T>> startPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->setProgressRange(0, 100);
    promise->start();
    return promise;
}

template<typename T>
QNetworkReply *sendRequest(const QUrl &url, const std::shared_ptr<QPromise<T>> &promise)
{
    QNetworkReply *reply = managerHolder().manager()->get(QNetworkRequest(url));
    QObject::connect(
            reply, &QNetworkReply::downloadProgress, reply,
            [url, promise](qint64 received, qint64 total) {
                // -1: no length given; 0 would divide by zero.
                if (total <= 0)
                    return;
                const int percent = int(double(received) / double(total) * 100.0);
                qCDebug(lcNetwork) << "Downloading" << url.toString() << percent << "%";
                promise->setProgressValue(percent);
            },
            Qt::DirectConnection);
    return reply;
}

// The promise stays unfinished here: it finishes, canceled and holding the
// exception, when the reply and with it the last handler is gone.
template<typename T>
void failWithNetworkError(QNetworkReply *reply, QPromise<T> &promise)
{
    qCWarning(lcNetwork) << reply->errorString();
    promise.setException(NetworkError(reply->error()));
}

QFileDevice::FileError fileErrorOf(const QFileDevice &file)
{
    return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
}

} // namespace

QFuture<QByteArray> download(const QUrl &url)
{
    qCDebug(lcNetwork) << "Download" << url.toString();
    auto promise = startPromise<QByteArray>();
    QNetworkReply *reply = sendRequest(url, promise);
    QObject::connect(
            reply, &QNetworkReply::finished, reply,
            [promise, reply] {
                if (reply->error() != QNetworkReply::NoError) {
                    failWithNetworkError(reply, *promise);
                } else {
                    promise->addResult(reply->readAll());
                    promise->finish();
                }
                reply->deleteLater();
            },
            Qt::DirectConnection);
    return promise->future();
}

QFuture<std::shared_ptr<QTemporaryFile>> downloadToTemporaryFile(const QUrl &url)
{
    using Result = std::shared_ptr<QTemporaryFile>;
    qCDebug(lcNetwork) << "Download" << url.toString();

    auto file = std::make_shared<QTemporaryFile>();
    file->setAutoRemove(true);
    if (!file->open()) {
        qCWarning(lcNetwork) << "Can't create temporary file";
        return FutureUtils::makeExceptionalFuture<Result>(FileError(fileErrorOf(*file)));
    }

    // A failed write ends the transfer: the file would be incomplete.
    auto writeError = std::make_shared<QFileDevice::FileError>(QFileDevice::NoError);
    auto promise = startPromise<Result>();
    QNetworkReply *reply = sendRequest(url, promise);
    const auto writeAvailable = [reply, file, writeError]() {
        if (*writeError != QFileDevice::NoError)
            return false;
        const QByteArray chunk = reply->readAll();
        if (file->write(chunk) != chunk.size()) {
            *writeError = fileErrorOf(*file);
            return false;
        }
        return true;
    };
    QObject::connect(
            reply, &QNetworkReply::readyRead, reply,
            [reply, writeAvailable] {
                if (!writeAvailable())
                    reply->abort();
            },
            Qt::DirectConnection);
    QObject::connect(
            reply, &QNetworkReply::finished, reply,
            [promise, reply, file, writeError, writeAvailable] {
                if (*writeError == QFileDevice::NoError && reply->error() == QNetworkReply::NoError) {
                    if (!writeAvailable() || !file->flush())
                        *writeError = fileErrorOf(*file);
                    file->close();
                }
                if (*writeError != QFileDevice::NoError) {
                    qCWarning(lcNetwork) << "Can't write temporary file" << file->errorString();
                    promise->setException(FileError(*writeError));
                } else if (reply->error() != QNetworkReply::NoError) {
                    failWithNetworkError(reply, *promise);
                } else {
                    promise->addResult(file);
                    promise->finish();
                }
                reply->deleteLater();
            },
            Qt::DirectConnection);
    return promise->future();
}

} // namespace CommonUtils
