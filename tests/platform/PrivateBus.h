#pragma once

// A message bus of the test's own: a dbus-daemon started for the test and
// ended with it; where given a folder of service files, it starts the
// services they name when called.

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class PrivateBus
{
public:
    explicit PrivateBus(const QString &serviceFolder = QString())
    {
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                       "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>%2</busconfig>\n")
                       .arg(m_dir.path(), serviceFolder.isEmpty()
                                              ? QString()
                                              : QStringLiteral("<servicedir>%1</servicedir>").arg(serviceFolder))
                       .toUtf8());
        file.close();
        QString program = qEnvironmentVariable("TAVRIN_DBUS_DAEMON");
        if (program.isEmpty())
            program = QStringLiteral("dbus-daemon");
        m_daemon.start(program, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address=1")});
        // Bounds for a start on a busy machine: the address is the answer.
        if (!m_daemon.waitForStarted(30000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(30000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString &name : std::as_const(m_names))
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    qint64 processId() const { return m_daemon.processId(); }
    QString address() const { return m_address; }

    // A new connection to the bus under `name`.
    QDBusConnection connect(const QString &name)
    {
        m_names.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};
