// The DPI actualizer end to end: a mouse through its dongle, emulated below
// the protocol, and the profile collection. The profile's levels reach the
// mouse at once and after each change, levels the mouse switches itself come
// back into the profile, and only the actualized profile is followed.

#include "devices/abstraction/common/Fakes.h"
#include "profiles/common/SignalLog.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/dpi/MouseDpiPropertyActualizer.h"
#include "profiles/properties/dpi/MouseDpiPropertyFactory.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/features/MouseFeature.h"
#include "protocol/values/ValueExceptions.h"
#include "profiles/webimport/WebProfileImporter.h"
#include "services/assets/StagedPictures.h"
#include "common/LogCapture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Profiles;
using MouseDpi::DpiConfig;

Q_DECLARE_METATYPE(DpiConfig)

namespace QTest {
template <>
char *toString(const DpiConfig &config)
{
    QStringList levels;
    for (const MouseDpi::DpiLevel &level : config)
        levels << QStringLiteral("%1%2%3").arg(level.value).arg(level.enabled ? "" : " off").arg(level.selected ? " *" : "");
    return qstrdup(qPrintable(levels.join(u", ")));
}
} // namespace QTest

namespace {

const DpiConfig first{{400, true, true}, {1600, true, false}, {3200, false, false}};
const DpiConfig second{{800, true, false}, {2400, true, true}};

Tandem::MouseDPIConfig toWire(const DpiConfig &config)
{
    Tandem::MouseDPIConfig wire;
    for (const MouseDpi::DpiLevel &level : config)
        wire.append({quint16(level.value), TD_Mouse_DPIFlags((level.enabled ? TD_Mouse_DPIFlags_Enabled : 0)
                                                             | (level.selected ? TD_Mouse_DPIFlags_Selected : 0))});
    return wire;
}

DpiConfig fromWire(const Tandem::MouseDPIConfig &wire)
{
    DpiConfig config;
    for (const Tandem::DPILevel &level : wire)
        config.append({level.Value, bool(level.Flags & TD_Mouse_DPIFlags_Enabled),
                       bool(level.Flags & TD_Mouse_DPIFlags_Selected)});
    return config;
}

class Bench : public ProfileTest::EmulatedDeviceProfiles
{
public:
    // By default the mouse behind its dongle, whose node takes requests of
    // at most 432 bytes; a list of 255 levels needs the cable.
    explicit Bench(const QString &setup = QStringLiteral("falcon-arc-dongle"))
        : EmulatedDeviceProfiles(setup)
    {
        provider->registerFactory(factory);
    }
    ~Bench() { unplug(); }

    bool open()
    {
        if (!plugIn(QStringLiteral("Falcon Arc")))
            return false;
        log = std::make_unique<TandemTest::RequestLog>(facade());
        return true;
    }

    std::shared_ptr<MouseDpiSubproperty> sub(const ProfilePtr &profile)
    {
        return profile->subproperty<MouseDpiProperty>(device);
    }

    // What the mouse itself holds, read in a request of its own; it is
    // answered after every write sent before it, so it also ends a check
    // that nothing more was written.
    DpiConfig onMouse() { return fromWire(TandemTest::resultOf(facade()->mouseFeature()->getDPIConfig())); }
    int writes() const { return log->count(TD_FeatureId_Mouse, TD_Mouse_Command_SetDPIConfig); }

    // The mouse switching levels itself: written past the adapter.
    bool mouseReports(const DpiConfig &config)
    {
        return TandemTest::succeeds(facade()->mouseFeature()->setDPIConfig(toWire(config)));
    }

    std::shared_ptr<MouseDpiPropertyFactory> factory = std::make_shared<MouseDpiPropertyFactory>(controllers);
    std::unique_ptr<TandemTest::RequestLog> log;
};

} // namespace

class TestDpiActualizer : public QObject
{
    Q_OBJECT

private slots:
    void writesTheProfileAtOnceAndEachChange()
    {
        Bench bench;
        QVERIFY(bench.open());
        bench.sub(bench.first)->setDpiConfig(first);
        QVERIFY(bench.onMouse() != first);

        const auto actualizer = bench.factory->createActualizer(bench.device);
        QVERIFY(actualizer);
        QCOMPARE(bench.onMouse(), first);
        QCOMPARE(bench.writes(), 1);

        // One level changed: the whole list, every level's flags included.
        bench.sub(bench.first)->setLevelValue(1, 1800);
        DpiConfig changed = first;
        changed[1].value = 1800;
        QCOMPARE(bench.onMouse(), changed);
        QCOMPARE(bench.writes(), 2);

        // Asked again with nothing new, the mouse's adapter sends nothing.
        actualizer->actualize();
        QCOMPARE(bench.onMouse(), changed);
        QCOMPARE(bench.writes(), 2);
    }

    void levelsTheMouseSwitchesComeBack()
    {
        Bench bench;
        QVERIFY(bench.open());
        bench.sub(bench.first)->setDpiConfig(first);
        const auto actualizer = bench.factory->createActualizer(bench.device);
        QCOMPARE(bench.onMouse(), first);
        const auto sub = bench.sub(bench.first);
        ProfileTest::SignalLog log(sub.get());
        QSignalSpy profileChanged(bench.first.get(), &Profile::changed);

        DpiConfig switched = first;
        switched[0].selected = false;
        switched[1].selected = true;
        QVERIFY(bench.mouseReports(switched));
        QTRY_COMPARE(sub->dpiConfig(), switched);
        PROFILE_VERIFY_OPERATION(log, "dpiConfigChanged");
        QCOMPARE(profileChanged.count(), 1);
        // The report's own write only: the follow-up carries what the mouse has.
        QCOMPARE(bench.onMouse(), switched);
        QCOMPARE(bench.writes(), 2);

        // The same list reported again changes nothing.
        QVERIFY(bench.mouseReports(switched));
        QCOMPARE(bench.onMouse(), switched);
        TandemTest::settle(nullptr, *bench.facade());
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(profileChanged.count(), 1);
        QCOMPARE(bench.writes(), 3);
    }

    // 256 levels, one more than the count byte holds, from a profile file or
    // a web document: cut to 255 with a warning where they come in, so the
    // mouse gets 255 levels and a count of 255, never a wrapped count.
    void tooManyLevelsNeverWrapOnTheWire_data()
    {
        QTest::addColumn<bool>("web");
        QTest::newRow("profile file") << false;
        QTest::newRow("web document") << true;
    }

    void tooManyLevelsNeverWrapOnTheWire()
    {
        QFETCH(bool, web);
        Bench bench(QStringLiteral("falcon-arc"));
        QVERIFY(bench.open());
        DpiConfig levels;
        for (int i = 0; i < 256; ++i)
            levels.append({100 + 50 * i, true, false});
        LogCapture log({QStringLiteral("profile.prop.dpi"), QStringLiteral("web_profiles.media_dock")});
        ProfilePtr read;
        if (web) {
            QString document = QStringLiteral(R"({"version":1,"profiles":[{"name":"Web mouse","deviceSettings":{"vid=0x1f6b&pid=0x0005":{"miceDPI":[)");
            for (int i = 0; i < levels.size(); ++i)
                document += QStringLiteral(R"(%1{"enabled":true,"value":%2})").arg(i ? "," : "").arg(levels[i].value);
            document += QStringLiteral("]}}}]}");
            QTemporaryDir dir;
            QFile file(dir.filePath(QStringLiteral("mouse.webtvprofile")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(document.toUtf8());
            file.close();
            WebProfiles::WebProfileImporter importer(bench.provider, *bench.manifests, nullptr, nullptr);
            QFuture<ProfilePtr> imported =
                importer.importProfile(file.fileName(), std::make_shared<AssetsStorage::StagedPictures>());
            QVERIFY(TestSupport::waitUntil([&] { return imported.isFinished(); }, 10000));
            read = imported.result();
            QVERIFY(log.messages().contains(QStringLiteral("miceDPI of Falcon Arc has 256 levels, kept the first 255")));
        } else {
            const ProfilePtr written = bench.io->createProfile();
            bench.sub(written)->setDpiConfig(levels);
            read = bench.io->createProfile();
            QVERIFY(bench.io->loadProfileFromBuffer(*read, bench.io->saveProfileToBuffer(*written)));
            QVERIFY2(!log.messages().filter(QStringLiteral("256 levels cut to 255")).isEmpty(), qPrintable(log.messages().join(u'\n')));
        }
        // A file's list gets a selected level as it is read; a web document
        // selects none.
        DpiConfig expected = levels.first(255);
        expected[0].selected = !web;
        QCOMPARE(bench.sub(read)->dpiConfig().size(), 255);

        const ProfilePtr added = read->clone(false);
        bench.profiles->add(added, true);
        const auto actualizer = bench.factory->createActualizer(bench.device);
        QVERIFY(TestSupport::waitUntil([&] { return bench.writes() >= 1; }));
        QCOMPARE(bench.onMouse(), expected);
        const QByteArray sent = bench.log->params(TD_FeatureId_Mouse, TD_Mouse_Command_SetDPIConfig).last();
        QCOMPARE(quint8(sent.at(0)), quint8(255));
        QCOMPARE(sent.size(), 1 + 3 * 255);
    }

    // The feature itself sends no list its count byte can't count.
    void featureRefusesMoreThan255Levels()
    {
        Bench bench(QStringLiteral("falcon-arc"));
        QVERIFY(bench.open());
        const int before = bench.writes();
        Tandem::MouseDPIConfig levels(256, Tandem::DPILevel {800, TD_Mouse_DPIFlags_Enabled});
        QFuture<std::true_type> write = bench.facade()->mouseFeature()->setDPIConfig(levels);
        QVERIFY(TestSupport::waitUntil([&] { return write.isFinished(); }));
        QVERIFY_THROWS_EXCEPTION(Tandem::ValueTooLong, write.waitForFinished());
        QVERIFY(TandemTest::succeeds(bench.facade()->mouseFeature()->setDPIConfig(levels.first(255))));
        QCOMPARE(bench.writes(), before + 1);
        QCOMPARE(bench.log->params(TD_FeatureId_Mouse, TD_Mouse_Command_SetDPIConfig).last().size(), 1 + 3 * 255);
    }

    void followsTheActualizedProfile()
    {
        Bench bench;
        QVERIFY(bench.open());
        bench.sub(bench.first)->setDpiConfig(first);
        bench.sub(bench.second)->setDpiConfig(second);
        const auto actualizer = bench.factory->createActualizer(bench.device);
        QCOMPARE(bench.onMouse(), first);

        bench.profiles->activate(bench.second->id());
        QCOMPARE(bench.onMouse(), second);
        const int written = bench.writes();
        bench.sub(bench.first)->setLevelValue(0, 500);
        QCOMPARE(bench.onMouse(), second);
        QCOMPARE(bench.writes(), written);
        bench.sub(bench.second)->setLevelValue(0, 900);
        DpiConfig changed = second;
        changed[0].value = 900;
        QCOMPARE(bench.onMouse(), changed);
        QCOMPARE(bench.writes(), written + 1);

        // Back and forth faster than the mouse answers: the mouse ends with
        // the second profile's levels, and the echo of the write meant for the
        // first profile is not taken into the second.
        const auto firstSub = bench.sub(bench.first);
        const auto secondSub = bench.sub(bench.second);
        const DpiConfig firstBefore = firstSub->dpiConfig();
        bench.profiles->activate(bench.first->id());
        bench.profiles->activate(bench.second->id());
        QTRY_COMPARE(bench.onMouse(), changed);
        TandemTest::settle(nullptr, *bench.facade());
        QCOMPARE(bench.onMouse(), changed);
        QCOMPARE(secondSub->dpiConfig(), changed);
        QCOMPARE(firstSub->dpiConfig(), firstBefore);

        // Still one connection to the mouse and to the profile.
        QSignalSpy reported(secondSub.get(), &MouseDpiSubproperty::dpiConfigChanged);
        DpiConfig switched = changed;
        switched[0].selected = true;
        switched[1].selected = false;
        QVERIFY(bench.mouseReports(switched));
        QTRY_COMPARE(secondSub->dpiConfig(), switched);
        QCOMPARE(bench.onMouse(), switched);
        QCOMPARE(reported.count(), 1);
        QCOMPARE(firstSub->dpiConfig(), firstBefore);
    }
};

// A device whose protocol lacks the mouse feature its manifest promises.
class TestDpiActualizerWithoutFeature : public QObject
{
    Q_OBJECT

private slots:
    void skipsWithAWarning()
    {
        QStandardPaths::setTestModeEnabled(true);
        auto manifest = Fakes::manifest(QStringLiteral("Falcon Arc"), DeviceProtocol::DeviceInfo::DeviceType::Mouse);
        manifest.setConfig<DeviceManifest::FeatureId::Mouse>({});
        const auto device = DeviceController::create(std::make_shared<Fakes::FakeProtocol>(manifest));
        auto provider = std::make_shared<ProfilePropertyFactoriesProvider>();
        provider->registerFactory(std::make_shared<MouseDpiPropertyFactory>(nullptr));
        auto io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
        auto profiles = std::make_shared<ProfilesManager>(provider, io, nullptr,
                                                          std::make_shared<ProfileFakes::RecordingToasts>());
        const ProfilePtr profile = io->createProfile();
        profiles->add(profile, true);
        const auto controller = std::make_shared<ActualizedProfileController>(device, profiles);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no mouse feature, DPI levels not actualized"));
        MouseDpiPropertyActualizer actualizer(device, controller);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no mouse feature, DPI levels not written"));
        actualizer.actualize();
        // Changing the profile still works; nothing is written anywhere.
        profile->subproperty<MouseDpiProperty>(device)->setLevelValue(0, 600);
        QCOMPARE(profile->subproperty<MouseDpiProperty>(device)->dpiConfig().first().value, 600);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestDpiActualizer endToEnd;
    TestDpiActualizerWithoutFeature withoutFeature;
    return QTest::qExec(&endToEnd, argc, argv) | QTest::qExec(&withoutFeature, argc, argv);
}

#include "tst_dpi_actualizer.moc"
