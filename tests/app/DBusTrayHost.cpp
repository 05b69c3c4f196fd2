// A panel's D-Bus notification area, as small as a program's tray icon
// needs: the session bus's StatusNotifierWatcher with its one host. It reads
// the menu an icon exports as a host does (AboutToShow and GetLayout of
// com.canonical.dbusmenu) and clicks its rows (Event "clicked") when told on
// its input. It tells on its output when it is ready, the icon that
// registered and its menu's path, the rows it read (after each click too),
// each row the menu tells changed, and an icon that left.
// It runs until it is ended, and its names go with it, as a panel's do.
//
//   tavrin_test_dbus_tray       (DBUS_SESSION_BUS_ADDRESS names the bus)
//
// Input lines: "menu" reads the rows; "click LABEL" clicks the row of that
// label, then reads the rows. Output lines: "watcher ready", "item SERVICE
// PATH", "row ID KIND ENABLED LABEL" for each row, then "rows end", "changed
// ID enabled=true|false label=LABEL", "item gone SERVICE", "no row LABEL".

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

struct Row
{
    int id = 0;
    QString kind;
    bool enabled = true;
    QString label;
};

// One layout item, (ia{sv}av), and its children after it.
void readItem(const QDBusArgument &argument, QList<Row> &rows)
{
    int id = 0;
    QVariantMap properties;
    argument.beginStructure();
    argument >> id >> properties;
    if (id != 0) {
        Row row;
        row.id = id;
        row.kind = properties.value(QStringLiteral("type"), QStringLiteral("standard")).toString();
        row.enabled = properties.value(QStringLiteral("enabled"), true).toBool();
        row.label = properties.value(QStringLiteral("label")).toString();
        rows.append(row);
    }
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        readItem(child.variant().value<QDBusArgument>(), rows);
    }
    argument.endArray();
    argument.endStructure();
}

} // namespace

class Watcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit Watcher(QDBusConnection bus)
        : m_bus(std::move(bus))
        , m_gone(new QDBusServiceWatcher(QString(), m_bus, QDBusServiceWatcher::WatchForUnregistration, this))
    {
        connect(m_gone, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString &service) {
            if (service != m_service)
                return;
            say(QStringLiteral("item gone ") + service);
            emit StatusNotifierItemUnregistered(service);
            m_service.clear();
            m_menuPath.clear();
        });
    }

    QStringList items() const { return m_service.isEmpty() ? QStringList() : QStringList{m_service}; }
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

    void command(const QString &line)
    {
        if (line == QLatin1String("menu")) {
            readMenu();
        } else if (line.startsWith(QLatin1String("click "))) {
            const QString label = line.mid(6);
            for (const Row &row : std::as_const(m_rows)) {
                if (row.label != label)
                    continue;
                QDBusMessage event = QDBusMessage::createMethodCall(m_service, m_menuPath, menuInterface,
                                                                    QStringLiteral("Event"));
                event << row.id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
                // Answered once handled: the rows read after it show what the
                // click met.
                m_bus.call(event);
                readMenu();
                return;
            }
            say(QStringLiteral("no row ") + label);
        }
    }

public slots:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        // A path alone names an item of the caller's.
        const bool path = service.startsWith(QLatin1Char('/'));
        m_service = path ? message.service() : service;
        m_gone->setWatchedServices({m_service});
        emit StatusNotifierItemRegistered(m_service);
        QDBusMessage get = QDBusMessage::createMethodCall(m_service, path ? service : QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
        connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            m_menuPath = reply.isError() ? QString() : reply.value().variant().value<QDBusObjectPath>().path();
            m_bus.connect(m_service, m_menuPath, menuInterface, QStringLiteral("ItemsPropertiesUpdated"), this,
                          SLOT(onPropertiesUpdated(QDBusMessage)));
            say(QStringLiteral("item %1 %2").arg(m_service, m_menuPath));
        });
    }
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierItemUnregistered(const QString &service);
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private slots:
    // a(ia{sv}) of the rows changed, then a(ias) of the properties gone.
    void onPropertiesUpdated(const QDBusMessage &message)
    {
        if (message.arguments().isEmpty())
            return;
        const QDBusArgument updated = message.arguments().constFirst().value<QDBusArgument>();
        updated.beginArray();
        while (!updated.atEnd()) {
            int id = 0;
            QVariantMap properties;
            updated.beginStructure();
            updated >> id >> properties;
            updated.endStructure();
            say(QStringLiteral("changed %1 enabled=%2 label=%3")
                    .arg(id)
                    .arg(properties.value(QStringLiteral("enabled"), true).toBool() ? "true" : "false",
                         properties.value(QStringLiteral("label")).toString()));
        }
        updated.endArray();
    }

private:
    void readMenu()
    {
        m_rows.clear();
        if (!m_menuPath.isEmpty() && m_menuPath != QLatin1String("/NO_DBUSMENU")) {
            QDBusMessage aboutToShow =
                QDBusMessage::createMethodCall(m_service, m_menuPath, menuInterface, QStringLiteral("AboutToShow"));
            aboutToShow << 0;
            m_bus.call(aboutToShow);
            QDBusMessage layout =
                QDBusMessage::createMethodCall(m_service, m_menuPath, menuInterface, QStringLiteral("GetLayout"));
            layout << 0 << -1 << QStringList();
            const QDBusMessage reply = m_bus.call(layout);
            if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 2)
                readItem(reply.arguments().at(1).value<QDBusArgument>(), m_rows);
        }
        for (const Row &row : std::as_const(m_rows))
            say(QStringLiteral("row %1 %2 %3 %4").arg(row.id).arg(row.kind, row.enabled ? "true" : "false", row.label));
        say(QStringLiteral("rows end"));
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_gone;
    QString m_service;
    QString m_menuPath;
    QList<Row> m_rows;
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "tavrin_test_dbus_tray: no session bus (DBUS_SESSION_BUS_ADDRESS)\n");
        return 1;
    }
    Watcher watcher(bus);
    // The object first: an icon that sees the name finds it there.
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                                | QDBusConnection::ExportAllProperties)
        || !bus.registerService(QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid()))
        || !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "tavrin_test_dbus_tray: another watcher owns the name\n");
        return 1;
    }
    emit watcher.StatusNotifierHostRegistered();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &watcher, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            watcher.command(line);
        }
    });
    say(QStringLiteral("watcher ready"));
    return application.exec();
}

#include "DBusTrayHost.moc"
