#include "common/DeathTest.h"
#include "ui/core/AppStateModel.h"
#include "ui/core/CoreTestSupport.h"

#include <QTest>

using namespace Ui;

namespace {

const QUuid deviceA = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000a}"));
const QUuid deviceB = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000b}"));

// A step of the table: what is done to the model.
using Step = std::function<void(AppStateModel &)>;

Step activate(QUuid id)
{
    return [id](AppStateModel &m) { m.activateDevice(id); };
}
Step subscreen(QUuid id, DeviceSubscreenEnum s)
{
    return [id, s](AppStateModel &m) { m.openDeviceSubscreen(id, s); };
}
Step screen(AppScreenEnum s)
{
    return [s](AppStateModel &m) { m.openScreen(s); };
}
Step overlay(AppScreenOverlayEnum o)
{
    return [o](AppStateModel &m) { m.openScreenOverlay(o); };
}

// "screen device subscreen overlay selector"
QString stateOf(const AppStateModel &m)
{
    const QString device = m.activeDeviceId() == deviceA ? "A" : m.activeDeviceId() == deviceB ? "B" : "-";
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(int(m.activeScreen()))
        .arg(device)
        .arg(int(m.activeDeviceSubscreen()))
        .arg(int(m.activeScreenOverlay()))
        .arg(m.profilesSelectorVisible() ? "shown" : "hidden");
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"deviceSettingsWithoutDevice", [] { AppStateModel().openScreen(AppScreen::DeviceSettings); }},
    };
    return cases;
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

class tst_AppStateModel : public QObject
{
    Q_OBJECT

private slots:
    void startsOnHomeWithoutDevice()
    {
        AppStateModel model;
        QCOMPARE(stateOf(model), QStringLiteral("0 - 0 0 hidden"));
        QVERIFY(!model.macroRecordingActive());
    }

    // The setup runs first; then the signals of the one step under test, in
    // their order, and the state after it.
    void signalOrder_data()
    {
        QTest::addColumn<QList<Step>>("setup");
        QTest::addColumn<Step>("step");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("state");

        QTest::newRow("activate: id first, then back home")
            << QList<Step>{subscreen(deviceA, DeviceSubscreen::Dpi), overlay(AppScreenOverlay::Profiles)}
            << activate(deviceB)
            << QStringList{"activeDeviceIdChanged", "activeDeviceSubscreenChanged", "activeScreenChanged",
                           "profilesSelectorVisibleChanged", "activeScreenOverlayChanged"}
            << "0 B 0 0 hidden";
        QTest::newRow("activate the active device: no id signal, overlay closed")
            << QList<Step>{activate(deviceA), overlay(AppScreenOverlay::Notifications)} << activate(deviceA)
            << QStringList{"activeScreenOverlayChanged"} << "0 A 0 0 hidden";
        QTest::newRow("subscreen: id, subscreen, screen, selector")
            << QList<Step>{} << subscreen(deviceA, DeviceSubscreen::Illumination)
            << QStringList{"activeDeviceIdChanged", "activeDeviceSubscreenChanged", "activeScreenChanged",
                           "profilesSelectorVisibleChanged"}
            << "1 A 1 0 shown";
        QTest::newRow("another subscreen of the active device: no id signal")
            << QList<Step>{subscreen(deviceA, DeviceSubscreen::Illumination)}
            << subscreen(deviceA, DeviceSubscreen::ProductSettings)
            << QStringList{"activeDeviceSubscreenChanged", "profilesSelectorVisibleChanged"} << "1 A 5 0 hidden";
        QTest::newRow("subscreen None still shows the selector")
            << QList<Step>{} << subscreen(deviceA, DeviceSubscreen::None)
            << QStringList{"activeDeviceIdChanged", "activeScreenChanged", "profilesSelectorVisibleChanged"}
            << "1 A 0 0 shown";
        QTest::newRow("screen: screen first, the device after")
            << QList<Step>{subscreen(deviceA, DeviceSubscreen::KeyBindings), overlay(AppScreenOverlay::AppSettings)}
            << screen(AppScreen::GlobalIllumination)
            << QStringList{"activeScreenChanged", "activeDeviceIdChanged", "activeDeviceSubscreenChanged",
                           "profilesSelectorVisibleChanged", "activeScreenOverlayChanged"}
            << "2 - 0 0 hidden";
        QTest::newRow("reset on home without a device: silent")
            << QList<Step>{} << Step([](AppStateModel &m) { m.resetScreen(); }) << QStringList{} << "0 - 0 0 hidden";
        QTest::newRow("reset clears the device")
            << QList<Step>{activate(deviceA)} << Step([](AppStateModel &m) { m.resetScreen(); })
            << QStringList{"activeDeviceIdChanged"} << "0 - 0 0 hidden";
        QTest::newRow("overlay keeps screen and device")
            << QList<Step>{subscreen(deviceA, DeviceSubscreen::Dpi)} << overlay(AppScreenOverlay::Profiles)
            << QStringList{"activeScreenOverlayChanged"} << "1 A 4 1 shown";
        QTest::newRow("the same overlay again: silent")
            << QList<Step>{overlay(AppScreenOverlay::Profiles)} << overlay(AppScreenOverlay::Profiles)
            << QStringList{} << "0 - 0 1 hidden";
        QTest::newRow("reset overlay")
            << QList<Step>{overlay(AppScreenOverlay::Notifications)}
            << Step([](AppStateModel &m) { m.resetScreenOverlay(); }) << QStringList{"activeScreenOverlayChanged"}
            << "0 - 0 0 hidden";
        QTest::newRow("a null device is stored as given")
            << QList<Step>{} << subscreen(QUuid(), DeviceSubscreen::MediaDock)
            << QStringList{"activeDeviceSubscreenChanged", "activeScreenChanged", "profilesSelectorVisibleChanged"}
            << "1 - 3 0 shown";
    }

    void signalOrder()
    {
        QFETCH(QList<Step>, setup);
        QFETCH(Step, step);
        QFETCH(QStringList, expected);
        QFETCH(QString, state);

        AppStateModel model;
        for (const Step &s : setup)
            s(model);
        CoreTest::SignalOrder order(&model);
        step(model);
        QCOMPARE(order.names, expected);
        QCOMPARE(stateOf(model), state);
        QVERIFY(!model.macroRecordingActive());
    }

    // Listeners of a step see the earlier fields set and the later ones not.
    void listenersSeeEarlierFieldsOnly()
    {
        AppStateModel model;
        model.openDeviceSubscreen(deviceA, DeviceSubscreen::Dpi);
        QString seen;
        connect(&model, &AppStateModel::activeScreenChanged, this, [&] { seen = stateOf(model); });
        model.openScreen(AppScreen::Home);
        QCOMPARE(seen, QStringLiteral("0 A 4 0 shown"));
    }

    void recordingFlagOnlyThroughItsSetter()
    {
        AppStateModel model;
        QSignalSpy spy(&model, &AppStateModel::macroRecordingActiveChanged);
        model.setMacroRecordingActive(true);
        model.setMacroRecordingActive(true);
        model.activateDevice(deviceA);
        model.openScreen(AppScreen::GlobalFanControl);
        QVERIFY(model.macroRecordingActive());
        model.setMacroRecordingActive(false);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    void signalsCarryTheNewValue()
    {
        AppStateModel model;
        QSignalSpy ids(&model, &AppStateModel::activeDeviceIdChanged);
        QSignalSpy subscreens(&model, &AppStateModel::activeDeviceSubscreenChanged);
        model.openDeviceSubscreen(deviceB, DeviceSubscreen::MediaDock);
        QCOMPARE(ids.at(0).at(0).value<QUuid>(), deviceB);
        QCOMPARE(subscreens.at(0).at(0).value<DeviceSubscreenEnum>(), DeviceSubscreen::MediaDock);
    }

    void deviceSettingsNeedsADevice()
    {
        QVERIFY(DeathTest::dies("deviceSettingsWithoutDevice",
                                "Device settings screen cannot be activated without a device."));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(tst_AppStateModel, deathCases)
#include "tst_appstatemodel.moc"
