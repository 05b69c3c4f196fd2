#include "foundation/UrlUtils.h"

#include <QTest>

class TestUrlUtils : public QObject
{
    Q_OBJECT

private slots:
    void joinUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("segments");
        QTest::addColumn<QString>("expected"); // empty: refused

        const QString base = QStringLiteral("https://updates.example.invalid/fw");
        QTest::newRow("plain") << base << QStringList {"Kestrel", "index.json"}
                               << "https://updates.example.invalid/fw/Kestrel/index.json";
        QTest::newRow("a slash stays inside its segment") << base << QStringList {"a/b", "x"}
                                                          << "https://updates.example.invalid/fw/a%2Fb/x";
        QTest::newRow("blanks, percent, query and fragment characters")
            << base << QStringList {"Kestrel Pro", "50%?#.bin"}
            << "https://updates.example.invalid/fw/Kestrel%20Pro/50%25%3F%23.bin";
        QTest::newRow("dots inside a name") << base << QStringList {"fw..1.bin"}
                                            << "https://updates.example.invalid/fw/fw..1.bin";
        QTest::newRow("non-ASCII") << base << QStringList {"Kästrel"} << "https://updates.example.invalid/fw/K%C3%A4strel";
        QTest::newRow("a base with a port and no path") << "https://127.0.0.1:8443" << QStringList {"P", "f"}
                                                        << "https://127.0.0.1:8443/P/f";
        QTest::newRow("a base ending in a slash keeps it") << base + "/" << QStringList {"P"}
                                                           << "https://updates.example.invalid/fw//P";
        QTest::newRow("..") << base << QStringList {"Kestrel", ".."} << "";
        QTest::newRow(".") << base << QStringList {".", "index.json"} << "";
        QTest::newRow("empty") << base << QStringList {"", "index.json"} << "";
    }
    void joinUrl()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, segments);
        QFETCH(QString, expected);
        const std::optional<QUrl> url = CommonUtils::joinUrl(QUrl(base), segments);
        QCOMPARE(url ? url->toString(QUrl::FullyEncoded) : QString(), expected);
    }
};

QTEST_GUILESS_MAIN(TestUrlUtils)
#include "tst_urlutils.moc"
