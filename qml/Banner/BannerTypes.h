#pragma once

#include "ui/banner/BannerModel.h"

#include <QtQml/qqml.h>

// The QML name of the banner model; the core model hands QML the only
// instance.
namespace Nv::Banner {

struct BannerModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Banner::BannerModel)
    QML_NAMED_ELEMENT(BannerModel)
    QML_UNCREATABLE("")
};

} // namespace Nv::Banner
