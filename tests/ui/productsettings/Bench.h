#pragma once

// Fake keyboards and mice for the product settings models: features that hold
// a write until the test echoes it (as a device answers later) or refuse it,
// on a fake protocol whose status and feature table the test sets.

#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/common/Fakes.h"
#include "platform/InMemoryMouseSettings.h"

#include <QStringList>

namespace ProductSettingsTest {

using DeviceManifest::FeatureId;
using DeviceProtocol::DeviceInfo::DeviceType;

// Holds the last written configuration until echo(); report() is the mouse
// changing by itself.
class Mouse : public Fakes::FakeMouse
{
    Q_OBJECT

public:
    using FakeMouse::FakeMouse;
    DeviceProtocol::Mouse::MouseConfig config() const override { return current; }

    void report(const DeviceProtocol::Mouse::MouseConfig &config)
    {
        current = config;
        emit configChanged(current);
    }
    void echo() { report(written.constLast()); }

    DeviceProtocol::Mouse::MouseConfig current;

protected:
    void writeConfig(const DeviceProtocol::Mouse::MouseConfig &config) override { written.append(config); }
};

// Takes a rate at once unless refusing; an unchanged rate sends nothing, as
// the adapter does.
class PollingRate : public DeviceProtocol::IPollingRate
{
    Q_OBJECT

public:
    PollingRate(const DeviceProtocol::IProtocolPtr &protocol, QList<int> supported, int rate)
        : IPollingRate(protocol)
        , supported(std::move(supported))
        , rate(rate)
    {
    }
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QList<int> supportedPollingRates() const override { return supported; }
    int pollingRate() const override { return rate; }
    void report(int newRate)
    {
        rate = newRate;
        emit pollingRateChanged();
    }

    QList<int> supported;
    int rate;
    QList<int> written;
    bool refuse = false;

protected:
    void writePollingRate(int newRate) override
    {
        if (newRate == rate)
            return;
        written.append(newRate);
        if (refuse)
            emit pollingRateChanged(); // the rate stays, announced again
        else
            report(newRate);
    }
};

// Takes a flag set at once unless refusing.
class Keyboard : public DeviceProtocol::IKeyboard
{
    Q_OBJECT

public:
    using IKeyboard::IKeyboard;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    DeviceProtocol::Keyboard::GameModeFlags gameModeFlags() const override { return flags; }
    void setGameModeFlags(DeviceProtocol::Keyboard::GameModeFlags newFlags) override
    {
        written.append(newFlags);
        if (!refuse && newFlags != flags)
            report(newFlags);
    }
    DeviceProtocol::Keyboard::GameModeState gameModeState() const override { return state; }
    void report(DeviceProtocol::Keyboard::GameModeFlags newFlags)
    {
        flags = newFlags;
        emit configChanged();
    }
    void reportState(DeviceProtocol::Keyboard::GameModeState newState)
    {
        if (newState == state)
            return;
        state = newState;
        emit gameModeStateChanged();
    }

    DeviceProtocol::Keyboard::GameModeFlags flags;
    DeviceProtocol::Keyboard::GameModeState state = DeviceProtocol::Keyboard::GameModeState::Off;
    QList<DeviceProtocol::Keyboard::GameModeFlags> written;
    bool refuse = false;
};

class Layout : public DeviceProtocol::IDeviceLayout
{
    Q_OBJECT

public:
    Layout(const DeviceProtocol::IProtocolPtr &protocol, bool switching)
        : IDeviceLayout(protocol)
        , switching(switching)
    {
    }
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    bool supportsVisualLayoutSwitching() const override { return switching; }
    void setVisualLayout(DeviceProtocol::DeviceLayout::VisualLayout layout) override { requested.append(layout); }

    bool switching;
    QList<DeviceProtocol::DeviceLayout::VisualLayout> requested;
};

// A device of one type with the features named in `features`; the protocol
// is Ok.
struct Device
{
    explicit Device(DeviceType type, const QStringList &features = {"keyboard", "mouse", "rate", "layout", "reset"},
                    QList<int> rates = {125, 500, 1000, 2000, 4000, 8000}, int rate = 1000,
                    QList<int> locked = {2000, 4000, 8000})
    {
        auto manifest = Fakes::manifest(type == DeviceType::Mouse ? QStringLiteral("Falcon Arc")
                                                                  : QStringLiteral("Kestrel"),
                                        type);
        DeviceManifest::FeatureConfig<FeatureId::PollingRate> rateConfig;
        rateConfig.pollingRates = rates;
        rateConfig.powerSavingModeLockedPollingRates = locked;
        manifest.setConfig<FeatureId::PollingRate>(rateConfig);
        if (features.contains("layout") || features.contains("fixed layout")) {
            // One picture for every layout: the models only read the layouts.
            DeviceManifest::FeatureConfig<FeatureId::DeviceLayout> layoutConfig;
            for (auto physical : {DeviceProtocol::DeviceLayout::PhysicalLayout::ANSI,
                                  DeviceProtocol::DeviceLayout::PhysicalLayout::ISO})
                {
                DeviceManifest::LayoutGeometry geometry;
                using DeviceProtocol::DeviceLayout::VisualLayout;
                for (auto visual : {VisualLayout::US, VisualLayout::DE, VisualLayout::UK, VisualLayout::FR,
                                    VisualLayout::NO})
                    geometry.layoutImages[visual] = QStringLiteral(":/layout/main.svg");
                layoutConfig.main[physical] = {{DeviceProtocol::DeviceLayout::GeometryPurpose::Default, geometry}};
            }
            manifest.setConfig<FeatureId::DeviceLayout>(layoutConfig);
        }
        protocol = std::make_shared<Fakes::FakeProtocol>(manifest);
        protocol->setStatus(DeviceProtocol::IProtocol::Status::Ok);
        if (features.contains("keyboard") && type == DeviceType::Keyboard)
            protocol->addFeature(keyboard = std::make_shared<Keyboard>(protocol));
        if (features.contains("mouse") && type == DeviceType::Mouse)
            protocol->addFeature(mouse = std::make_shared<Mouse>(protocol));
        if (features.contains("rate"))
            protocol->addFeature(pollingRate = std::make_shared<PollingRate>(protocol, rates, rate));
        if (features.contains("layout") || features.contains("fixed layout"))
            protocol->addFeature(layout = std::make_shared<Layout>(protocol, features.contains("layout")));
        if (features.contains("reset"))
            protocol->addFeature(reset = std::make_shared<Fakes::FakeFactoryReset>(protocol));
        controller = DeviceController::create(protocol);
    }

    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<Keyboard> keyboard;
    std::shared_ptr<Mouse> mouse;
    std::shared_ptr<PollingRate> pollingRate;
    std::shared_ptr<Layout> layout;
    std::shared_ptr<Fakes::FakeFactoryReset> reset;
    DeviceControllerPtr controller;
};

} // namespace ProductSettingsTest
