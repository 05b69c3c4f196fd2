#include "services/system/DynamicLightings.h"

#include "foundation/Logging.h"
#include "services/system/WinReg.h"

#include <QOperatingSystemVersion>
#include <QRegularExpression>

namespace DynamicLightings {

NV_STATIC_LOGGING_CATEGORY(lcLightings, "dynamic_lightings")

namespace {
const QString globalKey = QStringLiteral("Software\\Microsoft\\Lighting");
const QString devicesKey = QStringLiteral("Software\\Microsoft\\Lighting\\Devices");
const QString switchValue = QStringLiteral("AmbientLightingEnabled");
constexpr std::chrono::milliseconds watchDelay {100};

const char *stateText(bool enabled) { return enabled ? "enabled" : "disabled"; }
} // namespace

QDebug operator<<(QDebug debug, const DeviceId &id)
{
    const QDebugStateSaver saver(debug);
    debug.noquote().nospace() << "DeviceId(VID:0x" << QStringLiteral("%1").arg(uint(id.vid), 4, 16, QLatin1Char('0'))
                              << " PID:0x" << QStringLiteral("%1").arg(uint(id.pid), 4, 16, QLatin1Char('0')) << ')';
    return debug;
}

bool isSupported()
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    return current.type() == QOperatingSystemVersion::Windows && current >= QOperatingSystemVersion::Windows11;
}

std::optional<DeviceId> parseDeviceId(const QString &keyName)
{
    static const QRegularExpression pattern(QStringLiteral("VID_([0-9A-Fa-f]{4})&PID_([0-9A-Fa-f]{4})"));
    const QRegularExpressionMatch match = pattern.match(keyName);
    if (!match.hasMatch())
        return std::nullopt;
    return DeviceId {match.captured(1).toInt(nullptr, 16), match.captured(2).toInt(nullptr, 16)};
}

struct DynamicLightingsFacade::Impl
{
    std::shared_ptr<Platform::IRegistryBackend> registry;
    std::unique_ptr<WinReg::WinRegWatcher> globalWatcher;
    std::unique_ptr<WinReg::WinRegWatcher> devicesWatcher;
    QSet<QString> deviceKeys;
    QHash<DeviceId, bool> deviceStates;
};

DynamicLightingsFacade::DynamicLightingsFacade(std::shared_ptr<Platform::IRegistryBackend> registry)
    : m_impl(std::make_unique<Impl>())
{
    qRegisterMetaType<DeviceId>("DynamicLightings::DeviceId");
    impl().registry = std::move(registry);
    impl().globalWatcher = std::make_unique<WinReg::WinRegWatcher>(impl().registry, globalKey, watchDelay);
    connect(impl().globalWatcher.get(), &WinReg::WinRegWatcher::valuesChanged, this,
            &DynamicLightingsFacade::onGlobalValuesChanged);
    impl().devicesWatcher = std::make_unique<WinReg::WinRegWatcher>(impl().registry, devicesKey, watchDelay);
    connect(impl().devicesWatcher.get(), &WinReg::WinRegWatcher::subkeysChanged, this,
            &DynamicLightingsFacade::onDeviceKeysChanged);
    connect(impl().devicesWatcher.get(), &WinReg::WinRegWatcher::valuesChanged, this,
            &DynamicLightingsFacade::onDeviceValuesChanged);
    impl().deviceKeys = impl().devicesWatcher->currentSubkeys();
    syncRegistry();
}

DynamicLightingsFacade::~DynamicLightingsFacade() = default;

void DynamicLightingsFacade::setEnabled(DeviceId id, bool enabled)
{
    const auto it = impl().deviceStates.constFind(id);
    if (it != impl().deviceStates.cend() && it.value() == enabled)
        return;
    impl().deviceStates.insert(id, enabled);
    emit enabledChanged(id, enabled);
    syncRegistry();
}

bool DynamicLightingsFacade::isEnabled(DeviceId id) const { return impl().deviceStates.value(id, false); }

void DynamicLightingsFacade::syncRegistry()
{
    for (auto it = impl().deviceStates.cbegin(); it != impl().deviceStates.cend(); ++it) {
        if (it.value()) {
            writeGlobalSetting(true);
            break;
        }
    }
    for (const QString &key : std::as_const(impl().deviceKeys)) {
        if (const std::optional<DeviceId> id = parseDeviceId(key))
            writeDeviceSetting(key, isEnabled(*id));
    }
}

void DynamicLightingsFacade::onGlobalValuesChanged(const QString &subkey, const QVariantHash &values)
{
    const auto it = values.constFind(switchValue);
    if (it == values.cend() || !subkey.isEmpty())
        return;
    onGlobalSettingChanged(it.value().toBool());
}

void DynamicLightingsFacade::onDeviceValuesChanged(const QString &subkey, const QVariantHash &values)
{
    const auto it = values.constFind(switchValue);
    if (it == values.cend())
        return;
    if (const std::optional<DeviceId> id = parseDeviceId(subkey))
        onDeviceSettingChanged(*id, it.value().toBool());
}

void DynamicLightingsFacade::onGlobalSettingChanged(bool enabled)
{
    qCDebug(lcLightings) << "Global registry setting changed to " << stateText(enabled);
    if (enabled)
        return;
    for (const QString &key : std::as_const(impl().deviceKeys)) {
        if (parseDeviceId(key))
            writeDeviceSetting(key, false);
    }
    // Collected first: a receiver may call setEnabled and change the states.
    QList<DeviceId> switchedOff;
    for (auto it = impl().deviceStates.begin(); it != impl().deviceStates.end(); ++it) {
        if (it.value()) {
            it.value() = false;
            switchedOff.append(it.key());
        }
    }
    for (const DeviceId &id : std::as_const(switchedOff))
        emit enabledChanged(id, false);
}

void DynamicLightingsFacade::onDeviceSettingChanged(DeviceId id, bool enabled)
{
    qCDebug(lcLightings) << "Device" << id << "registry setting changed to" << stateText(enabled);
    if (enabled)
        writeGlobalSetting(true);
    for (const QString &key : std::as_const(impl().deviceKeys)) {
        if (parseDeviceId(key) == id)
            writeDeviceSetting(key, enabled);
    }
    const auto it = impl().deviceStates.find(id);
    if (it != impl().deviceStates.end() && it.value() != enabled) {
        it.value() = enabled;
        emit enabledChanged(id, enabled);
    }
}

void DynamicLightingsFacade::onDeviceKeysChanged(const QSet<QString> &keys)
{
    impl().deviceKeys = keys;
    syncRegistry();
}

void DynamicLightingsFacade::writeGlobalSetting(bool enabled)
{
    qCDebug(lcLightings) << (enabled ? "Enable" : "Disable") << "global lighting";
    impl().registry->setValue(globalKey, {switchValue, Platform::RegType::Dword, Platform::dwordData(enabled ? 1 : 0)});
}

void DynamicLightingsFacade::writeDeviceSetting(const QString &keyName, bool enabled)
{
    qCDebug(lcLightings) << (enabled ? "Enable" : "Disable") << keyName << "lighting";
    impl().registry->setValue(devicesKey + QLatin1Char('\\') + keyName,
                              {switchValue, Platform::RegType::Dword, Platform::dwordData(enabled ? 1 : 0)});
}

} // namespace DynamicLightings
