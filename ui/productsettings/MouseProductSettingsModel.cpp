#include "ui/productsettings/MouseProductSettingsModel.h"

#include "devices/abstraction/IMouse.h"
#include "devices/abstraction/IPollingRate.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/system/SystemSettings.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <algorithm>
#include <cmath>

NV_LOGGING_CATEGORY(lcMouseSettings, "ui.product_settings.mouse")

namespace Ui::ProductSettings {

using DeviceManifest::FeatureId;
using DeviceProtocol::Mouse::OptionsFlag;
using namespace std::chrono_literals;

namespace {

constexpr int minPointerSpeed = 1;
constexpr int maxPointerSpeed = 20;
constexpr int minDoubleClickSpeed = 1;
constexpr int maxDoubleClickSpeed = 11;
// Above this rate power saving mode lowers the rate.
constexpr int highestUnlockedRate = 1000;

int percentOf(int value, int max)
{
    return int(std::lround(double(value) * 100.0 / max));
}

int fromPercent(int percent, int max)
{
    return int(std::lround(double(percent) * max / 100.0));
}

// The sleep intervals both lists are cut from, in the current language.
QList<ComboBoxModel::Data> sleepIntervals()
{
    const QString min = MouseProductSettingsModel::tr("min");
    QList<ComboBoxModel::Data> result;
    for (int seconds : {60, 300, 600, 900, 1800})
        result.append(IProductSettingsModel::namedEntry(seconds, QStringLiteral("%1 %2").arg(seconds / 60).arg(min)));
    return result;
}

QList<ComboBoxModel::Data> liftOffDistances()
{
    using DeviceProtocol::Mouse::LiftOffDistance;
    return {
            IProductSettingsModel::namedEntry(int(LiftOffDistance::LiftOffDistanceLow), MouseProductSettingsModel::tr("Low")),
            IProductSettingsModel::namedEntry(int(LiftOffDistance::LiftOffDistanceMedium), MouseProductSettingsModel::tr("Medium")),
            IProductSettingsModel::namedEntry(int(LiftOffDistance::LiftOffDistanceHigh), MouseProductSettingsModel::tr("High")),
    };
}

} // namespace

struct MouseProductSettingsModel::Impl
{
    // As the mouse last reported it, its own sensitivity and click speed
    // included: each mouse shows and keeps what it holds, whatever the one
    // pointer setting of the desktop says. Only a mouse without the mouse
    // feature shows the desktop's.
    DeviceProtocol::Mouse::MouseConfig config;
    bool configSupported = false;
    bool warning = false;
    std::unique_ptr<ComboBoxModel> pollingRatesModel;
    std::unique_ptr<ComboBoxModel> liftOffDistancesModel;
    std::unique_ptr<ComboBoxModel> softSleepIntervalsModel;
    std::unique_ptr<ComboBoxModel> deepSleepIntervalsModel;
    std::unique_ptr<SystemSettings::MouseSystemSettingsController> settings;

    ~Impl()
    {
        settings.reset();
        deepSleepIntervalsModel.reset();
        softSleepIntervalsModel.reset();
        liftOffDistancesModel.reset();
        pollingRatesModel.reset();
    }
};

MouseProductSettingsModel::MouseProductSettingsModel(const DeviceControllerPtr &dev, QObject *parent,
                                                     std::shared_ptr<Platform::IMouseSettings> settings)
    : IProductSettingsModel(dev, parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(isValidDevice(*dev), "Device is not valid.");

    QList<ComboBoxModel::Data> rates;
    const auto pollingRate = feature<DeviceProtocol::IPollingRate>(FeatureId::PollingRate, "polling rate read");
    if (pollingRate) {
        connect(pollingRate.get(), &DeviceProtocol::IPollingRate::pollingRateChanged, this,
                &MouseProductSettingsModel::onPollingRateChanged);
        rates = rateEntries(pollingRate->supportedPollingRates(), tr("Hz"));
    }
    impl().pollingRatesModel = std::make_unique<ComboBoxModel>(rates);
    connect(impl().pollingRatesModel.get(), &ComboBoxModel::currentIndexChanged, this,
            &MouseProductSettingsModel::onPollingRateIndexChanged);
    if (pollingRate)
        onPollingRateChanged();

    const auto mouse = feature<DeviceProtocol::IMouse>(FeatureId::Mouse, "mouse read");
    impl().configSupported = bool(mouse);
    if (mouse)
        connect(mouse.get(), &DeviceProtocol::IMouse::configChanged, this, &MouseProductSettingsModel::onConfigChanged);

    impl().liftOffDistancesModel = std::make_unique<ComboBoxModel>(liftOffDistances());
    connect(impl().liftOffDistancesModel.get(), &ComboBoxModel::currentIndexChanged, this,
            &MouseProductSettingsModel::onLiftOffDistanceIndexChanged);
    impl().deepSleepIntervalsModel = std::make_unique<ComboBoxModel>(sleepIntervals().mid(1));
    connect(impl().deepSleepIntervalsModel.get(), &ComboBoxModel::currentIndexChanged, this,
            &MouseProductSettingsModel::onDeepSleepIntervalIndexChanged);
    impl().softSleepIntervalsModel = std::make_unique<ComboBoxModel>(sleepIntervals().mid(0, 4));
    connect(impl().softSleepIntervalsModel.get(), &ComboBoxModel::currentIndexChanged, this,
            &MouseProductSettingsModel::onSoftSleepIntervalIndexChanged);
    connect(this, &MouseProductSettingsModel::powerSavingModeEnabledChanged, this,
            &MouseProductSettingsModel::onPowerSavingModeEnabledChanged);
    if (mouse)
        onConfigChanged();

    impl().settings = std::make_unique<SystemSettings::MouseSystemSettingsController>(nullptr, std::move(settings));
    connect(impl().settings.get(), &SystemSettings::MouseSystemSettingsController::pointerSpeedChanged, this,
            &MouseProductSettingsModel::onSystemSensivityChanged);
    connect(impl().settings.get(), &SystemSettings::MouseSystemSettingsController::doubleClickSpeedChanged, this,
            &MouseProductSettingsModel::onSystemClickSpeedChanged);
    onSystemSensivityChanged(impl().settings->pointerSpeed());
    onSystemClickSpeedChanged(impl().settings->doubleClickSpeed());
    updateWarning();
}

MouseProductSettingsModel::~MouseProductSettingsModel() = default;

QUrl MouseProductSettingsModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/ProductSettings/qml/MouseProductSettings.qml"));
}

DeviceProtocol::DeviceInfo::DeviceType MouseProductSettingsModel::deviceType() const
{
    return DeviceProtocol::DeviceInfo::DeviceType::Mouse;
}

bool MouseProductSettingsModel::powerSavingModeEnabled() const
{
    return impl().config.options.testFlag(OptionsFlag::PowerSavingMode);
}
void MouseProductSettingsModel::setPowerSavingModeEnabled(bool enabled)
{
    writeOption(OptionsFlag::PowerSavingMode, enabled);
}
bool MouseProductSettingsModel::angleSnappingEnabled() const
{
    return impl().config.options.testFlag(OptionsFlag::AngleSnapping);
}
void MouseProductSettingsModel::setAngleSnappingEnabled(bool enabled)
{
    writeOption(OptionsFlag::AngleSnapping, enabled);
}
bool MouseProductSettingsModel::rippleControlEnabled() const
{
    return impl().config.options.testFlag(OptionsFlag::RippleControl);
}
void MouseProductSettingsModel::setRippleControlEnabled(bool enabled)
{
    writeOption(OptionsFlag::RippleControl, enabled);
}
bool MouseProductSettingsModel::needShowPowerSavingModeWarningDialog() const
{
    return impl().warning;
}
bool MouseProductSettingsModel::motionSyncEnabled() const
{
    return impl().config.options.testFlag(OptionsFlag::MotionSync);
}
void MouseProductSettingsModel::setMotionSyncEnabled(bool enabled)
{
    writeOption(OptionsFlag::MotionSync, enabled);
}

int MouseProductSettingsModel::minSensivity() const { return minPointerSpeed; }
int MouseProductSettingsModel::maxSensivity() const { return maxPointerSpeed; }
int MouseProductSettingsModel::sensitivity() const
{
    return std::clamp(fromPercent(impl().config.sensitivity, maxPointerSpeed), minPointerSpeed, maxPointerSpeed);
}
void MouseProductSettingsModel::setSensitivity(int sensitivity)
{
    // The desktop takes it as well; shown once the mouse reports it.
    const int speed = std::clamp(sensitivity, minPointerSpeed, maxPointerSpeed);
    impl().settings->setPointerSpeed(speed);
    writePointerPercent(&DeviceProtocol::Mouse::MouseConfig::sensitivity, percentOf(speed, maxPointerSpeed));
}
int MouseProductSettingsModel::minClickSpeed() const { return minDoubleClickSpeed; }
int MouseProductSettingsModel::maxClickSpeed() const { return maxDoubleClickSpeed; }
int MouseProductSettingsModel::clickSpeed() const
{
    return std::clamp(fromPercent(impl().config.clickSpeed, maxDoubleClickSpeed), minDoubleClickSpeed,
                      maxDoubleClickSpeed);
}
void MouseProductSettingsModel::setClickSpeed(int clickSpeed)
{
    const int speed = std::clamp(clickSpeed, minDoubleClickSpeed, maxDoubleClickSpeed);
    impl().settings->setDoubleClickSpeed(speed);
    writePointerPercent(&DeviceProtocol::Mouse::MouseConfig::clickSpeed, percentOf(speed, maxDoubleClickSpeed));
}

int MouseProductSettingsModel::minResponseTime() const
{
    const auto mouse = feature<DeviceProtocol::IMouse>(FeatureId::Mouse, "response time bounds");
    return mouse ? int(mouse->minResponseTime().count()) : 0;
}
int MouseProductSettingsModel::maxResponseTime() const
{
    const auto mouse = feature<DeviceProtocol::IMouse>(FeatureId::Mouse, "response time bounds");
    return mouse ? int(mouse->maxResponseTime().count()) : 0;
}
int MouseProductSettingsModel::responseTime() const { return int(impl().config.responseTime.count()); }
void MouseProductSettingsModel::setResponseTime(int milliseconds)
{
    const auto mouse = feature<DeviceProtocol::IMouse>(FeatureId::Mouse, "response time write");
    if (!mouse)
        return;
    const std::chrono::milliseconds value = std::clamp(std::chrono::milliseconds(milliseconds),
                                                       mouse->minResponseTime(),
                                                       std::max(mouse->minResponseTime(), mouse->maxResponseTime()));
    if (value == impl().config.responseTime)
        return;
    DeviceProtocol::Mouse::MouseConfig config = impl().config;
    config.responseTime = value;
    writeConfig(config);
}

ComboBoxModel *MouseProductSettingsModel::pollingRatesModel() const { return impl().pollingRatesModel.get(); }
ComboBoxModel *MouseProductSettingsModel::liftOffDistancesModel() const { return impl().liftOffDistancesModel.get(); }
ComboBoxModel *MouseProductSettingsModel::softSleepIntervalsModel() const
{
    return impl().softSleepIntervalsModel.get();
}
ComboBoxModel *MouseProductSettingsModel::deepSleepIntervalsModel() const
{
    return impl().deepSleepIntervalsModel.get();
}
bool MouseProductSettingsModel::configSupported() const { return impl().configSupported; }
DeviceProtocol::Mouse::MouseConfig MouseProductSettingsModel::config() const { return impl().config; }

void MouseProductSettingsModel::resetToDefault()
{
    requestFactoryReset();
    impl().settings->resetToDefault();
}

void MouseProductSettingsModel::writeOption(OptionsFlag flag, bool on)
{
    if (impl().config.options.testFlag(flag) == on)
        return;
    DeviceProtocol::Mouse::MouseConfig config = impl().config;
    config.options.setFlag(flag, on);
    writeConfig(config);
}

void MouseProductSettingsModel::writePointerPercent(int DeviceProtocol::Mouse::MouseConfig::*field, int percent)
{
    if (!impl().configSupported)
        return;
    DeviceProtocol::Mouse::MouseConfig config = impl().config;
    if (config.*field == percent)
        return;
    config.*field = percent;
    writeConfig(config);
}

void MouseProductSettingsModel::writeConfig(const DeviceProtocol::Mouse::MouseConfig &config)
{
    // The copy follows the mouse's report, not the request.
    if (const auto mouse = feature<DeviceProtocol::IMouse>(FeatureId::Mouse, "configuration write"))
        mouse->setConfig(config);
}

void MouseProductSettingsModel::onPollingRateIndexChanged(int index)
{
    if (index < 0)
        return;
    const int rate = impl().pollingRatesModel->currentValue();
    if (rate < 0)
        return;
    if (const auto feature = this->feature<DeviceProtocol::IPollingRate>(FeatureId::PollingRate, "polling rate write"))
        feature->setPollingRate(rate);
}

void MouseProductSettingsModel::onLiftOffDistanceIndexChanged(int index)
{
    if (index < 0)
        return;
    const auto distance = DeviceProtocol::Mouse::LiftOffDistance(impl().liftOffDistancesModel->currentValue());
    if (distance == impl().config.liftOffDistance)
        return;
    DeviceProtocol::Mouse::MouseConfig config = impl().config;
    config.liftOffDistance = distance;
    writeConfig(config);
}

void MouseProductSettingsModel::onSoftSleepIntervalIndexChanged(int index)
{
    if (index < 0)
        return;
    const std::chrono::seconds interval(impl().softSleepIntervalsModel->currentValue());
    if (interval == impl().config.softSleepInterval)
        return;
    DeviceProtocol::Mouse::MouseConfig config = impl().config;
    config.softSleepInterval = interval;
    writeConfig(config);
}

void MouseProductSettingsModel::onDeepSleepIntervalIndexChanged(int index)
{
    if (index < 0)
        return;
    const std::chrono::seconds interval(impl().deepSleepIntervalsModel->currentValue());
    if (interval == impl().config.deepSleepInterval)
        return;
    // A soft sleep no shorter than the new deep sleep moves to the longest
    // one that still is.
    updateSoftSleepEntries(interval, impl().softSleepIntervalsModel->currentValue(), true);
    DeviceProtocol::Mouse::MouseConfig config = impl().config;
    config.deepSleepInterval = interval;
    if (impl().softSleepIntervalsModel->currentValue() >= 0)
        config.softSleepInterval = std::chrono::seconds(impl().softSleepIntervalsModel->currentValue());
    writeConfig(config);
}

void MouseProductSettingsModel::retranslate()
{
    impl().pollingRatesModel->rename(rateEntries(*impl().pollingRatesModel, tr("Hz")));
    impl().liftOffDistancesModel->rename(liftOffDistances());
    const QList<ComboBoxModel::Data> intervals = sleepIntervals();
    impl().softSleepIntervalsModel->rename(intervals);
    impl().deepSleepIntervalsModel->rename(intervals);
}

void MouseProductSettingsModel::onPollingRateChanged()
{
    if (const auto rate = feature<DeviceProtocol::IPollingRate>(FeatureId::PollingRate, "polling rate read"))
        impl().pollingRatesModel->setCurrentValue(rate->pollingRate());
    updateWarning();
}

void MouseProductSettingsModel::onConfigChanged()
{
    const auto mouse = feature<DeviceProtocol::IMouse>(FeatureId::Mouse, "configuration read");
    if (!mouse)
        return;
    const DeviceProtocol::Mouse::MouseConfig reported = mouse->config();
    Impl &d = impl();

    const DeviceProtocol::Mouse::Options old = d.config.options;
    d.config.options = reported.options;
    const auto announce = [&](OptionsFlag flag, void (MouseProductSettingsModel::*changed)()) {
        if (old.testFlag(flag) != reported.options.testFlag(flag))
            emit(this->*changed)();
    };
    announce(OptionsFlag::AngleSnapping, &MouseProductSettingsModel::angleSnappingEnabledChanged);
    announce(OptionsFlag::RippleControl, &MouseProductSettingsModel::rippleControlEnabledChanged);
    announce(OptionsFlag::MotionSync, &MouseProductSettingsModel::motionSyncEnabledChanged);
    announce(OptionsFlag::PowerSavingMode, &MouseProductSettingsModel::powerSavingModeEnabledChanged);

    if (reported.sensitivity != d.config.sensitivity) {
        d.config.sensitivity = reported.sensitivity;
        emit sensitivityChanged();
    }
    if (reported.clickSpeed != d.config.clickSpeed) {
        d.config.clickSpeed = reported.clickSpeed;
        emit clickSpeedChanged();
    }
    if (reported.responseTime != d.config.responseTime) {
        d.config.responseTime = reported.responseTime;
        emit responseTimeChanged();
    }
    // Each field is stored before its entry is selected, so the index
    // handlers find nothing to send.
    d.config.liftOffDistance = reported.liftOffDistance;
    d.liftOffDistancesModel->setCurrentValue(int(reported.liftOffDistance));
    // An interval the lists do not hold stays in the copy, unselected, and
    // goes back unchanged with the next write.
    d.config.softSleepInterval = reported.softSleepInterval;
    d.config.deepSleepInterval = reported.deepSleepInterval;
    d.deepSleepIntervalsModel->setCurrentValue(int(reported.deepSleepInterval.count()));
    updateSoftSleepEntries(reported.deepSleepInterval, int(reported.softSleepInterval.count()), false);
    updateWarning();
}

void MouseProductSettingsModel::onSystemSensivityChanged(int value)
{
    if (impl().configSupported)
        return;
    const int percent = percentOf(value, maxPointerSpeed);
    if (percent == impl().config.sensitivity)
        return;
    impl().config.sensitivity = percent;
    emit sensitivityChanged();
}

void MouseProductSettingsModel::onSystemClickSpeedChanged(int value)
{
    if (impl().configSupported)
        return;
    const int percent = percentOf(value, maxDoubleClickSpeed);
    if (percent == impl().config.clickSpeed)
        return;
    impl().config.clickSpeed = percent;
    emit clickSpeedChanged();
}

void MouseProductSettingsModel::onPowerSavingModeEnabledChanged()
{
    const DeviceControllerPtr dev = device("power saving lock");
    if (!dev)
        return;
    const auto config = dev->manifest().config<FeatureId::PollingRate>();
    if (!config || config->powerSavingModeLockedPollingRates.isEmpty())
        return;
    ComboBoxModel &list = *impl().pollingRatesModel;
    const int current = list.currentIndex();
    QList<ComboBoxModel::Data> entries = list.dataList();
    const bool locked = powerSavingModeEnabled();
    for (ComboBoxModel::Data &entry : entries) {
        if (config->powerSavingModeLockedPollingRates.contains(entry.value))
            entry.enabled = !locked;
    }
    // The selection stays, even on an entry just disabled; nothing is sent.
    disconnect(&list, nullptr, this, nullptr);
    list.resetData(entries);
    list.setCurrentIndex(current);
    connect(&list, &ComboBoxModel::currentIndexChanged, this, &MouseProductSettingsModel::onPollingRateIndexChanged);
}

void MouseProductSettingsModel::updateSoftSleepEntries(std::chrono::seconds deepSleep, int selection,
                                                       bool moveToEnabled)
{
    ComboBoxModel &list = *impl().softSleepIntervalsModel;
    QList<ComboBoxModel::Data> entries = list.dataList();
    int index = -1;
    int lastEnabled = -1;
    for (int i = 0; i < entries.size(); ++i) {
        entries[i].enabled = std::chrono::seconds(entries[i].value) < deepSleep;
        if (entries[i].enabled)
            lastEnabled = i;
        if (entries[i].value == selection && index < 0)
            index = i;
    }
    if (moveToEnabled && index >= 0 && !entries[index].enabled && lastEnabled >= 0)
        index = lastEnabled;
    disconnect(&list, nullptr, this, nullptr);
    if (entries != list.dataList())
        list.resetData(entries);
    list.setCurrentIndex(index);
    connect(&list, &ComboBoxModel::currentIndexChanged, this,
            &MouseProductSettingsModel::onSoftSleepIntervalIndexChanged);
}

void MouseProductSettingsModel::updateWarning()
{
    bool warning = false;
    if (!powerSavingModeEnabled()) {
        const auto rate = feature<DeviceProtocol::IPollingRate>(FeatureId::PollingRate, "polling rate read");
        warning = rate && rate->pollingRate() > highestUnlockedRate;
    }
    if (warning == impl().warning)
        return;
    impl().warning = warning;
    emit needShowPowerSavingModeWarningDialogChanged();
}

} // namespace Ui::ProductSettings
