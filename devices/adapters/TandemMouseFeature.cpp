#include "devices/adapters/TandemMouseFeature.h"

#include "devices/adapters/TandemTypeTable.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/MouseFeature.h"
#include "protocol/wire/Exceptions.h"

#include <optional>
#include <utility>

NV_LOGGING_CATEGORY(lcTandemMouse, "tandem_protocol.mouse")

using namespace DeviceProtocol::Mouse;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

struct Range
{
    qint64 minimum;
    qint64 maximum;
    bool contains(qint64 v) const { return minimum <= v && v <= maximum; }
    template <typename Rep, typename Period>
    bool contains(std::chrono::duration<Rep, Period> d) const
    {
        return contains(qint64(d.count()));
    }
};

constexpr Range SensitivityRange {0, 100};
constexpr Range ClickSpeedRange {0, 100};
constexpr Range ResponseTimeRange {0, 12};
constexpr Range SoftSleepIntervalRange {0, 1800};
constexpr Range DeepSleepIntervalRange {0, 1800};

// A device value within its limits, else 0 with a warning.
qint64 deviceValueOrFallback(qint64 value, Range range, const char *name, const char *unit = "")
{
    if (range.contains(value))
        return value;
    qCWarning(lcTandemMouse).noquote() << "Invalid" << name << QString::number(value) + QLatin1String(unit);
    return 0;
}

// Each program flag and the protocol's bit for it.
constexpr TandemTypeTable OptionsFlagMap(std::array {
    std::pair {OptionsFlag::AngleSnapping, TD_Mouse_Options_AngleSnapping},
    std::pair {OptionsFlag::RippleControl, TD_Mouse_Options_RippleControl},
    std::pair {OptionsFlag::MotionSync, TD_Mouse_Options_MotionSync},
    std::pair {OptionsFlag::PowerSavingMode, TD_Mouse_Options_PowerSavingMode},
});
constexpr std::pair<quint8, LiftOffDistance> LiftOffDistanceMap[] = {
    {0, LiftOffDistance::LiftOffDistanceLow},
    {1, LiftOffDistance::LiftOffDistanceMedium},
    {2, LiftOffDistance::LiftOffDistanceHigh},
};
constexpr TandemTypeTable DpiFlagMap(std::array {
    std::pair {DpiFlag::DpiEnabled, TD_Mouse_DPIFlags_Enabled},
    std::pair {DpiFlag::DpiSelected, TD_Mouse_DPIFlags_Selected},
});

template <typename Flag, typename Bit, std::size_t N>
QFlags<Flag> fromBits(quint8 bits, const TandemTypeTable<Flag, Bit, N> &map)
{
    QFlags<Flag> result;
    for (const auto &[flag, bit] : map.rows())
        result.setFlag(flag, (bits & quint8(bit)) != 0);
    return result;
}

template <typename Flag, typename Bit, std::size_t N>
Bit toBits(QFlags<Flag> flags, const TandemTypeTable<Flag, Bit, N> &map)
{
    quint8 result = 0;
    for (const auto &[flag, bit] : map.rows())
        if (flags.testFlag(flag))
            result |= quint8(bit);
    return Bit(result);
}

// Throws UnknownLiftOffDistanceError for a code without value.
MouseConfig toMouseConfig(const Tandem::MouseConfig &device)
{
    MouseConfig result;
    result.sensitivity = int(deviceValueOrFallback(device.Sensitivity, SensitivityRange, "Sensitivity"));
    result.options = fromBits(quint8(device.Options), OptionsFlagMap);
    const auto lift = std::find_if(std::begin(LiftOffDistanceMap), std::end(LiftOffDistanceMap),
                                   [&](const auto &entry) { return entry.first == quint8(device.LiftOffDistance); });
    if (lift == std::end(LiftOffDistanceMap))
        throw UnknownLiftOffDistanceError(int(device.LiftOffDistance));
    result.liftOffDistance = lift->second;
    result.clickSpeed = int(deviceValueOrFallback(device.ClickSpeed, ClickSpeedRange, "ClickSpeed"));
    result.responseTime = milliseconds(deviceValueOrFallback(device.ResponseTime, ResponseTimeRange, "ResponseTime", "ms"));
    result.softSleepInterval = seconds(deviceValueOrFallback(device.SoftSleep, SoftSleepIntervalRange, "SoftSleepInterval", "s"));
    result.deepSleepInterval = seconds(deviceValueOrFallback(device.DeepSleep, DeepSleepIntervalRange, "DeepSleepInterval", "s"));
    return result;
}

Tandem::MouseConfig toTandemMouseConfig(const MouseConfig &config)
{
    Tandem::MouseConfig result;
    result.Sensitivity = quint8(config.sensitivity);
    result.ClickSpeed = quint8(config.clickSpeed);
    result.Options = toBits(config.options, OptionsFlagMap);
    quint8 code = 0;
    for (const auto &[c, value] : LiftOffDistanceMap)
        if (value == config.liftOffDistance)
            code = c;
    result.LiftOffDistance = TD_Mouse_LiftOffDistance(code);
    result.ResponseTime = quint8(config.responseTime.count());
    result.SoftSleep = quint16(config.softSleepInterval.count());
    result.DeepSleep = quint16(config.deepSleepInterval.count());
    return result;
}

DpiConfig toDpiConfig(const Tandem::MouseDPIConfig &levels)
{
    DpiConfig result;
    result.reserve(levels.size());
    for (const Tandem::DPILevel &level : levels)
        result.append(DpiLevel {int(level.Value), fromBits(quint8(level.Flags), DpiFlagMap)});
    return result;
}

Tandem::MouseDPIConfig toTandemDpiLevels(const DpiConfig &config)
{
    Tandem::MouseDPIConfig result;
    result.reserve(config.size());
    for (const DpiLevel &level : config)
        result.append(Tandem::DPILevel {quint16(level.value), toBits(level.flags, DpiFlagMap)});
    return result;
}

} // namespace

UnknownLiftOffDistanceError::UnknownLiftOffDistanceError(int code)
    : m_message(QByteArrayLiteral("Unknown lift-off distance code ") + QByteArray::number(code))
{
}

const char *UnknownLiftOffDistanceError::what() const noexcept
{
    return m_message.constData();
}

void UnknownLiftOffDistanceError::raise() const
{
    throw *this;
}

UnknownLiftOffDistanceError *UnknownLiftOffDistanceError::clone() const
{
    return new UnknownLiftOffDistanceError(*this);
}

namespace {

// The newest value sent and not yet answered: what the mouse will hold next,
// so a new value is compared with it rather than with the cache. A, B and A
// again before the mouse answered B must still send the last A.
template <typename T>
class NewestWrite
{
public:
    const T &expected(const T &cached) const { return m_newest ? m_newest->second : cached; }
    quint64 start(const T &value)
    {
        m_newest.emplace(++m_writes, value);
        return m_writes;
    }
    // Whatever the outcome of write `id`.
    void answered(quint64 id)
    {
        if (m_newest && m_newest->first == id)
            m_newest.reset();
    }

private:
    std::optional<std::pair<quint64, T>> m_newest;
    quint64 m_writes = 0;
};

} // namespace

struct TandemMouseFeature::Impl
{
    MouseConfig config;
    DpiConfig dpiConfig;
    NewestWrite<MouseConfig> configWrite;
    NewestWrite<DpiConfig> dpiWrite;
};

TandemMouseFeature::TandemMouseFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    Tandem::MouseFeature *mouse = facade() ? facade()->mouseFeature() : nullptr;
    if (!mouse)
        return;
    connect(mouse, &Tandem::MouseFeature::configChanged, this, [this](TD_SessionId, const Tandem::MouseConfig &device) {
        try {
            m_impl->config = toMouseConfig(device);
        } catch (const UnknownLiftOffDistanceError &e) {
            // A notification the program cannot read changes nothing.
            qCWarning(lcTandemMouse).noquote() << modelName() << e.what();
            return;
        }
        emit configChanged(m_impl->config);
    });
    connect(mouse, &Tandem::MouseFeature::dpiConfigChanged, this,
            [this](TD_SessionId, const Tandem::MouseDPIConfig &levels) {
                m_impl->dpiConfig = toDpiConfig(levels);
                emit dpiConfigChanged(m_impl->dpiConfig);
            });
}

TandemMouseFeature::~TandemMouseFeature() = default;

QFuture<std::true_type> TandemMouseFeature::init()
{
    Tandem::MouseFeature *mouse = facade() ? facade()->mouseFeature() : nullptr;
    NV_ASSERT(mouse, "mouse");
    // Continuations on the protocol's start context: the cache is touched on
    // the adapter's thread only, and not at all once the device's teardown
    // has begun. Each one's last act is its outcome, which may run the rest
    // of the device's start and end the device with it.
    QObject *context = untilTeardown();
    auto read = FutureUtils::then(mouse->getConfig(), context, [this, context](const Tandem::MouseConfig &device) {
        m_impl->config = toMouseConfig(device);
        // Looked up again: the device may have gone with its features since the first read.
        Tandem::MouseFeature *const mouse = facade() ? facade()->mouseFeature() : nullptr;
        if (!mouse) {
            m_impl->config = MouseConfig {};
            return FutureUtils::makeCompletionFuture();
        }
        return FutureUtils::then(mouse->getDPIConfig(), context, [this](const Tandem::MouseDPIConfig &levels) {
            m_impl->dpiConfig = toDpiConfig(levels);
            return std::true_type {};
        });
    });
    return FutureUtils::onFailed(FutureUtils::unwrap(read), context, [this]() -> std::true_type {
        try {
            throw;
        } catch (const Tandem::BaseException &e) {
            const auto owner = protocol();
            qCWarning(lcTandemMouse).noquote() << (owner ? owner->debugName() : modelName()) << e.what();
            m_impl->config = MouseConfig {};
            return std::true_type {};
        } catch (const QException &) {
            throw;
        } catch (...) {
            throw QUnhandledException(std::current_exception());
        }
    });
}

milliseconds TandemMouseFeature::minResponseTime() const
{
    return milliseconds(ResponseTimeRange.minimum);
}

milliseconds TandemMouseFeature::maxResponseTime() const
{
    return milliseconds(ResponseTimeRange.maximum);
}

seconds TandemMouseFeature::minSoftSleepInterval() const
{
    return seconds(SoftSleepIntervalRange.minimum);
}

seconds TandemMouseFeature::maxSoftSleepInterval() const
{
    return seconds(SoftSleepIntervalRange.maximum);
}

seconds TandemMouseFeature::minDeepSleepInterval() const
{
    return seconds(DeepSleepIntervalRange.minimum);
}

seconds TandemMouseFeature::maxDeepSleepInterval() const
{
    return seconds(DeepSleepIntervalRange.maximum);
}

MouseConfig TandemMouseFeature::config() const
{
    return m_impl->config;
}

DpiConfig TandemMouseFeature::dpiConfig() const
{
    return m_impl->dpiConfig;
}

void TandemMouseFeature::writeConfig(const MouseConfig &config)
{
    if (config == m_impl->configWrite.expected(m_impl->config))
        return;
    NV_ASSERT(SensitivityRange.contains(config.sensitivity),
              QStringLiteral("Sensivity is out of range. %1").arg(config.sensitivity));
    NV_ASSERT(ClickSpeedRange.contains(config.clickSpeed),
              QStringLiteral("Click speed is out of range. %1").arg(config.clickSpeed));
    NV_ASSERT(ResponseTimeRange.contains(config.responseTime),
              QStringLiteral("Response time is out of range. %1ms").arg(config.responseTime.count()));
    NV_ASSERT(SoftSleepIntervalRange.contains(config.softSleepInterval),
              QStringLiteral("Soft sleep interval is out of range. %1s").arg(config.softSleepInterval.count()));
    NV_ASSERT(DeepSleepIntervalRange.contains(config.deepSleepInterval),
              QStringLiteral("Deep sleep interval is out of range. %1s").arg(config.deepSleepInterval.count()));
    Tandem::MouseFeature *mouse = facade() ? facade()->mouseFeature() : nullptr;
    if (!mouse)
        return;
    const quint64 id = m_impl->configWrite.start(config);
    // One continuation per future: a second one would replace the first.
    const auto written = FutureUtils::then(mouse->setConfig(toTandemMouseConfig(config)), this,
                                           [this, config, id](const QFuture<std::true_type> &write) {
                                               m_impl->configWrite.answered(id);
                                               if (FutureUtils::failureOf(write))
                                                   return;
                                               m_impl->config = config;
                                               emit configChanged(config);
                                           });
    FutureUtils::onCanceled(written, this, [this, id] { m_impl->configWrite.answered(id); });
}

void TandemMouseFeature::setDpiConfig(const DpiConfig &config)
{
    if (config == m_impl->dpiWrite.expected(m_impl->dpiConfig))
        return;
    Tandem::MouseFeature *mouse = facade() ? facade()->mouseFeature() : nullptr;
    if (!mouse)
        return;
    const quint64 id = m_impl->dpiWrite.start(config);
    const auto written = FutureUtils::then(mouse->setDPIConfig(toTandemDpiLevels(config)), this,
                                           [this, config, id](const QFuture<std::true_type> &write) {
                                               m_impl->dpiWrite.answered(id);
                                               if (FutureUtils::failureOf(write))
                                                   return;
                                               m_impl->dpiConfig = config;
                                               emit dpiConfigChanged(config);
                                           });
    FutureUtils::onCanceled(written, this, [this, id] { m_impl->dpiWrite.answered(id); });
}
