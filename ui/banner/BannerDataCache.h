#pragma once

#include "ui/banner/IBannerDataCache.h"

#include <QFuture>

#include <memory>

namespace Ui::Banner {

namespace Json {
struct Index;
}

// The banners of "de", "en" and "fr" from the banner server: each language's
// index and the pictures it lists, kept in the cache folder
// ("<cache>/banner/<language>/"), at start and then every
// "Banner/checkIntervalMinutes". A failed index download falls back to the
// index stored there; a failed run changes nothing. dataChanged() follows a
// run that brings other banners. GUI thread only.
class BannerDataCache : public IBannerDataCache
{
    Q_OBJECT

public:
    // Starts the timer and the first run, whose results come later.
    BannerDataCache();
    ~BannerDataCache() override;

    [[nodiscard]] BannerImageList data(const QString &language) const override;
    [[nodiscard]] BannerImageList fallbackData(const QString &language) const override;

    // The built-in banner of `language`, "en" for an unknown one.
    [[nodiscard]] static BannerImageList builtInData(const QString &language);

private Q_SLOTS:
    // One run over the three languages.
    void sync();

private:
    struct Impl;

    // Every picture of `index` in `cacheDir`, downloaded where missing; the
    // banners of those that could be stored, in the index's order.
    [[nodiscard]] QFuture<BannerImageList> cacheBannerData(const QString &cacheDir, const Json::Index &index);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Banner
