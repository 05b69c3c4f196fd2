#include "devices/abstraction/IKeyboard.h"
#include "devices/abstraction/IMouse.h"

#include "foundation/Logging.h"

#include <algorithm>
#include <cstdlib>

NV_STATIC_LOGGING_CATEGORY(lcDevProtoInput, "dev_proto")

namespace DeviceProtocol {

namespace {
template <typename T>
T bounded(T value, T low, T high)
{
    return std::clamp(value, low, std::max(low, high));
}
} // namespace

Mouse::MouseConfig IMouse::normalizedConfig(const Mouse::MouseConfig &config) const
{
    Mouse::MouseConfig result = config;
    result.sensitivity = bounded(config.sensitivity, 0, 100);
    result.clickSpeed = bounded(config.clickSpeed, 0, 100);
    result.responseTime = bounded(config.responseTime, minResponseTime(), maxResponseTime());
    result.softSleepInterval = bounded(config.softSleepInterval, minSoftSleepInterval(), maxSoftSleepInterval());
    result.deepSleepInterval = bounded(config.deepSleepInterval, minDeepSleepInterval(), maxDeepSleepInterval());
    return result;
}

void IMouse::setConfig(const Mouse::MouseConfig &config)
{
    const Mouse::MouseConfig accepted = normalizedConfig(config);
    if (!(accepted == config)) {
        qCWarning(lcDevProtoInput).nospace()
            << modelName() << ": mouse configuration out of range (sensitivity " << config.sensitivity
            << ", click speed " << config.clickSpeed << ", response time " << config.responseTime.count()
            << " ms, sleep " << config.softSleepInterval.count() << "/" << config.deepSleepInterval.count()
            << " s); written within range";
    }
    writeConfig(accepted);
}

void IKeyboard::setGameModeFlag(Keyboard::GameModeFlag flag, bool on)
{
    Keyboard::GameModeFlags flags = requestedGameModeFlags();
    flags.setFlag(flag, on);
    setGameModeFlags(flags);
}

int IPollingRate::nearestSupportedPollingRate(int rate) const
{
    const QList<int> supported = supportedPollingRates();
    if (supported.isEmpty() || supported.contains(rate))
        return rate;
    int best = supported.first();
    for (int candidate : supported) {
        const qint64 distance = std::llabs(qint64(candidate) - rate);
        const qint64 bestDistance = std::llabs(qint64(best) - rate);
        if (distance < bestDistance || (distance == bestDistance && candidate < best))
            best = candidate;
    }
    return best;
}

void IPollingRate::setPollingRate(int rate)
{
    const int accepted = nearestSupportedPollingRate(rate);
    if (accepted != rate)
        qCWarning(lcDevProtoInput) << modelName() << "Polling rate" << rate << "not supported, using" << accepted;
    writePollingRate(accepted);
}

} // namespace DeviceProtocol
