// The media-dock resolver as a table of dock states and profiles: whether
// they differ, and what taking the dock's state into the profile changes.

#include "MediaDockTestSupport.h"
#include "common/LogCapture.h"
#include "profiles/common/SignalLog.h"
#include "profiles/properties/mediadock/MediaDockPropertyResolver.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Profiles;
using namespace MediaDockTest;
using namespace std::chrono_literals;
using DockConfig = DeviceProtocol::MediaDockModule::Config;
using DockMode = DeviceProtocol::MediaDockModule::ScreensaverMode;
using DeviceProtocol::MediaDockModule::ImageType;
using DeviceProtocol::MediaDockModule::Position;

namespace {

// The dock as a default profile would leave it.
DockConfig matchingDock()
{
    DockConfig config;
    config.accentColor = QColor(0xFF2800);
    config.clockMode = MediaDock::ClockMode::Clock12h;
    config.screensaverMode = DockMode::Image;
    config.activateAfter = 30s;
    config.turnOffAfter = 60s;
    return config;
}

enum class DockPicture { BuiltIn0, BuiltIn2, Custom, None };

struct Row
{
    std::function<void(DockConfig &)> dock;
    DockPicture picture = DockPicture::BuiltIn0;
    std::function<void(MediaDockSubproperty &)> profile;
    bool conflict = false;
    // What the profile holds after the import; unchanged settings otherwise.
    std::function<void(MediaDock::Config &)> imported;
    bool conflictAfterImport = false;
};

// Every setting as text, so a failed comparison shows which one differs.
QString describe(const MediaDock::Config &c)
{
    QString text;
    QDebug(&text) << c.menuColor.name(QColor::HexArgb) << int(c.screensaverClockMode) << c.screensaverTimeout.count()
                  << c.screensaverEnabled << int(c.screensaverMode) << c.screenTurnOffEnabled
                  << c.screenTurnOffTimeout.count() << c.screensaverImage.source << c.screensaverImage.cropRect;
    return text;
}

void same(DockConfig &) {}
void defaults(MediaDockSubproperty &) {}
void unchanged(MediaDock::Config &) {}

} // namespace

Q_DECLARE_METATYPE(Row)

class TestMediaDockResolver : public QObject
{
    Q_OBJECT

    QTemporaryDir storageDir;
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> assets;
    // Profiles keep their provider weakly.
    ProfilePropertyFactoriesProviderPtr factories = provider();

private slots:
    void initTestCase()
    {
        QVERIFY(storageDir.isValid());
        assets = std::make_shared<AssetsStorage::MediaDockAssetsStorage>(storageDir.path(), nullptr);
        QVERIFY(!builtInPicture(0).isNull());
        QVERIFY(assets->builtInAssetUrl(builtInPicture(2)) == builtInUrl(2));
    }

    void cleanupTestCase() { assets.reset(); }

    void dockAgainstProfile_data()
    {
        QTest::addColumn<Row>("row");
        QTest::newRow("equal") << Row{same, DockPicture::BuiltIn0, defaults, false, unchanged};
        QTest::newRow("accent colour") << Row{[](auto &d) { d.accentColor = QColor(1, 2, 3); }, DockPicture::BuiltIn0,
                                              defaults, true, [](auto &c) { c.menuColor = QColor(1, 2, 3); }};
        QTest::newRow("clock mode while showing a picture")
                << Row{[](auto &d) { d.clockMode = MediaDock::ClockMode::Clock24h; }, DockPicture::BuiltIn0, defaults,
                       true, [](auto &c) { c.screensaverClockMode = MediaDock::ClockMode::Clock24h; }};
        QTest::newRow("clock instead of picture")
                << Row{[](auto &d) { d.screensaverMode = DockMode::Clock; }, DockPicture::BuiltIn0, defaults, true,
                       [](auto &c) { c.screensaverMode = MediaDock::ScreensaverMode::Clock; }};
        QTest::newRow("screensaver off on both, stored mode not compared")
                << Row{[](auto &d) { d.screensaverMode = DockMode::Disabled; }, DockPicture::BuiltIn0,
                       [](auto &s) {
                           s.setScreensaverEnabled(false);
                           s.setScreensaverMode(MediaDock::ScreensaverMode::Clock);
                       },
                       false, unchanged};
        QTest::newRow("screensaver off on the dock only")
                << Row{[](auto &d) { d.screensaverMode = DockMode::Disabled; }, DockPicture::BuiltIn0, defaults, true,
                       [](auto &c) { c.screensaverEnabled = false; }};
        QTest::newRow("screensaver off on both, timeouts differ")
                << Row{[](auto &d) {
                           d.screensaverMode = DockMode::Disabled;
                           d.activateAfter = 100s;
                       },
                       DockPicture::BuiltIn0, [](auto &s) { s.setScreensaverEnabled(false); }, true,
                       [](auto &c) { c.screensaverTimeout = 100s; }};
        QTest::newRow("turn-off off on both, profile timeout kept")
                << Row{[](auto &d) { d.turnOffAfter = 0s; }, DockPicture::BuiltIn0,
                       [](auto &s) {
                           s.setScreenTurnOffEnabled(false);
                           s.setScreenTurnOffTimeout(90s);
                       },
                       false, unchanged};
        QTest::newRow("turn-off after 120 s against 60 s")
                << Row{[](auto &d) { d.turnOffAfter = 120s; }, DockPicture::BuiltIn0, defaults, true,
                       [](auto &c) { c.screenTurnOffTimeout = 120s; }};
        QTest::newRow("turn-off off on the dock only")
                << Row{[](auto &d) { d.turnOffAfter = 0s; }, DockPicture::BuiltIn0, defaults, true,
                       [](auto &c) { c.screenTurnOffEnabled = false; }};
        QTest::newRow("dock timeout out of range arrives as the default")
                << Row{[](auto &d) { d.activateAfter = 0s; }, DockPicture::BuiltIn0,
                       [](auto &s) { s.setScreensaverTimeout(45s); }, true,
                       [](auto &c) { c.screensaverTimeout = 30s; }, true};
        QTest::newRow("same built-in picture, another crop")
                << Row{same, DockPicture::BuiltIn0,
                       [](auto &s) { s.setScreensaverImage({builtInUrl(0), QRectF(0.2, 0.2, 0.5, 0.5)}); }, false,
                       // The dock shows the whole picture.
                       [](auto &c) { c.screensaverImage.cropRect = QRectF(0, 0, 1, 1); }};
        QTest::newRow("another built-in picture")
                << Row{same, DockPicture::BuiltIn2,
                       [](auto &s) { s.setScreensaverImage({builtInUrl(0), QRectF(0.2, 0.2, 0.5, 0.5)}); }, true,
                       [](auto &c) { c.screensaverImage = {builtInUrl(2), QRectF(0, 0, 1, 1)}; }};
        QTest::newRow("the user's own picture")
                << Row{same, DockPicture::Custom,
                       [](auto &s) { s.setScreensaverImage({builtInUrl(3), QRectF(0.2, 0.2, 0.5, 0.5)}); }, false,
                       unchanged};
        QTest::newRow("no picture on the dock, settings differ")
                << Row{[](auto &d) { d.activateAfter = 200s; }, DockPicture::None, defaults, true,
                       [](auto &c) { c.screensaverTimeout = 200s; }};
    }

    void dockAgainstProfile()
    {
        QFETCH(Row, row);
        FakeKeyboard keyboard;
        keyboard.dock->attach(Position::Left);
        DockConfig config = matchingDock();
        row.dock(config);
        keyboard.dock->setConfig(config);
        switch (row.picture) {
        case DockPicture::BuiltIn0:
            keyboard.dock->setImage(ImageType::Screensaver, builtInPicture(0));
            break;
        case DockPicture::BuiltIn2:
            keyboard.dock->setImage(ImageType::Screensaver, builtInPicture(2));
            break;
        case DockPicture::Custom:
            keyboard.dock->setImage(ImageType::Screensaver, gradient(320, 240));
            break;
        case DockPicture::None:
            break;
        }

        Profile profile(factories);
        const auto sub = profile.subproperty<MediaDockProperty>(keyboard.device);
        row.profile(*sub);
        const MediaDock::Config before = sub->config();
        MediaDock::Config expected = before;
        row.imported(expected);

        MediaDockPropertyResolver resolver(keyboard.device, assets);
        QCOMPARE(resolver.propertyName(), QStringLiteral("MediaDockProperty"));
        QCOMPARE(resolver.hasConflict(profile), row.conflict);

        ProfileTest::SignalLog log(sub.get());
        resolver.importFromDevice(profile);
        QCOMPARE(describe(sub->config()), describe(expected));
        // Nothing to take over, nothing emitted.
        if (describe(before) == describe(expected))
            PROFILE_VERIFY_SILENT(log);
        QCOMPARE(resolver.hasConflict(profile), row.conflictAfterImport);
    }

    // A detached dock is not compared and gives nothing.
    void detachedDock()
    {
        FakeKeyboard keyboard;
        keyboard.dock->attach(Position::Left);
        DockConfig config = matchingDock();
        config.accentColor = Qt::blue;
        keyboard.dock->setConfig(config);
        keyboard.dock->attach(Position::None);

        Profile profile(factories);
        const auto sub = profile.subproperty<MediaDockProperty>(keyboard.device);
        MediaDockPropertyResolver resolver(keyboard.device, assets);
        QVERIFY(!resolver.hasConflict(profile));
        ProfileTest::SignalLog log(sub.get());
        resolver.importFromDevice(profile);
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(sub->menuColor(), QColor(0xFF2800));
    }

    // The manifest lists the module, the device did not offer it.
    void deviceWithoutTheFeature()
    {
        FakeKeyboard keyboard(false);
        Profile profile(factories);
        const auto sub = profile.subproperty<MediaDockProperty>(keyboard.device);
        MediaDockPropertyResolver resolver(keyboard.device, assets);
        LogCapture log("profile.prop_resolver.media_dock");
        QVERIFY(!resolver.hasConflict(profile));
        ProfileTest::SignalLog signals_(sub.get());
        resolver.importFromDevice(profile);
        PROFILE_VERIFY_SILENT(signals_);
        QCOMPARE(log.messages().filter(QStringLiteral("has no media dock feature")).size(), 2);
    }

    // Comparing a profile that has no media-dock settings yet leaves it so.
    void comparingAddsNothing()
    {
        FakeKeyboard keyboard;
        keyboard.dock->attach(Position::Left);
        keyboard.dock->setConfig(matchingDock());
        keyboard.dock->setImage(ImageType::Screensaver, builtInPicture(0));
        Profile profile(factories);
        MediaDockPropertyResolver resolver(keyboard.device, assets);
        QVERIFY(!resolver.hasConflict(profile));
        QVERIFY(!profile.findProperty(typeid(MediaDockProperty)));

        keyboard.dock->setImage(ImageType::Screensaver, builtInPicture(1));
        QVERIFY(resolver.hasConflict(profile));
        resolver.importFromDevice(profile);
        QCOMPARE(profile.subproperty<MediaDockProperty>(keyboard.device)->screensaverImage().source, builtInUrl(1));
    }

    // Without the asset store the picture is left out, the settings are not.
    void withoutAssetsStorage()
    {
        FakeKeyboard keyboard;
        keyboard.dock->attach(Position::Left);
        DockConfig config = matchingDock();
        keyboard.dock->setConfig(config);
        keyboard.dock->setImage(ImageType::Screensaver, builtInPicture(2));
        Profile profile(factories);
        MediaDockPropertyResolver resolver(keyboard.device, nullptr);
        LogCapture log("profile.prop_resolver.media_dock");
        QVERIFY(!resolver.hasConflict(profile));
        config.accentColor = Qt::blue;
        keyboard.dock->setConfig(config);
        QVERIFY(resolver.hasConflict(profile));
        resolver.importFromDevice(profile);
        QCOMPARE(profile.subproperty<MediaDockProperty>(keyboard.device)->menuColor(), QColor(Qt::blue));
        QVERIFY(!log.messages().filter(QStringLiteral("Assets storage is not available")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMediaDockResolver)
#include "tst_mediadock_resolver.moc"
