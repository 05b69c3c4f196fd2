// Every shipped model has an emulated twin that matches its manifest: USB
// ids, the protocol features the device layer uses, modules, layouts, key
// and LED counts, firmware and hub nodes; and each twin answers as a device
// through the protocol, its nodes through the hub.

#include "protocol/common/FeatureStacks.h"

#include "devices/manifest/ManifestStorage.h"
#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/TandemFeatures.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/features/HubFeature.h"
#include "protocol/features/HubTransportAdapter.h"
#include "protocol/features/UsbDeviceFeature.h"
#include "protocol/wire/Names.h"

#include <QSet>
#include <QUrl>

using namespace DeviceManifest;
using namespace DeviceProtocol::DeviceLayout;
using namespace TandemTest;
using Tandem::EmulatedModel;

namespace {

const ManifestStorage &storage()
{
    static const ManifestStorage instance(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    return instance;
}

// The model's folder, from the path of its pictures.
QString folderOf(const Manifest &manifest)
{
    const QStringList path = QUrl(manifest.config<FeatureId::DeviceInfo>()->homeScreenIcon).path().split(QLatin1Char('/'));
    const qsizetype at = path.indexOf(QStringLiteral("manifests"));
    return at >= 0 && at + 1 < path.size() ? path.at(at + 1) : QString();
}

const EmulatedModel *twinOf(const Manifest &manifest)
{
    return Tandem::EmulatedModels::find(folderOf(manifest).toLatin1().constData());
}

QList<TD_FeatureId> featuresOf(const EmulatedModel &twin)
{
    QList<TD_FeatureId> features(twin.features.begin(), twin.features.end());
    std::sort(features.begin(), features.end());
    return features;
}

int indexedKeys(const KeyIndexMapping &mapping, PhysicalLayout layout)
{
    const QHash<DeviceKey::Id, int> indexes = resolveKeyIndexes(mapping, layout);
    return int(std::count_if(indexes.cbegin(), indexes.cend(), [](int index) { return index != -1; }));
}

QString names(const QList<TD_FeatureId> &features)
{
    QStringList result;
    for (const TD_FeatureId feature : features)
        result.append(Tandem::toString(feature));
    return result.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(DeviceManifest::Manifest)

class TestShippedTwins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twinMatchesManifest_data();
    void twinMatchesManifest();
    void twinAnswers_data();
    void twinAnswers();
    void pairingOnlyForDongleHubs_data();
    void pairingOnlyForDongleHubs();
};

void TestShippedTwins::initTestCase()
{
    QVERIFY(!storage().manifests().isEmpty());
}

void TestShippedTwins::twinMatchesManifest_data()
{
    QTest::addColumn<Manifest>("manifest");
    for (const Manifest &manifest : storage().manifests())
        QTest::newRow(qPrintable(folderOf(manifest))) << manifest;
}

void TestShippedTwins::twinMatchesManifest()
{
    QFETCH(Manifest, manifest);
    const EmulatedModel *twin = twinOf(manifest);
    QVERIFY2(twin, qPrintable(QStringLiteral("no twin named %1").arg(folderOf(manifest))));
    const EmulatedDeviceDescription &description = twin->description;

    QCOMPARE(twin->usbVendorId, manifest.id().vid);
    QCOMPARE(twin->usbProductId, manifest.id().pid);
    // Nodes are found by the maker's vendor id and the model id they report.
    QCOMPARE(description.modelId, manifest.id().pid);

    const QList<TD_FeatureId> features = featuresOf(*twin);
    QCOMPARE(names(features), names(tandemFeatures(manifest)));

    const auto layout = manifest.config<FeatureId::DeviceLayout>();
    const bool numpad = layout && layout->modules.contains(ModuleId::Numpad);
    const bool mediaDock = layout && layout->modules.contains(ModuleId::Media);
    QCOMPARE(description.numpadState == 1, numpad);
    QCOMPARE(description.mediaDockState == 1, mediaDock);
    QCOMPARE(description.numpadPosition != 0, numpad);
    QCOMPARE(description.mediaDockPosition != 0, mediaDock);

    // A layout the manifest draws, with legends it has pictures for.
    const PhysicalLayout physical =
        features.contains(TD_FeatureId_Keyboard) ? PhysicalLayout(description.physicalLayout) : PhysicalLayout::Unspecified;
    if (layout) {
        QVERIFY2(layout->main.contains(physical), qPrintable(enumName(physical)));
        const LayoutGeometry geometry = layout->main.value(physical).value(Default);
        if (!geometry.layoutImages.isEmpty()) {
            const auto visual = VisualLayout(description.visualLayout);
            QVERIFY2(geometry.layoutImages.contains(visual), qPrintable(enumName(visual)));
        }
    }
    const auto bindings = manifest.config<FeatureId::KeyBinding>();
    const auto lighting = manifest.config<FeatureId::OnDeviceLightings>();
    QCOMPARE(int(twin->keyCount), bindings ? indexedKeys(bindings->mapping, physical) : 0);
    QCOMPARE(int(twin->ledCount), lighting ? indexedKeys(lighting->mapping, physical) : 0);

    // One firmware version for each microcontroller the update knows, the
    // main one first; a dock comes with its picture.
    if (const auto update = manifest.config<FeatureId::FwUpdate>(); update && !update->mcuOrder.isEmpty())
        QCOMPARE(qsizetype(1 + twin->moduleFirmware.size()), update->mcuOrder.size());
    QCOMPARE(twin->screensaverWidth > 0 && twin->screensaverHeight > 0, mediaDock);

    const auto firmware = Tandem::versionFromBcd(description.firmwareVersion);
    QVERIFY(firmware);
    QVERIFY2(*firmware >= manifest.config<FeatureId::DeviceInfo>()->minimumSupportedFw, qPrintable(firmware->toString()));

    // The hub's nodes are twins of the models it supports; a wireless
    // dongle starts paired to the models attached to it.
    const auto hub = manifest.config<FeatureId::Hub>();
    QSet<uint32_t> nodes;
    QSet<uint32_t> paired;
    for (const Tandem::EmulatedNodeModel &node : twin->nodes) {
        const EmulatedModel *model = Tandem::EmulatedModels::find(node.model);
        const uint32_t id = UsbId {model->usbVendorId, model->usbProductId}.packed();
        nodes.insert(id);
        if (node.paired)
            paired.insert(id);
    }
    QSet<uint32_t> supported;
    for (const UsbId id : hub ? hub->supportedNodes : QList<UsbId>())
        supported.insert(id.packed());
    QCOMPARE(nodes, supported);
    const auto enumeration = manifest.config<FeatureId::Enumeration>();
    if (enumeration->flags.testFlag(Enumeration::Flag::WirelessDongle)) {
        QSet<uint32_t> attached;
        for (const UsbId id : enumeration->attachedProtocols.keys())
            attached.insert(id.packed());
        QCOMPARE(paired, attached);
    }
}

void TestShippedTwins::twinAnswers_data()
{
    twinMatchesManifest_data();
}

// The device layer's first requests, answered by the twin: its identity, the
// features it lists, its polling rate; through a hub, each node's identity.
void TestShippedTwins::twinAnswers()
{
    QFETCH(Manifest, manifest);
    const EmulatedModel *twin = twinOf(manifest);
    QVERIFY(twin);
    EmulatedStack stack(Tandem::EmulatedModels::description(twin->name), &Tandem::EmulatedModels::hubConfig(twin->name));
    QVERIFY(stack.opened);
    Tandem::TandemFacade &facade = *stack.facade;

    const Tandem::DeviceInfo info = resultOf(facade.deviceInfoFeature()->getDeviceInfo());
    QCOMPARE(info.modelId, manifest.id().pid);
    QList<quint32> versions {twin->description.firmwareVersion};
    versions.append(QList<quint32>(twin->moduleFirmware.begin(), twin->moduleFirmware.end()));
    QCOMPARE(info.fwVersions, versions);
    QCOMPARE(resultOf(facade.deviceInfoFeature()->getSerialNumber()),
             QString::fromLatin1(twin->description.serialNumber));

    // The hub feature is answered without being listed.
    QList<TD_FeatureId> listed;
    for (const Tandem::FeatureInfo &feature : resultOf(facade.rootFeature()->getAllSupportedFeatures()))
        listed.append(feature.id);
    std::sort(listed.begin(), listed.end());
    QList<TD_FeatureId> expected = featuresOf(*twin);
    expected.removeAll(TD_FeatureId_Hub);
    QCOMPARE(names(listed), names(expected));

    if (const auto rates = manifest.config<FeatureId::PollingRate>())
        QVERIFY(rates->pollingRates.contains(int(resultOf(facade.usbDeviceFeature()->getPollingRate()))));

    if (twin->nodes.empty())
        return;
    Tandem::HubFeature *hub = facade.hubFeature();
    QList<TD_Hub_NodeId> nodeIds;
    for (const Tandem::EmulatedNodeModel &node : twin->nodes)
        nodeIds.append(node.nodeId);
    QCOMPARE(resultOf(hub->getState()).nodes, nodeIds);
    for (const Tandem::EmulatedNodeModel &node : twin->nodes) {
        auto link = std::make_shared<Tandem::HubTransportAdapter>(hub, node.nodeId, hub->maxNodeFrameOut(),
                                                                  hub->maxNodeFrameIn());
        Tandem::TandemFacade nodeFacade(link);
        QVERIFY(succeeds(nodeFacade.rootFeature()->openSession(1, TD_Root_ClientType_Dunmore)));
        QCOMPARE(resultOf(nodeFacade.deviceInfoFeature()->getDeviceInfo()).modelId,
                 Tandem::EmulatedModels::find(node.model)->usbProductId);
    }
}

void TestShippedTwins::pairingOnlyForDongleHubs_data()
{
    using DeviceProtocol::DeviceInfo::DeviceType;
    QTest::addColumn<DeviceType>("type");
    QTest::addColumn<bool>("hub");
    QTest::addColumn<QString>("features");
    QTest::newRow("dongle hub") << DeviceType::Dongle << true << "Root DeviceInfo Hub Pairing";
    QTest::newRow("keyboard hub") << DeviceType::Keyboard << true << "Root DeviceInfo Hub";
    QTest::newRow("dongle without hub") << DeviceType::Dongle << false << "Root DeviceInfo";
}

void TestShippedTwins::pairingOnlyForDongleHubs()
{
    QFETCH(DeviceProtocol::DeviceInfo::DeviceType, type);
    QFETCH(bool, hub);
    QFETCH(QString, features);
    Manifest manifest(UsbId {0x1F6B, 0x7777});
    FeatureConfig<FeatureId::DeviceInfo> info;
    info.deviceType = type;
    manifest.setConfig<FeatureId::DeviceInfo>(info);
    if (hub)
        manifest.setConfig<FeatureId::Hub>({});
    QCOMPARE(names(tandemFeatures(manifest)), features);
}

QTEST_GUILESS_MAIN(TestShippedTwins)
#include "tst_shippedtwins.moc"
