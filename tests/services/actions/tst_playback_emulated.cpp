// What a media player plays reaches the emulated Kestrel's media dock: a
// player of MPRIS on the test's own bus, the media-session watcher, the
// playback bridge and the whole device stack.

#include "common/LogCapture.h"
#include "devices/abstraction/IMediaDockModule.h"
#include "platform/FakeMprisPlayer.h"
#include "platform/MprisMediaPlatform.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/features/MediaDockModuleFeature.h"
#include "services/actions/PlaybackInfoManager.h"
#include "services/system/MediaSessionWatcher.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using TestSupport::waitUntil;

namespace {

class Bench : public ProfileTest::EmulatedDeviceProfiles
{
public:
    explicit Bench(PrivateBus &bus)
        : EmulatedDeviceProfiles(QStringLiteral("kestrel"))
        , watcher(std::make_shared<SystemMedia::MediaSessionWatcher>(
              std::make_shared<Platform::MprisMediaPlatform>(bus.connect(QStringLiteral("tavrin")))))
        , manager(&list(), watcher)
    {
    }
    ~Bench() { unplug(); }

    Tandem::MediaDockPlaybackInfo onDock() const
    {
        return TandemTest::resultOf(facade()->mediaDockModuleFeature()->getPlaybackInfo());
    }

    std::shared_ptr<SystemMedia::MediaSessionWatcher> watcher;
    DeviceBehaviors::PlaybackInfoManager manager;
};

QString writeCover(const QTemporaryDir &dir)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    const QString path = dir.filePath(QStringLiteral("cover.png"));
    image.save(path, "png");
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

class TestPlaybackEmulated : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!bus.isRunning())
            QSKIP("dbus-daemon could not be started");
    }

    void playerReachesTheDock()
    {
        QTemporaryDir dir;
        MprisTest::Player player(bus, QStringLiteral("music"));
        player.setTrack(QStringLiteral("Song"), QStringLiteral("Singer"), 215'000'000, writeCover(dir));
        QVERIFY(player.appear());
        player.setStatus(QStringLiteral("Playing"));

        LogCapture log(QStringList{QStringLiteral("system_media.session_watcher")}, true);
        Bench bench(bus);
        QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
        QCOMPARE(log.count(QStringLiteral("MediaSessionWatcher started")), 1);

        Tandem::MediaDockPlaybackInfo expected;
        expected.state = TD_MediaDock_PlaybackState_Playing;
        expected.duration = 215;
        expected.artist = QStringLiteral("Singer");
        expected.album = QStringLiteral("Album");
        expected.track = QStringLiteral("Song");
        QVERIFY(waitUntil([&] { return bench.onDock() == expected; }, 10000));
        const auto dock = bench.feature<DeviceProtocol::IMediaDockModule>(DeviceManifest::FeatureId::MediaDock);
        // The adapter keeps the picture once the device took it.
        using DeviceProtocol::MediaDockModule::ImageType;
        QVERIFY(waitUntil([&] {
            return dock->image(ImageType::Artwork).size() == QSize(70, 70)
                && dock->imageState(ImageType::Artwork) == DeviceProtocol::MediaDockModule::ImageState::Ready;
        }));
        const Tandem::MediaDockImage artwork =
            TandemTest::resultOf(bench.facade()->mediaDockModuleFeature()->getImage(TD_MediaDock_ImageType_Artwork));
        QCOMPARE(artwork.header.width, quint16(70));
        QCOMPARE(artwork.header.height, quint16(70));

        // Paused: only the state changes.
        player.setStatus(QStringLiteral("Paused"));
        expected.state = TD_MediaDock_PlaybackState_Paused;
        QVERIFY(waitUntil([&] { return bench.onDock() == expected; }, 10000));

        // The last dock gone, the watcher stops.
        bench.unplug();
        QCOMPARE(log.count(QStringLiteral("MediaSessionWatcher stopped")), 1);
    }

private:
    PrivateBus bus;
};

QTEST_MAIN(TestPlaybackEmulated)
#include "tst_playback_emulated.moc"
