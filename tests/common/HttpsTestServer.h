#pragma once

// An HTTPS server on 127.0.0.1 with canned routes, for the update tests.
//
//     HttpsTestServer server;                       // trusted by this process
//     server.route("/fw/Kestrel/index.json", HttpsTestServer::ok(bytes));
//     server.route("/gone", HttpsTestServer::status(404));
//     server.route("/away", HttpsTestServer::redirect("http://127.0.0.1:1/x"));
//     server.route("/stream", HttpsTestServer::endless());
//     server.route("/slow", HttpsTestServer::dripping(bytes, 100ms));
//     QUrl url = server.url("/fw");
//
// Its certificate is self-signed for the address 127.0.0.1, made with the
// openssl command line. A trusted server adds it to the process's default TLS
// configuration, which every request starts from; an untrusted one does not,
// so a client that verifies its peer refuses it. A held route answers only on
// release(path). Unknown paths get 404. Every request's path is recorded.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>

class HttpsTestServer : public QObject
{
public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        bool withLength = true;
        QByteArray location; // a redirect's target
        bool endless = false;
        bool held = false;
        std::chrono::milliseconds dripEvery {0};
    };

    static Route ok(const QByteArray &body) { return status(200, body); }
    static Route status(int code, const QByteArray &body = "no")
    {
        Route route;
        route.status = code;
        route.body = body;
        return route;
    }
    static Route noLength(const QByteArray &body)
    {
        Route route = ok(body);
        route.withLength = false;
        return route;
    }
    static Route redirect(const QByteArray &location)
    {
        Route route = status(302, {});
        route.location = location;
        return route;
    }
    // A body without length that never ends (until the client goes, or 64 MiB).
    static Route endless()
    {
        Route route = noLength({});
        route.endless = true;
        return route;
    }
    // The body with its length, a byte every `every`: slow, yet never silent.
    static Route dripping(const QByteArray &body, std::chrono::milliseconds every)
    {
        Route route = ok(body);
        route.dripEvery = every;
        return route;
    }
    static Route held(Route route)
    {
        route.held = true;
        return route;
    }

    enum class Trust { Trusted, Untrusted };

    explicit HttpsTestServer(Trust trust = Trust::Trusted)
    {
        const Identity identity = trust == Trust::Trusted ? trustedIdentity() : makeIdentity();
        if (identity.certificate.isNull() || identity.key.isNull()) {
            qWarning("HttpsTestServer: no certificate (is openssl installed?)");
            return;
        }
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(identity.certificate);
        configuration.setPrivateKey(identity.key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates
        m_server.setSslConfiguration(configuration);
        m_certificate = identity.certificate;
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] { accept(); });
        m_server.listen(QHostAddress::LocalHost);
    }

    ~HttpsTestServer() override
    {
        // The sockets' handlers use the members, which go before the sockets would.
        const QList<QSslSocket *> sockets = m_server.findChildren<QSslSocket *>();
        for (QSslSocket *socket : sockets) {
            QObject::disconnect(socket, nullptr, this, nullptr);
            delete socket;
        }
    }

    bool isListening() const { return m_server.isListening(); }
    // What the server presents, for a client in another process to trust.
    QSslCertificate certificate() const { return m_certificate; }
    quint16 port() const { return m_server.serverPort(); }

    void route(const QByteArray &path, const Route &route) { m_routes.insert(path, route); }
    QUrl url(const QString &path = QString()) const
    {
        return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    // The paths asked for, in the order the requests came.
    QStringList requests() const { return m_requests; }
    int count(const QString &path) const { return int(m_requests.count(path)); }
    bool isHeld(const QByteArray &path) const { return m_held.contains(path); }
    // The route of `path` held from now on, as it is.
    void hold(const QByteArray &path) { m_routes[path].held = true; }

    // Answers the requests waiting on a held route, and the later ones at once.
    void release(const QByteArray &path)
    {
        m_routes[path].held = false;
        for (const QPointer<QSslSocket> &socket : m_held.values(path))
            if (socket)
                respond(socket, m_routes.value(path));
        m_held.remove(path);
    }

private:
    struct Identity
    {
        QSslCertificate certificate;
        QSslKey key;
    };

    // A fresh self-signed certificate for 127.0.0.1.
    static Identity makeIdentity()
    {
        QTemporaryDir dir;
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), cert});
        Identity identity;
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return identity;
        QFile certFile(cert);
        QFile keyFile(key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return identity;
        identity.certificate = QSslCertificate(&certFile, QSsl::Pem);
        identity.key = QSslKey(&keyFile, QSsl::Ec, QSsl::Pem);
        return identity;
    }

    // One per process, trusted by every request made from then on.
    static Identity trustedIdentity()
    {
        static const Identity identity = [] {
            Identity made = makeIdentity();
            if (!made.certificate.isNull()) {
                QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
                configuration.addCaCertificate(made.certificate);
                QSslConfiguration::setDefaultConfiguration(configuration);
            }
            return made;
        }();
        return identity;
    }

    void accept()
    {
        while (QTcpSocket *next = m_server.nextPendingConnection()) {
            auto *socket = qobject_cast<QSslSocket *>(next);
            if (!socket) {
                next->deleteLater();
                continue;
            }
            QObject::connect(socket, &QSslSocket::readyRead, this, [this, socket] { serve(socket); });
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
            serve(socket);
        }
    }

    void serve(QSslSocket *socket)
    {
        QByteArray &request = m_pending[socket];
        if (request.contains("\r\n\r\n"))
            return; // answered already
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        m_requests.append(QString::fromLatin1(path));
        const Route route = m_routes.value(path, status(404, "not found"));
        if (route.held) {
            m_held.insert(path, socket);
            return;
        }
        respond(socket, route);
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        default: return "Status";
        }
    }

    void respond(QSslSocket *socket, const Route &route)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason(route.status)
                + "\r\nConnection: close\r\n";
        if (!route.location.isEmpty())
            head += "Location: " + route.location + "\r\n";
        if (route.withLength)
            head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
        socket->write(head + "\r\n");
        if (route.endless) {
            auto sent = std::make_shared<qint64>(0);
            const auto more = [socket, sent] {
                static const QByteArray chunk(64 * 1024, 'x');
                while (socket->bytesToWrite() < 2 * chunk.size() && *sent < 64 * 1024 * 1024) {
                    socket->write(chunk);
                    *sent += chunk.size();
                }
                if (*sent >= 64 * 1024 * 1024 && socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
            };
            QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
            more();
            return;
        }
        if (route.dripEvery.count() > 0) {
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = route.body] {
                if (*sent < body.size())
                    socket->write(body.mid((*sent)++, 1));
                if (*sent == body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(route.dripEvery);
            return;
        }
        socket->write(route.body);
        socket->disconnectFromHost();
    }

    QHash<QByteArray, Route> m_routes;
    QSslCertificate m_certificate;
    QHash<QSslSocket *, QByteArray> m_pending;
    QMultiHash<QByteArray, QPointer<QSslSocket>> m_held;
    QStringList m_requests;
    // Last, so destroyed first: its sockets are its children, and each
    // socket's end takes its entry out of m_pending.
    QSslServer m_server;
};
