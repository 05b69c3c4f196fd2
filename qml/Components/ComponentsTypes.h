#pragma once

#include "ui/qmlutils/OutsidePressWatcher.h"

#include <QtQml/qqml.h>

// QML names of the native helpers of Nv.Components.
namespace Nv::Components {

struct OutsidePressWatcherForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::OutsidePressWatcher)
    QML_NAMED_ELEMENT(OutsidePressWatcher)
};

} // namespace Nv::Components
