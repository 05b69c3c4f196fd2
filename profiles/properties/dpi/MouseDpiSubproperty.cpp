#include "profiles/properties/dpi/MouseDpiSubproperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Serialization.h"

#include <cereal/archives/json.hpp>

#include <algorithm>
#include <cmath>

CEREAL_CLASS_VERSION(Profiles::MouseDpi::DpiLevel, 1000)

NV_STATIC_LOGGING_CATEGORY(lcDpiProperty, "profile.prop.dpi")

namespace Profiles {

namespace MouseDpi {

DeviceProtocol::Mouse::DpiConfig toDeviceDpiConfig(const DpiConfig &config)
{
    using DeviceProtocol::Mouse::DpiFlag;
    DeviceProtocol::Mouse::DpiConfig result;
    result.reserve(config.size());
    for (const DpiLevel &level : config) {
        DeviceProtocol::Mouse::DpiLevel device;
        device.value = level.value;
        device.flags.setFlag(DpiFlag::DpiEnabled, level.enabled);
        device.flags.setFlag(DpiFlag::DpiSelected, level.selected);
        result.append(device);
    }
    return result;
}

DpiConfig fromDeviceDpiConfig(const DeviceProtocol::Mouse::DpiConfig &config)
{
    using DeviceProtocol::Mouse::DpiFlag;
    DpiConfig result;
    result.reserve(config.size());
    for (const DeviceProtocol::Mouse::DpiLevel &level : config)
        result.append({level.value, level.flags.testFlag(DpiFlag::DpiEnabled), level.flags.testFlag(DpiFlag::DpiSelected)});
    return result;
}

template <class Archive>
void DpiLevel::serialize(Archive &archive, std::uint32_t /*version*/)
{
    archive(cereal::make_nvp("value", value), cereal::make_nvp("enabled", enabled),
            cereal::make_nvp("selected", selected));
}

} // namespace MouseDpi

namespace {

constexpr int kMinDpi = 100;
constexpr int kMaxDpi = 30000;
constexpr int kDpiStep = 50;
constexpr int kMaxLevels = 255;

// What the setters would have let a list become; `why` names each repair.
MouseDpi::DpiConfig repaired(MouseDpi::DpiConfig config, QStringList &why)
{
    if (config.isEmpty()) {
        why.append(QStringLiteral("no levels"));
        return MouseDpiSubproperty::defaultDpiConfig();
    }
    if (config.size() > kMaxLevels) {
        why.append(QStringLiteral("%1 levels cut to %2").arg(config.size()).arg(kMaxLevels));
        config.resize(kMaxLevels);
    }
    for (MouseDpi::DpiLevel &level : config) {
        const int snapped = MouseDpiSubproperty::snappedValue(level.value);
        if (snapped != level.value) {
            why.append(QStringLiteral("value %1 off the grid or range").arg(level.value));
            level.value = snapped;
        }
    }
    const auto selected = std::find_if(config.begin(), config.end(), [](const auto &l) { return l.selected; });
    if (selected == config.end()) {
        why.append(QStringLiteral("no selected level"));
        const auto enabled = std::find_if(config.begin(), config.end(), [](const auto &l) { return l.enabled; });
        (enabled != config.end() ? *enabled : config.first()).selected = true;
    } else {
        for (auto it = selected + 1; it != config.end(); ++it) {
            if (it->selected) {
                why.append(QStringLiteral("several selected levels"));
                it->selected = false;
            }
        }
    }
    if (std::none_of(config.cbegin(), config.cend(), [](const auto &l) { return l.enabled; })) {
        why.append(QStringLiteral("no enabled level"));
        for (MouseDpi::DpiLevel &level : config)
            level.enabled = level.enabled || level.selected;
    }
    why.removeDuplicates();
    return config;
}

} // namespace

struct MouseDpiSubproperty::Impl
{
    MouseDpi::DpiConfig config = MouseDpiSubproperty::defaultDpiConfig();
};

MouseDpiSubproperty::MouseDpiSubproperty(QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
}

MouseDpiSubproperty::~MouseDpiSubproperty() = default;

int MouseDpiSubproperty::minDpi()
{
    return kMinDpi;
}

int MouseDpiSubproperty::maxDpi()
{
    return kMaxDpi;
}

int MouseDpiSubproperty::dpiStep()
{
    return kDpiStep;
}

int MouseDpiSubproperty::maxLevels()
{
    return kMaxLevels;
}

MouseDpi::DpiConfig MouseDpiSubproperty::defaultDpiConfig()
{
    // The last level is the maximum on purpose.
    static const MouseDpi::DpiConfig config{
        {400, true, true}, {800, true, false}, {1200, true, false}, {2000, true, false}, {kMaxDpi, true, false},
    };
    return config;
}

int MouseDpiSubproperty::snappedValue(int value)
{
    const int clamped = std::clamp(value, kMinDpi, kMaxDpi);
    return int(std::round(double(clamped) / kDpiStep)) * kDpiStep;
}

MouseDpi::DpiConfig MouseDpiSubproperty::dpiConfig() const
{
    return impl().config;
}

void MouseDpiSubproperty::setDpiConfig(const MouseDpi::DpiConfig &config)
{
    if (impl().config == config)
        return;
    store(config);
}

void MouseDpiSubproperty::setLevelValue(int index, int value)
{
    NV_ASSERT(index >= 0 && index < impl().config.size(), QStringLiteral("Invalid index: ") + QString::number(index));
    const int snapped = snappedValue(value);
    if (impl().config.at(index).value == snapped)
        return;
    MouseDpi::DpiConfig config = impl().config;
    config[index].value = snapped;
    store(config);
}

void MouseDpiSubproperty::setLevelEnabled(int index, bool enabled)
{
    NV_ASSERT(index >= 0 && index < impl().config.size(), QStringLiteral("Invalid index: ") + QString::number(index));
    if (impl().config.at(index).enabled == enabled)
        return;
    const auto enabledCount =
            std::count_if(impl().config.cbegin(), impl().config.cend(), [](const auto &l) { return l.enabled; });
    if (!enabled && enabledCount < 2)
        return;
    MouseDpi::DpiConfig config = impl().config;
    config[index].enabled = enabled;
    store(config);
}

void MouseDpiSubproperty::resetToDefaults()
{
    setDpiConfig(defaultDpiConfig());
}

std::shared_ptr<IProfileSubproperty> MouseDpiSubproperty::clone() const
{
    auto copy = std::make_shared<MouseDpiSubproperty>();
    copy->impl().config = impl().config;
    return copy;
}

void MouseDpiSubproperty::store(const MouseDpi::DpiConfig &config)
{
    impl().config = config;
    emit dpiConfigChanged(impl().config);
    emit changed();
}

template <class Archive>
void MouseDpiSubproperty::save(Archive &archive, std::uint32_t /*version*/) const
{
    const std::vector<MouseDpi::DpiLevel> levels(impl().config.cbegin(), impl().config.cend());
    archive(cereal::make_nvp("config", levels));
}

template <class Archive>
void MouseDpiSubproperty::load(Archive &archive, std::uint32_t /*version*/)
{
    std::vector<MouseDpi::DpiLevel> levels;
    archive(cereal::make_nvp("config", levels));
    const MouseDpi::DpiConfig config(levels.cbegin(), levels.cend());
    QStringList why;
    impl().config = repaired(config, why);
    if (!why.isEmpty())
        qCWarning(lcDpiProperty) << "Repaired stored DPI levels:" << why.join(QStringLiteral(", "));
}

template void MouseDpi::DpiLevel::serialize(cereal::JSONOutputArchive &, std::uint32_t);
template void MouseDpi::DpiLevel::serialize(cereal::JSONInputArchive &, std::uint32_t);
template void MouseDpiSubproperty::save(cereal::JSONOutputArchive &, std::uint32_t) const;
template void MouseDpiSubproperty::load(cereal::JSONInputArchive &, std::uint32_t);

} // namespace Profiles
