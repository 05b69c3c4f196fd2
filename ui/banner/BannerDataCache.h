#pragma once

#include "ui/banner/IBannerDataCache.h"

#include <QFuture>
#include <QSet>

#include <memory>

namespace Ui::Banner {

namespace Json {
struct Index;
}

// The banners of "de", "en" and "fr" from the banner server: each language's
// index, kept in "<cache>/banner/<language>/", and the pictures it lists,
// kept once for all languages in "<cache>/banner/pictures/", at start and
// then every "Banner/checkIntervalMinutes". An index names at most 32
// pictures of at most 16 MiB together; a picture that is refused, or that
// cannot be had now, is left out, and the rest go on; the latter is asked
// for again at the next run. A failed index download falls back to the
// index stored there; a run that has no index of a language fails, and a
// failed run changes nothing, on disk neither. dataChanged() follows a run
// that brings other banners; after a run that succeeded the pictures that
// no banner shows are removed. GUI thread only.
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

    // Every picture of `index` in the picture folder, downloaded where
    // missing; the banners of those that could be stored and fit the
    // index's bytes, in the index's order. `used` gets their files;
    // `missed` is set when one was left out that a later run may get.
    [[nodiscard]] QFuture<BannerImageList> cacheBannerData(const QString &cacheDir, const Json::Index &index,
                                                           const std::shared_ptr<QSet<QString>> &used,
                                                           const std::shared_ptr<bool> &missed);
    // After a run that succeeded: removes the picture files that neither
    // the held banners nor a run under way use, and, when that run had
    // every picture it listed, the pictures that earlier versions kept in
    // the language folders.
    void removeUnusedFiles(bool everyPictureHad);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Banner
