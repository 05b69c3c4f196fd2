#include "profiles/core/Profile.h"

#include "foundation/Logging.h"
#include "foundation/NameUtils.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfileSerialization.h"

#include <QThread>

#include <unordered_map>
#include <vector>

NV_LOGGING_CATEGORY(lcProfile, "profile")

namespace Profiles {

struct Profile::Impl
{
    std::weak_ptr<ProfilePropertyFactoriesProvider> provider;
    Global::ProfileId id = QUuid::createUuid();
    QString name;
    QUrl linkedAppPath;
    QSet<Global::DeviceSerialNumber> disabledDevices;
    std::unordered_map<std::type_index, std::shared_ptr<IProfileProperty>> properties;
};

Profile::Profile(const ProfilePropertyFactoriesProviderPtr &provider, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().provider = provider;
}

Profile::~Profile() = default;

Global::ProfileId Profile::id() const
{
    return impl().id;
}

QString Profile::name() const
{
    return impl().name;
}

void Profile::setName(const QString &name)
{
    if (impl().name == name)
        return;
    impl().name = name;
    emit nameChanged(name);
    emit changed();
}

QUrl Profile::linkedAppPath() const
{
    return impl().linkedAppPath;
}

void Profile::setLinkedAppPath(const QUrl &path)
{
    if (impl().linkedAppPath == path)
        return;
    impl().linkedAppPath = path;
    emit linkedAppPathChanged(path);
    emit changed();
}

bool Profile::isDeviceDisabled(const Global::DeviceSerialNumber &serial) const
{
    return impl().disabledDevices.contains(serial);
}

QSet<Global::DeviceSerialNumber> Profile::disabledDevices() const
{
    return impl().disabledDevices;
}

void Profile::setDeviceDisabled(const Global::DeviceSerialNumber &serial, bool disabled)
{
    if (impl().disabledDevices.contains(serial) == disabled)
        return;
    if (disabled)
        impl().disabledDevices.insert(serial);
    else
        impl().disabledDevices.remove(serial);
    emit deviceDisabledChanged(serial, disabled);
    emit changed();
}

void Profile::enableAllDevices()
{
    if (impl().disabledDevices.isEmpty())
        return;
    const auto former = std::exchange(impl().disabledDevices, {});
    for (const auto &serial : former)
        emit deviceDisabledChanged(serial, false);
    emit changed();
}

void Profile::reset(const QString &name)
{
    bool anyChanged = false;
    if (impl().name != name) {
        impl().name = name;
        anyChanged = true;
        emit nameChanged(name);
    }
    if (!impl().linkedAppPath.isEmpty()) {
        impl().linkedAppPath = QUrl();
        anyChanged = true;
        emit linkedAppPathChanged(QUrl());
    }
    if (!impl().disabledDevices.isEmpty()) {
        const auto former = std::exchange(impl().disabledDevices, {});
        anyChanged = true;
        for (const auto &serial : former)
            emit deviceDisabledChanged(serial, false);
    }
    // The relays are cut so that the properties' own signals fold into one.
    for (const auto &[type, property] : impl().properties)
        property->disconnect(this);
    for (const auto &[type, property] : impl().properties) {
        connect(property.get(), &IProfileProperty::changed, this, [&anyChanged] { anyChanged = true; }, Qt::DirectConnection);
        property->resetToDefaults();
        property->disconnect(this);
    }
    connectAllRelays();
    if (anyChanged)
        emit changed();
}

std::shared_ptr<IProfileProperty> Profile::property(std::type_index type, const DeviceManifest::Manifest &manifest)
{
    if (const auto found = impl().properties.find(type); found != impl().properties.end())
        return found->second;
    const auto provider = impl().provider.lock();
    NV_ASSERT(provider, "Failed to create property, factories provider is not available.");
    std::shared_ptr<IProfileProperty> created = provider->factory(type)->createProperty(manifest);
    NV_ASSERT(created, "Factory created no property.");
    connectRelay(created.get());
    impl().properties.emplace(type, created);
    return created;
}

std::shared_ptr<IProfileProperty> Profile::property(std::type_index type, const DeviceControllerPtr &device)
{
    return property(type, device->manifest());
}

bool Profile::supportsProperty(std::type_index type, const DeviceManifest::Manifest &manifest) const
{
    const auto provider = impl().provider.lock();
    NV_ASSERT(provider, "Factories provider is not available.");
    return provider->factory(type)->supportsProperty(manifest);
}

bool Profile::supportsProperty(std::type_index type, const DeviceControllerPtr &device) const
{
    return supportsProperty(type, device->manifest());
}

std::shared_ptr<IProfileProperty> Profile::findProperty(std::type_index type) const
{
    const auto found = impl().properties.find(type);
    return found == impl().properties.end() ? nullptr : found->second;
}

QList<std::shared_ptr<IProfileProperty>> Profile::properties() const
{
    QList<std::shared_ptr<IProfileProperty>> result;
    result.reserve(qsizetype(impl().properties.size()));
    for (const auto &[type, property] : impl().properties)
        result.append(property);
    return result;
}

QStringList Profile::externalActions() const
{
    QStringList actions;
    for (const auto &[type, property] : impl().properties)
        actions += property->externalActions();
    return actions;
}

std::shared_ptr<Profile> Profile::clone(bool keepId) const
{
    auto copy = std::make_shared<Profile>(impl().provider.lock());
    copy->impl().name = impl().name;
    copy->impl().linkedAppPath = impl().linkedAppPath;
    copy->impl().disabledDevices = impl().disabledDevices;
    if (keepId)
        copy->impl().id = impl().id;
    for (const auto &[type, property] : impl().properties)
        copy->impl().properties.emplace(type, property->clone());
    copy->connectAllRelays();
    return copy;
}

void Profile::handOverTo(QThread *thread)
{
    for (const auto &[type, property] : impl().properties)
        property->handOverTo(thread);
    moveToThread(thread);
}

void Profile::connectRelay(IProfileProperty *property)
{
    connect(property, &IProfileProperty::changed, this, &Profile::changed);
}

void Profile::connectAllRelays()
{
    for (const auto &[type, property] : impl().properties)
        connectRelay(property.get());
}

template <class Archive>
void Profile::save(Archive &archive, std::uint32_t) const
{
    std::vector<std::shared_ptr<IProfileProperty>> stored;
    stored.reserve(impl().properties.size());
    for (const auto &[type, property] : impl().properties)
        stored.push_back(property);
    archive(cereal::make_nvp("id", impl().id), cereal::make_nvp("name", impl().name),
            cereal::make_nvp("linkedAppPath", impl().linkedAppPath),
            cereal::make_nvp("disabledDevices", impl().disabledDevices),
            cereal::make_nvp("properties", stored));
}

template <class Archive>
void Profile::load(Archive &archive, std::uint32_t)
{
    archive(cereal::make_nvp("id", impl().id), cereal::make_nvp("name", impl().name),
            cereal::make_nvp("linkedAppPath", impl().linkedAppPath),
            cereal::make_nvp("disabledDevices", impl().disabledDevices));
    // A file's name keeps no control character, as a typed one does.
    impl().name = NameUtils::withoutControls(impl().name);
    std::vector<std::shared_ptr<IProfileProperty>> stored;
    archive(cereal::make_nvp("properties", stored));
    for (const auto &property : stored) {
        if (!property)
            throw EmptyPropertyEntry{};
        const IProfileProperty &held = *property;
        // The first entry of a class wins.
        impl().properties.emplace(std::type_index(typeid(held)), property);
    }
    connectAllRelays();
}

template void Profile::save<cereal::JSONOutputArchive>(cereal::JSONOutputArchive &, std::uint32_t) const;
template void Profile::load<cereal::JSONInputArchive>(cereal::JSONInputArchive &, std::uint32_t);

QDebug operator<<(QDebug debug, const ProfilePtr &profile)
{
    const QDebugStateSaver saver(debug);
    if (!profile)
        return debug.nospace() << "Profile(null)";
    debug.nospace().noquote() << "Profile(" << logName(profile->name()) << ", "
                              << profile->id().toString(QUuid::WithoutBraces) << ")";
    return debug;
}

QString logName(const QString &name)
{
    constexpr qsizetype kShown = 64;
    if (name.size() <= kShown)
        return name;
    return NameUtils::cutName(name, kShown) + QStringLiteral("...");
}

} // namespace Profiles
