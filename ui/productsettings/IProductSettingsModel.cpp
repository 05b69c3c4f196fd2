#include "ui/productsettings/IProductSettingsModel.h"

#include "devices/abstraction/IFactoryReset.h"
#include "devices/abstraction/IPollingRate.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/notifications/ToastNotifications.h"

NV_LOGGING_CATEGORY(lcProductSettingsModel, "ui.product_settings.model")

namespace Ui::ProductSettings {

namespace {
std::optional<DeviceProtocol::DeviceInfo::DeviceType> deviceTypeOf(const DeviceController &dev)
{
    const auto info = dev.manifest().config<DeviceManifest::FeatureId::DeviceInfo>();
    if (!info)
        return std::nullopt;
    return info->deviceType;
}
} // namespace

struct IProductSettingsModel::Impl
{
    std::weak_ptr<DeviceController> device;
    QString deviceModelName;
    bool factoryResetSupported = false;
};

IProductSettingsModel::IProductSettingsModel(const DeviceControllerPtr &dev, QObject *parent)
    : Translator::ITranslatable<QObject>(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, "Device is null.");
    m_impl->device = dev;
    m_impl->deviceModelName = dev->modelName();
    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    m_impl->factoryResetSupported = protocol && protocol->hasFeature(DeviceManifest::FeatureId::FactoryReset);
}

IProductSettingsModel::~IProductSettingsModel() = default;

QString IProductSettingsModel::deviceModelName() const
{
    return impl().deviceModelName;
}

bool IProductSettingsModel::factoryResetSupported() const
{
    return impl().factoryResetSupported;
}

void IProductSettingsModel::tellRefusals(const std::shared_ptr<::ToastNotifications::IToastNotificationsManager> &toasts)
{
    const auto pollingRate = feature<DeviceProtocol::IPollingRate>(DeviceManifest::FeatureId::PollingRate, "refusals");
    if (!pollingRate || !toasts)
        return;
    connect(pollingRate.get(), &DeviceProtocol::IPollingRate::pollingRateRefused, this,
            [post = ::ToastNotifications::errorPoster(toasts)](int rate) {
                post(tr("The device did not take the polling rate of %1 Hz and keeps its own.").arg(rate));
            });
}

DeviceControllerPtr IProductSettingsModel::device(const char *action) const
{
    const DeviceControllerPtr dev = impl().device.lock();
    if (!dev) {
        qCWarning(lcProductSettingsModel) << "Device is not available:" << action << "dropped.";
        return nullptr;
    }
    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    if (!protocol || protocol->status() != DeviceProtocol::IProtocol::Status::Ok) {
        qCWarning(lcProductSettingsModel) << dev << "is not ready:" << action << "dropped.";
        return nullptr;
    }
    return dev;
}

bool IProductSettingsModel::isValidDevice(const DeviceController &dev) const
{
    return deviceTypeOf(dev) == deviceType();
}

ComboBoxModel::Data IProductSettingsModel::namedEntry(int value, const QString &name)
{
    ComboBoxModel::Data entry;
    entry.value = value;
    entry.name = name;
    return entry;
}

QList<ComboBoxModel::Data> IProductSettingsModel::rateEntries(const QList<int> &rates, const QString &unit)
{
    QList<ComboBoxModel::Data> entries;
    for (int rate : rates)
        entries.append(namedEntry(rate, QStringLiteral("%1 %2").arg(rate).arg(unit)));
    return entries;
}

QList<ComboBoxModel::Data> IProductSettingsModel::rateEntries(const ComboBoxModel &list, const QString &unit)
{
    QList<int> rates;
    for (const ComboBoxModel::Data &entry : list.dataList())
        rates.append(entry.value);
    return rateEntries(rates, unit);
}

void IProductSettingsModel::requestFactoryReset()
{
    if (!impl().factoryResetSupported) {
        qCWarning(lcProductSettingsModel) << "No factory reset for" << impl().deviceModelName;
        return;
    }
    // Null once the device is gone, which device() has warned of.
    if (const auto reset =
                feature<DeviceProtocol::IFactoryReset>(DeviceManifest::FeatureId::FactoryReset, "factory reset"))
        reset->factoryReset();
}

} // namespace Ui::ProductSettings
