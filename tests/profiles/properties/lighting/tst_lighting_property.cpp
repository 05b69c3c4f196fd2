// The lightings property and subproperty: their signals per operation, the
// forwarding after resets and clones, and their place in a profile document
// (a golden document with two models, read and written back byte for byte,
// and the reads that must fail or repair).

#include "LightingTestSupport.h"
#include "common/LogCapture.h"
#include "profiles/common/SignalLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_lighting)

using namespace Profiles;
using namespace LightingTest;
using ProfileTest::SignalLog;
using Lightings::Direction;
using Lightings::LightingMode;

namespace {

const QString Kestrel = QStringLiteral("Kestrel");
const QString Merlin = QStringLiteral("Merlin");

QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(LIGHTING_PROPERTY_GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file %s", qPrintable(name));
    return file.readAll();
}

std::shared_ptr<LightingsSubproperty> subOf(LightingsProperty &property, const QString &key)
{
    return std::static_pointer_cast<LightingsSubproperty>(property.subproperty(key));
}

Lightings::Layer layer(const QString &id, Effect effect, const QList<DeviceKey::Id> &keys, const QString &name,
                       bool custom)
{
    Lightings::Layer result;
    result.id = QUuid::fromString(id);
    result.name = name;
    result.hasCustomName = custom;
    result.assignments = keys;
    result.lightingData.effect = effect;
    result.lightingData.direction = effect == Effect::ColorWave ? Direction::Left : Direction::Unknown;
    result.lightingData.colorMode = Lightings::ColorMode::DualColor;
    result.lightingData.colorData = Lightings::DualColor{QColor(255, 0, 0), QColor(0, 0, 255, 128)};
    result.lightingData.speed = 70;
    result.lightingData.brightness = 60;
    return result;
}

// Kestrel as new; Merlin switched off in custom mode, with a tornado and two
// layers, one of them named by the user.
void fillTwoModels(LightingsProperty &property)
{
    subOf(property, Kestrel);
    const auto merlin = subOf(property, Merlin);
    merlin->setEnabled(false);
    merlin->setMode(LightingMode::Custom);
    merlin->generalLighting()->setEffect(Effect::Tornado);
    merlin->generalLighting()->setBrightness(40);
    merlin->customLighting()->setLayers(
        {layer(QStringLiteral("{5a1c0de2-0000-4000-8000-000000000001}"), Effect::ColorWave,
               {DeviceKey::Id::Key_Escape, DeviceKey::Id::Key_A}, QStringLiteral("Surf"), true),
         layer(QStringLiteral("{5a1c0de2-0000-4000-8000-000000000002}"), Effect::Breathing,
               {DeviceKey::Id::Led_KeyboardTop1}, QString(), false)});
}

} // namespace

class TestLightingProperty : public QObject
{
    Q_OBJECT

    Collection collection;

    ProfilePtr read(const QByteArray &document)
    {
        ProfilePtr profile = collection.io->createProfile();
        return collection.io->loadProfileFromBuffer(*profile, document) ? profile : nullptr;
    }

    std::shared_ptr<LightingsProperty> lightingOf(const ProfilePtr &profile)
    {
        return std::dynamic_pointer_cast<LightingsProperty>(profile->findProperty(typeid(LightingsProperty)));
    }

    // A profile whose lighting holds the two models.
    ProfilePtr twoModels()
    {
        ProfilePtr profile = collection.io->createProfile();
        profile->setName(QStringLiteral("Two models"));
        fillTwoModels(*profile->property<LightingsProperty>(manifest(Kestrel)));
        return profile;
    }

private slots:
    void initTestCase() { registerModels(); }

    void subpropertySignals()
    {
        LightingsProperty property;
        const auto sub = subOf(property, Kestrel);
        SignalLog subLog(sub.get());
        SignalLog propertyLog(&property);

        sub->setEnabled(true);
        sub->setMode(LightingMode::General);
        PROFILE_VERIFY_SILENT(subLog);
        sub->setEnabled(false);
        PROFILE_VERIFY_OPERATION(subLog, "enabledChanged");
        PROFILE_VERIFY_OPERATION(propertyLog);
        sub->setMode(LightingMode::DynamicLighting);
        PROFILE_VERIFY_OPERATION(subLog, "modeChanged");
        PROFILE_VERIFY_OPERATION(propertyLog);
        // Several field signals in the half, one `changed` above it.
        sub->generalLighting()->setEffect(Effect::Matrix);
        PROFILE_VERIFY_OPERATION(subLog);
        PROFILE_VERIFY_OPERATION(propertyLog);
        sub->customLighting()->insertLayer(sub->customLighting()->createLayer(), 0);
        PROFILE_VERIFY_OPERATION(subLog);
        PROFILE_VERIFY_OPERATION(propertyLog);

        sub->resetToDefaults();
        PROFILE_VERIFY_OPERATION(subLog, "enabledChanged", "modeChanged");
        PROFILE_VERIFY_OPERATION(propertyLog);
        QVERIFY(sub->isEnabled());
        QCOMPARE(sub->mode(), LightingMode::General);
        QCOMPARE(sub->customLighting()->count(), 0);
        QCOMPARE(sub->generalLighting()->lightingData(), LightingDataProvider::find(Kestrel)->defaultLightingData());
        sub->resetToDefaults();
        PROFILE_VERIFY_SILENT(subLog);
        PROFILE_VERIFY_SILENT(propertyLog);
        // The halves forward again after a reset.
        sub->generalLighting()->setSpeed(7);
        PROFILE_VERIFY_OPERATION(subLog);
        PROFILE_VERIFY_OPERATION(propertyLog);
    }

    void propertyResetAndLookup()
    {
        LightingsProperty property;
        SignalLog log(&property);
        property.resetToDefaults();
        PROFILE_VERIFY_SILENT(log);

        const auto kestrel = subOf(property, Kestrel);
        QCOMPARE(subOf(property, Kestrel), kestrel);
        const auto lower = subOf(property, QStringLiteral("kestrel"));
        QVERIFY(lower != kestrel);
        const auto merlin = subOf(property, Merlin);
        QCOMPARE(property.subs().size(), size_t(3));
        PROFILE_VERIFY_SILENT(log);
        property.resetToDefaults();
        PROFILE_VERIFY_SILENT(log);

        kestrel->setEnabled(false);
        merlin->setMode(LightingMode::Custom);
        log.clear();
        property.resetToDefaults();
        PROFILE_VERIFY_OPERATION(log);
        merlin->generalLighting()->setBrightness(1);
        PROFILE_VERIFY_OPERATION(log);
        lower->customLighting()->insertLayer(lower->customLighting()->createLayer(), 0);
        PROFILE_VERIFY_OPERATION(log);
    }

    void cloneIsIndependent()
    {
        LightingsProperty source;
        fillTwoModels(source);
        const auto copy = std::static_pointer_cast<LightingsProperty>(source.clone());
        const auto sourceMerlin = subOf(source, Merlin);
        const auto copyMerlin = subOf(*copy, Merlin);
        QVERIFY(copyMerlin != sourceMerlin);
        QVERIFY(copyMerlin->generalLighting() != sourceMerlin->generalLighting());
        QCOMPARE(copyMerlin->isEnabled(), false);
        QCOMPARE(copyMerlin->mode(), LightingMode::Custom);
        QCOMPARE(copyMerlin->generalLighting()->lightingData(), sourceMerlin->generalLighting()->lightingData());
        QCOMPARE(copyMerlin->customLighting()->layers(), sourceMerlin->customLighting()->layers());

        SignalLog sourceLog(&source);
        SignalLog copyLog(copy.get());
        copyMerlin->setEnabled(true);
        copyMerlin->generalLighting()->setEffect(Effect::Static);
        copyMerlin->customLighting()->removeLayer(copyMerlin->customLighting()->layerId(0));
        QCOMPARE(copyLog.take(), (QStringList{"changed", "changed", "changed"}));
        PROFILE_VERIFY_SILENT(sourceLog);
        QVERIFY(!sourceMerlin->isEnabled());
        QCOMPARE(sourceMerlin->generalLighting()->effect(), Effect::Tornado);
        QCOMPARE(sourceMerlin->customLighting()->count(), 2);
    }

    void goldenDocumentWithTwoModels()
    {
        const QByteArray document = golden(QStringLiteral("two-models.tvprofile"));
        const ProfilePtr written = twoModels();
        const QByteArray text = collection.io->saveProfileToBuffer(*written);
        // The map's order decides which record carries the class versions;
        // std::hash of a QString takes no per-run seed, so it is fixed.
        QVERIFY2(text.endsWith(document.mid(document.indexOf("\"properties\""))), text.constData());
        QCOMPARE(text.count("\"cereal_class_version\": 1000"), 1 /* profile */ + 6);
        QCOMPARE(text.count("\"polymorphic_id\": 1073741824"), 2);
        QVERIFY(!text.contains("LightingsSubproperty"));

        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const auto property = lightingOf(profile);
        QVERIFY(property);
        QCOMPARE(property->subs().size(), size_t(2));
        const auto kestrel = subOf(*property, Kestrel);
        QVERIFY(kestrel->isEnabled());
        QCOMPARE(kestrel->mode(), LightingMode::General);
        QCOMPARE(kestrel->generalLighting()->lightingData(), LightingDataProvider::find(Kestrel)->defaultLightingData());
        QCOMPARE(kestrel->customLighting()->count(), 0);
        const auto merlin = subOf(*property, Merlin);
        const auto expected = subOf(*written->property<LightingsProperty>(manifest(Merlin)), Merlin);
        QVERIFY(!merlin->isEnabled());
        QCOMPARE(merlin->mode(), LightingMode::Custom);
        QCOMPARE(merlin->generalLighting()->lightingData(), expected->generalLighting()->lightingData());
        QCOMPARE(merlin->customLighting()->layers(), expected->customLighting()->layers());
        QCOMPARE(collection.io->saveProfileToBuffer(*profile), document);
    }

    // Reading emits nothing; afterwards changes are forwarded once.
    void readingIsSilent()
    {
        const ProfilePtr profile = read(golden(QStringLiteral("two-models.tvprofile")));
        QVERIFY(profile);
        const auto property = lightingOf(profile);
        SignalLog log(property.get());
        subOf(*property, Merlin)->customLighting()->moveLayer(0, 2);
        PROFILE_VERIFY_OPERATION(log);
        subOf(*property, Kestrel)->setMode(LightingMode::Custom);
        PROFILE_VERIFY_OPERATION(log);
    }

    // Read on the pool, used on this thread: the halves come along.
    void readProfileBelongsToThisThread()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("two-models.tvprofile"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(golden(QStringLiteral("two-models.tvprofile")));
        file.close();
        QFuture<QList<ProfileIo::LoadedProfile>> loaded = collection.io->loadProfiles({path});
        QVERIFY(TestSupport::waitUntil([&] { return loaded.isFinished(); }));
        QCOMPARE(loaded.result().size(), 1);
        const auto property = lightingOf(loaded.result().at(0).profile);
        QCOMPARE(property->subs().size(), size_t(2));
        for (const auto &[key, sub] : property->subs()) {
            QCOMPARE(sub->thread(), QThread::currentThread());
            QCOMPARE(sub->generalLighting()->thread(), QThread::currentThread());
            QCOMPARE(sub->customLighting()->thread(), QThread::currentThread());
        }
    }

    void tolerantReads_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("members reordered")
            << QByteArray("\"enabled\": false,\n\"mode\": \"Custom\",")
            << QByteArray("\"mode\": \"Custom\",\n\"unknown\": {\"x\": 1},\n\"enabled\": false,");
        // The first item of a key wins.
        QTest::newRow("key repeated") << QByteArray("\"key\": \"Kestrel\"") << QByteArray("\"key\": \"Merlin\"");
    }
    void tolerantReads()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QByteArray document = golden(QStringLiteral("two-models.tvprofile"));
        QVERIFY(document.contains(from));
        const ProfilePtr profile = read(document.replace(from, to));
        QVERIFY(profile);
        const auto merlin = subOf(*lightingOf(profile), Merlin);
        QVERIFY(!merlin->isEnabled());
        QCOMPARE(merlin->mode(), LightingMode::Custom);
        QCOMPARE(merlin->customLighting()->count(), 2);
    }

    void failingReads_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("enabled as a number") << QByteArray("\"enabled\": false") << QByteArray("\"enabled\": 0")
                                             << "IsBool()";
        QTest::newRow("mode in lower case") << QByteArray("\"mode\": \"Custom\"") << QByteArray("\"mode\": \"custom\"")
                                            << "Failed to convert \"custom\" to \"";
        QTest::newRow("mode as a number") << QByteArray("\"mode\": \"Custom\"") << QByteArray("\"mode\": 1")
                                          << "IsString()";
        QTest::newRow("subs not an array") << QByteArray("\"subs\": [") << QByteArray("\"subs\": {\"a\": [")
                                           << "Failed to load profile:";
    }
    void failingReads()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QByteArray document = golden(QStringLiteral("two-models.tvprofile"));
        QVERIFY(document.contains(from));
        document.replace(from, to);
        LogCapture log("profile.io");
        QVERIFY(!read(document));
        QCOMPARE(log.messages(QtWarningMsg).size(), 1);
        QVERIFY2(log.messages(QtWarningMsg).at(0).contains(message), qPrintable(log.messages(QtWarningMsg).at(0)));
    }

    // Another installation's model: kept aside with a warning, written back.
    void unknownModelKeptAside()
    {
        QByteArray document = golden(QStringLiteral("two-models.tvprofile"));
        document.replace("\"key\": \"Merlin\"", "\"key\": \"Stranger\"");
        LogCapture log("profile.prop.lightings");
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        QCOMPARE(log.messages(QtWarningMsg).size(), 1);
        const auto property = lightingOf(profile);
        QCOMPARE(property->subs().size(), size_t(1));
        QCOMPARE(property->keptAside().size(), size_t(1));
        QVERIFY(collection.io->saveProfileToBuffer(*profile).contains("\"key\": \"Stranger\""));
    }

    // A general lighting stored without an effect never reaches a device:
    // it reads as the model's default, silently for the profile.
    void unassignedGeneralEffectReadsAsDefault()
    {
        QByteArray document = golden(QStringLiteral("two-models.tvprofile"));
        QVERIFY(document.contains("\"effect\": \"Tornado\""));
        document.replace("\"effect\": \"Tornado\"", "\"effect\": \"Unassigned\"");
        LogCapture log("profile.prop.general_lighting");
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        QCOMPARE(log.messages(QtWarningMsg).size(), 1);
        const auto merlin = subOf(*lightingOf(profile), Merlin);
        QCOMPARE(merlin->generalLighting()->lightingData(), LightingDataProvider::find(Merlin)->defaultLightingData());
        QVERIFY(!merlin->isEnabled());
        QCOMPARE(merlin->customLighting()->count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestLightingProperty)
#include "tst_lighting_property.moc"
