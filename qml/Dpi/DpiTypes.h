#pragma once

#include "ui/dpi/DpiModel.h"

#include <QtQml/qqml.h>

// The DPI model by name for QML; the core model makes it.
namespace Nv::Dpi {

struct DpiModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Dpi::DpiModel)
    QML_NAMED_ELEMENT(DpiModel)
    QML_UNCREATABLE("")
};

} // namespace Nv::Dpi
