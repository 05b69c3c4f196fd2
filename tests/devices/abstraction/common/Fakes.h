#pragma once

// Fakes of our own for the device interfaces: a protocol with a settable
// feature table, an enumerator driven by the test, feature implementations
// that record what reaches them, and manifest builders.

#include "devices/abstraction/IBattery.h"
#include "devices/abstraction/IBindings.h"
#include "devices/abstraction/IDeviceLayout.h"
#include "devices/abstraction/IFactoryReset.h"
#include "devices/abstraction/IFwUpdate.h"
#include "devices/abstraction/IHub.h"
#include "devices/abstraction/IKeyboard.h"
#include "devices/abstraction/ILightings.h"
#include "devices/abstraction/IMacros.h"
#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/IMouse.h"
#include "devices/abstraction/INumpadModule.h"
#include "devices/abstraction/IPollingRate.h"
#include "devices/abstraction/IProtocolEnumerator.h"
#include "foundation/FutureUtils.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <optional>

namespace Fakes {

using DeviceManifest::FeatureId;

inline DeviceManifest::Manifest manifest(const QString &modelName = QStringLiteral("Kestrel"),
                                         DeviceProtocol::DeviceInfo::DeviceType type =
                                             DeviceProtocol::DeviceInfo::DeviceType::Keyboard)
{
    DeviceManifest::Manifest result(DeviceManifest::UsbId{0x1F6B, 0x0101});
    DeviceManifest::FeatureConfig<FeatureId::DeviceInfo> info;
    info.deviceType = type;
    info.modelName = modelName;
    info.homeScreenIcon = QStringLiteral("qrc:/manifests/kestrel/home.svg");
    info.deviceSelectorIcon = QStringLiteral("qrc:/manifests/kestrel/selector.svg");
    info.supportedSubscreens = {DeviceProtocol::DeviceInfo::DeviceSettingMenuItem::Illumination};
    info.minimumSupportedFw = QVersionNumber(1, 0, 0);
    result.setConfig<FeatureId::DeviceInfo>(info);
    return result;
}

class FakeProtocol : public DeviceProtocol::IProtocol
{
    Q_OBJECT

public:
    explicit FakeProtocol(const DeviceManifest::Manifest &manifest = Fakes::manifest(),
                          Global::DeviceId id = QUuid::createUuid(),
                          const DeviceProtocol::IProtocolPtr &parent = nullptr)
        : IProtocol(manifest, id, parent)
    {
    }

    static std::shared_ptr<FakeProtocol> create(const DeviceManifest::Manifest &manifest = Fakes::manifest())
    {
        return std::make_shared<FakeProtocol>(manifest);
    }

    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QFuture<std::true_type> deinit() override { return FutureUtils::makeCompletionFuture(); }
    bool isEmulated() const override { return emulated; }
    bool isDummy() const override { return false; }
    bool hasFeature(FeatureId id) const override { return m_features.contains(id); }
    std::shared_ptr<DeviceProtocol::IFeature> feature(FeatureId id) override { return m_features.value(id); }
    std::shared_ptr<const DeviceProtocol::IFeature> feature(FeatureId id) const override
    {
        return m_features.value(id);
    }

    // Served by the program's emulator, as its protocols report.
    bool emulated = false;

    void addFeature(const std::shared_ptr<DeviceProtocol::IFeature> &feature)
    {
        m_features.insert(feature->id(), feature);
    }

private:
    QHash<FeatureId, std::shared_ptr<DeviceProtocol::IFeature>> m_features;
};

class FakeEnumerator : public DeviceProtocol::IProtocolEnumerator
{
    Q_OBJECT

public:
    QList<DeviceProtocol::IProtocolPtr> protocols() const override { return m_protocols; }
    QFuture<std::true_type> cleanup() override
    {
        while (!m_protocols.isEmpty())
            remove(m_protocols.constLast());
        return FutureUtils::makeCompletionFuture();
    }

    // Held without announcement, as if it existed before registration.
    void hold(const DeviceProtocol::IProtocolPtr &protocol) { m_protocols.append(protocol); }
    void add(const DeviceProtocol::IProtocolPtr &protocol)
    {
        m_protocols.append(protocol);
        emit protocolAdded(protocol);
    }
    void initialize(const DeviceProtocol::IProtocolPtr &protocol) { emit protocolInitialized(protocol); }
    void remove(const DeviceProtocol::IProtocolPtr &protocol)
    {
        m_protocols.removeOne(protocol);
        emit protocolRemoved(protocol);
    }

private:
    QList<DeviceProtocol::IProtocolPtr> m_protocols;
};

class FakeBattery : public DeviceProtocol::IBattery
{
    Q_OBJECT

public:
    using IBattery::IBattery;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    DeviceProtocol::Battery::ChargingState chargingState() const override { return m_state; }
    int batteryLevel() const override { return m_level; }

    void report(DeviceProtocol::Battery::ChargingState state, int level)
    {
        if (state != m_state)
            emit chargingStateChanged(m_state = state);
        if (level != m_level)
            emit batteryLevelChanged(m_level = level);
    }

private:
    DeviceProtocol::Battery::ChargingState m_state = DeviceProtocol::Battery::ChargingState::NotCharging;
    int m_level = 0;
};

class FakeMouse : public DeviceProtocol::IMouse
{
    Q_OBJECT

public:
    using IMouse::IMouse;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    std::chrono::milliseconds minResponseTime() const override { return std::chrono::milliseconds(0); }
    std::chrono::milliseconds maxResponseTime() const override { return std::chrono::milliseconds(12); }
    std::chrono::seconds minSoftSleepInterval() const override { return std::chrono::seconds(0); }
    std::chrono::seconds maxSoftSleepInterval() const override { return std::chrono::seconds(1800); }
    std::chrono::seconds minDeepSleepInterval() const override { return std::chrono::seconds(0); }
    std::chrono::seconds maxDeepSleepInterval() const override { return std::chrono::seconds(1800); }
    DeviceProtocol::Mouse::MouseConfig config() const override { return m_config; }
    DeviceProtocol::Mouse::DpiConfig dpiConfig() const override { return m_dpi; }
    void setDpiConfig(const DeviceProtocol::Mouse::DpiConfig &config) override
    {
        if (config != m_dpi)
            emit dpiConfigChanged(m_dpi = config);
    }

    QList<DeviceProtocol::Mouse::MouseConfig> written;

protected:
    void writeConfig(const DeviceProtocol::Mouse::MouseConfig &config) override
    {
        written.append(config);
        if (!(config == m_config))
            emit configChanged(m_config = config);
    }

private:
    DeviceProtocol::Mouse::MouseConfig m_config;
    DeviceProtocol::Mouse::DpiConfig m_dpi;
};

class FakeKeyboard : public DeviceProtocol::IKeyboard
{
    Q_OBJECT

public:
    using IKeyboard::IKeyboard;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    DeviceProtocol::Keyboard::GameModeFlags gameModeFlags() const override { return m_flags; }
    void setGameModeFlags(DeviceProtocol::Keyboard::GameModeFlags flags) override
    {
        written.append(flags);
        if (flags != m_flags) {
            m_flags = flags;
            emit configChanged();
        }
    }
    DeviceProtocol::Keyboard::GameModeState gameModeState() const override { return m_state; }
    void reportState(DeviceProtocol::Keyboard::GameModeState state)
    {
        m_state = state;
        emit gameModeStateChanged();
    }

    QList<DeviceProtocol::Keyboard::GameModeFlags> written;

private:
    DeviceProtocol::Keyboard::GameModeFlags m_flags;
    DeviceProtocol::Keyboard::GameModeState m_state = DeviceProtocol::Keyboard::GameModeState::Off;
};

class FakePollingRate : public DeviceProtocol::IPollingRate
{
    Q_OBJECT

public:
    FakePollingRate(const DeviceProtocol::IProtocolPtr &protocol, QList<int> supported)
        : IPollingRate(protocol)
        , m_supported(std::move(supported))
    {
    }
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QList<int> supportedPollingRates() const override { return m_supported; }
    int pollingRate() const override { return m_rate; }

    QList<int> written;

protected:
    void writePollingRate(int rate) override
    {
        written.append(rate);
        if (rate != m_rate) {
            m_rate = rate;
            emit pollingRateChanged();
        }
    }

private:
    QList<int> m_supported;
    int m_rate = 0;
};

class FakeMediaDock : public DeviceProtocol::IMediaDockModule
{
    Q_OBJECT

public:
    using IMediaDockModule::IMediaDockModule;
    using Position = DeviceProtocol::MediaDockModule::Position;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    Position position() const override { return m_position; }
    DeviceProtocol::MediaDockModule::Config config() const override { return m_config; }
    QImage image(DeviceProtocol::MediaDockModule::ImageType type) const override { return m_images.value(type); }
    DeviceProtocol::MediaDockModule::ImageState imageState(DeviceProtocol::MediaDockModule::ImageType) const override
    {
        return isConnected() ? DeviceProtocol::MediaDockModule::ImageState::Ready
                             : DeviceProtocol::MediaDockModule::ImageState::Unknown;
    }
    void attach(Position position)
    {
        const bool wasConnected = isConnected();
        m_position = position;
        emit positionChanged(position);
        if (wasConnected != isConnected())
            emit isConnectedChanged(isConnected());
    }

    QStringList writes; // what reached the implementation
    QList<DeviceProtocol::MediaDockModule::PlaybackInfo> playbackInfos;

protected:
    void writeConfig(const DeviceProtocol::MediaDockModule::Config &config) override
    {
        writes.append(QStringLiteral("config"));
        emit configChanged(m_config = config);
    }
    void writeImage(DeviceProtocol::MediaDockModule::ImageType type, const QImage &image) override
    {
        writes.append(QStringLiteral("image"));
        m_images.insert(type, image);
        emit imageChanged(type, image);
    }
    void writeDateTime(const QDateTime &) override { writes.append(QStringLiteral("dateTime")); }
    void writeProfileInfo(const QString &) override { writes.append(QStringLiteral("profileInfo")); }
    void writePlaybackInfo(const DeviceProtocol::MediaDockModule::PlaybackInfo &info) override
    {
        writes.append(QStringLiteral("playbackInfo"));
        playbackInfos.append(info);
    }

private:
    Position m_position = Position::None;
    DeviceProtocol::MediaDockModule::Config m_config;
    QHash<DeviceProtocol::MediaDockModule::ImageType, QImage> m_images;
};

class FakeNumpad : public DeviceProtocol::INumpadModule
{
    Q_OBJECT

public:
    using INumpadModule::INumpadModule;
    using Position = DeviceProtocol::NumpadModule::Position;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QSet<DeviceKey::Id> imageKeys() const override
    {
        QSet<DeviceKey::Id> keys;
        for (int id = 132; id <= 139; ++id)
            keys.insert(DeviceKey::Id(id));
        return keys;
    }
    Position position() const override { return m_position; }
    QImage image(DeviceKey::Id key) const override { return m_images.value(key); }
    DeviceProtocol::NumpadModule::ImageState imageState(DeviceKey::Id) const override
    {
        return isConnected() ? DeviceProtocol::NumpadModule::ImageState::Ready
                             : DeviceProtocol::NumpadModule::ImageState::Unknown;
    }
    void attach(Position position)
    {
        m_position = position;
        emit positionChanged(position);
    }

    QList<DeviceKey::Id> written;

protected:
    void writeImage(DeviceKey::Id key, const QImage &image) override
    {
        written.append(key);
        m_images.insert(key, image);
        emit imageChanged(key, image);
    }

private:
    Position m_position = Position::None;
    QHash<DeviceKey::Id, QImage> m_images;
};

class FakeHub : public DeviceProtocol::IHub
{
    Q_OBJECT

public:
    using IHub::IHub;
    using IHub::setNodes;
    using IHub::setState;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
};

class FakeLightings : public DeviceProtocol::ILightings
{
    Q_OBJECT

public:
    using ILightings::ILightings;
    using Layer = DeviceProtocol::Lightings::LightingLayer;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    DeviceProtocol::Lightings::LightingMode lightingMode() const override { return m_mode; }
    void setLightingMode(DeviceProtocol::Lightings::LightingMode mode) override
    {
        if (mode != m_mode) {
            m_mode = mode;
            emit lightingModeChanged();
        }
    }
    Layer generalLayer() const override { return m_general; }
    QList<Layer> customLayers() const override { return m_custom; }
    // Every key has an LED unless the test names those that have.
    bool hasLed(DeviceKey::Id key) const override { return !leds || leds->contains(key); }
    void render(const QHash<DeviceKey::Id, QColor> &frame) { emit frameRendered(frame); }

    std::optional<QSet<DeviceKey::Id>> leds;

protected:
    void writeGeneralLayer(const Layer &layer) override
    {
        m_general = layer;
        emit generalLayerChanged();
    }
    void writeCustomLayers(const QList<Layer> &layers) override
    {
        m_custom = layers;
        emit customLayersChanged();
    }

private:
    DeviceProtocol::Lightings::LightingMode m_mode = DeviceProtocol::Lightings::LightingMode::Off;
    Layer m_general;
    QList<Layer> m_custom;
};

class FakeBindings : public DeviceProtocol::IBindings
{
    Q_OBJECT

public:
    using IBindings::IBindings;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    std::optional<bool> isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override
    {
        if (m_enabled != enabled)
            emit enabledChanged(*(m_enabled = enabled));
    }
    DeviceProtocol::Bindings::BindingsHash bindings() const override { return m_bindings; }
    void setBindings(const DeviceProtocol::Bindings::BindingsHash &bindings) override
    {
        if (bindings != m_bindings) {
            m_bindings = bindings;
            emit bindingsChanged();
        }
    }
    void press(DeviceProtocol::Bindings::BindingLayer layer, DeviceKey::Id key)
    {
        emit executionRequested(layer, key, m_bindings.value(layer).value(key));
    }

private:
    std::optional<bool> m_enabled;
    DeviceProtocol::Bindings::BindingsHash m_bindings;
};

class FakeMacros : public DeviceProtocol::IMacros
{
    Q_OBJECT

public:
    using IMacros::IMacros;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QList<DeviceProtocol::Macros::Macro> macros() const override { return m_macros; }
    void setMacros(const QList<DeviceProtocol::Macros::Macro> &macros) override
    {
        if (macros != m_macros) {
            m_macros = macros;
            emit macrosChanged();
        }
    }
    void abortPlayback() override { ++aborts; }

    int aborts = 0;

private:
    QList<DeviceProtocol::Macros::Macro> m_macros;
};

class FakeDeviceLayout : public DeviceProtocol::IDeviceLayout
{
    Q_OBJECT

public:
    using IDeviceLayout::IDeviceLayout;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    bool supportsVisualLayoutSwitching() const override { return true; }
    void setVisualLayout(DeviceProtocol::DeviceLayout::VisualLayout layout) override { requested.append(layout); }
    void press(DeviceKey::Id key, DeviceProtocol::Bindings::BindingLayer layer) { emit keyPressed(key, layer); }
    void release(DeviceKey::Id key, DeviceProtocol::Bindings::BindingLayer layer) { emit keyReleased(key, layer); }

    QList<DeviceProtocol::DeviceLayout::VisualLayout> requested;
};

class FakeFactoryReset : public DeviceProtocol::IFactoryReset
{
    Q_OBJECT

public:
    using IFactoryReset::IFactoryReset;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    void factoryReset() override { ++resets; }

    int resets = 0;
};

// Runs an update in steps the test drives.
class FakeFwUpdateProcess : public DeviceProtocol::IFwUpdateProcess
{
    Q_OBJECT

public:
    explicit FakeFwUpdateProcess(Global::DeviceId device)
        : m_device(device)
    {
    }
    State state() const override { return m_state; }
    int minProgress() const override { return 0; }
    int maxProgress() const override { return 100; }
    int progress() const override { return m_progress; }
    void start(const Firmware &firmware) override
    {
        if (!m_present) {
            emit failed(DeviceProtocol::UnexpectedDeviceUnplugError());
            return;
        }
        emit deviceAboutToBeUpdated(m_device);
        setState(State::PrepareToUpdate);
        setState(State::Updating);
        for (int step = 1; step <= firmware.size(); ++step)
            emit progressChanged(m_progress = 100 * step / int(firmware.size()));
        setState(State::Idle);
        emit finished();
    }
    void onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol) override
    {
        m_present = m_present || protocol->id() == m_device;
    }
    void onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol) override
    {
        m_present = m_present && protocol->id() != m_device;
    }

private:
    void setState(State state) { emit stateChanged(m_state = state); }

    Global::DeviceId m_device;
    State m_state = State::Idle;
    int m_progress = 0;
    bool m_present = true;
};

class FakeFwUpdate : public DeviceProtocol::IFwUpdate
{
    Q_OBJECT

public:
    using IFwUpdate::IFwUpdate;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QList<DeviceProtocol::ProductFwVersions> fwVersions() const override { return m_versions; }
    McuOrder mcuOrders() const override { return {}; }
    bool isUsbConnectionRequired(const QString &) const override { return false; }
    bool isReadyToStartDFU() const override { return m_ready; }
    DeviceProtocol::IFwUpdateProcess *createUpdateProcess(const QStringList &) override
    {
        return new FakeFwUpdateProcess(protocol()->id());
    }

    void report(const QList<DeviceProtocol::ProductFwVersions> &versions, bool ready)
    {
        m_versions = versions;
        emit fwVersionsChanged();
        if (ready != m_ready)
            emit isReadyToStartDFUChanged(m_ready = ready);
    }

private:
    QList<DeviceProtocol::ProductFwVersions> m_versions;
    bool m_ready = false;
};

} // namespace Fakes
