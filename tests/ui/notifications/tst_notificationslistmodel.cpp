// The notifications list model over the real notifications manager, under
// Qt's model tester: its two roles, rows that follow additions and removals,
// the count property and its signal, and the broken invariants.

#include "common/DeathTest.h"
#include "services/notifications/NotificationsManager.h"
#include "ui/notifications/NotificationsListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Notifications;
using Ui::Notifications::NotificationsListModel;

namespace {

using Role = NotificationsListModel::Role;

class Model : public NotificationsListModel
{
public:
    using NotificationsListModel::NotificationsListModel;
    QModelIndex rowIndex(int row) const { return createIndex(row, 0); }
};

struct Bench
{
    Bench()
        : manager(std::make_shared<NotificationsManager>())
        , model(manager)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
    }
    std::shared_ptr<INotification> add(const QString &title)
    {
        auto notification = std::make_shared<BasicNotification>(title, title + QStringLiteral(" text"));
        manager->addNotification(notification);
        return notification;
    }
    QStringList titles() const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.append(model.data(model.index(row), Role::NotificationModelRole).value<INotificationModel *>()->title());
        return result;
    }

    std::shared_ptr<NotificationsManager> manager;
    Model model;
    QAbstractItemModelTester tester;
};

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases {
        {"thirdRole", [] {
             Bench bench;
             bench.add("a");
             (void)bench.model.data(bench.model.index(0), Qt::UserRole + 3);
         }},
        {"rowOfTheCount", [] {
             Bench bench;
             bench.add("a");
             (void)bench.model.data(bench.model.rowIndex(1), Role::NotificationIdRole);
         }},
        {"noManager", [] { NotificationsListModel model(nullptr); }},
        {"managerGone", [] {
             auto manager = std::make_shared<NotificationsManager>();
             NotificationsListModel model(manager);
             manager.reset();
             (void)model.notificationsCount();
         }},
    };
    return cases;
}

} // namespace

class TestNotificationsListModel : public QObject
{
    Q_OBJECT

private slots:
    void roles();
    void rowsFollowTheManager();
    void countProperty();
    void brokenInvariants_data();
    void brokenInvariants();
};

void TestNotificationsListModel::roles()
{
    Bench bench;
    QCOMPARE(bench.model.roleNames(), (QHash<int, QByteArray> {{257, "notificationId"}, {258, "notificationModel"}}));
    const auto notification = bench.add("Update");
    const QVariant model = bench.model.data(bench.model.index(0), 258);
    QCOMPARE(QByteArray(model.metaType().name()), QByteArray("Notifications::INotificationModel*"));
    QCOMPARE(model.value<INotificationModel *>(), notification->model());
    QCOMPARE(bench.model.data(bench.model.index(0), 257).value<NotificationId>(), notification->id());
    QVERIFY(!bench.model.data(bench.model.index(0), Qt::DisplayRole).isValid());
}

void TestNotificationsListModel::rowsFollowTheManager()
{
    Bench bench;
    QSignalSpy inserted(&bench.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&bench.model, &QAbstractItemModel::rowsRemoved);
    const auto a = bench.add("a");
    bench.add("b");
    bench.add("c");
    QCOMPARE(bench.titles(), (QStringList {"a", "b", "c"}));
    QCOMPARE(inserted.last().at(1).toInt(), 2);
    bench.manager->removeNotification(a);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(bench.titles(), (QStringList {"b", "c"}));
}

void TestNotificationsListModel::countProperty()
{
    Bench bench;
    QSignalSpy changed(&bench.model, &NotificationsListModel::notificationsCountChanged);
    QStringList order;
    connect(&bench.model, &QAbstractItemModel::rowsInserted, this, [&] { order.append("rows"); });
    connect(&bench.model, &NotificationsListModel::notificationsCountChanged, this, [&] { order.append("count"); });
    QCOMPARE(bench.model.property("notificationsCount"), QVariant(false));
    const auto first = bench.add("a");
    QCOMPARE(bench.model.property("notificationsCount"), QVariant(true));
    QCOMPARE(order, (QStringList {"rows", "count"}));
    // Every insertion and removal, also when the value stays.
    bench.add("b");
    QCOMPARE(changed.count(), 2);
    bench.manager->removeNotification(first);
    QCOMPARE(changed.count(), 3);
    QVERIFY(bench.model.notificationsCount());
    bench.manager->removeNotification(bench.manager->notification(0));
    QCOMPARE(changed.count(), 4);
    QVERIFY(!bench.model.notificationsCount());
}

void TestNotificationsListModel::brokenInvariants_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("a third role") << "thirdRole" << "Unsupported data role.";
    QTest::newRow("the row of the count")
        << "rowOfTheCount" << "NV_ASSERT index.row() >= 0 && index.row() < rowCount() failed: Model index is invalid.";
    QTest::newRow("no manager") << "noManager" << "NV_ASSERT nm failed";
    QTest::newRow("the manager gone") << "managerGone" << "NV_ASSERT nm failed";
}

void TestNotificationsListModel::brokenInvariants()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QString output;
    QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
}

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestNotificationsListModel, deathCases)
#include "tst_notificationslistmodel.moc"
