#pragma once

#include "hid/DeviceInstance.h"
#include "hid/HidDevice.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace NvHid {

class IHidApi;
struct HidDeviceInfo;

// Looks at the HID layer on a thread of its own, groups interfaces into
// devices by container id and announces devices as they come and go. It
// looks once at start and whenever udev says a HID node came or went; where
// no udev runs it looks every pause instead. Signals are emitted on the
// detection thread.
class DeviceDetector : public QObject
{
    Q_OBJECT

public:
    // Vendor id and product id.
    using Filter = std::pair<quint16, quint16>;

    static constexpr std::chrono::milliseconds defaultPause{1000};

    // Starts detecting at once.
    explicit DeviceDetector(std::optional<Filter> filter = std::nullopt, QObject *parent = nullptr);
    // The same over another HID layer and pause between passes where the
    // layer has no monitor (for tests).
    DeviceDetector(IHidApi &api, std::optional<Filter> filter, std::chrono::milliseconds pause,
                   QObject *parent = nullptr);
    ~DeviceDetector() override;

    void start();
    // Announces every detected device as disconnected.
    void stop();
    void suspend();
    void resume();
    // One pass while suspended.
    void requestDetection();

    bool isRunning() const;
    bool isSuspended() const;

    std::optional<UsbEndpoint> findInterface(quint16 vendorId, quint16 productId, quint16 usagePage, quint16 usage,
                                             std::optional<QString> serialNumber = std::nullopt) const;
    // The device is announced as disconnected at the end of the next pass and
    // detected anew one pass later.
    void markInvalid(const QUuid &containerId);

signals:
    void connected(NvHid::DeviceInstance di);
    void disconnected(NvHid::DeviceInstance di);

private:
    struct Impl;

    void threadLoop();
    // A pass unless suspended (or asked for while suspended); the next timed
    // one where there is no monitor.
    void runPass();
    // True when another pass is due soon: it took invalid marks, or a look
    // at a node failed.
    bool detectDevices();
    void removeAllDevices();
    // Drops the device from the table and emits disconnected for it.
    void announceRemoved(const QUuid &id);
    enum class Look {
        Found, // a null id for a node of no container
        Denied, // the node exists but this process may not open it
        Failed, // the node did not open, or its id could not be read
    };
    // `retry`: the look at this node failed before, and was logged.
    QUuid extractSysUid(const QString &path, Look &look, bool retry);
    void logDenied(const HidDeviceInfo &element);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace NvHid
