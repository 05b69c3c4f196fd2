#include "LightingTestModels.h"

#include "common/DeathTest.h"

#include "devices/manifest/ManifestStorage.h"
#include "profiles/properties/lighting/LightingDataValidation.h"

#include <QTest>

using namespace LightingTest;
using namespace Profiles;
using namespace Profiles::Lightings;
using DeviceKey::Id;
using EffectSet = QSet<Effect>;

namespace {

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"noLightingSection",
         [] { LightingDataProvider provider(DeviceManifest::Manifest(DeviceManifest::UsbId{0x1d50, 1})); }},
        {"effectPastTheTable", [] { static_cast<void>(fullProvider()->defaultLightingData(Effect(7))); }},
        {"directionsPastTheTable", [] { static_cast<void>(fullProvider()->availableDirections(Effect(-1))); }},
        {"colourModePastTheTable",
         [] { static_cast<void>(fullProvider()->defaultColorData(Effect::Static, ColorMode(4))); }},
    };
    return cases;
}

} // namespace


class TestLightingProvider : public QObject
{
    Q_OBJECT

    const QColor main{0x00, 0x80, 0x80};

private slots:
    void restrictedEffects_data()
    {
        QTest::addColumn<QList<Effect>>("offered");
        QTest::addColumn<LightingLayerAssignments>("keys");
        QTest::addColumn<EffectSet>("restricted");
        const QList<Effect> all = allEffects();
        const EffectSet allSet(all.cbegin(), all.cend());
        const QList<Effect> noTornado{Effect::Static, Effect::Reactive, Effect::Breathing};
        const QList<Effect> plain{Effect::Static, Effect::Breathing};
        QTest::newRow("nothing assigned") << all << LightingLayerAssignments{} << allSet;
        QTest::newRow("one key") << all << LightingLayerAssignments{Id::Key_A} << EffectSet{Effect::Tornado};
        QTest::newRow("one LED") << all << LightingLayerAssignments{Id::Led_KeyboardTop1}
                                 << EffectSet{Effect::Tornado, Effect::Reactive};
        QTest::newRow("two LEDs") << all << LightingLayerAssignments{Id::Led_KeyboardTop1, Id::Led_NumpadRight11}
                                  << EffectSet{Effect::Reactive};
        QTest::newRow("key and LED") << all << LightingLayerAssignments{Id::Key_Escape, Id::Led_KeyboardTop1}
                                     << EffectSet{};
        QTest::newRow("last key, first LED") << all << LightingLayerAssignments{Id::Key_MouseDPI, Id::Led_KeyboardTop1}
                                             << EffectSet{};
        // None is neither a key nor an LED of any layer: it counts as no key.
        QTest::newRow("None alone") << all << LightingLayerAssignments{Id::None}
                                    << EffectSet{Effect::Tornado, Effect::Reactive};
        QTest::newRow("one key, no Tornado offered") << noTornado << LightingLayerAssignments{Id::Key_A} << EffectSet{};
        QTest::newRow("one LED, no Tornado offered") << noTornado << LightingLayerAssignments{Id::Led_KeyboardTop1}
                                                     << EffectSet{Effect::Reactive};
        QTest::newRow("nothing assigned, small set") << plain << LightingLayerAssignments{}
                                                     << EffectSet{Effect::Static, Effect::Breathing};
        QTest::newRow("one LED, neither offered") << plain << LightingLayerAssignments{Id::Led_KeyboardTop1}
                                                  << EffectSet{};
    }

    void restrictedEffects()
    {
        QFETCH(QList<Effect>, offered);
        QFETCH(LightingLayerAssignments, keys);
        QFETCH(EffectSet, restricted);
        const LightingDataProvider provider(lightingManifest(QStringLiteral("M"), offered, main));
        QCOMPARE(provider.restrictedEffects(keys), restricted);
    }

    void perEffectTables_data()
    {
        using enum ColorMode;
        using D = Direction;
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<QSet<ColorMode>>("modes");
        QTest::addColumn<QSet<Direction>>("directions");
        QTest::addColumn<ColorMode>("defaultMode");
        QTest::addColumn<Direction>("defaultDirection");
        const QSet<ColorMode> all{SingleColor, DualColor, Gradient};
        const QSet<D> straight{D::Up, D::Down, D::Left, D::Right};
        QTest::newRow("Unassigned") << Effect::Unassigned << QSet<ColorMode>{} << QSet<D>{} << Unknown << D::Unknown;
        QTest::newRow("Static") << Effect::Static << QSet<ColorMode>{SingleColor} << QSet<D>{} << SingleColor
                                << D::Unknown;
        QTest::newRow("ColorWave") << Effect::ColorWave << all << straight << SingleColor << D::Right;
        QTest::newRow("Tornado") << Effect::Tornado << all << QSet<D>{D::Clockwise, D::Counterclockwise} << Gradient
                                 << D::Clockwise;
        QTest::newRow("Breathing") << Effect::Breathing << all << QSet<D>{} << Gradient << D::Unknown;
        QTest::newRow("Reactive") << Effect::Reactive << all << QSet<D>{} << DualColor << D::Unknown;
        QTest::newRow("Matrix") << Effect::Matrix << QSet<ColorMode>{DualColor, Gradient} << straight << Gradient
                                << D::Down;
    }

    void perEffectTables()
    {
        QFETCH(Effect, effect);
        QFETCH(QSet<ColorMode>, modes);
        QFETCH(QSet<Direction>, directions);
        QFETCH(ColorMode, defaultMode);
        QFETCH(Direction, defaultDirection);
        const LightingDataProviderPtr provider = fullProvider();
        QCOMPARE(provider->availableColorModes(effect), modes);
        QCOMPARE(provider->availableDirections(effect), directions);
        const LightingData data = provider->defaultLightingData(effect);
        QCOMPARE(data.effect, effect);
        QCOMPARE(data.colorMode, defaultMode);
        QCOMPARE(data.direction, defaultDirection);
        QCOMPARE(data.colorData, provider->defaultColorData(effect, defaultMode));
        QCOMPARE(data.speed, 50);
        QCOMPARE(data.brightness, 100);
        QCOMPARE(LightingDataProvider::requiresKeys(effect), effect == Effect::Reactive);
        // What the provider hands out needs no repair.
        QCOMPARE(validLightingData(data), data);
    }

    void defaultColours()
    {
        const LightingDataProviderPtr provider = fullProvider();
        QCOMPARE(provider->defaultColorData(Effect::Matrix, ColorMode::DualColor), ColorData(DualColor{main, Qt::black}));
        QCOMPARE(provider->defaultColorData(Effect::Reactive, ColorMode::DualColor), ColorData(DualColor{main, Qt::white}));
        QCOMPARE(provider->defaultColorData(Effect::Breathing, ColorMode::SingleColor), ColorData(main));
        const ColorData unknown = provider->defaultColorData(Effect::Static, ColorMode::Unknown);
        QVERIFY(!std::get<QColor>(unknown).isValid());

        const Gradient rainbow = std::get<Gradient>(provider->defaultColorData(Effect::Static, ColorMode::Gradient));
        const QList<QColor> colours{QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255),
                                    QColor(0, 0, 255), QColor(255, 0, 255), QColor(255, 0, 0)};
        QCOMPARE(rainbow.size(), colours.size());
        for (qsizetype i = 0; i < rainbow.size(); ++i)
            QCOMPARE(rainbow[i].first, colours[i]);
        // Positions are running sums, so the last stops a rounding step short of 1.
        QCOMPARE(rainbow.first().second, 0.0);
        QVERIFY(rainbow[5].second == 0.8333333333333333);
        QVERIFY(rainbow.last().second == 0.9999999999999999);
        QVERIFY(rainbow.last().second != 1.0);
        QCOMPARE(std::get<Gradient>(provider->defaultColorData(Effect::Tornado, ColorMode::Gradient)), rainbow);

        const Gradient matrix = std::get<Gradient>(provider->defaultColorData(Effect::Matrix, ColorMode::Gradient));
        const Gradient expected{{QColor(0, 255, 65), 0.0},
                                {QColor(0, 143, 17), 0.3333333333333333},
                                {QColor(0, 59, 0), 0.6666666666666666},
                                {QColor(13, 2, 8), 1.0}};
        QCOMPARE(matrix, expected);
    }

    void generalDefaultIsStatic()
    {
        const LightingData general = fullProvider()->defaultLightingData();
        QCOMPARE(general, fullProvider()->defaultLightingData(Effect::Static));
        QCOMPARE(general.colorData, ColorData(main));
    }

    void invalidMainColourIsPassedOn()
    {
        const LightingDataProvider provider(lightingManifest(QStringLiteral("M"), allEffects(), QColor()));
        QVERIFY(!std::get<QColor>(provider.defaultColorData(Effect::Static, ColorMode::SingleColor)).isValid());
        QVERIFY(!std::get<DualColor>(provider.defaultColorData(Effect::Reactive, ColorMode::DualColor)).first.isValid());
    }

    void effectsFromTheManifest()
    {
        // Repeats collapse; "no effect" is nothing a user can pick.
        const LightingDataProvider provider(lightingManifest(
            QStringLiteral("M"), {Effect::Static, Effect::Unassigned, Effect::Breathing, Effect::Static}, main));
        QCOMPARE(provider.availableEffects(), (EffectSet{Effect::Static, Effect::Breathing}));
        QCOMPARE(provider.restrictedEffects({}), (EffectSet{Effect::Static, Effect::Breathing}));
    }

    void registry()
    {
        const QString model = QStringLiteral("Registry Model");
        QVERIFY(!LightingDataProvider::find(model));
        DeviceManifest::Manifest noLighting(DeviceManifest::UsbId{0x1d50, 0x0100});
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceInfo> info;
        info.modelName = QStringLiteral("No Lighting");
        noLighting.setConfig<DeviceManifest::FeatureId::DeviceInfo>(info);
        DeviceManifest::Manifest noInfo(DeviceManifest::UsbId{0x1d50, 0x0101});
        noInfo.setConfig<DeviceManifest::FeatureId::OnDeviceLightings>({});

        LightingDataProvider::registerProviders(
            {lightingManifest(model, {Effect::Static}, Qt::red, 0x0102), noLighting, noInfo,
             lightingManifest(model, {Effect::Static, Effect::Matrix}, Qt::blue, 0x0103)});
        const LightingDataProviderPtr found = LightingDataProvider::find(model);
        QVERIFY(found);
        // The later manifest of a model wins.
        QCOMPARE(found->mainColor(), QColor(Qt::blue));
        QCOMPARE(found->availableEffects(), (EffectSet{Effect::Static, Effect::Matrix}));
        QCOMPARE(LightingDataProvider::find(model), found);
        QVERIFY(!LightingDataProvider::find(QStringLiteral("No Lighting")));
        QVERIFY(!LightingDataProvider::find(QString()));
        // Keys are exact texts.
        QVERIFY(!LightingDataProvider::find(model.toLower()));
        QVERIFY(!LightingDataProvider::find(model + u' '));
    }

    void everyShippedModelWithLighting()
    {
        const DeviceManifest::ManifestStorage storage{QStringLiteral(TAVRIN_SHIPPED_MANIFESTS)};
        LightingDataProvider::registerProviders(storage);
        int withLighting = 0;
        for (const DeviceManifest::Manifest &manifest : storage.manifests()) {
            const auto config = manifest.config<DeviceManifest::FeatureId::OnDeviceLightings>();
            const LightingDataProviderPtr provider = LightingDataProvider::find(manifest.modelName());
            QCOMPARE(bool(provider), bool(config));
            if (!provider)
                continue;
            ++withLighting;
            QVERIFY2(provider->mainColor().isValid(), qPrintable(manifest.modelName()));
            QVERIFY(!provider->availableEffects().isEmpty());
            // Every default the model hands out is one the effects accept as is.
            const LightingData general = provider->defaultLightingData();
            QCOMPARE(validLightingData(general), general);
            for (const Effect effect : provider->availableEffects()) {
                for (const ColorMode mode : provider->availableColorModes(effect)) {
                    LightingData data = provider->defaultLightingData(effect);
                    data.colorMode = mode;
                    data.colorData = provider->defaultColorData(effect, mode);
                    QVERIFY2(validLightingData(data) == data,
                             qPrintable(manifest.modelName() + u' ' + QVariant::fromValue(effect).toString()));
                }
            }
        }
        QVERIFY(withLighting >= 2);
    }

    void brokenInvariantsEndTheProcess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no lighting section") << "noLightingSection" << "Lightings config is not available.";
        QTest::newRow("effect past the table") << "effectPastTheTable" << "Unsupported effect.";
        QTest::newRow("negative effect") << "directionsPastTheTable" << "Unsupported effect.";
        QTest::newRow("colour mode past the table") << "colourModePastTheTable" << "Unsupported color mode.";
    }

    void brokenInvariantsEndTheProcess()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString output;
        QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestLightingProvider, deathCases)
#include "tst_lighting_provider.moc"
