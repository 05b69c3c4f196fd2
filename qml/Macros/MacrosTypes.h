#pragma once

#include "ui/macros/MacroEnums.h"
#include "ui/macros/MacroEventsListModel.h"
#include "ui/macros/MacroListModel.h"
#include "ui/macros/MacroRecordingModel.h"

#include <QAbstractItemModel>
#include <QSortFilterProxyModel>
#include <QtQml/qqml.h>

// The macro models by name for QML, which uses but never makes them: they
// come from "coreModel". The models stay free of QML.
namespace Nv::Macros {

struct MacroEventsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Macros::MacroEventsListModel)
    QML_NAMED_ELEMENT(MacroEventsListModel)
    QML_UNCREATABLE("")
};

struct MacroListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Macros::MacroListModel)
    QML_NAMED_ELEMENT(MacroListModel)
    QML_UNCREATABLE("")
};

struct MacroRecordingModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Macros::MacroRecordingModel)
    QML_NAMED_ELEMENT(MacroRecordingModel)
    QML_UNCREATABLE("")
};

// The common base of the list models and of the filtered events.
struct AbstractItemModelForeign
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct SortFilterProxyModelForeign
{
    Q_GADGET
    QML_FOREIGN(QSortFilterProxyModel)
    QML_ANONYMOUS
};

namespace DelayModeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Macros::DelayMode)
QML_NAMED_ELEMENT(DelayMode)
} // namespace DelayModeForeign

namespace MacrosDevicesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Macros::MacrosDevices)
QML_NAMED_ELEMENT(MacrosDevices)
} // namespace MacrosDevicesForeign

namespace PlaybackModeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Ui::Macros::PlaybackMode)
QML_NAMED_ELEMENT(PlaybackMode)
} // namespace PlaybackModeForeign

} // namespace Nv::Macros
