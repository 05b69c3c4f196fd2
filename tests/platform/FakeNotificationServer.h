#pragma once

// A notification server on a bus of the test's own, in the test's process:
// it owns org.freedesktop.Notifications, keeps the arguments of each Notify
// and of each CloseNotification, and clicks or closes a notice when told, as
// a desktop's server does (ActionInvoked, then NotificationClosed). Told to
// refuse, it answers Notify with an error; told to give no id, with 0, as
// a broken server does.
//
// StartedNotificationServer is one that a bus starts for a call, as the
// desktops ship theirs: a service file for the bus's <servicedir> naming
// this test program, whose run so started serves on the bus that started it
// and records each notice it takes, where the test reads them.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>

class FakeNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
        uint id = 0;
    };

    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    explicit FakeNotificationServer(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }

    // The object first: a caller that sees the name finds it there.
    bool start()
    {
        return m_bus.registerObject(path, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
               && m_bus.registerService(service);
    }

    // A click on the notice: its action, then its close by the user.
    void click(uint id, const QString &action = QStringLiteral("default"))
    {
        emit ActionInvoked(id, action);
        emit NotificationClosed(id, 2);
    }
    void close(uint id, uint reason) { emit NotificationClosed(id, reason); }

    // The size of the "image-data" hint's picture, where its rows are all there.
    static QSize imageSize(const QVariantMap &hints)
    {
        const QVariant value = hints.value(QStringLiteral("image-data"));
        if (value.metaType() != QMetaType::fromType<QDBusArgument>())
            return {};
        const QDBusArgument argument = value.value<QDBusArgument>();
        int width = 0;
        int height = 0;
        int rowStride = 0;
        bool hasAlpha = false;
        int bitsPerSample = 0;
        int channels = 0;
        QByteArray data;
        argument.beginStructure();
        argument >> width >> height >> rowStride >> hasAlpha >> bitsPerSample >> channels >> data;
        argument.endStructure();
        const bool whole = hasAlpha && bitsPerSample == 8 && channels == 4 && rowStride >= width * 4
                           && data.size() == qsizetype(rowStride) * height;
        return whole ? QSize(width, height) : QSize();
    }

    QList<Notice> notices;
    QList<uint> closed;
    bool refuse = false;
    bool givesNoId = false;
    // Told each notice taken, before its answer.
    std::function<void(const Notice &)> taken;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        if (refuse) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Notices are switched off"));
            return 0;
        }
        const uint id = givesNoId ? 0 : ++m_lastId;
        notices.append({appName, replacesId, appIcon, summary, body, actions, hints, timeout, id});
        if (taken)
            taken(notices.constLast());
        return id;
    }
    void CloseNotification(uint id)
    {
        closed.append(id);
        emit NotificationClosed(id, 3);
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

signals:
    void ActionInvoked(uint id, const QString &action);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    // Not from 1: a client that takes the first id for its own is caught.
    uint m_lastId = 40;
};

class StartedNotificationServer
{
public:
    // This test program's arguments where the bus starts it: the option,
    // then the record's path.
    static constexpr char option[] = "--serve-notices";

    StartedNotificationServer()
    {
        QFile file(m_dir.filePath(FakeNotificationServer::service + QStringLiteral(".service")));
        m_valid = m_dir.isValid() && file.open(QIODevice::WriteOnly)
                  && file.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 %3 %4\n")
                                    .arg(FakeNotificationServer::service, QCoreApplication::applicationFilePath(),
                                         QLatin1String(option), recordPath())
                                    .toUtf8())
                         > 0;
    }

    bool isValid() const { return m_valid; }
    // For the bus's <servicedir>.
    QString folder() const { return m_dir.path(); }

    // The notices taken so far, in their order, without their hints.
    QList<FakeNotificationServer::Notice> notices() const
    {
        QFile file(recordPath());
        QList<FakeNotificationServer::Notice> taken;
        if (!file.open(QIODevice::ReadOnly))
            return taken;
        // A line still being written is no notice yet.
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QJsonObject line = QJsonDocument::fromJson(lines.at(i)).object();
            FakeNotificationServer::Notice notice;
            notice.appName = line.value(QStringLiteral("appName")).toString();
            notice.appIcon = line.value(QStringLiteral("appIcon")).toString();
            notice.summary = line.value(QStringLiteral("summary")).toString();
            notice.body = line.value(QStringLiteral("body")).toString();
            for (const QJsonValue &action : line.value(QStringLiteral("actions")).toArray())
                notice.actions.append(action.toString());
            notice.timeout = line.value(QStringLiteral("timeout")).toInt();
            notice.id = uint(line.value(QStringLiteral("id")).toInteger());
            taken.append(notice);
        }
        return taken;
    }

    static bool asked(int argc, char *argv[]) { return argc == 3 && qstrcmp(argv[1], option) == 0; }

    // The started run: it serves until the bus has gone. Not until its
    // parent has: the bus ends that one once the name is taken.
    static int serve(int argc, char *argv[])
    {
        QCoreApplication app(argc, argv);
        QFile record(QString::fromLocal8Bit(argv[2]));
        if (!record.open(QIODevice::WriteOnly | QIODevice::Append))
            return 1;
        QDBusConnection bus =
            QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_STARTER_ADDRESS"), QStringLiteral("started"));
        if (!bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                         QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), &app,
                         SLOT(quit())))
            return 1;
        FakeNotificationServer server(bus);
        server.taken = [&record](const FakeNotificationServer::Notice &notice) {
            const QJsonObject line{{"appName", notice.appName},
                                   {"appIcon", notice.appIcon},
                                   {"summary", notice.summary},
                                   {"body", notice.body},
                                   {"actions", QJsonArray::fromStringList(notice.actions)},
                                   {"timeout", notice.timeout},
                                   {"id", qint64(notice.id)}};
            record.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
            record.flush();
        };
        return server.start() ? QCoreApplication::exec() : 1;
    }

private:
    QString recordPath() const { return m_dir.filePath(QStringLiteral("notices")); }

    QTemporaryDir m_dir;
    bool m_valid = false;
};
