#pragma once

#include "devices/manifest/FeatureConfigs.h"

#include <QHash>
#include <QVariant>

#include <optional>

namespace DeviceManifest {

// Everything the program knows about one device model: its USB id and one
// record per feature section. Copies share their data.
class Manifest
{
public:
    Manifest() = default;
    explicit Manifest(UsbId id)
        : m_id(id)
    {
    }

    UsbId id() const { return m_id; }

    template <FeatureId Id>
    std::optional<FeatureConfig<Id>> config() const
    {
        const QVariant value = m_configs.value(Id);
        if (!value.isValid())
            return std::nullopt;
        return value.value<FeatureConfig<Id>>();
    }

    // The manifest's own record only.
    bool hasConfig(FeatureId id) const { return m_configs.contains(id); }
    // Also true when an attached model's own record has it.
    bool supportsFeature(FeatureId id) const;
    QString modelName() const;

    // Stores (or replaces) the record of its feature.
    template <FeatureId Id>
    void setConfig(const FeatureConfig<Id> &config)
    {
        m_configs.insert(Id, QVariant::fromValue(config));
    }

private:
    UsbId m_id;
    QHash<FeatureId, QVariant> m_configs;
};

} // namespace DeviceManifest
