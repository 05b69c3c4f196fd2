// The playback bridge over fake docks and a media-session watcher on a fake
// media platform: what each dock receives, and when the watcher runs.

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "devices/abstraction/common/Fakes.h"
#include "platform/fake/FakeMediaPlatform.h"
#include "profiles/controllers/common/ControllersFixture.h"
#include "services/actions/PlaybackInfoManager.h"
#include "services/system/MediaSessionWatcher.h"

#include <QBuffer>
#include <QTest>

#include <thread>

using namespace std::chrono_literals;
using DeviceProtocol::MediaDockModule::ImageType;
using DeviceProtocol::MediaDockModule::PlaybackInfo;
using DeviceProtocol::MediaDockModule::PlaybackState;
using DeviceProtocol::MediaDockModule::Position;
using SystemMedia::SessionInfo;
using SystemMedia::SessionState;
using TestSupport::waitUntil;

namespace QTest {
template <>
char *toString(const PlaybackInfo &info)
{
    return qstrdup(qPrintable(QStringLiteral("%1/%2/%3 %4s of %5s state %6")
                                  .arg(info.artist, info.album, info.track)
                                  .arg(info.position.count())
                                  .arg(info.duration.count())
                                  .arg(int(info.state))));
}
} // namespace QTest

namespace {

constexpr qint64 second = 10'000'000; // in the platform's ticks

// A keyboard with a media-dock feature, its module attached or not; or one
// without the feature.
struct Keyboard
{
    explicit Keyboard(bool withDock = true, bool attached = true)
        : protocol(Fakes::FakeProtocol::create())
    {
        if (withDock) {
            dock = std::make_shared<Fakes::FakeMediaDock>(protocol);
            protocol->addFeature(dock);
            if (attached)
                dock->attach(Position::Right);
        }
        controller = DeviceController::create(protocol);
    }

    // The last information received; a default one before any.
    PlaybackInfo shown() const { return dock->playbackInfos.isEmpty() ? PlaybackInfo{} : dock->playbackInfos.last(); }
    QImage artwork() const { return dock->image(ImageType::Artwork); }

    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<Fakes::FakeMediaDock> dock;
    DeviceControllerPtr controller;
};

QImage cover(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

PlaybackInfo info(const QString &track, std::chrono::seconds position, std::chrono::seconds duration,
                  PlaybackState state)
{
    return {QStringLiteral("Artist"), QStringLiteral("Album"), track, position, duration, state};
}

SessionInfo session(const QString &track, qint64 duration, const QImage &thumbnail = {})
{
    return {QStringLiteral("Artist"), QStringLiteral("Album"), track, duration, thumbnail};
}

struct Bench
{
    Bench() { list.addEnumerator(&enumerator); }

    void start() { manager = std::make_unique<DeviceBehaviors::PlaybackInfoManager>(&list, watcher); }

    // How often the watcher was started and stopped.
    int starts() const { return log.count(QStringLiteral("MediaSessionWatcher started")); }
    int stops() const { return log.count(QStringLiteral("MediaSessionWatcher stopped")); }

    // Plays on the fake platform, as a player would.
    void play(const QString &track, const QImage &thumbnail = {})
    {
        session->setTimeline({0, 180 * second, 12 * second});
        session->setProperties({track, QStringLiteral("Artist"), QStringLiteral("Album")},
                               thumbnail.isNull() ? QByteArray() : png(thumbnail));
        session->setStatus(Platform::PlaybackStatus::Playing);
        platform->manager->setCurrent(session);
    }

    LogCapture log{QStringList{QStringLiteral("system_media.session_watcher")}, true};
    std::shared_ptr<Platform::FakeMediaPlatform> platform = std::make_shared<Platform::FakeMediaPlatform>();
    std::shared_ptr<Platform::FakeMediaSession> session = std::make_shared<Platform::FakeMediaSession>();
    std::shared_ptr<SystemMedia::MediaSessionWatcher> watcher =
        std::make_shared<SystemMedia::MediaSessionWatcher>(platform);
    DevicesList list;
    ControllersTest::ScriptedEnumerator enumerator;
    std::unique_ptr<DeviceBehaviors::PlaybackInfoManager> manager;
};

} // namespace

class TestPlaybackInfo : public QObject
{
    Q_OBJECT

private slots:
    void watcherRunsWhileADockIsThere()
    {
        Bench bench;
        bench.start();
        Keyboard plain(false);
        bench.enumerator.plug(plain.controller);
        QCOMPARE(bench.starts(), 0);

        Keyboard first;
        Keyboard second;
        bench.enumerator.plug(first.controller);
        QCOMPARE(bench.starts(), 1);
        QVERIFY(waitUntil([&] { return bench.platform->manager->listeners() == 1; }));
        bench.enumerator.plug(second.controller);
        bench.enumerator.remove(first.controller);
        bench.enumerator.remove(plain.controller);
        QCOMPARE(bench.starts(), 1);
        QCOMPARE(bench.stops(), 0);
        bench.enumerator.remove(second.controller);
        QCOMPARE(bench.stops(), 1);
        QVERIFY(waitUntil([&] { return bench.platform->manager->listeners() == 0; }));
    }

    void sessionAndStateReachTheDock()
    {
        Bench bench;
        Keyboard keyboard;
        // Present before the manager, with music already playing.
        bench.play(QStringLiteral("One"), cover(300, 200));
        bench.enumerator.plug(keyboard.controller);
        bench.start();
        QCOMPARE(bench.starts(), 1);
        QVERIFY(waitUntil([&] { return keyboard.shown() == info("One", 12s, 180s, PlaybackState::Playing); }));
        // Scaled to the dock's size whatever its shape.
        QCOMPARE(keyboard.artwork().size(), QSize(70, 70));
        QCOMPARE(keyboard.artwork().pixelColor(35, 35), QColor(Qt::darkCyan));
        // Every push carries both.
        QCOMPARE(keyboard.dock->writes.count(QStringLiteral("playbackInfo")),
                 keyboard.dock->writes.count(QStringLiteral("image")));

        // A new session starts at 0 and keeps the state until the next change.
        emit bench.watcher->stateChanged({SessionState::Paused, 40});
        emit bench.watcher->activeSessionChanged(session("Two", 95));
        QCOMPARE(keyboard.shown(), info("Two", 0s, 95s, PlaybackState::Paused));
        // Without a cover, a null one.
        QVERIFY(keyboard.artwork().isNull());
        emit bench.watcher->stateChanged({SessionState::Playing, 3});
        QCOMPARE(keyboard.shown(), info("Two", 3s, 95s, PlaybackState::Playing));
        emit bench.watcher->stateChanged({SessionState::State(7), 4});
        QCOMPARE(keyboard.shown(), info("Two", 4s, 95s, PlaybackState::Stopped));
    }

    void detachedDockGetsNothingNorACatchUp()
    {
        Bench bench;
        bench.start();
        Keyboard keyboard(true, false);
        bench.enumerator.plug(keyboard.controller);
        emit bench.watcher->activeSessionChanged(session("One", 60, cover(8, 8)));
        emit bench.watcher->stateChanged({SessionState::Playing, 1});
        QVERIFY(keyboard.dock->writes.isEmpty());

        keyboard.dock->attach(Position::Left);
        QVERIFY(keyboard.dock->writes.isEmpty());
        emit bench.watcher->stateChanged({SessionState::Playing, 2});
        QCOMPARE(keyboard.shown(), info("One", 2s, 60s, PlaybackState::Playing));
        QCOMPARE(keyboard.artwork().size(), QSize(70, 70));
    }

    void laterDockWaitsForTheNextChange()
    {
        Bench bench;
        bench.start();
        Keyboard first;
        Keyboard second;
        bench.play(QStringLiteral("One"));
        bench.enumerator.plug(first.controller);
        // The dock that starts the watcher gets what it reads.
        QVERIFY(waitUntil([&] { return first.shown() == info("One", 12s, 180s, PlaybackState::Playing); }));
        bench.enumerator.plug(second.controller);
        QVERIFY(second.dock->playbackInfos.isEmpty());

        // The system raises its events on threads of its own.
        std::thread([&] { bench.session->setStatus(Platform::PlaybackStatus::Paused); }).join();
        QVERIFY(waitUntil([&] { return second.shown() == info("One", 12s, 180s, PlaybackState::Paused); }));
        QCOMPARE(first.shown(), second.shown());
    }
};

QTEST_MAIN(TestPlaybackInfo)
#include "tst_playback_info.moc"
