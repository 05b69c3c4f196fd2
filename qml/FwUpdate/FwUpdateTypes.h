#pragma once

#include "ui/fwupdate/FwUpdateModel.h"
#include "ui/fwupdate/FwUpdatePopupModel.h"
#include "ui/fwupdate/FwVersionsModel.h"

#include <QtQml/qqml.h>

// The QML names of the firmware update models; the core model hands QML
// the only instances, so none can be made in QML.
namespace Nv::FwUpdate {

struct FwUpdateModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::FwUpdate::FwUpdateModel)
    QML_NAMED_ELEMENT(FwUpdateModel)
    QML_UNCREATABLE("")
};

struct FwUpdatePopupModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::FwUpdate::FwUpdatePopupModel)
    QML_NAMED_ELEMENT(FwUpdatePopupModel)
    QML_UNCREATABLE("")
};

struct FwVersionsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::FwUpdate::FwVersionsModel)
    QML_NAMED_ELEMENT(FwVersionsModel)
    QML_UNCREATABLE("")
};

} // namespace Nv::FwUpdate
