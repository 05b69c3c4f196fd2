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
#include <QTimer>

#include <atomic>

NV_LOGGING_CATEGORY(lcNetwork, "common.network")

namespace CommonUtils {

NetworkError::NetworkError(QNetworkReply::NetworkError error, bool refused)
    : m_error(int(error))
    , m_refused(refused)
{
}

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

bool NetworkError::isRefusal() const
{
    return m_refused;
}

namespace {

// Of silence, not of the whole transfer: Qt restarts it with every byte.
constexpr std::chrono::milliseconds TransferTimeout {30000};
std::atomic<int> transferTimeoutMs {int(TransferTimeout.count())};
// Of a document's whole transfer: a server that sends a byte now and then
// never falls silent.
constexpr std::chrono::milliseconds DocumentTimeout {30000};
std::atomic<int> documentTimeoutMs {int(DocumentTimeout.count())};

void resetManager();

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
            // Gone while the application object is still there: closing a
            // kept TLS connection later finds no TLS back end and corrupts
            // OpenSSL's state for its exit handlers.
            if (QCoreApplication::instance())
                qAddPostRoutine(resetManager);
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

void resetManager()
{
    managerHolder().reset();
}

template<typename T>
std::shared_ptr<QPromise<T>> startPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->setProgressRange(0, 100);
    promise->start();
    return promise;
}

// What one transfer shares between its handlers.
struct Transfer
{
    QUrl url;
    qint64 maxSize = 0;
    // Of the whole transfer, none where 0.
    int wholeMs = 0;
    bool tooLarge = false;
    bool overdue = false;
    int timeoutMs = 0;
};

void refuseTooLarge(QNetworkReply *reply, Transfer &transfer)
{
    if (transfer.tooLarge)
        return;
    transfer.tooLarge = true;
    qCWarning(lcNetwork).noquote() << "Download of" << transfer.url.toDisplayString() << "refused: more than"
                                   << transfer.maxSize << "bytes";
    reply->abort();
}

template<typename T>
QNetworkReply *sendRequest(const std::shared_ptr<Transfer> &transfer, const std::shared_ptr<QPromise<T>> &promise)
{
    QNetworkRequest request(transfer->url);
    // A redirect to another host would bring that host's file, or its
    // index with digests of its own.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // A server that accepts and never answers would hold the request, and
    // whoever waits on it, for good.
    transfer->timeoutMs = transferTimeoutMs.load();
    request.setTransferTimeout(transfer->timeoutMs);
    QNetworkReply *reply = managerHolder().manager()->get(request);
    if (transfer->wholeMs > 0) {
        QTimer::singleShot(transfer->wholeMs, reply, [reply, transfer] {
            if (!reply->isRunning())
                return;
            transfer->overdue = true;
            reply->abort();
        });
    }
    QObject::connect(
            reply, &QNetworkReply::downloadProgress, reply,
            [url = transfer->url, promise](qint64 received, qint64 total) {
                // -1: no length given; 0 would divide by zero.
                if (total <= 0)
                    return;
                const int percent = int(double(received) / double(total) * 100.0);
                qCDebug(lcNetwork) << "Downloading" << url.toString() << percent << "%";
                promise->setProgressValue(percent);
            },
            Qt::DirectConnection);
    // The announced length is known before the body: refuse it then.
    QObject::connect(
            reply, &QNetworkReply::metaDataChanged, reply,
            [reply, transfer] {
                bool known = false;
                const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
                if (known && length > transfer->maxSize)
                    refuseTooLarge(reply, *transfer);
            },
            Qt::DirectConnection);
    return reply;
}

// The promise stays unfinished here: it finishes, canceled and holding the
// exception, when the reply and with it the last handler is gone.
template<typename T>
void failWithNetworkError(QNetworkReply *reply, const Transfer &transfer, QPromise<T> &promise)
{
    if (transfer.tooLarge) {
        promise.setException(NetworkError(QNetworkReply::UnknownContentError, true));
        return;
    }
    if (transfer.overdue) {
        qCWarning(lcNetwork).noquote() << transfer.url.toDisplayString() << "- not received whole within"
                                       << transfer.wholeMs << "ms";
        promise.setException(NetworkError(QNetworkReply::TimeoutError));
        return;
    }
    // Nothing else aborts a reply without saying why: Qt's transfer time-out
    // ends it as canceled, which is the server's silence.
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        qCWarning(lcNetwork).noquote() << transfer.url.toDisplayString() << "- nothing received for"
                                       << transfer.timeoutMs << "ms";
        promise.setException(NetworkError(QNetworkReply::TimeoutError));
        return;
    }
    // The refused redirect's own answer holds where it led.
    const QUrl target = reply->header(QNetworkRequest::LocationHeader).toUrl();
    if (reply->error() == QNetworkReply::InsecureRedirectError && target.isValid()) {
        qCWarning(lcNetwork).noquote() << "Download of" << transfer.url.toDisplayString() << "refused: redirected to"
                                       << reply->url().resolved(target).toDisplayString()
                                       << "(another host, port or scheme)";
    } else {
        qCWarning(lcNetwork).noquote() << transfer.url.toDisplayString() << "-" << reply->errorString();
    }
    // Only our same-origin policy gives this code.
    promise.setException(NetworkError(reply->error(), reply->error() == QNetworkReply::InsecureRedirectError));
}

QFileDevice::FileError fileErrorOf(const QFileDevice &file)
{
    return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
}

} // namespace

namespace {

QFuture<QByteArray> downloadToMemory(const QUrl &url, qint64 maxSize, int wholeMs)
{
    qCDebug(lcNetwork) << "Download" << url.toString();
    auto transfer = std::make_shared<Transfer>(Transfer{url, maxSize, wholeMs});
    auto promise = startPromise<QByteArray>();
    QNetworkReply *reply = sendRequest(transfer, promise);
    // Taken as it comes, so that a body without a length is capped too.
    auto body = std::make_shared<QByteArray>();
    const auto take = [reply, transfer, body] {
        if (transfer->tooLarge)
            return;
        if (body->size() + reply->bytesAvailable() > transfer->maxSize) {
            refuseTooLarge(reply, *transfer);
            return;
        }
        body->append(reply->readAll());
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take, Qt::DirectConnection);
    QObject::connect(
            reply, &QNetworkReply::finished, reply,
            [promise, reply, transfer, body, take] {
                if (reply->error() == QNetworkReply::NoError && !transfer->tooLarge)
                    take();
                if (reply->error() != QNetworkReply::NoError || transfer->tooLarge) {
                    failWithNetworkError(reply, *transfer, *promise);
                } else {
                    promise->addResult(std::move(*body));
                    promise->finish();
                }
                reply->deleteLater();
            },
            Qt::DirectConnection);
    return promise->future();
}

} // namespace

QFuture<QByteArray> download(const QUrl &url, qint64 maxSize)
{
    return downloadToMemory(url, maxSize, 0);
}

QFuture<QByteArray> downloadDocument(const QUrl &url, qint64 maxSize)
{
    return downloadToMemory(url, maxSize, documentTimeoutMs.load());
}

QFuture<std::shared_ptr<QTemporaryFile>> downloadToTemporaryFile(const QUrl &url, qint64 maxSize)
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
    auto transfer = std::make_shared<Transfer>(Transfer{url, maxSize});
    auto promise = startPromise<Result>();
    QNetworkReply *reply = sendRequest(transfer, promise);
    const auto writeAvailable = [reply, file, writeError, transfer]() {
        if (*writeError != QFileDevice::NoError || transfer->tooLarge)
            return false;
        if (file->size() + reply->bytesAvailable() > transfer->maxSize) {
            refuseTooLarge(reply, *transfer);
            return false;
        }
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
                if (!writeAvailable() && reply->isRunning())
                    reply->abort();
            },
            Qt::DirectConnection);
    QObject::connect(
            reply, &QNetworkReply::finished, reply,
            [promise, reply, file, writeError, writeAvailable, transfer] {
                if (*writeError == QFileDevice::NoError && reply->error() == QNetworkReply::NoError
                    && !transfer->tooLarge) {
                    const bool written = writeAvailable();
                    if (!transfer->tooLarge && (!written || !file->flush()))
                        *writeError = fileErrorOf(*file);
                    file->close();
                }
                if (*writeError != QFileDevice::NoError) {
                    qCWarning(lcNetwork) << "Can't write temporary file" << file->errorString();
                    promise->setException(FileError(*writeError));
                } else if (reply->error() != QNetworkReply::NoError || transfer->tooLarge) {
                    failWithNetworkError(reply, *transfer, *promise);
                } else {
                    promise->addResult(file);
                    promise->finish();
                }
                reply->deleteLater();
            },
            Qt::DirectConnection);
    return promise->future();
}

std::chrono::milliseconds setTransferTimeoutForTesting(std::chrono::milliseconds timeout)
{
    return std::chrono::milliseconds(transferTimeoutMs.exchange(int(timeout.count())));
}

std::chrono::milliseconds setDocumentTimeoutForTesting(std::chrono::milliseconds timeout)
{
    return std::chrono::milliseconds(documentTimeoutMs.exchange(int(timeout.count())));
}

} // namespace CommonUtils
