// The shipped model data is code: every manifest loads without a warning,
// names only files that exist, maps only keys its layouts have, and keeps
// what the device layer asserts on.

#include "common/LogCapture.h"

#include "devices/manifest/ManifestStorage.h"
#include "devices/manifest/ReadingRules.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QtTest>

using namespace DeviceManifest;
using namespace DeviceProtocol::DeviceLayout;

namespace {

constexpr uint16_t vendorId = 0x1F6B;

const ManifestStorage &storage()
{
    static const ManifestStorage instance(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    return instance;
}

// Pictures are named as resource paths or as qrc URLs of them.
bool resourceExists(const QString &name)
{
    const QString path = name.startsWith(QLatin1String("qrc:")) ? name.mid(3) : name;
    return path.startsWith(QLatin1String(":/manifests/")) && QFile::exists(path);
}

QHash<DeviceKey::Id, int> resolve(const KeyIndexMapping &mapping, PhysicalLayout layout)
{
    QHash<DeviceKey::Id, int> result = mapping.base;
    const auto diff = mapping.diff.value(layout);
    for (auto it = diff.cbegin(); it != diff.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

} // namespace

Q_DECLARE_METATYPE(DeviceManifest::Manifest)

class TestShippedManifests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFileLoads();
    void modelsAreDistinct();
    void manifest_data();
    void manifest();
    void dongleAndHubResolve();

private:
    QStringList m_loadWarnings;
};

void TestShippedManifests::initTestCase()
{
    LogCapture log;
    QVERIFY(!storage().manifests().isEmpty());
    m_loadWarnings = log.warnings();
}

void TestShippedManifests::everyFileLoads()
{
    QCOMPARE(m_loadWarnings, QStringList());
    int files = 0;
    QDirIterator models(QStringLiteral(":/manifests"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (models.hasNext())
        files += QDir(models.next()).entryList({QStringLiteral("*manifest.json")}, QDir::Files).size();
    QCOMPARE(storage().manifests().size(), files);
}

void TestShippedManifests::modelsAreDistinct()
{
    QSet<uint32_t> ids;
    QSet<QString> names;
    for (const Manifest &manifest : storage().manifests()) {
        QCOMPARE(manifest.id().vid, vendorId);
        ids.insert(manifest.id().packed());
        names.insert(manifest.modelName());
    }
    QCOMPARE(ids.size(), storage().manifests().size());
    QCOMPARE(names.size(), storage().manifests().size());
    for (const char *model : {"Kestrel", "Merlin", "Falcon Arc", "Falcon Even"})
        QVERIFY2(names.contains(QString::fromLatin1(model)), model);
}

void TestShippedManifests::manifest_data()
{
    QTest::addColumn<Manifest>("manifest");
    for (const Manifest &manifest : storage().manifests())
        QTest::newRow(qPrintable(manifest.modelName())) << manifest;
}

void TestShippedManifests::manifest()
{
    QFETCH(Manifest, manifest);
    const auto info = manifest.config<FeatureId::DeviceInfo>();
    QVERIFY(resourceExists(info->homeScreenIcon));
    QVERIFY(resourceExists(info->deviceSelectorIcon));

    // The HID enumerator opens only models with a usage of 1 or 2.
    const auto hid = manifest.config<FeatureId::Hid>();
    QVERIFY(hid);
    QVERIFY(hid->usage == 1 || hid->usage == 2);
    if (const auto rates = manifest.config<FeatureId::PollingRate>())
        QVERIFY(!rates->pollingRates.isEmpty());

    const auto layout = manifest.config<FeatureId::DeviceLayout>();
    const auto bindings = manifest.config<FeatureId::KeyBinding>();
    const auto lighting = manifest.config<FeatureId::OnDeviceLightings>();
    if (!layout) {
        QVERIFY(!bindings && !lighting);
        return;
    }
    QVERIFY(!layout->main.isEmpty());
    QSet<DeviceKey::Id> moduleKeys;
    for (auto module = layout->modules.cbegin(); module != layout->modules.cend(); ++module) {
        QVERIFY(module->contains(Default));
        for (const ModuleGeometry &geometry : *module) {
            for (const auto &pictures : geometry.images) {
                QVERIFY(pictures.contains(QStringLiteral("en")));
                for (const QString &picture : pictures)
                    QVERIFY2(resourceExists(picture), qPrintable(picture));
            }
            for (const LedMask &mask : geometry.ledMasks)
                QVERIFY2(resourceExists(mask.source.toString()), qPrintable(mask.source.toString()));
            for (auto key = geometry.keys.cbegin(); key != geometry.keys.cend(); ++key)
                moduleKeys.insert(key.key());
        }
    }
    const auto fw = manifest.config<FeatureId::FwUpdate>();
    QVERIFY(fw);
    QCOMPARE(fw->mcuOrder.contains(FwUpdateUtils::McuTypeNs::McuType::NumpadModule), layout->modules.contains(ModuleId::Numpad));
    QCOMPARE(fw->mcuOrder.contains(FwUpdateUtils::McuTypeNs::McuType::MediaModule), layout->modules.contains(ModuleId::Media));

    for (auto physical = layout->main.cbegin(); physical != layout->main.cend(); ++physical) {
        QVERIFY(physical->contains(Default));
        QSet<DeviceKey::Id> keys = moduleKeys;
        QSet<DeviceKey::Id> bindable;
        for (const DeviceKey::Id key : moduleKeys) {
            if (!DeviceKey::isLed(key))
                bindable.insert(key);
        }
        for (auto purpose = physical->cbegin(); purpose != physical->cend(); ++purpose) {
            const LayoutGeometry &geometry = *purpose;
            // Exactly one way of giving pictures, and the same for every purpose
            // (the visual layout is decided on any one of them).
            QVERIFY(geometry.images.isEmpty() != geometry.layoutImages.isEmpty());
            QCOMPARE(geometry.layoutImages.isEmpty(), physical->cbegin()->layoutImages.isEmpty());
            for (const QString &picture : geometry.images)
                QVERIFY2(resourceExists(picture), qPrintable(picture));
            for (const QString &picture : geometry.layoutImages)
                QVERIFY2(resourceExists(picture), qPrintable(picture));
            for (const QString &icon : geometry.deviceViewIcons)
                QVERIFY2(resourceExists(icon), qPrintable(icon));
            for (const LedMask &mask : geometry.ledMasks)
                QVERIFY2(resourceExists(mask.source.toString()), qPrintable(mask.source.toString()));
            for (auto key = geometry.keys.cbegin(); key != geometry.keys.cend(); ++key) {
                keys.insert(key.key());
                if (purpose.key() == KeyBinding && !DeviceKey::isLed(key.key()))
                    bindable.insert(key.key());
            }
        }
        const QString layoutName = enumName(physical.key());
        // A mapped key the layout lacks is drawn nowhere; a bindable key the
        // mapping lacks ends the program in the binding adapter.
        const auto checkMapped = [&](const QHash<DeviceKey::Id, int> &mapping, const char *what) {
            for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
                if (it.value() != -1)
                    QVERIFY2(keys.contains(it.key()), qPrintable(QStringLiteral("%1 %2 maps %3, which the layout lacks")
                                                                     .arg(layoutName, what, DeviceKey::toString(it.key()))));
            }
        };
        if (bindings) {
            const auto resolved = resolve(bindings->mapping, physical.key());
            checkMapped(resolved, "key binding");
            for (const DeviceKey::Id key : bindable)
                QVERIFY2(resolved.value(key, -1) != -1, qPrintable(layoutName + QStringLiteral(" binding lacks ") + DeviceKey::toString(key)));
        }
        if (lighting)
            checkMapped(resolve(lighting->mapping, physical.key()), "lighting");
    }
}

void TestShippedManifests::dongleAndHubResolve()
{
    for (const Manifest &manifest : storage().manifests()) {
        const auto enumeration = manifest.config<FeatureId::Enumeration>();
        for (auto it = enumeration->attachedProtocols.cbegin(); it != enumeration->attachedProtocols.cend(); ++it) {
            QCOMPARE(it->id(), it.key());
            QVERIFY(it->hasConfig(FeatureId::DeviceInfo));
        }
        if (const auto hub = manifest.config<FeatureId::Hub>()) {
            QVERIFY(!hub->supportedNodes.isEmpty());
            for (const UsbId node : hub->supportedNodes)
                QVERIFY2(storage().manifest(node), qPrintable(manifest.modelName()));
        }
    }
    // The dongle workaround fixes these two product ids.
    const auto dongle = storage().manifest({vendorId, 7});
    QVERIFY(dongle);
    const auto flags = dongle->config<FeatureId::Enumeration>()->flags;
    QVERIFY(flags.testFlag(Enumeration::Flag::WirelessDongle));
    QVERIFY(dongle->config<FeatureId::Enumeration>()->attachedProtocols.contains({vendorId, 5}));
    const auto mouse = storage().manifest({vendorId, 5});
    QVERIFY(mouse);
    QVERIFY(mouse->config<FeatureId::Enumeration>()->flags.testFlag(Enumeration::Flag::WirelessDevice));
    QVERIFY(dongle->config<FeatureId::Hub>()->supportedNodes.contains({vendorId, 5}));
}

QTEST_GUILESS_MAIN(TestShippedManifests)
#include "tst_shippedmanifests.moc"
