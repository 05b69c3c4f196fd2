// The storage over fixture resource files, and the manifest record.

#include "common/LogCapture.h"

#include "devices/manifest/ManifestStorage.h"

#include <QResource>
#include <QtTest>

using namespace DeviceManifest;

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(TAVRIN_MANIFEST_FIXTURES "/%1.rcc").arg(QLatin1String(name));
}

UsbId usb(uint16_t pid)
{
    return {0x1F6B, pid};
}

QStringList modelNames(const QList<Manifest> &manifests)
{
    QStringList names;
    for (const Manifest &manifest : manifests)
        names.append(manifest.modelName());
    return names;
}

} // namespace

class TestManifestStorage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void loadsInNameOrder();
    void duplicatesAndLookup();
    void resolvesAttachedProtocols();
    void missingResourceFile();
    void treeWithoutManifests();
    void usbIdPacking();
    void recordCopiesAreIndependent();

private:
    QStringList m_registered;

    void track(const QString &file) { m_registered.append(file); }
};

// Registration is never undone by the storage; the tests undo it so that
// fixtures do not overlay each other.
void TestManifestStorage::cleanup()
{
    for (const QString &file : std::as_const(m_registered))
        QResource::unregisterResource(file);
    m_registered.clear();
}

void TestManifestStorage::loadsInNameOrder()
{
    LogCapture log(QStringList{QStringLiteral("manifest.storage")}, true);
    track(fixture("tree"));
    const ManifestStorage storage(fixture("tree"));

    // Folders and files by name ignoring case, the pattern matched ignoring
    // case, one level only; an empty file and a missing mapping file are
    // skipped with a warning and loading goes on.
    QCOMPARE(modelNames(storage.manifests()),
             (QStringList{"alpha", "Beta-a", "Beta-b", "gamma", "dongle", "lonely"}));
    const QStringList warnings = log.warnings();
    QCOMPARE(warnings.size(), 3);
    QVERIFY2(warnings.at(0).contains(R"(":/manifests/b_broken/manifest.json" loading failed: Invalid manifest JSON: )"),
             qPrintable(warnings.at(0)));
    QVERIFY2(warnings.at(1).contains(R"(":/manifests/zmissing/manifest.json" loading failed: Open file :/manifests/zmissing/nothere.json failed)"),
             qPrintable(warnings.at(1)));
    QVERIFY2(warnings.at(2).contains("Drop attached protocol UsbId(0x1f6b, 0x63) of \"dongle\" : no manifest has its id"),
             qPrintable(warnings.at(2)));
    QCOMPARE(log.count(QStringLiteral("Finish loading: 6")), 1);
}

void TestManifestStorage::duplicatesAndLookup()
{
    LogCapture log;
    track(fixture("tree"));
    const ManifestStorage storage(fixture("tree"));
    QCOMPARE(storage.manifest(usb(1))->modelName(), QStringLiteral("alpha"));
    QCOMPARE(storage.manifest(usb(3))->modelName(), QStringLiteral("Beta-b"));
    QVERIFY(!storage.manifest(usb(9)));         // two levels down
    QVERIFY(!storage.manifest(usb(12)));        // directly in the manifests folder
    QVERIFY(!storage.manifest(UsbId{1, 0x1F6B})); // vendor and product swapped
    QVERIFY(!storage.manifest(usb(99)));
}

void TestManifestStorage::resolvesAttachedProtocols()
{
    LogCapture log;
    track(fixture("tree"));
    const ManifestStorage storage(fixture("tree"));
    const Manifest dongle = *storage.manifest(usb(7));
    const auto enumeration = dongle.config<FeatureId::Enumeration>();
    QVERIFY(enumeration);
    QCOMPARE(enumeration->attachedProtocols.size(), 2); // the id without a manifest is dropped
    QCOMPARE(enumeration->attachedProtocols.value(usb(1)).modelName(), QStringLiteral("alpha"));
    QVERIFY(enumeration->attachedProtocols.value(usb(2)).hasConfig(FeatureId::Hid));

    QVERIFY(!dongle.hasConfig(FeatureId::KeyBinding));
    QVERIFY(dongle.supportsFeature(FeatureId::KeyBinding));
    QVERIFY(dongle.supportsFeature(FeatureId::Hid));
    QVERIFY(!dongle.supportsFeature(FeatureId::Macros));
    for (const Manifest &manifest : storage.manifests()) {
        QVERIFY(!manifest.supportsFeature(FeatureId::MediaDock));
        QVERIFY(!manifest.supportsFeature(FeatureId::Numpad));
    }
    const auto lonely = storage.manifest(usb(8))->config<FeatureId::Enumeration>();
    QVERIFY(lonely && lonely->attachedProtocols.isEmpty());
}

void TestManifestStorage::missingResourceFile()
{
    LogCapture log(QStringList{QStringLiteral("manifest.storage")}, true);
    const ManifestStorage storage(fixture("does_not_exist"));
    QCOMPARE(log.lines(), QStringList{QStringLiteral("manifest.storage: Cannot find manifests resource: \"%1\"")
                                          .arg(fixture("does_not_exist"))});
    QVERIFY(storage.manifests().isEmpty());
    QVERIFY(!storage.manifest(usb(1)));
}

void TestManifestStorage::treeWithoutManifests()
{
    LogCapture log(QStringList{QStringLiteral("manifest.storage")}, true);
    track(fixture("empty"));
    const ManifestStorage storage(fixture("empty"));
    QVERIFY(storage.manifests().isEmpty());
    QVERIFY(log.warnings().isEmpty());
    QCOMPARE(log.count(QStringLiteral("Finish loading: 0")), 1);
}

void TestManifestStorage::usbIdPacking()
{
    const UsbId id{0x1F6B, 0x0005};
    QCOMPARE(id.packed(), 0x00051F6Bu);
    QCOMPARE(UsbId::fromPacked(0x00051F6Bu), id);
    QVERIFY(!(UsbId{5, 0x1F6B} == id));
    QVERIFY(qHash(UsbId{5, 0x1F6B}) != qHash(id));
}

void TestManifestStorage::recordCopiesAreIndependent()
{
    Manifest original(usb(4));
    original.setConfig<FeatureId::Mouse>({});
    FeatureConfig<FeatureId::Enumeration> enumeration;
    enumeration.flags = Enumeration::Flag::SimpleDevice;
    original.setConfig<FeatureId::Enumeration>(enumeration);

    Manifest copy = original;
    enumeration.flags = Enumeration::Flag::WirelessDongle;
    copy.setConfig<FeatureId::Enumeration>(enumeration);
    QCOMPARE(original.config<FeatureId::Enumeration>()->flags, Enumeration::Flags(Enumeration::Flag::SimpleDevice));
    QCOMPARE(copy.config<FeatureId::Enumeration>()->flags, Enumeration::Flags(Enumeration::Flag::WirelessDongle));
    QVERIFY(copy.config<FeatureId::Mouse>());
    QVERIFY(!copy.config<FeatureId::Hid>());
    QVERIFY(!copy.hasConfig(FeatureId::Hid));

    const Manifest empty;
    QCOMPARE(empty.id(), UsbId());
    for (int id = 0; id <= int(FeatureId::Hub); ++id)
        QVERIFY(!empty.hasConfig(FeatureId(id)));
}

QTEST_GUILESS_MAIN(TestManifestStorage)
#include "tst_manifeststorage.moc"
