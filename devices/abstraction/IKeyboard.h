#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/Keyboard.h"

#include <QFlags>

namespace DeviceProtocol {

namespace Keyboard {
using GameModeFlags = QFlags<GameModeFlag>;
} // namespace Keyboard

class IKeyboard : public IFeature
{
    Q_OBJECT

public:
    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::Keyboard; }
    QString name() const override { return QStringLiteral("Keyboard"); }

    // What game mode blocks while it is on.
    virtual Keyboard::GameModeFlags gameModeFlags() const = 0;
    // A set equal to the current one sends nothing.
    virtual void setGameModeFlags(Keyboard::GameModeFlags flags) = 0;
    // Sets or clears one flag of the current set and writes the result.
    void setGameModeFlag(Keyboard::GameModeFlag flag, bool on);
    // As the device reports it; nothing here changes it.
    virtual Keyboard::GameModeState gameModeState() const = 0;

signals:
    void configChanged();
    void gameModeStateChanged();

protected:
    // What setGameModeFlag starts from: a write not yet confirmed counts, so
    // two quick changes both reach the device.
    virtual Keyboard::GameModeFlags requestedGameModeFlags() const { return gameModeFlags(); }
};

class IPollingRate : public IFeature
{
    Q_OBJECT

public:
    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::PollingRate; }
    QString name() const override { return QStringLiteral("PollingRate"); }

    // Reports per second, as the manifest lists them.
    virtual QList<int> supportedPollingRates() const = 0;
    virtual int pollingRate() const = 0;
    // Rates come from profiles and imports: one the device does not offer is
    // replaced (with a warning) by the nearest offered one, the lower of two
    // equally near.
    void setPollingRate(int rate);

    // The offered rate nearest to `rate`; `rate` itself when offered or when
    // nothing is offered.
    int nearestSupportedPollingRate(int rate) const;

signals:
    void pollingRateChanged();

protected:
    // Receives only offered rates.
    virtual void writePollingRate(int rate) = 0;
};

} // namespace DeviceProtocol

Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceProtocol::Keyboard::GameModeFlags)
