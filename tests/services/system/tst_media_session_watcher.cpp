#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "foundation/ThreadUtils.h"
#include "platform/fake/FakeMediaPlatform.h"
#include "services/system/MediaSessionWatcher.h"

#include <QBuffer>
#include <QImageWriter>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <thread>

using namespace Platform;
using SystemMedia::MediaSessionWatcher;
using SystemMedia::SessionInfo;
using SystemMedia::SessionState;

namespace {

constexpr qint64 second = 10'000'000;

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

QImage smallImage()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG header that announces a picture of width x height.
QByteArray pngHeader(quint32 width, quint32 height)
{
    auto be32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToBigEndian(v, b.data());
        return b;
    };
    const QByteArray ihdr = QByteArray("IHDR") + be32(width) + be32(height) + QByteArray::fromHex("0802000000");
    return QByteArray::fromHex("89504e470d0a1a0a") + be32(13) + ihdr + be32(crc32(ihdr));
}

// The system raises its events on threads of its own.
template<typename Fn>
void onSystemThread(Fn fn)
{
    std::thread thread(fn);
    thread.join();
}

// Connections end with the record, which may go before the watcher.
struct Reports
{
    explicit Reports(MediaSessionWatcher &watcher)
    {
        QObject::connect(
            &watcher, &MediaSessionWatcher::activeSessionChanged, &context,
            [this](const SessionInfo &info) {
                QMutexLocker locker(&mutex);
                infos.append(info);
                order.append(QStringLiteral("info"));
                onMainThread.append(Foundation::isMainThread());
            },
            Qt::DirectConnection);
        QObject::connect(
            &watcher, &MediaSessionWatcher::stateChanged, &context,
            [this](const SessionState &state) {
                QMutexLocker locker(&mutex);
                states.append(state);
                order.append(QStringLiteral("state"));
                onMainThread.append(Foundation::isMainThread());
            },
            Qt::DirectConnection);
    }
    int count()
    {
        QMutexLocker locker(&mutex);
        return int(order.size());
    }
    bool waitFor(int n) { return TestSupport::waitUntil([&] { return count() >= n; }); }
    void clear()
    {
        QMutexLocker locker(&mutex);
        infos.clear();
        states.clear();
        order.clear();
        onMainThread.clear();
    }
    QObject context;
    QMutex mutex;
    QList<SessionInfo> infos;
    QList<SessionState> states;
    QStringList order;
    QList<bool> onMainThread;
};

std::shared_ptr<FakeMediaSession> playingSession()
{
    auto session = std::make_shared<FakeMediaSession>();
    session->setProperties({QStringLiteral("Title"), QStringLiteral("Artist"), QStringLiteral("Album")},
                           encoded(smallImage(), "png"));
    session->setTimeline({0, 185 * second + second / 2, 12 * second});
    session->setStatus(PlaybackStatus::Playing);
    return session;
}

SessionInfo playingInfo()
{
    return {QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("Title"), 185,
            smallImage().convertToFormat(QImage::Format_RGB32)};
}

// A watcher started on a playing session, with its first reports taken.
struct Started
{
    Started()
    {
        platform->manager->setCurrent(session);
        watcher.start();
        started = reports.waitFor(2);
        reports.clear();
    }
    std::shared_ptr<FakeMediaPlatform> platform = std::make_shared<FakeMediaPlatform>();
    std::shared_ptr<FakeMediaSession> session = playingSession();
    MediaSessionWatcher watcher {platform};
    Reports reports {watcher};
    bool started = false;
};

} // namespace

class TestMediaSessionWatcher : public QObject
{
    Q_OBJECT

private slots:
    void decodeThumbnail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("png") << encoded(smallImage(), "png") << true;
        QTest::newRow("jpeg") << encoded(smallImage(), "jpeg") << true;
        QTest::newRow("bmp") << encoded(smallImage(), "bmp") << true;
        QTest::newRow("another format") << encoded(smallImage(), "ppm") << false;
        QTest::newRow("garbage") << QByteArray("not an image") << false;
        QTest::newRow("too many bytes")
            << encoded(smallImage(), "bmp") + QByteArray(SystemMedia::maxThumbnailBytes, '\0') << false;
        QTest::newRow("too large when decoded") << pngHeader(30000, 30000) << false;
    }
    void decodeThumbnail()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decoded);
        LogCapture logs;
        QCOMPARE(!SystemMedia::decodeThumbnail(bytes).isNull(), decoded);
    }

    // The cover's lower cap comes from the header: the allocation limit is
    // the whole process's, and other threads decode under it meanwhile.
    void coverCapLeavesTheProcessLimitAlone()
    {
        const int processLimit = QImageReader::allocationLimit();
        LogCapture logs("system_media.session_watcher");
        // 5000 x 5000 pixels: over the cover's cap, within the process limit;
        // with an empty data chunk, so that the header's size can be read.
        const QByteArray idat = QByteArray("IDAT") + QByteArray::fromHex("789c030000000001");
        QByteArray big = pngHeader(5000, 5000) + QByteArray::fromHex("00000008") + idat;
        big.append(4, '\0');
        qToBigEndian(crc32(idat), big.data() + big.size() - 4);
        QVERIFY(SystemMedia::decodeThumbnail(big).isNull());
        QVERIFY(!logs.messages().filter(QStringLiteral("Cover image refused: too large")).isEmpty());
        QVERIFY(!SystemMedia::decodeThumbnail(encoded(smallImage(), "png")).isNull());
        QCOMPARE(QImageReader::allocationLimit(), processLimit);
    }

    void startWithoutSessionReportsNothing()
    {
        FakeMediaPlatform platform;
        auto shared = std::shared_ptr<FakeMediaPlatform>(&platform, [](auto *) {});
        LogCapture logs(QStringList {"system_media.session_watcher"}, true);
        MediaSessionWatcher watcher(shared);
        Reports reports(watcher);
        watcher.start();
        QVERIFY(logs.waitFor(QStringLiteral("system_media.session_watcher: CurrentSession changed.")));
        watcher.start();
        QVERIFY(logs.messages().contains(QStringLiteral("MediaSessionWatcher already started")));
        // Stopping waits for the start's thread to end: no session, nothing
        // reported, then or on stopping.
        watcher.stop();
        QCOMPARE(reports.count(), 0);
    }

    void sessionAtStart_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("playing session with content") << false;
        QTest::newRow("paused session without content") << true;
    }
    void sessionAtStart()
    {
        QFETCH(bool, empty);
        auto platform = std::make_shared<FakeMediaPlatform>();
        auto session = empty ? std::make_shared<FakeMediaSession>() : playingSession();
        if (empty)
            session->setStatus(PlaybackStatus::Paused);
        platform->manager->setCurrent(session);
        MediaSessionWatcher watcher(platform);
        Reports reports(watcher);
        watcher.start();
        const int started = empty ? 1 : 2;
        QVERIFY(reports.waitFor(started));
        // Stopping waits for the start's thread to end; what stopping itself
        // reports, on this thread, for the session it lets go comes after.
        watcher.stop();
        QVERIFY(!reports.onMainThread.mid(0, started).contains(true));
        if (empty) {
            QCOMPARE(reports.order, (QStringList {"state", "state"}));
            QCOMPARE(reports.states.first(), (SessionState {SessionState::Paused, 0}));
        } else {
            QCOMPARE(reports.order, (QStringList {"info", "state", "info", "state"}));
            QCOMPARE(reports.infos.first(), playingInfo());
            QCOMPARE(reports.states.first(), (SessionState {SessionState::Playing, 12}));
        }
        QCOMPARE(reports.states.last(), SessionState {});
    }

    void playbackStatusMapping_data()
    {
        QTest::addColumn<PlaybackStatus>("status");
        QTest::addColumn<int>("state");
        QTest::newRow("opened") << PlaybackStatus::Opened << int(SessionState::Stopped);
        QTest::newRow("changing") << PlaybackStatus::Changing << int(SessionState::Stopped);
        QTest::newRow("closed") << PlaybackStatus::Closed << int(SessionState::Stopped);
        QTest::newRow("stopped") << PlaybackStatus::Stopped << int(SessionState::Stopped);
        QTest::newRow("paused") << PlaybackStatus::Paused << int(SessionState::Paused);
    }
    void playbackStatusMapping()
    {
        QFETCH(PlaybackStatus, status);
        QFETCH(int, state);
        Started bed;
        QVERIFY(bed.started);
        auto &[platform, session, watcher, reports, started] = bed;
        onSystemThread([&] { session->setStatus(status); });
        QCOMPARE(reports.states, (QList<SessionState> {{SessionState::State(state), 12}}));
    }

    void eventsOfTheSession()
    {
        Started bed;
        QVERIFY(bed.started);
        auto &[platform, session, watcher, reports, started] = bed;

        // Whole seconds only: 19.9 s and 19.2 s are both 19.
        onSystemThread([&] { session->setTimeline({0, 185 * second + second / 2, 199 * second / 10}); });
        onSystemThread([&] { session->setTimeline({0, 185 * second + second / 2, 192 * second / 10}); });
        QCOMPARE(reports.states, (QList<SessionState> {{SessionState::Playing, 19}}));
        QCOMPARE(reports.infos.size(), 0);  // the timeline does not refresh the duration

        // A negative duration is kept; a title is cut at a NUL.
        onSystemThread([&] {
            session->setTimeline({10 * second, 5 * second, 0});
            session->setProperties({QStringLiteral("Ti") + QChar(0) + QStringLiteral("tle"), QString(), QString()});
        });
        QCOMPARE(reports.infos.size(), 1);
        QCOMPARE(reports.infos.last().title, QStringLiteral("Ti"));
        QCOMPARE(reports.infos.last().duration, qint64(-5));

        // Bytes that are no image: the texts stay, the image is null.
        onSystemThread([&] { session->setProperties({QStringLiteral("T"), QStringLiteral("A"), QString()}, "junk"); });
        QCOMPARE(reports.infos.last().title, QStringLiteral("T"));
        QVERIFY(reports.infos.last().thumbnail.isNull());

        // A failed read of the image alone gives the empty info.
        LogCapture logs("system_media.session_watcher");
        session->setThumbnailFailure(PlatformError(1, QStringLiteral("gone")));
        onSystemThread([&] { session->setProperties({QStringLiteral("T2"), QString(), QString()}); });
        QCOMPARE(reports.infos.last(), SessionInfo {});
        QCOMPARE(logs.messages(), QStringList {"Update media properties failed: gone"});
    }

    void sessionChanges()
    {
        Started bed;
        QVERIFY(bed.started);
        auto &[platform, first, watcher, reports, started] = bed;

        auto twin = playingSession();  // shows the same
        onSystemThread([&] { platform->manager->setCurrent(twin); });
        QVERIFY(reports.order.isEmpty());
        QCOMPARE(first->listeners(), 0);
        QCOMPARE(twin->listeners(), 3);

        onSystemThread([&] { first->setStatus(PlaybackStatus::Paused); });  // not current: nothing
        QVERIFY(reports.order.isEmpty());

        onSystemThread([&] { platform->manager->setCurrent(nullptr); });
        QCOMPARE(reports.order, (QStringList {"info", "state"}));
        QCOMPARE(reports.infos.last(), SessionInfo {});
        QCOMPARE(reports.states.last(), SessionState {});
        QCOMPARE(twin->listeners(), 0);
    }

    void failedStartTriesTenTimes()
    {
        auto platform = std::make_shared<FakeMediaPlatform>();
        platform->failures = 10;
        LogCapture logs("system_media.session_watcher");
        MediaSessionWatcher watcher(platform);
        watcher.start();
        QVERIFY(logs.waitFor(QStringLiteral("system_media.session_watcher: Init failed. Tries exceeded")));
        QCOMPARE(logs.count(QStringLiteral("Init failed 80070005 Access is denied.")), 10);
        QCOMPARE(platform->requests.load(), 10);
        QCOMPARE(platform->manager->listeners(), 0);

        watcher.start();  // a new start tries again
        QVERIFY(TestSupport::waitUntil([&] { return platform->manager->listeners() == 1; }));
        QCOMPARE(platform->requests.load(), 11);
    }

    void stopReportsOnTheCallersThread()
    {
        auto platform = std::make_shared<FakeMediaPlatform>();
        auto session = playingSession();
        platform->manager->setCurrent(session);
        LogCapture logs(QStringList {"system_media.session_watcher"}, true);
        MediaSessionWatcher watcher(platform);
        Reports reports(watcher);
        watcher.stop();
        QVERIFY(logs.messages().contains(QStringLiteral("MediaSessionWatcher already stopped")));
        watcher.start();
        QVERIFY(reports.waitFor(2));
        reports.clear();

        watcher.stop();
        QCOMPARE(reports.order, (QStringList {"info", "state"}));
        QCOMPARE(reports.onMainThread, (QList<bool> {true, true}));
        QCOMPARE(session->listeners(), 0);
        QCOMPARE(platform->manager->listeners(), 0);
        reports.clear();

        // After a restart only differences to the last report come.
        watcher.start();
        QVERIFY(reports.waitFor(2));
        QCOMPARE(reports.infos.first(), playingInfo());
    }

    // Events already under way on system threads when the watcher stops or
    // goes away do nothing to it.
    void lateEventsDoNothing()
    {
        auto platform = std::make_shared<FakeMediaPlatform>();
        auto session = playingSession();
        platform->manager->setCurrent(session);
        std::atomic_bool running = true;
        std::atomic_int rounds = 0;
        // Until the system threads have raised a hundred more rounds of events.
        const auto stormOn = [&rounds] {
            const int from = rounds;
            return TestSupport::waitUntil([&] { return rounds >= from + 100; });
        };
        std::thread storm;
        {
            auto watcher = std::make_unique<MediaSessionWatcher>(platform);
            Reports reports(*watcher);
            watcher->start();
            QVERIFY(reports.waitFor(2));
            storm = std::thread([&] {
                int i = 0;
                while (running) {
                    session->setTimeline({0, second, (i++ % 100) * second});
                    session->setProperties({QString::number(i), QString(), QString()});
                    platform->manager->setCurrent(i % 2 ? session : nullptr);
                    ++rounds;
                }
            });
            QVERIFY(stormOn());
            watcher->stop();
            const int afterStop = reports.count();
            QVERIFY(stormOn());
            QCOMPARE(reports.count(), afterStop);
            watcher->start();
            QVERIFY(stormOn());
            watcher.reset();
        }
        QVERIFY(stormOn());  // the watcher is gone; the events go on
        running = false;
        storm.join();
        QCOMPARE(platform->manager->listeners(), 0);
        QCOMPARE(session->listeners(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMediaSessionWatcher)
#include "tst_media_session_watcher.moc"
