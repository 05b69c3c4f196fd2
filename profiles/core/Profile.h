#pragma once

#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/DeviceId.h"
#include "profiles/core/IProfileProperty.h"
#include "profiles/core/ProfileId.h"

#include <QDebug>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <typeindex>

class QThread;

namespace Profiles {

// One user profile: its identity, name, linked application, the devices it
// leaves alone and one property per kind of setting.
class Profile : public QObject
{
    Q_OBJECT

public:
    explicit Profile(const ProfilePropertyFactoriesProviderPtr &provider, QObject *parent = nullptr);
    ~Profile() override;

    [[nodiscard]] Global::ProfileId id() const;

    [[nodiscard]] QString name() const;
    void setName(const QString &name);

    [[nodiscard]] QUrl linkedAppPath() const;
    void setLinkedAppPath(const QUrl &path);

    [[nodiscard]] bool isDeviceDisabled(const Global::DeviceSerialNumber &serial) const;
    [[nodiscard]] QSet<Global::DeviceSerialNumber> disabledDevices() const;
    void setDeviceDisabled(const Global::DeviceSerialNumber &serial, bool disabled);
    void enableAllDevices();

    // Back to the defaults under `name`; the id and property objects stay.
    void reset(const QString &name);

    // Get-or-create; the manifest matters only for creating.
    std::shared_ptr<IProfileProperty> property(std::type_index type, const DeviceManifest::Manifest &manifest);
    std::shared_ptr<IProfileProperty> property(std::type_index type, const DeviceControllerPtr &device);
    [[nodiscard]] bool supportsProperty(std::type_index type, const DeviceManifest::Manifest &manifest) const;
    [[nodiscard]] bool supportsProperty(std::type_index type, const DeviceControllerPtr &device) const;

    template <class T>
    std::shared_ptr<T> property(const DeviceManifest::Manifest &manifest)
    {
        return std::dynamic_pointer_cast<T>(property(std::type_index(typeid(T)), manifest));
    }
    template <class T>
    std::shared_ptr<T> property(const DeviceControllerPtr &device)
    {
        return std::dynamic_pointer_cast<T>(property(std::type_index(typeid(T)), device));
    }
    template <class T>
    std::shared_ptr<typename T::Subproperty> subproperty(const DeviceManifest::Manifest &manifest)
    {
        const auto typed = property<T>(manifest);
        if (!typed)
            return {};
        return std::dynamic_pointer_cast<typename T::Subproperty>(typed->subproperty(subpropertyKey(manifest)));
    }
    template <class T>
    std::shared_ptr<typename T::Subproperty> subproperty(const DeviceControllerPtr &device)
    {
        return subproperty<T>(device->manifest());
    }
    template <class T>
    [[nodiscard]] bool supportsProperty(const DeviceManifest::Manifest &manifest) const
    {
        return supportsProperty(std::type_index(typeid(T)), manifest);
    }

    // A held property, or null; never creates one.
    [[nodiscard]] std::shared_ptr<IProfileProperty> findProperty(std::type_index type) const;
    [[nodiscard]] QList<std::shared_ptr<IProfileProperty>> properties() const;

    // What the properties would open or run (see IProfileProperty).
    [[nodiscard]] QStringList externalActions() const;

    // An independent copy; with keepId it has this profile's id.
    [[nodiscard]] std::shared_ptr<Profile> clone(bool keepId) const;

    // Moves the profile with its properties and subproperties to `thread`;
    // call on the profile's own thread.
    void handOverTo(QThread *thread);

    template <class Archive>
    void save(Archive &archive, std::uint32_t version) const;
    template <class Archive>
    void load(Archive &archive, std::uint32_t version);

signals:
    void changed();
    void nameChanged(const QString &name);
    void linkedAppPathChanged(const QUrl &path);
    void deviceDisabledChanged(const Global::DeviceSerialNumber &serial, bool disabled);

private:
    void connectRelay(IProfileProperty *property);
    void connectAllRelays();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using ProfilePtr = std::shared_ptr<Profile>;

// "Profile(<name>, <id without braces>)", or "Profile(null)"; the name cut
// as logName cuts it.
QDebug operator<<(QDebug debug, const ProfilePtr &profile);

// A profile name as log lines show it: a name read from a file can be of
// any length, so a long one is cut to its first 64 characters and "...".
[[nodiscard]] QString logName(const QString &name);

} // namespace Profiles
