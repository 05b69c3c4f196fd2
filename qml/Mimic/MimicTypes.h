#pragma once

#include "ui/mimic/MimicLightingModel.h"
#include "ui/mimic/MimicShapeItem.h"

#include <QAbstractItemModel>
#include <QtQml/qqml.h>

// QML names of the LED preview's model, its delegate kinds and its painted
// shape; the core model owns the one model.
namespace Nv::Mimic {

namespace MimicDelegateForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Mimic::MimicDelegate)
QML_NAMED_ELEMENT(MimicDelegate)
} // namespace MimicDelegateForeign

struct MimicLightingModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Mimic::MimicLightingModel)
    QML_NAMED_ELEMENT(MimicLightingModel)
    QML_UNCREATABLE("")
};

struct MimicShapeItemForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Mimic::MimicShapeItem)
    QML_NAMED_ELEMENT(MimicShapeItem)
};

struct AbstractItemModelForeign
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

} // namespace Nv::Mimic
