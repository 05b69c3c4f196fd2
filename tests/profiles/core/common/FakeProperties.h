#pragma once

// Small stand-ins for the property kinds: they carry the stored names of two
// real kinds and a record of their own, so the profile machinery can be
// exercised whole before the real properties exist.

#include "profiles/core/AssetMigration.h"
#include "profiles/core/PropertyBase.h"
#include "profiles/core/Serialization.h"

#include <QUrl>

namespace ProfileFakes {

class FakeSubproperty : public Profiles::IProfileSubproperty
{
    Q_OBJECT

public:
    int level = 0;
    QUrl source;

    void setLevel(int value)
    {
        if (level == value)
            return;
        level = value;
        emit changed();
    }

    void resetToDefaults() override
    {
        const bool any = level != 0 || !source.isEmpty();
        level = 0;
        source.clear();
        if (any)
            emit changed();
    }

    std::shared_ptr<Profiles::IProfileSubproperty> clone() const override;

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t)
    {
        archive(cereal::make_nvp("level", level), cereal::make_nvp("source", source));
    }
};

class LightingSub : public FakeSubproperty
{
    Q_OBJECT
public:
    std::shared_ptr<Profiles::IProfileSubproperty> clone() const override;
};

class DpiSub : public FakeSubproperty
{
    Q_OBJECT
public:
    std::shared_ptr<Profiles::IProfileSubproperty> clone() const override;
};

// At version 1001; older records have their image reference migrated.
class DockSub : public FakeSubproperty
{
    Q_OBJECT
public:
    std::shared_ptr<Profiles::IProfileSubproperty> clone() const override;

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t version)
    {
        FakeSubproperty::serialize(archive, version);
        if constexpr (Archive::is_loading::value) {
            if (version < 1001)
                Profiles::migrateAssetUrl(source);
        }
    }
};

// Stored as "LightingsProperty".
class LightingProperty : public Profiles::PropertyBase<LightingProperty, LightingSub>
{
    Q_OBJECT
};

// Stored as "MouseDpiProperty".
class DpiProperty : public Profiles::PropertyBase<DpiProperty, DpiSub>
{
    Q_OBJECT
};

// Stored as "MediaDockProperty"; its "source" values are image references.
class DockProperty : public Profiles::PropertyBase<DockProperty, DockSub>
{
    Q_OBJECT
};

template <class T>
class Factory : public Profiles::IProfilePropertyFactory
{
public:
    std::type_index propertyType() const override { return typeid(T); }
    bool supportsProperty(const DeviceManifest::Manifest &manifest) const override
    {
        return manifest.modelName() != QStringLiteral("Unsupported");
    }
    std::unique_ptr<Profiles::IProfileProperty> createProperty(const DeviceManifest::Manifest &) const override
    {
        ++created;
        return std::make_unique<T>();
    }
    std::unique_ptr<Profiles::IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &) const override
    {
        return {};
    }
    std::unique_ptr<Profiles::IProfilePropertyResolver> createResolver(const DeviceControllerPtr &) const override
    {
        return {};
    }
    mutable int created = 0;
};

// A provider with the three fake kinds.
Profiles::ProfilePropertyFactoriesProviderPtr makeProvider();

// A manifest of the model `modelName`.
DeviceManifest::Manifest manifest(const QString &modelName = QStringLiteral("Kestrel"));

} // namespace ProfileFakes
