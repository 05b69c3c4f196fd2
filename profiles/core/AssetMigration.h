#pragma once

#include <QUrl>

namespace Profiles {

// Points an image reference of an old media-dock or numpad record at the
// asset file under the name the asset stores now give it.
void migrateAssetUrl(QUrl &url);

} // namespace Profiles
