// The media-dock screen's models: the settings model over a record, the
// idle-image models and the pictures they hand QML, the dock's picture and
// the whole screen model on an emulated Kestrel with real profiles, up to
// what the device holds and what an open panel still sends once it is gone.

#include "MediaDockBench.h"
#include "profiles/properties/mediadock/MediaDockTestSupport.h"

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "devices/abstraction/IMediaDockModule.h"
#include "profiles/properties/mediadock/MediaDockPicture.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"
#include "rendering/svg/SvgPainterHelper.h"
#include "ui/devicelayout/DeviceLayoutModel.h"
#include "ui/mediadock/MediaDockImageModels.h"
#include "ui/mediadock/MediaDockLayoutModel.h"
#include "ui/mediadock/MediaDockSettingsModel.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using namespace Ui::MediaDock;
using Profiles::MediaDockSubproperty;
using Profiles::MediaDock::ClockMode;
using Profiles::MediaDock::ScreensaverMode;
using TestSupport::waitUntil;

namespace {

QUrl builtIn(int index)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/%1.tvasset").arg(index));
}

// A picture file in the user's store, as an import leaves it.
QUrl storedPicture(const QString &name)
{
    const QDir dir(AssetsStorage::MediaDockAssetsStorage::storagePath());
    QDir().mkpath(dir.path());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.absoluteFilePath(name);
    if (!image.save(path, "png"))
        qFatal("cannot store the picture");
    return QUrl::fromLocalFile(path);
}

// Every pixel within one step of five (red, blue) or six bits (green).
bool sameWithin565(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            if (qAbs(qRed(p) - qRed(q)) > 8 || qAbs(qGreen(p) - qGreen(q)) > 4 || qAbs(qBlue(p) - qBlue(q)) > 8)
                return false;
        }
    }
    return true;
}

const char *const kSettingsCategory = "ui.media_dock.settings_model";

} // namespace

class TestMediaDockModels : public QObject
{
    Q_OBJECT

    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> m_storage;
    // A folder outside the stores, for the rows that name a file there.
    QTemporaryDir m_outside;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(AssetsStorage::MediaDockAssetsStorage::storagePath()).removeRecursively();
        m_storage = std::make_shared<AssetsStorage::MediaDockAssetsStorage>();
    }

    // Unbound, then bound: the copies follow the record and writes go to it.
    void settingsFollowTheRecord()
    {
        MediaDockSettingsModel model(m_storage);
        QCOMPARE(model.screensaverModesModel()->currentIndex(), -1);
        QCOMPARE(model.clockModesModel()->currentIndex(), -1);
        QCOMPARE(model.minTimeout(), 0);
        QCOMPARE(model.maxTimeout(), 0);
        QVERIFY(!model.menuColor().isValid());
        QVERIFY(!model.imageEditModel()->isReady());

        const auto sub = std::make_shared<MediaDockSubproperty>();
        sub->setScreensaverMode(ScreensaverMode::Clock);
        sub->setScreensaverClockMode(ClockMode::Clock24h);
        QSignalSpy changes(sub.get(), &MediaDockSubproperty::changed);
        model.setSubproperty(sub);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(model.screensaverModesModel()->currentIndex(), 1);
        QCOMPARE(model.clockModesModel()->currentIndex(), 1);
        QCOMPARE(model.minTimeout(), 1);
        QCOMPARE(model.maxTimeout(), 240);
        QCOMPARE(model.menuColor(), QColor(0xFF2800));
        QCOMPARE(model.imageModel()->imageUrl(), builtIn(0));
        QVERIFY(model.imageEditModel()->isReady());

        // The same record again: nothing.
        QSignalSpy colour(&model, &MediaDockSettingsModel::menuColorChanged);
        model.setSubproperty(sub);
        model.setMenuColor(Qt::green);
        QCOMPARE(colour.count(), 1);
        QCOMPARE(model.menuColor(), QColor(Qt::green));

        QSignalSpy delay(&model, &MediaDockSettingsModel::screensaverTimeoutChanged);
        model.setScreensaverTimeout(30);
        QCOMPARE(delay.count(), 0);
        model.setTurnOffTimeout(500);
        QCOMPARE(model.turnOffTimeout(), 60);
        model.setTurnOffTimeout(200);
        QCOMPARE(model.turnOffTimeout(), 200);

        // Row 0 is the image (1), row 1 the clock (0).
        model.screensaverModesModel()->setCurrentIndex(0);
        QCOMPARE(sub->screensaverMode(), ScreensaverMode::Image);
        model.screensaverModesModel()->setCurrentIndex(1);
        QCOMPARE(sub->screensaverMode(), ScreensaverMode::Clock);
        model.clockModesModel()->setCurrentIndex(0);
        QCOMPARE(sub->screensaverClockMode(), ClockMode::Clock12h);

        // A language change refills the kinds and the clock formats, keeps
        // the choices and writes nothing.
        changes.clear();
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(model.screensaverModesModel()->currentIndex(), 1);
        QCOMPARE(model.clockModesModel()->currentIndex(), 0);
        QCOMPARE(model.clockModesModel()->rowCount(), 2);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(sub->screensaverClockMode(), ClockMode::Clock12h);
        model.clockModesModel()->setCurrentIndex(1);
        QCOMPARE(sub->screensaverClockMode(), ClockMode::Clock24h);
        model.clockModesModel()->setCurrentIndex(0);

        // A chosen picture goes with a reset of the edit model.
        model.imageEditModel()->setImageUrl(builtIn(3));
        model.imageEditModel()->setImageCropRect(QRectF(0.1, 0.1, 0.5, 0.5));
        model.resetImageEditModel();
        QCOMPARE(model.imageEditModel()->imageUrl(), builtIn(0));
        QCOMPARE(model.imageEditModel()->imageCropRect(), QRectF(0, 0, 1, 1));

        model.resetToDefault();
        QCOMPARE(model.menuColor(), QColor(0xFF2800));
        QCOMPARE(model.turnOffTimeout(), 60);
        QCOMPARE(model.screensaverModesModel()->currentIndex(), 0);

        // Unbound: the images go, the rest stays shown.
        model.setSubproperty(nullptr);
        QVERIFY(model.imageModel()->imageUrl().isEmpty());
        QVERIFY(!model.imageEditModel()->isReady());
        QCOMPARE(model.menuColor(), QColor(0xFF2800));
        QCOMPARE(model.maxTimeout(), 240);

        QSignalSpy busy(&model, &MediaDockSettingsModel::isImageBusyChanged);
        model.setImageBusy(true);
        model.setImageBusy(true);
        QCOMPARE(busy.count(), 1);
    }

    // Without a record every write is a warning and nothing else; a kind the
    // record does not name (-1) writes nothing.
    void settingsWithoutRecordOnlyWarn()
    {
        MediaDockSettingsModel model(m_storage);
        LogCapture log(kSettingsCategory);
        model.setMenuColor(Qt::red);
        model.setScreensaverTimeout(12);
        model.setTurnOffTimeout(12);
        model.setScreensaverEnabled(false);
        model.setTurnOffEnabled(false);
        model.resetToDefault();
        model.resetImageEditModel();
        model.submitScreensaverImage();
        model.screensaverModesModel()->setCurrentIndex(1);
        model.clockModesModel()->setCurrentIndex(1);
        QCOMPARE(log.warnings().size(), 10);
        QVERIFY(!model.menuColor().isValid());

        const auto sub = std::make_shared<MediaDockSubproperty>();
        model.setSubproperty(sub);
        log.clear();
        QSignalSpy changes(sub.get(), &MediaDockSubproperty::changed);
        model.screensaverModesModel()->setCurrentIndex(-1);
        model.clockModesModel()->setCurrentIndex(-1);
        QCOMPARE(changes.count(), 0);
        QVERIFY(log.warnings().isEmpty());
    }

    // Each of the four display settings written through the model reaches
    // the record and the model, and leaves the three others as they were:
    // the two delays, and the two switches, are set apart from each other.
    void settingsWrittenOneByOne_data()
    {
        QTest::addColumn<QByteArray>("property"); // as QML writes it
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("column"); // of the four below
        QTest::newRow("idle-screen delay") << QByteArray("screensaverTimeout") << QVariant(45) << 0;
        QTest::newRow("switch-off delay") << QByteArray("turnOffTimeout") << QVariant(90) << 1;
        QTest::newRow("idle-screen switch") << QByteArray("screensaverEnabled") << QVariant(false) << 2;
        QTest::newRow("switch-off switch") << QByteArray("turnOffEnabled") << QVariant(true) << 3;
    }
    void settingsWrittenOneByOne()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(int, column);
        MediaDockSettingsModel model(m_storage);
        const auto sub = std::make_shared<MediaDockSubproperty>();
        // Values apart from each other and from the defaults (30 s, 60 s).
        sub->setScreensaverTimeout(20s);
        sub->setScreenTurnOffTimeout(200s);
        sub->setScreensaverEnabled(true);
        sub->setScreenTurnOffEnabled(false);
        model.setSubproperty(sub);
        const auto state = [&] {
            return QStringList{QString::number(sub->screensaverTimeout().count()),
                               QString::number(sub->screenTurnOffTimeout().count()),
                               QVariant(sub->screensaverEnabled()).toString(),
                               QVariant(sub->screenTurnOffEnabled()).toString()};
        };
        const auto shown = [&] {
            return QStringList{QString::number(model.screensaverTimeout()), QString::number(model.turnOffTimeout()),
                               QVariant(model.screensaverEnabled()).toString(),
                               QVariant(model.turnOffEnabled()).toString()};
        };
        QCOMPARE(state(), (QStringList{"20", "200", "true", "false"}));
        QCOMPARE(shown(), state());

        QStringList expected = state();
        expected[column] = value.toString();
        QVERIFY(model.setProperty(property.constData(), value));
        QCOMPARE(state(), expected);
        QCOMPARE(shown(), expected);
    }

    void imageEditModel()
    {
        MediaDockImageEditModel model(m_storage);
        QVERIFY(!model.isReady());
        QVERIFY(model.imageUrl().isEmpty());
        QCOMPARE(model.imageCropRect(), QRectF());
        QCOMPARE(model.panelComponentUrl(),
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/MediaDock/qml/MediaDockAssetsPanelComponent.qml")));
        model.setImage({QUrl(), QRectF(0, 0, 1, 1)});
        QVERIFY(!model.isReady());

        QSignalSpy url(&model, &MediaDockImageEditModel::imageUrlChanged);
        QSignalSpy crop(&model, &MediaDockImageEditModel::imageCropRectChanged);
        QSignalSpy ready(&model, &MediaDockImageEditModel::isReadyChanged);
        QSignalSpy submitted(&model, &MediaDockImageEditModel::submitRequested);
        model.setImage({builtIn(1), QRectF(0, 0, 1, 1)});
        QCOMPARE(url.count(), 1);
        QCOMPARE(crop.count(), 0);
        QCOMPARE(ready.count(), 1);
        model.setImage({builtIn(1), QRectF(0, 0, 1, 1)});
        QCOMPARE(url.count() + crop.count() + ready.count(), 2);

        // A custom crop survives its own URL written again, not a new one.
        model.setImageCropRect(QRectF(0.2, 0, 0.6, 0.8));
        QCOMPARE(ready.count(), 1);
        model.setImageUrl(builtIn(1));
        QCOMPARE(model.imageCropRect(), QRectF(0.2, 0, 0.6, 0.8));
        model.setImageUrl(builtIn(2));
        QCOMPARE(model.imageCropRect(), QRectF(0, 0, 1, 1));
        model.setImageCropRect(QRectF(0.25, 0.25, 0.5, 0.5));
        QCOMPARE(model.image().source, builtIn(2));
        QCOMPARE(model.image().cropRect, QRectF(0.25, 0.25, 0.5, 0.5));
        model.submit();
        QCOMPARE(submitted.count(), 1);

        // Nothing chosen: a submission from QML is only warned about.
        model.setImageUrl(QUrl());
        QVERIFY(!model.isReady());
        LogCapture log("ui.media_dock.image_models");
        model.submit();
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(log.warnings().size(), 1);

        // The four built-in screens first, then the store's pictures.
        QAbstractItemModelTester tester(model.assetsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(waitUntil([&] { return model.assetsModel()->rowCount() >= 4; }, 10000));
        for (int screen = 0; screen < 4; ++screen)
            QCOMPARE(model.assetsModel()->assetAt(screen), builtIn(screen));
    }

    // What a profile names reaches QML only when the dock's stores hold it;
    // the record keeps what it had.
    void picturesHandedToQml_data()
    {
        QTest::addColumn<QUrl>("source");
        QTest::addColumn<bool>("shown");
        const QUrl inStore = storedPicture(QStringLiteral("9a1b2c3d.tvasset"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(m_outside.filePath(QStringLiteral("elsewhere.png")), "png");
        QTest::newRow("built-in") << builtIn(2) << true;
        QTest::newRow("store file") << inStore << true;
        QTest::newRow("file outside the store")
                << QUrl::fromLocalFile(m_outside.filePath(QStringLiteral("elsewhere.png"))) << false;
        QTest::newRow("escape from the store")
                << QUrl::fromLocalFile(AssetsStorage::MediaDockAssetsStorage::storagePath()
                                       + QStringLiteral("/../../elsewhere.png"))
                << false;
        QTest::newRow("escape from the built-ins")
                << QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/../numpad/solid/0.webp"))
                << false;
        QTest::newRow("http") << QUrl(QStringLiteral("http://example.org/dock.png")) << false;
        QTest::newRow("empty") << QUrl() << true;
    }

    void picturesHandedToQml()
    {
        QFETCH(QUrl, source);
        QFETCH(bool, shown);
        MediaDockSettingsModel model(m_storage);
        const auto sub = std::make_shared<MediaDockSubproperty>();
        sub->setScreensaverImage({source, QRectF(0, 0, 1, 1)});
        LogCapture log("ui.media_dock.image_models");
        model.setSubproperty(sub);
        model.resetImageEditModel();
        QCOMPARE(model.imageModel()->imageUrl(), shown ? source : QUrl());
        QCOMPARE(model.imageEditModel()->imageUrl(), shown ? source : QUrl());
        QCOMPARE(model.imageEditModel()->isReady(), shown && !source.isEmpty());
        // One warning for the picture, however often it is handed on.
        QCOMPARE(log.warnings().size(), shown ? 0 : 1);
        QCOMPARE(sub->screensaverImage().source, source);
    }

    // The dock's picture on the Kestrel: a row per vector-shaped button, the
    // menu icon from the mask, the colour from the record.
    void layoutOfTheDock()
    {
        MediaDockTest::Bench bench;
        QVERIFY(bench.open());
        MediaDockLayoutModel *layout = bench.model.layoutModel();
        QAbstractItemModelTester tester(layout, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(waitUntil([&] { return layout->rowCount() > 0; }));
        QCOMPARE(layout->roleNames(), (QHash<int, QByteArray>{{257, "keyId"}, {258, "svgHelper"}}));
        QList<DeviceKey::Id> keys;
        for (int row = 0; row < layout->rowCount(); ++row) {
            const QModelIndex index = layout->index(row);
            keys.append(index.data(257).value<DeviceKey::Id>());
            QVERIFY(index.data(258).value<Ui::SvgUtils::SvgPainterHelper *>());
        }
        QVERIFY(keys.contains(DeviceKey::Id::Key_PlayPause));
        QVERIFY(!keys.contains(DeviceKey::Id::Led_MediaDockMenu));
        QCOMPARE(keys.size(), 9);
        QCOMPARE(layout->menuItemSource(), QUrl(QStringLiteral("qrc:/manifests/kestrel/media_dock_menu.svg")));
        QCOMPARE(layout->menuItemGeometry().size(), QSizeF(36, 36));
        QCOMPARE(layout->menuColor(), QColor(0xFF2800));

        QSignalSpy colour(layout, &MediaDockLayoutModel::menuColorChanged);
        bench.sub()->setMenuColor(Qt::red);
        bench.sub()->setMenuColor(Qt::red);
        QCOMPARE(colour.count(), 1);

        // The same device: no recomputation; a detached module redraws once.
        QSignalSpy resets(layout, &QAbstractItemModel::modelReset);
        bench.model.setDevice(bench.device);
        QCOMPARE(resets.count(), 0);
        QSignalSpy menu(layout, &MediaDockLayoutModel::menuItemSourceChanged);
        bench.tandemProtocol()->facade()->mediaDockModuleFeature()->setState({TD_MediaDock_State_Disconnected,
                                                                             TD_MediaDock_Position_None});
        QVERIFY(waitUntil([&] { return resets.count() == 1; }, 10000));
        QCOMPARE(menu.count(), 0);

        // A null record keeps the colour.
        bench.model.setProfileController(nullptr);
        QCOMPARE(layout->menuColor(), QColor(Qt::red));
        QCOMPARE(colour.count(), 1);
    }

    // The busy flag follows the screensaver picture's transfer only, and only
    // of the device shown.
    void busyFollowsTheScreensaverImage()
    {
        using DeviceProtocol::MediaDockModule::ImageState;
        using DeviceProtocol::MediaDockModule::ImageType;
        MediaDockTest::FakeKeyboard keyboard;
        MediaDockModel model(m_storage);
        MediaDockSettingsModel *settings = model.settingsModel();
        model.setDevice(keyboard.device);
        QVERIFY(!settings->isImageBusy());
        emit keyboard.dock->imageStateChanged(ImageType::Artwork, ImageState::Uploading);
        QVERIFY(!settings->isImageBusy());
        emit keyboard.dock->imageStateChanged(ImageType::Screensaver, ImageState::Uploading);
        QVERIFY(settings->isImageBusy());
        emit keyboard.dock->imageStateChanged(ImageType::Screensaver, ImageState::Ready);
        QVERIFY(!settings->isImageBusy());
        emit keyboard.dock->imageStateChanged(ImageType::Screensaver, ImageState::Unknown);
        QVERIFY(settings->isImageBusy());

        // The same device again changes nothing; none clears the flag.
        QSignalSpy busy(settings, &MediaDockSettingsModel::isImageBusyChanged);
        model.setDevice(keyboard.device);
        QCOMPARE(busy.count(), 0);
        model.setDevice(nullptr);
        QVERIFY(!settings->isImageBusy());
        emit keyboard.dock->imageStateChanged(ImageType::Screensaver, ImageState::Uploading);
        QVERIFY(!settings->isImageBusy());

        // A detached dock starts not busy, whatever its picture reads.
        keyboard.dock->attach(DeviceProtocol::MediaDockModule::Position::None);
        model.setDevice(keyboard.device);
        QCOMPARE(keyboard.dock->imageState(ImageType::Screensaver), ImageState::Unknown);
        QVERIFY(!settings->isImageBusy());
    }

    // By the screen model: built-in screen 2 through the edit model and
    // "Apply" reaches the profile and the device; once the devices are gone
    // the open panel's writes are warnings only.
    void applyReachesTheDockAndSurvivesItsUnplug()
    {
        MediaDockTest::Bench bench;
        QVERIFY(bench.open());
        MediaDockSettingsModel *settings = bench.model.settingsModel();
        QVERIFY(waitUntil([&] { return !settings->isImageBusy(); }, 10000));
        QCOMPARE(settings->imageModel()->imageUrl(), builtIn(0));

        QSignalSpy busy(settings, &MediaDockSettingsModel::isImageBusyChanged);
        settings->imageEditModel()->setImageUrl(builtIn(2));
        QCOMPARE(settings->imageModel()->imageUrl(), builtIn(0));
        settings->imageEditModel()->submit();
        QCOMPARE(bench.sub()->screensaverImage().source, builtIn(2));
        QCOMPARE(settings->imageModel()->imageUrl(), builtIn(2));
        const QImage expected = Profiles::MediaDock::toDeviceImage(
                {builtIn(2), QRectF(0, 0, 1, 1)}, Profiles::MediaDock::PictureFolders::mediaDockStore());
        const auto dock = bench.dock();
        using DeviceProtocol::MediaDockModule::ImageType;
        QVERIFY(waitUntil([&] {
            return dock->image(ImageType::Screensaver) == expected
                    && dock->imageState(ImageType::Screensaver) == DeviceProtocol::MediaDockModule::ImageState::Ready;
        }, 15000));
        // Busy while the device took it, and no longer.
        QVERIFY(waitUntil([&] { return !settings->isImageBusy(); }, 5000));
        QVERIFY(busy.count() >= 2);

        // What the device holds, read by another adapter of its session.
        const auto read = bench.facade()->mediaDockModuleFeature()->getImage(TD_MediaDock_ImageType_Screensaver);
        QVERIFY(waitUntil([&] { return read.isFinished(); }, 15000));
        QCOMPARE(read.resultCount(), 1);
        const std::optional<QImage> held = TandemMediaDockConversion::fromMediaDockImage(read.result());
        QVERIFY(held);
        QCOMPARE(held->size(), QSize(320, 240));
        // RGB565 on the wire: equal within its steps.
        QVERIFY(sameWithin565(*held, expected));
        QVERIFY(!sameWithin565(*held, Profiles::MediaDock::toDeviceImage({builtIn(0), QRectF(0, 0, 1, 1)},
                                                                         Profiles::MediaDock::PictureFolders::mediaDockStore())));

        // The devices go while the panel stays open.
        LogCapture log({QString::fromLatin1(kSettingsCategory), QStringLiteral("ui.media_dock.model"),
                        QStringLiteral("ui.media_dock.layout_model")});
        bench.actualizer.reset();
        bench.unplug();
        settings->setMenuColor(Qt::blue);
        settings->setScreensaverTimeout(10);
        settings->imageEditModel()->setImageUrl(builtIn(1));
        settings->imageEditModel()->submit();
        settings->resetImageEditModel();
        settings->resetToDefault();
        settings->screensaverModesModel()->setCurrentIndex(1);
        bench.model.onProfileChanged();
        QVERIFY(!log.warnings().isEmpty());
        for (const QString &line : log.messages())
            QVERIFY2(line.contains(QLatin1String("ignored")) || line.contains(QLatin1String("gone")), qPrintable(line));
        bench.model.setDevice(nullptr);
        bench.model.setProfileController(nullptr);
    }
};

QTEST_MAIN(TestMediaDockModels)
#include "tst_mediadock_models.moc"
