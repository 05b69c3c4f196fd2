#include "ui/profiles/ProfilesListModel.h"

#include "devices/abstraction/IDeviceLayout.h"
#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/names/KeyNames.h"
#include "keys/names/NamesProvider.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/ProfilesOrderController.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "ui/profiles/ProfileModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

#include <optional>

NV_STATIC_LOGGING_CATEGORY(lcProfilesList, "ui.profile.list_model")

namespace Ui::Profiles {

using Order = ::Profiles::ProfilesOrderController;

namespace {
constexpr auto productName = "Tavrin";
constexpr auto profileExtension = "tvprofile";
constexpr auto webProfileExtension = "webtvprofile";
// The collection's own limit on a profile name.
constexpr int maxNameLength = 25;

// A URL from a dialog as a file URL, or none where the collection could not
// read or write it. Qt's own file dialog hands a typed name back as a bare
// absolute path.
std::optional<QUrl> localFile(const QUrl &url, const char *operation)
{
    if (url.isLocalFile())
        return url;
    if (url.scheme().isEmpty() && url.host().isEmpty() && QDir::isAbsolutePath(url.path()))
        return QUrl::fromLocalFile(url.path());
    qCWarning(lcProfilesList).noquote() << operation << "refused, not a local file:" << url.toDisplayString();
    return std::nullopt;
}

// What a link binding opens, empty for the others.
QString linkOf(const DeviceProtocol::Bindings::Binding &binding)
{
    using namespace DeviceProtocol::Bindings;
    if (const auto *file = std::get_if<OpenFileBinding>(&binding.impl))
        return file->url;
    if (const auto *folder = std::get_if<OpenFolderBinding>(&binding.impl))
        return folder->url;
    if (const auto *page = std::get_if<OpenBrowserBinding>(&binding.impl))
        return page->url;
    return {};
}
} // namespace

struct ProfilesListModel::Impl
{
    std::weak_ptr<::Profiles::ProfilesManager> manager;
    std::weak_ptr<Order> order;
    std::unique_ptr<ProfileModel> activeProfileModel;
    QPointer<DevicesList> devices;
    int activeProfileIndex = -1;
    bool moveBegun = false;
};

ProfilesListModel::ProfilesListModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager,
                                     const std::shared_ptr<Order> &ordersController, DevicesList *devicesList,
                                     QObject *parent)
    : QAbstractListModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().manager = profilesManager;
    impl().order = ordersController;
    impl().activeProfileModel = std::make_unique<ProfileModel>(profilesManager, devicesList);
    impl().devices = devicesList;
    const auto order = this->order();
    connect(order.get(), &Order::profileAboutToInsert, this, &ProfilesListModel::onProfileAboutToInsert);
    connect(order.get(), &Order::profileInserted, this, &ProfilesListModel::onProfileInserted);
    connect(order.get(), &Order::profileAboutToRemove, this, &ProfilesListModel::onProfileAboutToRemove);
    connect(order.get(), &Order::profileRemoved, this, &ProfilesListModel::onProfileRemoved);
    connect(order.get(), &Order::profileAboutToMove, this, &ProfilesListModel::onProfileAboutToMove);
    connect(order.get(), &Order::profileMoved, this, &ProfilesListModel::onProfileMoved);
    const auto pm = manager();
    connect(pm.get(), &::Profiles::ProfilesManager::activeIdChanged, this, &ProfilesListModel::onActiveProfileIdChanged);
    connect(pm.get(), &::Profiles::ProfilesManager::defaultIdChanged, this,
            &ProfilesListModel::onDefaultProfileIdChanged);
    connect(pm.get(), &::Profiles::ProfilesManager::profileImported, this,
            [this](const QUuid &id, const QStringList &actions) {
                const ::Profiles::ProfilePtr p = manager()->profile(id);
                if (!p || actions.isEmpty())
                    return;
                // Named as the screens name them; nothing the profile would
                // do goes unshown.
                const QStringList named = externalActionTexts(*p);
                emit profileImported(id, p->name(), named.isEmpty() ? actions : named);
            });
    for (const ::Profiles::ProfilePtr &profile : pm->profiles())
        followName(profile->id());
    onActiveProfileIdChanged(pm->activeProfileId());
}

ProfilesListModel::~ProfilesListModel() = default;

QStringList ProfilesListModel::externalActionTexts(const ::Profiles::Profile &profile) const
{
    using DeviceProtocol::Bindings::BindingLayer;
    const auto bindings = std::dynamic_pointer_cast<::Profiles::KeyBindingsProperty>(
        profile.findProperty(std::type_index(typeid(::Profiles::KeyBindingsProperty))));
    if (!bindings)
        return {};
    QStringList texts;
    for (const auto &external : bindings->externalBindings()) {
        const auto layout = visualLayoutOf(external.model);
        QString action = ::Profiles::KeyBindings::NamesProvider::bindingName(external.binding, layout);
        if (const QString link = linkOf(external.binding); !link.isEmpty())
            action += QStringLiteral(" \"%1\"").arg(link);
        // The key-binding screen's tab of the layer.
        const QString layer = external.layer == BindingLayer::Fn1
            ? QCoreApplication::translate("Ui::KeyBinding::KeyBindingModel", "Fn Layer")
            : QCoreApplication::translate("Ui::KeyBinding::KeyBindingModel", "Remap");
        //: What a key binding does, on which key, of which model and key-binding tab.
        texts.append(tr("%1 on %2 (%3, %4)")
                         .arg(action, DeviceKey::layoutDescription(external.key, layout), external.model, layer));
    }
    return texts;
}

DeviceProtocol::DeviceLayout::VisualLayout ProfilesListModel::visualLayoutOf(const QString &model) const
{
    using DeviceProtocol::DeviceLayout::VisualLayout;
    if (!impl().devices)
        return VisualLayout::Unspecified;
    for (const DeviceControllerPtr &device : impl().devices->devices(DevicesList::Initialized)) {
        if (::Profiles::subpropertyKey(device) != model)
            continue;
        if (const VisualLayout layout = DeviceProtocol::visualLayoutOf(device->protocol());
            layout != VisualLayout::Unspecified)
            return layout;
    }
    return VisualLayout::Unspecified;
}

std::shared_ptr<::Profiles::ProfilesManager> ProfilesListModel::manager() const
{
    auto pm = impl().manager.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    return pm;
}

std::shared_ptr<Order> ProfilesListModel::order() const
{
    auto controller = impl().order.lock();
    NV_ASSERT(controller, "Profiles order controller is not available.");
    return controller;
}

int ProfilesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : order()->profilesCount();
}

QVariant ProfilesListModel::data(const QModelIndex &index, int role) const
{
    // Item views and the model tester ask for the invalid index and for the
    // standard roles too: those have no value here.
    const int row = index.row();
    if (!index.isValid() || (role != ProfileNameRole && role != ProfileIdRole))
        return {};
    NV_ASSERT(row >= 0 && row < rowCount(), QStringLiteral("Model index is invalid: %1").arg(row));
    const QUuid id = order()->profileId(row);
    switch (role) {
    case ProfileNameRole: {
        // The order announces a removal after the collection has dropped the
        // profile: its row, read while about to go, has no name left.
        const auto pm = manager();
        if (!pm->hasProfile(id))
            return QString();
        return pm->profile(id)->name();
    }
    case ProfileIdRole:
        return id;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProfilesListModel::roleNames() const
{
    return {{ProfileIdRole, "profileId"}, {ProfileNameRole, "profileName"}};
}

int ProfilesListModel::activeProfileIndex() const { return impl().activeProfileIndex; }
QUuid ProfilesListModel::activeProfileId() const { return manager()->activeProfileId(); }
QUuid ProfilesListModel::defaultProfileId() const { return manager()->defaultProfileId(); }
ProfileModel *ProfilesListModel::activeProfileModel() const { return impl().activeProfileModel.get(); }

QStringList ProfilesListModel::importNameFilters() const
{
    return {tr("%1 Profiles (*.%2 *.%3)").arg(QLatin1String(productName), QLatin1String(profileExtension),
                        QLatin1String(webProfileExtension))};
}

QStringList ProfilesListModel::exportNameFilters() const
{
    return {tr("%1 Profiles (*.%2)").arg(QLatin1String(productName), QLatin1String(profileExtension))};
}

int ProfilesListModel::maxProfileNameLength() const { return maxNameLength; }

int ProfilesListModel::profileIndex(const QUuid &id) const
{
    const auto controller = order();
    if (id.isNull() || !controller->contains(id))
        return -1;
    return controller->profileIndex(id);
}

void ProfilesListModel::createProfile() { manager()->createDefault(); }

void ProfilesListModel::removeProfile(const QUuid &id)
{
    const auto pm = manager();
    // The collection holds its default and the profiles it knows to itself.
    if (!pm->hasProfile(id) || id == pm->defaultProfileId()) {
        qCWarning(lcProfilesList) << "Removing refused, not a removable profile:" << id;
        return;
    }
    pm->remove(id);
}

void ProfilesListModel::activateProfile(const QUuid &id)
{
    const auto pm = manager();
    if (!pm->hasProfile(id)) {
        qCWarning(lcProfilesList) << "Activating refused, unknown profile:" << id;
        return;
    }
    pm->activate(id);
}

void ProfilesListModel::duplicateProfile(const QUuid &id)
{
    const auto pm = manager();
    if (!pm->hasProfile(id)) {
        qCWarning(lcProfilesList) << "Duplicating refused, unknown profile:" << id;
        return;
    }
    pm->duplicate(id);
}

void ProfilesListModel::makeProfileDefault(const QUuid &id)
{
    const auto pm = manager();
    if (!pm->hasProfile(id)) {
        qCWarning(lcProfilesList) << "Making default refused, unknown profile:" << id;
        return;
    }
    pm->setDefault(id);
}

void ProfilesListModel::renameProfile(const QUuid &id, const QString &name)
{
    const auto pm = manager();
    if (!pm->hasProfile(id) || name.trimmed().isEmpty()) {
        qCWarning(lcProfilesList) << "Renaming refused, unknown profile or empty name:" << id;
        return;
    }
    pm->rename(id, name);
}

void ProfilesListModel::moveProfile(int from, int to)
{
    const auto controller = order();
    const int count = controller->profilesCount();
    // A drop onto the row's own place is no movement.
    if (to == from || to == from + 1)
        return;
    if (from < 0 || from >= count || to < 0 || to > count) {
        qCWarning(lcProfilesList) << "Moving refused, rows out of range:" << from << to;
        return;
    }
    controller->move(from, to);
}

void ProfilesListModel::exportProfile(const QUuid &id, const QUrl &filePath)
{
    const auto pm = manager();
    const std::optional<QUrl> file = localFile(filePath, "Exporting");
    if (!file)
        return;
    if (!pm->hasProfile(id)) {
        qCWarning(lcProfilesList) << "Exporting refused, unknown profile:" << id;
        return;
    }
    pm->exportProfile(id, *file);
}

void ProfilesListModel::importProfile(const QUrl &filePath)
{
    const auto pm = manager();
    const std::optional<QUrl> file = localFile(filePath, "Importing");
    if (!file)
        return;
    pm->importProfile(*file);
}

void ProfilesListModel::onProfileAboutToInsert(QUuid, int row)
{
    beginInsertRows({}, row, row);
}

void ProfilesListModel::onProfileInserted(QUuid id, int)
{
    NV_ASSERT(manager()->profile(id), QStringLiteral("Failed to handle inserted profile, profile with id %1 is not available.")
                                          .arg(id.toString()));
    followName(id);
    endInsertRows();
    updateActiveProfileIndex();
}

void ProfilesListModel::onProfileAboutToRemove(QUuid, int row)
{
    beginRemoveRows({}, row, row);
}

void ProfilesListModel::onProfileRemoved(QUuid, int)
{
    endRemoveRows();
    updateActiveProfileIndex();
}

void ProfilesListModel::onProfileAboutToMove(QUuid, int from, int to)
{
    // The order announces a move onto the row's own place too; the item model
    // refuses to begin one.
    impl().moveBegun = beginMoveRows({}, from, from, {}, to);
}

void ProfilesListModel::onProfileMoved(QUuid, int, int)
{
    if (impl().moveBegun)
        endMoveRows();
    impl().moveBegun = false;
    updateActiveProfileIndex();
}

void ProfilesListModel::onActiveProfileIdChanged(QUuid id)
{
    impl().activeProfileModel->setProfileId(id);
    emit activeProfileIdChanged();
    updateActiveProfileIndex();
}

void ProfilesListModel::onDefaultProfileIdChanged(QUuid)
{
    emit defaultProfileIdChanged();
}

void ProfilesListModel::onProfileNameChanged(QUuid id, const QString &)
{
    const int row = profileIndex(id);
    if (row >= 0)
        emit dataChanged(index(row), index(row), {ProfileNameRole});
}

void ProfilesListModel::followName(const QUuid &id)
{
    const ::Profiles::ProfilePtr profile = manager()->profile(id);
    if (!profile)
        return;
    connect(profile.get(), &::Profiles::Profile::nameChanged, this,
            [this, id](const QString &name) { onProfileNameChanged(id, name); });
}

void ProfilesListModel::updateActiveProfileIndex()
{
    const int row = profileIndex(manager()->activeProfileId());
    if (row == impl().activeProfileIndex)
        return;
    impl().activeProfileIndex = row;
    emit activeProfileIndexChanged();
}

} // namespace Ui::Profiles
