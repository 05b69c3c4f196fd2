// The toast list model over the real toast manager, under Qt's model
// tester: its roles and values per toast type, rows that follow additions,
// expiries, a message said anew and the close button, and the broken invariants.

#include "common/DeathTest.h"
#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/toastnotifications/ToastNotificationsListModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

using namespace ToastNotifications;
using Ui::ToastNotifications::ToastNotificationsListModel;
using namespace std::chrono_literals;

namespace {

using Role = ToastNotificationsListModel::Role;

// Makes indexes the model itself would not hand out.
class Model : public ToastNotificationsListModel
{
public:
    using ToastNotificationsListModel::ToastNotificationsListModel;
    QModelIndex rowIndex(int row) const { return createIndex(row, 0); }
};

struct Bench
{
    explicit Bench(ToastLifetimes lifetimes = ToastLifetimes())
        : manager(std::make_shared<ToastNotificationsManager>(lifetimes))
        , model(manager)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
    }
    QVariant at(int row, int role) const { return model.data(model.index(row), role); }
    QStringList messages() const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.append(at(row, Role::ToastMessageRole).toString());
        return result;
    }

    std::shared_ptr<ToastNotificationsManager> manager;
    Model model;
    QAbstractItemModelTester tester;
};

Toast toast(const QString &message, ToastType type = ToastType::Info, ExpirationPolicy policy = ExpirationPolicy::Never)
{
    return Toast {type, policy, message, true};
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases {
        {"sixthRole", [] {
             Bench bench;
             bench.manager->addToast(toast("a"));
             (void)bench.at(0, Qt::UserRole + 6);
         }},
        {"rowOfTheCount", [] {
             Bench bench;
             bench.manager->addToast(toast("a"));
             (void)bench.model.data(bench.model.rowIndex(1), Role::ToastMessageRole);
         }},
        {"typeFour", [] {
             Bench bench;
             bench.manager->addToast(toast("a", ToastType(4)));
             (void)bench.at(0, Role::ToastIconRole);
         }},
        {"noManager", [] { ToastNotificationsListModel model(nullptr); }},
        {"managerGone", [] {
             auto manager = std::make_shared<ToastNotificationsManager>();
             ToastNotificationsListModel model(manager);
             manager.reset();
             (void)model.rowCount();
         }},
    };
    return cases;
}

} // namespace

class TestToastNotificationsListModel : public QObject
{
    Q_OBJECT

private slots:
    void roleNames();
    void valuesPerType_data();
    void valuesPerType();
    void rowsFollowTheManager();
    void messageChangedInPlace();
    void closeButton();
    void brokenInvariants_data();
    void brokenInvariants();
};

void TestToastNotificationsListModel::roleNames()
{
    Bench bench;
    const QHash<int, QByteArray> expected {
        {257, "toastId"}, {258, "toastMessage"}, {259, "toastIcon"}, {260, "toastColor"}, {261, "toastClosable"}};
    QCOMPARE(bench.model.roleNames(), expected);
}

void TestToastNotificationsListModel::valuesPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("color");
    const QString prefix = QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/toast_status/");
    QTest::newRow("Success") << 0 << prefix + "success.svg" << "#16a163";
    QTest::newRow("Info") << 1 << prefix + "info.svg" << "#3d8df5";
    // The style's orange, not its warning yellow.
    QTest::newRow("Warning") << 2 << prefix + "warning.svg" << "#d67200";
    QTest::newRow("Error") << 3 << prefix + "error.svg" << "#fa5343";
}

void TestToastNotificationsListModel::valuesPerType()
{
    QFETCH(int, type);
    QFETCH(QString, icon);
    QFETCH(QString, color);
    Bench bench;
    Toast posted = toast("Saved", ToastType(type));
    posted.closable = type % 2 == 0;
    const ToastId id = bench.manager->addToast(posted);
    QCOMPARE(bench.at(0, Role::ToastIdRole).value<ToastId>(), id);
    QCOMPARE(bench.at(0, Role::ToastMessageRole).toString(), QStringLiteral("Saved"));
    QCOMPARE(bench.at(0, Role::ToastIconRole).toUrl(), QUrl(icon));
    const QColor shown = bench.at(0, Role::ToastColorRole).value<QColor>();
    QCOMPARE(shown.name(), color);
    QCOMPARE(shown.alpha(), 255);
    QCOMPARE(bench.at(0, Role::ToastClosableRole).toBool(), posted.closable);
    // Qt's own roles have no value here.
    QVERIFY(!bench.at(0, Qt::DisplayRole).isValid());
}

void TestToastNotificationsListModel::rowsFollowTheManager()
{
    Bench bench(ToastLifetimes {40ms, 80ms, 120ms});
    QSignalSpy inserted(&bench.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&bench.model, &QAbstractItemModel::rowsRemoved);
    bench.manager->addToast(toast("old", ToastType::Info, ExpirationPolicy::Short));
    bench.manager->addToast(toast("kept"));
    bench.manager->addToast(toast("new", ToastType::Info, ExpirationPolicy::Medium));
    QCOMPARE(bench.messages(), (QStringList {"new", "kept", "old"}));
    for (const QList<QVariant> &signal : inserted)
        QCOMPARE(signal.at(1).toInt(), 0);
    // Expiries take rows 2, then 0.
    QVERIFY(TestSupport::waitUntil([&] { return bench.model.rowCount() == 1; }, 15000));
    QCOMPARE(removed.size(), 2);
    QCOMPARE(removed.at(0).at(1).toInt(), 2);
    QCOMPARE(removed.at(1).at(1).toInt(), 0);
    QCOMPARE(bench.messages(), QStringList {"kept"});
}

// A toast whose text is said anew (after a language change) keeps its row:
// only that row's message changes.
void TestToastNotificationsListModel::messageChangedInPlace()
{
    Bench bench;
    bench.manager->addToast(toast("a"));
    const ToastId b = bench.manager->addToast(toast("b"));
    bench.manager->addToast(toast("c"));
    QSignalSpy changed(&bench.model, &QAbstractItemModel::dataChanged);
    QSignalSpy moved(&bench.model, &QAbstractItemModel::rowsRemoved);
    bench.manager->setToastMessage(b, QStringLiteral("b, said anew"));
    QCOMPARE(bench.messages(), (QStringList {"c", "b, said anew", "a"}));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int> {Role::ToastMessageRole});
    QVERIFY(moved.isEmpty());
    // One gone meanwhile: only the manager's warning.
    bench.manager->removeToast(b);
    LogCapture log("toast.manager");
    bench.manager->setToastMessage(b, QStringLiteral("late"));
    QCOMPARE(log.warnings().size(), 1);
    QCOMPARE(changed.size(), 1);
}

void TestToastNotificationsListModel::closeButton()
{
    Bench bench;
    bench.manager->addToast(toast("a"));
    const ToastId b = bench.manager->addToast(toast("b"));
    bench.manager->addToast(toast("c"));
    QVERIFY(QMetaObject::invokeMethod(&bench.model, "removeToast", Q_ARG(QUuid, b)));
    QCOMPARE(bench.messages(), (QStringList {"c", "a"}));
    // A second click, or one on a toast already gone: only the manager's warning.
    LogCapture log("toast.manager");
    bench.model.removeToast(b);
    QCOMPARE(log.warnings().size(), 1);
    QCOMPARE(bench.model.rowCount(), 2);
}

void TestToastNotificationsListModel::brokenInvariants_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("a sixth role") << "sixthRole" << "Unsupported data role.";
    QTest::newRow("the row of the count") << "rowOfTheCount"
                                          << "NV_ASSERT row >= 0 && row < rowCount() failed: Model index is invalid.";
    QTest::newRow("toast type 4") << "typeFour" << "Unhandled toast type.";
    QTest::newRow("no manager") << "noManager" << "NV_ASSERT tnm failed";
    QTest::newRow("the manager gone") << "managerGone" << "NV_ASSERT m failed";
}

void TestToastNotificationsListModel::brokenInvariants()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QString output;
    QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
}

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestToastNotificationsListModel, deathCases)
#include "tst_toastnotificationslistmodel.moc"
