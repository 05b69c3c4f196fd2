#include "MacrosFixtures.h"

#include <QTest>

using Profiles::MacrosDataProvider;

class TestMacrosProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The later manifest of a repeated model name is the one kept.
        MacrosDataProvider::registerProviders({MacrosTest::manifest(QStringLiteral("Kestrel"), std::pair{4, 8}),
                                               MacrosTest::manifest(QStringLiteral("Plain"), std::nullopt),
                                               MacrosTest::manifest(QStringLiteral("Zero"), std::pair{0, -1}),
                                               MacrosTest::manifest(QStringLiteral("Kestrel"), std::pair{16, 128})});
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("maxMacros");
        QTest::addColumn<int>("maxEvents");
        QTest::newRow("later manifest wins") << u"Kestrel"_qs << true << 16 << 128;
        QTest::newRow("stored unchecked") << u"Zero"_qs << true << 0 << -1;
        QTest::newRow("no macros section") << u"Plain"_qs << false << 0 << 0;
        QTest::newRow("unknown model") << u"Elsewhere"_qs << false << 0 << 0;
        QTest::newRow("exact text only") << u"kestrel"_qs << false << 0 << 0;
    }

    void lookup()
    {
        QFETCH(QString, key);
        QFETCH(bool, found);
        const auto provider = MacrosDataProvider::find(key);
        QCOMPARE(bool(provider), found);
        if (!provider)
            return;
        QTEST(provider->maxMacrosCount(), "maxMacros");
        QTEST(provider->maxEventsCount(), "maxEvents");
        // Every lookup of a model hands out the one registered object.
        QCOMPARE(MacrosDataProvider::find(key), provider);
    }
};

QTEST_GUILESS_MAIN(TestMacrosProvider)
#include "tst_macros_provider.moc"
