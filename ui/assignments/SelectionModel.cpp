#include "ui/assignments/SelectionModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "rendering/svg/SvgPainterHelper.h"
#include "ui/assignments/AssignmentController.h"

#include <QHash>
#include <QList>
#include <QPointer>

NV_LOGGING_CATEGORY(lcSelectionModel, "ui.assignments.selection_model")

namespace Ui::Assignments {

namespace {

struct Row
{
    std::shared_ptr<Ui::SvgUtils::SvgPainterHelper> svgHelper;
    bool isSelected = false;
};

QString notFound(DeviceKey::Id id)
{
    QString text;
    QDebug(&text).nospace() << "Led " << id << " not found";
    return text;
}

} // namespace

struct SelectionModel::Impl
{
    QRect boundingRect = QRect(0, 0, 0, 0);
    QList<DeviceKey::Id> keysOrder;
    QHash<DeviceKey::Id, Row> keysData;
    QPointer<AssignmentController> controller;
};

SelectionModel::SelectionModel()
    : QAbstractListModel(nullptr)
    , m_impl(std::make_unique<Impl>())
{
}

SelectionModel::~SelectionModel() = default;

void SelectionModel::setController(AssignmentController *controller)
{
    if (impl().controller)
        impl().controller->disconnect(this);
    impl().controller = controller;
    if (controller) {
        connect(controller, &AssignmentController::selectableItemsChanged, this, &SelectionModel::resetModel);
        connect(controller, &AssignmentController::selectionChanged, this, &SelectionModel::updateSelection);
    }
    resetModel();
}

QRect SelectionModel::boundingRect() const
{
    return impl().boundingRect;
}

int SelectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(impl().keysOrder.size());
}

QVariant SelectionModel::data(const QModelIndex &index, int role) const
{
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), QString());
    NV_ASSERT(impl().keysData.size() == impl().keysOrder.size(), QString());
    const DeviceKey::Id id = impl().keysOrder.at(index.row());
    const auto found = impl().keysData.constFind(id);
    NV_ASSERT(found != impl().keysData.end(), notFound(id));
    switch (role) {
    case SvgHelperRole:
        return QVariant::fromValue(found->svgHelper.get());
    case IsSelectedRole:
        return found->isSelected;
    case IsLedRole:
        return DeviceKey::isLed(id);
    }
    return {};
}

QHash<int, QByteArray> SelectionModel::roleNames() const
{
    return {{SvgHelperRole, "svgHelper"}, {IsSelectedRole, "isSelected"}, {IsLedRole, "isLed"}};
}

void SelectionModel::resetModel()
{
    beginResetModel();
    impl().keysData.clear();
    impl().keysOrder.clear();
    if (impl().controller) {
        for (const SelectableItemPtr &item : impl().controller->selectableItems()) {
            impl().keysOrder.append(item->id());
            impl().keysData.insert(item->id(), Row{std::make_shared<Ui::SvgUtils::SvgPainterHelper>(item->shape()), false});
        }
    }
    endResetModel();

    const QRect bounds = impl().controller ? impl().controller->boundingRect() : QRect(0, 0, 0, 0);
    if (bounds != impl().boundingRect) {
        impl().boundingRect = bounds;
        emit boundingRectChanged();
    }
    if (impl().controller)
        updateSelection();
}

void SelectionModel::updateSelection()
{
    const KeyIdSet selection = impl().controller->selection();
    for (auto it = impl().keysData.begin(); it != impl().keysData.end(); ++it)
        it->isSelected = selection.contains(it.key());
    if (!impl().keysOrder.isEmpty())
        emit dataChanged(index(0), index(int(impl().keysOrder.size()) - 1), {IsSelectedRole});
}

} // namespace Ui::Assignments
