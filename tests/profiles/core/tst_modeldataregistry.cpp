// The per-model default-data registry of the lighting, key-binding and macros
// kinds: filled at start-up, read from the pool's profile readers.

#include "profiles/core/ModelDataRegistry.h"

#include <QTest>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using Profiles::ModelDataRegistry;

class TestModelDataRegistry : public QObject
{
    Q_OBJECT

private slots:
    void laterDataReplacesEarlier()
    {
        ModelDataRegistry<int> registry;
        registry.insert({{u"Kestrel"_qs, std::make_shared<int>(1)}, {u"Merlin"_qs, std::make_shared<int>(2)}});
        registry.insert({{u"Kestrel"_qs, std::make_shared<int>(3)}});
        QCOMPARE(*registry.find(u"Kestrel"_qs), 3);
        QCOMPARE(*registry.find(u"Merlin"_qs), 2);
        QVERIFY(!registry.find(u"kestrel"_qs));
        registry.clear();
        QVERIFY(!registry.find(u"Merlin"_qs));
    }

    // Readers on other threads while models are added meet each entry whole.
    void readersWhileFilled()
    {
        ModelDataRegistry<int> registry;
        constexpr int models = 3000;
        constexpr int readers = 3;
        std::latch start(readers + 1);
        std::atomic<bool> filled = false;
        std::atomic<int> wrong = 0;
        std::vector<std::thread> threads;
        for (int r = 0; r < readers; ++r) {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                while (!filled) {
                    for (int i = 0; i < models; i += 7) {
                        const auto found = registry.find(QString::number(i));
                        wrong += found && *found != i ? 1 : 0;
                    }
                }
            });
        }
        start.arrive_and_wait();
        for (int i = 0; i < models; ++i)
            registry.insert({{QString::number(i), std::make_shared<int>(i)}});
        filled = true;
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);
        for (int i = 0; i < models; ++i)
            QCOMPARE(*registry.find(QString::number(i)), i);
    }
};

QTEST_GUILESS_MAIN(TestModelDataRegistry)
#include "tst_modeldataregistry.moc"
