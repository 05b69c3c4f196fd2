// Media dock module feature: settings, date and time, profile name and
// now-playing information against the emulated dock, odd replies and
// malformed notifications against the scripted device, and the exact bytes
// of every command. The whole-image transfers are in tst_mediatransfers.

#include "MediaBench.h"

using namespace MediaBench;
using Tandem::MediaDockConfig;
using Tandem::MediaDockPlaybackInfo;
using Tandem::MediaDockStateInfo;

namespace {

MediaDockConfig sampleConfig()
{
    MediaDockConfig config;
    config.accentColor = {255, 40, 0};
    config.clockMode = TD_MediaDock_ClockMode_24h;
    config.screensaverMode = TD_MediaDock_ScreensaverMode_Image;
    config.activateAfter = 30;
    config.turnOffAfter = 60;
    return config;
}

MediaDockPlaybackInfo samplePlayback()
{
    MediaDockPlaybackInfo info;
    info.state = TD_MediaDock_PlaybackState_Playing;
    info.position = 83;
    info.duration = 215;
    info.artist = QStringLiteral("A");
    info.track = QStringLiteral("Song");
    return info;
}

} // namespace

class TestMediaDockFeature : public QObject
{
    Q_OBJECT

private slots:
    void emulatedDock();
    void longTextsAreCut_data();
    void longTextsAreCut();
    void requestBytes();
    void replies_data();
    void replies();
    void notifications_data();
    void notifications();
};

void TestMediaDockFeature::emulatedDock()
{
    EmulatedStack stack(mediaKeyboard());
    QVERIFY(stack.opened);
    Tandem::MediaDockModuleFeature *dock = stack.facade->mediaDockModuleFeature();
    QCOMPARE(outcome(dock->getState()), QStringLiteral("MediaDockState{state: Connected; pos: Left}"));

    Recorder<TD_SessionId, MediaDockConfig> configs(dock, &Tandem::MediaDockModuleFeature::configChanged);
    Recorder<TD_SessionId, TD_MediaDock_DateTime> times(dock, &Tandem::MediaDockModuleFeature::dateTimeChanged);
    Recorder<TD_SessionId, QString> profiles(dock, &Tandem::MediaDockModuleFeature::profileInfoChanged);
    Recorder<TD_SessionId, MediaDockPlaybackInfo> playbacks(dock,
                                                            &Tandem::MediaDockModuleFeature::playbackInfoChanged);
    Recorder<TD_SessionId, TD_MediaDock_ImageType> images(dock, &Tandem::MediaDockModuleFeature::imageChanged);
    Recorder<MediaDockStateInfo> states(dock, &Tandem::MediaDockModuleFeature::stateChanged);

    QVERIFY(succeeds(dock->setConfig(sampleConfig())));
    QCOMPARE(resultOf(dock->getConfig()), sampleConfig());
    QVERIFY(succeeds(dock->setDateTime(-1)));
    QCOMPARE(resultOf(dock->getDateTime()), TD_MediaDock_DateTime(-1));
    QVERIFY(succeeds(dock->setProfileInfo(QStringLiteral("Über"))));
    QCOMPARE(resultOf(dock->getProfileInfo()), QStringLiteral("Über"));
    QVERIFY(succeeds(dock->setPlaybackInfo(samplePlayback())));
    QCOMPARE(resultOf(dock->getPlaybackInfo()), samplePlayback());
    QVERIFY(succeeds(dock->setImage(TD_MediaDock_ImageType_Artwork, 0, headerBytes(9))));

    QVERIFY(configs.waitForCount(1) && times.waitForCount(1) && profiles.waitForCount(1)
            && playbacks.waitForCount(1) && images.waitForCount(1));
    const TD_SessionId session = stack.sessionId();
    QCOMPARE(configs.calls[0], std::make_tuple(session, sampleConfig()));
    QCOMPARE(times.calls[0], std::make_tuple(session, TD_MediaDock_DateTime(-1)));
    QCOMPARE(profiles.calls[0], std::make_tuple(session, QStringLiteral("Über")));
    QCOMPARE(playbacks.calls[0], std::make_tuple(session, samplePlayback()));
    QCOMPARE(images.calls[0], std::make_tuple(session, TD_MediaDock_ImageType_Artwork));

    // Detached, the dock answers its state and nothing else.
    QVERIFY(succeeds(dock->setState({TD_MediaDock_State_Disconnected, TD_MediaDock_Position_None})));
    QVERIFY(states.waitForCount(1));
    QCOMPARE(std::get<0>(states.calls[0]), MediaDockStateInfo {});
    QCOMPARE(outcome(dock->getConfig()), QStringLiteral("InvalidStatusException{InvalidState}"));
    stack.emulation()->emulateMediaDockStateChange(TD_MediaDock_State_Connected, TD_MediaDock_Position_Right);
    QVERIFY(states.waitForCount(2));
    QCOMPARE(outcome(dock->getState()), QStringLiteral("MediaDockState{state: Connected; pos: Right}"));
}

// Now-playing texts come from other programs at any length: a length byte
// must agree with the bytes after it, so texts are cut at a character
// boundary within 255 bytes, and the device takes them.
void TestMediaDockFeature::longTextsAreCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    const QString ascii(300, QLatin1Char('a'));
    const QString twoByte(150, QChar(0xE9));          // é
    const QString threeByte(100, QChar(0x20AC));      // €
    QString fourByte;                                 // 😀, 4 bytes each
    for (int i = 0; i < 70; ++i)
        fourByte += QString::fromUcs4(U"\U0001F600", 1);

    QTest::newRow("255 bytes stay whole") << ascii.left(255) << ascii.left(255);
    QTest::newRow("ascii is cut at 255") << ascii << ascii.left(255);
    QTest::newRow("two-byte characters, cut between them") << twoByte << twoByte.left(127);
    QTest::newRow("odd start, cut at 255") << QStringLiteral("a") + twoByte << QStringLiteral("a") + twoByte.left(127);
    QTest::newRow("three-byte characters") << threeByte << threeByte.left(85);
    QTest::newRow("four-byte characters") << fourByte << fourByte.left(2 * 63);
}

void TestMediaDockFeature::longTextsAreCut()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);

    EmulatedStack stack(mediaKeyboard());
    QVERIFY(stack.opened);
    Tandem::MediaDockModuleFeature *dock = stack.facade->mediaDockModuleFeature();
    MediaDockPlaybackInfo info = samplePlayback();
    info.artist = text;
    info.album = text;
    info.track = text;
    QVERIFY(succeeds(dock->setPlaybackInfo(info)));
    const MediaDockPlaybackInfo back = resultOf(dock->getPlaybackInfo());
    QCOMPARE(back.artist, stored);
    QCOMPARE(back.album, stored);
    QCOMPARE(back.track, stored);
    QVERIFY(succeeds(dock->setProfileInfo(text)));
    QCOMPARE(resultOf(dock->getProfileInfo()), stored);
}

void TestMediaDockFeature::requestBytes()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    Tandem::MediaDockModuleFeature *dock = stack.facade->mediaDockModuleFeature();
    // Command id and parameters of the request `send` makes.
    const auto sent = [&](auto send) {
        stack.answer(hex("ee")); // any reply completes a setter
        if (!succeeds(send()))
            return QByteArray("failed");
        const TandemTest::Request request = stack.device->lastRequest();
        return QByteArray::number(request.commandId) + ' ' + request.params.toHex();
    };

    QCOMPARE(sent([&] { return dock->setConfig(sampleConfig()); }), QByteArray("3 ff280001021e003c00"));
    QCOMPARE(sent([&] { return dock->setDateTime(256); }), QByteArray("5 0001000000000000"));
    QCOMPARE(sent([&] { return dock->setDateTime(-1); }), QByteArray("5 ffffffffffffffff"));
    QCOMPARE(sent([&] { return dock->setProfileInfo(QStringLiteral("Gaming")); }), QByteArray("9 0647616d696e67"));
    QCOMPARE(sent([&] { return dock->setProfileInfo(QString()); }), QByteArray("9 00"));
    QCOMPARE(sent([&] { return dock->setProfileInfo(QStringLiteral("Über")); }), QByteArray("9 05c39c626572"));
    QCOMPARE(sent([&] { return dock->setPlaybackInfo(samplePlayback()); }),
             QByteArray("11 015300d70001410004536f6e67"));
    QCOMPARE(sent([&] { return dock->setState({TD_MediaDock_State_Connected, TD_MediaDock_Position_Right}); }),
             QByteArray("240 0102"));
    QCOMPARE(sent([&] { return dock->setImage(TD_MediaDock_ImageType(5), 0, hex("aabb")); }),
             QByteArray("7 0500000000aabb"));
    MediaDockConfig odd = sampleConfig();
    odd.clockMode = TD_MediaDock_ClockMode(3);
    QCOMPARE(sent([&] { return dock->setConfig(odd); }), QByteArray("3 ff280003021e003c00"));
    QCOMPARE(printed(odd), QStringLiteral("MediaDockConfig{accentColor: [255, 40, 0]; clockMode: "
                                          "TD_MediaDock_ClockMode_Unknown_3; screensaverMode: Image; "
                                          "activateAfter: 30; turnOffAfter: 60}"));

    stack.answer(QByteArray(248, 'x'));
    QVERIFY(succeeds(dock->getImage(TD_MediaDock_ImageType_Artwork, 9, 248)));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("0109000000f8000000"));
}

void TestMediaDockFeature::replies_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    const QString config = QStringLiteral("MediaDockConfig{accentColor: [255, 40, 0]; clockMode: 24h; "
                                          "screensaverMode: Image; activateAfter: 30; turnOffAfter: 60}");
    QTest::newRow("state") << 1 << hex("0101") << "MediaDockState{state: Connected; pos: Left}";
    QTest::newRow("state of one byte") << 1 << hex("01") << "InvalidPacketSize{}";
    QTest::newRow("config") << 2 << hex("ff280001021e003c00") << config;
    QTest::newRow("config with a tenth byte") << 2 << hex("ff280001021e003c0077") << config;
    QTest::newRow("config of eight bytes") << 2 << hex("ff280001021e003c") << "InvalidPacketSize{}";
    QTest::newRow("date and time") << 4 << hex("0001000000000000") << "256";
    QTest::newRow("date and time of seven bytes") << 4 << hex("00010000000000") << "InvalidPacketSize{}";
    QTest::newRow("profile name") << 8 << hex("024142") << "\"AB\"";
    QTest::newRow("empty profile name") << 8 << hex("00") << "\"\"";
    QTest::newRow("profile name shorter than its length") << 8 << hex("034142") << "InvalidPacketSize{}";
    QTest::newRow("playback") << 10 << hex("015300d70001410004536f6e67")
                              << "MediaDockPlayback{state: Playing; position: 83; duration: 215; artist: A; "
                                 "album: ; track: Song}";
    QTest::newRow("playback without its track") << 10 << hex("015300d700014100") << "InvalidPacketSize{}";
}

void TestMediaDockFeature::replies()
{
    QFETCH(int, command);
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    Tandem::MediaDockModuleFeature *dock = stack.facade->mediaDockModuleFeature();
    switch (command) {
    case 1:
        QCOMPARE(outcome(dock->getState()), result);
        break;
    case 2:
        QCOMPARE(outcome(dock->getConfig()), result);
        break;
    case 4:
        QCOMPARE(outcome(dock->getDateTime()), result);
        break;
    case 8:
        QCOMPARE(outcome(dock->getProfileInfo()), result);
        break;
    default:
        QCOMPARE(outcome(dock->getPlaybackInfo()), result);
        break;
    }
    QCOMPARE(int(stack.device->lastRequest().commandId), command);
}

void TestMediaDockFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QString>("warning");

    const auto failed = [](const char *name) {
        return QStringLiteral("tandem.media_dock_module: Notification \"%1\" parsing failed: InvalidPacketSize{}")
                .arg(QLatin1String(name));
    };
    QTest::newRow("state changed") << 1 << hex("0101") << "state MediaDockState{state: Connected; pos: Left}"
                                   << QString();
    QTest::newRow("state changed of one byte") << 1 << hex("01") << QString() << failed("StateChanged");
    QTest::newRow("config changed") << 2 << hex("04ff280001021e003c00")
                                    << "config 4 MediaDockConfig{accentColor: [255, 40, 0]; clockMode: 24h; "
                                       "screensaverMode: Image; activateAfter: 30; turnOffAfter: 60}"
                                    << QString();
    QTest::newRow("empty config changed") << 2 << QByteArray() << QString() << failed("ConfigChanged");
    QTest::newRow("date time changed") << 3 << hex("02ffffffffffffffff") << "time 2 -1" << QString();
    QTest::newRow("empty date time changed") << 3 << QByteArray() << QString() << failed("DateTimeChanged");
    QTest::newRow("image changed") << 4 << hex("0201") << "image 2 Artwork" << QString();
    QTest::newRow("image changed of an unknown type") << 4 << hex("0205")
                                                      << "image 2 TD_MediaDock_ImageType_Unknown_5" << QString();
    QTest::newRow("image changed of one byte") << 4 << hex("02") << QString() << failed("ImageChanged");
    QTest::newRow("profile changed") << 5 << hex("0103414243") << "profile 1 ABC" << QString();
    QTest::newRow("profile changed, name short") << 5 << hex("01054142") << QString() << failed("ProfileInfoChanged");
    QTest::newRow("empty profile changed") << 5 << QByteArray() << QString() << failed("ProfileInfoChanged");
    QTest::newRow("playback changed") << 6 << hex("01015300d70001410004536f6e67")
                                      << "playback 1 MediaDockPlayback{state: Playing; position: 83; duration: 215; "
                                         "artist: A; album: ; track: Song}"
                                      << QString();
    QTest::newRow("empty playback changed") << 6 << QByteArray() << QString() << failed("PlaybackInfoChanged");
    QTest::newRow("unknown id") << 7 << hex("0101") << QString()
                                << "tandem.media_dock_module: Invalid notification id 7";
}

void TestMediaDockFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(QString, emitted);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.media_dock_module"});
    QStringList seen;
    QObject receiver;
    Tandem::MediaDockModuleFeature *dock = stack.facade->mediaDockModuleFeature();
    using Feature = Tandem::MediaDockModuleFeature;
    QObject::connect(dock, &Feature::stateChanged, &receiver,
                     [&](MediaDockStateInfo info) { seen.append(QStringLiteral("state ") + printed(info)); });
    QObject::connect(dock, &Feature::configChanged, &receiver, [&](TD_SessionId session, MediaDockConfig config) {
        seen.append(QStringLiteral("config %1 %2").arg(session).arg(printed(config)));
    });
    QObject::connect(dock, &Feature::dateTimeChanged, &receiver, [&](TD_SessionId session, TD_MediaDock_DateTime at) {
        seen.append(QStringLiteral("time %1 %2").arg(session).arg(at));
    });
    QObject::connect(dock, &Feature::imageChanged, &receiver, [&](TD_SessionId session, TD_MediaDock_ImageType type) {
        seen.append(QStringLiteral("image %1 %2").arg(session).arg(Tandem::toString(type)));
    });
    QObject::connect(dock, &Feature::profileInfoChanged, &receiver, [&](TD_SessionId session, QString name) {
        seen.append(QStringLiteral("profile %1 %2").arg(session).arg(name));
    });
    QObject::connect(dock, &Feature::playbackInfoChanged, &receiver,
                     [&](TD_SessionId session, MediaDockPlaybackInfo info) {
                         seen.append(QStringLiteral("playback %1 %2").arg(session).arg(printed(info)));
                     });
    stack.notify(TD_FeatureId_MediaDockModule, TD_CommandId(id), params);
    stack.notify(TD_FeatureId_MediaDockModule, 4, hex("0900")); // marks the end
    QVERIFY(waitUntil([&] { return seen.size() == (emitted.isEmpty() ? 1 : 2); }));
    QStringList expected;
    if (!emitted.isEmpty())
        expected.append(emitted);
    expected.append("image 9 Screensaver");
    QCOMPARE(seen, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
}

QTEST_GUILESS_MAIN(TestMediaDockFeature)
#include "tst_mediadockfeature.moc"
