// The packages manager over the HTTPS test server: loading index and notes,
// verified firmware files, what it refuses, the subscriptions that follow the
// devices list, the update check and the per-device update information.

#include "FirmwareTestSupport.h"
#include "common/LogCapture.h"
#include "common/SilentServer.h"
#include "common/TransferTimeout.h"
#include "foundation/AppVersion.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateConfig.h"

#include <QNetworkProxy>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <chrono>

using namespace FirmwareTest;
using namespace std::chrono_literals;
using FwUpdateUtils::FwPackageInfo;
using FwUpdateUtils::FwPackagesManager;
using FwUpdateUtils::McuUpdateInfo;
using FwUpdateUtils::PackageDescriptor;

namespace {

const QByteArray MainImage = QByteArray("kestrel main 1.13.0 ").repeated(50);
const QByteArray DockImage = QByteArray("kestrel dock 2.1.0 ").repeated(40);
const QByteArray NumpadImage = QByteArray("kestrel numpad 3.0.1 ").repeated(30);

QByteArray kestrelIndex(const QString &mainVersion = "1.13.0")
{
    return index({file(McuType::Main, mainVersion, "main.bin", MainImage),
                  file(McuType::MediaModule, "2.1.0", "dock.bin", DockImage),
                  file(McuType::NumpadModule, "3.0.1", "numpad.bin", NumpadImage)});
}

QList<ProductFwVersions> kestrel(const QString &product = "Kestrel")
{
    return {versions(product, {{McuType::Main, QVersionNumber(1, 12, 0)}})};
}

// The program's proxy while it lives, on the loopback address: it keeps the
// host and port of each tunnel asked of it and refuses it. So a request for a
// server of the outside world (the built-in one) fails at once, without a
// name lookup of the machine's.
class RefusingProxy
{
public:
    RefusingProxy()
        : m_previous(QNetworkProxy::applicationProxy())
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            qWarning("the proxy does not listen");
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->canReadLine())
                        return;
                    // "CONNECT host:port HTTP/1.1"
                    m_tunnels.append(QString::fromLatin1(socket->readLine()).section(QLatin1Char(' '), 1, 1));
                    socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                });
            }
        });
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_server.serverPort()));
    }
    ~RefusingProxy() { QNetworkProxy::setApplicationProxy(m_previous); }
    RefusingProxy(const RefusingProxy &) = delete;
    RefusingProxy &operator=(const RefusingProxy &) = delete;

    [[nodiscard]] QStringList tunnels() const { return m_tunnels; }

private:
    QNetworkProxy m_previous;
    QTcpServer m_server;
    QStringList m_tunnels;
};

} // namespace

class TestFwPackagesManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadsIndexAndNotes();
    void notesMissingGivesOneWarning();
    void silentServer_data();
    void silentServer();
    void unchangedLoadEmitsNothing();
    void middleProductFailing();
    void loadsOfLists();
    void storeWithoutRecord();
    void refusedInputs_data();
    void refusedInputs();

    void digest_data();
    void digest();
    void downloadsSideBySide();
    void drippingImageComesWhole();
    void networkAndDigestFailureTogether();
    void requestsWithoutFiles();
    void mcuMissingFromChangedCache();

    void subscriptionsOfOneProduct();
    void subscriptionsFollowVersionChanges();
    void devicesWithoutProducts();
    void productListedTwice();
    void checkInterval_data();
    void checkInterval();
    void fileUrls_data();
    void fileUrls();
    void checkForUpdates();
    void cachedQueries();
    void updateInformation();

private:
    // Plugs a device and waits for its products' first loads.
    DeviceControllerPtr plugLoaded(const Devices::Device &device, int loads = 1)
    {
        QSignalSpy changed(m_manager.get(), &FwPackagesManager::infoChanged);
        const DeviceControllerPtr controller = m_devices->plug(device);
        if (!TestSupport::waitUntil([&] { return changed.count() >= loads; }, 15000))
            qWarning("the first loads did not end");
        return controller;
    }

    // Alpha, Beta and Gamma subscribed and loaded; then Alpha and Gamma
    // offer 1.14.0, and Beta's index is gone.
    void plugThreeProductsThenBreakBeta()
    {
        for (const char *name : {"Alpha", "Beta", "Gamma"})
            m_server->offer(name, kestrelIndex(), notes("1"));
        plugLoaded(m_devices->make("Triple", QList<ProductFwVersions> {kestrel("Alpha").first(), kestrel("Beta").first(),
                                                                       kestrel("Gamma").first()}),
                   3);
        for (const char *name : {"Alpha", "Gamma"})
            m_server->offer(name, kestrelIndex("1.14.0"), notes("1"));
        m_server->serve("Beta", "index.json", HttpsTestServer::status(404));
    }

    std::optional<Server> m_server;
    std::optional<Devices> m_devices;
    std::unique_ptr<FwPackagesManager> m_manager;
};

void TestFwPackagesManager::init()
{
    m_server.emplace();
    QVERIFY(m_server->https.isListening());
    m_devices.emplace();
    m_manager = std::make_unique<FwPackagesManager>(&m_devices->list());
    m_server->offer("Kestrel", kestrelIndex(), notes("1.13.0"));
}

void TestFwPackagesManager::cleanup()
{
    m_manager.reset();
    m_devices.reset();
    m_server.reset();
    CommonUtils::writeSetting("FwUpdate/checkIntervalMinutes", QVariant());
}

void TestFwPackagesManager::loadsIndexAndNotes()
{
    auto device = m_devices->make("Kestrel", kestrel());
    QSignalSpy changed(m_manager.get(), &FwPackagesManager::infoChanged);
    m_devices->plug(device);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 15000);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Kestrel"));
    const FwPackageInfo info = changed.at(0).at(1).value<FwPackageInfo>();
    QCOMPARE(info.patchNotes.version, QStringLiteral("1.13.0"));
    QCOMPARE(info.mcuFwVersion(McuType::Main, CommonUtils::applicationVersion()), QVersionNumber(1, 13, 0));
    QCOMPARE(m_manager->cachedFwPackageInfo("Kestrel"), std::optional(info));
    // The notes only after the index.
    QCOMPARE(m_server->https.requests(),
             (QStringList {"/fw/Kestrel/index.json", "/fw/Kestrel/patch-notes.json"}));
}

void TestFwPackagesManager::notesMissingGivesOneWarning()
{
    m_server->serve("Kestrel", "patch-notes.json", HttpsTestServer::status(404));
    LogCapture log({"fw_upd.package_manager", "common.network"});
    const auto future = m_manager->loadFwPackageInfo("Kestrel");
    QVERIFY(finishes(future));
    QCOMPARE(outcome(future), QStringLiteral("value"));
    QCOMPARE(future.result().patchNotes, FwUpdateUtils::PatchNotesPackage());
    QCOMPARE(future.result().devices.size(), 1);
    const QString notesUrl = m_server->https.url("/fw/Kestrel/patch-notes.json").toString();
    const QStringList warnings = log.warnings().filter(QStringLiteral("fw_upd.package_manager"));
    QCOMPARE(warnings, QStringList {QStringLiteral("fw_upd.package_manager: Can't download patch notes for \"Kestrel\" "
                                                   "; url: QUrl(\"%1\")").arg(notesUrl)});
}

// A server that accepts and never answers, or that drips a byte now and
// then: the index fails the load as one that cannot be reached once nothing
// has come for the time-out, or once it has taken the whole time a document
// may, and what was known stays; notes not had in time leave the index
// without them.
void TestFwPackagesManager::silentServer_data()
{
    QTest::addColumn<QString>("silent");
    QTest::addColumn<bool>("drips");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("the whole server") << "server" << false << "NetworkError TimeoutError";
    QTest::newRow("the index") << "index.json" << false << "NetworkError TimeoutError";
    QTest::newRow("the patch notes") << "patch-notes.json" << false << "value";
    QTest::newRow("the index drips") << "index.json" << true << "NetworkError TimeoutError";
    QTest::newRow("the patch notes drip") << "patch-notes.json" << true << "value";
}

void TestFwPackagesManager::silentServer()
{
    QFETCH(QString, silent);
    QFETCH(bool, drips);
    QFETCH(QString, outcome);
    const TransferTimeout shorter(2s);
    const DocumentTimeout whole(3s);
    plugLoaded(m_devices->make("Kestrel", kestrel()));
    const auto before = m_manager->cachedFwPackageInfo("Kestrel");
    QVERIFY(before);
    SilentServer server;
    QVERIFY(server.isListening());
    m_server->offer("Kestrel", kestrelIndex("1.14.0"), notes("1.14.0"));
    if (silent == QLatin1String("server"))
        CommonUtils::writeSetting("FwUpdate/serverUrl", server.url(QStringLiteral("/fw")).toString());
    else
        m_server->serve("Kestrel", silent,
                        drips ? HttpsTestServer::dripping(QByteArray(1000, ' '), 100ms)
                              : HttpsTestServer::held(HttpsTestServer::ok({})));
    LogCapture log({"fw_upd.package_manager", "common.network", "future_utils.tasks_sequence"});
    const auto check = m_manager->checkForUpdates();
    QVERIFY(finishes(check));
    QCOMPARE(TestSupport::outcome(check), outcome);
    QVERIFY(log.warnings().join('\n').contains(drips ? "- not received whole within 3000 ms" : "- nothing received for 2000 ms"));
    const auto after = m_manager->cachedFwPackageInfo("Kestrel");
    if (outcome == QLatin1String("value")) {
        QCOMPARE(after->mcuFwVersion(McuType::Main, CommonUtils::applicationVersion()), QVersionNumber(1, 14, 0));
        QCOMPARE(after->patchNotes, FwUpdateUtils::PatchNotesPackage());
    } else {
        QCOMPARE(after, before);
    }
}

void TestFwPackagesManager::unchangedLoadEmitsNothing()
{
    plugLoaded(m_devices->make("Kestrel", kestrel()));
    QSignalSpy changed(m_manager.get(), &FwPackagesManager::infoChanged);
    const auto again = m_manager->loadFwPackageInfo("Kestrel");
    QVERIFY(finishes(again));
    QCOMPARE(again.result().patchNotes.version, QStringLiteral("1.13.0"));
    QCOMPARE(changed.count(), 0);

    // Only the notes differ: that is a change.
    m_server->offer("Kestrel", kestrelIndex(), notes("1.13.1"));
    const auto notesChanged = m_manager->loadFwPackageInfo("Kestrel");
    QVERIFY(finishes(notesChanged));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_manager->cachedFwPackageInfo("Kestrel")->patchNotes.version, QStringLiteral("1.13.1"));
}

void TestFwPackagesManager::middleProductFailing()
{
    plugThreeProductsThenBreakBeta();
    QSignalSpy changed(m_manager.get(), &FwPackagesManager::infoChanged);
    LogCapture quiet("common.network");
    const auto all = m_manager->loadFwPackagesInfo({"Alpha", "Beta", "Gamma"});
    QVERIFY(finishes(all));
    QCOMPARE(outcome(all), QStringLiteral("NetworkError ContentNotFoundError"));
    QStringList stored;
    for (const QList<QVariant> &signal : changed)
        stored.append(signal.at(0).toString());
    stored.sort();
    QCOMPARE(stored, (QStringList {"Alpha", "Gamma"}));
    QCOMPARE(m_manager->cachedFwPackageInfo("Beta")->mcuFwVersion(McuType::Main, CommonUtils::applicationVersion()),
             QVersionNumber(1, 13, 0));
}

void TestFwPackagesManager::loadsOfLists()
{
    const auto none = m_manager->loadFwPackagesInfo({});
    QVERIFY(none.isFinished());
    QCOMPARE(none.result(), QList<FwPackageInfo>());
    QVERIFY(m_server->https.requests().isEmpty());

    const auto twice = m_manager->loadFwPackagesInfo({"Kestrel", "Kestrel"});
    QVERIFY(finishes(twice));
    QCOMPARE(twice.result().size(), 2);
    QCOMPARE(twice.result().at(0), twice.result().at(1));
    QCOMPARE(m_server->count("Kestrel", "index.json"), 2);
}

void TestFwPackagesManager::storeWithoutRecord()
{
    // Nobody carries the product: the information comes back, nothing is kept.
    QSignalSpy changed(m_manager.get(), &FwPackagesManager::infoChanged);
    const auto future = m_manager->loadFwPackageInfo("Kestrel");
    QVERIFY(finishes(future));
    QCOMPARE(outcome(future), QStringLiteral("value"));
    QCOMPARE(future.result().devices.size(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_manager->cachedFwPackageInfo("Kestrel"), std::nullopt);
}

void TestFwPackagesManager::refusedInputs_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("requests"); // that reach the test server
    QTest::newRow("an http base") << "http base" << "NetworkError" << 0;
    QTest::newRow("an untrusted certificate") << "untrusted" << "NetworkError SslHandshakeFailedError" << 0;
    QTest::newRow("a redirect to http") << "redirect" << "NetworkError InsecureRedirectError" << 1;
    QTest::newRow("a Content-Length over the cap") << "too long" << "NetworkError UnknownContentError" << 1;
    QTest::newRow("an endless body") << "endless" << "NetworkError UnknownContentError" << 1;
    QTest::newRow("the source ../x") << "../x" << "FwPackageParsingError" << 1;
    QTest::newRow("the source a/b") << "a/b" << "FwPackageParsingError" << 1;
}

void TestFwPackagesManager::refusedInputs()
{
    QFETCH(QString, input);
    QFETCH(QString, error);
    QFETCH(int, requests);
    HttpsTestServer untrusted(HttpsTestServer::Trust::Untrusted);
    const QByteArray path = Server::path("Kestrel", "index.json");
    std::optional<RefusingProxy> proxy;
    if (input == u"http base") {
        QUrl base = m_server->https.url("/fw");
        base.setScheme("http");
        CommonUtils::writeSetting("FwUpdate/serverUrl", base.toString());
        // The built-in server is asked instead: of the proxy, never of the
        // machine's name server, whose answers can take as long as they like.
        proxy.emplace();
    } else if (input == u"untrusted") {
        CommonUtils::writeSetting("FwUpdate/serverUrl", untrusted.url("/fw").toString());
        untrusted.route(path, HttpsTestServer::ok(kestrelIndex()));
    } else if (input == u"redirect") {
        QUrl target = m_server->https.url("/elsewhere/index.json");
        target.setScheme("http");
        m_server->serve("Kestrel", "index.json", HttpsTestServer::redirect(target.toEncoded()));
    } else if (input == u"too long") {
        m_server->serve("Kestrel", "index.json", HttpsTestServer::ok(QByteArray(FwUpdateUtils::MaxDocumentSize + 1, ' ')));
    } else if (input == u"endless") {
        m_server->serve("Kestrel", "index.json", HttpsTestServer::endless());
    } else {
        m_server->serve("Kestrel", "index.json",
                        HttpsTestServer::ok(index({File {McuType::Main, "1.13.0", input, integrityOf(MainImage)}})));
    }
    const int before = int(m_server->https.requests().size());

    // Subscribed, so that anything stored would show.
    LogCapture log({"common.network", "fw_upd.config"});
    QSignalSpy changed(m_manager.get(), &FwPackagesManager::infoChanged);
    m_devices->plug(m_devices->make("Kestrel", kestrel()));
    const auto future = m_manager->loadFwPackageInfo("Kestrel");
    QVERIFY(finishes(future));
    QVERIFY2(outcome(future).startsWith(error), qPrintable(outcome(future)));
    // The subscription's own first load ends the same way: its request, and
    // a network failure's warning, are waited for.
    const bool network = error.startsWith(QStringLiteral("NetworkError"));
    QVERIFY2(TestSupport::waitUntil([&] {
                 return int(m_server->https.requests().size()) - before >= 2 * requests
                        && (!network || log.messages().filter(QStringLiteral("index.json")).size() >= 2);
             }, 15000),
             qPrintable(log.lines().join('\n')));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_manager->cachedFwPackageInfo("Kestrel"), std::optional(FwPackageInfo()));
    QCOMPARE(int(m_server->https.requests().size()) - before, 2 * requests);
    if (input == u"http base") {
        QVERIFY(log.warnings().join('\n').contains("is not an https address with a host; using the built-in one"));
        // Asked of the built-in server, over https (however many tunnels the
        // two loads took).
        const QStringList tunnels = proxy->tunnels();
        QVERIFY2(!tunnels.isEmpty() && tunnels.count("updates.norvane.invalid:443") == tunnels.size(),
                 qPrintable(tunnels.join(u' ')));
        QVERIFY2(log.warnings().join('\n').contains("https://updates.norvane.invalid/fw/Kestrel/index.json"),
                 qPrintable(log.warnings().join('\n')));
    }
    if (error.endsWith("UnknownContentError"))
        QVERIFY(log.warnings().join('\n').contains(QStringLiteral("refused: more than %1 bytes").arg(FwUpdateUtils::MaxDocumentSize)));
    CommonUtils::writeSetting("FwUpdate/serverUrl", m_server->https.url("/fw").toString());
}

void TestFwPackagesManager::digest_data()
{
    QTest::addColumn<QByteArray>("integrity");
    QTest::addColumn<QString>("expected");
    const QByteArray right = integrityOf(MainImage);
    QByteArray broken = right;
    broken.insert(20, "\n");
    broken.insert(60, "\r\n ");
    QTest::newRow("right") << right << "value";
    // The reader refuses an empty text; this one decodes to nothing.
    QTest::newRow("empty") << QByteArray("@@@@") << "FwPackageValidationError";
    QTest::newRow("hex") << QCryptographicHash::hash(MainImage, QCryptographicHash::Sha512).toHex()
                         << "FwPackageValidationError";
    QTest::newRow("Base64 with line breaks") << broken << "value";
    QTest::newRow("of another file") << integrityOf(DockImage) << "FwPackageValidationError";
}

void TestFwPackagesManager::digest()
{
    QFETCH(QByteArray, integrity);
    QFETCH(QString, expected);
    const QByteArray document = index({File {McuType::Main, "1.13.0", "main.bin", integrity}});
    m_server->offer("Kestrel", document, notes("1"));
    m_server->serve("Kestrel", "main.bin", HttpsTestServer::ok(MainImage));
    plugLoaded(m_devices->make("Kestrel", kestrel()));
    LogCapture log("fw_upd.package_manager");
    const auto files = m_manager->loadFwPackages("Kestrel", {McuType::Main});
    QVERIFY(finishes(files));
    QCOMPARE(outcome(files), expected);
    if (expected == u"value") {
        QCOMPARE(files.result(), (FwPackagesManager::Packages {{PackageDescriptor {"Kestrel", McuType::Main}, MainImage}}));
        QVERIFY(log.warnings().isEmpty());
    } else {
        QCOMPARE(log.warnings(), QStringList {"fw_upd.package_manager: Validation failed for main.bin"});
    }
}

void TestFwPackagesManager::downloadsSideBySide()
{
    plugLoaded(m_devices->make("Kestrel", kestrel()));
    m_server->serve("Kestrel", "main.bin", HttpsTestServer::held(HttpsTestServer::ok(MainImage)));
    m_server->serve("Kestrel", "dock.bin", HttpsTestServer::held(HttpsTestServer::ok(DockImage)));
    const auto files = m_manager->loadFwPackages(QHash<QString, QList<McuType>> {
        {"Kestrel", {McuType::Main, McuType::MediaModule, McuType::Main}}});
    // Both asked for before either is answered; the Main file twice.
    QVERIFY(TestSupport::waitUntil([&] { return m_server->count("Kestrel", "main.bin") == 2
                                                && m_server->count("Kestrel", "dock.bin") == 1; }, 15000));
    QVERIFY(!files.isFinished());
    m_server->https.release(Server::path("Kestrel", "main.bin"));
    m_server->https.release(Server::path("Kestrel", "dock.bin"));
    QVERIFY(finishes(files));
    QCOMPARE(files.result(), (FwPackagesManager::Packages {{PackageDescriptor {"Kestrel", McuType::Main}, MainImage},
                                                          {PackageDescriptor {"Kestrel", McuType::MediaModule}, DockImage}}));
}

// An image that keeps coming, however slowly, is no document with a bound
// on its whole time: it comes whole.
void TestFwPackagesManager::drippingImageComesWhole()
{
    const QByteArray image("kestrel main 1.13.0");
    m_server->offer("Kestrel", index({File {McuType::Main, "1.13.0", "main.bin", integrityOf(image)}}), notes("1"));
    m_server->serve("Kestrel", "main.bin", HttpsTestServer::dripping(image, 100ms));
    plugLoaded(m_devices->make("Kestrel", kestrel()));
    const DocumentTimeout whole(300ms);
    const auto files = m_manager->loadFwPackages("Kestrel", {McuType::Main});
    QVERIFY(finishes(files));
    QCOMPARE(outcome(files), QStringLiteral("value"));
    QCOMPARE(files.result(), (FwPackagesManager::Packages {{PackageDescriptor {"Kestrel", McuType::Main}, image}}));
}

void TestFwPackagesManager::networkAndDigestFailureTogether()
{
    plugLoaded(m_devices->make("Kestrel", kestrel()));
    m_server->serve("Kestrel", "main.bin", HttpsTestServer::ok(MainImage));
    m_server->serve("Kestrel", "dock.bin", HttpsTestServer::status(404));
    m_server->serve("Kestrel", "numpad.bin", HttpsTestServer::held(HttpsTestServer::ok(DockImage)));
    LogCapture log({"fw_upd.package_manager", "common.network"});
    const auto files = m_manager->loadFwPackages("Kestrel", {McuType::Main, McuType::MediaModule, McuType::NumpadModule});
    QVERIFY(log.waitFor(QStringLiteral("common.network: %1 - Error transferring %1 - server replied: Not Found")
                            .arg(m_server->https.url("/fw/Kestrel/dock.bin").toString()),
                        15000));
    QVERIFY(TestSupport::waitUntil([&] { return m_server->https.isHeld(Server::path("Kestrel", "numpad.bin")); }));
    // The failed file does not end the request before the others have.
    TestSupport::spin(100);
    QVERIFY(!files.isFinished());
    m_server->https.release(Server::path("Kestrel", "numpad.bin"));
    QVERIFY(finishes(files));
    QCOMPARE(outcome(files), QStringLiteral("NetworkError ContentNotFoundError"));
    QVERIFY(log.warnings().contains("fw_upd.package_manager: Validation failed for numpad.bin"));
}

void TestFwPackagesManager::requestsWithoutFiles()
{
    const auto nothing = m_manager->loadFwPackages(QHash<QString, QList<McuType>> {});
    QVERIFY(finishes(nothing));
    QCOMPARE(nothing.result(), FwPackagesManager::Packages());
    const auto unknown = m_manager->loadFwPackages("Kestrel", {});
    QCOMPARE(outcome(unknown), QStringLiteral("FwPackageValidationError"));

    plugLoaded(m_devices->make("Kestrel", kestrel()));
    const int before = int(m_server->https.requests().size());
    const auto empty = m_manager->loadFwPackages("Kestrel", {});
    QVERIFY(finishes(empty));
    QCOMPARE(empty.result(), FwPackagesManager::Packages());
    // One product without information fails the request, after the others were fetched.
    m_server->serve("Kestrel", "main.bin", HttpsTestServer::ok(MainImage));
    const auto mixed = m_manager->loadFwPackages(QHash<QString, QList<McuType>> {{"Kestrel", {McuType::Main}}, {"Merlin", {}}});
    QVERIFY(finishes(mixed));
    QCOMPARE(outcome(mixed), QStringLiteral("FwPackageValidationError"));
    QCOMPARE(int(m_server->https.requests().size()) - before, 1);
}

void TestFwPackagesManager::mcuMissingFromChangedCache()
{
    m_server->offer("Kestrel", index({file(McuType::Main, "1.13.0", "main.bin", MainImage)}), notes("1"));
    plugLoaded(m_devices->make("Kestrel", kestrel()));
    m_server->serve("Kestrel", "main.bin", HttpsTestServer::ok(MainImage));
    LogCapture log("fw_upd.package_manager");
    const auto files = m_manager->loadFwPackages("Kestrel", {McuType::Main, McuType::NumpadModule});
    QVERIFY(finishes(files));
    QCOMPARE(outcome(files), QStringLiteral("FwPackageValidationError"));
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY(log.warnings().first().startsWith("fw_upd.package_manager: Cannot find"));
}

void TestFwPackagesManager::subscriptionsOfOneProduct()
{
    LogCapture log({"fw_upd.package_manager"}, true);
    auto first = m_devices->make("Kestrel", kestrel());
    auto second = m_devices->make("Kestrel", kestrel());
    const DeviceControllerPtr firstController = plugLoaded(first);
    const DeviceControllerPtr secondController = m_devices->plug(second);
    QCOMPARE(log.count("Add subscription"), 1);
    QCOMPARE(log.count("Update subscriptions"), 2);
    QCOMPARE(m_server->count("Kestrel", "index.json"), 1);

    m_devices->unplug(first);
    QVERIFY(m_manager->cachedFwPackageInfo("Kestrel"));
    QCOMPARE(log.count("All"), 0);
    m_devices->unplug(second);
    QCOMPARE(m_manager->cachedFwPackageInfo("Kestrel"), std::nullopt);
    QCOMPARE(log.messages(QtDebugMsg).filter("subscriptions removed"), QStringList {"All \"Kestrel\" subscriptions removed"});
}

void TestFwPackagesManager::subscriptionsFollowVersionChanges()
{
    m_server->offer("Numpad", index({file(McuType::Main, "3.0.0", "n.bin", NumpadImage)}), notes("1"));
    m_server->offer("Dock", index({file(McuType::Main, "2.0.0", "d.bin", DockImage)}), notes("1"));
    auto device = m_devices->make("Kestrel", kestrel());
    plugLoaded(device);
    QVERIFY(!m_manager->cachedFwPackageInfo("Numpad"));
    QSignalSpy changed(m_manager.get(), &FwPackagesManager::infoChanged);
    device.fwUpdate->report({kestrel().first(), kestrel("Numpad").first(), kestrel("Dock").first()}, true);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 15000);
    QCOMPARE(m_server->count("Kestrel", "index.json"), 1);
    QCOMPARE(m_server->count("Numpad", "index.json"), 1);
    QCOMPARE(m_server->count("Dock", "index.json"), 1);

    // A product no longer reported keeps its record until the device goes.
    device.fwUpdate->report(kestrel(), true);
    QVERIFY(m_manager->cachedFwPackageInfo("Dock"));
    m_devices->unplug(device);
    QVERIFY(m_manager->cachedFwPackageInfo("Dock"));
    QVERIFY(!m_manager->cachedFwPackageInfo("Kestrel"));
}

void TestFwPackagesManager::devicesWithoutProducts()
{
    LogCapture log({"fw_upd.package_manager"}, true);
    auto none = m_devices->make("Plain", std::nullopt);
    m_devices->plug(none);
    m_devices->unplug(none);
    QVERIFY(log.lines().isEmpty());

    auto empty = m_devices->make("Empty", QList<ProductFwVersions> {});
    m_devices->plug(empty);
    m_devices->unplug(empty);
    QCOMPARE(log.count("Update subscriptions QList()"), 1);
    QCOMPARE(log.count("Remove subscriptions QList()"), 1);
    QCOMPARE(log.count("Add subscription"), 0);
    QVERIFY(m_server->https.requests().isEmpty());

    // A device in the list before the manager is not visited.
    auto early = m_devices->make("Kestrel", kestrel());
    m_manager.reset();
    m_devices->plug(early);
    m_manager = std::make_unique<FwPackagesManager>(&m_devices->list());
    QCOMPARE(m_manager->cachedFwPackageInfo("Kestrel"), std::nullopt);
}

void TestFwPackagesManager::productListedTwice()
{
    auto device = m_devices->make("Kestrel", QList<ProductFwVersions> {kestrel().first(), kestrel().first()});
    plugLoaded(device);
    QCOMPARE(m_server->count("Kestrel", "index.json"), 1);
    // The second name finds its record gone: skipped.
    m_devices->unplug(device);
    QCOMPARE(m_manager->cachedFwPackageInfo("Kestrel"), std::nullopt);
}

void TestFwPackagesManager::checkInterval_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("ms");
    QTest::newRow("unset") << QVariant() << 10080 << 604800000;
    QTest::newRow("60") << QVariant(60) << 60 << 3600000;
    QTest::newRow("text 90") << QVariant("90") << 90 << 5400000;
    QTest::newRow("0") << QVariant(0) << 10080 << 604800000;
    QTest::newRow("-5") << QVariant(-5) << 10080 << 604800000;
    QTest::newRow("text") << QVariant("weekly") << 10080 << 604800000;
    QTest::newRow("a billion minutes") << QVariant(1000000000) << 1000000000 << INT_MAX;
}

void TestFwPackagesManager::checkInterval()
{
    QFETCH(QVariant, setting);
    QFETCH(int, minutes);
    QFETCH(int, ms);
    CommonUtils::writeSetting("FwUpdate/checkIntervalMinutes", setting);
    LogCapture quiet("fw_upd.config");
    QCOMPARE(FwUpdateUtils::fwCheckInterval().count(), minutes);
    QCOMPARE(FwUpdateUtils::fwCheckIntervalMs(), ms);
}

void TestFwPackagesManager::fileUrls_data()
{
    QTest::addColumn<QVariant>("base");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("url"); // empty: none
    QTest::addColumn<bool>("warned");
    const QString builtIn = "https://updates.norvane.invalid/fw/Kestrel/index.json";
    QTest::newRow("built in") << QVariant() << "Kestrel" << builtIn << false;
    QTest::newRow("configured") << QVariant("https://mirror.example:8443/updates") << "Kestrel"
                                << "https://mirror.example:8443/updates/Kestrel/index.json" << false;
    QTest::newRow("a product name encoded") << QVariant() << "Kestrel Pro/2"
                                            << "https://updates.norvane.invalid/fw/Kestrel%20Pro%2F2/index.json" << false;
    QTest::newRow("http: the built-in one") << QVariant("http://mirror.example/fw") << "Kestrel" << builtIn << true;
    QTest::newRow("no host: the built-in one") << QVariant("https:///fw") << "Kestrel" << builtIn << true;
    QTest::newRow("climbing out") << QVariant() << ".." << "" << true;
}

void TestFwPackagesManager::fileUrls()
{
    QFETCH(QVariant, base);
    QFETCH(QString, product);
    QFETCH(QString, url);
    QFETCH(bool, warned);
    CommonUtils::writeSetting("FwUpdate/serverUrl", base);
    LogCapture log("fw_upd.config");
    const std::optional<QUrl> made = FwUpdateUtils::fwFileUrl(product, "index.json");
    QCOMPARE(made ? made->toString(QUrl::FullyEncoded) : QString(), url);
    QCOMPARE(!log.warnings().isEmpty(), warned);
}

void TestFwPackagesManager::checkForUpdates()
{
    const auto idle = m_manager->checkForUpdates();
    QVERIFY(idle.isFinished());
    QCOMPARE(outcome(idle), QStringLiteral("value"));
    QVERIFY(m_server->https.requests().isEmpty());

    plugThreeProductsThenBreakBeta();
    const int before = int(m_server->https.requests().size());
    LogCapture log({"future_utils.tasks_sequence", "common.network"});
    const auto check = m_manager->checkForUpdates();
    QVERIFY(finishes(check));
    QCOMPARE(outcome(check), QStringLiteral("NetworkError ContentNotFoundError"));
    QVERIFY(log.warnings().join('\n').contains("Process \"Check Beta\" for \"Check for FW updates\" failed:"));
    // The steps ran one after another up to Beta; those before it are fresh, those after it untouched.
    QStringList indexes = m_server->https.requests().mid(before).filter("index.json");
    QVERIFY(indexes.last().contains("Beta"));
    for (const char *name : {"Alpha", "Gamma"}) {
        const bool ran = indexes.contains(QStringLiteral("/fw/%1/index.json").arg(name));
        const auto main = m_manager->cachedFwPackageInfo(name)->mcuFwVersion(McuType::Main, CommonUtils::applicationVersion());
        QCOMPARE(main, ran ? QVersionNumber(1, 14, 0) : QVersionNumber(1, 13, 0));
    }
}

void TestFwPackagesManager::cachedQueries()
{
    m_server->serve("Kestrel", "index.json", HttpsTestServer::held(HttpsTestServer::ok(kestrelIndex())));
    m_devices->plug(m_devices->make("Kestrel", kestrel()));
    // Subscribed, first load pending: an empty information.
    QCOMPARE(m_manager->cachedFwPackageInfo("Kestrel"), std::optional(FwPackageInfo()));
    QCOMPARE(m_manager->cachedFwPackageInfo("Merlin"), std::nullopt);
    const ProductFwVersions merlin = versions("Merlin", {{McuType::Main, QVersionNumber(1)}});
    QCOMPARE(m_manager->cachedMcuUpdateInfo(merlin), std::nullopt);
    QCOMPARE(m_manager->cachedMcuUpdateInfo(versions("Merlin", {})), std::optional(QList<McuUpdateInfo>()));
    const auto pending = m_manager->cachedMcuUpdateInfo(QList<ProductFwVersions> {merlin, kestrel().first()});
    QCOMPARE(pending->size(), 1);
    QCOMPARE(pending->first().available, std::nullopt);

    QTRY_VERIFY_WITH_TIMEOUT(m_server->https.isHeld(Server::path("Kestrel", "index.json")), 15000);
    QSignalSpy changed(m_manager.get(), &FwPackagesManager::infoChanged);
    m_server->https.release(Server::path("Kestrel", "index.json"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 15000);
    const auto loaded = m_manager->cachedMcuUpdateInfo(QList<ProductFwVersions> {merlin, kestrel().first()});
    QCOMPARE(loaded, std::optional(QList<McuUpdateInfo> {McuUpdateInfo {"Kestrel", DeviceType::Keyboard, McuType::Main,
                                                                        QVersionNumber(1, 12, 0), QVersionNumber(1, 13, 0)}}));
}

void TestFwPackagesManager::updateInformation()
{
    // Nothing to look up.
    const auto none = m_manager->getMcuUpdateInfo(QList<ProductFwVersions> {versions("Kestrel", {})});
    QVERIFY(none.isFinished());
    QCOMPARE(none.result(), QList<McuUpdateInfo>());

    // Subscribed, first load still pending: no available version, at once.
    m_server->serve("Kestrel", "index.json", HttpsTestServer::held(HttpsTestServer::ok(kestrelIndex())));
    const QHash<McuType, QVersionNumber> three {{McuType::Main, QVersionNumber(1, 12, 0)},
                                                {McuType::MediaModule, QVersionNumber(2, 1, 0)},
                                                {McuType::NumpadModule, QVersionNumber(3, 0)}};
    QSignalSpy changed(m_manager.get(), &FwPackagesManager::infoChanged);
    m_devices->plug(m_devices->make("Kestrel", QList<ProductFwVersions> {versions("Kestrel", three)}));
    const auto pending = m_manager->getMcuUpdateInfo(QList<ProductFwVersions> {versions("Kestrel", three)});
    QVERIFY(pending.isFinished());
    QCOMPARE(pending.result().size(), 3);
    QVERIFY(!FwUpdateUtils::isNewVersionAvailable(pending.result()));
    QTRY_VERIFY_WITH_TIMEOUT(m_server->https.isHeld(Server::path("Kestrel", "index.json")), 15000);
    m_server->https.release(Server::path("Kestrel", "index.json"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 15000);

    // Loaded: finished on return, product by product in list order.
    m_server->offer("Merlin", index({file(McuType::Main, "1.0.0", "m.bin", MainImage)}), notes("1"));
    const int before = int(m_server->https.requests().size());
    const auto mixed = m_manager->getMcuUpdateInfo(
        QList<ProductFwVersions> {versions("Kestrel", three), versions("Merlin", {{McuType::Main, QVersionNumber(1, 0, 0)},
                                                                                   {McuType::NumpadModule, QVersionNumber(1)}})});
    QVERIFY(finishes(mixed));
    const QList<McuUpdateInfo> infos = mixed.result();
    QCOMPARE(infos.size(), 5);
    QHash<McuType, std::optional<QVersionNumber>> kestrelAvailable;
    for (int i = 0; i < 3; ++i)
        kestrelAvailable.insert(infos.at(i).mcuType, infos.at(i).available);
    QCOMPARE(kestrelAvailable.value(McuType::Main), QVersionNumber(1, 13, 0));
    QCOMPARE(kestrelAvailable.value(McuType::MediaModule), QVersionNumber(2, 1, 0));
    QCOMPARE(kestrelAvailable.value(McuType::NumpadModule), QVersionNumber(3, 0, 1));
    for (int i = 3; i < 5; ++i) {
        QCOMPARE(infos.at(i).productName, QStringLiteral("Merlin"));
        QCOMPARE(infos.at(i).available, infos.at(i).mcuType == McuType::Main ? std::optional(QVersionNumber(1, 0, 0)) : std::nullopt);
    }
    QVERIFY(FwUpdateUtils::isNewVersionAvailable(infos));
    // Merlin has no subscription: a load per MCU; Kestrel came from the cache.
    QCOMPARE(m_server->https.requests().mid(before).filter("index.json"),
             (QStringList {"/fw/Merlin/index.json", "/fw/Merlin/index.json"}));

    // A failed load for a product without subscription fails the whole.
    LogCapture quiet("common.network");
    const auto failed = m_manager->getMcuUpdateInfo(versions("Falcon", {{McuType::Main, QVersionNumber(1)}}));
    QVERIFY(finishes(failed));
    QCOMPARE(outcome(failed), QStringLiteral("NetworkError ContentNotFoundError"));
}

QTEST_GUILESS_MAIN(TestFwPackagesManager)
#include "tst_fwpackagesmanager.moc"
