#pragma once

#include "platform/IRegistryBackend.h"

#include <QDebug>
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace DynamicLightings {

// A device model on the system-lighting side: its USB vendor and product id.
struct DeviceId
{
    int vid = 0;
    int pid = 0;

    friend bool operator==(const DeviceId &, const DeviceId &) = default;
};

inline size_t qHash(const DeviceId &id, size_t seed = 0) { return qHashMulti(seed, id.vid, id.pid); }

QDebug operator<<(QDebug debug, const DeviceId &id);

// Whether the system drives device lighting itself (never on Linux).
bool isSupported();

// The id in a device key name holding "VID_xxxx&PID_xxxx".
std::optional<DeviceId> parseDeviceId(const QString &keyName);

// Keeps the system's lighting switches in line with the program's wish per
// device model and reports switches changed from outside. GUI thread only.
class DynamicLightingsFacade : public QObject
{
    Q_OBJECT

public:
    explicit DynamicLightingsFacade(std::shared_ptr<Platform::IRegistryBackend> registry
                                    = Platform::systemRegistry());
    ~DynamicLightingsFacade() override;

    void setEnabled(DeviceId id, bool enabled);
    bool isEnabled(DeviceId id) const;

signals:
    void enabledChanged(DynamicLightings::DeviceId id, bool isEnabled);

private:
    struct Impl;

    void syncRegistry();
    void onGlobalValuesChanged(const QString &subkey, const QVariantHash &values);
    void onDeviceValuesChanged(const QString &subkey, const QVariantHash &values);
    void onGlobalSettingChanged(bool enabled);
    void onDeviceSettingChanged(DeviceId id, bool enabled);
    void onDeviceKeysChanged(const QSet<QString> &keys);
    void writeGlobalSetting(bool enabled);
    void writeDeviceSetting(const QString &keyName, bool enabled);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace DynamicLightings

Q_DECLARE_METATYPE(DynamicLightings::DeviceId)
