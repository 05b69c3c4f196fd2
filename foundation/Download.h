#pragma once

#include <QByteArray>
#include <QException>
#include <QFuture>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QUrl>

#include <memory>

namespace CommonUtils {

// A failed transfer; carries the reply's error code.
class NetworkError : public QException
{
public:
    explicit NetworkError(QNetworkReply::NetworkError error);
    ~NetworkError() override;

    const char *what() const noexcept override;
    void raise() const override;
    NetworkError *clone() const override;

    [[nodiscard]] QNetworkReply::NetworkError error() const;

private:
    int m_error;
};

// Fetches `url` into memory. The future (progress 0..100) ends with the
// body or with NetworkError.
[[nodiscard]] QFuture<QByteArray> download(const QUrl &url);

// Streams `url` into a temporary file that is removed when its last owner
// lets go. Ends with the closed file, with NetworkError, or with FileError
// when the file cannot be created or written.
[[nodiscard]] QFuture<std::shared_ptr<QTemporaryFile>> downloadToTemporaryFile(const QUrl &url);

} // namespace CommonUtils
