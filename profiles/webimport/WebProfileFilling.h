#pragma once

#include "profiles/webimport/WebValues.h"

#include "devices/manifest/Manifest.h"
#include "profiles/core/IProfileProperty.h"

#include <memory>

namespace AssetsStorage {
class MediaDockAssetsStorage;
class NumpadAssetsStorage;
class StagedPictures;
} // namespace AssetsStorage

namespace Profiles {
class Profile;
}

// Applying read document values to a profile under construction, through the
// property kinds' subproperties, and storing its pictures.
namespace WebProfiles::Filling {

struct Storages
{
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> mediaDock;
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> numpad;
    // Where the pictures wait until the import is taken.
    AssetsStorage::StagedPictures *pictures = nullptr;
};

// Which sections the profile can hold for the model. A kind without a
// registered factory counts as unsupported.
[[nodiscard]] ModelSections sectionsOf(const Profiles::ProfilePropertyFactoriesProvider &provider, const QString &key,
                                       const DeviceManifest::Manifest &manifest);

// Throws a JsonParsingError when a value does not fit the model after all,
// and a Profiles::IoError when a picture cannot be staged; what was set
// before stays on the profile.
void fill(Profiles::Profile &profile, const DeviceManifest::Manifest &manifest, const DeviceValues &device,
          const Storages &storages);

} // namespace WebProfiles::Filling
