// The media-dock settings in profile documents: golden documents read and
// written back unchanged, the older record's asset migration, values a
// setter would refuse, and documents that must fail.

#include "common/LogCapture.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockPropertyFactory.h"

#include "services/assets/ImageUtils.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/StagedPictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Profiles;
using namespace std::chrono_literals;

namespace {

QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file");
    return file.readAll();
}

DeviceManifest::Manifest manifest(const QString &modelName)
{
    DeviceManifest::Manifest result(DeviceManifest::UsbId{0x1F6B, 0x0101});
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceInfo> info;
    info.modelName = modelName;
    result.setConfig<DeviceManifest::FeatureId::DeviceInfo>(info);
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceLayout> layout;
    layout.modules.insert(DeviceProtocol::DeviceLayout::ModuleId::Media, {});
    result.setConfig<DeviceManifest::FeatureId::DeviceLayout>(layout);
    return result;
}

ProfilePropertyFactoriesProviderPtr makeProvider()
{
    auto provider = std::make_shared<ProfilePropertyFactoriesProvider>();
    provider->registerFactory(std::make_shared<MediaDockPropertyFactory>(nullptr, nullptr, nullptr));
    return provider;
}

// One record's "config" members, the rest of a one-model document around it.
QByteArray withConfig(const QByteArray &config)
{
    QByteArray text = golden(QStringLiteral("default.tvprofile"));
    const qsizetype start = text.indexOf("\"menuColor\"");
    const qsizetype end = text.indexOf("\"screensaverImage\"");
    return text.replace(start, end - start, config);
}

const QByteArray DefaultConfig = "\"menuColor\": \"#ffff2800\",\n"
                                 "\"screenTurnOffEnabled\": true,\n"
                                 "\"screenTurnOffTimeout\": {\n\"count\": 60\n},\n"
                                 "\"screensaverEnabled\": true,\n"
                                 "\"screensaverMode\": \"Image\",\n"
                                 "\"screensaverTimeout\": {\n\"count\": 30\n},\n"
                                 "\"screensaverClockMode\": \"Clock12h\",\n";

} // namespace

class TestMediaDockRecord : public QObject
{
    Q_OBJECT

    ProfilePropertyFactoriesProviderPtr provider = makeProvider();
    ProfileIo io{provider, nullptr, nullptr};

    ProfilePtr read(const QByteArray &document)
    {
        ProfilePtr profile = io.createProfile();
        return io.loadProfileFromBuffer(*profile, document) ? profile : nullptr;
    }

    std::shared_ptr<MediaDockSubproperty> sub(const ProfilePtr &profile, const QString &model = QStringLiteral("Kestrel"))
    {
        return profile->subproperty<MediaDockProperty>(manifest(model));
    }

private slots:
    void defaultRecordIsWrittenAsDocumented()
    {
        const ProfilePtr fresh = io.createProfile();
        fresh->setName(QStringLiteral("Dock"));
        QVERIFY(sub(fresh));
        QByteArray written = io.saveProfileToBuffer(*fresh);
        written.replace(fresh->id().toString().toUtf8(), "{3f0c9a52-7d1e-4b8a-9c63-1e2d4f5a6b70}");
        QCOMPARE(written, golden(QStringLiteral("default.tvprofile")));
        QVERIFY(written.contains(DefaultConfig));
        QVERIFY(written.contains("\"source\": \"qrc:/qt/qml/Nv/Style/assets/storage/media_dock/0.tvasset\""));
    }

    void recordsReadAndWriteBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("one model, defaults") << QStringLiteral("default.tvprofile");
        QTest::newRow("two models, every setting changed") << QStringLiteral("two-models.tvprofile");
    }

    void recordsReadAndWriteBack()
    {
        QFETCH(QString, file);
        const QByteArray document = golden(file);
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        QCOMPARE(io.saveProfileToBuffer(*profile), document);
    }

    void twoModelsRecord()
    {
        const QByteArray document = golden(QStringLiteral("two-models.tvprofile"));
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        // The versions come with the first object of each type only.
        QCOMPARE(document.count("\"cereal_class_version\": 1001"), 1);
        QCOMPARE(document.count("\"cereal_class_version\": 1000"), 4); // profile, property, config, image

        const auto merlin = sub(profile, QStringLiteral("Merlin"));
        QCOMPARE(merlin->menuColor(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(merlin->screenTurnOffEnabled(), false);
        QCOMPARE(merlin->screenTurnOffTimeout(), 120s);
        QCOMPARE(merlin->screensaverEnabled(), false);
        QCOMPARE(merlin->screensaverMode(), MediaDock::ScreensaverMode::Clock);
        QCOMPARE(merlin->screensaverTimeout(), 240s);
        QCOMPARE(merlin->screensaverClockMode(), MediaDock::ClockMode::Clock24h);
        QCOMPARE(merlin->screensaverImage().cropRect, QRectF(0.25, 0.125, 0.5, 0.75));
        QCOMPARE(merlin->screensaverImage().source.toLocalFile(), QStringLiteral("/home/user/assets/media dock/pic.tvasset"));
        const auto kestrel = sub(profile);
        QCOMPARE(kestrel->screensaverTimeout(), 1s);
        QCOMPARE(kestrel->menuColor(), QColor(0x80, 0xaa, 0xbb, 0xcc));
    }

    // Version 1000 named its asset files without the ".tvasset" ending.
    void olderRecordMigrated()
    {
        LogCapture log("profile.migrations");
        const ProfilePtr profile = read(golden(QStringLiteral("version-1000.tvprofile")));
        QVERIFY(profile);
        QCOMPARE(sub(profile)->screensaverImage().source, QUrl(QStringLiteral("file:///C:/data/image.tvasset")));
        QCOMPARE(sub(profile, QStringLiteral("Merlin"))->screensaverImage().source,
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/1.tvasset")));
        QCOMPARE(log.messages().filter(QStringLiteral("Can't migrate asset:")).size(), 1);
        QCOMPARE(io.saveProfileToBuffer(*profile), golden(QStringLiteral("version-1000-migrated.tvprofile")));
    }

    // What a file holds passes the setters' rules; in range stays as it is.
    void storedValuesChecked_data()
    {
        QTest::addColumn<qint64>("screensaver");
        QTest::addColumn<qint64>("turnOff");
        QTest::addColumn<QRectF>("crop");
        QTest::addColumn<qint64>("storedScreensaver");
        QTest::addColumn<qint64>("storedTurnOff");
        QTest::addColumn<QRectF>("storedCrop");
        QTest::newRow("in range") << qint64(1) << qint64(240) << QRectF(0.5, 0, 0.5, 1) << qint64(1) << qint64(240)
                                  << QRectF(0.5, 0, 0.5, 1);
        QTest::newRow("zero") << qint64(0) << qint64(0) << QRectF(0, 0, 1, 1) << qint64(30) << qint64(60)
                              << QRectF(0, 0, 1, 1);
        QTest::newRow("too long, negative") << qint64(1000) << qint64(-7) << QRectF(0, 0, 1, 1) << qint64(30)
                                            << qint64(60) << QRectF(0, 0, 1, 1);
        QTest::newRow("largest count") << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::min()
                                       << QRectF(0, 0, 1, 1) << qint64(30) << qint64(60) << QRectF(0, 0, 1, 1);
        QTest::newRow("crop outside the picture") << qint64(30) << qint64(60) << QRectF(-0.2, 0.3, 2, 0.7)
                                                  << qint64(30) << qint64(60) << QRectF(0, 0.3, 1, 0.7);
        QTest::newRow("crop too small") << qint64(30) << qint64(60) << QRectF(0.9, 0.9, 0, 0.1) << qint64(30)
                                        << qint64(60) << QRectF(0.5, 0.5, 0.5, 0.5);
    }

    void storedValuesChecked()
    {
        QFETCH(qint64, screensaver);
        QFETCH(qint64, turnOff);
        QFETCH(QRectF, crop);
        QFETCH(qint64, storedScreensaver);
        QFETCH(qint64, storedTurnOff);
        QFETCH(QRectF, storedCrop);
        QByteArray config = DefaultConfig;
        config.replace("\"count\": 30", "\"count\": " + QByteArray::number(screensaver));
        config.replace("\"count\": 60", "\"count\": " + QByteArray::number(turnOff));
        QByteArray document = withConfig(config);
        const QByteArray defaultCrop = "\"x\": 0.0,\n\"y\": 0.0,\n\"width\": 1.0,\n\"height\": 1.0";
        QVERIFY(document.contains(defaultCrop));
        document.replace(defaultCrop, QStringLiteral("\"x\": %1,\n\"y\": %2,\n\"width\": %3,\n\"height\": %4")
                                              .arg(crop.x()).arg(crop.y()).arg(crop.width()).arg(crop.height())
                                              .toUtf8());
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const auto s = sub(profile);
        QCOMPARE(s->screensaverTimeout().count(), storedScreensaver);
        QCOMPARE(s->screenTurnOffTimeout().count(), storedTurnOff);
        QCOMPARE(s->screensaverImage().cropRect, storedCrop);
    }

    void badDocumentsFail_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("error");
        QTest::newRow("mode in lower case") << QByteArray("\"screensaverMode\": \"Image\"")
                                            << QByteArray("\"screensaverMode\": \"image\"")
                                            << QStringLiteral("Failed to convert \"image\" to \"Profiles::MediaDock::ScreensaverMode\".");
        QTest::newRow("the device's mode name") << QByteArray("\"screensaverMode\": \"Image\"")
                                                << QByteArray("\"screensaverMode\": \"Disabled\"")
                                                << QStringLiteral("Failed to convert \"Disabled\"");
        QTest::newRow("scoped mode name") << QByteArray("\"screensaverMode\": \"Image\"")
                                          << QByteArray("\"screensaverMode\": \"ScreensaverMode::Image\"")
                                          << QStringLiteral("Failed to convert \"ScreensaverMode::Image\"");
        QTest::newRow("clock mode") << QByteArray("\"Clock12h\"") << QByteArray("\"Clock12H\"")
                                    << QStringLiteral("Failed to convert \"Clock12H\" to "
                                                      "\"DeviceProtocol::MediaDockModule::ClockMode\".");
        QTest::newRow("count as text") << QByteArray("\"count\": 30") << QByteArray("\"count\": \"30\"") << QString();
        QTest::newRow("flag as number") << QByteArray("\"screensaverEnabled\": true")
                                        << QByteArray("\"screensaverEnabled\": 1") << QString();
        QTest::newRow("missing member") << QByteArray("\"screensaverEnabled\": true,\n") << QByteArray() << QString();
        QTest::newRow("subs not an array") << QByteArray("\"subs\": [") << QByteArray("\"subs\": 5, \"x\": [")
                                           << QString();
    }

    void badDocumentsFail()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, error);
        QByteArray document = golden(QStringLiteral("default.tvprofile"));
        QVERIFY(document.contains(from));
        document.replace(from, to);
        LogCapture log("profile.io");
        QVERIFY(!read(document));
        QVERIFY2(!log.messages().filter(QStringLiteral("Failed to load profile")).isEmpty(),
                 qPrintable(log.messages().join(u'\n')));
        if (!error.isEmpty())
            QVERIFY2(!log.messages().filter(error).isEmpty(), qPrintable(log.messages().join(u'\n')));
    }

    void repeatedKeyKeepsTheFirst()
    {
        QByteArray document = golden(QStringLiteral("two-models.tvprofile"));
        // The Kestrel record (1 s) comes first; both now claim the Merlin key.
        QVERIFY(document.indexOf("\"key\": \"Kestrel\"") < document.indexOf("\"key\": \"Merlin\""));
        document.replace("\"key\": \"Kestrel\"", "\"key\": \"Merlin\"");
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const auto property = profile->property<MediaDockProperty>(manifest(QStringLiteral("Merlin")));
        QCOMPARE(property->subs().size(), size_t(1));
        QCOMPARE(sub(profile, QStringLiteral("Merlin"))->screensaverTimeout(), 1s);
    }

    // An exported profile carries its store picture; the import puts it in
    // the other store and keeps the crop; built-in pictures stay as they are.
    void archiveCarriesThePicture()
    {
        QTemporaryDir root;
        using Store = AssetsStorage::MediaDockAssetsStorage;
        const auto from = std::make_shared<Store>(root.filePath(QStringLiteral("from")), nullptr);
        const auto to = std::make_shared<Store>(root.filePath(QStringLiteral("to")), nullptr);
        QVERIFY(QTest::qWaitFor([&] { return from->isReady() && to->isReady(); }, 10000));
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 90));
        const QUrl asset = from->importAsset(AssetsStorage::encodeWebp(picture)).url;
        QVERIFY(!asset.isEmpty());

        ProfileIo exporter(provider, from, nullptr);
        const ProfilePtr profile = exporter.createProfile();
        sub(profile)->setScreensaverImage({asset, QRectF(0.1, 0.2, 0.6, 0.7)});
        sub(profile, QStringLiteral("Merlin"))->setScreensaverTimeout(99s);
        const QString archive = root.filePath(QStringLiteral("shared.tvprofile"));
        exporter.exportProfile(*profile, archive).waitForFinished();

        ProfileIo importer(provider, to, nullptr);
        const auto pictures = std::make_shared<AssetsStorage::StagedPictures>();
        const ProfilePtr imported = importer.importProfile(archive, pictures).result();
        QVERIFY(imported);
        QVERIFY(pictures->commit());
        const MediaDock::Image image = sub(imported)->screensaverImage();
        QVERIFY(to->contains(image.source));
        QCOMPARE(image.cropRect, QRectF(0.1, 0.2, 0.6, 0.7));
        QCOMPARE(sub(imported, QStringLiteral("Merlin"))->screensaverImage().source,
                 MediaDock::defaultScreensaverSource());
        QCOMPARE(sub(imported, QStringLiteral("Merlin"))->screensaverTimeout(), 99s);
    }
};

QTEST_GUILESS_MAIN(TestMediaDockRecord)
#include "tst_mediadock_record.moc"
