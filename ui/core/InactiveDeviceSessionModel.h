#pragma once

#include "devices/list/DevicesList.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace Ui {

// Devices that another application held open in the first seconds after
// start: while one is recorded, the main window shows a warning popup whose
// button rechecks them. GUI thread only.
class InactiveDeviceSessionModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool popupVisible READ popupVisible NOTIFY popupVisibleChanged FINAL)
    Q_PROPERTY(QString popupMessage READ popupMessage NOTIFY popupMessageChanged FINAL)
    Q_PROPERTY(bool errorMessageVisible READ errorMessageVisible NOTIFY errorMessageVisibleChanged FINAL)

public:
    // The time since the model was made.
    using Clock = std::function<std::chrono::milliseconds()>;
    // How long after start a busy device is still recorded (inclusive).
    static constexpr std::chrono::milliseconds StartupWindow{10000};

    // The list is held weakly; devices it holds already are not looked at.
    explicit InactiveDeviceSessionModel(const std::shared_ptr<DevicesList> &devList);
    // The same with another clock (tests).
    InactiveDeviceSessionModel(const std::shared_ptr<DevicesList> &devList, Clock sinceStart);
    ~InactiveDeviceSessionModel() override;

    [[nodiscard]] bool popupVisible() const;
    [[nodiscard]] QString popupMessage() const;
    [[nodiscard]] bool errorMessageVisible() const;

    // Drops the devices that are gone or free now; shows the error line when
    // some are still busy. The line goes whenever the popup hides.
    Q_INVOKABLE void recheck();

signals:
    void popupVisibleChanged();
    void popupMessageChanged();
    void errorMessageVisibleChanged();

private:
    void onDeviceAdded(const DeviceControllerPtr &dev);
    void onDeviceRemoved(const DeviceControllerPtr &dev);
    void setPopupVisible(bool visible);
    void setErrorMessageVisible(bool visible);
    void updatePopupMessage();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui
