// The banner cache over the HTTPS test server, in Qt's test-mode cache
// folder: the check interval, a first start, what the entries of an index
// become (one table, with the addresses and links it refuses), runs that
// fail and change nothing, later runs with the same or a changed index, an
// offline start over the folder of an earlier run, and the built-in banners.

#include "common/HttpsTestServer.h"
#include "common/LogCapture.h"
#include "foundation/Settings.h"
#include "ui/banner/BannerDataCache.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <climits>
#include <memory>

using Ui::Banner::BannerDataCache;
using Ui::Banner::BannerImageData;
using Ui::Banner::BannerImageList;

namespace {

struct Entry
{
    QString source;
    QString link = QStringLiteral("https://x.example/offer");
    int time = 8000;
};

} // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(HttpsTestServer::Route)

namespace {

QByteArray indexDocument(const QList<Entry> &entries)
{
    QJsonArray images;
    for (const Entry &entry : entries)
        images.append(
            QJsonObject {{"imageSource", entry.source}, {"targetUrl", entry.link}, {"displayTimeMs", entry.time}});
    return QJsonDocument(QJsonObject {{"version", "1.0"}, {"images", images}}).toJson(QJsonDocument::Compact);
}

QByteArray pictureBytes(const QString &path)
{
    return "picture " + path.toUtf8();
}

QString cacheDir(const QString &language)
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/banner/") + language;
}

// The banner server at "<server>/srv": each language's index and the
// pictures, under their paths below the banner folder.
struct Server
{
    Server() { CommonUtils::writeSetting("Banner/serverUrl", https.url(QStringLiteral("/srv")).toString()); }
    ~Server() { CommonUtils::writeSetting("Banner/serverUrl", QVariant()); }

    // As the client asks for it: each segment percent-encoded.
    static QByteArray path(const QString &below)
    {
        QByteArrayList segments;
        for (const QString &segment : below.split(QLatin1Char('/')))
            segments.append(QUrl::toPercentEncoding(segment));
        return "/srv/banner/" + segments.join('/');
    }
    void offer(const QString &language, const QByteArray &document)
    {
        https.route(path(QStringLiteral("index_%1.json").arg(language)), HttpsTestServer::ok(document));
    }
    // `entries` for every language, each picture served; none given: one
    // picture of their own for each.
    void offerAll(const QList<Entry> &entries = {{QStringLiteral("own.jpg")}})
    {
        for (const char *language : {"de", "en", "fr"})
            offer(QString::fromLatin1(language), indexDocument(entries));
        for (const Entry &entry : entries)
            serve(entry.source);
    }
    void serve(const QString &picture) { https.route(path(picture), HttpsTestServer::ok(pictureBytes(picture))); }
    // The requests for anything but an index or the own picture.
    QStringList pictureRequests() const
    {
        QStringList pictures;
        for (const QString &request : https.requests()) {
            if (!request.contains(QLatin1String("/index_")) && !request.endsWith(QLatin1String("/own.jpg")))
                pictures.append(request.mid(int(path({}).size())));
        }
        return pictures;
    }

    HttpsTestServer https;
};

// The messages a run ends with: the cache's own, or its sequence's failure.
struct RunLog
{
    RunLog()
        : capture({"ui.banner_cache", "future_utils.tasks_sequence", "common.network"}, true)
    { }

    int ends() const
    {
        int n = 0;
        for (const QString &message : capture.messages())
            n += message == u"Sync finished" || message.contains(QLatin1String("for \"Sync banner data\" failed:")) ? 1
                                                                                                                    : 0;
        return n;
    }
    bool waitForRuns(int runs) const
    {
        return TestSupport::waitUntil([&] { return ends() >= runs; }, 20000);
    }
    bool finished() const { return capture.messages().contains(QStringLiteral("Sync finished")); }
    bool logged(const QString &part) const
    {
        for (const QString &message : capture.messages()) {
            if (message.contains(part))
                return true;
        }
        return false;
    }

    LogCapture capture;
};

void syncAgain(BannerDataCache &cache)
{
    QVERIFY(QMetaObject::invokeMethod(&cache, "sync"));
}

} // namespace

class TestBannerDataCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void checkInterval_data();
    void checkInterval();
    void firstStart();
    void entries_data();
    void entries();
    void failedRunChangesNothing_data();
    void failedRunChangesNothing();
    void laterRuns();
    void offlineStartKeepsTheLastGoodData();
    void refusedIndexUsesTheStoredOne();
    void builtInData();
};

void TestBannerDataCache::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestBannerDataCache::init()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/banner"))
        .removeRecursively();
    CommonUtils::writeSetting("Banner/checkIntervalMinutes", QVariant());
    CommonUtils::writeSetting("Banner/serverUrl", QVariant());
}

void TestBannerDataCache::checkInterval_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("intervalMs");
    QTest::newRow("none") << QVariant() << 86400000;
    QTest::newRow("5") << QVariant(5) << 300000;
    QTest::newRow("0") << QVariant(0) << 86400000;
    QTest::newRow("-3") << QVariant(-3) << 86400000;
    QTest::newRow("text") << QVariant(QStringLiteral("often")) << 86400000;
    QTest::newRow("beyond int ms") << QVariant(40000000) << INT_MAX;
}

void TestBannerDataCache::checkInterval()
{
    QFETCH(QVariant, setting);
    QFETCH(int, intervalMs);
    Server server; // answers 404: the run fails on its own
    CommonUtils::writeSetting("Banner/checkIntervalMinutes", setting);
    const RunLog log;
    BannerDataCache cache;
    QVERIFY(log.capture.messages().contains(QStringLiteral("Init sync timer: %1ms").arg(intervalMs)));
    QVERIFY(log.waitForRuns(1));
}

void TestBannerDataCache::firstStart()
{
    Server server;
    const QList<Entry> entries {{QStringLiteral("spring.jpg"), QStringLiteral("https://x.example/spring"), 5000},
                                {QStringLiteral("2026/summer.png"), QStringLiteral("http://x.example/summer"), 7000}};
    server.offerAll(entries);
    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    // Nothing before the network has answered.
    QCOMPARE(cache.data(QStringLiteral("en")), BannerImageList());
    QVERIFY(changed.wait(20000));
    QVERIFY(log.finished());
    for (const QString &language : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")}) {
        const QString dir = cacheDir(language);
        const BannerImageList expected {
            BannerImageData {QUrl::fromLocalFile(dir + QStringLiteral("/spring.jpg")), QUrl(entries[0].link), 5000},
            BannerImageData {QUrl::fromLocalFile(dir + QStringLiteral("/summer.png")), QUrl(entries[1].link), 7000}};
        QCOMPARE(cache.data(language), expected);
        QFile index(dir + QStringLiteral("/index_%1.json").arg(language));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QCOMPARE(index.readAll(), indexDocument(entries));
        QFile summer(dir + QStringLiteral("/summer.png"));
        QVERIFY(summer.open(QIODevice::ReadOnly));
        QCOMPARE(summer.readAll(), pictureBytes(QStringLiteral("2026/summer.png")));
    }
    QCOMPARE(server.https.requests().size(), 9);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(cache.data(QStringLiteral("it")), BannerImageList());
}

void TestBannerDataCache::entries_data()
{
    QTest::addColumn<QList<Entry>>("listed");
    QTest::addColumn<QStringList>("kept"); // file name and link of each record, "name link"
    QTest::addColumn<QStringList>("requested"); // pictures asked for, below the banner folder
    QTest::addColumn<QString>("warning"); // a part of a warning the run logs

    const QString link = Entry().link;
    QTest::newRow("in the index's order")
        << QList<Entry> {{QStringLiteral("b.jpg")}, {QStringLiteral("a.jpg")}}
        << QStringList {"b.jpg " + link, "a.jpg " + link} << QStringList {"b.jpg", "a.jpg"} << QString();
    QTest::newRow("one file name twice") << QList<Entry> {{QStringLiteral("x/a.jpg")},
                                                          {QStringLiteral("y/a.jpg"),
                                                           QStringLiteral("https://x.example/y")}}
                                         << QStringList {"a.jpg " + link, "a.jpg https://x.example/y"}
                                         << QStringList {"x/a.jpg"} << QString();
    QTest::newRow("backslashes do not climb")
        << QList<Entry> {{QStringLiteral("a\\..\\..\\evil.jpg")}} << QStringList {"evil.jpg " + link}
        << QStringList {"a%5C..%5C..%5Cevil.jpg"} << QString();
    QTest::newRow("an encoded slash stays a name")
        << QList<Entry> {{QStringLiteral("a%2F..%2Fb.jpg")}} << QStringList {"a%2F..%2Fb.jpg " + link}
        << QStringList {"a%252F..%252Fb.jpg"} << QString();
    QTest::newRow("http link kept") << QList<Entry> {{QStringLiteral("a.jpg"), QStringLiteral("http://x.example/a")}}
                                    << QStringList {"a.jpg http://x.example/a"} << QStringList {"a.jpg"} << QString();

    QTest::newRow("file: link") << QList<Entry> {{QStringLiteral("a.jpg"), QStringLiteral("file:///etc/passwd")}}
                                << QStringList {"a.jpg "} << QStringList {"a.jpg"} << QStringLiteral("opens nothing");
    QTest::newRow("javascript: link") << QList<Entry> {{QStringLiteral("a.jpg"), QStringLiteral("javascript:alert(1)")}}
                                      << QStringList {"a.jpg "} << QStringList {"a.jpg"}
                                      << QStringLiteral("opens nothing");
    QTest::newRow("link without host") << QList<Entry> {{QStringLiteral("a.jpg"), QStringLiteral("https:///a")}}
                                       << QStringList {"a.jpg "} << QStringList {"a.jpg"}
                                       << QStringLiteral("opens nothing");
    QTest::newRow("..") << QList<Entry> {{QStringLiteral("../secret.jpg")}, {QStringLiteral("a.jpg")}}
                        << QStringList {"a.jpg " + link} << QStringList {"a.jpg"} << QStringLiteral("Leave out banner");
    QTest::newRow(".") << QList<Entry> {{QStringLiteral("./a.jpg")}} << QStringList() << QStringList()
                       << QStringLiteral("Leave out banner");
    QTest::newRow("empty segment") << QList<Entry> {{QStringLiteral("pics/")}, {QStringLiteral("pics//a.jpg")}}
                                   << QStringList() << QStringList() << QStringLiteral("Leave out banner");
    QTest::newRow("name .. after the backslash") << QList<Entry> {{QStringLiteral("a\\..")}} << QStringList()
                                                 << QStringList() << QStringLiteral("Leave out banner");
    // A picture that cannot be stored is left out, the run goes on.
    QTest::newRow("a folder in the picture's place")
        << QList<Entry> {{QStringLiteral("taken.jpg")}, {QStringLiteral("a.jpg")}} << QStringList {"a.jpg " + link}
        << QStringList {"taken.jpg", "a.jpg"} << QStringLiteral("Cannot open");
}

void TestBannerDataCache::entries()
{
    QFETCH(QList<Entry>, listed);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, requested);
    QFETCH(QString, warning);

    Server server;
    server.offerAll();
    server.offer(QStringLiteral("en"), indexDocument(listed));
    for (const Entry &entry : listed)
        server.serve(entry.source);
    QVERIFY(QDir().mkpath(cacheDir(QStringLiteral("en")) + QStringLiteral("/taken.jpg")));

    const RunLog log;
    BannerDataCache cache;
    QVERIFY(log.waitForRuns(1));
    QVERIFY(log.finished());
    QStringList shown;
    for (const BannerImageData &record : cache.data(QStringLiteral("en"))) {
        QCOMPARE(QFileInfo(record.imageSource.toLocalFile()).absolutePath(), cacheDir(QStringLiteral("en")));
        QVERIFY(QFileInfo(record.imageSource.toLocalFile()).isFile());
        shown.append(record.imageSource.fileName() + QLatin1Char(' ') + record.targetUrl.toString());
        QCOMPARE(record.displayTimeMs, qint64(8000));
    }
    QCOMPARE(shown, kept);
    QCOMPARE(server.pictureRequests(), requested);
    if (!warning.isEmpty()) {
        bool found = false;
        for (const QString &line : log.capture.messages(QtWarningMsg))
            found = found || line.contains(warning);
        QVERIFY2(found, qPrintable(log.capture.messages(QtWarningMsg).join(QLatin1Char('\n'))));
    }
    // Nothing lands beside the language folders.
    QCOMPARE(QDir(cacheDir(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"de", "en", "fr"}));
}

void TestBannerDataCache::failedRunChangesNothing_data()
{
    QTest::addColumn<QString>("serverUrl"); // "" the test server's
    QTest::addColumn<QString>("picture"); // listed in "en"; "" none
    QTest::addColumn<HttpsTestServer::Route>("answer"); // for the picture
    QTest::addColumn<bool>("serverAsked");

    QTest::newRow("oversized picture") << QString() << QStringLiteral("big.jpg")
                                       << HttpsTestServer::ok(QByteArray(8 * 1024 * 1024 + 1, 'x')) << true;
    QTest::newRow("missing picture") << QString() << QStringLiteral("gone.jpg") << HttpsTestServer::status(404) << true;
    // Anyone on the way could answer http: the built-in server is asked.
    QTest::newRow("http base") << QStringLiteral("http://127.0.0.1:%1/srv") << QString() << HttpsTestServer::Route()
                               << false;
    QTest::newRow("offline, empty folder")
        << QStringLiteral("https://127.0.0.1:1/srv") << QString() << HttpsTestServer::Route() << false;
}

void TestBannerDataCache::failedRunChangesNothing()
{
    QFETCH(QString, serverUrl);
    QFETCH(QString, picture);
    QFETCH(HttpsTestServer::Route, answer);
    QFETCH(bool, serverAsked);

    Server server;
    server.offerAll({{QStringLiteral("first.jpg")}});
    if (!picture.isEmpty()) {
        server.offer(QStringLiteral("en"), indexDocument({{QStringLiteral("first.jpg")}, {picture}}));
        server.https.route(Server::path(picture), answer);
    }
    if (!serverUrl.isEmpty()) {
        CommonUtils::writeSetting("Banner/serverUrl",
                                  serverUrl.contains(QLatin1String("%1")) ? serverUrl.arg(server.https.port())
                                                                          : serverUrl);
    }

    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(log.waitForRuns(1));
    QVERIFY(!log.finished());
    for (const char *language : {"de", "en", "fr"})
        QCOMPARE(cache.data(QString::fromLatin1(language)), BannerImageList());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(!server.https.requests().isEmpty(), serverAsked);
    if (!picture.isEmpty()) {
        // What was stored before the failure stays for the next run; nothing
        // of the failed picture is.
        QVERIFY(QFileInfo(cacheDir(QStringLiteral("en")) + QStringLiteral("/first.jpg")).isFile());
        QCOMPARE(QDir(cacheDir(QStringLiteral("en"))).entryList(QDir::Files),
                 QStringList({"first.jpg", "index_en.json"}));
    }
}

void TestBannerDataCache::laterRuns()
{
    Server server;
    server.offerAll({{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg")}});
    RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(20000));
    const BannerImageList first = cache.data(QStringLiteral("en"));
    const int pictures = int(server.pictureRequests().size());

    // The same indexes: no picture is looked at, nothing is announced.
    log.capture.clear();
    syncAgain(cache);
    QVERIFY(log.waitForRuns(1));
    QVERIFY(log.finished());
    QCOMPARE(log.capture.count(QStringLiteral("Server has same index for")), 3);
    QCOMPARE(log.capture.count(QStringLiteral("Use cached")), 0);
    QCOMPARE(server.pictureRequests().size(), pictures);
    QCOMPARE(changed.size(), 1);

    // Only a display time changes: the pictures are the stored ones.
    log.capture.clear();
    server.offer(QStringLiteral("en"),
                 indexDocument({{QStringLiteral("a.jpg")}, {QStringLiteral("b.jpg"), Entry().link, 9}}));
    syncAgain(cache);
    QVERIFY(changed.wait(20000));
    QCOMPARE(log.capture.count(QStringLiteral("Use cached")), 2);
    QCOMPARE(server.pictureRequests().size(), pictures);
    BannerImageList expected = first;
    expected[1].displayTimeMs = 9;
    QCOMPARE(cache.data(QStringLiteral("en")), expected);
}

void TestBannerDataCache::offlineStartKeepsTheLastGoodData()
{
    BannerImageList earlier;
    {
        Server server;
        server.offerAll({{QStringLiteral("a.jpg")}});
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(20000));
        earlier = cache.data(QStringLiteral("fr"));
    }
    CommonUtils::writeSetting("Banner/serverUrl", QStringLiteral("https://127.0.0.1:1/srv"));
    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(20000));
    QCOMPARE(cache.data(QStringLiteral("fr")), earlier);
    QCOMPARE(log.capture.messages(QtWarningMsg).filter(QStringLiteral("failed. Trying to use cache")).size(), 3);
}

void TestBannerDataCache::refusedIndexUsesTheStoredOne()
{
    Server server;
    server.offerAll({{QStringLiteral("a.jpg")}});
    BannerImageList earlier;
    {
        BannerDataCache cache;
        QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
        QVERIFY(changed.wait(20000));
        earlier = cache.data(QStringLiteral("de"));
    }
    server.offer(QStringLiteral("de"), "{\"version\": \"1.0\", \"images\": [");
    const RunLog log;
    BannerDataCache cache;
    QSignalSpy changed(&cache, &BannerDataCache::dataChanged);
    QVERIFY(changed.wait(20000));
    QCOMPARE(cache.data(QStringLiteral("de")), earlier);
    // The refused download did not replace the stored index.
    QFile index(cacheDir(QStringLiteral("de")) + QStringLiteral("/index_de.json"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    QCOMPARE(index.readAll(), indexDocument({{QStringLiteral("a.jpg")}}));
}

void TestBannerDataCache::builtInData()
{
    for (const QString &language :
         {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("it")}) {
        const BannerImageList builtIn = BannerDataCache::builtInData(language);
        QCOMPARE(builtIn.size(), 1);
        const QString code = language == u"it" ? QStringLiteral("en") : language;
        QCOMPARE(builtIn[0].imageSource, QUrl(QStringLiteral("qrc:/qt/qml/Nv/Banner/assets/discord_%1.jpg").arg(code)));
        QCOMPARE(builtIn[0].displayTimeMs, qint64(86400000));
        QCOMPARE(builtIn[0].targetUrl.scheme(), QStringLiteral("https"));
        QVERIFY(!builtIn[0].targetUrl.host().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestBannerDataCache)
#include "tst_bannerdatacache.moc"
