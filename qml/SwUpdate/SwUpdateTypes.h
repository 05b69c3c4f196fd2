#pragma once

#include "ui/swupdate/SwUpdateModel.h"

#include <QtQml/qqml.h>

// The QML name of the software update model; the core model hands QML the
// only instance.
namespace Nv::SwUpdate {

struct SwUpdateModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::SwUpdate::SwUpdateModel)
    QML_NAMED_ELEMENT(SwUpdateModel)
    QML_UNCREATABLE("")
};

} // namespace Nv::SwUpdate
