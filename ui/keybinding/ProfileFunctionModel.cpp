#include "ui/keybinding/ProfileFunctionModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/names/AssetsProvider.h"
#include "keys/names/NamesProvider.h"
#include "ui/profiles/ProfilesListModel.h"
#include "ui/keybinding/ActionGrid.h"
#include "ui/qmlutils/ComboBoxModel.h"

NV_STATIC_LOGGING_CATEGORY(lcProfileFunc, "ui.key_binding.profile_func_model")

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;
using ::Profiles::KeyBindings::AssetsProvider;
using ::Profiles::KeyBindings::NamesProvider;

namespace {

const QList<ProfileAction> &availableActions()
{
    static const QList<ProfileAction> actions{ProfileAction::SelectNext, ProfileAction::SelectPrevious,
                                              ProfileAction::SelectSpecific};
    return actions;
}

} // namespace

struct ProfileFunctionModel::Impl
{
    std::weak_ptr<Ui::Profiles::ProfilesListModel> profiles;
    ComboBoxModel actionsModel;
    ProfileAction action = ProfileAction::None;
    QUuid profileId;
    int profileIndex = -1;
    bool profilesVisible = false;
};

ProfileFunctionModel::ProfileFunctionModel(const std::shared_ptr<Ui::Profiles::ProfilesListModel> &profiles,
                                           QObject *parent)
    : AbstractFunctionModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(profiles, QString());
    impl().profiles = profiles;
    fillActionsModel();
    const auto *list = profiles.get();
    connect(list, &QAbstractItemModel::rowsInserted, this, &ProfileFunctionModel::updateProfileIndex);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &ProfileFunctionModel::updateProfileIndex);
    connect(list, &QAbstractItemModel::rowsMoved, this, &ProfileFunctionModel::updateProfileIndex);
    connect(list, &QAbstractItemModel::modelReset, this, &ProfileFunctionModel::updateProfileIndex);
}

ProfileFunctionModel::~ProfileFunctionModel() = default;

QAbstractListModel *ProfileFunctionModel::actionsModel() const
{
    return &m_impl->actionsModel;
}

QAbstractListModel *ProfileFunctionModel::profilesModel() const
{
    const auto list = impl().profiles.lock();
    NV_ASSERT(list, QString());
    return list.get();
}

QUuid ProfileFunctionModel::profileId() const
{
    return impl().profileId;
}

void ProfileFunctionModel::setProfileId(const QUuid &id)
{
    if (applyProfileId(id))
        emit changed();
}

int ProfileFunctionModel::profileIndex() const
{
    return impl().profileIndex;
}

bool ProfileFunctionModel::profilesVisible() const
{
    return impl().profilesVisible;
}

void ProfileFunctionModel::retranslate()
{
    fillActionsModel();
}

QUrl ProfileFunctionModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/KeyBinding/qml/functions/ProfileFunctionView.qml"));
}

AbstractFunctionModel::Function ProfileFunctionModel::function() const
{
    return BindingFunction::Profile;
}

Binding ProfileFunctionModel::binding() const
{
    return {ProfileBinding{impl().action, impl().profileId}};
}

void ProfileFunctionModel::setBinding(const Binding &binding)
{
    const auto *maybeProps = std::get_if<ProfileBinding>(&binding.impl);
    NV_ASSERT(maybeProps, QString());
    if (maybeProps->action != impl().action) {
        impl().action = maybeProps->action;
        impl().actionsModel.setCurrentValue(int(impl().action));
    }
    applyProfileId(maybeProps->specificId);
    updateProfilesVisible();
}

void ProfileFunctionModel::onActionIndexChanged(int index)
{
    if (index < 0)
        return;
    const auto action = ProfileAction(impl().actionsModel.currentValue());
    if (action == impl().action)
        return;
    impl().action = action;
    applyProfileId({});
    updateProfilesVisible();
    // A chosen profile waits for its choice.
    if (action != ProfileAction::SelectSpecific)
        emit changed();
}

void ProfileFunctionModel::updateProfileIndex()
{
    const auto list = impl().profiles.lock();
    NV_ASSERT(list, QString());
    const int row = impl().profileId.isNull() ? -1 : list->profileIndex(impl().profileId);
    if (row == impl().profileIndex)
        return;
    impl().profileIndex = row;
    emit profileIndexChanged();
}

void ProfileFunctionModel::fillActionsModel()
{
    Impl &d = impl();
    QList<ComboBoxModel::Data> entries;
    for (const ProfileAction action : availableActions())
        entries.append({int32_t(action), NamesProvider::profileActionName(action), std::nullopt,
                        AssetsProvider::profileActionIcon(action), false});
    refillGrid(d.actionsModel, entries, int(d.action), this, &ProfileFunctionModel::onActionIndexChanged);
}

bool ProfileFunctionModel::applyProfileId(const QUuid &id)
{
    if (id == impl().profileId)
        return false;
    impl().profileId = id;
    emit profileIdChanged();
    updateProfileIndex();
    return true;
}

void ProfileFunctionModel::updateProfilesVisible()
{
    const bool visible = impl().action == ProfileAction::SelectSpecific;
    if (visible == impl().profilesVisible)
        return;
    impl().profilesVisible = visible;
    emit profilesVisibleChanged();
}

} // namespace Ui::KeyBinding
