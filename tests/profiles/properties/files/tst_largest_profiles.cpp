// The largest profile a user can make on each shipped model, and on all of
// them in one profile: every setting at the model's limits, every name and
// link as long as the editors take it, spelled with the characters the
// document spells the longest that each can hold. Saved by the program as a change is, it is read
// back whole by a new start, and its file keeps well within what a start
// reads. The file sizes are logged: they are what the bound is counted from.

#include "common/SettingsFiles.h"
#include "common/TestWait.h"
#include "devices/manifest/ManifestStorage.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/files/ProfileSide.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/macros/MacrosDataProvider.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "protocol/values/MacroDelay.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QFileInfo>
#include <QMetaEnum>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Profiles;
using TestSupport::waitUntil;
using DeviceManifest::FeatureId;

namespace {

// The model's settings of the kind, where a profile keeps them for it.
template <class Property>
std::shared_ptr<typename Property::Subproperty> settingsOf(Profile &profile, const DeviceManifest::Manifest &model)
{
    return profile.supportsProperty<Property>(model) ? profile.subproperty<Property>(model) : nullptr;
}

// A text of `length` characters, each escaped in the document as six bytes.
QString escapedText(int length)
{
    return QString(length, QChar(0x01));
}

// A name of `length` characters, each of the three bytes that the longest a
// name keeps takes in the document (a control character, escaped in six, is
// dropped from a name).
QString longestName(int length)
{
    return QString(length, QChar(0xFFFD));
}

// The most a UTF-8 field of the editors takes (255 bytes), as an address.
QString longestLink()
{
    return QStringLiteral("https://") + escapedText(255 - 8);
}

QSet<DeviceKey::Id> keysOf(const DeviceManifest::KeyIndexMapping &mapping)
{
    QSet<DeviceKey::Id> keys;
    for (auto key = mapping.base.cbegin(); key != mapping.base.cend(); ++key)
        keys.insert(key.key());
    for (const auto &diff : mapping.diff) {
        for (auto key = diff.cbegin(); key != diff.cend(); ++key)
            keys.insert(key.key());
    }
    return keys;
}

// The keyboard key with the longest stored name.
DeviceKey::Id longestKey()
{
    const QMetaEnum meta = QMetaEnum::fromType<DeviceKey::Id>();
    DeviceKey::Id longest = DeviceKey::Id::Key_A;
    for (int i = 0; i < meta.keyCount(); ++i) {
        const auto key = DeviceKey::Id(meta.value(i));
        if (QByteArrayView(meta.key(i)).startsWith("Key_") && qstrlen(meta.key(i)) > qstrlen(meta.valueToKey(int(longest))))
            longest = key;
    }
    return longest;
}

// One stop more each time, at times of the longest decimal form.
Lightings::Gradient longestGradient()
{
    Lightings::Gradient gradient;
    constexpr int stops = 7; // what the gradient editor holds
    for (int i = 0; i < stops; ++i)
        gradient.append({QColor(0x12, 0x34, 0x56, 0x78), i == 0 ? 0.0 : i == stops - 1 ? 1.0 : i / 7.0});
    return gradient;
}

// The effect of the most data the subproperty lets `layer` have: a gradient.
void giveGradient(CustomLightingSubproperty &custom, const LayerId &layer)
{
    for (const Lightings::Effect effect : custom.availableEffects()) {
        custom.setEffect(layer, effect);
        if (custom.effect(layer) == effect && custom.availableColorModes(layer).contains(Lightings::ColorMode::Gradient)) {
            custom.setColorMode(layer, Lightings::ColorMode::Gradient);
            custom.setColorData(layer, longestGradient());
            return;
        }
    }
}

void fillMacros(Profile &profile, const DeviceManifest::Manifest &model)
{
    const auto macros = settingsOf<MacrosProperty>(profile, model);
    if (!macros)
        return;
    QList<DeviceProtocol::Macros::Macro> list;
    const DeviceKey::Id key = longestKey();
    for (int m = 0; m < macros->maxMacrosCount(); ++m) {
        DeviceProtocol::Macros::Macro macro;
        macro.id = QUuid::createUuid();
        macro.name = longestName(25);
        macro.config.playbackMode = DeviceProtocol::Macros::PlaybackMode::Repeat;
        for (int e = 0; e < macros->maxEventsCount(); ++e) {
            DeviceProtocol::Macros::Event event;
            if (e % 2 == 0)
                event.impl = DeviceProtocol::Macros::KeyboardKeyPressEvent {key};
            else
                event.impl = DeviceProtocol::Macros::KeyboardKeyReleaseEvent {key};
            event.delay = Tandem::MaxMacroDelay;
            macro.events.append(event);
        }
        list.append(macro);
    }
    macros->setMacros(list);
}

void fillBindings(Profile &profile, const DeviceManifest::Manifest &model)
{
    const auto bindings = settingsOf<KeyBindingsProperty>(profile, model);
    if (!bindings)
        return;
    using DeviceProtocol::Bindings::BindingFunction;
    const QSet<DeviceKey::Id> keys = keysOf(model.config<FeatureId::KeyBinding>()->mapping);
    for (const KeyBindings::KeyLayer layer : bindings->supportedLayers()) {
        for (const DeviceKey::Id key : keys) {
            // The function of the longest record the key takes: a link, else
            // a macro, else a mouse button with every option.
            const QList<BindingFunction> functions = bindings->availableFunctions(layer, key);
            if (functions.contains(BindingFunction::OpenBrowser))
                bindings->setBinding(layer, key, {DeviceProtocol::Bindings::OpenBrowserBinding {longestLink()}});
            else if (functions.contains(BindingFunction::Macro))
                bindings->setBinding(layer, key, {DeviceProtocol::Bindings::MacroBinding {QUuid::createUuid()}});
            else if (functions.contains(BindingFunction::Mouse))
                bindings->setBinding(layer, key,
                                     {DeviceProtocol::Bindings::MouseButtonBinding {
                                         DeviceProtocol::Bindings::MouseButtonAction::MiddleBtn, true, true, 255}});
        }
    }
}

void fillLighting(Profile &profile, const DeviceManifest::Manifest &model)
{
    const auto lighting = settingsOf<LightingsProperty>(profile, model);
    if (!lighting)
        return;
    const auto general = lighting->generalLighting();
    for (const Lightings::Effect effect : general->availableEffects()) {
        general->setEffect(effect);
        if (general->availableColorModes().contains(Lightings::ColorMode::Gradient)) {
            general->setColorMode(Lightings::ColorMode::Gradient, longestGradient());
            break;
        }
    }
    const auto custom = lighting->customLighting();
    const QSet<DeviceKey::Id> leds = keysOf(model.config<FeatureId::OnDeviceLightings>()->mapping);
    for (int i = 0; i < CustomLightingSubproperty::maxLayersCount(); ++i) {
        custom->insertLayer(custom->createLayer(), custom->count());
        const LayerId layer = custom->layerId(custom->count() - 1);
        custom->setName(layer, longestName(CustomLightingSubproperty::MaxNameLength));
        // Every layer over every LED: the editor lets layers overlap.
        custom->setAssignments(layer, Lightings::LightingLayerAssignments(leds.cbegin(), leds.cend()));
        giveGradient(*custom, layer);
    }
    lighting->setMode(Lightings::LightingMode::Custom);
}

void fillDpi(Profile &profile, const DeviceManifest::Manifest &model)
{
    const auto dpi = settingsOf<MouseDpiProperty>(profile, model);
    if (!dpi)
        return;
    MouseDpi::DpiConfig levels;
    for (int i = 0; i < MouseDpiSubproperty::maxLevels(); ++i)
        levels.append({MouseDpiSubproperty::maxDpi(), true, i == 0});
    dpi->setDpiConfig(levels);
}

// A picture of the user's own, in the store, cut with the longest fractions.
QUrl storedPicture(const QString &store)
{
    return QUrl::fromLocalFile(store + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + u".webp"_qs);
}

const QRectF longestCrop(1.0 / 7.0, 1.0 / 9.0, 5.0 / 7.0, 7.0 / 9.0);

void fillPictures(Profile &profile, const DeviceManifest::Manifest &model)
{
    if (const auto numpad = settingsOf<NumpadProperty>(profile, model)) {
        const QString store = AssetsStorage::NumpadAssetsStorage::storagePath();
        for (const DeviceKey::Id key : NumpadSubproperty::supportedKeys())
            numpad->setImage(key, Numpad::Image {Numpad::CustomImage {storedPicture(store), longestCrop}});
    }
    if (const auto dock = settingsOf<MediaDockProperty>(profile, model)) {
        dock->setScreensaverImage({storedPicture(AssetsStorage::MediaDockAssetsStorage::storagePath()), longestCrop});
        dock->setMenuColor(QColor(0x12, 0x34, 0x56, 0x78));
        dock->setScreenTurnOffTimeout(MediaDockSubproperty::maxTimeout());
        dock->setScreensaverTimeout(MediaDockSubproperty::maxTimeout());
    }
}

void fill(Profile &profile, const QList<DeviceManifest::Manifest> &models)
{
    profile.setName(longestName(25));
    // A linked program deep in folders of two-byte names, all percent-encoded.
    profile.setLinkedAppPath(QUrl::fromLocalFile(u'/' + QString(2000, QChar(0xe9))));
    for (const DeviceManifest::Manifest &model : models) {
        profile.setDeviceDisabled(model.modelName() + escapedText(32), true);
        fillMacros(profile, model);
        fillBindings(profile, model);
        fillLighting(profile, model);
        fillDpi(profile, model);
        fillPictures(profile, model);
    }
}

// What the new start read is what was saved, setting by setting.
void compare(Profile &read, Profile &saved, const QList<DeviceManifest::Manifest> &models)
{
    QCOMPARE(read.name(), saved.name());
    QCOMPARE(read.linkedAppPath(), saved.linkedAppPath());
    QCOMPARE(read.disabledDevices(), saved.disabledDevices());
    for (const DeviceManifest::Manifest &model : models) {
        const QByteArray name = model.modelName().toUtf8();
        if (const auto macros = settingsOf<MacrosProperty>(saved, model)) {
            QVERIFY2(macros->macrosCount() > 0, name);
            QVERIFY2(settingsOf<MacrosProperty>(read, model)->macros() == macros->macros(), name);
        }
        if (const auto bindings = settingsOf<KeyBindingsProperty>(saved, model)) {
            const auto readBindings = settingsOf<KeyBindingsProperty>(read, model);
            for (const KeyBindings::KeyLayer layer : bindings->supportedLayers()) {
                QVERIFY2(!bindings->bindings(layer).isEmpty(), name);
                QVERIFY2(readBindings->bindings(layer) == bindings->bindings(layer), name);
            }
        }
        if (const auto lighting = settingsOf<LightingsProperty>(saved, model)) {
            const auto readLighting = settingsOf<LightingsProperty>(read, model);
            QCOMPARE(readLighting->mode(), lighting->mode());
            QVERIFY2(readLighting->generalLighting()->lightingData() == lighting->generalLighting()->lightingData(), name);
            QCOMPARE(lighting->customLighting()->count(), CustomLightingSubproperty::maxLayersCount());
            QVERIFY2(readLighting->customLighting()->layers() == lighting->customLighting()->layers(), name);
        }
        if (const auto dpi = settingsOf<MouseDpiProperty>(saved, model)) {
            QCOMPARE(dpi->dpiConfig().size(), MouseDpiSubproperty::maxLevels());
            QVERIFY2(settingsOf<MouseDpiProperty>(read, model)->dpiConfig() == dpi->dpiConfig(), name);
        }
        if (const auto numpad = settingsOf<NumpadProperty>(saved, model))
            QVERIFY2(settingsOf<NumpadProperty>(read, model)->images() == numpad->images(), name);
        if (const auto dock = settingsOf<MediaDockProperty>(saved, model)) {
            const auto readDock = settingsOf<MediaDockProperty>(read, model);
            QVERIFY2(readDock->screensaverImage() == dock->screensaverImage(), name);
            QCOMPARE(readDock->menuColor(), dock->menuColor());
            QCOMPARE(readDock->screensaverTimeout(), dock->screensaverTimeout());
        }
    }
}

const DeviceManifest::ManifestStorage &manifests()
{
    static const DeviceManifest::ManifestStorage storage(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    return storage;
}

// The shipped models that a profile keeps settings for.
QList<DeviceManifest::Manifest> profiledModels()
{
    QList<DeviceManifest::Manifest> models;
    for (const DeviceManifest::Manifest &model : manifests().manifests()) {
        // A dongle reaches these through the model attached to it.
        if (model.hasConfig(FeatureId::Macros) || model.hasConfig(FeatureId::KeyBinding)
            || model.hasConfig(FeatureId::OnDeviceLightings) || model.hasConfig(FeatureId::Mouse))
            models.append(model);
    }
    return models;
}

} // namespace

Q_DECLARE_METATYPE(QList<DeviceManifest::Manifest>)

class TestLargestProfiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        LightingDataProvider::registerProviders(manifests());
        KeyBindingDataProvider::registerProviders(manifests().manifests());
        MacrosDataProvider::registerProviders(manifests().manifests());
        QVERIFY(profiledModels().size() >= 4);
    }

    void init()
    {
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    void loadedWholeByTheNextStart_data()
    {
        QTest::addColumn<QList<DeviceManifest::Manifest>>("models");
        for (const DeviceManifest::Manifest &model : profiledModels())
            QTest::newRow(qPrintable(model.modelName())) << QList<DeviceManifest::Manifest> {model};
        QTest::newRow("every model") << profiledModels();
    }

    void loadedWholeByTheNextStart()
    {
        QFETCH(QList<DeviceManifest::Manifest>, models);
        std::shared_ptr<Profile> saved;
        // What the saved copy reaches its settings through.
        ProfilePropertyFactoriesProviderPtr savedWith;
        qint64 size = 0;
        {
            ProfileTest::ProfileSide first;
            first.start();
            const ProfilePtr profile = first.manager->profile(first.manager->activeProfileId());
            fill(*profile, models);
            // Saved as after any change of it.
            const QString file = first.manager->profileFilePath(profile->id());
            const qint64 before = QFileInfo(file).lastModified().toMSecsSinceEpoch();
            QFuture<void> saving = first.manager->save(*profile);
            QVERIFY(waitUntil([&] { return saving.isFinished(); }, 30000));
            QVERIFY(first.toasts->toasts.isEmpty());
            size = QFileInfo(file).size();
            QVERIFY(QFileInfo(file).lastModified().toMSecsSinceEpoch() >= before);
            saved = profile->clone(true);
            savedWith = first.provider;
        }
        qInfo("%s: %lld bytes, %.1f%% of the %lld a start reads", QTest::currentDataTag(), size,
              100.0 * double(size) / double(ProfileIo::kMaxProfileFileBytes), ProfileIo::kMaxProfileFileBytes);
        // Room to spare: four times the largest.
        QVERIFY2(size * 4 <= ProfileIo::kMaxProfileFileBytes, qPrintable(QString::number(size)));

        ProfileTest::ProfileSide next;
        next.start();
        QVERIFY(next.manager->hasProfile(saved->id()));
        compare(*next.manager->profile(saved->id()), *saved, models);
    }
};

QTEST_MAIN(TestLargestProfiles)
#include "tst_largest_profiles.moc"
