// The software packages manager over the HTTPS test server: automatic
// checking and its setting, the check interval and file addresses, the index
// reader's rules, the patch notes, change detection, the update check and the
// installer download.

#include "SoftwareTestSupport.h"
#include "common/DeathTest.h"
#include "common/LogCapture.h"
#include "common/SilentServer.h"
#include "common/TransferTimeout.h"
#include "common/SettingsFiles.h"
#include "foundation/AppVersion.h"
#include "foundation/JsonErrors.h"
#include "services/software/SwPackagesManager.h"
#include "services/software/SwUpdateConfig.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <climits>

using namespace SoftwareTest;
using SwUpdateUtils::SwPackageInfo;
using SwUpdateUtils::SwPackagesManager;
using namespace std::chrono_literals;

namespace {

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases {
        {"swInfoBeforeLoad", [] {
             CommonUtils::writeSetting("autocheckFlag", false);
             SwPackagesManager manager;
             (void)manager.swInfo();
         }},
    };
    return cases;
}

QString rawSetting(const QString &key)
{
    // The text as it stands in the file, once written.
    SettingsTest::waitForWrites();
    QFile file(CommonUtils::settingsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
    }
    return QString();
}

} // namespace

class TestSwPackagesManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void autoCheckByDefault();
    void autoCheckSwitchedOff();
    void autoCheckSwitching();
    void checkInterval_data();
    void checkInterval();
    void fileUrls_data();
    void fileUrls();

    void indexDocuments_data();
    void indexDocuments();
    void newerThanApplication_data();
    void newerThanApplication();
    void changesAreAnnounced();
    void notesMissing();
    void notesRefused_data();
    void notesRefused();
    void checkForUpdates();
    void failedLoadKeepsInfo();
    void silentServer_data();
    void silentServer();
    void documentCap();
    void downloadPackage();
    void swInfoBeforeLoadIsFatal();

private:
    std::unique_ptr<SwPackagesManager> makeManager(std::optional<bool> autoCheck = false)
    {
        if (autoCheck)
            CommonUtils::writeSetting("autocheckFlag", *autoCheck);
        else
            CommonUtils::removeSetting("autocheckFlag");
        return std::make_unique<SwPackagesManager>();
    }

    std::optional<Server> m_server;
};

void TestSwPackagesManager::init()
{
    m_server.emplace();
    QVERIFY(m_server->https.isListening());
    m_server->offer(index("1.2.0"), notes("1.2.0"));
}

void TestSwPackagesManager::cleanup()
{
    m_server.reset();
    for (const char *key : {"autocheckFlag", "SwUpdate/checkIntervalMinutes", "SwUpdate/serverUrl"})
        CommonUtils::removeSetting(key);
}

void TestSwPackagesManager::autoCheckByDefault()
{
    const auto manager = makeManager(std::nullopt);
    QSignalSpy changed(manager.get(), &SwPackagesManager::swInfoChanged);
    QVERIFY(manager->isAutoCheckEnabled());
    QCOMPARE(rawSetting("autocheckFlag"), QStringLiteral("true"));
    QVERIFY(changed.wait(15000));
    QCOMPARE(changed.at(0).at(0).value<SwPackageInfo>().version, QVersionNumber(1, 2, 0));
    QCOMPARE(m_server->count("index.json"), 1);
}

void TestSwPackagesManager::autoCheckSwitchedOff()
{
    // Reads as false; a write would make it "false".
    CommonUtils::writeSetting("autocheckFlag", "0");
    SwPackagesManager manager;
    QVERIFY(!manager.isAutoCheckEnabled());
    QCOMPARE(rawSetting("autocheckFlag"), QStringLiteral("0"));
    // A load of our own marks the end: the constructor started none before it.
    QVERIFY(finishes(manager.loadSwPackageInfo()));
    QCOMPARE(m_server->count("index.json"), 1);
}

void TestSwPackagesManager::autoCheckSwitching()
{
    const auto manager = makeManager(false);
    QSignalSpy changed(manager.get(), &SwPackagesManager::swInfoChanged);
    manager->setAutoCheckEnabled(true);
    QVERIFY(manager->isAutoCheckEnabled());
    QCOMPARE(rawSetting("autocheckFlag"), QStringLiteral("true"));
    QVERIFY(changed.wait(15000));

    // Already on: nothing written, nothing loaded.
    CommonUtils::writeSetting("autocheckFlag", "marker");
    manager->setAutoCheckEnabled(true);
    QCOMPARE(rawSetting("autocheckFlag"), QStringLiteral("marker"));
    QVERIFY(finishes(manager->loadSwPackageInfo()));
    QCOMPARE(m_server->count("index.json"), 2);

    manager->setAutoCheckEnabled(false);
    QVERIFY(!manager->isAutoCheckEnabled());
    QCOMPARE(rawSetting("autocheckFlag"), QStringLiteral("false"));
}

void TestSwPackagesManager::checkInterval_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("warned");
    QTest::newRow("30 minutes") << QVariant(30) << 1800000 << false;
    QTest::newRow("none: a week") << QVariant() << 604800000 << false;
    QTest::newRow("zero") << QVariant(0) << 604800000 << true;
    QTest::newRow("below zero") << QVariant(-5) << 604800000 << true;
    QTest::newRow("text") << QVariant("hourly") << 604800000 << true;
    QTest::newRow("more than a timer holds") << QVariant(40000) << INT_MAX << false;
}

void TestSwPackagesManager::checkInterval()
{
    QFETCH(QVariant, setting);
    QFETCH(int, ms);
    QFETCH(bool, warned);
    CommonUtils::writeSetting("SwUpdate/checkIntervalMinutes", setting);
    LogCapture log("sw_upd.config");
    QCOMPARE(SwUpdateUtils::swCheckIntervalMs(), ms);
    QCOMPARE(!log.warnings().isEmpty(), warned);
}

void TestSwPackagesManager::fileUrls_data()
{
    QTest::addColumn<QVariant>("base");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("url"); // empty: none
    QTest::addColumn<bool>("warned");
    QTest::newRow("built in") << QVariant() << "index.json" << "https://updates.norvane.invalid/sw/index.json" << false;
    QTest::newRow("built in, notes") << QVariant() << "desktopapp-patch-notes.json"
                                     << "https://updates.norvane.invalid/sw/desktopapp-patch-notes.json" << false;
    QTest::newRow("configured") << QVariant("https://mirror.example:8443/updates") << "index.json"
                                << "https://mirror.example:8443/updates/index.json" << false;
    QTest::newRow("a path, each segment encoded")
        << QVariant("https://mirror.example/sw") << "linux/Tavrin 1.2?.deb"
        << "https://mirror.example/sw/linux/Tavrin%201.2%3F.deb" << false;
    QTest::newRow("http: the built-in one") << QVariant("http://mirror.example/sw") << "index.json"
                                            << "https://updates.norvane.invalid/sw/index.json" << true;
    QTest::newRow("no host: the built-in one") << QVariant("https:///sw") << "index.json"
                                               << "https://updates.norvane.invalid/sw/index.json" << true;
    QTest::newRow("climbing out") << QVariant() << "../other/index.json" << "" << true;
    QTest::newRow("an empty segment") << QVariant() << "a//b.deb" << "" << true;
}

void TestSwPackagesManager::fileUrls()
{
    QFETCH(QVariant, base);
    QFETCH(QString, fileName);
    QFETCH(QString, url);
    QFETCH(bool, warned);
    CommonUtils::writeSetting("SwUpdate/serverUrl", base);
    LogCapture log("sw_upd.config");
    const std::optional<QUrl> made = SwUpdateUtils::swFileUrl(fileName);
    QCOMPARE(made ? made->toString(QUrl::FullyEncoded) : QString(), url);
    QCOMPARE(!log.warnings().isEmpty(), warned);
}

void TestSwPackagesManager::indexDocuments_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("version"); // empty: refused

    const auto with = [](const char *key, const QJsonValue &value) {
        QJsonObject object = indexObject("1.2.0", "Tavrin-1.2.0.deb", "AAAA");
        if (value.isUndefined())
            object.remove(QLatin1String(key));
        else
            object.insert(QLatin1String(key), value);
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    QTest::newRow("complete") << with("version", "1.2.0") << "1.2.0";
    QTest::newRow("a suffix after the numbers") << with("version", "1.1.3-beta") << "1.1.3";
    QTest::newRow("a path as source") << with("source", "linux/amd64/Tavrin.deb") << "1.2.0";
    QTest::newRow("extra keys") << with("channel", "stable") << "1.2.0";
    QTest::newRow("version without a digit first") << with("version", "v1.2") << "";
    QTest::newRow("version a number") << with("version", 1.2) << "";
    QTest::newRow("release date no ISO date") << with("releaseDate", "1 April 2026") << "";
    QTest::newRow("integrity a number") << with("integrity", 12345) << "";
    QTest::newRow("release notes empty") << with("releaseNotes", "") << "";
    QTest::newRow("source missing") << with("source", QJsonValue::Undefined) << "";
    QTest::newRow("source climbing out") << with("source", "../Tavrin.deb") << "";
    QTest::newRow("source with an empty segment") << with("source", "linux//Tavrin.deb") << "";
    QTest::newRow("source from the root") << with("source", "/Tavrin.deb") << "";
    QTest::newRow("source a dot") << with("source", "linux/./Tavrin.deb") << "";
    QTest::newRow("an empty object") << QByteArray("{}") << "";
    QTest::newRow("an array") << QByteArray("[{\"version\":\"1.2.0\"}]") << "";
    QTest::newRow("no JSON") << QByteArray("<html>") << "";
}

void TestSwPackagesManager::indexDocuments()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, version);
    m_server->serve("index.json", HttpsTestServer::ok(document));
    const auto manager = makeManager();
    QSignalSpy changed(manager.get(), &SwPackagesManager::swInfoChanged);
    const auto load = manager->loadSwPackageInfo();
    QVERIFY(finishes(load));
    if (version.isEmpty()) {
        QCOMPARE(outcome(load), QStringLiteral("Wrong sw update manifest format"));
        QCOMPARE(changed.count(), 0);
        // The notes only after an index that reads.
        QCOMPARE(m_server->count("desktopapp-patch-notes.json"), 0);
        return;
    }
    QCOMPARE(outcome(load), QStringLiteral("value"));
    const SwPackageInfo info = load.result();
    QCOMPARE(info.version, QVersionNumber::fromString(version));
    QCOMPARE(info.releaseDate, QDateTime(QDate(2026, 4, 1), QTime(12, 30), Qt::UTC));
    QCOMPARE(info.integrity, QByteArray("AAAA"));
    QCOMPARE(info.releaseNotes, QStringLiteral("Faster start."));
    QCOMPARE(info.patchNotes.version, QStringLiteral("1.2.0"));
    QCOMPARE(info.patchNotes.notes.value(CommonUtils::PatchNotesNs::Fixed).value("en"), QStringList {"Tray icon."});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager->swInfo(), info);
}

void TestSwPackagesManager::newerThanApplication_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<int>("announced"); // updateAvailable after two checks
    QTest::newRow("the program's own") << "1.1.2" << false << 0;
    QTest::newRow("one more zero segment") << "1.1.2.0" << true << 2;
    QTest::newRow("a patch release") << "1.1.3" << true << 2;
    QTest::newRow("older") << "1.0.9" << false << 0;
    QTest::newRow("fewer segments, lower") << "1.1" << false << 0;
}

void TestSwPackagesManager::newerThanApplication()
{
    QFETCH(QString, version);
    QFETCH(bool, newer);
    QFETCH(int, announced);
    QCOMPARE(CommonUtils::applicationVersion(), QVersionNumber(1, 1, 2));
    m_server->offer(index(version), notes(version));
    const auto manager = makeManager();
    QSignalSpy available(manager.get(), &SwPackagesManager::updateAvailable);
    QSignalSpy changed(manager.get(), &SwPackagesManager::swInfoChanged);
    for (int i = 0; i < 2; ++i) {
        const auto check = manager->checkForUpdates();
        QVERIFY(finishes(check));
        QCOMPARE(outcome(check), QStringLiteral("value"));
    }
    QCOMPARE(SwPackagesManager::isNewerThanApplication(manager->swInfo()), newer);
    QCOMPARE(available.count(), announced);
    // Stored on the first load only: the second one brings the same.
    QCOMPARE(changed.count(), 1);
}

void TestSwPackagesManager::changesAreAnnounced()
{
    const auto manager = makeManager();
    QSignalSpy changed(manager.get(), &SwPackagesManager::swInfoChanged);
    QVERIFY(finishes(manager->loadSwPackageInfo()));
    QVERIFY(finishes(manager->loadSwPackageInfo()));
    QCOMPARE(changed.count(), 1);

    // Only the notes differ: that is a change.
    m_server->offer(index("1.2.0"), notes("1.2.0-r2"));
    QVERIFY(finishes(manager->loadSwPackageInfo()));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(manager->swInfo().patchNotes.version, QStringLiteral("1.2.0-r2"));

    // The notes lost: stored without them, announced.
    m_server->serve("desktopapp-patch-notes.json", HttpsTestServer::status(404));
    LogCapture quiet({"sw_upd.package_manager", "common.network"});
    QVERIFY(finishes(manager->loadSwPackageInfo()));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().at(0).value<SwPackageInfo>().patchNotes, SwUpdateUtils::PatchNotesPackage());
}

void TestSwPackagesManager::notesMissing()
{
    m_server->serve("desktopapp-patch-notes.json", HttpsTestServer::status(404));
    const auto manager = makeManager();
    LogCapture log({"sw_upd.package_manager", "common.network"});
    const auto load = manager->loadSwPackageInfo();
    QVERIFY(finishes(load));
    QCOMPARE(outcome(load), QStringLiteral("value"));
    QCOMPARE(load.result().patchNotes, SwUpdateUtils::PatchNotesPackage());
    QCOMPARE(manager->swInfo().version, QVersionNumber(1, 2, 0));
    const QString notesUrl = m_server->https.url("/sw/desktopapp-patch-notes.json").toString();
    QCOMPARE(log.warnings().filter("sw_upd.package_manager"),
             QStringList {QStringLiteral("sw_upd.package_manager: Can't download patch notes, url: QUrl(\"%1\")").arg(notesUrl)});
}

void TestSwPackagesManager::notesRefused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("version"); // of the stored notes
    QTest::newRow("no JSON") << QByteArray("not json") << "";
    QTest::newRow("an unknown note type")
        << QByteArray(R"({"version":"1.2.0","notes":[{"noteType":"Removed","content":{}}]})") << "";
    QTest::newRow("an array: empty notes") << QByteArray("[1,2]") << "";
    QTest::newRow("no version: kept empty") << QByteArray(R"({"notes":[]})") << "";
}

void TestSwPackagesManager::notesRefused()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, version);
    m_server->serve("desktopapp-patch-notes.json", HttpsTestServer::ok(document));
    const auto manager = makeManager();
    LogCapture quiet("sw_upd.package_manager");
    const auto load = manager->loadSwPackageInfo();
    QVERIFY(finishes(load));
    QCOMPARE(outcome(load), QStringLiteral("value"));
    QCOMPARE(load.result().patchNotes.version, version);
    QVERIFY(load.result().patchNotes.notes.isEmpty());
}

void TestSwPackagesManager::checkForUpdates()
{
    const auto manager = makeManager();
    QSignalSpy available(manager.get(), &SwPackagesManager::updateAvailable);
    // Loads of their own never announce an update.
    QVERIFY(finishes(manager->loadSwPackageInfo()));
    QCOMPARE(available.count(), 0);
    QVERIFY(finishes(manager->checkForUpdates()));
    QCOMPARE(available.count(), 1);

    // A failure goes to the caller; nothing announced.
    m_server->serve("index.json", HttpsTestServer::status(404));
    LogCapture quiet("common.network");
    const auto failing = manager->checkForUpdates();
    QVERIFY(finishes(failing));
    QCOMPARE(outcome(failing), QStringLiteral("NetworkError ContentNotFoundError"));
    QCOMPARE(available.count(), 1);
}

void TestSwPackagesManager::failedLoadKeepsInfo()
{
    const auto manager = makeManager();
    QVERIFY(finishes(manager->loadSwPackageInfo()));
    const SwPackageInfo before = manager->swInfo();
    QSignalSpy changed(manager.get(), &SwPackagesManager::swInfoChanged);
    m_server->serve("index.json", HttpsTestServer::ok(index("")));
    const auto load = manager->loadSwPackageInfo();
    QVERIFY(finishes(load));
    QCOMPARE(outcome(load), QStringLiteral("Wrong sw update manifest format"));
    QCOMPARE(manager->swInfo(), before);
    QCOMPARE(changed.count(), 0);
}

// A server that accepts and never answers, or that drips a byte now and
// then: the index fails the check as one that cannot be reached once
// nothing has come for the time-out, or once it has taken the whole time a
// document may, the information kept; notes not had in time leave the index
// without them.
void TestSwPackagesManager::silentServer_data()
{
    QTest::addColumn<QString>("silent");
    QTest::addColumn<bool>("drips");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("the whole server") << "server" << false << "NetworkError TimeoutError";
    QTest::newRow("the index") << "index.json" << false << "NetworkError TimeoutError";
    QTest::newRow("the patch notes") << "desktopapp-patch-notes.json" << false << "value";
    QTest::newRow("the index drips") << "index.json" << true << "NetworkError TimeoutError";
    QTest::newRow("the patch notes drip") << "desktopapp-patch-notes.json" << true << "value";
}

void TestSwPackagesManager::silentServer()
{
    QFETCH(QString, silent);
    QFETCH(bool, drips);
    QFETCH(QString, outcome);
    const TransferTimeout shorter(2s);
    const DocumentTimeout whole(3s);
    const auto manager = makeManager();
    QVERIFY(finishes(manager->loadSwPackageInfo()));
    const SwPackageInfo before = manager->swInfo();
    QSignalSpy changed(manager.get(), &SwPackagesManager::swInfoChanged);
    QSignalSpy available(manager.get(), &SwPackagesManager::updateAvailable);
    SilentServer server;
    QVERIFY(server.isListening());
    m_server->offer(index("1.3.0"), notes("1.3.0"));
    if (silent == QLatin1String("server"))
        CommonUtils::writeSetting("SwUpdate/serverUrl", server.url(QStringLiteral("/sw")).toString());
    else
        m_server->serve(silent, drips ? HttpsTestServer::dripping(QByteArray(1000, ' '), 100ms)
                                      : HttpsTestServer::held(HttpsTestServer::ok({})));
    LogCapture log({"sw_upd.package_manager", "common.network"});
    const auto check = manager->checkForUpdates();
    QVERIFY(finishes(check));
    QCOMPARE(TestSupport::outcome(check), outcome);
    QVERIFY(log.warnings().join('\n').contains(drips ? "- not received whole within 3000 ms" : "- nothing received for 2000 ms"));
    if (outcome == QLatin1String("value")) {
        QCOMPARE(manager->swInfo().version, QVersionNumber(1, 3, 0));
        QCOMPARE(manager->swInfo().patchNotes, SwUpdateUtils::PatchNotesPackage());
        QCOMPARE(available.count(), 1);
    } else {
        QCOMPARE(manager->swInfo(), before);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(available.count(), 0);
    }
}

void TestSwPackagesManager::documentCap()
{
    QJsonObject big = indexObject("1.2.0", "Tavrin.deb", "AAAA");
    big.insert("padding", QString(int(SwUpdateUtils::MaxDocumentSize), QLatin1Char('x')));
    m_server->serve("index.json", HttpsTestServer::noLength(QJsonDocument(big).toJson()));
    const auto manager = makeManager();
    LogCapture quiet("common.network");
    const auto load = manager->loadSwPackageInfo();
    QVERIFY(finishes(load));
    QCOMPARE(outcome(load), QStringLiteral("NetworkError UnknownContentError"));
}

void TestSwPackagesManager::downloadPackage()
{
    const QByteArray package = QByteArray("a package ").repeated(1000);
    m_server->serve("linux/Tavrin%201.2.deb", HttpsTestServer::ok(package));
    const auto manager = makeManager();
    const auto download = manager->downloadPackage("linux/Tavrin 1.2.deb");
    QVERIFY(finishes(download));
    QCOMPARE(outcome(download), QStringLiteral("value"));
    QFile file(download.result()->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), package);

    LogCapture quiet("sw_upd.config");
    const auto refused = manager->downloadPackage("../Tavrin.deb");
    QVERIFY(finishes(refused));
    QCOMPARE(outcome(refused), QStringLiteral("NetworkError ProtocolInvalidOperationError"));
}

void TestSwPackagesManager::swInfoBeforeLoadIsFatal()
{
    QString output;
    QVERIFY2(DeathTest::dies("swInfoBeforeLoad", "impl().swInfo", &output), qPrintable(output));
}

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestSwPackagesManager, deathCases)
#include "tst_swpackagesmanager.moc"
