#pragma once

#include "ui/banner/BannerImageData.h"

#include <QObject>
#include <QString>

namespace Ui::Banner {

// Where the banner model takes its banners from: the held banners of a
// language, the built-in ones, and word when the held ones change.
class IBannerDataCache : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IBannerDataCache() override;

    // The held banners of `language`; empty when there are none.
    [[nodiscard]] virtual BannerImageList data(const QString &language) const = 0;
    // The built-in banners of `language` ("en" for an unknown one); never empty.
    [[nodiscard]] virtual BannerImageList fallbackData(const QString &language) const = 0;

signals:
    void dataChanged();
};

} // namespace Ui::Banner
