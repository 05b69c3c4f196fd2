#pragma once

// The program's own property kinds for the profile fuzz targets: their
// stored names registered, and the default data of every shipped model, so
// that a subproperty that is read gets its model's data as at start-up.
// Include in one unit of the target.

#include "devices/manifest/ManifestStorage.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/properties/StoredKinds.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/macros/MacrosDataProvider.h"

#include "fuzz/common/QuietMessages.h"

#include <memory>

namespace FuzzSupport {

// Once per process, also where no fuzzer calls LLVMFuzzerInitialize (the
// corpus replay): quiet logging, the models' data, and a reader and writer
// of profiles (reading needs none of the property factories).
inline const Profiles::ProfileIo &profileIo()
{
    static const std::unique_ptr<Profiles::ProfileIo> io = [] {
        installQuietHandler();
        static const DeviceManifest::ManifestStorage manifests(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        Profiles::LightingDataProvider::registerProviders(manifests);
        Profiles::KeyBindingDataProvider::registerProviders(manifests.manifests());
        Profiles::MacrosDataProvider::registerProviders(manifests.manifests());
        // Held weakly by the reader: kept for the whole run.
        static const auto provider = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
        return std::make_unique<Profiles::ProfileIo>(provider, nullptr, nullptr);
    }();
    return *io;
}

} // namespace FuzzSupport
