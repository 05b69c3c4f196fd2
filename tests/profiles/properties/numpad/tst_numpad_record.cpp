// The numpad pictures in profile files: golden documents of this version
// and of the older one (whose asset references are migrated) read and write
// back; read tables are brought to the eight keys; broken records fail the
// load of their profile.

#include "profiles/core/ProfileIo.h"
#include "profiles/properties/numpad/NumpadProperty.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Profiles;
using namespace Profiles::Numpad;
using DeviceKey::Id;

namespace {

QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file");
    return file.readAll();
}

const QString assets = QStringLiteral("file:///home/user/.local/share/Tavrin/assets/numpad/");

QUrl sourceOf(const Image &image)
{
    return std::visit([](const auto &alternative) { return alternative.source; }, image.impl);
}

// A document of one model whose "images" array holds `images`.
QByteArray documentWith(const QByteArray &images, int version = 1001)
{
    return "{\"data\": {\"cereal_class_version\": 1000, \"id\": \"{0c5d7a3e-1f2b-4c6d-9e8f-a0b1c2d3e4f5}\","
           "\"name\": \"P\", \"linkedAppPath\": \"\", \"disabledDevices\": [], \"properties\": [{"
           "\"polymorphic_id\": 2147483649, \"polymorphic_name\": \"NumpadProperty\", \"ptr_wrapper\": {"
           "\"id\": 2147483649, \"data\": {\"cereal_class_version\": 1000, \"subs\": [{\"key\": \"Kestrel\","
           "\"value\": {\"polymorphic_id\": 1073741824, \"ptr_wrapper\": {\"id\": 2147483650, \"data\": {"
           "\"cereal_class_version\": "
        + QByteArray::number(version) + ", \"images\": [" + images + "]}}}}]}}}]}}";
}

// `first`: the first image of the document; `firstOfType`: the first of its alternative.
QByteArray solid(const char *key, int index, bool first = false, bool firstOfType = false)
{
    return QByteArray("{\"key\": \"") + key + "\", \"value\": {" + (first ? "\"cereal_class_version\": 1000, " : "")
        + "\"impl\": {\"index\": " + QByteArray::number(index) + ", \"data\": {"
        + (first || firstOfType ? "\"cereal_class_version\": 1000, " : "")
        + "\"source\": \"qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/9.webp\"}}}}";
}

QByteArray custom(const char *key, const QByteArray &crop)
{
    return QByteArray("{\"key\": \"") + key + "\", \"value\": {\"impl\": {\"index\": 0, \"data\": {"
        + "\"cereal_class_version\": 1000, \"source\": \"file:///a.tvasset\", \"cropRect\": " + crop + "}}}}";
}

} // namespace

class TestNumpadRecord : public QObject
{
    Q_OBJECT

    // Reading needs no factory; writing a new property does not either.
    ProfilePropertyFactoriesProviderPtr provider = std::make_shared<ProfilePropertyFactoriesProvider>();
    ProfileIo io{provider, nullptr, nullptr};

    ProfilePtr read(const QByteArray &document)
    {
        ProfilePtr profile = io.createProfile();
        return io.loadProfileFromBuffer(*profile, document) ? profile : nullptr;
    }

    static std::shared_ptr<NumpadSubproperty> sub(const ProfilePtr &profile, const QString &model = QStringLiteral("Kestrel"))
    {
        const auto property = std::dynamic_pointer_cast<NumpadProperty>(profile->findProperty(typeid(NumpadProperty)));
        if (!property)
            return {};
        const auto found = property->subs().find(model);
        return found == property->subs().end() ? nullptr : found->second;
    }

private slots:
    void goldenReadsAndWritesBack()
    {
        const QByteArray document = golden(QStringLiteral("numpad.tvprofile"));
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        const auto kestrel = sub(profile);
        QVERIFY(kestrel);
        const Image first = kestrel->image(Id::Key_NumpadImage0);
        QCOMPARE(first.type(), ImageType::Custom);
        QCOMPARE(std::get<CustomImage>(first.impl).cropRect, QRectF(0.25, 0.125, 0.5, 0.75));
        QCOMPARE(sourceOf(first), QUrl(assets + "5f1c8e2a-0b7d-4e39-a6c4-2d8f9b3e7a10.tvasset"));
        QCOMPARE(sourceOf(kestrel->image(Id::Key_NumpadImage4)).toLocalFile(),
                 QStringLiteral("/home/user/.local/share/Tavrin/assets/numpad/My pictureé.tvasset"));
        QCOMPARE(kestrel->image(Id::Key_NumpadImage2).type(), ImageType::Black);
        QCOMPARE(kestrel->image(Id::Key_NumpadImage3), NumpadSubproperty::defaultImages().value(Id::Key_NumpadImage3));
        QCOMPARE(io.saveProfileToBuffer(*profile), document);
    }

    void olderVersionIsMigrated()
    {
        const ProfilePtr profile = read(golden(QStringLiteral("numpad-1000.tvprofile")));
        QVERIFY(profile);
        const auto kestrel = sub(profile);
        const auto pro = sub(profile, QStringLiteral("Kestrel Pro"));
        QVERIFY(kestrel && pro);
        QCOMPARE(sourceOf(kestrel->image(Id::Key_NumpadImage0)),
                 QUrl(assets + "5f1c8e2a-0b7d-4e39-a6c4-2d8f9b3e7a10.tvasset"));
        QCOMPARE(sourceOf(kestrel->image(Id::Key_NumpadImage7)),
                 QUrl(assets + "0e4d2c1b-9a8f-4e7d-b6c5-a4b3c2d1e0f9.tvasset"));
        QCOMPARE(sourceOf(kestrel->image(Id::Key_NumpadImage4)), QUrl(assets + "already.tvasset"));
        // The version read from the first record holds for the second model too.
        QCOMPARE(sourceOf(pro->image(Id::Key_NumpadImage3)), QUrl(assets + "second-model.tvasset"));
        // Built-in pictures are not touched.
        QCOMPARE(sourceOf(kestrel->image(Id::Key_NumpadImage2)),
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/black/63.webp")));
        QCOMPARE(sourceOf(pro->image(Id::Key_NumpadImage5)),
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/5.webp")));

        // Written back at this version, it reads as it was migrated, without a second migration.
        const QByteArray written = io.saveProfileToBuffer(*profile);
        QCOMPARE(written.count("\"cereal_class_version\": 1001"), 1);
        QVERIFY(!written.contains("\"cereal_class_version\": 1000,\n\"images\""));
        const ProfilePtr again = read(written);
        QVERIFY(again);
        QCOMPARE(sub(again)->images(), kestrel->images());
        QCOMPARE(sub(again, QStringLiteral("Kestrel Pro"))->images(), pro->images());
        // The Kestrel record is the current golden one; only the models' order may differ.
        const QByteArray current = golden(QStringLiteral("numpad.tvprofile"));
        QVERIFY(read(current));
        QCOMPARE(sub(read(current))->images().value(Id::Key_NumpadImage0), kestrel->image(Id::Key_NumpadImage0));
    }

    void currentVersionIsNotMigrated()
    {
        const QByteArray old = golden(QStringLiteral("numpad-1000.tvprofile"));
        QByteArray current = old;
        current.replace("\"cereal_class_version\": 1000,\n\"images\"", "\"cereal_class_version\": 1001,\n\"images\"");
        QVERIFY(current != old);
        const ProfilePtr profile = read(current);
        QVERIFY(profile);
        QCOMPARE(sourceOf(sub(profile)->image(Id::Key_NumpadImage0)), QUrl(assets + "5f1c8e2a-0b7d-4e39-a6c4-2d8f9b3e7a10"));
        QCOMPARE(sourceOf(sub(profile, QStringLiteral("Kestrel Pro"))->image(Id::Key_NumpadImage3)),
                 QUrl(assets + "second-model"));
    }

    void newSubpropertyIsWrittenWithTheDefaults()
    {
        const ProfilePtr profile = read(documentWith(QByteArray()));
        QVERIFY(profile);
        QCOMPARE(sub(profile)->images(), NumpadSubproperty::defaultImages());
        const QByteArray written = io.saveProfileToBuffer(*profile);
        QCOMPARE(written.count("\"index\": 1"), 8);
        QCOMPARE(written.count("\"source\": \"qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/"), 8);
        for (int i = 0; i < 8; ++i)
            QVERIFY(written.contains(QStringLiteral("\"key\": \"Key_NumpadImage%1\"").arg(i).toLatin1()));
    }

    void allTypesRoundTrip()
    {
        const ProfilePtr profile = read(documentWith(QByteArray()));
        QVERIFY(profile);
        const auto kestrel = sub(profile);
        kestrel->setImage(Id::Key_NumpadImage1, Image{CustomImage{QUrl(assets + "x.tvasset"), QRectF(0.1, 0.3, 0.7, 0.6)}});
        kestrel->setImage(Id::Key_NumpadImage2, NumpadSubproperty::defaultImage(ImageType::Black));
        kestrel->setImage(Id::Key_NumpadImage3, Image{CustomImage{QUrl(assets + "a b#c.tvasset"), QRectF(1.0 / 3, 0, 0.5, 1)}});
        const ProfilePtr back = read(io.saveProfileToBuffer(*profile));
        QVERIFY(back);
        QCOMPARE(sub(back)->images(), kestrel->images());
        // Full precision: the third is exact, not merely fuzzy-equal.
        QCOMPARE(std::get<CustomImage>(sub(back)->image(Id::Key_NumpadImage3).impl).cropRect.x(), 1.0 / 3);
    }

    void readTablesAreRepaired_data()
    {
        QTest::addColumn<QByteArray>("images");
        QTest::addColumn<int>("customKeys");
        QTest::newRow("missing keys get the defaults") << solid("Key_NumpadImage3", 2, true) << 0;
        QTest::newRow("a key that shows no picture is dropped")
            << solid("Key_NumpadImage3", 2, true) + "," + solid("Key_A", 2) << 0;
        QTest::newRow("a key named twice keeps the later")
            << solid("Key_NumpadImage3", 1, true) + "," + solid("Key_NumpadImage3", 2, false, true) << 0;
        QTest::newRow("a crop as setters store it")
            << solid("Key_NumpadImage3", 2, true) + ","
                   + custom("Key_NumpadImage6", "{\"x\": 0.9, \"y\": -1.0, \"width\": 0.2, \"height\": 3.0}")
            << 1;
    }

    void readTablesAreRepaired()
    {
        QFETCH(QByteArray, images);
        QFETCH(int, customKeys);
        const ProfilePtr profile = read(documentWith(images));
        QVERIFY(profile);
        const auto kestrel = sub(profile);
        const NumpadSubproperty::Images table = kestrel->images();
        QCOMPARE(QSet<Id>(table.keyBegin(), table.keyEnd()), NumpadSubproperty::supportedKeys());
        QCOMPARE(kestrel->image(Id::Key_NumpadImage3).type(), ImageType::Black);
        QCOMPARE(sourceOf(kestrel->image(Id::Key_NumpadImage3)),
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/9.webp")));
        int customs = 0;
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            if (it.value().type() != ImageType::Custom) {
                if (it.key() != Id::Key_NumpadImage3)
                    QCOMPARE(it.value(), NumpadSubproperty::defaultImages().value(it.key()));
                continue;
            }
            ++customs;
            QCOMPARE(it.value(), normalized(it.value()));
            // Inside the picture, as narrow as it was.
            QCOMPARE(std::get<CustomImage>(it.value().impl).cropRect, QRectF(0.8, 0.0, 0.2, 1.0));
        }
        QCOMPARE(customs, customKeys);
    }

    void firstModelEntryWins()
    {
        QByteArray document = documentWith(solid("Key_NumpadImage3", 2, true));
        const QByteArray entry = "{\"key\": \"Kestrel\", \"value\": {\"polymorphic_id\": 1073741824, \"ptr_wrapper\": {"
                                 "\"id\": 2147483651, \"data\": {\"images\": []}}}}";
        document.replace("]}}}}]}}}]}}", "]}}}}, " + entry + "]}}}]}}");
        const ProfilePtr profile = read(document);
        QVERIFY(profile);
        QCOMPARE(sub(profile)->image(Id::Key_NumpadImage3).type(), ImageType::Black);
    }

    void brokenRecordsFailTheLoad_data()
    {
        QTest::addColumn<QByteArray>("images");
        QTest::newRow("index 3") << solid("Key_NumpadImage3", 3, true);
        QTest::newRow("index negative") << solid("Key_NumpadImage3", -1, true);
        QTest::newRow("unknown key name") << solid("Key_NoSuchKey", 1, true);
        QTest::newRow("crop missing a member") << custom("Key_NumpadImage6", "{\"x\": 0.0, \"y\": 0.0, \"width\": 1.0}");
        QTest::newRow("crop of the wrong type") << custom("Key_NumpadImage6", "[0.0, 0.0, 1.0, 1.0]");
        QTest::newRow("source not a string")
            << QByteArray("{\"key\": \"Key_NumpadImage1\", \"value\": {\"cereal_class_version\": 1000, \"impl\": "
                          "{\"index\": 1, \"data\": {\"cereal_class_version\": 1000, \"source\": 5}}}}");
    }

    void brokenRecordsFailTheLoad()
    {
        QFETCH(QByteArray, images);
        QVERIFY(read(documentWith(solid("Key_NumpadImage3", 1, true))));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to load profile"));
        QVERIFY(!read(documentWith(images)));
    }

    void unknownKeyNameIsReported()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Failed to convert \"Key_NoSuchKey\" to \"DeviceKey::Id\"\\."));
        QVERIFY(!read(documentWith(solid("Key_NoSuchKey", 1, true))));
    }
};

QTEST_GUILESS_MAIN(TestNumpadRecord)
#include "tst_numpad_record.moc"
