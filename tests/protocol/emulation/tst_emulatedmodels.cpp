// The emulated model table: every model is buildable data. Each feature it
// lists has an emulator module, its node ids are unique and name models of
// the table, and a device built from it answers exactly its features.

#include "protocol/emulation/EmulatedModels.h"
#include "protocol/emulator/EmulatorModule.h"

#include <QSet>
#include <QTest>

#include <tuple>

using Tandem::EmulatedModel;

namespace {

bool hasModule(TD_FeatureId featureId)
{
    for (const EmulatorModule *module : emulatorModuleTable) {
        if (module && module->featureId == featureId)
            return true;
    }
    return false;
}

void noSend(void *, TD_SessionId, const TD_Packet *) {}
void noLog(void *, const char *) {}

// Every field of a description, to compare two whole.
auto fieldsOf(const EmulatedDeviceDescription &d)
{
    return std::tie(d.modelId, d.hardwareRevision, d.firmwareVersion, d.serialNumber, d.userDataStorageSize,
                    d.lightingLayerCount, d.lightingReserved, d.physicalLayout, d.visualLayout, d.numpadState,
                    d.numpadPosition, d.mediaDockState, d.mediaDockPosition, d.sensorCount, d.sensors,
                    d.controlCount, d.controls, d.mediaSlotCount, d.displayTargetCount, d.displayTargetMask,
                    d.argbChannelCount, d.argbChannelMask, d.features, d.featureCount, d.moduleFirmwareCount,
                    d.moduleFirmwareVersions, d.mediaDockScreensaver);
}

} // namespace

class TestEmulatedModels : public QObject
{
    Q_OBJECT

private slots:
    void eachModel_data();
    void eachModel();
    void hubNodesReadBack_data();
    void hubNodesReadBack();
    void builtDeviceAnswersItsFeaturesOnly();
    void unknownModel();
};

void TestEmulatedModels::eachModel_data()
{
    QTest::addColumn<int>("index");
    const auto models = Tandem::EmulatedModels::all();
    QVERIFY(!models.empty());
    for (int index = 0; index < int(models.size()); ++index)
        QTest::newRow(models[index].name) << index;
}

void TestEmulatedModels::eachModel()
{
    QFETCH(int, index);
    const EmulatedModel &model = Tandem::EmulatedModels::all()[index];

    QVERIFY(model.usbVendorId != 0);
    QVERIFY(model.usbProductId != 0);
    QVERIFY(model.description.serialNumber);
    QVERIFY(!model.features.empty());
    QSet<int> features;
    for (TD_FeatureId featureId : model.features) {
        QVERIFY2(hasModule(featureId), qPrintable(QStringLiteral("feature %1 has no module").arg(featureId)));
        QVERIFY2(!features.contains(featureId), qPrintable(QStringLiteral("feature %1 twice").arg(featureId)));
        features.insert(featureId);
    }

    QSet<int> nodeIds;
    for (const Tandem::EmulatedNodeModel &node : model.nodes) {
        QVERIFY2(!nodeIds.contains(node.nodeId), qPrintable(QStringLiteral("node id %1 twice").arg(node.nodeId)));
        nodeIds.insert(node.nodeId);
        QVERIFY2(Tandem::EmulatedModels::find(node.model), node.model);
        QVERIFY(QByteArray(node.model) != QByteArray(model.name));
    }
    if (!model.nodes.empty())
        QVERIFY(features.contains(TD_FeatureId_Hub));

    const EmulatedHubConfig &hub = Tandem::EmulatedModels::hubConfig(model.name);
    QCOMPARE(int(hub.nodeCount), int(model.nodes.size()));
    const EmulatedDeviceDescription &description = Tandem::EmulatedModels::description(model.name);
    QCOMPARE(int(description.featureCount), int(model.features.size()));
    QCOMPARE(description.modelId, model.description.modelId);
}

// Each hub's node entries, built once for the program, still describe
// their models when read: with several nodes of a serial number of their
// own, the descriptions are made one after the other where the entries
// point.
void TestEmulatedModels::hubNodesReadBack_data()
{
    QTest::addColumn<int>("index");
    const auto models = Tandem::EmulatedModels::all();
    for (int index = 0; index < int(models.size()); ++index) {
        if (!models[index].nodes.empty())
            QTest::newRow(models[index].name) << index;
    }
}

void TestEmulatedModels::hubNodesReadBack()
{
    QFETCH(int, index);
    const EmulatedModel &model = Tandem::EmulatedModels::all()[index];
    const EmulatedHubConfig &hub = Tandem::EmulatedModels::hubConfig(model.name);
    QCOMPARE(int(hub.nodeCount), int(model.nodes.size()));

    for (int at = 0; at < int(model.nodes.size()); ++at) {
        const Tandem::EmulatedNodeModel &node = model.nodes[at];
        const EmulatedHubNodeEntry &entry = hub.nodes[at];
        QCOMPARE(entry.nodeId, node.nodeId);
        QCOMPARE(entry.paired, node.paired);
        QVERIFY(entry.description);
        EmulatedDeviceDescription expected = Tandem::EmulatedModels::description(node.model);
        if (node.serialNumber)
            expected.serialNumber = node.serialNumber;
        QVERIFY2(fieldsOf(*entry.description) == fieldsOf(expected),
                 qPrintable(QStringLiteral("node %1: model id %2, firmware %3")
                                .arg(node.nodeId)
                                .arg(entry.description->modelId)
                                .arg(entry.description->firmwareVersion, 0, 16)));
    }
}

// A device built from a description with a shorter feature list has no
// module for the features left out (they answer InvalidFeatureId).
void TestEmulatedModels::builtDeviceAnswersItsFeaturesOnly()
{
    static const TD_FeatureId features[] = {TD_FeatureId_DeviceInfo, TD_FeatureId_Battery};
    EmulatedDeviceDescription description = Tandem::EmulatedDevices::mouse();
    description.features = features;
    description.featureCount = uint8_t(std::size(features));
    EmulatedDevice *device = emulatorCreateDevice(nullptr, &description, nullptr, noSend, noLog);
    QVERIFY(device);
    QVERIFY(emulatorHasFeature(device, TD_FeatureId_Root));
    QVERIFY(emulatorHasFeature(device, TD_FeatureId_Battery));
    QVERIFY(!emulatorHasFeature(device, TD_FeatureId_Mouse));

    emulatorDestroyDevice(device);

    const EmulatedDeviceDescription &full = Tandem::EmulatedDevices::keyboard();
    EmulatedDevice *keyboard = emulatorCreateDevice(nullptr, &full, nullptr, noSend, noLog);
    for (int index = 0; index < full.featureCount; ++index)
        QVERIFY(emulatorHasFeature(keyboard, full.features[index]));
    emulatorDestroyDevice(keyboard);
}

void TestEmulatedModels::unknownModel()
{
    QVERIFY(!Tandem::EmulatedModels::find("no such model"));
    QVERIFY(!Tandem::EmulatedModels::find(nullptr));
}

QTEST_GUILESS_MAIN(TestEmulatedModels)
#include "tst_emulatedmodels.moc"
