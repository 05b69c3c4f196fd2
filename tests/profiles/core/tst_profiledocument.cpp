#include "profiles/core/common/FakeProperties.h"

#include "profiles/core/ProfileIo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Profiles;

namespace {

QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file");
    return file.readAll();
}

// The example document with its two property entries in the given order;
// the numbers follow the positions, not the classes.
QByteArray exampleWith(const QStringList &order)
{
    QByteArray text = golden(QStringLiteral("example.tvprofile"));
    const QByteArray first = "\"polymorphic_name\": \"MouseDpiProperty\"";
    const QByteArray second = "\"polymorphic_name\": \"LightingsProperty\"";
    const QByteArray marker = "\"polymorphic_name\": \"@\"";
    text.replace(first, marker + "1").replace(second, marker + "2");
    text.replace(marker + "1", "\"polymorphic_name\": \"" + order[0].toUtf8() + "\"");
    text.replace(marker + "2", "\"polymorphic_name\": \"" + order[1].toUtf8() + "\"");
    return text;
}

} // namespace

class TestProfileDocument : public QObject
{
    Q_OBJECT

    ProfilePropertyFactoriesProviderPtr provider = ProfileFakes::makeProvider();
    ProfileIo io{provider, nullptr, nullptr};

    ProfilePtr read(const QByteArray &document)
    {
        ProfilePtr profile = io.createProfile();
        return io.loadProfileFromBuffer(*profile, document) ? profile : nullptr;
    }

private slots:
    void exampleReadsAndWritesBack()
    {
        const ProfilePtr profile = read(golden(QStringLiteral("example.tvprofile")));
        QVERIFY(profile);
        QCOMPARE(profile->id(), QUuid(QStringLiteral("{6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16}")));
        QCOMPARE(profile->name(), QStringLiteral("Profile 1"));
        QVERIFY(profile->findProperty(typeid(ProfileFakes::DpiProperty)));
        QVERIFY(profile->findProperty(typeid(ProfileFakes::LightingProperty)));

        const QByteArray written = io.saveProfileToBuffer(*profile);
        const QStringList dpiFirst{QStringLiteral("MouseDpiProperty"), QStringLiteral("LightingsProperty")};
        const QStringList lightingFirst{dpiFirst[1], dpiFirst[0]};
        QCOMPARE(exampleWith(dpiFirst), golden(QStringLiteral("example.tvprofile")));
        QVERIFY2(written == exampleWith(dpiFirst) || written == exampleWith(lightingFirst), written.constData());
        QCOMPARE(written.back(), '}');
    }

    void fakesRecordRoundTripsByteForByte()
    {
        const QByteArray document = golden(QStringLiteral("fakes.tvprofile"));
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        QCOMPARE(profile->name(), QStringLiteral("Two \"models\" \\ line"));
        QCOMPARE(profile->linkedAppPath().toLocalFile(), QStringLiteral("/opt/My App/runé"));
        QVERIFY(profile->isDeviceDisabled(QStringLiteral("SN-1")));
        const auto sub = profile->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest());
        QVERIFY(sub);
        QCOMPARE(sub->level, 7);
        QCOMPARE(io.saveProfileToBuffer(*profile), document);
    }

    void newProfileWritesEmptyArrays()
    {
        const ProfilePtr profile = io.createProfile();
        const QByteArray written = io.saveProfileToBuffer(*profile);
        QVERIFY(written.contains("\n\"disabledDevices\": [],\n"));
        QVERIFY(written.contains("\n\"properties\": []\n"));
        QVERIFY(written.contains(profile->id().toString(QUuid::WithBraces).toLatin1()));
        QVERIFY(!written.contains('\r'));
    }

    void secondSubpropertyReadsWithTheFirstVersion()
    {
        const ProfilePtr profile = io.createProfile();
        profile->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest(QStringLiteral("A")))->setLevel(1);
        profile->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest(QStringLiteral("B")))->setLevel(2);
        const QByteArray written = io.saveProfileToBuffer(*profile);
        QCOMPARE(written.count("\"cereal_class_version\""), 3);
        const ProfilePtr back = read(written);
        QVERIFY(back);
        QCOMPARE(back->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest(QStringLiteral("A")))->level, 1);
        QCOMPARE(back->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest(QStringLiteral("B")))->level, 2);
    }

    void tolerantReads_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QUuid>("id");
        const QUuid id(QStringLiteral("{6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16}"));
        QTest::newRow("crlf") << QByteArray("\n") << QByteArray("\r\n") << "Profile 1" << id;
        QTest::newRow("extra member") << QByteArray("\"name\"") << QByteArray("\"extra\": [1, {}],\n\"name\"") << "Profile 1" << id;
        QTest::newRow("reordered") << QByteArray("\"id\": \"{6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16}\",\n\"name\": \"Profile 1\",")
                                   << QByteArray("\"name\": \"Profile 1\",\n\"id\": \"{6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16}\",")
                                   << "Profile 1" << id;
        QTest::newRow("id without braces, upper case") << QByteArray("{6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16}")
                                                       << QByteArray("6B1E2F4A-90C3-4D57-8A21-3C9E0F7D5B16") << "Profile 1" << id;
        QTest::newRow("id not a uuid") << QByteArray("{6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16}") << QByteArray("nonsense")
                                       << "Profile 1" << QUuid();
        QTest::newRow("nul in name") << QByteArray("Profile 1") << QByteArray("P\\u0000rofile") << "P" << id;
        QTest::newRow("other version") << QByteArray("\"cereal_class_version\": 1000,\n\"id\"")
                                       << QByteArray("\"cereal_class_version\": 5000,\n\"id\"") << "Profile 1" << id;
        QTest::newRow("repeated serial") << QByteArray("\"disabledDevices\": []") << QByteArray("\"disabledDevices\": [\"a\", \"a\"]")
                                         << "Profile 1" << id;
    }

    void tolerantReads()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, name);
        QFETCH(QUuid, id);
        const ProfilePtr profile = read(golden(QStringLiteral("example.tvprofile")).replace(from, to));
        QVERIFY(profile);
        QCOMPARE(profile->name(), name);
        QCOMPARE(profile->id(), id);
        QVERIFY(profile->disabledDevices().size() <= 1);
        QCOMPARE(profile->properties().size(), 2);
    }

    void refusedDocuments_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("message");
        const QByteArray example = golden(QStringLiteral("example.tvprofile"));
        const QString notObject = QStringLiteral("rapidjson internal assertion failure: IsObject()");
        QTest::newRow("empty") << QByteArray() << notObject;
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF") + example << notObject;
        QTest::newRow("trailing comma") << QByteArray(example).replace("\"subs\": []\n}\n}\n},", "\"subs\": [],\n}\n}\n},") << notObject;
        QTest::newRow("text after root") << example + " x" << notObject;
        QTest::newRow("root array") << QByteArray("[]") << QStringLiteral("provided NVP (data) not found");
        QTest::newRow("no linkedAppPath") << QByteArray(example).replace("\"linkedAppPath\": \"\",\n", "")
                                          << QStringLiteral("provided NVP (linkedAppPath) not found");
        QTest::newRow("no version") << QByteArray(example).replace("\"cereal_class_version\": 1000,\n\"id\"", "\"id\"")
                                    << QStringLiteral("provided NVP (cereal_class_version) not found");
        QTest::newRow("unregistered name") << QByteArray(example).replace("\"LightingsProperty\"", "\"Unknown\"")
                                           << QStringLiteral("Trying to load an unregistered polymorphic type (Unknown)");
        QTest::newRow("unknown class number") << QByteArray(example).replace("\"polymorphic_id\": 2147483649,\n\"polymorphic_name\": \"MouseDpiProperty\",", "\"polymorphic_id\": 1,")
                                              << QStringLiteral("Could not find type id 1");
        QTest::newRow("subproperty class as property") << QByteArray(example)
                                                               .replace("\"LightingsProperty\"", "\"LightingsSubproperty\"")
                                                               .replace("\"subs\": []\n}\n}\n}\n]", "\"level\": 0,\n\"source\": \"\"\n}\n}\n}\n]")
                                                        << QStringLiteral("Trying to load a registered polymorphic type with an unregistered polymorphic cast.");
        QTest::newRow("exact class of the abstract base") << QByteArray(example).replace("\"polymorphic_id\": 2147483649,\n\"polymorphic_name\": \"MouseDpiProperty\",", "\"polymorphic_id\": 1073741824,")
                                                           << QStringLiteral("Cannot load a polymorphic type that is not default constructable");
        QTest::newRow("properties a number") << QByteArray(example).replace("\"properties\": [", "\"properties\": 5,\n\"x\": [")
                                             << QStringLiteral("IsObject()");
        QTest::newRow("properties an object") << QByteArray(example).replace("\"properties\": [", "\"properties\": {},\n\"x\": [")
                                              << QStringLiteral("IsArray()");
        QTest::newRow("name not a string") << QByteArray(example).replace("\"Profile 1\"", "1") << QStringLiteral("IsString()");
        QTest::newRow("empty property") << QByteArray(example).replace("\"polymorphic_id\": 2147483649,\n\"polymorphic_name\": \"MouseDpiProperty\",\n\"ptr_wrapper\": {\n\"id\": 2147483649,\n\"data\": {\n\"cereal_class_version\": 1000,\n\"subs\": []\n}\n}", "\"polymorphic_id\": 0")
                                        << QStringLiteral("Unknown exception");
    }

    void refusedDocuments()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, message);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
        QVERIFY(!read(document));
    }

    void firstEntryOfAClassWins()
    {
        const QByteArray twice = golden(QStringLiteral("example.tvprofile"))
                                     .replace("\"MouseDpiProperty\"", "\"LightingsProperty\"")
                                     .replace("\"polymorphic_id\": 2147483650,\n\"polymorphic_name\": \"LightingsProperty\",", "\"polymorphic_id\": 1,");
        const ProfilePtr profile = read(twice);
        QVERIFY(profile);
        QCOMPARE(profile->properties().size(), 1);
    }

    void oldImageReferencesAreMigrated_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warned");
        const QString present = QUrl::fromLocalFile(QDir::temp().absoluteFilePath(u"present"_qs)).toString();
        const QString missing = QUrl::fromLocalFile(QDir::temp().absoluteFilePath(u"missing-asset"_qs)).toString();
        QTest::newRow("renamed file") << present << 1000 << present + u".tvasset"_qs << false;
        QTest::newRow("file not renamed") << missing << 1000 << missing + u".tvasset"_qs << true;
        QTest::newRow("already migrated") << present + u".tvasset"_qs << 1000 << present + u".tvasset"_qs << false;
        QTest::newRow("ends without dot") << u"file:///a/xtvasset"_qs << 1000 << u"file:///a/xtvasset"_qs << false;
        QTest::newRow("other extension") << present + u".png"_qs << 999 << present + u".png.tvasset"_qs << true;
        QTest::newRow("built-in") << u"qrc:/dock/a"_qs << 1000 << u"qrc:/dock/a.tvasset"_qs << false;
        QTest::newRow("empty") << QString() << 1000 << QString() << false;
        QTest::newRow("current record") << present << 1001 << present << false;
    }

    void oldImageReferencesAreMigrated()
    {
        QFETCH(QString, source);
        QFETCH(int, version);
        QFETCH(QString, expected);
        QFETCH(bool, warned);
        QFile present(QDir::temp().absoluteFilePath(u"present.tvasset"_qs));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.close();
        QByteArray document = golden(QStringLiteral("fakes.tvprofile"))
                                  .replace("LightingsProperty", "MediaDockProperty")
                                  .replace("\"cereal_class_version\": 1000,\n\"level\"", "\"cereal_class_version\": " + QByteArray::number(version) + ",\n\"level\"")
                                  .replace("\"source\": \"\"", "\"source\": \"" + source.toUtf8() + "\"");
        if (warned)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Can't migrate asset: \"%1\"$"_qs.arg(QRegularExpression::escape(expected))));
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        QCOMPARE(profile->subproperty<ProfileFakes::DockProperty>(ProfileFakes::manifest())->source.toString(), expected);
        present.remove();
    }

    void loadedPropertiesRelayChanges()
    {
        const ProfilePtr profile = read(golden(QStringLiteral("fakes.tvprofile")));
        QVERIFY(profile);
        QSignalSpy spy(profile.get(), &Profile::changed);
        profile->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest())->setLevel(9);
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProfileDocument)
#include "tst_profiledocument.moc"
