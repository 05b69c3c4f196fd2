#include "ui/profiles/ProfileResolvingModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfileResolvingManager.h"
#include "ui/qmlenums/EnumHelpers.h"

NV_STATIC_LOGGING_CATEGORY(lcResolving, "ui.profile.resolving_model")

namespace Ui::Profiles {

using Manager = ::Profiles::ProfileResolvingManager;

struct ProfileResolvingModel::Impl
{
    std::weak_ptr<Manager> manager;
    QString deviceName;
    DeviceTypeEnum deviceType = DeviceType::None;
    bool hasConflict = false;

    std::shared_ptr<Manager> take() const
    {
        auto m = manager.lock();
        NV_ASSERT(m, "Profile resolving manager is not available.");
        return m;
    }
};

ProfileResolvingModel::ProfileResolvingModel(const std::shared_ptr<Manager> &resolvingManager, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().manager = resolvingManager;
    // A program part without conflict checks has no manager: nothing to show.
    if (!resolvingManager)
        return;
    connect(resolvingManager.get(), &Manager::conflictDiscarded, this, &ProfileResolvingModel::onConflictDiscarded);
    connect(resolvingManager.get(), &Manager::conflictQueued, this, &ProfileResolvingModel::onConflictQueued);
    connect(resolvingManager.get(), &Manager::conflictResolved, this, &ProfileResolvingModel::onConflictResolved);
    refresh();
}

ProfileResolvingModel::~ProfileResolvingModel() = default;

bool ProfileResolvingModel::hasConflict() const { return impl().hasConflict; }
QString ProfileResolvingModel::deviceName() const { return impl().deviceName; }
DeviceTypeEnum ProfileResolvingModel::deviceType() const { return impl().deviceType; }

void ProfileResolvingModel::onConflictDiscarded() { refresh(); }
void ProfileResolvingModel::onConflictQueued() { refresh(); }
void ProfileResolvingModel::onConflictResolved() { refresh(); }

void ProfileResolvingModel::apply(bool rememberChoice)
{
    resolve(int(::Profiles::ResolveAction::Apply), rememberChoice);
}

void ProfileResolvingModel::import(bool rememberChoice)
{
    resolve(int(::Profiles::ResolveAction::Import), rememberChoice);
}

void ProfileResolvingModel::ignore(bool rememberChoice)
{
    resolve(int(::Profiles::ResolveAction::Ignore), rememberChoice);
}

void ProfileResolvingModel::resolve(int action, bool rememberChoice)
{
    const auto m = impl().take();
    // The device may have gone between the popup's show and the click.
    if (!m->hasConflicts()) {
        qCWarning(lcResolving) << "No conflict to resolve, the choice is dropped.";
        return;
    }
    m->resolve(::Profiles::ResolveAction(action), rememberChoice);
}

void ProfileResolvingModel::refresh()
{
    const auto conflict = impl().take()->currentConflict();
    const QString name = conflict ? conflict->deviceName : QString();
    if (name != impl().deviceName) {
        impl().deviceName = name;
        emit deviceNameChanged(name);
    }
    const bool has = conflict.has_value();
    if (has != impl().hasConflict) {
        impl().hasConflict = has;
        emit hasConflictChanged(has);
    }
    const DeviceTypeEnum type = conflict ? toDeviceType(conflict->deviceType) : DeviceType::None;
    if (type != impl().deviceType) {
        impl().deviceType = type;
        emit deviceTypeChanged();
    }
}

} // namespace Ui::Profiles
