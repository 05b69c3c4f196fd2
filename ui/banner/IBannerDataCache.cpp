#include "ui/banner/IBannerDataCache.h"

namespace Ui::Banner {

IBannerDataCache::~IBannerDataCache() = default;

} // namespace Ui::Banner
