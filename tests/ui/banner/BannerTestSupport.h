#pragma once

// What the banner tests share: a cache that the test fills by hand, and
// records built in one line.

#include "ui/banner/BannerDataCache.h"

#include <QHash>

namespace BannerTest {

using Ui::Banner::BannerImageData;
using Ui::Banner::BannerImageList;

inline BannerImageData record(const QString &image, qint64 displayTimeMs = 86400000,
                              const QString &link = QStringLiteral("https://x.example/"))
{
    const QUrl source = image.contains(QLatin1Char(':')) ? QUrl(image) : QUrl(QStringLiteral("qrc:/pictures/") + image);
    return BannerImageData {source, QUrl(link), displayTimeMs};
}

// Held and built-in banners as the test sets them (the program's built-in
// ones until then); every set() announces itself, as a finished run does.
class FakeBannerDataCache : public Ui::Banner::IBannerDataCache
{
public:
    BannerImageList data(const QString &language) const override { return m_held.value(language); }
    BannerImageList fallbackData(const QString &language) const override
    {
        if (m_builtIn.contains(language))
            return m_builtIn.value(language);
        return Ui::Banner::BannerDataCache::builtInData(language);
    }

    void set(const QString &language, const BannerImageList &list)
    {
        m_held.insert(language, list);
        emit dataChanged();
    }
    void setBuiltIn(const QString &language, const BannerImageList &list) { m_builtIn.insert(language, list); }
    void useProgramBuiltIn() { m_builtIn.clear(); }

private:
    QHash<QString, BannerImageList> m_held;
    QHash<QString, BannerImageList> m_builtIn;
};

} // namespace BannerTest
