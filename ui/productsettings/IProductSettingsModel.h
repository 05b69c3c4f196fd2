#pragma once

#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/IFeature.h"
#include "devices/types/DeviceInfo.h"
#include "translations/ITranslatable.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace ToastNotifications {
class IToastNotificationsManager;
}

namespace Ui::ProductSettings {

// Base of the keyboard and mouse settings models: the view that shows the
// model, the device's model name and the checked way to the device. The
// device is held weakly: a model never keeps its device alive. Its lists'
// names follow the language.
class IProductSettingsModel : public Translator::ITranslatable<QObject>
{
    Q_OBJECT
    Q_PROPERTY(QUrl componentUrl READ componentUrl CONSTANT FINAL)
    Q_PROPERTY(QString deviceModelName READ deviceModelName CONSTANT FINAL)
    // False for a device without the factory-reset feature; the panel then
    // offers no reset.
    Q_PROPERTY(bool factoryResetSupported READ factoryResetSupported CONSTANT FINAL)

public:
    IProductSettingsModel(const DeviceControllerPtr &dev, QObject *parent = nullptr);
    ~IProductSettingsModel() override;

    [[nodiscard]] virtual QUrl componentUrl() const = 0;
    [[nodiscard]] virtual DeviceProtocol::DeviceInfo::DeviceType deviceType() const = 0;

    [[nodiscard]] QString deviceModelName() const;
    [[nodiscard]] bool factoryResetSupported() const;

    // A polling rate the device does not take is told by a toast from now on.
    void tellRefusals(const std::shared_ptr<::ToastNotifications::IToastNotificationsManager> &toasts);

    // A list entry with a name only.
    [[nodiscard]] static ComboBoxModel::Data namedEntry(int value, const QString &name);
    // The rates as "<rate> <unit>" entries.
    [[nodiscard]] static QList<ComboBoxModel::Data> rateEntries(const QList<int> &rates, const QString &unit);
    // The same for the rates that `list` holds.
    [[nodiscard]] static QList<ComboBoxModel::Data> rateEntries(const ComboBoxModel &list, const QString &unit);

protected:
    // The device while it is listed and its session is Ok, else null with a
    // warning naming `action`: a model may outlive its device by a moment
    // (an unplug mid-edit), and then a write is only dropped.
    [[nodiscard]] DeviceControllerPtr device(const char *action) const;
    // The device's feature, null when the device is gone or lacks it.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> feature(DeviceManifest::FeatureId id, const char *action) const
    {
        const DeviceControllerPtr dev = device(action);
        if (!dev)
            return nullptr;
        const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
        return protocol ? DeviceProtocol::featureAs<T>(*protocol, id) : nullptr;
    }
    [[nodiscard]] bool isValidDevice(const DeviceController &dev) const;
    // Asks the device's factory-reset feature, warns without one.
    void requestFactoryReset();
    // The list names again, in the language just loaded.
    void retranslate() override {}

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::ProductSettings

