#include "FakeMprisPlayer.h"
#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "platform/MprisMediaPlatform.h"
#include "platform/MprisMetadata.h"
#include "services/system/MediaSessionWatcher.h"

#include <QBuffer>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <limits>

using SystemMedia::MediaSessionWatcher;
using SystemMedia::SessionInfo;
using SystemMedia::SessionState;
using MprisTest::Player;

namespace {
struct Reports
{
    explicit Reports(MediaSessionWatcher &watcher)
    {
        QObject::connect(&watcher, &MediaSessionWatcher::activeSessionChanged, &context,
                         [this](const SessionInfo &info) { infos.append(info); });
        QObject::connect(&watcher, &MediaSessionWatcher::stateChanged, &context,
                         [this](const SessionState &state) { states.append(state); });
    }
    bool waitForInfo(const std::function<bool(const SessionInfo &)> &test)
    {
        return TestSupport::waitUntil([&] { return !infos.isEmpty() && test(infos.last()); });
    }
    bool waitForState(SessionState state)
    {
        return TestSupport::waitUntil([&] { return !states.isEmpty() && states.last() == state; });
    }
    QObject context;  // queued to the test's thread
    QList<SessionInfo> infos;
    QList<SessionState> states;
};

QString writeCover(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return QUrl::fromLocalFile(file.fileName()).toString();
}

QByteArray png()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}
} // namespace

class TestMprisMediaPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!bus.isRunning())
            QSKIP("dbus-daemon could not be started");
    }

    void followsPlayers()
    {
        QTemporaryDir dir;
        auto platform = std::make_shared<Platform::MprisMediaPlatform>(bus.connect(QStringLiteral("client1")));
        MediaSessionWatcher watcher(platform);
        Reports reports(watcher);
        watcher.start();

        // A player appears and plays.
        Player first(bus, QStringLiteral("first"));
        first.setTrack(QStringLiteral("One"), QStringLiteral("Artist"), 200'500'000, writeCover(dir, "one.png", png()));
        QVERIFY(first.appear());
        first.setStatus(QStringLiteral("Playing"));
        QVERIFY(reports.waitForInfo([](const SessionInfo &info) { return info.title == QLatin1String("One"); }));
        QCOMPARE(reports.infos.last().artist, QStringLiteral("Artist"));
        QCOMPARE(reports.infos.last().album, QStringLiteral("Album"));
        QCOMPARE(reports.infos.last().duration, qint64(200));
        QCOMPARE(reports.infos.last().thumbnail.size(), QSize(8, 8));
        QVERIFY(reports.waitForState({SessionState::Playing, 0}));

        // It changes track and position, then pauses.
        first.setTrack(QStringLiteral("Two"), QStringLiteral("Artist"), 100'000'000);
        QVERIFY(reports.waitForInfo([](const SessionInfo &info) {
            return info.title == QLatin1String("Two") && info.thumbnail.isNull();
        }));
        first.seek(42'700'000);
        QVERIFY(reports.waitForState({SessionState::Playing, 42}));
        first.setStatus(QStringLiteral("Paused"));
        QVERIFY(reports.waitForState({SessionState::Paused, 42}));

        // A second player that starts playing becomes the current one.
        Player second(bus, QStringLiteral("second"));
        second.setTrack(QStringLiteral("Other"), QStringLiteral("B"), 1'000'000);
        QVERIFY(second.appear());
        second.setStatus(QStringLiteral("Playing"));
        QVERIFY(reports.waitForInfo([](const SessionInfo &info) { return info.title == QLatin1String("Other"); }));

        // It goes away: the first player is current again.
        second.leave();
        QVERIFY(reports.waitForInfo([](const SessionInfo &info) { return info.title == QLatin1String("Two"); }));
        QVERIFY(reports.waitForState({SessionState::Paused, 42}));

        // The last one goes away: nothing plays.
        first.leave();
        QVERIFY(reports.waitForInfo([](const SessionInfo &info) { return info == SessionInfo {}; }));
        QVERIFY(reports.waitForState({}));
        watcher.stop();
    }

    // Of several players the one that started playing last is current; with
    // none playing the current one stays, and when it leaves the newest one
    // takes over.
    void currentPlayerChoice()
    {
        auto platform = std::make_shared<Platform::MprisMediaPlatform>(bus.connect(QStringLiteral("client4")));
        MediaSessionWatcher watcher(platform);
        Reports reports(watcher);
        watcher.start();
        auto current = [&reports](const char *title) {
            return reports.waitForInfo([title](const SessionInfo &info) { return info.title == QLatin1String(title); });
        };
        Player a(bus, QStringLiteral("a"));
        Player b(bus, QStringLiteral("b"));
        Player c(bus, QStringLiteral("c"));
        a.setTrack(QStringLiteral("A"), QStringLiteral("Artist"), 1'000'000);
        b.setTrack(QStringLiteral("B"), QStringLiteral("Artist"), 1'000'000);
        c.setTrack(QStringLiteral("C"), QStringLiteral("Artist"), 1'000'000);
        QVERIFY(a.appear());
        QVERIFY(current("A"));
        QVERIFY(b.appear());
        QVERIFY(c.appear());
        a.leave();
        QVERIFY(current("C"));

        b.setStatus(QStringLiteral("Playing"));
        QVERIFY(current("B"));
        c.setStatus(QStringLiteral("Playing"));
        QVERIFY(current("C"));
        watcher.stop();
    }

    void oversizedCoverRefused_data()
    {
        QTest::addColumn<QByteArray>("cover");
        QTest::newRow("too many bytes") << png() + QByteArray(SystemMedia::maxThumbnailBytes, '\0');
        QTest::newRow("not an accepted format") << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14);
    }
    void oversizedCoverRefused()
    {
        QFETCH(QByteArray, cover);
        QTemporaryDir dir;
        auto platform = std::make_shared<Platform::MprisMediaPlatform>(bus.connect(QStringLiteral("client2")));
        Player player(bus, QStringLiteral("big"));
        player.setTrack(QStringLiteral("Big"), QStringLiteral("A"), 1'000'000, writeCover(dir, "big", cover));
        player.setStatus(QStringLiteral("Playing"));
        QVERIFY(player.appear());
        LogCapture logs("system_media.session_watcher");
        MediaSessionWatcher watcher(platform);
        Reports reports(watcher);
        watcher.start();
        // The texts come; the cover does not.
        QVERIFY(reports.waitForInfo([](const SessionInfo &info) { return info.title == QLatin1String("Big"); }));
        QVERIFY(reports.infos.last().thumbnail.isNull());
        watcher.stop();
    }

    void noLocalFileNoCover()
    {
        auto platform = std::make_shared<Platform::MprisMediaPlatform>(bus.connect(QStringLiteral("client3")));
        Player player(bus, QStringLiteral("remote"));
        player.setTrack(QStringLiteral("Remote"), QStringLiteral("A"), 1'000'000,
                        QStringLiteral("https://example.invalid/cover.png"));
        QVERIFY(player.appear());
        MediaSessionWatcher watcher(platform);
        Reports reports(watcher);
        watcher.start();
        QVERIFY(reports.waitForInfo([](const SessionInfo &info) { return info.title == QLatin1String("Remote"); }));
        QVERIFY(reports.infos.last().thumbnail.isNull());
        watcher.stop();
    }

    // A player's length, whatever number it sends, in ticks within the
    // type's range: none wraps round to a short or negative length.
    void lengthBounded_data()
    {
        QTest::addColumn<QVariant>("length");
        QTest::addColumn<qint64>("ticks");
        constexpr qint64 largest = std::numeric_limits<qint64>::max();
        constexpr qint64 bound = largest / 10 * 10;
        QTest::newRow("a minute") << QVariant(qint64(60'000'000)) << qint64(600'000'000);
        QTest::newRow("the largest") << QVariant(largest) << bound;
        QTest::newRow("the smallest") << QVariant(std::numeric_limits<qint64>::min()) << -bound;
        QTest::newRow("unsigned, past the signed range") << QVariant(std::numeric_limits<quint64>::max()) << bound;
        QTest::newRow("floating point") << QVariant(1.5e6) << qint64(15'000'000);
        QTest::newRow("floating point, far past") << QVariant(1e30) << bound;
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << qint64(0);
        QTest::newRow("a text") << QVariant(QStringLiteral("90")) << qint64(900);
    }
    void lengthBounded()
    {
        QFETCH(QVariant, length);
        QFETCH(qint64, ticks);
        const Platform::MprisMetadata read =
            Platform::parseMprisMetadata({{QStringLiteral("mpris:length"), length},
                                          {QStringLiteral("xesam:artist"), QStringList{u"A"_qs, u"B"_qs}}});
        QCOMPARE(read.length, ticks);
        QCOMPARE(read.properties.artist, u"A, B"_qs);
    }

private:
    PrivateBus bus;
};

QTEST_GUILESS_MAIN(TestMprisMediaPlatform)
#include "tst_mpris_media_platform.moc"
