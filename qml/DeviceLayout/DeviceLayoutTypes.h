#pragma once

#include "ui/devicelayout/DeviceLayoutModel.h"

#include <QtQml/qqml.h>

// QML names of the device picture's model and its images; the screen models
// own the models.
namespace Nv::DeviceLayout {

struct DeviceLayoutModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::DeviceLayout::DeviceLayoutModel)
    QML_NAMED_ELEMENT(DeviceLayoutModel)
    QML_UNCREATABLE("")
};

struct ModuleImageForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::DeviceLayout::ModuleImage)
    QML_VALUE_TYPE(moduleImage)
};

} // namespace Nv::DeviceLayout
