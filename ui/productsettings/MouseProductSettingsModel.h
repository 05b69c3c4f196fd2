#pragma once

#include "devices/abstraction/IMouse.h"
#include "platform/ISystemControls.h"
#include "ui/productsettings/IProductSettingsModel.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QObject>

#include <memory>

namespace Ui::ProductSettings {

// The mouse's configuration (power saving, sensor and button options, lift-off
// distance, response time, sleep intervals, and its own sensitivity and click
// speed), its USB polling rate. A write goes to the mouse and shows once it
// reports it back; the sensitivity and click speed go to the desktop's
// pointer speed and double-click time as well.
class MouseProductSettingsModel : public IProductSettingsModel
{
    Q_OBJECT
    Q_PROPERTY(bool powerSavingModeEnabled READ powerSavingModeEnabled WRITE setPowerSavingModeEnabled
                       NOTIFY powerSavingModeEnabledChanged FINAL)
    Q_PROPERTY(bool angleSnappingEnabled READ angleSnappingEnabled WRITE setAngleSnappingEnabled
                       NOTIFY angleSnappingEnabledChanged FINAL)
    Q_PROPERTY(bool rippleControlEnabled READ rippleControlEnabled WRITE setRippleControlEnabled
                       NOTIFY rippleControlEnabledChanged FINAL)
    // Turning power saving on would lower a rate above 1000 Hz: the view warns
    // first.
    Q_PROPERTY(bool needShowPowerSavingModeWarningDialog READ needShowPowerSavingModeWarningDialog
                       NOTIFY needShowPowerSavingModeWarningDialogChanged FINAL)
    Q_PROPERTY(bool motionSyncEnabled READ motionSyncEnabled WRITE setMotionSyncEnabled
                       NOTIFY motionSyncEnabledChanged FINAL)
    Q_PROPERTY(int minSensivity READ minSensivity CONSTANT FINAL)
    Q_PROPERTY(int maxSensivity READ maxSensivity CONSTANT FINAL)
    Q_PROPERTY(int sensitivity READ sensitivity WRITE setSensitivity NOTIFY sensitivityChanged FINAL)
    Q_PROPERTY(int minClickSpeed READ minClickSpeed CONSTANT FINAL)
    Q_PROPERTY(int maxClickSpeed READ maxClickSpeed CONSTANT FINAL)
    Q_PROPERTY(int clickSpeed READ clickSpeed WRITE setClickSpeed NOTIFY clickSpeedChanged FINAL)
    Q_PROPERTY(int minResponseTime READ minResponseTime CONSTANT FINAL)
    Q_PROPERTY(int maxResponseTime READ maxResponseTime CONSTANT FINAL)
    Q_PROPERTY(int responseTime READ responseTime WRITE setResponseTime NOTIFY responseTimeChanged FINAL)
    Q_PROPERTY(Ui::ComboBoxModel *pollingRatesModel READ pollingRatesModel CONSTANT FINAL)
    Q_PROPERTY(Ui::ComboBoxModel *liftOffDistancesModel READ liftOffDistancesModel CONSTANT FINAL)
    Q_PROPERTY(Ui::ComboBoxModel *softSleepIntervalsModel READ softSleepIntervalsModel CONSTANT FINAL)
    Q_PROPERTY(Ui::ComboBoxModel *deepSleepIntervalsModel READ deepSleepIntervalsModel CONSTANT FINAL)
    // False for a mouse without the mouse feature: only the pointer settings
    // and the polling rate are shown.
    Q_PROPERTY(bool configSupported READ configSupported CONSTANT FINAL)

public:
    // The pointer settings are the process's own unless a test passes its own.
    explicit MouseProductSettingsModel(const DeviceControllerPtr &dev, QObject *parent = nullptr,
                                       std::shared_ptr<Platform::IMouseSettings> settings = Platform::mouseSettings());
    ~MouseProductSettingsModel() override;

    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] DeviceProtocol::DeviceInfo::DeviceType deviceType() const override;

    [[nodiscard]] bool powerSavingModeEnabled() const;
    void setPowerSavingModeEnabled(bool enabled);
    [[nodiscard]] bool angleSnappingEnabled() const;
    void setAngleSnappingEnabled(bool enabled);
    [[nodiscard]] bool rippleControlEnabled() const;
    void setRippleControlEnabled(bool enabled);
    [[nodiscard]] bool needShowPowerSavingModeWarningDialog() const;
    [[nodiscard]] bool motionSyncEnabled() const;
    void setMotionSyncEnabled(bool enabled);
    [[nodiscard]] int minSensivity() const;
    [[nodiscard]] int maxSensivity() const;
    [[nodiscard]] int sensitivity() const;
    void setSensitivity(int sensitivity);
    [[nodiscard]] int minClickSpeed() const;
    [[nodiscard]] int maxClickSpeed() const;
    [[nodiscard]] int clickSpeed() const;
    void setClickSpeed(int clickSpeed);
    [[nodiscard]] int minResponseTime() const;
    [[nodiscard]] int maxResponseTime() const;
    [[nodiscard]] int responseTime() const;
    void setResponseTime(int milliseconds);
    [[nodiscard]] ComboBoxModel *pollingRatesModel() const;
    [[nodiscard]] ComboBoxModel *liftOffDistancesModel() const;
    [[nodiscard]] ComboBoxModel *softSleepIntervalsModel() const;
    [[nodiscard]] ComboBoxModel *deepSleepIntervalsModel() const;
    [[nodiscard]] bool configSupported() const;

    // The last configuration the mouse reported.
    [[nodiscard]] DeviceProtocol::Mouse::MouseConfig config() const;

    Q_INVOKABLE void resetToDefault();

signals:
    void powerSavingModeEnabledChanged();
    void angleSnappingEnabledChanged();
    void rippleControlEnabledChanged();
    void motionSyncEnabledChanged();
    void sensitivityChanged();
    void clickSpeedChanged();
    void responseTimeChanged();
    void needShowPowerSavingModeWarningDialogChanged();

public slots:
    void onPollingRateIndexChanged(int index);
    void onLiftOffDistanceIndexChanged(int index);
    void onSoftSleepIntervalIndexChanged(int index);
    void onDeepSleepIntervalIndexChanged(int index);
    void onPollingRateChanged();
    void onConfigChanged();
    void onSystemSensivityChanged(int value);
    void onSystemClickSpeedChanged(int value);
    void onPowerSavingModeEnabledChanged();

private:
    void retranslate() override;
    void writeOption(DeviceProtocol::Mouse::OptionsFlag flag, bool on);
    // Sends the mouse a sensitivity or click speed unlike the one it holds.
    void writePointerPercent(int DeviceProtocol::Mouse::MouseConfig::*field, int percent);
    void writeConfig(const DeviceProtocol::Mouse::MouseConfig &config);
    // Enables the soft-sleep entries shorter than `deepSleep` and selects
    // `selection` (or, when that is disabled and `moveToEnabled`, the longest
    // enabled entry); sends nothing.
    void updateSoftSleepEntries(std::chrono::seconds deepSleep, int selection, bool moveToEnabled);
    void updateWarning();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::ProductSettings
