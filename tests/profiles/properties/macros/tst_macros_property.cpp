#include "MacrosFixtures.h"

#include "common/LogCapture.h"
#include "profiles/common/SignalLog.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfileSerialization.h"
#include "profiles/properties/macros/MacrosProperty.h"

#include <QSignalSpy>
#include <QTest>

CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_macros)

using namespace MacrosTest;
using namespace Profiles;
using ProfileTest::SignalLog;

namespace {

// Makes the macros property for every model; nothing else.
class MacrosOnlyFactory : public IProfilePropertyFactory
{
public:
    std::type_index propertyType() const override { return typeid(MacrosProperty); }
    bool supportsProperty(const DeviceManifest::Manifest &) const override { return true; }
    std::unique_ptr<IProfileProperty> createProperty(const DeviceManifest::Manifest &) const override
    {
        return std::make_unique<MacrosProperty>();
    }
    std::unique_ptr<IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &) const override { return {}; }
    std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &) const override { return {}; }
};

ProfilePropertyFactoriesProviderPtr makeProvider()
{
    auto provider = std::make_shared<ProfilePropertyFactoriesProvider>();
    provider->registerFactory(std::make_shared<MacrosOnlyFactory>());
    return provider;
}

MacrosSubproperty &sub(const std::shared_ptr<MacrosProperty> &property, const QString &key)
{
    return *property->typedSubproperty(key);
}

} // namespace

class TestMacrosProperty : public QObject
{
    Q_OBJECT

    ProfilePropertyFactoriesProviderPtr provider = makeProvider();
    ProfileIo io{provider, nullptr, nullptr};

    ProfilePtr read(const QByteArray &document)
    {
        ProfilePtr profile = io.createProfile();
        return io.loadProfileFromBuffer(*profile, document) ? profile : nullptr;
    }

    std::shared_ptr<MacrosProperty> macrosOf(const ProfilePtr &profile)
    {
        return std::dynamic_pointer_cast<MacrosProperty>(profile->findProperty(typeid(MacrosProperty)));
    }

private slots:
    void initTestCase() { registerModels(); }

    void creationIsSilentAndGetsTheModelsLimits()
    {
        auto property = std::make_shared<MacrosProperty>();
        SignalLog log(property.get());
        const auto kestrel = std::dynamic_pointer_cast<MacrosSubproperty>(property->subproperty(u"Kestrel"_qs));
        QVERIFY(kestrel);
        QCOMPARE(property->subproperty(u"Kestrel"_qs), kestrel);
        QCOMPARE(kestrel->maxMacrosCount(), 16);
        QCOMPARE(sub(property, u"Tiny"_qs).maxEventsCount(), 4);
        // A model without limits of its own gets a list all the same.
        LogCapture capture("profile.prop.macro");
        QCOMPARE(sub(property, u"Plain"_qs).maxMacrosCount(), 0);
        QCOMPARE(capture.warnings().size(), 1);
        PROFILE_VERIFY_SILENT(log);
    }

    void changesReachThePropertyOnce()
    {
        auto property = std::make_shared<MacrosProperty>();
        MacrosSubproperty &kestrel = sub(property, u"Kestrel"_qs);
        SignalLog log(property.get());
        kestrel.createMacro();
        PROFILE_VERIFY_OPERATION(log);
        kestrel.setMacroRecordingDevice(kestrel.macroId(0), 2);
        kestrel.setShowPressMacroEventsOnly(kestrel.macroId(0), true);
        PROFILE_VERIFY_SILENT(log);

        // Reset: one `changed` for all models, none when all were empty.
        sub(property, u"Tiny"_qs).createMacro();
        log.clear();
        property->resetToDefaults();
        PROFILE_VERIFY_OPERATION(log);
        QCOMPARE(kestrel.macrosCount(), 0);
        property->resetToDefaults();
        PROFILE_VERIFY_SILENT(log);
        // Still connected after the reset.
        kestrel.createMacro();
        PROFILE_VERIFY_OPERATION(log);
    }

    void cloneIsIndependentAndConnected()
    {
        auto property = std::make_shared<MacrosProperty>();
        sub(property, u"Kestrel"_qs).loadMacros({macro(u"a"_qs)});
        SignalLog log(property.get());
        const auto copy = std::static_pointer_cast<MacrosProperty>(property->clone());
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(sub(copy, u"Kestrel"_qs).macros(), sub(property, u"Kestrel"_qs).macros());
        SignalLog copyLog(copy.get());
        sub(copy, u"Kestrel"_qs).createMacro();
        PROFILE_VERIFY_OPERATION(copyLog);
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(sub(property, u"Kestrel"_qs).macrosCount(), 1);
    }

    // The first macro record of the document carries the version, here in
    // the second list because the first one is empty.
    void emptyFirstListReadsAndWritesBack()
    {
        const QByteArray document = golden(u"empty-first-list.tvprofile"_qs);
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const auto property = macrosOf(profile);
        QVERIFY(property);
        QCOMPARE(property->subs().size(), size_t(2));
        QCOMPARE(sub(property, u"Tiny"_qs).macrosCount(), 0);
        const MacrosSubproperty &kestrel = sub(property, u"Kestrel"_qs);
        QCOMPARE(kestrel.macrosCount(), 1);
        const Macro m = kestrel.macro(0);
        QCOMPARE(m.id, QUuid(u"{3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b}"_qs));
        QCOMPARE(m.name, u"Typing"_qs);
        QCOMPARE(m.config.playbackMode, PlaybackMode::Repeat);
        QCOMPARE(m.events, (QList<Event>{press(Id::Key_A, 20), release(Id::Key_A, 0)}));
        QCOMPARE(io.saveProfileToBuffer(*profile), document);
    }

    void versionsReadAndWriteBack()
    {
        const QByteArray document = golden(u"versions.tvprofile"_qs);
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const MacrosSubproperty &kestrel = sub(macrosOf(profile), u"Kestrel"_qs);
        QCOMPARE(kestrel.macrosCount(), 2);
        QCOMPARE(kestrel.macro(0).events, (QList<Event>{press(Id::Key_LeftShift, 0), release(Id::Key_LeftShift, 15)}));
        const Macro second = kestrel.macro(1);
        QCOMPARE(second.name, u"Click \"twice\" é"_qs);
        QCOMPARE(second.config.playbackMode, PlaybackMode::Hold);
        QCOMPARE(second.events, (QList<Event>{click(Id::Key_MouseLeftButton, 0), unclick(Id::Key_MouseLeftButton, 18446744073709551615u),
                                              press(Id::Key_A, 1), click(Id::Key_MouseRightButton, 2), unclick(Id::Key_MouseRightButton, 3)}));
        // An unfinished macro stays in the profile.
        QVERIFY(!kestrel.isMacroValid(second.id));
        QCOMPARE(io.saveProfileToBuffer(*profile), document);
    }

    void loadingEmitsNothing()
    {
        ProfilePtr profile = io.createProfile();
        SignalLog log(profile.get());
        QVERIFY(io.loadProfileFromBuffer(*profile, golden(u"versions.tvprofile"_qs)));
        PROFILE_VERIFY_SILENT(log);
        // Connected once read.
        sub(macrosOf(profile), u"Kestrel"_qs).removeAllMacros();
        QCOMPARE(log.take(), QStringList{u"changed"_qs});
    }

    void documentVariants_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QStringList>("kestrelNames");
        QTest::addColumn<QStringList>("keys");
        const QByteArray subs = "\"subs\": [\n";
        const QByteArray tinyEntry = "{\n\"key\": \"Tiny\",\n";
        QTest::newRow("unchanged") << QByteArray() << QByteArray() << QStringList{u"Typing"_qs}
                                   << QStringList{u"Kestrel"_qs, u"Tiny"_qs};
        // The first of a repeated key stays.
        QTest::newRow("repeated key") << tinyEntry << QByteArray("{\n\"key\": \"Kestrel\",\n") << QStringList{}
                                      << QStringList{u"Kestrel"_qs};
        // Another installation's model is kept aside, not handed out.
        QTest::newRow("unknown model") << tinyEntry << QByteArray("{\n\"key\": \"Elsewhere\",\n")
                                       << QStringList{u"Typing"_qs} << QStringList{u"Kestrel"_qs};
        QTest::newRow("members reordered, extra member")
            << QByteArray("\"name\": \"Typing\",\n\"config\": {\n\"cereal_class_version\": 0,\n\"playbackMode\": \"Repeat\"\n},")
            << QByteArray("\"config\": {\n\"cereal_class_version\": 0,\n\"playbackMode\": \"Repeat\"\n},\n\"extra\": 1,\n\"name\": \"Typing\",")
            << QStringList{u"Typing"_qs} << QStringList{u"Kestrel"_qs, u"Tiny"_qs};
    }

    void documentVariants()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QByteArray document = golden(u"empty-first-list.tvprofile"_qs);
        if (!from.isEmpty()) {
            QVERIFY2(document.contains(from), from.constData());
            document.replace(from, to);
        }
        LogCapture capture("profile.prop.macro");
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const auto property = macrosOf(profile);
        QStringList keys;
        for (const auto &[key, value] : property->subs())
            keys << key;
        keys.sort();
        QTEST(keys, "keys");
        QStringList names;
        for (const Macro &m : std::dynamic_pointer_cast<MacrosSubproperty>(property->subs().at(u"Kestrel"_qs))->macros())
            names << m.name;
        QTEST(names, "kestrelNames");
        // What was kept aside is written back.
        if (QTest::currentDataTag() == QByteArrayLiteral("unknown model"))
            QVERIFY(io.saveProfileToBuffer(*profile).contains("\"key\": \"Elsewhere\""));
    }

    void repeatedMacroIdsDeduplicatedOnLoad()
    {
        // The one macro twice over, then a different one under the same id.
        QByteArray document = golden(u"versions.tvprofile"_qs);
        const QByteArray secondId = "\"id\": \"{9b0c1d2e-3f4a-4b5c-8d6e-7f8091a2b3c4}\"";
        const QByteArray firstId = "\"id\": \"{7a1b2c3d-4e5f-4a6b-9c7d-8e9f0a1b2c3d}\"";
        QVERIFY(document.contains(secondId));
        document.replace(secondId, firstId);
        LogCapture capture("profile.prop.macro");
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const MacrosSubproperty &kestrel = sub(macrosOf(profile), u"Kestrel"_qs);
        QCOMPARE(kestrel.macrosCount(), 2);
        QCOMPARE(kestrel.macroId(0), QUuid(u"{7a1b2c3d-4e5f-4a6b-9c7d-8e9f0a1b2c3d}"_qs));
        QVERIFY(kestrel.macroId(1) != kestrel.macroId(0));
        QCOMPARE(capture.warnings().size(), 1);
    }

    // Names of a document, or of a device's list, keep no control
    // character, as typed ones do.
    void listNamesKeepNoControl()
    {
        QByteArray document = golden(u"versions.tvprofile"_qs);
        QVERIFY(document.contains("\"name\": \"Shift\""));
        document.replace("\"name\": \"Shift\"", "\"name\": \"Sh\\u2028if\\u202Et\\u0000\"");
        document.replace("\"name\": \"Versions\"", "\"name\": \"Ver\\u2029sions\\u2067\"");
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        QCOMPARE(profile->name(), u"Versions"_qs);
        MacrosSubproperty &kestrel = sub(macrosOf(profile), u"Kestrel"_qs);
        QCOMPARE(kestrel.macroName(kestrel.macroId(0)), u"Shift"_qs);

        // One that shows nothing is named as a new macro, clear of the
        // list's other names: never "" on the keyboard.
        kestrel.setMacros({macro(u"Fr\u2066om the\u202A keyboard\u2028"_qs), macro(u"\u2029\u202D"_qs),
                           macro(u"\u200B"_qs), macro(u"Macro 1"_qs), macro(u"\u2060\u00AD\u200E"_qs),
                           macro(u"\u200Bx"_qs)});
        const QStringList names{u"From the keyboard"_qs, u"Macro 2"_qs, u"Macro 3"_qs,
                                u"Macro 1"_qs,           u"Macro 4"_qs, u"\u200Bx"_qs};
        QStringList listed;
        for (int i = 0; i < kestrel.macrosCount(); ++i)
            listed.append(kestrel.macroName(kestrel.macroId(i)));
        QCOMPARE(listed, names);
        QStringList written;
        for (const auto &given : kestrel.writableMacros())
            written.append(given.name);
        QCOMPARE(written, names);
    }

    void listBeyondTheLimitsFlaggedOnLoad()
    {
        // Two macros of which one has five events, under a model of 2 × 4.
        QByteArray document = golden(u"versions.tvprofile"_qs);
        document.replace("\"key\": \"Kestrel\"", "\"key\": \"Tiny\"");
        LogCapture capture("profile.prop.macro");
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const MacrosSubproperty &tiny = sub(macrosOf(profile), u"Tiny"_qs);
        QVERIFY(tiny.exceedsLimits());
        QCOMPARE(tiny.macrosCount(), 2);
        QCOMPARE(capture.warnings().size(), 1);
        QVERIFY(capture.warnings().first().contains(u"beyond the model's limits"_qs));
    }

    // Delays are kept as the device holds them: read from an older file,
    // given, written and read again. One beyond what the device carries stays
    // for its write to refuse.
    void delaysAsTheDeviceHoldsThem()
    {
        QByteArray document = golden(u"versions.tvprofile"_qs);
        QVERIFY(document.contains("\"delay\": 15\n"));
        document.replace("\"delay\": 15\n", "\"delay\": 70001\n");
        document.replace("\"delay\": 3\n", "\"delay\": 999999\n");
        LogCapture capture("profile.prop.macro");
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        MacrosSubproperty &kestrel = sub(macrosOf(profile), u"Kestrel"_qs);
        QCOMPARE(kestrel.macro(0).events, (QList<Event>{press(Id::Key_LeftShift, 0), release(Id::Key_LeftShift, 70000)}));
        const QList<Event> second = kestrel.macro(1).events;
        QCOMPARE(second.at(1).delay, 18446744073709551615u);
        QCOMPARE(second.at(4).delay, 1000000u);
        QCOMPARE(capture.warnings().size(), 1);
        QVERIFY2(capture.warnings().first().contains(u"nearest the device holds: 2"_qs), qPrintable(capture.warnings().first()));

        const QUuid first = kestrel.macroId(0);
        QSignalSpy events(&kestrel, &MacrosSubproperty::macroEventsChanged);
        kestrel.setMacroEvents(first, {press(Id::Key_A, 65537), release(Id::Key_A, 16385)});
        QCOMPARE(kestrel.macroEvents(first), (QList<Event>{press(Id::Key_A, 65540), release(Id::Key_A, 16380)}));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().at(1).value<Profiles::Macros::MacroEvents>(), kestrel.macroEvents(first));
        // Held alike, nothing changes.
        kestrel.setMacroEvents(first, {press(Id::Key_A, 65538), release(Id::Key_A, 16384)});
        QCOMPARE(events.size(), 1);
        QList<Macro> list = kestrel.macros();
        list.append(macro(u"long"_qs, {press(Id::Key_B, 3599501), release(Id::Key_B, 0)}));
        kestrel.setMacros(list);
        QCOMPARE(kestrel.macro(2).events.first().delay, 3600000u);

        const QByteArray saved = io.saveProfileToBuffer(*profile);
        QVERIFY(saved.contains("\"delay\": 65540\n"));
        QVERIFY(!saved.contains("\"delay\": 65537\n"));
        const ProfilePtr again = read(saved);
        QVERIFY(again);
        QCOMPARE(sub(macrosOf(again), u"Kestrel"_qs).macros(), kestrel.macros());
        QCOMPARE(capture.warnings().size(), 1);
    }

    void malformedDocumentsRefused_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("unknown playback mode") << QByteArray("\"Hold\"") << QByteArray("\"Sometimes\"");
        QTest::newRow("unknown key") << QByteArray("\"Key_LeftShift\"") << QByteArray("\"Key_Nowhere\"");
        QTest::newRow("variant index 4") << QByteArray("\"index\": 3") << QByteArray("\"index\": 4");
        QTest::newRow("variant index -1") << QByteArray("\"index\": 3") << QByteArray("\"index\": -1");
        QTest::newRow("negative delay") << QByteArray("\"delay\": 15") << QByteArray("\"delay\": -15");
        QTest::newRow("fractional delay") << QByteArray("\"delay\": 15") << QByteArray("\"delay\": 1.5");
        QTest::newRow("events not an array") << QByteArray("\"events\": [") << QByteArray("\"events\": 3, \"x\": [");
        QTest::newRow("subproperty of another form") << QByteArray("\"polymorphic_id\": 1073741824")
                                                     << QByteArray("\"polymorphic_id\": 7");
    }

    void malformedDocumentsRefused()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QByteArray document = golden(u"versions.tvprofile"_qs);
        QVERIFY2(document.contains(from), from.constData());
        document.replace(document.indexOf(from), from.size(), to);
        LogCapture capture;
        QVERIFY(!read(document));
    }

    void writtenAndReadAgain()
    {
        ProfilePtr profile = io.createProfile();
        const auto property = profile->property<MacrosProperty>(manifest(u"Kestrel"_qs, std::nullopt));
        MacrosSubproperty &kestrel = sub(property, u"Kestrel"_qs);
        const QList<Macro> list{macro(u"one"_qs), macro(u"two"_qs, {click(Id::Key_MouseLeftButton), unclick(Id::Key_MouseLeftButton)}, PlaybackMode::Repeat),
                                macro(u"open"_qs, {press(Id::Key_B)})};
        kestrel.setMacros(list);
        kestrel.setShowPressMacroEventsOnly(list[0].id, true);
        kestrel.setMacroRecordingDevice(list[0].id, 0);
        sub(property, u"Tiny"_qs);
        const ProfilePtr again = read(io.saveProfileToBuffer(*profile));
        QVERIFY(again);
        const auto readProperty = macrosOf(again);
        QCOMPARE(sub(readProperty, u"Kestrel"_qs).macros(), list);
        QCOMPARE(sub(readProperty, u"Tiny"_qs).macrosCount(), 0);
        // The editor's state is not stored.
        QVERIFY(!sub(readProperty, u"Kestrel"_qs).showPressMacroEventsOnly(list[0].id));
        QCOMPARE(sub(readProperty, u"Kestrel"_qs).macroRecordingDevice(list[0].id), 1);
    }
};

QTEST_GUILESS_MAIN(TestMacrosProperty)
#include "tst_macros_property.moc"
