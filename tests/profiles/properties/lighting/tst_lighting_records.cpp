#include "LightingTestDocument.h"
#include "LightingTestModels.h"

#include "profiles/properties/lighting/CustomLightingSubproperty.h"
#include "profiles/properties/lighting/GeneralLightingSubproperty.h"

#include <QTest>

using namespace LightingTest;
using namespace Profiles::Lightings;
using DeviceKey::Id;

namespace {

LightingData data(Effect effect, ColorMode mode, ColorData colors, Direction direction = Direction::Unknown,
                  int speed = 50, int brightness = 100)
{
    return {effect, direction, mode, std::move(colors), speed, brightness};
}

Layer layer(const char *id, const QString &name, LightingLayerAssignments keys, LightingData lighting,
            bool custom = false)
{
    return {QUuid(QString::fromLatin1(id)), name, std::move(keys), std::move(lighting), custom};
}

// What golden/records.json holds.
RecordsDocument goldenRecords()
{
    RecordsDocument doc;
    doc.lightingData = {
        data(Effect::Static, ColorMode::SingleColor, QColor(0x12, 0x34, 0x56)),
        data(Effect::Reactive, ColorMode::DualColor, DualColor{QColor(255, 0, 0, 128), QColor(Qt::white)}),
        data(Effect::Tornado, ColorMode::Gradient,
             Gradient{{QColor(255, 0, 0), 0.0}, {QColor(0, 255, 0), 0.3333333333333333}, {QColor(0, 0, 255), 1.0}},
             Direction::Counterclockwise, 80, 60),
        data(Effect::Breathing, ColorMode::Gradient, Gradient{}),
        LightingData{},
    };
    doc.layers = {
        layer("{0b5c3a9e-1111-4c2d-9e8f-0123456789ab}", QStringLiteral("Static"), {Id::Key_W, Id::Key_A, Id::Led_KeyboardTop1},
              data(Effect::Static, ColorMode::SingleColor, QColor(0, 128, 255))),
        layer("{0b5c3a9e-2222-4c2d-9e8f-0123456789ab}", QStringLiteral("Fire \"ring\" é"), {},
              data(Effect::ColorWave, ColorMode::SingleColor, QColor(Qt::red), Direction::Left, 1, 0), true),
        layer("{0b5c3a9e-3333-4c2d-9e8f-0123456789ab}", QString(), {Id::Led_NumpadRight11},
              data(Effect::Unassigned, ColorMode::Unknown, QColor())),
    };
    return doc;
}

// The two halves the way one model's lighting stores them: general first.
struct Halves
{
    Profiles::GeneralLightingSubproperty *general;
    Profiles::CustomLightingSubproperty *custom;

    template <class Archive>
    void serialize(Archive &archive)
    {
        archive(cereal::make_nvp("generalModeData", *general), cereal::make_nvp("customModeData", *custom));
    }
};

} // namespace

class TestLightingRecords : public QObject
{
    Q_OBJECT

private slots:
    void goldenDocumentReadsAndWritesBack()
    {
        const QByteArray golden = goldenFile(QStringLiteral("records.json"));
        RecordsDocument read;
        readDocument(golden, read);
        const RecordsDocument expected = goldenRecords();
        // The invalid colour of the default record comes back as opaque black.
        RecordsDocument expectedRead = expected;
        expectedRead.lightingData[4].colorData = QColor(0, 0, 0, 255);
        expectedRead.layers[2].lightingData.colorData = QColor(0, 0, 0, 255);
        QCOMPARE(read.lightingData, expectedRead.lightingData);
        QCOMPARE(read.layers, expectedRead.layers);
        QCOMPARE(writeDocument(read), golden);
        QCOMPARE(writeDocument(expected), golden);
    }

    void versionOnlyOnTheFirstObjectOfEachType()
    {
        const QByteArray text = writeDocument(goldenRecords());
        QCOMPARE(text.count("\"cereal_class_version\""), 2);
        const qsizetype firstData = text.indexOf("\"effect\"");
        const qsizetype firstLayer = text.indexOf("\"id\"");
        QVERIFY(text.indexOf("\"cereal_class_version\": 1000") < firstData);
        QVERIFY(text.lastIndexOf("\"cereal_class_version\": 1000") < firstLayer);
        QVERIFY(text.lastIndexOf("\"cereal_class_version\": 1000") > firstData);
    }

    void defaultRecordForm()
    {
        RecordsDocument doc;
        doc.lightingData = {LightingData{}};
        const QByteArray text = writeDocument(doc);
        QVERIFY2(text.contains("\"effect\": \"Unassigned\",\n\"colorMode\": \"Unknown\",\n\"colorData\": {\n"
                               "\"index\": 0,\n\"data\": \"#ff000000\"\n},\n\"direction\": \"Unknown\",\n"
                               "\"speed\": 0,\n\"brightness\": 0"),
                 text.constData());
        RecordsDocument read;
        readDocument(text, read);
        const QColor black = std::get<QColor>(read.lightingData[0].colorData);
        QVERIFY(black.isValid());
        QCOMPARE(black, QColor(0, 0, 0, 255));
    }

    void halvesInOneDocument()
    {
        Profiles::GeneralLightingSubproperty general(fullProvider());
        Profiles::CustomLightingSubproperty custom(fullProvider());
        QList<Layer> layers = goldenRecords().layers;
        // An invalid colour would come back as black.
        layers[2].lightingData.colorData = QColor(Qt::black);
        custom.setLayers(layers);
        const QByteArray text = writeDocument(Halves{&general, &custom});
        // Each class's version once: the general half's data is the file's
        // first lighting, so no layer's lighting carries one.
        QCOMPARE(text.count("\"cereal_class_version\""), 4);
        const QByteArray customPart = text.mid(text.indexOf("\"customModeData\""));
        QCOMPARE(customPart.count("\"cereal_class_version\""), 2);
        QVERIFY(text.indexOf("\"generalModeData\": {\n\"cereal_class_version\": 1000,\n\"data\": {\n"
                             "\"cereal_class_version\": 1000,") > 0);

        Profiles::GeneralLightingSubproperty generalRead;
        Profiles::CustomLightingSubproperty customRead;
        Halves read{&generalRead, &customRead};
        readDocument(text, read);
        QCOMPARE(generalRead.lightingData(), general.lightingData());
        QCOMPARE(customRead.layers(), custom.layers());
        QCOMPARE(writeDocument(read), text);
    }

    void colourTexts_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("opaque") << QColor(0x12, 0xab, 0xef) << QByteArray("#ff12abef");
        QTest::newRow("half transparent") << QColor(255, 0, 0, 128) << QByteArray("#80ff0000");
        QTest::newRow("fully transparent") << QColor(1, 2, 3, 0) << QByteArray("#00010203");
    }

    void colourTexts()
    {
        QFETCH(QColor, color);
        QFETCH(QByteArray, text);
        RecordsDocument doc;
        doc.lightingData = {data(Effect::Static, ColorMode::SingleColor, color)};
        const QByteArray written = writeDocument(doc);
        QVERIFY2(written.contains("\"data\": \"" + text + "\""), written.constData());
        RecordsDocument read;
        readDocument(written, read);
        QCOMPARE(std::get<QColor>(read.lightingData[0].colorData), color);
        QCOMPARE(std::get<QColor>(read.lightingData[0].colorData).alpha(), color.alpha());
    }

    void colourTextsThatNameNoColourReadAsInvalid()
    {
        const QByteArray golden = goldenFile(QStringLiteral("records.json"));
        RecordsDocument read;
        readDocument(replaced(golden, "\"#ff123456\"", "\"no colour\""), read);
        QVERIFY(!std::get<QColor>(read.lightingData[0].colorData).isValid());
        // Other forms the colour parser takes are read too.
        readDocument(replaced(golden, "\"#ff123456\"", "\"#123456\""), read);
        QCOMPARE(std::get<QColor>(read.lightingData[0].colorData), QColor(0x12, 0x34, 0x56));
    }

    void variantForms()
    {
        RecordsDocument doc;
        doc.lightingData = {data(Effect::Reactive, ColorMode::DualColor, DualColor{Qt::red, Qt::blue}),
                            data(Effect::Tornado, ColorMode::Gradient, Gradient{})};
        const QByteArray text = writeDocument(doc);
        QVERIFY2(text.contains("\"index\": 1,\n\"data\": {\n\"first\": \"#ffff0000\",\n\"second\": \"#ff0000ff\"\n}"),
                 text.constData());
        QVERIFY2(text.contains("\"index\": 2,\n\"data\": []"), text.constData());
        RecordsDocument read;
        readDocument(text, read);
        QCOMPARE(read.lightingData, doc.lightingData);
        QCOMPARE(read.lightingData[1].colorData.index(), 2u);
    }

    void membersInAnyOrderAndUnknownOnesIgnored()
    {
        const QByteArray golden = goldenFile(QStringLiteral("records.json"));
        // The first layer with its members reversed and two members it lacks.
        const QByteArray original = "\"id\": \"{0b5c3a9e-1111-4c2d-9e8f-0123456789ab}\",\n\"name\": \"Static\",\n"
                                    "\"hasCustomName\": false,\n";
        const QByteArray reordered = "\"comment\": \"not ours\",\n\"hasCustomName\": false,\n"
                                     "\"name\": \"Static\",\n\"extra\": {\"a\": [1, 2]},\n"
                                     "\"id\": \"{0b5c3a9e-1111-4c2d-9e8f-0123456789ab}\",\n";
        QByteArray text = replaced(golden, original, reordered);
        text = replaced(text, "\"speed\": 80,\n\"brightness\": 60", "\"brightness\": 60,\n\"future\": true,\n\"speed\": 80");
        RecordsDocument read;
        readDocument(text, read);
        RecordsDocument plain;
        readDocument(golden, plain);
        QCOMPARE(read.layers, plain.layers);
        QCOMPARE(read.lightingData, plain.lightingData);
    }

    void classVersionPlacement()
    {
        const QByteArray golden = goldenFile(QStringLiteral("records.json"));
        RecordsDocument read;
        // The first LightingData without its version fails ...
        const QByteArray withoutFirst = replaced(golden, "\"cereal_class_version\": 1000,\n\"effect\": \"Static\"",
                                                 "\"effect\": \"Static\"");
        QVERIFY(!readFailure(withoutFirst, read).isEmpty());
        // ... a later one that carries one is read as usual.
        const QByteArray laterToo = replaced(golden, "\"effect\": \"Reactive\"",
                                             "\"cereal_class_version\": 1000,\n\"effect\": \"Reactive\"");
        QCOMPARE(readFailure(laterToo, read), QString());
        QCOMPARE(read.lightingData, goldenRecords().lightingData.mid(0, 4) + read.lightingData.mid(4));
    }

    void unknownEnumeratorNamesFail_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("type");
        QTest::newRow("effect case") << QByteArray("\"effect\": \"Static\"") << QByteArray("\"effect\": \"static\"")
                                     << "static" << "LightingEffect";
        QTest::newRow("effect scoped") << QByteArray("\"effect\": \"Static\"")
                                       << QByteArray("\"effect\": \"LightingEffect::Static\"")
                                       << "LightingEffect::Static" << "LightingEffect";
        QTest::newRow("effect qualified") << QByteArray("\"effect\": \"Static\"")
                                          << QByteArray("\"effect\": \"DeviceProtocol::Lightings::Static\"")
                                          << "DeviceProtocol::Lightings::Static" << "LightingEffect";
        QTest::newRow("effect number") << QByteArray("\"effect\": \"Static\"") << QByteArray("\"effect\": \"1\"")
                                       << "1" << "LightingEffect";
        QTest::newRow("effect empty") << QByteArray("\"effect\": \"Static\"") << QByteArray("\"effect\": \"\"")
                                      << "" << "LightingEffect";
        QTest::newRow("colour mode") << QByteArray("\"colorMode\": \"DualColor\"")
                                     << QByteArray("\"colorMode\": \"Dual\"") << "Dual" << "ColorMode";
        QTest::newRow("direction") << QByteArray("\"direction\": \"Counterclockwise\"")
                                   << QByteArray("\"direction\": \"CounterClockwise\"") << "CounterClockwise"
                                   << "LightingDirection";
        QTest::newRow("assigned key") << QByteArray("\"Key_A\"") << QByteArray("\"Key_a\"") << "Key_a" << "Id";
    }

    void unknownEnumeratorNamesFail()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, text);
        QFETCH(QString, type);
        RecordsDocument read;
        const QString failure = readFailure(replaced(goldenFile(QStringLiteral("records.json")), from, to), read);
        QVERIFY2(failure.startsWith(QStringLiteral("Failed to convert \"%1\" to \"").arg(text)), qPrintable(failure));
        QVERIFY2(failure.endsWith(QStringLiteral("\".")), qPrintable(failure));
        QVERIFY2(failure.contains(type), qPrintable(failure));
    }

    void malformedMembersFail_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("missing member") << QByteArray("\"speed\": 80,\n") << QByteArray();
        QTest::newRow("variant index 3") << QByteArray("\"index\": 1") << QByteArray("\"index\": 3");
        QTest::newRow("variant index -1") << QByteArray("\"index\": 1") << QByteArray("\"index\": -1");
        QTest::newRow("fractional speed") << QByteArray("\"speed\": 80") << QByteArray("\"speed\": 80.5");
        QTest::newRow("speed beyond 32 bits") << QByteArray("\"speed\": 80") << QByteArray("\"speed\": 2147483648");
        QTest::newRow("speed as text") << QByteArray("\"speed\": 80") << QByteArray("\"speed\": \"80\"");
        QTest::newRow("flag as number") << QByteArray("\"hasCustomName\": true")
                                        << QByteArray("\"hasCustomName\": 1");
        QTest::newRow("keys not an array") << QByteArray("\"assignments\": []")
                                           << QByteArray("\"assignments\": \"Key_A\"");
        QTest::newRow("colour not a text") << QByteArray("\"#ff123456\"") << QByteArray("4278194262");
        QTest::newRow("missing layer id") << QByteArray("\"id\": \"{0b5c3a9e-2222-4c2d-9e8f-0123456789ab}\",\n")
                                          << QByteArray();
    }

    void malformedMembersFail()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        RecordsDocument read;
        const QByteArray text = replaced(goldenFile(QStringLiteral("records.json")), from, to);
        QVERIFY(!readFailure(text, read).isEmpty());
    }

    void uuidTextsThatAreNoUuidReadAsNull()
    {
        RecordsDocument read;
        const QByteArray text = replaced(goldenFile(QStringLiteral("records.json")),
                                         "\"{0b5c3a9e-2222-4c2d-9e8f-0123456789ab}\"", "\"layer two\"");
        QCOMPARE(readFailure(text, read), QString());
        QVERIFY(read.layers[1].id.isNull());
        QCOMPARE(read.layers[1].name, goldenRecords().layers[1].name);
    }

    void gradientPositionsAnyNumber()
    {
        RecordsDocument read;
        const QByteArray text = replaced(goldenFile(QStringLiteral("records.json")), "\"second\": 1.0\n",
                                         "\"second\": 7\n");
        QCOMPARE(readFailure(text, read), QString());
        QCOMPARE(std::get<Gradient>(read.lightingData[2].colorData).last().second, 7.0);
    }

    void equality()
    {
        const Layer a = goldenRecords().layers[0];
        Layer swapped = a;
        swapped.assignments.swapItemsAt(0, 1);
        QVERIFY(a != swapped);
        Layer flag = a;
        flag.hasCustomName = true;
        QVERIFY(a != flag);
        Layer samePositions = a;
        QCOMPARE(samePositions, a);
        // Same alternative index and colours, different positions.
        LightingData g1 = goldenRecords().lightingData[2];
        LightingData g2 = g1;
        std::get<Gradient>(g2.colorData)[1].second = 0.5;
        QVERIFY(g1 != g2);
        // A colour and a one-colour gradient are different alternatives.
        LightingData single = data(Effect::Tornado, ColorMode::SingleColor, QColor(Qt::red));
        LightingData oneStop = data(Effect::Tornado, ColorMode::SingleColor, Gradient{{QColor(Qt::red), 0.0}});
        QVERIFY(single != oneStop);
    }
};

QTEST_GUILESS_MAIN(TestLightingRecords)
#include "tst_lighting_records.moc"
