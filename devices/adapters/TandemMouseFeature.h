#pragma once

#include "devices/abstraction/IMouse.h"
#include "devices/adapters/TandemFeatureBase.h"

#include <QException>

// A lift-off distance code the program has no value for.
class UnknownLiftOffDistanceError : public QException
{
public:
    explicit UnknownLiftOffDistanceError(int code);
    const char *what() const noexcept override;
    void raise() const override;
    UnknownLiftOffDistanceError *clone() const override;

private:
    QByteArray m_message;
};

// A mouse's settings and DPI levels, cached; writes go to the device at once
// when they differ from the cache. GUI thread only.
class TandemMouseFeature : public TandemFeatureBase<DeviceProtocol::IMouse>
{
    Q_OBJECT

public:
    explicit TandemMouseFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemMouseFeature() override;

    QFuture<std::true_type> init() override;
    std::chrono::milliseconds minResponseTime() const override;
    std::chrono::milliseconds maxResponseTime() const override;
    std::chrono::seconds minSoftSleepInterval() const override;
    std::chrono::seconds maxSoftSleepInterval() const override;
    std::chrono::seconds minDeepSleepInterval() const override;
    std::chrono::seconds maxDeepSleepInterval() const override;
    DeviceProtocol::Mouse::MouseConfig config() const override;
    DeviceProtocol::Mouse::DpiConfig dpiConfig() const override;
    void setDpiConfig(const DeviceProtocol::Mouse::DpiConfig &config) override;

protected:
    void writeConfig(const DeviceProtocol::Mouse::MouseConfig &config) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
