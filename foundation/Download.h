#pragma once

#include <QByteArray>
#include <QException>
#include <QFuture>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QUrl>

#include <chrono>
#include <memory>

namespace CommonUtils {

// A failed transfer; carries the reply's error code, and whether it was our
// own rules that refused it (a body over the cap, a redirect elsewhere)
// rather than the network or the server failing it.
class NetworkError : public QException
{
public:
    explicit NetworkError(QNetworkReply::NetworkError error, bool refused = false);
    ~NetworkError() override;

    const char *what() const noexcept override;
    void raise() const override;
    NetworkError *clone() const override;

    [[nodiscard]] QNetworkReply::NetworkError error() const;
    [[nodiscard]] bool isRefusal() const;

private:
    int m_error;
    bool m_refused;
};

// Both take the largest body they accept, in bytes: a Content-Length above
// it fails before the body comes, a longer body ends the transfer; either
// logs a warning and fails with NetworkError UnknownContentError. Qt's peer
// verification holds for every request. Redirects are followed only within
// the same scheme, host and port; one elsewhere logs a warning with both
// addresses and fails with NetworkError InsecureRedirectError. Both of these
// failures are refusals (NetworkError::isRefusal()). A transfer that
// receives nothing for 30 s (a server that accepts and never answers, or
// stops half way) fails with NetworkError TimeoutError, as one that cannot
// connect does; a slow one that keeps receiving goes on.

// Fetches `url` into memory. The future (progress 0..100) ends with the
// body or with NetworkError.
[[nodiscard]] QFuture<QByteArray> download(const QUrl &url, qint64 maxSize);

// As download(), for a small document (an index, patch notes) that someone
// waits on: one not received whole within 30 s, however it drips, fails with
// NetworkError TimeoutError too.
[[nodiscard]] QFuture<QByteArray> downloadDocument(const QUrl &url, qint64 maxSize);

// Streams `url` into a temporary file that is removed when its last owner
// lets go. Ends with the closed file, with NetworkError, or with FileError
// when the file cannot be created or written.
[[nodiscard]] QFuture<std::shared_ptr<QTemporaryFile>> downloadToTemporaryFile(const QUrl &url, qint64 maxSize);

// For tests only, never set by the program: the silence after which the
// transfers started from then on fail, instead of 30 s. Returns the one
// before.
std::chrono::milliseconds setTransferTimeoutForTesting(std::chrono::milliseconds timeout);
// The same for the whole time of the documents started from then on.
std::chrono::milliseconds setDocumentTimeoutForTesting(std::chrono::milliseconds timeout);

} // namespace CommonUtils
