#pragma once

#include "devices/manifest/Manifest.h"

#include <QList>
#include <QString>

#include <memory>

namespace Profiles {

// One device model's macro limits, from its manifest. Immutable; every
// macros subproperty of the model shares the registered one.
class MacrosDataProvider
{
public:
    // The manifest must have a macros section.
    explicit MacrosDataProvider(const DeviceManifest::Manifest &manifest);

    [[nodiscard]] int maxMacrosCount() const { return m_maxMacrosCount; }
    [[nodiscard]] int maxEventsCount() const { return m_maxEventsCount; }

    // One provider per model with a macros section of its own, under its
    // model name; a later manifest of the same name replaces an earlier one.
    // Called at start-up, before any profile is read.
    static void registerProviders(const QList<DeviceManifest::Manifest> &manifests);
    // Empty for a model without one.
    [[nodiscard]] static std::shared_ptr<MacrosDataProvider> find(const QString &key);

private:
    int m_maxMacrosCount = 0;
    int m_maxEventsCount = 0;
};

using MacrosDataProviderPtr = std::shared_ptr<MacrosDataProvider>;

} // namespace Profiles
