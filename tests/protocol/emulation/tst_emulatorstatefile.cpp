// The emulation's state file: what the devices hold reaches the file named
// by TAVRIN_EMULATOR_STATE after the host changes it, hub nodes are entries
// of their own, a device that goes keeps its last entry, marked absent, a
// write that cannot land leaves the last one whole, and what a killed write
// left goes at the start.

#include "common/FileSizeLimit.h"
#include "common/LogCapture.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/emulation/EmulatorStateFile.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/features/LightingsFeature.h"
#include "protocol/features/MacrosFeature.h"
#include "protocol/features/NumpadModuleFeature.h"
#include "protocol/features/MediaDockModuleFeature.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Tandem;
using namespace TandemTest;

namespace {

LightingColor rgb(int r, int g, int b)
{
    return LightingColor {uint8_t(r), uint8_t(g), uint8_t(b)};
}

QString serialOf(const EmulatedDeviceDescription &description)
{
    return QString::fromUtf8(description.serialNumber);
}

} // namespace

class TestEmulatorStateFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString path() const { return m_folder.filePath(QStringLiteral("state.json")); }

    QJsonObject read() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // What a run killed during its write left goes at the start.
        const QString leftover = m_folder.filePath(QStringLiteral(".state.json.tvsave-Ab12Cd"));
        QFile left(leftover);
        QVERIFY(left.open(QIODevice::WriteOnly) && left.write("{}") == 2);
        left.close();
        // Read once, at the first emulated device.
        qputenv("TAVRIN_EMULATOR_STATE", path().toUtf8());
        QVERIFY(EmulatorStateFile::instance());
        QCOMPARE(EmulatorStateFile::instance()->path(), path());
        QVERIFY(!QFile::exists(leftover));
    }

    void lightingReachesTheFile()
    {
        EmulatedStack stack;
        QVERIFY(stack.opened);
        LightingsFeature *lightings = stack.facade->lightingsFeature();
        const QString serial = serialOf(EmulatedDevices::keyboard());

        QVERIFY(succeeds(lightings->setLightingMode(TD_Lightings_Mode_Custom)));
        QVERIFY(succeeds(lightings->setLayersLayout({2})));
        QVERIFY(succeeds(lightings->setLayerConfig(
            2, LightingLayerConfig {TD_Lightings_Effect_ColorWave, TD_Lightings_Direction_Left, 80, 70,
                                    QList<LightingGradientStop> {{rgb(255, 0, 0), 0}, {rgb(0, 0, 255), 100}}})));
        QVERIFY(succeeds(lightings->setLayerMask(2, hex("0501"))));
        QVERIFY(succeeds(lightings->setLayerName(2, QStringLiteral("Zoë"))));
        QVERIFY(succeeds(lightings->setLayerConfig(
            0, LightingLayerConfig {TD_Lightings_Effect_Breathing, TD_Lightings_Direction_Up, 40, 10,
                                    std::pair(rgb(1, 2, 3), rgb(250, 251, 252))})));

        const QJsonObject expected = QJsonDocument::fromJson(
            "{\"mode\": \"Custom\", \"modeWrites\": 1,"
            " \"global\": {\"effect\": \"Breathing\", \"direction\": \"Up\", \"brightness\": 40,"
            "             \"speed\": 10, \"configWrites\": 1, \"colors\": [\"#010203\", \"#fafbfc\"]},"
            " \"layers\": [{\"id\": 2, \"effect\": \"ColorWave\", \"direction\": \"Left\","
            "              \"brightness\": 80, \"speed\": 70, \"configWrites\": 1,"
            "              \"gradient\": [{\"color\": \"#ff0000\", \"percent\": 0},"
            "                           {\"color\": \"#0000ff\", \"percent\": 100}],"
            "              \"leds\": [0, 2, 8], \"name\": \"Zo\u00eb\"}],"
            " \"realtime\": []}")
                                         .object();
        const auto lighting = [&] { return read().value(serial).toObject().value(QStringLiteral("lighting")).toObject(); };
        QTRY_COMPARE_WITH_TIMEOUT(lighting(), expected, 20000);
        QCOMPARE(read().value(serial).toObject().value(QStringLiteral("modelId")).toInt(),
                 EmulatedDevices::keyboard().modelId);

        // What the realtime updates light shows at their commit, each LED by
        // its last colour, and until the mode is set again.
        const auto realtime = [&] { return lighting().value(QStringLiteral("realtime")).toArray(); };
        const auto led = [](int id, const char *color) {
            return QJsonObject {{QStringLiteral("led"), id}, {QStringLiteral("color"), QLatin1String(color)}};
        };
        QVERIFY(succeeds(lightings->setLightingMode(TD_Lightings_Mode_Realtime)));
        QVERIFY(succeeds(lightings->performRealtimeUpdates(
            {SingleLedCommand {7, rgb(255, 0, 0)}, RangeSingleColorCommand {2, 3, rgb(0, 0, 255)}})));
        QVERIFY(succeeds(lightings->performRealtimeUpdates({SingleLedCommand {3, rgb(0, 255, 0)}, CommitCommand {}})));
        const QJsonArray lit {led(2, "#0000ff"), led(3, "#00ff00"), led(4, "#0000ff"), led(7, "#ff0000")};
        QTRY_COMPARE_WITH_TIMEOUT(realtime(), lit, 20000);
        QVERIFY(succeeds(lightings->setLightingMode(TD_Lightings_Mode_Global)));
        QTRY_COMPARE_WITH_TIMEOUT(lighting().value(QStringLiteral("mode")).toString(), QStringLiteral("Global"), 20000);
        QCOMPARE(realtime(), QJsonArray());
    }

    // A write that cannot land keeps the file the last one left, told with
    // its cause; with room, the next change writes what the devices hold.
    void fullDiskKeepsTheLastState()
    {
        EmulatedStack stack;
        QVERIFY(stack.opened);
        LightingsFeature *lightings = stack.facade->lightingsFeature();
        const QString serial = serialOf(EmulatedDevices::keyboard());
        const auto mode = [&] {
            return read().value(serial).toObject().value(QStringLiteral("lighting")).toObject().value(QStringLiteral("mode")).toString();
        };
        QVERIFY(succeeds(lightings->setLightingMode(TD_Lightings_Mode_Custom)));
        QTRY_COMPARE_WITH_TIMEOUT(mode(), QStringLiteral("Custom"), 20000);
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        {
            LogCapture log("tandem.emulation_state");
            const FileSizeLimit full(64);
            QVERIFY(full.held());
            QVERIFY(succeeds(lightings->setLightingMode(TD_Lightings_Mode_Global)));
            QVERIFY(log.waitFor(QStringLiteral("tandem.emulation_state: Cannot write the emulator state to \"%1\" : "
                                               "\"cannot write it: File too large\"")
                                    .arg(path()),
                                20000));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), written);
        file.close();
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {QStringLiteral("state.json")});

        EmulatorStateFile::instance()->touch();
        QTRY_COMPARE_WITH_TIMEOUT(mode(), QStringLiteral("Global"), 20000);
    }

    // A file its user made read-only is left as it is, and its refusal told
    // once for each run of failures, however many changes meet it; the write
    // that lands after them is told too.
    void readOnlyFileToldOnceForEachRun()
    {
        EmulatedStack stack;
        QVERIFY(stack.opened);
        LightingsFeature *lightings = stack.facade->lightingsFeature();
        const QString serial = serialOf(EmulatedDevices::keyboard());
        const auto lighting = [&] {
            return read().value(serial).toObject().value(QStringLiteral("lighting")).toObject();
        };
        QVERIFY(succeeds(lightings->setLightingMode(TD_Lightings_Mode_Custom)));
        QTRY_COMPARE_WITH_TIMEOUT(lighting().value(QStringLiteral("mode")).toString(), QStringLiteral("Custom"), 20000);
        const QByteArray name = QFile::encodeName(path());
        const QString refused =
            QStringLiteral("tandem.emulation_state: Cannot write the emulator state to \"%1\" : \"the file is read-only\"")
                    .arg(path());
        const QString landed =
            QStringLiteral("tandem.emulation_state: The emulator state is written to \"%1\" again").arg(path());
        LogCapture log("tandem.emulation_state");
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(::chmod(name.constData(), 0444), 0);
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray kept = file.readAll();
            file.close();
            // Each brightness a document of its own, each tried at once.
            for (int brightness = 1; brightness <= 3; ++brightness) {
                QVERIFY(succeeds(lightings->setLayerConfig(
                    0, LightingLayerConfig {TD_Lightings_Effect_Static, TD_Lightings_Direction_Up,
                                            uint8_t(10 * brightness + run), 10, std::pair(rgb(1, 2, 3), rgb(4, 5, 6))})));
                EmulatorStateFile::instance()->writeNow();
            }
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kept);
            file.close();
            QCOMPARE(log.lines().count(refused), run + 1);
            QCOMPARE(log.lines().count(landed), run);

            QCOMPARE(::chmod(name.constData(), 0644), 0);
            EmulatorStateFile::instance()->touch();
            QTRY_COMPARE_WITH_TIMEOUT(log.lines().count(landed), run + 1, 20000);
            QCOMPARE(lighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("brightness")).toInt(),
                     30 + run);
        }
        QCOMPARE(log.lines().count(refused), 2);
    }

    // Another user's link at its place, left while the folder stood open to
    // them, is never followed: a file of the user's it names stays as it
    // was, and the user's own file takes the link's place, said once.
    void othersLinkAtItsPlaceNeverFollowed()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a link to another user");
        EmulatedStack stack;
        QVERIFY(stack.opened);
        const QString notes = m_folder.filePath(QStringLiteral("notes.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the user's notes\n") == 17);
        file.close();
        EmulatorStateFile::instance()->writeNow();
        QVERIFY(QFile::remove(path()));
        QVERIFY(QFile::link(notes, path()));
        QCOMPARE(::lchown(QFile::encodeName(path()).constData(), 65533, 65533), 0);
        LogCapture log("tandem.emulation_state");
        QVERIFY(succeeds(stack.facade->lightingsFeature()->setLightingMode(TD_Lightings_Mode_Custom)));
        EmulatorStateFile::instance()->writeNow();
        QVERIFY(succeeds(stack.facade->lightingsFeature()->setLightingMode(TD_Lightings_Mode_Global)));
        EmulatorStateFile::instance()->writeNow();

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's notes\n"));
        file.close();
        QVERIFY(!QFileInfo(path()).isSymLink());
        QCOMPARE(QFileInfo(path()).ownerId(), ::geteuid());
        QCOMPARE(read().value(serialOf(EmulatedDevices::keyboard())).toObject().value(QStringLiteral("lighting"))
                     .toObject().value(QStringLiteral("mode")).toString(),
                 QStringLiteral("Global"));
        QCOMPARE(log.lines(),
                 QStringList{QStringLiteral("tandem.emulation_state: The emulator state file %1 was another "
                                            "user's link - a file of this user's is written in its place")
                                 .arg(path())});
        QVERIFY(QFile::remove(notes));
    }

    // Each kind in its readable form; a cleared key leaves, a replaced one
    // keeps its place; bit 15 puts a key on the Fn layer.
    void bindingsReachTheFile()
    {
        EmulatedStack stack;
        QVERIFY(stack.opened);
        BindingsFeature *bindings = stack.facade->bindingsFeature();
        const QString serial = serialOf(EmulatedDevices::keyboard());

        const QList<Binding> table = {
            {4, StandardKeyAction {TD_Bindings_Modifier_LeftControl, 0x68}},
            {5, DisableAction {}},
            {0x8006, MediaAction {TD_Bindings_MediaSubtype_SpecificSoundOutput, QByteArray("speakers")}},
            {7, OpenUrlAction {QStringLiteral("https://example.org/ä")}},
            {8, MacrosAction {0x0102}},
            {9, MouseAction {MouseAction::Scroll {TD_Bindings_MouseScrollDirection_Left}}},
            {10, AltCodeAction {AltCodeAction::Hexadecimal {0x20ac}}},
            {11, MediaAction {TD_Bindings_MediaSubtype_Mute, {}}},
            {4, StandardKeyAction {0, 0x3a}},
        };
        for (const Binding &binding : table)
            QVERIFY2(succeeds(bindings->setBinding(binding)), qPrintable(binding.toString()));
        QVERIFY(succeeds(bindings->clearBinding(11)));

        const QJsonObject expected = QJsonDocument::fromJson(
            "{\"state\": 0, \"layers\": ["
            " {\"layer\": 0, \"keys\": ["
            "  {\"id\": 4, \"kind\": \"StandardKey\", \"modifiers\": 0, \"key\": 58},"
            "  {\"id\": 5, \"kind\": \"Disable\"},"
            "  {\"id\": 7, \"kind\": \"OpenUrl\", \"url\": \"https://example.org/\u00e4\"},"
            "  {\"id\": 8, \"kind\": \"Macros\", \"macro\": 258},"
            "  {\"id\": 9, \"kind\": \"Mouse\", \"scroll\": 2},"
            "  {\"id\": 10, \"kind\": \"AltCode\", \"subtype\": 2, \"code\": 8364}]},"
            " {\"layer\": 1, \"keys\": ["
            "  {\"id\": 6, \"kind\": \"Media\", \"media\": \"SpecificSoundOutput\", \"output\": \"speakers\"}]}]}")
                                         .object();
        QTRY_COMPARE_WITH_TIMEOUT(read().value(serial).toObject().value(QStringLiteral("bindings")).toObject(),
                                  expected, 20000);
    }

    // Each macro with its id, mode, name and events (type, key, delay in ms,
    // a coarse delay as its code decodes); a macro left out of the list goes.
    void macrosReachTheFile()
    {
        EmulatedStack stack;
        QVERIFY(stack.opened);
        MacrosFeature *macros = stack.facade->macrosFeature();
        const QString serial = serialOf(EmulatedDevices::keyboard());
        const auto step = [](MacroEvent::Event event, uint32_t delay) {
            MacroEvent result;
            result.event = event;
            result.delay = delay;
            return result;
        };

        QVERIFY(succeeds(macros->setAllMacros({5, 9, 12}, 60)));
        QVERIFY(succeeds(macros->setMacroConfig(9, {TD_Macros_PlaybackMode_Repeat, TD_Macros_DelayMode_Variable, 0})));
        QVERIFY(succeeds(macros->setAllMacroEvents(
            9, {step(StandardKeyPressEvent{0x04}, 250), step(StandardKeyReleaseEvent{0x04}, 20000),
                step(ButtonsStateChangeEvent{0x01}, 0)},
            60)));
        QVERIFY(succeeds(macros->setMacroName(9, QStringLiteral("Caf\u00e9 \U0001F1E9\U0001F1EA"))));
        QVERIFY(succeeds(macros->setAllMacros({9, 12}, 60)));

        const QJsonObject expected = QJsonDocument::fromJson(
            "{\"list\": ["
            " {\"id\": 9, \"mode\": 2, \"name\": \"Caf\u00e9 \U0001F1E9\U0001F1EA\", \"events\": ["
            "  {\"type\": 2, \"key\": 4, \"delay\": 250},"
            "  {\"type\": 3, \"key\": 4, \"delay\": 20000},"
            "  {\"type\": 10, \"key\": 1, \"delay\": 0}]},"
            " {\"id\": 12, \"mode\": 0, \"name\": \"\", \"events\": []}]}")
                                         .object();
        QTRY_COMPARE_WITH_TIMEOUT(read().value(serial).toObject().value(QStringLiteral("macros")).toObject(),
                                  expected, 20000);
    }

    // Each key picture by key id, in the order first stored; a replaced one
    // keeps its place.
    void numpadPicturesReachTheFile()
    {
        EmulatedStack stack;
        QVERIFY(stack.opened);
        NumpadModuleFeature *numpad = stack.facade->numpadModuleFeature();
        const QString serial = serialOf(EmulatedDevices::keyboard());
        const auto picture = [](quint16 width, quint16 height, char fill, int size) {
            NumpadImage image;
            image.data = QByteArray(size, fill);
            image.header = {quint32(9 + size), width, height, TD_Numpad_ImageFormat_Jpeg};
            return image;
        };
        QVERIFY(succeeds(numpad->setImage(5, picture(120, 120, 'a', 300))));
        QVERIFY(succeeds(numpad->setImage(3, picture(20, 15, 'b', 100))));
        QVERIFY(succeeds(numpad->setImage(5, picture(120, 120, 'c', 200))));

        const auto entry = [](int key, int width, int height, const QByteArray &bytes) {
            return QJsonObject{{"key", key}, {"width", width}, {"height", height}, {"format", 3},
                               {"data", QJsonObject{{"sha256", QString::fromLatin1(QCryptographicHash::hash(
                                                            bytes, QCryptographicHash::Sha256).toHex())},
                                                    {"size", bytes.size()}}}};
        };
        const QJsonObject expected{{"connected", 1},
                                   {"images", QJsonArray{entry(5, 120, 120, QByteArray(200, 'c')),
                                                         entry(3, 20, 15, QByteArray(100, 'b'))}}};
        QTRY_COMPARE_WITH_TIMEOUT(read().value(serial).toObject().value(QStringLiteral("numpad")).toObject(),
                                  expected, 20000);
    }

    // The config by its names and each stored picture by its type, form and
    // the hash of its bytes; a picture sent again replaces its entry.
    void mediaDockReachesTheFile()
    {
        EmulatedStack stack;
        QVERIFY(stack.opened);
        MediaDockModuleFeature *dock = stack.facade->mediaDockModuleFeature();
        const QString serial = serialOf(EmulatedDevices::keyboard());

        QVERIFY(succeeds(dock->setConfig(MediaDockConfig {{20, 200, 90}, TD_MediaDock_ClockMode_24h,
                                                          TD_MediaDock_ScreensaverMode_Image, 45, 200})));
        const auto picture = [](char fill) {
            MediaDockImage image;
            image.data = QByteArray(4 * 3 * 2, fill);
            image.header = {quint32(9 + image.data.size()), 4, 3, TD_MediaDock_ImageFormat_Rgb565};
            return image;
        };
        QVERIFY(succeeds(dock->setImage(TD_MediaDock_ImageType_Artwork, picture('a'))));
        QVERIFY(succeeds(dock->setImage(TD_MediaDock_ImageType_Screensaver, picture('b'))));
        QVERIFY(succeeds(dock->setImage(TD_MediaDock_ImageType_Screensaver, picture('c'))));

        const auto hashOf = [](const QByteArray &bytes) {
            return QJsonObject {
                {QStringLiteral("sha256"),
                 QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())},
                {QStringLiteral("size"), bytes.size()}};
        };
        const auto entry = [&](const char *type, char fill) {
            return QJsonObject {{QStringLiteral("type"), QString::fromLatin1(type)},
                                {QStringLiteral("width"), 4},
                                {QStringLiteral("height"), 3},
                                {QStringLiteral("format"), int(TD_MediaDock_ImageFormat_Rgb565)},
                                {QStringLiteral("data"), hashOf(picture(fill).data)}};
        };
        const auto dockEntry = [&] {
            return read().value(serial).toObject().value(QStringLiteral("mediaDock")).toObject();
        };
        QTRY_VERIFY_WITH_TIMEOUT(dockEntry().value(QStringLiteral("images")).toArray().size() == 2
                                         && dockEntry().value(QStringLiteral("images")).toArray().at(1).toObject()
                                                    == entry("Screensaver", 'c'),
                                 20000);
        const QJsonObject shown = dockEntry();
        QCOMPARE(shown.value(QStringLiteral("images")).toArray().at(0).toObject(), entry("Artwork", 'a'));
        QCOMPARE(shown.value(QStringLiteral("connected")).toInt(), 1);
        QCOMPARE(shown.value(QStringLiteral("menuColor")).toString(), QStringLiteral("#14c85a"));
        QCOMPARE(shown.value(QStringLiteral("clockMode")).toString(), QStringLiteral("24h"));
        QCOMPARE(shown.value(QStringLiteral("screensaverMode")).toString(), QStringLiteral("Image"));
        QCOMPARE(shown.value(QStringLiteral("activateAfter")).toInt(), 45);
        QCOMPARE(shown.value(QStringLiteral("turnOffAfter")).toInt(), 200);
    }

    void hubNodesAndDeparture()
    {
        const QString hub = serialOf(EmulatedDevices::hub());
        const QString node = serialOf(*EmulatedDevices::hubNodes().nodes[0].description);
        {
            EmulatedStack stack(EmulatedDevices::hub(), &EmulatedDevices::hubNodes());
            QTRY_VERIFY_WITH_TIMEOUT(read().contains(hub) && read().contains(node), 20000);
            const QJsonObject entry = read().value(node).toObject();
            QCOMPARE(entry.value(QStringLiteral("hub")).toString(), hub);
            QCOMPARE(entry.value(QStringLiteral("node")).toInt(), EmulatedDevices::hubNodes().nodes[0].nodeId);
            QVERIFY(entry.contains(QStringLiteral("connected")));
            QVERIFY(entry.value(QStringLiteral("present")).toBool());
        }
        // Gone with its transport, nodes too, their last state kept.
        const auto absent = [this](const QString &serial) {
            const QJsonObject entry = read().value(serial).toObject();
            return entry.contains(QStringLiteral("modelId")) && !entry.value(QStringLiteral("present")).toBool(true);
        };
        QTRY_VERIFY_WITH_TIMEOUT(absent(hub) && absent(node), 20000);
    }
};

QTEST_GUILESS_MAIN(TestEmulatorStateFile)
#include "tst_emulatorstatefile.moc"
