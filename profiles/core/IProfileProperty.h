#pragma once

#include "devices/abstraction/DeviceController.h"
#include "devices/manifest/Manifest.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <typeindex>
#include <unordered_map>

class QThread;

namespace AssetsStorage {
class MediaDockAssetsStorage;
}

namespace Profiles {

class Profile;
class ProfilesManager;
class ActualizedProfileControllersManager;

// The settings of one kind for one device model.
class IProfileSubproperty : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IProfileSubproperty() override;

    // Back to the model's defaults: the finer signals for what changed,
    // then `changed` at most once.
    virtual void resetToDefaults() = 0;
    // Equal values, no parent, no connections.
    [[nodiscard]] virtual std::shared_ptr<IProfileSubproperty> clone() const = 0;

signals:
    void changed();
};

// One kind of setting of a profile, one subproperty per device model.
class IProfileProperty : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IProfileProperty() override;

    // Emits `changed` once when anything changed.
    virtual void resetToDefaults() = 0;
    [[nodiscard]] virtual std::shared_ptr<IProfileProperty> clone() const = 0;
    // Created first when absent.
    virtual std::shared_ptr<IProfileSubproperty> subproperty(const QString &key) = 0;
    // Moves the property with its subproperties; called on its own thread.
    virtual void handOverTo(QThread *thread);
    // What the settings would open or run on the user's computer (files,
    // folders, web pages, shortcuts), one readable line each.
    [[nodiscard]] virtual QStringList externalActions() const;

signals:
    void changed();
};

// The key of a model's subproperty in every property.
[[nodiscard]] QString subpropertyKey(const DeviceManifest::Manifest &manifest);
[[nodiscard]] QString subpropertyKey(const DeviceControllerPtr &device);

// Applies one kind of setting of a device's actualized profile to the device
// and keeps it applied; bound to the device and its actualized-profile
// controller when made.
class IProfilePropertyActualizer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IProfilePropertyActualizer() override;

    // Writes the whole current subproperty to the device.
    virtual void actualize() = 0;
};

// One kind of setting of a device's active profile, seen from outside.
class IActiveProfilePropertyWatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IActiveProfilePropertyWatcher() override;

    // Empty when the device's model does not support the kind.
    [[nodiscard]] virtual std::shared_ptr<IProfileProperty> activeProperty() const = 0;
    [[nodiscard]] virtual std::shared_ptr<IProfileSubproperty> activeSubproperty() const = 0;
    [[nodiscard]] virtual std::type_index propertyType() const = 0;

signals:
    void activePropertyAboutToChange();
    void activePropertyChanged();
};

// Compares one device's state of one kind with a profile, or copies it in.
class IProfilePropertyResolver : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IProfilePropertyResolver() override;

    [[nodiscard]] virtual QString propertyName() const = 0;
    [[nodiscard]] virtual bool hasConflict(const Profile &profile) const = 0;
    virtual void importFromDevice(Profile &profile) = 0;
};

class IProfilePropertyFactory
{
public:
    virtual ~IProfilePropertyFactory();

    [[nodiscard]] virtual std::type_index propertyType() const = 0;
    [[nodiscard]] virtual bool supportsProperty(const DeviceManifest::Manifest &manifest) const = 0;
    // The manifest must support the property.
    [[nodiscard]] virtual std::unique_ptr<IProfileProperty> createProperty(const DeviceManifest::Manifest &manifest) const = 0;
    // The device's manifest must support the property.
    [[nodiscard]] virtual std::unique_ptr<IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &device) const = 0;
    // Empty for kinds without a resolver.
    [[nodiscard]] virtual std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &device) const = 0;
};

using IProfilePropertyFactoryPtr = std::shared_ptr<IProfilePropertyFactory>;

// The one registry of factories. Filled before the first profile is read
// and read-only afterwards, so pool threads may use it without a lock.
class ProfilePropertyFactoriesProvider : public QObject
{
    Q_OBJECT

public:
    explicit ProfilePropertyFactoriesProvider(QObject *parent = nullptr);
    ~ProfilePropertyFactoriesProvider() override;

    // Files the six kinds' factories; called once. Defined by the
    // properties library, which knows the kinds.
    void registerFactories(const std::shared_ptr<ProfilesManager> &profilesManager,
                           const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager,
                           const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &mediaDockAssets);

    // One factory per property type; a second one for a type is not filed.
    // Public for tests, which fill a provider with stand-ins.
    void registerFactory(const IProfilePropertyFactoryPtr &factory);

    [[nodiscard]] IProfilePropertyFactoryPtr factory(std::type_index type) const;
    // In registration order.
    [[nodiscard]] QList<IProfilePropertyFactoryPtr> factories() const;

private:
    std::unordered_map<std::type_index, IProfilePropertyFactoryPtr> m_factories;
    QList<IProfilePropertyFactoryPtr> m_order;
};

using ProfilePropertyFactoriesProviderPtr = std::shared_ptr<ProfilePropertyFactoriesProvider>;

} // namespace Profiles
