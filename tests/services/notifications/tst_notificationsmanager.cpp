// The notifications list: the signals of insertions and removals with their
// rows, the lookups, and the notification types with their models.

#include "common/LogCapture.h"
#include "devices/abstraction/common/Fakes.h"
#include "services/notifications/DeviceNotification.h"
#include "services/notifications/NotificationsManager.h"

#include <QPointer>
#include <QTest>

using namespace Notifications;

namespace {

// "about-to-insert a 0", "inserted a 0", "count 1", ... in the order emitted.
struct SignalLog
{
    explicit SignalLog(NotificationsManager &manager, const QHash<NotificationId, QString> &names)
    {
        const auto name = [&names](const NotificationId &id) { return names.value(id, QStringLiteral("?")); };
        QObject::connect(&manager, &NotificationsManager::notificationAboutToInsert, &manager,
                         [this, name](const NotificationId &id, int index) { add("about-to-insert", name(id), index); });
        QObject::connect(&manager, &NotificationsManager::notificationInserted, &manager,
                         [this, name](const NotificationId &id, int index) { add("inserted", name(id), index); });
        QObject::connect(&manager, &NotificationsManager::notificationAboutToRemove, &manager,
                         [this, name](const NotificationId &id, int index) { add("about-to-remove", name(id), index); });
        QObject::connect(&manager, &NotificationsManager::notificationRemoved, &manager,
                         [this, name](const NotificationId &id, int index) { add("removed", name(id), index); });
        QObject::connect(&manager, &NotificationsManager::notificationsCountChanged, &manager,
                         [this](int count) { lines.append(QStringLiteral("count %1").arg(count)); });
    }
    void add(const char *what, const QString &name, int index)
    {
        lines.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(what), name).arg(index));
    }
    QStringList lines;
};

} // namespace

class TestNotificationsManager : public QObject
{
    Q_OBJECT

private slots:
    void signalRows_data();
    void signalRows();
    void lookups();
    void removalDestroysBeforeRemovedSignal();
    void basicNotificationModel();
    void deviceNotificationOutlivesDevice();
};

void TestNotificationsManager::signalRows_data()
{
    // "+a" adds a, "-a" removes a by its pointer, "?z" removes z, which is not listed.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QString>("listed"); // the names in the list at the end

    QTest::newRow("add to an empty list") << QStringList {"+a"}
                                          << QStringList {"about-to-insert a 0", "inserted a 0", "count 1"} << "a";
    QTest::newRow("three in turn, the newest last")
        << QStringList {"+a", "+b", "+c"}
        << QStringList {"about-to-insert a 0", "inserted a 0", "count 1", "about-to-insert b 1", "inserted b 1", "count 2",
                        "about-to-insert c 2", "inserted c 2", "count 3"}
        << "abc";
    QTest::newRow("the middle one of three removed")
        << QStringList {"+a", "+b", "+c", "-b"}
        << QStringList {"about-to-insert a 0", "inserted a 0", "count 1", "about-to-insert b 1", "inserted b 1", "count 2",
                        "about-to-insert c 2", "inserted c 2", "count 3", "about-to-remove b 1", "removed b 1", "count 2"}
        << "ac";
    QTest::newRow("the same one twice, one removal takes the first")
        << QStringList {"+a", "+b", "+a", "-a"}
        << QStringList {"about-to-insert a 0", "inserted a 0", "count 1", "about-to-insert b 1", "inserted b 1", "count 2",
                        "about-to-insert a 2", "inserted a 2", "count 3", "about-to-remove a 0", "removed a 0", "count 2"}
        << "ba";
    QTest::newRow("an unlisted one: nothing")
        << QStringList {"+a", "?z"} << QStringList {"about-to-insert a 0", "inserted a 0", "count 1"} << "a";
    QTest::newRow("removed twice: the second changes nothing")
        << QStringList {"+a", "-a", "-a"}
        << QStringList {"about-to-insert a 0", "inserted a 0", "count 1", "about-to-remove a 0", "removed a 0", "count 0"}
        << "";
}

void TestNotificationsManager::signalRows()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, emitted);
    QFETCH(QString, listed);

    NotificationsManager manager;
    QHash<QString, std::shared_ptr<INotification>> notifications;
    QHash<NotificationId, QString> names;
    for (const char *name : {"a", "b", "c", "z"}) {
        auto n = std::make_shared<BasicNotification>(QStringLiteral("Title %1").arg(name), QString());
        notifications.insert(QLatin1String(name), n);
        names.insert(n->id(), QLatin1String(name));
    }
    SignalLog log(manager, names);
    LogCapture warnings("notifications.manager");
    for (const QString &step : script) {
        const auto n = notifications.value(step.mid(1));
        if (step.startsWith('+'))
            manager.addNotification(n);
        else
            manager.removeNotification(n);
    }
    QCOMPARE(log.lines, emitted);
    QString order;
    for (int i = 0; i < manager.notificationsCount(); ++i)
        order += names.value(manager.notification(i)->id());
    QCOMPARE(order, listed);
    // Each removal of an unlisted notification is warned about, and only that.
    const int expectedWarnings = int(std::count_if(script.cbegin(), script.cend(), [&, seen = QStringList()](const QString &step) mutable {
        if (step.startsWith('+')) {
            seen.append(step.mid(1));
            return false;
        }
        return !seen.removeOne(step.mid(1));
    }));
    QCOMPARE(warnings.warnings().size(), expectedWarnings);
}

void TestNotificationsManager::lookups()
{
    NotificationsManager manager;
    auto a = std::make_shared<BasicNotification>("A", "first");
    auto b = std::make_shared<BasicNotification>("B", "second");
    manager.addNotification(a);
    manager.addNotification(b);
    QCOMPARE(manager.indexOf(b->id()), 1);
    QVERIFY(manager.contains(a->id()));
    QCOMPARE(manager.indexOf(QUuid::createUuid()), -1);
    QVERIFY(!manager.contains(QUuid::createUuid()));
    QCOMPARE(manager.notification(0), std::shared_ptr<INotification>(a));
    QCOMPARE(manager.notification(b->id()), std::shared_ptr<INotification>(b));
    QCOMPARE(manager.notificationsCount(), 2);
    QVERIFY(a->id() != b->id());
}

void TestNotificationsManager::removalDestroysBeforeRemovedSignal()
{
    NotificationsManager manager;
    auto n = std::make_shared<BasicNotification>("A", "first");
    QPointer<INotification> watched = n.get();
    QPointer<INotificationModel> model = n->model();
    manager.addNotification(n);
    const NotificationId id = n->id();
    n.reset();
    bool goneAtRemoved = false;
    connect(&manager, &NotificationsManager::notificationRemoved, this,
            [&] { goneAtRemoved = watched.isNull() && model.isNull(); });
    manager.removeNotification(id);
    QVERIFY(goneAtRemoved);
}

void TestNotificationsManager::basicNotificationModel()
{
    const QDateTime before = QDateTime::currentDateTime();
    BasicNotification n("New version", "Tavrin 1.2 is out.");
    INotificationModel *model = n.model();
    QVERIFY(n.timestamp() >= before.addSecs(-1) && n.timestamp() <= QDateTime::currentDateTime());
    QCOMPARE(n.timestamp().timeSpec(), Qt::LocalTime);
    QCOMPARE(model->property("timestamp").toString(), n.timestamp().toString(Qt::TextDate));
    QCOMPARE(model->property("title").toString(), QStringLiteral("New version"));
    QCOMPARE(model->property("description").toString(), QStringLiteral("Tavrin 1.2 is out."));
    QCOMPARE(model->property("componentUrl").toUrl(),
             QUrl("qrc:/qt/qml/Nv/Notifications/qml/delegates/BasicNotificationDelegate.qml"));
    QVERIFY(qobject_cast<BasicNotificationModel *>(model));
}

void TestNotificationsManager::deviceNotificationOutlivesDevice()
{
    class Unplugged : public IDeviceNotification
    {
    public:
        explicit Unplugged(const DeviceControllerPtr &dev)
            : IDeviceNotification(dev)
            , m_model(this)
        {
        }
        QString title() const override { return QStringLiteral("Unplugged"); }
        QString description() const override { return device() ? QStringLiteral("there") : QString(); }
        INotificationModel *model() const override { return const_cast<BasicDeviceNotificationModel *>(&m_model); }

    private:
        BasicDeviceNotificationModel m_model;
    };

    auto protocol = Fakes::FakeProtocol::create();
    DeviceControllerPtr device = DeviceController::create(protocol);
    const Global::DeviceId id = device->id();
    Unplugged n(device);
    QCOMPARE(n.device(), device);
    QCOMPARE(n.model()->property("deviceId").toUuid(), id);
    QCOMPARE(n.model()->property("description").toString(), QStringLiteral("there"));
    device.reset();
    protocol.reset();
    QCOMPARE(n.deviceId(), id);
    QCOMPARE(n.model()->property("deviceId").toUuid(), id);
    QCOMPARE(n.model()->property("title").toString(), QStringLiteral("Unplugged"));
}

QTEST_GUILESS_MAIN(TestNotificationsManager)
#include "tst_notificationsmanager.moc"
