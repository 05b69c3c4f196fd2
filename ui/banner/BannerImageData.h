#pragma once

#include <QList>
#include <QUrl>
#include <QtGlobal>

namespace Ui::Banner {

// One banner as it is shown: the picture, the link a click opens (empty for
// none) and how long it stays on screen.
struct BannerImageData
{
    QUrl imageSource; // a cached file, or a built-in resource
    QUrl targetUrl;
    qint64 displayTimeMs = 0;

    friend bool operator==(const BannerImageData &, const BannerImageData &) = default;
};

using BannerImageList = QList<BannerImageData>;

} // namespace Ui::Banner
