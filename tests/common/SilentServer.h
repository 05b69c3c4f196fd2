#pragma once

// A server on 127.0.0.1 that accepts every connection and never sends a
// byte, not even its half of a TLS handshake: a captive portal, a proxy
// that holds connections or a half-dead server, as a client meets them.
//
//     SilentServer silent;
//     QUrl url = silent.url("/sw");   // https://127.0.0.1:<port>/sw
//
// What the clients send is read and dropped; the connections stay open
// until the client goes or the server does.

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class SilentServer : public QObject
{
public:
    SilentServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QString &path = QString(), const QString &scheme = QStringLiteral("https")) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_server.serverPort()).arg(path));
    }
    // How many clients have connected so far.
    int connections() const { return m_connections; }

private:
    // The accepted sockets are its children, and go with it.
    QTcpServer m_server;
    int m_connections = 0;
};
