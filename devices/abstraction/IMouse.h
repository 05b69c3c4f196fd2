#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/Mouse.h"

#include <QFlags>
#include <QList>
#include <QMetaType>

#include <chrono>

namespace DeviceProtocol {

namespace Mouse {

using Options = QFlags<OptionsFlag>;
using DpiFlags = QFlags<DpiFlag>;

struct MouseConfig
{
    int sensitivity = 0; // 0 to 100
    int clickSpeed = 0;  // 0 to 100
    Options options;
    LiftOffDistance liftOffDistance = LiftOffDistance::LiftOffDistanceLow;
    std::chrono::milliseconds responseTime{0};
    std::chrono::seconds softSleepInterval{0};
    std::chrono::seconds deepSleepInterval{0};

    friend bool operator==(const MouseConfig &, const MouseConfig &) = default;
};

struct DpiLevel
{
    int value = 0; // dots per inch; the device stores 16 bits
    DpiFlags flags;

    friend bool operator==(const DpiLevel &, const DpiLevel &) = default;
};

using DpiConfig = QList<DpiLevel>;

} // namespace Mouse

class IMouse : public IFeature
{
    Q_OBJECT

public:
    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::Mouse; }
    QString name() const override { return QStringLiteral("Mouse"); }

    virtual std::chrono::milliseconds minResponseTime() const = 0;
    virtual std::chrono::milliseconds maxResponseTime() const = 0;
    virtual std::chrono::seconds minSoftSleepInterval() const = 0;
    virtual std::chrono::seconds maxSoftSleepInterval() const = 0;
    virtual std::chrono::seconds minDeepSleepInterval() const = 0;
    virtual std::chrono::seconds maxDeepSleepInterval() const = 0;

    virtual Mouse::MouseConfig config() const = 0;
    // Configurations come from profiles and imports: every value is brought
    // within this mouse's bounds (with a warning) before the implementation,
    // which treats out-of-range values as broken invariants, sees it.
    void setConfig(const Mouse::MouseConfig &config);
    virtual Mouse::DpiConfig dpiConfig() const = 0;
    virtual void setDpiConfig(const Mouse::DpiConfig &config) = 0;

    // `config` within the bounds of this mouse.
    Mouse::MouseConfig normalizedConfig(const Mouse::MouseConfig &config) const;

signals:
    void configChanged(DeviceProtocol::Mouse::MouseConfig config);
    void dpiConfigChanged(DeviceProtocol::Mouse::DpiConfig config);

protected:
    virtual void writeConfig(const Mouse::MouseConfig &config) = 0;
};

} // namespace DeviceProtocol

Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceProtocol::Mouse::Options)
Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceProtocol::Mouse::DpiFlags)
Q_DECLARE_METATYPE(DeviceProtocol::Mouse::MouseConfig)
Q_DECLARE_METATYPE(DeviceProtocol::Mouse::DpiLevel)
