#include "ui/macros/MacroListModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/assignments/MacroAssignmentsController.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosSubproperty.h"

NV_STATIC_LOGGING_CATEGORY(lcMacroList, "ui.macro.macros_model")

namespace Ui::Macros {

using ::Profiles::MacrosSubproperty;
using ::Profiles::Macros::MacroId;

struct MacroListModel::Impl
{
    std::weak_ptr<::Profiles::MacroAssignmentsController> assignments;
    std::weak_ptr<::Profiles::ActiveProfileController> controller;
    std::weak_ptr<MacrosSubproperty> subproperty;
    QUuid selectedMacroId;
    int macrosCount = 0;
    int maxMacrosCount = 0;
};

namespace {

// The subproperty's limit for names.
constexpr int MaxMacroNameLength = 25;

} // namespace

MacroListModel::MacroListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

MacroListModel::~MacroListModel() = default;

int MacroListModel::rowCount(const QModelIndex &parent) const
{
    const auto sub = impl().subproperty.lock();
    return sub && !parent.isValid() ? sub->macrosCount() : 0;
}

QVariant MacroListModel::data(const QModelIndex &index, int role) const
{
    const auto sub = impl().subproperty.lock();
    if (!sub || !index.isValid() || index.parent().isValid() || index.row() >= sub->macrosCount())
        return {};
    const MacroId id = sub->macroId(index.row());
    const auto assignments = impl().assignments.lock();
    const bool assigned = assignments && assignments->isAssigned(id);
    const bool valid = sub->isMacroValid(id);
    const bool empty = sub->macroEvents(id).isEmpty();
    switch (role) {
    case MacroIdRole:
        return id;
    case MacroNameRole:
        return sub->macroName(id);
    case IsAssignedRole:
        return assigned;
    case IsEmptyRole:
        return empty;
    case IsInvalidRole:
        return !valid;
    case IsAlertedRole:
        return !valid || (assigned && empty);
    case AlertMessageRole:
        if (!valid)
            return tr("Macro contains invalid events.");
        if (assigned && empty)
            return tr("Assigned macro is empty.");
        return QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> MacroListModel::roleNames() const
{
    return {{MacroIdRole, "macroId"},         {MacroNameRole, "macroName"}, {IsAssignedRole, "isAssigned"},
            {IsEmptyRole, "isEmpty"},         {IsInvalidRole, "isInvalid"}, {IsAlertedRole, "isAlerted"},
            {AlertMessageRole, "alertMessage"}};
}

void MacroListModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    if (impl().controller.lock() == controller)
        return;
    if (const auto old = impl().controller.lock())
        old->disconnect(this);
    impl().controller = controller;
    if (controller)
        connect(controller.get(), &::Profiles::ActiveProfileController::changed, this, &MacroListModel::onProfileChanged);
    setSubproperty(controller ? controller->subproperty<::Profiles::MacrosProperty>() : nullptr);
}

std::shared_ptr<::Profiles::ActiveProfileController> MacroListModel::profileController() const
{
    return impl().controller.lock();
}

void MacroListModel::onProfileChanged()
{
    const auto controller = impl().controller.lock();
    setSubproperty(controller ? controller->subproperty<::Profiles::MacrosProperty>() : nullptr);
}

void MacroListModel::setMacroAssignmentsController(
        const std::shared_ptr<::Profiles::MacroAssignmentsController> &controller)
{
    if (impl().assignments.lock() == controller)
        return;
    if (const auto old = impl().assignments.lock())
        old->disconnect(this);
    impl().assignments = controller;
    if (controller) {
        connect(controller.get(), &::Profiles::MacroAssignmentsController::macroAssignmentsChanged, this,
                [this](const MacroId &id) {
                    const int row = macroIndex(id);
                    if (row >= 0)
                        announceAlerts(row, row);
                });
    }
    if (rowCount() > 0)
        announceAlerts(0, rowCount() - 1);
}

std::shared_ptr<::Profiles::MacroAssignmentsController> MacroListModel::macroAssignmentsController() const
{
    return impl().assignments.lock();
}

QUuid MacroListModel::selectedMacroId() const
{
    return impl().selectedMacroId;
}

void MacroListModel::setSelectedMacroId(const QUuid &id)
{
    if (impl().selectedMacroId == id)
        return;
    impl().selectedMacroId = id;
    emit selectedMacroIdChanged(id);
}

int MacroListModel::macroIndex(const QUuid &id) const
{
    const auto sub = impl().subproperty.lock();
    if (!sub || id.isNull() || !sub->containsMacro(id))
        return -1;
    return sub->macroIndex(id);
}

void MacroListModel::setSubproperty(const std::shared_ptr<MacrosSubproperty> &subproperty)
{
    const auto held = impl().subproperty.lock();
    if (held == subproperty)
        return;
    beginResetModel();
    if (held)
        held->disconnect(this);
    impl().subproperty = subproperty;
    if (const MacrosSubproperty *sub = subproperty.get()) {
        connect(sub, &MacrosSubproperty::macrosAboutToReset, this, [this] { beginResetModel(); });
        connect(sub, &MacrosSubproperty::macrosReset, this, [this] {
            endResetModel();
            selectFirst();
            refreshCount();
        });
        connect(sub, &MacrosSubproperty::macroAboutToInsert, this,
                [this](const MacroId &, int index) { beginInsertRows({}, index, index); });
        connect(sub, &MacrosSubproperty::macroInserted, this, [this](const MacroId &id, int) {
            endInsertRows();
            setSelectedMacroId(id);
            refreshCount();
        });
        connect(sub, &MacrosSubproperty::macroAboutToRemove, this, [this](const MacroId &id, int index) {
            beginRemoveRows({}, index, index);
            if (id != impl().selectedMacroId)
                return;
            const auto sub = impl().subproperty.lock();
            if (!sub || sub->macrosCount() <= 1)
                setSelectedMacroId({});
            else
                setSelectedMacroId(sub->macroId(index > 0 ? index - 1 : 1));
        });
        connect(sub, &MacrosSubproperty::macroRemoved, this, [this] {
            endRemoveRows();
            refreshCount();
        });
        connect(sub, &MacrosSubproperty::macroAboutToMove, this,
                [this](const MacroId &, int from, int to) { beginMoveRows({}, from, from, {}, to); });
        connect(sub, &MacrosSubproperty::macroMoved, this, [this] { endMoveRows(); });
        connect(sub, &MacrosSubproperty::macroNameChanged, this, [this](const MacroId &id) {
            const int row = macroIndex(id);
            if (row >= 0)
                emit dataChanged(index(row), index(row), {MacroNameRole});
        });
        connect(sub, &MacrosSubproperty::macroEventsChanged, this, [this](const MacroId &id) {
            const int row = macroIndex(id);
            if (row >= 0)
                emit dataChanged(index(row), index(row), {IsEmptyRole, IsInvalidRole, IsAlertedRole, AlertMessageRole});
        });
    }
    endResetModel();
    selectFirst();
    refreshCount();
    const int max = subproperty ? subproperty->maxMacrosCount() : 0;
    if (max != impl().maxMacrosCount) {
        impl().maxMacrosCount = max;
        emit maxMacrosCountChanged();
    }
}

void MacroListModel::refreshCount()
{
    const int count = rowCount();
    if (count == impl().macrosCount)
        return;
    impl().macrosCount = count;
    emit macrosCountChanged();
}

int MacroListModel::macrosCount() const
{
    return impl().macrosCount;
}

int MacroListModel::maxMacrosCount() const
{
    return impl().maxMacrosCount;
}

int MacroListModel::maxMacroNameLength()
{
    return MaxMacroNameLength;
}

std::shared_ptr<MacrosSubproperty> MacroListModel::editedSubproperty(const char *action) const
{
    auto sub = impl().subproperty.lock();
    if (!sub)
        qCWarning(lcMacroList) << "No macros to" << action;
    return sub;
}

void MacroListModel::createMacro()
{
    if (const auto sub = editedSubproperty("create"))
        sub->createMacro();
}

void MacroListModel::duplicateMacro(const QUuid &id)
{
    const auto sub = editedSubproperty("duplicate");
    if (!sub)
        return;
    if (!sub->containsMacro(id)) {
        qCWarning(lcMacroList) << "Cannot duplicate, unknown macro" << id;
        return;
    }
    sub->duplicateMacro(id);
}

void MacroListModel::removeMacro(const QUuid &id)
{
    const auto sub = editedSubproperty("remove");
    if (!sub)
        return;
    if (!sub->containsMacro(id)) {
        qCWarning(lcMacroList) << "Cannot remove, unknown macro" << id;
        return;
    }
    sub->removeMacro(id);
}

void MacroListModel::renameMacro(const QUuid &id, const QString &name)
{
    const auto sub = editedSubproperty("rename");
    if (!sub)
        return;
    if (!sub->containsMacro(id)) {
        qCWarning(lcMacroList) << "Cannot rename, unknown macro" << id;
        return;
    }
    sub->renameMacro(id, name);
}

void MacroListModel::moveMacro(int from, int to)
{
    const auto sub = editedSubproperty("move");
    if (!sub)
        return;
    const int count = sub->macrosCount();
    if (from < 0 || from >= count || to < 0 || to > count) {
        qCWarning(lcMacroList) << "Cannot move macro, invalid rows:" << from << to;
        return;
    }
    // Onto itself or in front of its successor: nothing moves.
    if (to == from || to == from + 1)
        return;
    sub->moveMacro(from, to);
}

void MacroListModel::removeAllMacros()
{
    if (const auto sub = editedSubproperty("remove"))
        sub->removeAllMacros();
}

void MacroListModel::selectFirst()
{
    const auto sub = impl().subproperty.lock();
    setSelectedMacroId(sub && sub->macrosCount() > 0 ? sub->macroId(0) : QUuid());
}

void MacroListModel::announceAlerts(int first, int last)
{
    emit dataChanged(index(first), index(last), {IsAssignedRole, IsAlertedRole, AlertMessageRole});
}

} // namespace Ui::Macros
