#include "LightingTestDocument.h"
#include "LightingTestModels.h"

#include "common/DeathTest.h"
#include "profiles/common/SignalLog.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"

#include <QSignalSpy>
#include <QTest>

using namespace LightingTest;
using namespace Profiles;
using namespace Profiles::Lightings;
using DeviceKey::Id;
using ProfileTest::SignalLog;

namespace {

LayerId idOf(char letter)
{
    return QUuid(QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(QString(8, QLatin1Char(letter))));
}

Layer staticLayer(char letter, const QString &name = QString(), bool custom = false)
{
    Layer layer;
    layer.id = idOf(letter);
    layer.name = name;
    layer.hasCustomName = custom;
    layer.assignments = {Id::Key_A};
    layer.lightingData = fullProvider()->defaultLightingData(Effect::Static);
    return layer;
}

QList<Layer> abcd()
{
    return {staticLayer('a', "A", true), staticLayer('b', "B", true), staticLayer('c', "C", true),
            staticLayer('d', "D", true)};
}

std::shared_ptr<CustomLightingSubproperty> holding(const QList<Layer> &layers)
{
    auto sub = std::make_shared<CustomLightingSubproperty>(fullProvider());
    sub->loadLayers(layers);
    return sub;
}

QString order(const CustomLightingSubproperty &sub)
{
    QString text;
    for (const Layer &layer : sub.layers())
        text += layer.name;
    return text;
}

QStringList names(const CustomLightingSubproperty &sub)
{
    QStringList result;
    for (const Layer &layer : sub.layers())
        result.append(layer.name);
    return result;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"noProvider", [] { CustomLightingSubproperty sub(LightingDataProviderPtr{}); }},
        {"insertPastEnd", [] { holding(abcd())->insertLayer(staticLayer('e'), 5); }},
        {"insertNegative", [] { holding(abcd())->insertLayer(staticLayer('e'), -1); }},
        {"insertNullId", [] { holding(abcd())->insertLayer(Layer{}, 0); }},
        {"insertDuplicate", [] { holding(abcd())->insertLayer(staticLayer('b'), 0); }},
        {"moveEqual", [] { holding(abcd())->moveLayer(1, 1); }},
        {"moveFrom", [] { holding(abcd())->moveLayer(4, 0); }},
        {"moveTo", [] { holding(abcd())->moveLayer(0, 5); }},
        {"layerIdIndex", [] { static_cast<void>(holding(abcd())->layerId(4)); }},
        {"indexOfMissing", [] { static_cast<void>(holding(abcd())->indexOf(idOf('e'))); }},
        {"layerMissing", [] { static_cast<void>(holding(abcd())->layer(idOf('e'))); }},
        {"removeMissing", [] { holding(abcd())->removeLayer(idOf('e')); }},
        {"emptyName", [] { holding(abcd())->setName(idOf('a'), QString()); }},
    };
    return cases;
}

} // namespace

class TestLightingCustom : public QObject
{
    Q_OBJECT

private slots:
    void effectNames()
    {
        QCOMPARE(CustomLightingSubproperty::effectName(Effect::Unassigned), QString());
        QCOMPARE(CustomLightingSubproperty::effectName(Effect::ColorWave), QStringLiteral("Color Wave"));
        QCOMPARE(CustomLightingSubproperty::effectName(Effect::Matrix), QStringLiteral("Matrix"));
        QCOMPARE(CustomLightingSubproperty::maxLayersCount(), 7);
    }

    void insertAndRemove()
    {
        const auto sub = holding(abcd());
        SignalLog log(sub.get());
        QSignalSpy inserted(sub.get(), &CustomLightingSubproperty::layerInserted);
        // An inserted layer keeps its name, even one another layer has.
        sub->insertLayer(staticLayer('e', "A"), 4);
        PROFILE_VERIFY_OPERATION(log, "layerAboutToInsert", "layerInserted");
        QCOMPARE(inserted.takeFirst(), (QVariantList{QVariant::fromValue(idOf('e')), 4}));
        QCOMPARE(order(*sub), QStringLiteral("ABCDA"));
        sub->insertLayer(staticLayer('f', "F"), 0);
        QCOMPARE(order(*sub), QStringLiteral("FABCDA"));
        QCOMPARE(sub->indexOf(idOf('e')), 5);
        QCOMPARE(sub->layerId(0), idOf('f'));
        log.clear();

        QSignalSpy removed(sub.get(), &CustomLightingSubproperty::layerRemoved);
        sub->removeLayer(idOf('b'));
        PROFILE_VERIFY_OPERATION(log, "layerAboutToRemove", "layerRemoved");
        QCOMPARE(removed.takeFirst(), (QVariantList{QVariant::fromValue(idOf('b')), 2}));
        QCOMPARE(order(*sub), QStringLiteral("FACDA"));
        QCOMPARE(sub->count(), 5);
    }

    void removingLeavesOtherAutomaticNames()
    {
        const auto sub = holding({staticLayer('a', "Static"), staticLayer('b', "Static 2")});
        sub->removeLayer(idOf('a'));
        QCOMPARE(names(*sub), QStringList{"Static 2"});
    }

    void moves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        QTest::newRow("0 to 1 keeps the order") << 0 << 1 << "ABCD";
        QTest::newRow("0 to 3") << 0 << 3 << "BCAD";
        QTest::newRow("3 to 0") << 3 << 0 << "DABC";
        QTest::newRow("0 to end") << 0 << 4 << "BCDA";
        QTest::newRow("2 to 1") << 2 << 1 << "ACBD";
        QTest::newRow("3 to 4 keeps the order") << 3 << 4 << "ABCD";
    }

    void moves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, after);
        const auto sub = holding(abcd());
        const LayerId moved = sub->layerId(from);
        SignalLog log(sub.get());
        QSignalSpy aboutToMove(sub.get(), &CustomLightingSubproperty::layerAboutToMove);
        QSignalSpy movedSpy(sub.get(), &CustomLightingSubproperty::layerMoved);
        sub->moveLayer(from, to);
        PROFILE_VERIFY_OPERATION(log, "layerAboutToMove", "layerMoved");
        const QVariantList arguments{QVariant::fromValue(moved), from, to};
        QCOMPARE(aboutToMove.takeFirst(), arguments);
        QCOMPARE(movedSpy.takeFirst(), arguments);
        QCOMPARE(order(*sub), after);

        // The way back, as the editor's undo computes it.
        const int now = sub->indexOf(moved);
        if (now != from) {
            sub->moveLayer(now, now < from ? from + 1 : from);
            QCOMPARE(order(*sub), QStringLiteral("ABCD"));
        }
    }

    void setLayers()
    {
        const auto sub = holding(abcd());
        SignalLog log(sub.get());
        sub->setLayers(sub->layers());
        PROFILE_VERIFY_SILENT(log);

        QList<Layer> reversed = abcd();
        std::reverse(reversed.begin(), reversed.end());
        sub->setLayers(reversed);
        PROFILE_VERIFY_OPERATION(log, "layersAboutToReset", "layersReset");
        QCOMPARE(order(*sub), QStringLiteral("DCBA"));

        // A changed field alone is a change.
        QList<Layer> brighter = sub->layers();
        brighter[2].lightingData.brightness = 10;
        sub->setLayers(brighter);
        PROFILE_VERIFY_OPERATION(log, "layersAboutToReset", "layersReset");
        QCOMPARE(sub->brightness(idOf('b')), 10);
    }

    void setLayersNamesAutomaticLayers()
    {
        const auto sub = holding({});
        SignalLog log(sub.get());
        Layer unassigned = staticLayer('d');
        unassigned.lightingData = fullProvider()->defaultLightingData(Effect::Unassigned);
        sub->setLayers({staticLayer('a'), staticLayer('b'), staticLayer('c'), staticLayer('e', "Mine", true),
                        unassigned});
        PROFILE_VERIFY_OPERATION(log, "layersAboutToReset", "layerNameChanged", "layerNameChanged",
                                 "layerNameChanged", "layersReset");
        QCOMPARE(names(*sub).mid(0, 3), (QStringList{"Static", "Static 2", "Static 3"}));
        QCOMPARE(sub->name(idOf('e')), QStringLiteral("Mine"));
        QCOMPARE(sub->name(idOf('d')), QString());
    }

    // Names of a list from a document or a device keep no control
    // character and are bounded, as typed ones are; a custom name that shows
    // nothing gives way to the effect's.
    void listNamesKeepNoControl()
    {
        const QList<Layer> given{staticLayer('a', u"Fi\u2028re\u202E"_qs, true),
                                 staticLayer('b', u"\u2029\u2067\u0000"_qs, true),
                                 staticLayer('c', u"\u2800"_qs, true), staticLayer('e', u"\u0301"_qs, true),
                                 staticLayer('f', QString(40, u'w'), true)};
        const QStringList expected{u"Fire"_qs, u"Static"_qs, u"Static 2"_qs, u"Static 3"_qs, QString(25, u'w')};
        const auto loaded = holding(given);
        QCOMPARE(loaded->customName(idOf('a')), std::optional<QString>(u"Fire"_qs));
        for (const char id : {'b', 'c', 'e'})
            QCOMPARE(loaded->customName(idOf(id)), std::nullopt);
        loaded->refreshNames();
        QCOMPARE(names(*loaded), expected);

        const auto set = holding({});
        set->setLayers(given);
        QCOMPARE(names(*set), expected);
        QCOMPARE(set->customName(idOf('b')), std::nullopt);
    }

    // A custom name of a list from a document or a device that an earlier
    // layer shows too gets its "(2)", as a typed one does; the free number
    // is clear of the names still to come.
    void listNamesGivenTwiceGetTheirNumber()
    {
        const QList<Layer> given{staticLayer('a', u"Fire"_qs, true), staticLayer('b', u"Fire"_qs, true),
                                 staticLayer('c', u"Fire (2)"_qs, true), staticLayer('e', u"Fire\u00A0"_qs, true)};
        const QStringList expected{u"Fire"_qs, u"Fire (3)"_qs, u"Fire (2)"_qs, u"Fire\u00A0 (4)"_qs};
        const auto loaded = holding(given);
        QCOMPARE(names(*loaded), expected);
        const auto set = holding({});
        set->setLayers(given);
        QCOMPARE(names(*set), expected);
    }

    // A list from a document or a device with ids that are missing or
    // repeated would break the one-id-one-layer rule every lookup relies on.
    void unusableIdsAreDropped()
    {
        Layer nullId = staticLayer('x', "Null", true);
        nullId.id = QUuid();
        Layer again = staticLayer('b', "B again", true);
        const QList<Layer> given{staticLayer('a', "A", true), nullId, staticLayer('b', "B", true), again,
                                 staticLayer('c', "C", true)};

        const auto set = holding({});
        SignalLog log(set.get());
        set->setLayers(given);
        PROFILE_VERIFY_OPERATION(log, "layersAboutToReset", "layersReset");
        QCOMPARE(order(*set), QStringLiteral("ABC"));
        QCOMPARE(set->count(), 3);
        // Dropping leaves nothing different to set again.
        set->setLayers(given);
        PROFILE_VERIFY_SILENT(log);

        CustomLightingSubproperty loaded;
        loaded.loadLayers(given);
        QCOMPARE(loaded.layers(), set->layers());
        QCOMPARE(loaded.layerId(1), idOf('b'));
    }

    void resetToDefaults()
    {
        const auto empty = holding({});
        SignalLog emptyLog(empty.get());
        empty->resetToDefaults();
        PROFILE_VERIFY_SILENT(emptyLog);

        const auto sub = holding(abcd());
        SignalLog log(sub.get());
        sub->resetToDefaults();
        PROFILE_VERIFY_OPERATION(log, "layersAboutToReset", "layersReset");
        QCOMPARE(sub->count(), 0);
    }

    void customNames()
    {
        const auto sub = holding({staticLayer('a', "Fire", true), staticLayer('b', "Static")});
        SignalLog log(sub.get());
        sub->setName(idOf('b'), QStringLiteral("Fire"));
        PROFILE_VERIFY_OPERATION(log, "layerNameChanged");
        QCOMPARE(sub->customName(idOf('b')), std::optional<QString>(QStringLiteral("Fire (2)")));

        sub->setName(idOf('a'), QStringLiteral("A name of thirty characters!!"));
        PROFILE_VERIFY_OPERATION(log, "layerNameChanged");
        QCOMPARE(sub->name(idOf('a')), QStringLiteral("A name of thirty characte"));

        // The same custom name again changes nothing.
        sub->setName(idOf('a'), sub->name(idOf('a')));
        PROFILE_VERIFY_SILENT(log);

        // Back to automatic naming, then the automatic name made custom.
        sub->resetName(idOf('b'));
        PROFILE_VERIFY_OPERATION(log, "layerNameChanged");
        QCOMPARE(sub->name(idOf('b')), QStringLiteral("Static"));
        QCOMPARE(sub->customName(idOf('b')), std::nullopt);
        sub->resetName(idOf('b'));
        PROFILE_VERIFY_SILENT(log);
        sub->setName(idOf('b'), QStringLiteral("Static"));
        PROFILE_VERIFY_OPERATION(log);
        QCOMPARE(sub->customName(idOf('b')), std::optional<QString>(QStringLiteral("Static")));
    }

    void duplicates()
    {
        const auto sub = holding({staticLayer('a', "Static"), staticLayer('b')});
        SignalLog log(sub.get());
        const Layer first = sub->duplicateLayer(idOf('a'));
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(first.name, QStringLiteral("Static (copy)"));
        QVERIFY(first.hasCustomName);
        QVERIFY(first.id != idOf('a') && !first.id.isNull());
        QVERIFY(first.assignments == sub->assignments(idOf('a')));
        QCOMPARE(first.lightingData, sub->lightingData(idOf('a')));
        sub->insertLayer(first, sub->indexOf(idOf('a')) + 1);
        QCOMPARE(sub->duplicateLayer(idOf('a')).name, QStringLiteral("Static (copy 2)"));
        QCOMPARE(sub->duplicateLayer(idOf('b')).name, QStringLiteral(" (copy)"));

        const auto longName = holding({staticLayer('a', "A rather long custom name", true)});
        const QString copyName = longName->duplicateLayer(idOf('a')).name;
        QCOMPARE(copyName, QStringLiteral("A rather long cust (copy)"));
        QVERIFY(copyName.size() <= CustomLightingSubproperty::MaxNameLength);
    }

    void createdLayer()
    {
        const auto sub = holding(abcd());
        SignalLog log(sub.get());
        const Layer created = sub->createLayer();
        PROFILE_VERIFY_SILENT(log);
        QVERIFY(!created.id.isNull());
        QCOMPARE(created.name, QString());
        QVERIFY(!created.hasCustomName);
        QVERIFY(created.assignments.isEmpty());
        const LightingData expected{Effect::Unassigned, Direction::Unknown, ColorMode::Unknown, QColor(), 50, 100};
        QCOMPARE(created.lightingData, expected);
        QVERIFY(sub->createLayer().id != created.id);
    }

    void cloneIsIndependentAndSilent()
    {
        const auto sub = holding(abcd());
        SignalLog log(sub.get());
        const auto copy = std::static_pointer_cast<CustomLightingSubproperty>(sub->clone());
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(copy->layers(), sub->layers());
        QCOMPARE(copy->dataProvider(), sub->dataProvider());
        copy->setName(idOf('a'), QStringLiteral("Copy's"));
        copy->removeLayer(idOf('d'));
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(order(*sub), QStringLiteral("ABCD"));
    }

    void goldenRecordReadsSilentlyAndWritesBack()
    {
        const QByteArray golden = goldenFile(QStringLiteral("custom.json"));
        CustomLightingSubproperty sub;
        SignalLog log(&sub);
        readDocument(golden, sub);
        sub.setDataProvider(fullProvider());
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(sub.count(), 3);
        // Stale automatic names stay until something renames.
        QCOMPARE(names(sub), (QStringList{"Static 2", "Wave", ""}));
        QCOMPARE(DeviceKey::toString(sub.assignments(sub.layerId(0))), QStringLiteral("{Key_Q; Key_W; Led_KeyboardTop1}"));
        QCOMPARE(sub.effect(sub.layerId(1)), Effect::ColorWave);
        QCOMPARE(writeDocument(sub), golden);

        sub.resetName(sub.layerId(0));
        PROFILE_VERIFY_SILENT(log);
        sub.setLayers(sub.layers());
        PROFILE_VERIFY_SILENT(log);
        QList<Layer> swapped = sub.layers();
        swapped.swapItemsAt(0, 1);
        sub.setLayers(swapped);
        PROFILE_VERIFY_OPERATION(log, "layersAboutToReset", "layerNameChanged", "layersReset");
        QCOMPARE(sub.name(sub.layerId(1)), QStringLiteral("Static"));
    }

    void documentLayersAreCheckedOnLoad()
    {
        QByteArray text = goldenFile(QStringLiteral("custom.json"));
        // The third layer repeats the first one's id; the wave runs too fast.
        text = replaced(text, "{0b5c3a9e-3333-4c2d-9e8f-0123456789ab}", "{0b5c3a9e-1111-4c2d-9e8f-0123456789ab}");
        text = replaced(text, "\"speed\": 1,", "\"speed\": 250,");
        text = replaced(text, "\"direction\": \"Left\"", "\"direction\": \"Counterclockwise\"");
        CustomLightingSubproperty sub;
        readDocument(text, sub);
        QCOMPARE(sub.count(), 2);
        QCOMPARE(names(sub), (QStringList{"Static 2", "Wave"}));
        QCOMPARE(sub.speed(sub.layerId(1)), 100);
        QCOMPARE(sub.direction(sub.layerId(1)), Direction::Right);
    }

    void failedReadLeavesTheLayersAlone()
    {
        const auto sub = holding(abcd());
        const QByteArray text = replaced(goldenFile(QStringLiteral("custom.json")), "\"layers\": [",
                                         "\"layers\": {\"a\": 1}, \"old\": [");
        QVERIFY(!readFailure(text, *sub).isEmpty());
        QCOMPARE(order(*sub), QStringLiteral("ABCD"));
        const QByteArray badKey = replaced(goldenFile(QStringLiteral("custom.json")), "\"Key_W\"", "\"Key_WW\"");
        QVERIFY(!readFailure(badKey, *sub).isEmpty());
        QCOMPARE(order(*sub), QStringLiteral("ABCD"));
    }

    void brokenInvariantsEndTheProcess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no provider") << "noProvider" << "Invalid data provider.";
        QTest::newRow("insert past end") << "insertPastEnd" << "Failed to insert, invalid index: 5";
        QTest::newRow("insert at -1") << "insertNegative" << "Failed to insert, invalid index: -1";
        QTest::newRow("insert null id") << "insertNullId" << "Failed to insert, invalid id.";
        QTest::newRow("insert duplicate")
            << "insertDuplicate" << "Failed to insert, duplicate id: {bbbbbbbb-0000-4000-8000-000000000000}";
        QTest::newRow("move equal") << "moveEqual" << "Failed to move, indexes equal.";
        QTest::newRow("move from") << "moveFrom" << "Failed to move, invalid 'from' index: 4";
        QTest::newRow("move to") << "moveTo" << "Failed to move, invalid 'to' index: 5";
        QTest::newRow("layer id") << "layerIdIndex" << "Invalid index: 4";
        QTest::newRow("index of") << "indexOfMissing"
                                  << "Failed to get index, invalid id: {eeeeeeee-0000-4000-8000-000000000000}";
        QTest::newRow("layer") << "layerMissing"
                               << "Failed to get layer, invalid id: {eeeeeeee-0000-4000-8000-000000000000}";
        QTest::newRow("remove") << "removeMissing" << "Failed to get index, invalid id: ";
        QTest::newRow("empty name") << "emptyName" << "Name is empty.";
    }

    void brokenInvariantsEndTheProcess()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString output;
        QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestLightingCustom, deathCases)
#include "tst_lighting_custom.moc"
