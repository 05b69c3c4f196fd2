#include "BindingsFixtures.h"

#include "common/LogCapture.h"
#include "profiles/common/SignalLog.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/properties/bindings/BindingRecord.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"

#include <cereal/archives/json.hpp>
#include <cereal/types/vector.hpp>

#include <QFile>
#include <QTest>

#include <sstream>

using namespace BindingsTest;
using namespace DeviceProtocol::Bindings;
using Profiles::KeyBindingDataProvider;
using Profiles::KeyBindingsProperty;
using Profiles::KeyBindingsSubproperty;
using Table = QHash<DeviceKey::Id, Binding>;

namespace {

const QUuid someProfile = QUuid(QStringLiteral("{3f1c2b4a-5d6e-4f70-8a91-b2c3d4e5f607}"));
const QUuid someMacro = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

// One of each kind, in variant order, and a second disabled one: only the
// first object of a kind carries the kind's version.
QList<Binding> allKinds()
{
    return {
        Binding{DefaultBinding{}},
        Binding{DisabledBinding{}},
        Binding{StandardKeyBinding{Id::Key_A, ModifiersFlag::LeftShift | ModifiersFlag::RightAlt}},
        Binding{SpecialKeyBinding{QChar(0x00e9)}},
        Binding{MediaBinding{MediaAction::SpecificSound, QByteArray("\x01\x02\xff", 3)}},
        Binding{MouseButtonBinding{MouseButtonAction::Backward, true, false, 200}},
        Binding{MouseScrollBinding{MouseScrollAction::ScrollLeft}},
        Binding{OpenFileBinding{QStringLiteral("/home/user/report é.txt")}},
        Binding{OpenFolderBinding{QString()}},
        Binding{OpenBrowserBinding{QStringLiteral("https://example.org/?a=1&b=\"2\"")}},
        Binding{WindowsShortcutBinding{WindowsShortcutAction::EmailReader}},
        Binding{ProfileBinding{ProfileAction::SelectSpecific, someProfile}},
        Binding{BacklightBinding{BacklightAction::SelectEffect, BacklightEffect::Matrix}},
        Binding{MacroBinding{someMacro}},
        Binding{DisabledBinding{}},
    };
}

QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

cereal::JSONOutputArchive::Options options()
{
    return cereal::JSONOutputArchive::Options(324, cereal::JSONOutputArchive::Options::IndentChar::space, 0);
}

QByteArray writeBindings(std::vector<Binding> bindings)
{
    std::ostringstream stream;
    {
        cereal::JSONOutputArchive archive(stream, options());
        archive(cereal::make_nvp("bindings", bindings));
    }
    return QByteArray::fromStdString(stream.str());
}

std::vector<Binding> readBindings(const QByteArray &document)
{
    std::istringstream stream(document.toStdString());
    cereal::JSONInputArchive archive(stream);
    std::vector<Binding> bindings;
    archive(cereal::make_nvp("bindings", bindings));
    return bindings;
}

// A document of one binding, with the versions a first binding carries.
QByteArray single(const QByteArray &index, const QByteArray &data)
{
    return R"({"bindings": [{"cereal_class_version": 1000, "impl": {"index": )" + index
           + R"(, "data": {"cereal_class_version": 0)" + (data.isEmpty() ? "" : ", " + data) + "}}}]}";
}

class Factory : public Profiles::IProfilePropertyFactory
{
public:
    std::type_index propertyType() const override { return typeid(KeyBindingsProperty); }
    bool supportsProperty(const DeviceManifest::Manifest &) const override { return true; }
    std::unique_ptr<Profiles::IProfileProperty> createProperty(const DeviceManifest::Manifest &) const override
    {
        return std::make_unique<KeyBindingsProperty>();
    }
    std::unique_ptr<Profiles::IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &) const override
    {
        return {};
    }
    std::unique_ptr<Profiles::IProfilePropertyResolver> createResolver(const DeviceControllerPtr &) const override
    {
        return {};
    }
};

// moc stumbles over raw strings inside the test class, so the rows and
// documents live here.
void readingVariants_dataRows()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<Binding>("expected");

    QTest::newRow("members in another order, and extra ones")
        << single("5", R"("autoFire": 3, "extra": [1], "doubleClick": true, "holdWhilePressed": false, "action": "RightBtn")")
        << Binding{MouseButtonBinding{MouseButtonAction::RightBtn, false, true, 3}};
    QTest::newRow("auto-fire keeps its low eight bits")
        << single("5", R"("action": "None", "holdWhilePressed": false, "doubleClick": false, "autoFire": 300)")
        << Binding{MouseButtonBinding{MouseButtonAction::None, false, false, 44}};
    QTest::newRow("empty special key is the null character")
        << single("3", R"("key": "")") << Binding{SpecialKeyBinding{QChar()}};
    QTest::newRow("padded audio id, stray characters skipped")
        << single("4", R"("action": "SpecificSound", "audioDeviceId": "AQ*L/w==")")
        << Binding{MediaBinding{MediaAction::SpecificSound, QByteArray("\x01\x02\xff", 3)}};
    QTest::newRow("unparsable profile id is null")
        << single("11", R"("action": "SelectSpecific", "specificId": "not an id")")
        << Binding{ProfileBinding{ProfileAction::SelectSpecific, QUuid()}};
}

void rejectedRecords_dataRows()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error");

    QTest::newRow("index 14") << single("14", {}) << "Invalid 'index' selector when deserializing std::variant";
    QTest::newRow("index -1") << single("-1", {}) << "Error traversing variant during load";
    QTest::newRow("unknown action")
        << single("4", R"("action": "Loud", "audioDeviceId": "")") << R"(Failed to convert "Loud" to ")";
    QTest::newRow("unknown key")
        << single("2", R"("key": "Key_Nope", "modifiers": 0)") << R"(Failed to convert "Key_Nope" to ")";
    QTest::newRow("two code units") << single("3", R"("key": "😀")")
                                    << QString::fromUtf8(R"(Failed to convert "😀" to unicode QChar.)");
    QTest::newRow("negative auto-fire")
        << single("5", R"("action": "None", "holdWhilePressed": false, "doubleClick": false, "autoFire": -1)")
        << "";
    QTest::newRow("missing member") << single("7", {}) << "";
    QTest::newRow("missing version of the first binding")
        << QByteArray(R"({"bindings": [{"impl": {"index": 1, "data": {"cereal_class_version": 0}}}]})") << "";
}

// A profile whose one property holds Kestrel with these layer tables.
QByteArray kestrelDocument(const QByteArray &layers)
{
    return R"({"data": {"cereal_class_version": 1000, "id": "{11111111-2222-4333-8444-555555555555}", "name": "",
"linkedAppPath": "", "disabledDevices": [], "properties": [{"polymorphic_id": 2147483649,
"polymorphic_name": "KeyBindingsProperty", "ptr_wrapper": {"id": 2147483649, "data": {"cereal_class_version": 1000,
"subs": [{"key": "Kestrel", "value": {"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 2147483650,
"data": {"cereal_class_version": 1000, "enabled": true, "layerBindingsData": )" + layers + "}}}}]}}}]}}";
}

// Common twice, Key_A twice in the first, Key_B stored as default; no Fn1.
QByteArray storedCommonLayers()
{
    return R"([{"key": "Common", "value": [
{"key": "Key_A", "value": {"cereal_class_version": 1000, "impl": {"index": 13, "data": {"cereal_class_version": 0, "macroId": ""}}}},
{"key": "Key_A", "value": {"impl": {"index": 1, "data": {"cereal_class_version": 0}}}},
{"key": "Key_B", "value": {"impl": {"index": 0, "data": {"cereal_class_version": 0}}}}]},
{"key": "Common", "value": []}])";
}

QByteArray unknownLayer()
{
    return R"([{"key": "Fn2", "value": []}])";
}

} // namespace

class TestBindingsRecord : public QObject
{
    Q_OBJECT

    Profiles::ProfilePropertyFactoriesProviderPtr provider = [] {
        auto made = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
        made->registerFactory(std::make_shared<Factory>());
        return made;
    }();
    Profiles::ProfileIo io{provider, nullptr, nullptr};

    Profiles::ProfilePtr read(const QByteArray &document)
    {
        Profiles::ProfilePtr profile = io.createProfile();
        return io.loadProfileFromBuffer(*profile, document) ? profile : nullptr;
    }

    static std::shared_ptr<KeyBindingsSubproperty> sub(const Profiles::ProfilePtr &profile, const QString &model)
    {
        const auto property = std::dynamic_pointer_cast<KeyBindingsProperty>(
            profile->findProperty(typeid(KeyBindingsProperty)));
        return property ? property->keyBindings(model) : nullptr;
    }

    // The two models of the golden profile, as code builds them.
    void fillGoldenProfile(Profiles::Profile &profile)
    {
        profile.setName(QStringLiteral("Bindings"));
        const auto kestrel = profile.subproperty<KeyBindingsProperty>(manifest(Model{}));
        kestrel->setBinding(Layer::Common, Id::Key_A, Binding{StandardKeyBinding{Id::Key_B, ModifiersFlag::LeftShift}});
        kestrel->setBinding(Layer::Common, Id::Key_B, Binding{DisabledBinding{}});
        kestrel->setBinding(Layer::Common, Id::Key_Escape, Binding{DisabledBinding{}});
        kestrel->setBinding(Layer::Fn1, Id::Key_Home, Binding{MediaBinding{MediaAction::MicMute, {}}});
        kestrel->resetBinding(Layer::Fn1, Id::Key_Delete);
        Model merlinModel;
        merlinModel.name = QStringLiteral("Merlin");
        const auto merlin = profile.subproperty<KeyBindingsProperty>(manifest(merlinModel));
        merlin->setEnabled(false);
        merlin->setBinding(Layer::Common, Id::Key_A, Binding{MouseButtonBinding{MouseButtonAction::LeftBtn, false, true, 0}});
    }

private slots:
    void init() { registerModels(); }

    // Every kind, written from code and read from the file, gives the file.
    void allKindsRoundTrip()
    {
        const QList<Binding> expected = allKinds();
        const QByteArray written = writeBindings({expected.cbegin(), expected.cend()});
        const QByteArray file = golden("allkinds.json");
        QVERIFY2(written == file, written.constData());

        const std::vector<Binding> read = readBindings(file);
        QCOMPARE(QList<Binding>(read.cbegin(), read.cend()), expected);
        // Fields the equality skips for these actions still come back.
        QCOMPARE(std::get<MediaBinding>(read[4].impl).audioDeviceId, QByteArray("\x01\x02\xff", 3));
        QCOMPARE(std::get<SpecialKeyBinding>(read[3].impl).key, QChar(0x00e9));
        QCOMPARE(writeBindings(read), file);
    }

    void readingVariants_data()
    {
        readingVariants_dataRows();
    }

    void readingVariants()
    {
        QFETCH(QByteArray, document);
        QFETCH(Binding, expected);
        const std::vector<Binding> read = readBindings(document);
        QCOMPARE(read.size(), size_t(1));
        QCOMPARE(read.front(), expected);
        if (const auto *button = std::get_if<MouseButtonBinding>(&read.front().impl))
            QCOMPARE(button->autoFire, std::get<MouseButtonBinding>(expected.impl).autoFire);
        if (const auto *media = std::get_if<MediaBinding>(&read.front().impl))
            QCOMPARE(media->audioDeviceId, std::get<MediaBinding>(expected.impl).audioDeviceId);
    }

    void rejectedRecords_data()
    {
        rejectedRecords_dataRows();
    }

    void rejectedRecords()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, error);
        try {
            readBindings(document);
            QFAIL("read");
        } catch (const cereal::Exception &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(error), e.what());
        }
    }

    // Two models with both kinds of layer table, and a model this build does
    // not know, which is kept and written back.
    void profileDocumentRoundTrip()
    {
        const QByteArray file = golden("keybindings.tvprofile");
        const Profiles::ProfilePtr built = io.createProfile();
        fillGoldenProfile(*built);
        if (file.isEmpty())
            QFAIL(io.saveProfileToBuffer(*built).constData());

        const Profiles::ProfilePtr profile = read(file);
        QVERIFY(profile);
        for (const QString &model : {QStringLiteral("Kestrel"), QStringLiteral("Merlin")}) {
            const auto expected = sub(built, model);
            const auto actual = sub(profile, model);
            QVERIFY(actual);
            QCOMPARE(actual->isEnabled(), expected->isEnabled());
            for (const Layer layer : expected->supportedLayers())
                QCOMPARE(actual->bindings(layer), expected->bindings(layer));
        }
        const auto property = std::dynamic_pointer_cast<KeyBindingsProperty>(
            profile->findProperty(typeid(KeyBindingsProperty)));
        QCOMPARE(property->keptAside().size(), size_t(1));
        QVERIFY(property->keptAside().count(QStringLiteral("Osprey")));

        const QByteArray written = io.saveProfileToBuffer(*profile);
        QVERIFY2(written == file, written.constData());
        // Versions on the first object of each type only: the profile, the
        // property, the first subproperty and the first binding.
        QCOMPARE(written.count("\"cereal_class_version\": 1000"), 4);
    }

    // A stored model entry without a layer the model has now gets that
    // layer's defaults; of two entries of a layer the first counts, of two
    // entries of a key the last; a stored default binding is no entry.
    void storedTablesAreMadeWhole()
    {
        const Profiles::ProfilePtr profile = read(kestrelDocument(storedCommonLayers()));
        QVERIFY(profile);
        const auto kestrel = sub(profile, QStringLiteral("Kestrel"));
        QCOMPARE(kestrel->bindings(Layer::Common), (Table{{Id::Key_A, Binding{DisabledBinding{}}}}));
        QCOMPARE(kestrel->bindings(Layer::Fn1),
                 KeyBindingDataProvider::find(QStringLiteral("Kestrel"))->defaultBindings(Layer::Fn1));
        ProfileTest::SignalLog log(kestrel.get());
        kestrel->resetToDefaults();
        PROFILE_VERIFY_OPERATION(log, QStringLiteral("bindingsChanged"));
        QCOMPARE(kestrel->bindings(Layer::Common), Table{});
    }

    void unknownLayerFailsTheProfile()
    {
        LogCapture log("profile.io");
        QVERIFY(!read(kestrelDocument(unknownLayer())));
        QVERIFY2(log.warnings().join(u'\n').contains(QStringLiteral("Failed to convert \"Fn2\" to \"")),
                 qPrintable(log.warnings().join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestBindingsRecord)
#include "tst_bindings_record.moc"
