// The media-dock actualizer over a recording dock: what it writes, in which
// order and when, as the applied profile, the active profile, its name and
// the module's presence change.

#include "MediaDockTestSupport.h"
#include "common/LogCapture.h"
#include "profiles/controllers/ActualizedProfileController.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/properties/mediadock/MediaDockPropertyActualizer.h"

#include <QTest>

using namespace Profiles;
using namespace MediaDockTest;
using namespace std::chrono_literals;
using DeviceProtocol::MediaDockModule::ImageType;
using DeviceProtocol::MediaDockModule::Position;
using DockMode = DeviceProtocol::MediaDockModule::ScreensaverMode;

namespace {

// Also keeps the profile names it was given.
class RecordingDock : public Fakes::FakeMediaDock
{
    Q_OBJECT

public:
    using FakeMediaDock::FakeMediaDock;
    QStringList names;

protected:
    void writeProfileInfo(const QString &name) override
    {
        names.append(name);
        FakeMediaDock::writeProfileInfo(name);
    }
};

const QStringList Everything{QStringLiteral("config"), QStringLiteral("image"), QStringLiteral("profileInfo")};

// A keyboard with a dock, the profile collection with two profiles ("Work"
// active, "Home" the default) and the device's applied-profile controller.
struct Bench
{
    explicit Bench(bool withDock = true)
    {
        if (withDock) {
            dock = std::make_shared<RecordingDock>(protocol);
            protocol->addFeature(dock);
            dock->attach(Position::Left);
        }
        device = DeviceController::create(protocol);
        home = io->createProfile();
        home->setName(QStringLiteral("Home"));
        work = io->createProfile();
        work->setName(QStringLiteral("Work"));
        pm->add(home, false);
        pm->setDefault(home->id());
        pm->add(work, true);
        apc = std::make_shared<ActualizedProfileController>(device, pm);
    }

    std::shared_ptr<MediaDockSubproperty> sub(const ProfilePtr &profile)
    {
        return profile->subproperty<MediaDockProperty>(device);
    }

    std::unique_ptr<MediaDockPropertyActualizer> actualizer()
    {
        return std::make_unique<MediaDockPropertyActualizer>(device, pm, apc);
    }

    QStringList takeWrites()
    {
        QStringList taken = dock->writes;
        dock->writes.clear();
        return taken;
    }

    ProfilePropertyFactoriesProviderPtr factories = provider();
    ProfileIoPtr io = std::make_shared<ProfileIo>(factories, nullptr, nullptr);
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts = std::make_shared<ProfileFakes::RecordingToasts>();
    std::shared_ptr<ProfilesManager> pm = std::make_shared<ProfilesManager>(factories, io, nullptr, toasts);
    std::shared_ptr<Fakes::FakeProtocol> protocol = Fakes::FakeProtocol::create(dockManifest());
    std::shared_ptr<RecordingDock> dock;
    DeviceControllerPtr device;
    ProfilePtr home;
    ProfilePtr work;
    std::shared_ptr<ActualizedProfileController> apc;
};

} // namespace

class TestMediaDockActualizer : public QObject
{
    Q_OBJECT

private slots:
    void writesEverythingWhenMade()
    {
        Bench bench;
        const auto actualizer = bench.actualizer();
        QCOMPARE(bench.takeWrites(), Everything);
        QCOMPARE(bench.dock->names, QStringList{QStringLiteral("Work")});
        const auto config = bench.dock->config();
        QCOMPARE(config.accentColor, QColor(0xFF2800));
        QCOMPARE(config.screensaverMode, DockMode::Image);
        QCOMPARE(config.activateAfter, 30s);
        QCOMPARE(config.turnOffAfter, 60s);
        // The default picture, cut to the dock's size.
        QCOMPARE(bench.dock->image(ImageType::Screensaver).size(), QSize(320, 240));
    }

    void configRecord_data()
    {
        QTest::addColumn<bool>("screensaver");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("turnOff");
        QTest::addColumn<int>("deviceMode");
        QTest::addColumn<qint64>("turnOffAfter");
        QTest::newRow("picture, turn-off") << true << int(MediaDock::ScreensaverMode::Image) << true
                                           << int(DockMode::Image) << qint64(120);
        QTest::newRow("clock") << true << int(MediaDock::ScreensaverMode::Clock) << true << int(DockMode::Clock)
                               << qint64(120);
        QTest::newRow("screensaver off keeps its timeout")
                << false << int(MediaDock::ScreensaverMode::Clock) << true << int(DockMode::Disabled) << qint64(120);
        QTest::newRow("turn-off off is 0") << true << int(MediaDock::ScreensaverMode::Image) << false
                                           << int(DockMode::Image) << qint64(0);
    }

    void configRecord()
    {
        QFETCH(bool, screensaver);
        QFETCH(int, mode);
        QFETCH(bool, turnOff);
        QFETCH(int, deviceMode);
        QFETCH(qint64, turnOffAfter);
        Bench bench;
        const auto sub = bench.sub(bench.work);
        sub->setMenuColor(QColor(10, 20, 30));
        sub->setScreensaverClockMode(MediaDock::ClockMode::Clock24h);
        sub->setScreensaverTimeout(45s);
        sub->setScreenTurnOffTimeout(120s);
        sub->setScreensaverEnabled(screensaver);
        sub->setScreensaverMode(MediaDock::ScreensaverMode(mode));
        sub->setScreenTurnOffEnabled(turnOff);
        const auto actualizer = bench.actualizer();
        const auto config = bench.dock->config();
        QCOMPARE(config.accentColor, QColor(10, 20, 30));
        QCOMPARE(config.clockMode, MediaDock::ClockMode::Clock24h);
        QCOMPARE(int(config.screensaverMode), deviceMode);
        QCOMPARE(config.activateAfter, 45s);
        QCOMPARE(config.turnOffAfter.count(), turnOffAfter);
    }

    // A picture change sends the picture, any other setting the record.
    void changesSendTheirPart()
    {
        Bench bench;
        const auto actualizer = bench.actualizer();
        bench.takeWrites();
        const auto sub = bench.sub(bench.work);
        sub->setMenuColor(Qt::blue);
        QCOMPARE(bench.takeWrites(), QStringList{QStringLiteral("config")});
        QCOMPARE(bench.dock->config().accentColor, QColor(Qt::blue));
        sub->setScreensaverImage({builtInUrl(2), QRectF(0, 0, 1, 1)});
        QCOMPARE(bench.takeWrites(), QStringList{QStringLiteral("image")});
        sub->setScreensaverImage({builtInUrl(2), QRectF(0, 0, 1, 1)});
        sub->setMenuColor(Qt::blue);
        QCOMPARE(bench.takeWrites(), QStringList{});
        for (const auto &set : std::initializer_list<std::function<void()>>{
                     [&] { sub->setScreenTurnOffEnabled(false); }, [&] { sub->setScreenTurnOffTimeout(9s); },
                     [&] { sub->setScreensaverEnabled(false); },
                     [&] { sub->setScreensaverClockMode(MediaDock::ClockMode::Clock24h); },
                     [&] { sub->setScreensaverMode(MediaDock::ScreensaverMode::Clock); },
                     [&] { sub->setScreensaverTimeout(8s); }}) {
            set();
            QCOMPARE(bench.takeWrites(), QStringList{QStringLiteral("config")});
        }
    }

    void detachedModule()
    {
        Bench bench;
        bench.dock->attach(Position::None);
        const auto actualizer = bench.actualizer();
        actualizer->actualize();
        bench.sub(bench.work)->setMenuColor(Qt::blue);
        bench.pm->rename(bench.work->id(), QStringLiteral("Office"));
        QCOMPARE(bench.takeWrites(), QStringList{});

        bench.dock->attach(Position::Right);
        QCOMPARE(bench.takeWrites(), Everything);
        QCOMPARE(bench.dock->config().accentColor, QColor(Qt::blue));
        QCOMPARE(bench.dock->names, QStringList{QStringLiteral("Office")});
        // Moving to the other side is no new attachment.
        bench.dock->attach(Position::Left);
        QCOMPARE(bench.takeWrites(), QStringList{});
    }

    void followsTheAppliedProfile()
    {
        Bench bench;
        const auto actualizer = bench.actualizer();
        const auto workSub = bench.sub(bench.work);
        const auto homeSub = bench.sub(bench.home);
        homeSub->setMenuColor(Qt::green);
        bench.takeWrites();

        bench.pm->activate(bench.home->id());
        QCOMPARE(bench.dock->config().accentColor, QColor(Qt::green));
        QCOMPARE(bench.dock->names.last(), QStringLiteral("Home"));
        bench.takeWrites();

        workSub->setMenuColor(Qt::red);
        workSub->setScreensaverImage({builtInUrl(1), QRectF(0, 0, 1, 1)});
        QCOMPARE(bench.takeWrites(), QStringList{});
        homeSub->setMenuColor(Qt::yellow);
        QCOMPARE(bench.takeWrites(), QStringList{QStringLiteral("config")});

        // Back and forth: still one write per change.
        bench.pm->activate(bench.work->id());
        bench.pm->activate(bench.home->id());
        bench.takeWrites();
        homeSub->setMenuColor(Qt::cyan);
        QCOMPARE(bench.takeWrites(), QStringList{QStringLiteral("config")});
    }

    // The device left alone by the active profile gets the default profile's
    // settings, and the dock still names the active profile.
    void activeProfileLeavesTheDeviceAlone()
    {
        Bench bench;
        const auto actualizer = bench.actualizer();
        bench.sub(bench.home)->setMenuColor(Qt::green);
        bench.sub(bench.work)->setMenuColor(Qt::red);
        const ProfilePtr gaming = bench.io->createProfile();
        gaming->setName(QStringLiteral("Gaming"));
        gaming->setDeviceDisabled(bench.device->serialNumber(), true);
        bench.pm->add(gaming, false);
        bench.takeWrites();

        bench.pm->activate(gaming->id());
        QCOMPARE(bench.apc->profileId(), bench.home->id());
        QCOMPARE(bench.dock->config().accentColor, QColor(Qt::green));
        QCOMPARE(bench.dock->names.last(), QStringLiteral("Gaming"));
    }

    void followsTheActiveProfilesName()
    {
        Bench bench;
        const auto actualizer = bench.actualizer();
        bench.takeWrites();
        bench.pm->rename(bench.work->id(), QStringLiteral("Office"));
        QCOMPARE(bench.takeWrites(), QStringList{QStringLiteral("profileInfo")});
        QCOMPARE(bench.dock->names.last(), QStringLiteral("Office"));

        // Only the active profile's name is shown.
        bench.pm->rename(bench.home->id(), QStringLiteral("House"));
        QCOMPARE(bench.takeWrites(), QStringList{});
        bench.pm->activate(bench.home->id());
        bench.takeWrites();
        bench.pm->rename(bench.work->id(), QStringLiteral("Desk"));
        QCOMPARE(bench.takeWrites(), QStringList{});
        bench.pm->rename(bench.home->id(), QStringLiteral("Flat"));
        QCOMPARE(bench.dock->names.last(), QStringLiteral("Flat"));
    }

    void missingPictureStillWritesTheRest()
    {
        Bench bench;
        bench.sub(bench.work)->setScreensaverImage(
                {QUrl::fromLocalFile(AssetsStorage::MediaDockAssetsStorage::storagePath() + QStringLiteral("/gone.tvasset")),
                 QRectF(0, 0, 1, 1)});
        const auto actualizer = bench.actualizer();
        QCOMPARE(bench.takeWrites(), Everything);
        QVERIFY(bench.dock->image(ImageType::Screensaver).isNull());
        QCOMPARE(bench.dock->names, QStringList{QStringLiteral("Work")});
    }

    // The manifest lists the module, the device did not offer it.
    void deviceWithoutTheFeature()
    {
        LogCapture log("profile.prop_actualizer.media_dock");
        Bench bench(false);
        const auto actualizer = bench.actualizer();
        actualizer->actualize();
        bench.sub(bench.work)->setMenuColor(Qt::blue);
        bench.pm->rename(bench.work->id(), QStringLiteral("Office"));
        bench.pm->activate(bench.home->id());
        QCOMPARE(log.messages().filter(QStringLiteral("has no media dock feature")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMediaDockActualizer)
#include "tst_mediadock_actualizer.moc"
