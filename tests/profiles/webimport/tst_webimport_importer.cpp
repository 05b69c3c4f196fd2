// The importer on shipped models: a web profile file becomes a new profile
// on the pool, handed to the caller's thread, with each section's values on
// the model's subproperties and its pictures in the stores; a refused file
// leaves no profile and no stored picture.

#include "profiles/webimport/WebProfileImporter.h"

#include "common/FolderListing.h"
#include "common/TestWait.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/webimport/WebPictures.h"

#include "devices/manifest/ManifestStorage.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"
#include "profiles/properties/bindings/KeyBindingsSubproperty.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/dpi/MouseDpiPropertyFactory.h"
#include "profiles/properties/dpi/MouseDpiSubproperty.h"
#include "profiles/properties/lighting/GeneralLightingSubproperty.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/lighting/LightingsPropertyFactory.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockPropertyFactory.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"
#include "profiles/properties/numpad/NumpadSubproperty.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/StagedPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>

#include <sys/stat.h>

using namespace std::chrono_literals;
using K = DeviceKey::Id;

namespace {

const QString kKestrel = QStringLiteral("vid=0x1f6b&pid=0x0210");
const QString kFalconArc = QStringLiteral("vid=0x1f6b&pid=0x0005");

QString pngUrl(QColor color)
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return u"data:image/png;base64,"_qs + QString::fromLatin1(bytes.toBase64());
}

const char *kKestrelEntry = R"({
    "lighting":{"TOP":{"enabled":true,"mode":1,"data":{"General":{"effect":"ColorWave","colorMode":1,
        "colorData":{"index":1,"data":{"first":{"r":10,"g":20,"b":30},"second":{"r":200,"g":100,"b":0}}},
        "direction":3,"speed":40,"brightness":70}}}},
    "keyBindings":{"enabled":false,"data":{"0":[{"type":12,"key":51,"data":{}},{"type":1,"key":68,"data":{"key":4,"modifiers":[1]}},
        {"type":10,"key":1,"data":{}}],"1":[{"type":2,"key":51,"data":{"action":7}}]}},
    "mediaDock":{"menuColor":{"r":1,"g":2,"b":3},"screenTurnOffEnabled":false,"screenTurnOffTimeout":241,
        "screensaverEnabled":true,"screensaverMode":1,"screensaverTimeout":45,"screensaverClockMode":1}})";

const char *kFalconEntry = R"({
    "lighting":{"TOP":{"enabled":false,"mode":1,"data":{"General":{"effect":"Static","colorMode":0,
        "colorData":{"index":0,"data":{"r":0,"g":0,"b":255}},"direction":0,"speed":0,"brightness":100}}}},
    "keyBindings":{"enabled":true,"data":{"0":[],"1":[]}},
    "miceDPI":[{"enabled":true,"value":800},{"enabled":false,"value":1650},{"enabled":true,"value":30000}]})";

} // namespace

class TestWebImportImporter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    DeviceManifest::ManifestStorage m_manifests {QStringLiteral(TAVRIN_SHIPPED_MANIFESTS)};
    Profiles::ProfilePropertyFactoriesProviderPtr m_provider;
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> m_mediaDock;
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> m_numpad;
    std::shared_ptr<WebProfiles::WebProfileImporter> m_importer;

    QString write(const QByteArray &bytes)
    {
        static int count = 0;
        const QString path = m_dir.filePath(QStringLiteral("p%1.webtvprofile").arg(++count));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the document");
        return path;
    }

    QByteArray document(const QString &settings, const QString &top)
    {
        return QStringLiteral(R"({"version":1,"profiles":[{"name":"From the web","deviceSettings":{%1}}]%2})")
                .arg(settings, top.isEmpty() ? QString() : u","_qs + top)
                .toUtf8();
    }

    // A picture never stored before, so that storing it shows.
    static QString freshPicture()
    {
        return pngUrl(QColor::fromRgb(QRandomGenerator::global()->generate() | 0xFF000000));
    }

    // Pictures never stored before; the numpad one is used for two keys.
    static QString pictures(const QString &numpadKey = QStringLiteral("94"))
    {
        return QStringLiteral(R"("mediaDockCurrentImage":"%1","numpadImageBindings":[{"key":87,"icon":"%2"},{"key":%3,"icon":"%2"}])")
                .arg(freshPicture(), freshPicture(), numpadKey);
    }

    // The profile, its pictures put in the stores as an import that is
    // taken puts them.
    Profiles::ProfilePtr import(const QString &path)
    {
        const auto pictures = std::make_shared<AssetsStorage::StagedPictures>();
        QFuture<Profiles::ProfilePtr> future = m_importer->importProfile(path, pictures);
        future.waitForFinished();
        if (!pictures->commit())
            qWarning("The imported pictures were not put in the stores");
        return future.result();
    }

    QString refusal(const QString &path)
    {
        QFuture<Profiles::ProfilePtr> future =
                m_importer->importProfile(path, std::make_shared<AssetsStorage::StagedPictures>());
        try {
            future.waitForFinished();
            (void)future.result();
        } catch (const Profiles::IoError &e) {
            return QString::fromLatin1(e.what());
        }
        return QStringLiteral("imported");
    }

    qsizetype storedCount() const { return m_mediaDock->assets().size() + m_numpad->assets().size(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_provider = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
        m_mediaDock = std::make_shared<AssetsStorage::MediaDockAssetsStorage>(m_dir.filePath(u"dock"_qs), nullptr);
        m_numpad = std::make_shared<AssetsStorage::NumpadAssetsStorage>(m_dir.filePath(u"numpad"_qs), nullptr);
        Profiles::LightingDataProvider::registerProviders(m_manifests);
        Profiles::KeyBindingDataProvider::registerProviders(m_manifests.manifests());
        m_provider->registerFactory(std::make_shared<Profiles::LightingsPropertyFactory>(nullptr));
        m_provider->registerFactory(std::make_shared<Profiles::KeyBindingsPropertyFactory>(nullptr));
        m_provider->registerFactory(std::make_shared<Profiles::MediaDockPropertyFactory>(nullptr, nullptr, m_mediaDock));
        m_provider->registerFactory(std::make_shared<Profiles::NumpadPropertyFactory>(nullptr));
        m_provider->registerFactory(std::make_shared<Profiles::MouseDpiPropertyFactory>(nullptr));
        m_importer = std::make_shared<WebProfiles::WebProfileImporter>(m_provider, m_manifests, m_mediaDock, m_numpad);
        QTRY_VERIFY(m_mediaDock->isReady() && m_numpad->isReady());
    }

    void unreadableFileFails_data()
    {
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("refused"); // %1: the path
        const QString unopened = u"Open file %1 failed"_qs;
        QTest::newRow("nothing") << "nothing" << unopened;
        QTest::newRow("a FIFO") << "fifo" << unopened;
        QTest::newRow("a folder") << "folder" << unopened;
        QTest::newRow("a sparse 2 GB file")
                << "sparse" << u"Document of 2147483648 bytes is larger than 33554432 bytes"_qs;
    }

    void unreadableFileFails()
    {
        QFETCH(QString, put);
        QFETCH(QString, refused);
        const QTemporaryDir folder;
        const QString path = folder.filePath(u"picked.webtvprofile"_qs);
        if (put == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (put == u"folder")
            QVERIFY(QDir().mkdir(path));
        else if (put == u"sparse") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
        }
        if (put != u"sparse")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Cannot open "_qs));
        QCOMPARE(refusal(path), refused.contains(u"%1"_qs) ? refused.arg(path) : refused);
    }

    void unknownModelsGiveAnEmptyProfileOnTheCallersThread()
    {
        const Profiles::ProfilePtr profile =
                import(write(document(uR"("vid=0x1F6B&pid=0x210":{},"vid=0x1f6b&pid=0x9999":{})"_qs, {})));
        QCOMPARE(profile->name(), QStringLiteral("From the web"));
        QVERIFY(profile->properties().isEmpty());
        QVERIFY(!profile->id().isNull());
        QCOMPARE(profile->thread(), QThread::currentThread());
        QVERIFY(!profile->parent());
    }

    // The web configurator's name keeps no control character, as a typed
    // one does.
    void nameKeepsNoControl()
    {
        QByteArray named = document({}, {});
        named.replace("From the web", R"(From\u2028 the\u202E web\u2066\u0000)");
        QCOMPARE(import(write(named))->name(), QStringLiteral("From the web"));
    }

    void lightingAndKeyBindings()
    {
        namespace L = Profiles::Lightings;
        namespace B = DeviceProtocol::Bindings;
        const Profiles::ProfilePtr profile =
                import(write(document(u"\""_qs + kKestrel + u"\":"_qs + QLatin1String(kKestrelEntry), pictures())));
        const DeviceManifest::Manifest manifest = *m_manifests.manifest({0x1f6b, 0x0210});
        const auto lighting = profile->subproperty<Profiles::LightingsProperty>(manifest);
        QVERIFY(lighting->isEnabled());
        QCOMPARE(lighting->mode(), L::LightingMode::General);
        const auto general = lighting->generalLighting();
        QCOMPARE(general->effect(), L::Effect::ColorWave);
        QCOMPARE(general->colorMode(), L::ColorMode::DualColor);
        QCOMPARE(general->colorData(), L::ColorData(L::DualColor {QColor(10, 20, 30), QColor(200, 100, 0)}));
        QCOMPARE(general->direction(), L::Direction::Right);
        QCOMPARE(general->speed(), 40);
        QCOMPARE(general->brightness(), 70);
        // Nested halves come over with the profile too.
        QCOMPARE(general->thread(), QThread::currentThread());

        const auto bindings = profile->subproperty<Profiles::KeyBindingsProperty>(manifest);
        QVERIFY(!bindings->isEnabled());
        const B::LayerBindings common {{K::Key_A, B::Binding {B::DisabledBinding {}}},
                                       {K::Key_B, B::Binding {B::StandardKeyBinding {K::Key_A, B::ModifiersFlag::LeftControl}}}};
        QCOMPARE(bindings->bindings(B::BindingLayer::Common), common);
        const B::LayerBindings fn {{K::Key_A, B::Binding {B::MediaBinding {B::MediaAction::PlayPause, {}}}}};
        QCOMPARE(bindings->bindings(B::BindingLayer::Fn1), fn);
    }

    void mediaDockAndNumpad()
    {
        const qsizetype before = storedCount();
        const Profiles::ProfilePtr profile =
                import(write(document(u"\""_qs + kKestrel + u"\":"_qs + QLatin1String(kKestrelEntry), pictures())));
        const DeviceManifest::Manifest manifest = *m_manifests.manifest({0x1f6b, 0x0210});
        const auto dock = profile->subproperty<Profiles::MediaDockProperty>(manifest);
        QCOMPARE(dock->menuColor(), QColor(1, 2, 3));
        QVERIFY(!dock->screenTurnOffEnabled());
        QCOMPARE(dock->screenTurnOffTimeout(), 60s); // 241 is out of range
        QVERIFY(dock->screensaverEnabled());
        QCOMPARE(dock->screensaverMode(), Profiles::MediaDock::ScreensaverMode::Clock);
        QCOMPARE(dock->screensaverTimeout(), 45s);
        QCOMPARE(dock->screensaverClockMode(), Profiles::MediaDock::ClockMode::Clock24h);
        QVERIFY(m_mediaDock->contains(dock->screensaverImage().source));
        QCOMPARE(dock->screensaverImage().cropRect, QRectF(0, 0, 1, 1));

        const auto numpad = profile->subproperty<Profiles::NumpadProperty>(manifest);
        const auto first = std::get<Profiles::Numpad::CustomImage>(numpad->image(K::Key_NumpadImage0).impl);
        const auto last = std::get<Profiles::Numpad::CustomImage>(numpad->image(K::Key_NumpadImage7).impl);
        QVERIFY(m_numpad->contains(first.source));
        // One picture used twice is stored once.
        QCOMPARE(last.source, first.source);
        QCOMPARE(storedCount(), before + 2);
        QCOMPARE(numpad->thread(), QThread::currentThread());
    }

    void mouseDpi()
    {
        const Profiles::ProfilePtr profile =
                import(write(document(u"\""_qs + kFalconArc + u"\":"_qs + QLatin1String(kFalconEntry), {})));
        const auto dpi = profile->subproperty<Profiles::MouseDpiProperty>(*m_manifests.manifest({0x1f6b, 0x0005}));
        const Profiles::MouseDpi::DpiConfig expected {{800, true, false}, {1650, false, false}, {30000, true, false}};
        QCOMPARE(dpi->dpiConfig(), expected);
    }

    void refusedDocumentsStoreNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString kestrel = u"\""_qs + kKestrel + u"\":"_qs + QLatin1String(kKestrelEntry);
        const QString falcon = u"\""_qs + kFalconArc + u"\":"_qs + QLatin1String(kFalconEntry);
        // The media-dock picture is read before the numpad fails.
        QTest::newRow("numpad key is no image key")
                << document(kestrel, pictures(u"51"_qs))
                << uR"(Cannot parse numpad image key from "51" at root.numpadImageBindings[1].key)"_qs;
        QTest::newRow("numpad key unknown to the model")
                << document(kestrel, pictures(u"500"_qs))
                << uR"(Cannot parse key of Kestrel from "500" at root.numpadImageBindings[1].key)"_qs;
        QTest::newRow("dpi below the range")
                << document(kestrel + u","_qs + QString(falcon).replace(u"\"value\":800"_qs, u"\"value\":50"_qs), pictures())
                << u"Cannot parse number in 100..30000 from \"50\" at root.profiles[0].deviceSettings."_qs + kFalconArc
                           + u".miceDPI[0].value"_qs;
        QTest::newRow("undecodable numpad picture")
                << document(kestrel, QString(pictures()).replace(u"{\"key\":87,\"icon\":\""_qs,
                                                                   u"{\"key\":87,\"icon\":\"data:image/png;base64,AAAA"_qs))
                << uR"(Cannot parse picture from "data:image/png;base64" at root.numpadImageBindings[0].icon)"_qs;
        QTest::newRow("no media-dock section") << document(QString(kestrel).replace(u"\"mediaDock\""_qs, u"\"dock\""_qs), pictures())
                                               << u"Cannot parse object root.profiles[0].deviceSettings."_qs + kKestrel
                                                          + u".mediaDock"_qs;
    }
    void refusedDocumentsStoreNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const qsizetype before = storedCount();
        QCOMPARE(refusal(write(bytes)), message);
        QCOMPARE(storedCount(), before);
    }

    void storeThatCannotTakePicturesFailsTheImport_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("gone") << false;
        // Its folder is read on the pool, but it becomes ready only on this
        // thread's event loop, which does not run during the import.
        QTest::newRow("still loading") << true;
    }
    void storeThatCannotTakePicturesFailsTheImport()
    {
        QFETCH(bool, present);
        const auto loading = present ? std::make_shared<AssetsStorage::MediaDockAssetsStorage>(
                                               m_dir.filePath(u"loading"_qs), nullptr)
                                     : nullptr;
        WebProfiles::WebProfileImporter importer(m_provider, m_manifests, loading, m_numpad);
        QFuture<Profiles::ProfilePtr> future = importer.importProfile(
                write(document(u"\""_qs + kKestrel + u"\":"_qs + QLatin1String(kKestrelEntry), pictures())),
                std::make_shared<AssetsStorage::StagedPictures>());
        try {
            future.waitForFinished();
            QFAIL("imported without a store to take the picture");
        } catch (const Profiles::IoError &e) {
            QCOMPARE(QString::fromLatin1(e.what()), u"Assets storage is not ready for root.mediaDockCurrentImage"_qs);
        }
        if (loading)
            QVERIFY(!loading->isReady());
    }

    void refusedFilesAreToldAndAddNothing_data()
    {
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("told");
        const auto row = [](const char *name, const char *put, const char *told) {
            QTest::newRow(name) << QString::fromLatin1(put)
                                << u"Unable to import profile settings: "_qs + QString::fromLatin1(told);
        };
        row("an empty file", "empty", "the file is empty.");
        row("a picture renamed", "picture", "the file is a picture, not a profile.");
        row("an exported profile renamed", "zip", "the file is not a profile of the web configurator.");
        row("a document of something else", "other", "the file is not a profile of the web configurator.");
        row("another version", "version", "the file is not a profile of the web configurator.");
        row("a numpad picture on another key", "value", "the file is damaged or cut off.");
        row("a store that takes no picture", "store", "the profile's pictures cannot be stored.");
        row("larger than any document", "sparse", "the file is too large to be a profile.");
        row("a FIFO", "fifo", "the file cannot be read.");
    }

    // Through the profile collection: a refused file is told by its reason,
    // and neither the profiles folder nor a picture store changes, a picture
    // they held already among them.
    void refusedFilesAreToldAndAddNothing()
    {
        QFETCH(QString, put);
        QFETCH(QString, told);
        const auto toasts = std::make_shared<ProfileFakes::RecordingToasts>();
        const auto io = std::make_shared<Profiles::ProfileIo>(m_provider, m_mediaDock, m_numpad);
        Profiles::ProfilesManager manager(m_provider, io, m_importer, toasts);
        manager.init();
        // Another profile's picture, which the document uses too; the dock's
        // picture is staged before the numpad's.
        const QString shared = pngUrl(QColor(9, 99, 199));
        QVERIFY(!m_numpad->importAsset(WebProfiles::Pictures::toPicture(shared, {}).webp).url.isEmpty());
        const QString kestrel = u"\""_qs + kKestrel + u"\":"_qs + QLatin1String(kKestrelEntry);
        const QString top = QStringLiteral(R"("mediaDockCurrentImage":"%1",)"
                                           R"("numpadImageBindings":[{"key":87,"icon":"%2"},{"key":88,"icon":"%3"}])")
                                    .arg(freshPicture(), shared, freshPicture());
        const QTemporaryDir folder;
        const QString path = folder.filePath(u"picked.webtvprofile"_qs);
        const auto writeFile = [&path](const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        const auto restore = qScopeGuard([this] {
            QFile::setPermissions(m_dir.filePath(u"numpad"_qs), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (put == u"empty") {
            QVERIFY(writeFile({}));
        } else if (put == u"picture") {
            QImage photo(40, 30, QImage::Format_RGB32);
            photo.fill(Qt::darkGreen);
            QVERIFY(photo.save(path, "jpeg"));
        } else if (put == u"zip") {
            Profiles::ProfileIo exporter(m_provider, m_mediaDock, m_numpad);
            exporter.exportProfile(*exporter.createProfile(), path).waitForFinished();
        } else if (put == u"other") {
            QVERIFY(writeFile(R"({"name":"Holiday","items":[1,2,3]})"));
        } else if (put == u"version") {
            QVERIFY(writeFile(document(kestrel, top).replace("\"version\":1", "\"version\":2")));
        } else if (put == u"value") {
            QVERIFY(writeFile(document(kestrel, top).replace("\"key\":88", "\"key\":51")));
        } else if (put == u"store") {
            QVERIFY(writeFile(document(kestrel, top)));
            // No save is made in a folder without a write permission, not even by root.
            QVERIFY(QFile::setPermissions(m_dir.filePath(u"numpad"_qs), QFile::ReadOwner | QFile::ExeOwner));
        } else if (put == u"sparse") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
        } else if (put == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        const QDir profiles(Profiles::ProfilesManager::storageDirPath());
        const auto held = [&] {
            return QList {TestSupport::folderFiles(profiles), TestSupport::folderFiles(QDir(m_dir.filePath(u"dock"_qs))),
                          TestSupport::folderFiles(QDir(m_dir.filePath(u"numpad"_qs)))};
        };
        QFuture<std::true_type> settled = manager.saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return settled.isFinished(); }));
        const auto before = held();
        const QList<QUrl> listed = m_mediaDock->assets() + m_numpad->assets();
        const qsizetype profilesBefore = manager.profiles().size();

        QSignalSpy added(&manager, &Profiles::ProfilesManager::profileImported);
        manager.importProfile(QUrl::fromLocalFile(path));
        QVERIFY(TestSupport::waitUntil([&] { return !toasts->toasts.isEmpty(); }, 20000));
        QCOMPARE(toasts->toasts, QList {ProfileFakes::errorToast(told)});
        QCOMPARE(added.count(), 0);
        QCOMPARE(manager.profiles().size(), profilesBefore);
        settled = manager.saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return settled.isFinished(); }));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(held(), before);
        QCOMPARE(m_mediaDock->assets() + m_numpad->assets(), listed);
    }

    void importsRunSideBySide()
    {
        const QString falcon = write(document(u"\""_qs + kFalconArc + u"\":"_qs + QLatin1String(kFalconEntry), {}));
        QList<QFuture<Profiles::ProfilePtr>> futures;
        for (int i = 0; i < 4; ++i)
            futures.append(m_importer->importProfile(falcon, std::make_shared<AssetsStorage::StagedPictures>()));
        QSet<Global::ProfileId> ids;
        for (QFuture<Profiles::ProfilePtr> &future : futures) {
            future.waitForFinished();
            ids.insert(future.result()->id());
        }
        QCOMPARE(ids.size(), 4);
    }
};

QTEST_MAIN(TestWebImportImporter)
#include "tst_webimport_importer.moc"
