#pragma once

#include "ui/core/AppStateModel.h"
#include "ui/core/DeviceModel.h"
#include "ui/core/DeviceSubscreensModel.h"
#include "ui/core/DevicesCategorizer.h"
#include "ui/core/DevicesListModel.h"
#include "ui/core/InactiveDeviceSessionModel.h"
#include "ui/core/PatchNotesModel.h"
#include "ui/core/StoredSettings.h"
#include "ui/core/WinRegValidationModel.h"

#include <QtQml/qqml.h>

// The core models by name for QML. Only the categorizer and the stored
// settings are made by QML; the others come from "coreModel". The models stay
// free of QML.
namespace Nv::Core {

struct AppStateModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::AppStateModel)
    QML_NAMED_ELEMENT(AppStateModel)
    QML_UNCREATABLE("")
};

struct DeviceModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::DeviceModel)
    QML_NAMED_ELEMENT(DeviceModel)
    QML_UNCREATABLE("")
};

struct DeviceSubscreensModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::DeviceSubscreensModel)
    QML_NAMED_ELEMENT(DeviceSubscreensModel)
    QML_UNCREATABLE("")
};

struct DevicesCategorizerForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::DevicesCategorizer)
    QML_NAMED_ELEMENT(DevicesCategorizer)
};

struct DevicesListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::DevicesListModel)
    QML_NAMED_ELEMENT(DevicesListModel)
    QML_UNCREATABLE("")
};

struct InactiveDeviceSessionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::InactiveDeviceSessionModel)
    QML_NAMED_ELEMENT(InactiveDeviceSessionModel)
    QML_UNCREATABLE("")
};

namespace PatchNotesContentTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::PatchNotesContentTypeNs)
QML_NAMED_ELEMENT(PatchNotesContentTypeNs)
} // namespace PatchNotesContentTypeForeign

struct PatchNotesModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::PatchNotesModel)
    QML_NAMED_ELEMENT(PatchNotesModel)
    QML_UNCREATABLE("")
};

struct StoredSettingsForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::StoredSettings)
    QML_NAMED_ELEMENT(StoredSettings)
};

struct WinRegValidationModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::WinRegValidationModel)
    QML_NAMED_ELEMENT(WinRegValidationModel)
    QML_UNCREATABLE("")
};

} // namespace Nv::Core
