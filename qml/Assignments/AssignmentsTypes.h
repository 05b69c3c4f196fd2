#pragma once

#include "ui/assignments/SelectionArea.h"
#include "ui/assignments/SelectionModel.h"

#include <QtQml/qqml.h>

// QML names of the selection area and its model. The controller has no QML
// name: QML meets it only in the area's `controller`; it is described to the
// tools anonymously, so that they know its `isEnabled`.
namespace Nv::Assignments {

struct AssignmentControllerForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Assignments::AssignmentController)
    QML_ANONYMOUS
};

struct SelectionAreaForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Assignments::SelectionArea)
    QML_NAMED_ELEMENT(SelectionArea)
};

struct SelectionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Assignments::SelectionModel)
    QML_NAMED_ELEMENT(SelectionModel)
};

} // namespace Nv::Assignments
