#include "platform/InMemoryRegistry.h"

#include <QTest>

#include <future>

using namespace Platform;
using namespace std::chrono_literals;

class TestInMemoryRegistry : public QObject
{
    Q_OBJECT

private slots:
    // Names compare without case and keep the case they were created with.
    void namesIgnoreCase()
    {
        InMemoryRegistry registry;
        registry.setValue(QStringLiteral("Software\\Vendor\\Zeta"), {QStringLiteral("Value"), RegType::Dword, dwordData(1)});
        registry.createKey(QStringLiteral("software\\VENDOR\\Alpha"));
        QCOMPARE(registry.openKey(QStringLiteral("SOFTWARE\\vendor\\zeta")), RegError::Success);
        QStringList names;
        QCOMPARE(registry.subkeys(QStringLiteral("software\\vendor"), &names), RegError::Success);
        QCOMPARE(names, (QStringList {"Zeta", "Alpha"}));  // in creation order
        registry.setValue(QStringLiteral("Software\\Vendor\\Zeta"), {QStringLiteral("VALUE"), RegType::Dword, dwordData(2)});
        QList<RegistryValue> values;
        registry.values(QStringLiteral("Software\\Vendor\\Zeta"), &values);
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().data, dwordData(2));
        QCOMPARE(registry.deleteValue(QStringLiteral("Software\\Vendor\\Zeta"), QStringLiteral("value")), RegError::Success);
        QCOMPARE(registry.deleteKey(QStringLiteral("Software\\Vendor\\ALPHA")), RegError::Success);
        QCOMPARE(registry.openKey(QStringLiteral("Software\\Vendor\\Alpha")), RegError::FileNotFound);
        QCOMPARE(registry.values(QStringLiteral("Software\\Nothing"), &values), RegError::FileNotFound);
    }

    void changesWakeWatchersOfTheSubtree_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("wakes");
        QTest::newRow("value of the key") << "A\\B" << true;
        QTest::newRow("below the key") << "A\\B\\C\\D" << true;
        QTest::newRow("a sibling") << "A\\X" << false;
        QTest::newRow("the parent") << "A" << false;
    }
    void changesWakeWatchersOfTheSubtree()
    {
        QFETCH(QString, changed);
        QFETCH(bool, wakes);
        InMemoryRegistry registry;
        registry.createKey(QStringLiteral("A\\B"));
        quint64 seen = registry.changeCount(QStringLiteral("A\\B"));
        std::stop_source stop;
        auto waiting = std::async(std::launch::async, [&] {
            return registry.waitForChange(QStringLiteral("A\\B"), &seen, stop.get_token());
        });
        registry.setValue(changed, {QStringLiteral("v"), RegType::Dword, dwordData(1)});
        const bool woke = waiting.wait_for(200ms) == std::future_status::ready;
        QCOMPARE(woke, wakes);
        stop.request_stop();  // a stop ends the wait in any case
        QCOMPARE(waiting.get(), RegError::Success);
    }

    // The key deleted with its parent: its watcher wakes up.
    void deletingAnAncestorWakesTheWatcher()
    {
        InMemoryRegistry registry;
        registry.createKey(QStringLiteral("A\\B\\C"));
        quint64 seen = registry.changeCount(QStringLiteral("A\\B\\C"));
        const quint64 before = seen;
        auto waiting = std::async(std::launch::async, [&] {
            return registry.waitForChange(QStringLiteral("A\\B\\C"), &seen, std::stop_token());
        });
        registry.deleteKey(QStringLiteral("A"));
        QCOMPARE(waiting.wait_for(2s), std::future_status::ready);
        QVERIFY(seen > before);
    }
};

QTEST_GUILESS_MAIN(TestInMemoryRegistry)
#include "tst_in_memory_registry.moc"
