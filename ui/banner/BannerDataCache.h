#pragma once

#include "ui/banner/IBannerDataCache.h"

#include <QFuture>

#include <memory>
#include <type_traits>

namespace CommonUtils {
class OwnFolder;
}

namespace Ui::Banner {

namespace Json {
struct Index;
}

// The banners of "de", "en" and "fr" from the banner server: each language's
// index, kept in "<cache>/banner/<language>/", and the pictures it lists,
// kept once for all languages in "<cache>/banner/pictures/", at start and
// then every "Banner/checkIntervalMinutes". An index names at most 32
// pictures of at most 16 MiB together; a picture that is refused, or that
// cannot be had now or whose stored file cannot be shown, is left out, and
// the rest go on; the latter is asked for again at the next run. A failed
// index download falls back to the index stored there; a language of which
// neither is to be had keeps what is held of it, and the others go on.
// dataChanged() follows a run that brings other banners; after a run that
// had every index the pictures that no banner shows are removed. GUI
// thread only.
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
    struct Run;

    // The index of `language` and its pictures, into `run`; fails where no
    // index of it is to be had.
    [[nodiscard]] QFuture<std::true_type> syncLanguage(const QString &language, const std::shared_ptr<Run> &run);
    // Every picture of `index` in the picture folder `pictures`, downloaded
    // where missing or where the stored one cannot be shown; the banners of
    // those that could be stored and fit the index's bytes, in the index's
    // order. `folder` is the language's, where earlier versions kept them.
    // `run` gets their files; `missed` is set when one was left out that a
    // later run may get.
    [[nodiscard]] QFuture<BannerImageList> cacheBannerData(const std::shared_ptr<const CommonUtils::OwnFolder> &folder,
                                                           const std::shared_ptr<const CommonUtils::OwnFolder> &pictures,
                                                           const Json::Index &index, const std::shared_ptr<Run> &run,
                                                           const std::shared_ptr<bool> &missed);
    // After a run: what it found takes the place of what is held.
    void finish(const Run &run);
    // After a run that had every index: removes the picture files that
    // neither the held banners nor a run under way use, and, when that run
    // had every picture it listed, the pictures that earlier versions kept
    // in the language folders; each folder judged again first, and nothing
    // removed from one that is not the user's own now.
    void removeUnusedFiles(bool everyPictureHad);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Banner
