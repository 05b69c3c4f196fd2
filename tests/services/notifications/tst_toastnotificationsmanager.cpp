// The toast builder and the toast manager: what the builder makes, the rows
// and signals of insertions and removals, expiry per policy with lifetimes of
// the test's own, closing early, and removing twice.

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "services/notifications/ToastNotificationsManager.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace ToastNotifications;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(ToastNotifications::Toast)
Q_DECLARE_METATYPE(ToastNotifications::ToastLifetimes)

namespace {

// "about-to-insert A 0", "inserted A 0", "count 1", ... in the order emitted.
struct SignalLog
{
    explicit SignalLog(ToastNotificationsManager &manager) : m_manager(manager)
    {
        QObject::connect(&manager, &ToastNotificationsManager::toastAboutToInsert, &manager,
                         [this](const ToastId &id, int index) { add("about-to-insert", id, index); });
        QObject::connect(&manager, &ToastNotificationsManager::toastInserted, &manager,
                         [this](const ToastId &id, int index) { add("inserted", id, index); });
        QObject::connect(&manager, &ToastNotificationsManager::toastAboutToRemove, &manager,
                         [this](const ToastId &id, int index) { add("about-to-remove", id, index); });
        QObject::connect(&manager, &ToastNotificationsManager::toastRemoved, &manager,
                         [this](const ToastId &id, int index) { add("removed", id, index); });
        QObject::connect(&manager, &ToastNotificationsManager::toastsCountChanged, &manager,
                         [this](int count) { lines.append(QStringLiteral("count %1").arg(count)); });
    }
    // Posts a toast named `name`.
    ToastId add(const QString &name, ExpirationPolicy policy = ExpirationPolicy::Never)
    {
        Toast toast {ToastType::Info, policy, name, true};
        // The id is known only once addToast returns: the message names it meanwhile.
        m_pending = name;
        const ToastId id = m_manager.addToast(toast);
        names.insert(id, name);
        return id;
    }
    void add(const char *what, const ToastId &id, int index)
    {
        const QString name = names.value(id, m_pending);
        lines.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(what), name).arg(index));
    }
    QString rows() const
    {
        QString result;
        for (int row = 0; row < m_manager.toastsCount(); ++row)
            result += m_manager.toast(row).message;
        return result;
    }

    QStringList lines;
    QHash<ToastId, QString> names;

private:
    ToastNotificationsManager &m_manager;
    QString m_pending;
};

const ToastLifetimes Quick {40ms, 80ms, 120ms};

} // namespace

class TestToastNotificationsManager : public QObject
{
    Q_OBJECT

private slots:
    void builder_data();
    void builder();
    void everyTypeWithEveryPolicy();
    void standardLifetimes();
    void rows();
    void expiryPerPolicy_data();
    void expiryPerPolicy();
    void closingEarly();
    void removingTwiceWarnsOnce();
};

void TestToastNotificationsManager::builder_data()
{
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<Toast>("built");
    QTest::newRow("fresh") << QStringList {} << Toast {ToastType::Info, ExpirationPolicy::Short, "m", true};
    QTest::newRow("the last type wins") << QStringList {"error", "warning"}
                                        << Toast {ToastType::Warning, ExpirationPolicy::Short, "m", true};
    QTest::newRow("the last expiration wins") << QStringList {"long", "never"}
                                              << Toast {ToastType::Info, ExpirationPolicy::Never, "m", true};
    QTest::newRow("not closable") << QStringList {"success", "medium", "unclosable"}
                                  << Toast {ToastType::Success, ExpirationPolicy::Medium, "m", false};
    QTest::newRow("closable again") << QStringList {"unclosable", "closable", "error"}
                                    << Toast {ToastType::Error, ExpirationPolicy::Short, "m", true};
}

void TestToastNotificationsManager::builder()
{
    QFETCH(QStringList, calls);
    QFETCH(Toast, built);
    ToastBuilder builder;
    const QHash<QString, std::function<void()>> setters {
        {"success", [&] { builder.success(); }},        {"info", [&] { builder.info(); }},
        {"warning", [&] { builder.warning(); }},        {"error", [&] { builder.error(); }},
        {"short", [&] { builder.shortExpiration(); }},  {"medium", [&] { builder.mediumExpiration(); }},
        {"long", [&] { builder.longExpiration(); }},    {"never", [&] { builder.noExpiration(); }},
        {"closable", [&] { builder.setClosable(true); }}, {"unclosable", [&] { builder.setClosable(false); }},
    };
    for (const QString &call : calls)
        setters.value(call)();
    QCOMPARE(builder.build("m"), built);
    // Still usable, and each build takes its own message.
    QCOMPARE(builder.build("n").message, QStringLiteral("n"));
    QCOMPARE(builder.build("n").type, built.type);
}

void TestToastNotificationsManager::everyTypeWithEveryPolicy()
{
    for (int type = 0; type < 4; ++type) {
        for (int policy = 0; policy < 4; ++policy) {
            ToastBuilder builder;
            std::array<ToastBuilder &(ToastBuilder::*)(), 4> types {&ToastBuilder::success, &ToastBuilder::info,
                                                                     &ToastBuilder::warning, &ToastBuilder::error};
            std::array<ToastBuilder &(ToastBuilder::*)(), 4> policies {
                &ToastBuilder::shortExpiration, &ToastBuilder::mediumExpiration, &ToastBuilder::longExpiration,
                &ToastBuilder::noExpiration};
            // Chained in both orders.
            (builder.*types[type])();
            (builder.*policies[policy])();
            const Toast one = builder.build("x");
            ToastBuilder other;
            ((other.*policies[policy])().*types[type])();
            QCOMPARE(other.build("x"), one);
            QCOMPARE(int(one.type), type);
            QCOMPARE(int(one.expiration), policy);
        }
    }
}

void TestToastNotificationsManager::standardLifetimes()
{
    const ToastLifetimes standard;
    QCOMPARE(standard.shortExpiration, 2500ms);
    QCOMPARE(standard.mediumExpiration, 3500ms);
    QCOMPARE(standard.longExpiration, 5000ms);
}

void TestToastNotificationsManager::rows()
{
    ToastNotificationsManager manager;
    SignalLog log(manager);
    log.add("A");
    log.add("B");
    const ToastId b = log.names.key("B");
    log.add("C");
    QCOMPARE(log.rows(), QStringLiteral("CBA"));
    QCOMPARE(log.lines, (QStringList {"about-to-insert A 0", "inserted A 0", "count 1", "about-to-insert B 0", "inserted B 0",
                                      "count 2", "about-to-insert C 0", "inserted C 0", "count 3"}));
    QCOMPARE(manager.toastId(1), b);
    QCOMPARE(manager.toast(b), manager.toast(1));

    log.lines.clear();
    manager.removeToast(b);
    QCOMPARE(log.lines, (QStringList {"about-to-remove B 1", "removed B 1", "count 2"}));
    QCOMPARE(log.rows(), QStringLiteral("CA"));
}

void TestToastNotificationsManager::expiryPerPolicy_data()
{
    QTest::addColumn<ToastLifetimes>("lifetimes");
    QTest::addColumn<QStringList>("removals");
    // Rising and falling: for any two policies one row gives the other one's
    // the shorter life, so a policy that took another's expires too early.
    QTest::newRow("rising") << ToastLifetimes {100ms, 250ms, 400ms}
                            << QStringList {"about-to-remove S 3", "removed S 3", "count 3", "about-to-remove M 2",
                                            "removed M 2", "count 2", "about-to-remove L 1", "removed L 1", "count 1"};
    QTest::newRow("falling") << ToastLifetimes {400ms, 250ms, 100ms}
                             << QStringList {"about-to-remove L 1", "removed L 1", "count 3", "about-to-remove M 1",
                                             "removed M 1", "count 2", "about-to-remove S 1", "removed S 1", "count 1"};
}

void TestToastNotificationsManager::expiryPerPolicy()
{
    QFETCH(ToastLifetimes, lifetimes);
    QFETCH(QStringList, removals);
    ToastNotificationsManager manager(lifetimes);
    SignalLog log(manager);
    QElapsedTimer clock;
    QHash<QString, std::chrono::milliseconds> lived;
    connect(&manager, &ToastNotificationsManager::toastRemoved, &manager,
            [&](const ToastId &id) { lived.insert(log.names.value(id), std::chrono::milliseconds(clock.elapsed())); });
    clock.start();
    log.add("S", ExpirationPolicy::Short);
    log.add("M", ExpirationPolicy::Medium);
    log.add("L", ExpirationPolicy::Long);
    log.add("N", ExpirationPolicy::Never);
    QCOMPARE(log.rows(), QStringLiteral("NLMS"));
    log.lines.clear();
    QVERIFY(TestSupport::waitUntil([&] { return log.rows() == u"N"; }, 15000));
    // Each at its row of the moment.
    QCOMPARE(log.lines, removals);
    // A load only makes a timer late; a coarse one may come a little early,
    // far less than the 150 ms between two lifetimes.
    const std::pair<const char *, std::chrono::milliseconds> own[] {
        {"S", lifetimes.shortExpiration}, {"M", lifetimes.mediumExpiration}, {"L", lifetimes.longExpiration}};
    for (const auto &[name, lifetime] : own)
        QVERIFY2(lived.value(name) >= lifetime * 4 / 5,
                 qPrintable(QStringLiteral("%1 lived %2 ms of its %3 ms").arg(name).arg(lived.value(name).count()).arg(lifetime.count())));
    // A timer started now is due after any the never expiring one could have.
    log.add("T", ExpirationPolicy::Short);
    QVERIFY(TestSupport::waitUntil([&] { return lived.contains("T"); }, 15000));
    QCOMPARE(log.rows(), QStringLiteral("N"));
    manager.removeToast(log.names.key("N"));
    QCOMPARE(manager.toastsCount(), 0);
}

void TestToastNotificationsManager::closingEarly()
{
    ToastNotificationsManager manager(Quick);
    SignalLog log(manager);
    LogCapture warnings("toast.manager");
    const ToastId early = log.add("E", ExpirationPolicy::Long);
    manager.removeToast(early);
    // Added later with the same life: by its expiry the closed one's would have come.
    log.add("T", ExpirationPolicy::Long);
    log.lines.clear();
    QVERIFY(TestSupport::waitUntil([&] { return manager.toastsCount() == 0; }, 15000));
    QCOMPARE(log.lines, (QStringList {"about-to-remove T 0", "removed T 0", "count 0"}));
    QVERIFY(warnings.warnings().isEmpty());
    // The manager goes on working after a removal from inside an expiry.
    log.add("U", ExpirationPolicy::Short);
    QVERIFY(TestSupport::waitUntil([&] { return manager.toastsCount() == 0; }, 15000));
}

void TestToastNotificationsManager::removingTwiceWarnsOnce()
{
    ToastNotificationsManager manager;
    SignalLog log(manager);
    const ToastId id = log.add("A");
    LogCapture warnings("toast.manager");
    manager.removeToast(id);
    log.lines.clear();
    manager.removeToast(id);
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(warnings.warnings(),
             QStringList {QStringLiteral("toast.manager: Trying to remove non-existent toast, id= QUuid(\"%1\")").arg(id.toString())});
}

QTEST_GUILESS_MAIN(TestToastNotificationsManager)
#include "tst_toastnotificationsmanager.moc"
