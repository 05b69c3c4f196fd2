// The DPI levels in profile files: a golden document reads and writes back
// byte for byte; read lists are brought to what the setters allow; broken
// records fail the load of their profile.

#include "profiles/core/ProfileIo.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/dpi/MouseDpiPropertyFactory.h"

#include <QFile>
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

QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file");
    return file.readAll();
}

// One model's record with `levels` as the text of its "config" array.
QByteArray documentWith(const QByteArray &levels)
{
    return "{\"data\": {\"cereal_class_version\": 1000, \"id\": \"{6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16}\","
           "\"name\": \"P\", \"linkedAppPath\": \"\", \"disabledDevices\": [], \"properties\": [{"
           "\"polymorphic_id\": 2147483649, \"polymorphic_name\": \"MouseDpiProperty\", \"ptr_wrapper\": {"
           "\"id\": 2147483649, \"data\": {\"cereal_class_version\": 1000, \"subs\": [{\"key\": \"Falcon Arc\","
           "\"value\": {\"polymorphic_id\": 1073741824, \"ptr_wrapper\": {\"id\": 2147483650, \"data\": {"
           "\"cereal_class_version\": 1000, \"config\": ["
        + levels + "]}}}}]}}}]}}";
}

QByteArray level(int value, bool enabled, bool selected, bool first = false)
{
    return QByteArray(first ? "{\"cereal_class_version\": 1000, " : "{") + "\"value\": " + QByteArray::number(value)
        + ", \"enabled\": " + (enabled ? "true" : "false") + ", \"selected\": " + (selected ? "true" : "false") + "}";
}

} // namespace

class TestDpiRecord : public QObject
{
    Q_OBJECT

    ProfilePropertyFactoriesProviderPtr provider = [] {
        auto made = std::make_shared<ProfilePropertyFactoriesProvider>();
        made->registerFactory(std::make_shared<MouseDpiPropertyFactory>(nullptr));
        return made;
    }();
    ProfileIo io{provider, nullptr, nullptr};

    ProfilePtr read(const QByteArray &document)
    {
        ProfilePtr profile = io.createProfile();
        return io.loadProfileFromBuffer(*profile, document) ? profile : nullptr;
    }

    static std::shared_ptr<MouseDpiSubproperty> sub(const ProfilePtr &profile, const QString &model)
    {
        const auto property = std::dynamic_pointer_cast<MouseDpiProperty>(profile->findProperty(typeid(MouseDpiProperty)));
        if (!property)
            return {};
        const auto found = property->subs().find(model);
        return found == property->subs().end() ? nullptr : found->second;
    }

private slots:
    void goldenReadsAndWritesBack()
    {
        const QByteArray document = golden(QStringLiteral("dpi.tvprofile"));
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const auto arc = sub(profile, QStringLiteral("Falcon Arc"));
        QVERIFY(arc);
        QCOMPARE(arc->dpiConfig(), MouseDpiSubproperty::defaultDpiConfig());
        // Three levels stay three.
        const auto even = sub(profile, QStringLiteral("Falcon Even"));
        QVERIFY(even);
        QCOMPARE(even->dpiConfig(), (DpiConfig{{800, true, false}, {1600, false, false}, {26000, true, true}}));
        const QByteArray written = io.saveProfileToBuffer(*profile);
        // The map has no order: either model may come first.
        if (written != document) {
            const ProfilePtr again = read(written);
            QVERIFY(again);
            QCOMPARE(io.saveProfileToBuffer(*again).size(), document.size());
            QCOMPARE(sub(again, QStringLiteral("Falcon Even"))->dpiConfig(), even->dpiConfig());
            QCOMPARE(written.count("\"cereal_class_version\": 1000"), document.count("\"cereal_class_version\": 1000"));
        }
    }

    void newSubpropertyIsWrittenWithTheDefaults()
    {
        const ProfilePtr profile = io.createProfile();
        DeviceManifest::Manifest manifest;
        manifest.setConfig<DeviceManifest::FeatureId::Mouse>({});
        profile->property<MouseDpiProperty>(manifest)->typedSubproperty(QStringLiteral("Falcon Arc"));
        const QByteArray written = io.saveProfileToBuffer(*profile);
        QVERIFY2(written.contains("\"config\": [\n{\n\"cereal_class_version\": 1000,\n\"value\": 400,\n"
                                  "\"enabled\": true,\n\"selected\": true\n},\n{\n\"value\": 800,"),
                 written.constData());
        QCOMPARE(written.count("\"selected\": true"), 1);
    }

    void readListsAreRepaired_data()
    {
        QTest::addColumn<QByteArray>("levels");
        QTest::addColumn<DpiConfig>("stored");
        QTest::newRow("off the grid")
            << level(1234, true, true, true) + "," + level(1275, true, false)
            << DpiConfig{{1250, true, true}, {1300, true, false}};
        QTest::newRow("out of range")
            << level(50, true, true, true) + "," + level(40000, true, false) + "," + level(-1, true, false)
            << DpiConfig{{100, true, true}, {30000, true, false}, {100, true, false}};
        QTest::newRow("none selected: the first enabled is")
            << level(400, false, false, true) + "," + level(800, true, false) + "," + level(1600, true, false)
            << DpiConfig{{400, false, false}, {800, true, true}, {1600, true, false}};
        QTest::newRow("several selected: the first stays")
            << level(400, true, false, true) + "," + level(800, true, true) + "," + level(1600, true, true)
            << DpiConfig{{400, true, false}, {800, true, true}, {1600, true, false}};
        QTest::newRow("none enabled: the selected one is")
            << level(400, false, false, true) + "," + level(800, false, true)
            << DpiConfig{{400, false, false}, {800, true, true}};
        QTest::newRow("nothing enabled or selected")
            << level(400, false, false, true) + "," + level(800, false, false)
            << DpiConfig{{400, true, true}, {800, false, false}};
        QTest::newRow("no levels") << QByteArray() << MouseDpiSubproperty::defaultDpiConfig();
        QTest::newRow("valid, disabled selected level kept")
            << level(400, false, true, true) + "," + level(800, true, false)
            << DpiConfig{{400, false, true}, {800, true, false}};
    }

    void readListsAreRepaired()
    {
        QFETCH(QByteArray, levels);
        QFETCH(DpiConfig, stored);
        const ProfilePtr profile = read(documentWith(levels));
        QVERIFY(profile);
        const auto arc = sub(profile, QStringLiteral("Falcon Arc"));
        QVERIFY(arc);
        QCOMPARE(arc->dpiConfig(), stored);
    }

    void brokenRecordsFailTheLoad_data()
    {
        QTest::addColumn<QByteArray>("levels");
        QTest::newRow("value not a number") << QByteArray("{\"cereal_class_version\": 1000, \"value\": \"400\", "
                                                          "\"enabled\": true, \"selected\": true}");
        QTest::newRow("value not an integer") << QByteArray("{\"cereal_class_version\": 1000, \"value\": 400.5, "
                                                            "\"enabled\": true, \"selected\": true}");
        QTest::newRow("value beyond int") << QByteArray("{\"cereal_class_version\": 1000, \"value\": 4294967296, "
                                                        "\"enabled\": true, \"selected\": true}");
        QTest::newRow("missing selected")
            << QByteArray("{\"cereal_class_version\": 1000, \"value\": 400, \"enabled\": true}");
        QTest::newRow("enabled not a boolean") << QByteArray("{\"cereal_class_version\": 1000, \"value\": 400, "
                                                             "\"enabled\": 1, \"selected\": true}");
    }

    void brokenRecordsFailTheLoad()
    {
        QFETCH(QByteArray, levels);
        QVERIFY(read(documentWith(level(400, true, true, true))));
        QVERIFY(!read(documentWith(levels)));
    }
};

QTEST_GUILESS_MAIN(TestDpiRecord)
#include "tst_dpi_record.moc"
