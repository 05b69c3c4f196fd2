// The banner index reader over one table of documents: what it accepts as it
// stands, and the one warning each refusal gives.

#include "common/LogCapture.h"
#include "ui/banner/BannerIndex.h"

#include <QTest>

using Ui::Banner::Json::Image;
using Ui::Banner::Json::Index;

Q_DECLARE_METATYPE(std::optional<Index>)

namespace {

// A document of version `version` with the entries given as JSON texts.
QByteArray document(const QByteArray &version, const QList<QByteArray> &entries)
{
    return "{\"version\": " + version + ", \"images\": [" + entries.join(", ") + "]}";
}

QByteArray entry(const QByteArray &displayTime, const QByteArray &source = "\"a.jpg\"",
                 const QByteArray &target = "\"https://x.example/a\"")
{
    return "{\"imageSource\": " + source + ", \"targetUrl\": " + target + ", \"displayTimeMs\": " + displayTime + "}";
}

const QByteArray good = entry("8000");

Index index(const QList<Image> &images)
{
    return Index {images};
}

const Image goodImage {QStringLiteral("a.jpg"), QStringLiteral("https://x.example/a"), 8000};

} // namespace

class TestBannerIndex : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
};

void TestBannerIndex::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::optional<Index>>("expected");
    QTest::addColumn<QString>("warning"); // the only one; none when empty

    const std::optional<Index> refused;
    const QString invalid = QStringLiteral("Cannot parse index. Invalid JSON");
    const QString version = QStringLiteral("Unsupported version:");
    const QString noImages = QStringLiteral("No images");
    const QString source = QStringLiteral("Cannot parse \"imageSource\" property");
    const QString target = QStringLiteral("Cannot parse \"targetUrl\" property");
    const QString time = QStringLiteral("Cannot parse \"displayTimeMs\" property");

    QTest::newRow("one entry") << document("\"1.0\"", {good}) << std::optional(index({goodImage})) << QString();
    QTest::newRow("unknown keys, both levels") << QByteArray("{\"version\": \"1.0\", \"extra\": 1, \"images\": "
                                                             "[{\"imageSource\": \"a.jpg\", \"more\": [],"
                                                             " \"targetUrl\": \"https://x.example/a\", "
                                                             "\"displayTimeMs\": 8000}]}")
                                               << std::optional(index({goodImage})) << QString();
    QTest::newRow("repeated entries stay, in order")
        << document("\"1.0\"", {good, entry("5", "\"b.jpg\"", "\"not a link\""), good})
        << std::optional(
               index({goodImage, Image {QStringLiteral("b.jpg"), QStringLiteral("not a link"), 5}, goodImage}))
        << QString();
    QTest::newRow("version 1.0-rc") << document("\"1.0-rc\"", {good}) << std::optional(index({goodImage})) << QString();
    QTest::newRow("time 1500.0") << document("\"1.0\"", {entry("1500.0")})
                                 << std::optional(index({Image {goodImage.imageSource, goodImage.targetUrl, 1500}}))
                                 << QString();
    QTest::newRow("time INT_MAX") << document("\"1.0\"", {entry("2147483647")})
                                  << std::optional(index({Image {goodImage.imageSource, goodImage.targetUrl, INT_MAX}}))
                                  << QString();

    QTest::newRow("empty input") << QByteArray() << refused << invalid;
    QTest::newRow("truncated") << document("\"1.0\"", {good}).chopped(3) << refused << invalid;
    QTest::newRow("top-level array") << QByteArray("[" + good + "]") << refused << invalid;

    QTest::newRow("version 1") << document("\"1\"", {good}) << refused << version;
    QTest::newRow("version 1.0.0") << document("\"1.0.0\"", {good}) << refused << version;
    QTest::newRow("version 2.0") << document("\"2.0\"", {good}) << refused << version;
    QTest::newRow("version as number") << document("1.0", {good}) << refused << version;
    QTest::newRow("version missing") << QByteArray("{\"images\": [" + good + "]}") << refused << version;
    QTest::newRow("version before images") << QByteArray("{\"version\": \"3.0\"}") << refused << version;

    QTest::newRow("images missing") << QByteArray("{\"version\": \"1.0\"}") << refused << noImages;
    QTest::newRow("images an object") << QByteArray("{\"version\": \"1.0\", \"images\": {\"a\": 1}}") << refused
                                      << noImages;
    QTest::newRow("images empty") << document("\"1.0\"", {}) << refused << noImages;

    QTest::newRow("entry a string") << document("\"1.0\"", {"\"a.jpg\""}) << refused << source;
    QTest::newRow("source empty") << document("\"1.0\"", {entry("8000", "\"\"")}) << refused << source;
    QTest::newRow("source a number") << document("\"1.0\"", {entry("8000", "7")}) << refused << source;
    // The third entry is never read: it would add its own warning.
    QTest::newRow("second lacks its link")
        << document("\"1.0\"", {good, "{\"imageSource\": \"b.jpg\", \"displayTimeMs\": 1}", entry("0")}) << refused
        << target;
    QTest::newRow("link empty") << document("\"1.0\"", {entry("8000", "\"a.jpg\"", "\"\"")}) << refused << target;
    for (const char *value : {"0", "-5", "1500.5", "2147483648", "\"1500\"", "null"})
        QTest::addRow("time %s", value) << document("\"1.0\"", {entry(value)}) << refused << time;
    QTest::newRow("time missing") << document("\"1.0\"",
                                              {"{\"imageSource\": \"a.jpg\", \"targetUrl\": "
                                               "\"https://x.example/a\"}"})
                                  << refused << time;
}

void TestBannerIndex::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(std::optional<Index>, expected);
    QFETCH(QString, warning);

    const LogCapture log("ui.banner_s");
    const std::optional<Index> read = Ui::Banner::Json::parseIndex(bytes);
    QCOMPARE(read.has_value(), expected.has_value());
    if (expected)
        QVERIFY(*read == *expected);
    const QStringList warnings = log.messages(QtWarningMsg);
    if (warning.isEmpty()) {
        QCOMPARE(warnings, QStringList());
    } else {
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(warning), qPrintable(warnings.first()));
    }
}

QTEST_GUILESS_MAIN(TestBannerIndex)
#include "tst_bannerindex.moc"
