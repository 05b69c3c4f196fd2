#include "common/HttpsTestServer.h"
#include "common/SilentServer.h"
#include "common/TransferTimeout.h"
#include "foundation/Download.h"
#include "foundation/FileUtils.h"

#include <QDir>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

constexpr qint64 Cap = 1024 * 1024;

// A small HTTP/1.1 server on the loopback interface. Each path has a canned
// response; a "held" response sends its headers and the first half of the
// body, and the rest only on release().
class HttpServer : public QObject
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        bool withLength = true;
        bool held = false;
    };

    HttpServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }

    void route(const QByteArray &path, const Response &response) { m_routes.insert(path, response); }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    int connections() const { return m_connections; }
    void release()
    {
        if (m_held) {
            sendFirstHalf();
            m_held->write(m_rest);
            m_held->disconnectFromHost();
        }
    }

private:
    void sendFirstHalf()
    {
        if (m_held && !m_first.isNull()) {
            m_held->write(m_first);
            m_first = QByteArray();
        }
    }

    void serve(QTcpSocket *socket)
    {
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        const Response response = m_routes.value(path, Response { 404, "not found", true, false });
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status)
                + (response.status == 200 ? " OK" : " Not Found") + "\r\nConnection: close\r\n";
        if (response.withLength)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        socket->write(head + "\r\n");
        if (response.held) {
            // Qt reports progress at most every 100 ms from the headers on:
            // the half comes later so that its progress is not swallowed.
            const qsizetype half = response.body.size() / 2;
            m_first = response.body.left(half);
            m_rest = response.body.mid(half);
            m_held = socket;
            QTimer::singleShot(300, socket, [this] { sendFirstHalf(); });
            return;
        }
        socket->write(response.body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Response> m_routes;
    QHash<QTcpSocket *, QByteArray> m_requests;
    QPointer<QTcpSocket> m_held;
    QByteArray m_first;
    QByteArray m_rest;
    int m_connections = 0;
};

template<typename T>
bool waitFor(const QFuture<T> &future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 30000);
}

// The code of the failure, and in `refusal` whether it was a refusal.
template<typename T>
std::optional<QNetworkReply::NetworkError> networkErrorOf(QFuture<T> future, bool *refusal = nullptr)
{
    try {
        future.waitForFinished();
    } catch (const CommonUtils::NetworkError &error) {
        if (refusal)
            *refusal = error.isRefusal();
        return error.error();
    }
    return std::nullopt;
}

// Fetches `url` into memory or into a file; false if it did not end in time
// or its file cannot be read. `received` is the body where there is no error.
bool fetch(const QUrl &url, qint64 cap, bool toFile, std::optional<QNetworkReply::NetworkError> &error,
           QByteArray &received, bool *refusal = nullptr)
{
    if (toFile) {
        QFuture<std::shared_ptr<QTemporaryFile>> future = CommonUtils::downloadToTemporaryFile(url, cap);
        if (!waitFor(future))
            return false;
        error = networkErrorOf(future, refusal);
        if (!error) {
            QFile copy(future.result()->fileName());
            if (!copy.open(QIODevice::ReadOnly))
                return false;
            received = copy.readAll();
        }
        return true;
    }
    QFuture<QByteArray> future = CommonUtils::download(url, cap);
    if (!waitFor(future))
        return false;
    error = networkErrorOf(future, refusal);
    if (!error)
        received = future.result();
    return true;
}

QByteArray bodyOfSize(int size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char('a' + i % 26);
    return body;
}

} // namespace

class TestDownload : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Temporary files of the downloads land here, so the test can see them go.
        m_tempDir.emplace();
        qputenv("TMPDIR", m_tempDir->path().toLocal8Bit());
        m_server.emplace();
    }
    void cleanup()
    {
        m_server.reset();
        qunsetenv("TMPDIR");
        m_tempDir.reset();
    }

    void downloadsBody()
    {
        const QByteArray body = bodyOfSize(20000);
        m_server->route("/body", { 200, body, true, false });
        QFuture<QByteArray> future = CommonUtils::download(m_server->url("/body"), Cap);
        QVERIFY(future.isStarted());
        QCOMPARE(future.progressMinimum(), 0);
        QCOMPARE(future.progressMaximum(), 100);
        QVERIFY(waitFor(future));
        QCOMPARE(future.result(), body);
        QCOMPARE(future.progressValue(), 100);
    }

    void bodyWithoutLength()
    {
        const QByteArray body = bodyOfSize(5000);
        m_server->route("/nolength", { 200, body, false, true });
        QFuture<QByteArray> future = CommonUtils::download(m_server->url("/nolength"), Cap);
        // Half of it is in by now; without a length there is no progress to tell.
        QTest::qWait(500);
        QCOMPARE(future.progressValue(), 0);
        m_server->release();
        QVERIFY(waitFor(future));
        QCOMPARE(future.result(), body);
    }

    void emptyBodyLeavesProgress()
    {
        m_server->route("/empty", { 200, QByteArray(), true, false });
        QFuture<QByteArray> future = CommonUtils::download(m_server->url("/empty"), Cap);
        QVERIFY(waitFor(future));
        QCOMPARE(future.result(), QByteArray());
        QCOMPARE(future.progressValue(), 0);
    }

    void reportsHalfwayProgress()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("common.network.debug=true"));
        m_server->route("/half", { 200, bodyOfSize(1000), true, true });
        const QUrl url = m_server->url("/half");
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Download \"%1\"").arg(url.toString())));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Downloading \"%1\" 50 %").arg(url.toString())));
        QFuture<QByteArray> future = CommonUtils::download(url, Cap);
        QTRY_COMPARE(future.progressValue(), 50);
        QVERIFY(!future.isFinished());
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Downloading \"%1\" 100 %").arg(url.toString())));
        m_server->release();
        QVERIFY(waitFor(future));
        QCOMPARE(future.result().size(), 1000);
        QLoggingCategory::setFilterRules(QString());
    }

    void notFound_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("memory") << false;
        QTest::newRow("file") << true;
    }
    void notFound()
    {
        QFETCH(bool, toFile);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("/missing.*Not Found")));
        const QUrl url = m_server->url("/missing");
        std::optional<QNetworkReply::NetworkError> error;
        bool refusal = true;
        if (toFile) {
            QFuture<std::shared_ptr<QTemporaryFile>> future = CommonUtils::downloadToTemporaryFile(url, Cap);
            QVERIFY(waitFor(future));
            QCOMPARE(future.resultCount(), 0);
            error = networkErrorOf(future, &refusal);
        } else {
            QFuture<QByteArray> future = CommonUtils::download(url, Cap);
            QVERIFY(waitFor(future));
            error = networkErrorOf(future, &refusal);
        }
        QCOMPARE(error, std::optional(QNetworkReply::ContentNotFoundError));
        // The server's failure, not one of our refusals.
        QVERIFY(!refusal);
        // The reply is gone once the future has finished, and the file with it.
        QVERIFY(QDir(m_tempDir->path()).isEmpty());
    }

    void sizeCap_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("refused");
        for (const bool toFile : {false, true}) {
            const char *where = toFile ? "file" : "memory";
            QTest::addRow("%s: exactly the cap", where) << toFile << 1000 << true << false;
            QTest::addRow("%s: Content-Length over the cap", where) << toFile << 1001 << true << true;
            QTest::addRow("%s: no length, body over the cap", where) << toFile << 300000 << false << true;
            QTest::addRow("%s: no length, body within the cap", where) << toFile << 900 << false << false;
        }
    }
    void sizeCap()
    {
        QFETCH(bool, toFile);
        QFETCH(int, size);
        QFETCH(bool, withLength);
        QFETCH(bool, refused);
        const QByteArray body = bodyOfSize(size);
        m_server->route("/capped", { 200, body, withLength, false });
        const QUrl url = m_server->url("/capped");
        if (refused)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Download of %1 refused: more than 1000 bytes").arg(url.toString())));
        std::optional<QNetworkReply::NetworkError> error;
        QByteArray received;
        bool refusal = false;
        QVERIFY(fetch(url, 1000, toFile, error, received, &refusal));
        if (refused) {
            QCOMPARE(error, std::optional(QNetworkReply::UnknownContentError));
            QVERIFY(refusal);
        } else {
            QCOMPARE(error, std::nullopt);
            QCOMPARE(received, body);
        }
    }

    // Two servers on two ports are two origins: a redirect stays on its
    // own origin or fails.
    void redirects_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QString>("location"); // "%1": the first server's port, "%2": the other's
        QTest::addColumn<bool>("followed");
        for (const bool toFile : {false, true}) {
            const char *where = toFile ? "file" : "memory";
            QTest::addRow("%s: same origin", where) << toFile << "https://127.0.0.1:%1/target" << true;
            QTest::addRow("%s: relative", where) << toFile << "/target" << true;
            QTest::addRow("%s: another port", where) << toFile << "https://127.0.0.1:%2/target" << false;
            QTest::addRow("%s: another host", where) << toFile << "https://localhost:%1/target" << false;
            QTest::addRow("%s: http on the same host", where) << toFile << "http://127.0.0.1:%1/target" << false;
        }
    }
    void redirects()
    {
        QFETCH(bool, toFile);
        QFETCH(QString, location);
        QFETCH(bool, followed);
        HttpsTestServer first;
        HttpsTestServer other;
        QVERIFY(first.isListening() && other.isListening());
        const QByteArray body = bodyOfSize(3000);
        const QString target = QString(location)
                                       .replace(QStringLiteral("%1"), QString::number(first.port()))
                                       .replace(QStringLiteral("%2"), QString::number(other.port()));
        first.route("/from", HttpsTestServer::redirect(target.toLatin1()));
        first.route("/target", HttpsTestServer::ok(body));
        other.route("/target", HttpsTestServer::ok("the other server's"));
        const QUrl url = first.url(QStringLiteral("/from"));
        if (!followed) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Download of %1 refused: redirected to %2 "
                                                                         "(another host, port or scheme)")
                                                              .arg(url.toString(), target)));
        }
        std::optional<QNetworkReply::NetworkError> error;
        QByteArray received;
        bool refusal = false;
        QVERIFY(fetch(url, Cap, toFile, error, received, &refusal));
        if (followed) {
            QCOMPARE(error, std::nullopt);
            QCOMPARE(received, body);
        } else {
            QCOMPARE(error, std::optional(QNetworkReply::InsecureRedirectError));
            QVERIFY(refusal);
            QCOMPARE(other.requests(), QStringList());
            QCOMPARE(first.count(QStringLiteral("/target")), 0);
        }
    }

    // A server that accepts and never answers, before its TLS handshake, over
    // plain HTTP, after reading the request or half way through the body:
    // once nothing has come for the time-out, the transfer fails as a
    // time-out, which is no refusal, and a file download leaves no file.
    void silenceEndsAsATimeOut_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QString>("silence");
        for (const bool toFile : {false, true}) {
            const char *where = toFile ? "file" : "memory";
            for (const char *silence : {"no handshake", "no http answer", "request read", "half the body"})
                QTest::addRow("%s: %s", where, silence) << toFile << QString::fromLatin1(silence);
        }
    }
    void silenceEndsAsATimeOut()
    {
        QFETCH(bool, toFile);
        QFETCH(QString, silence);
        const TransferTimeout shorter(500ms);
        SilentServer silent;
        HttpsTestServer https;
        QVERIFY(silent.isListening() && https.isListening());
        https.route("/held", HttpsTestServer::held(HttpsTestServer::ok("never")));
        m_server->route("/half", { 200, bodyOfSize(1000), true, true });
        const QUrl url = silence == QLatin1String("no handshake") ? silent.url(QStringLiteral("/index.json"))
            : silence == QLatin1String("no http answer")          ? silent.url(QStringLiteral("/index.json"), QStringLiteral("http"))
            : silence == QLatin1String("request read")            ? https.url(QStringLiteral("/held"))
                                                                   : m_server->url(QStringLiteral("/half"));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("%1 - nothing received for 500 ms").arg(url.toString())));
        std::optional<QNetworkReply::NetworkError> error;
        QByteArray received;
        bool refusal = true;
        QVERIFY(fetch(url, Cap, toFile, error, received, &refusal));
        QCOMPARE(error, std::optional(QNetworkReply::TimeoutError));
        QVERIFY(!refusal);
        QTRY_VERIFY(QDir(m_tempDir->path()).isEmpty());
    }

    // A byte every 100 ms for three times the time-out: slow, never silent,
    // so it comes whole; the bound of a document's whole time is not a
    // package's.
    void slowTransferGoesOn_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("memory") << false;
        QTest::newRow("file") << true;
    }
    void slowTransferGoesOn()
    {
        QFETCH(bool, toFile);
        const TransferTimeout shorter(1500ms);
        const DocumentTimeout whole(500ms);
        HttpsTestServer https;
        QVERIFY(https.isListening());
        const QByteArray body = bodyOfSize(45);
        https.route("/slow", HttpsTestServer::dripping(body, 100ms));
        std::optional<QNetworkReply::NetworkError> error;
        QByteArray received;
        QVERIFY(fetch(https.url(QStringLiteral("/slow")), Cap, toFile, error, received));
        QCOMPARE(error, std::nullopt);
        QCOMPARE(received, body);
    }

    // A document that drips, a byte every 100 ms, is never silent: it fails
    // as a time-out, no refusal, once it has taken its whole time (1 s here),
    // so that whoever waits on it is answered.
    void drippingDocumentEndsAsATimeOut()
    {
        const TransferTimeout shorter(1500ms);
        const DocumentTimeout whole(1s);
        QCOMPARE(whole.before(), 30000ms);
        HttpsTestServer https;
        QVERIFY(https.isListening());
        https.route("/index.json", HttpsTestServer::dripping(bodyOfSize(400), 100ms));
        const QUrl url = https.url(QStringLiteral("/index.json"));
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("%1 - not received whole within 1000 ms").arg(url.toString())));
        const QFuture<QByteArray> future = CommonUtils::downloadDocument(url, Cap);
        QVERIFY(waitFor(future));
        bool refusal = true;
        QCOMPARE(networkErrorOf(future, &refusal), std::optional(QNetworkReply::TimeoutError));
        QVERIFY(!refusal);
    }

    void temporaryFileKeptUntilReleased()
    {
        const QByteArray body = bodyOfSize(100000);
        m_server->route("/package", { 200, body, true, false });
        QFuture<std::shared_ptr<QTemporaryFile>> future =
                CommonUtils::downloadToTemporaryFile(m_server->url("/package"), Cap);
        QVERIFY(future.isStarted());
        QVERIFY(waitFor(future));
        std::shared_ptr<QTemporaryFile> file = future.result();
        const QString path = file->fileName();
        QVERIFY(path.startsWith(m_tempDir->path()));
        QVERIFY(!file->isOpen());
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), body);
        copy.close();
        QCOMPARE(future.progressValue(), 100);

        file.reset();
        future = {};
        QTRY_VERIFY(!QFile::exists(path));
    }

    void temporaryFileCannotBeCreated()
    {
        // A plain file as the temporary folder: nothing can be created in it.
        const QString notAFolder = m_tempDir->filePath(QStringLiteral("plain"));
        QFile plain(notAFolder);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        qputenv("TMPDIR", notAFolder.toLocal8Bit());
        QTest::ignoreMessage(QtWarningMsg, "Can't create temporary file");
        QFuture<std::shared_ptr<QTemporaryFile>> future =
                CommonUtils::downloadToTemporaryFile(m_server->url("/package"), Cap);
        QVERIFY(waitFor(future));
        QVERIFY_THROWS_EXCEPTION(CommonUtils::FileError, future.waitForFinished());
        QCoreApplication::processEvents();
        QCOMPARE(m_server->connections(), 0);
    }

    void failedWriteFailsTheFuture()
    {
        // Files of this process may grow to 8 KiB only; beyond, writes fail.
        rlimit previous {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &previous); });
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        small.rlim_cur = 8192;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);

        m_server->route("/big", { 200, bodyOfSize(512 * 1024), true, false });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Can't write temporary file")));
        QFuture<std::shared_ptr<QTemporaryFile>> future = CommonUtils::downloadToTemporaryFile(m_server->url("/big"), Cap);
        QVERIFY(waitFor(future));
        QCOMPARE(future.resultCount(), 0);
        QVERIFY_THROWS_EXCEPTION(CommonUtils::FileError, future.waitForFinished());
        QTRY_VERIFY(QDir(m_tempDir->path()).isEmpty());
    }

private:
    std::optional<QTemporaryDir> m_tempDir;
    std::optional<HttpServer> m_server;
};

QTEST_GUILESS_MAIN(TestDownload)

#include "tst_download.moc"
