#pragma once

#include "devices/types/DeviceLayout.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <memory>

class DevicesList;
namespace Profiles {
class Profile;
class ProfilesManager;
class ProfilesOrderController;
} // namespace Profiles

namespace Ui::Profiles {

class ProfileModel;

// The profiles in the user's order, one row each, following the order's and
// the names' changes; the user's operations on profiles go to the services
// unchanged, what the list then shows comes back through their signals.
class ProfilesListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/profiles/ProfileModel.h")
    Q_PROPERTY(int activeProfileIndex READ activeProfileIndex NOTIFY activeProfileIndexChanged FINAL)
    Q_PROPERTY(QUuid activeProfileId READ activeProfileId NOTIFY activeProfileIdChanged FINAL)
    Q_PROPERTY(QUuid defaultProfileId READ defaultProfileId NOTIFY defaultProfileIdChanged FINAL)
    Q_PROPERTY(Ui::Profiles::ProfileModel *activeProfileModel READ activeProfileModel CONSTANT FINAL)
    Q_PROPERTY(QStringList importNameFilters READ importNameFilters CONSTANT FINAL)
    Q_PROPERTY(QStringList exportNameFilters READ exportNameFilters CONSTANT FINAL)
    Q_PROPERTY(int maxProfileNameLength READ maxProfileNameLength CONSTANT FINAL)

public:
    enum Roles {
        ProfileNameRole = Qt::DisplayRole,
        ProfileIdRole = Qt::UserRole + 1,
    };

    ProfilesListModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager,
                      const std::shared_ptr<::Profiles::ProfilesOrderController> &ordersController,
                      DevicesList *devicesList, QObject *parent = nullptr);
    ~ProfilesListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int activeProfileIndex() const;
    [[nodiscard]] QUuid activeProfileId() const;
    [[nodiscard]] QUuid defaultProfileId() const;
    [[nodiscard]] ProfileModel *activeProfileModel() const;
    [[nodiscard]] QStringList importNameFilters() const;
    [[nodiscard]] QStringList exportNameFilters() const;
    [[nodiscard]] int maxProfileNameLength() const;

    // The profile's row; -1 for one the order does not hold, the null id too.
    [[nodiscard]] int profileIndex(const QUuid &id) const;

public slots:
    void createProfile();
    void removeProfile(const QUuid &id);
    void activateProfile(const QUuid &id);
    void duplicateProfile(const QUuid &id);
    void makeProfileDefault(const QUuid &id);
    void renameProfile(const QUuid &id, const QString &name);
    void moveProfile(int from, int to);
    void exportProfile(const QUuid &id, const QUrl &filePath);
    void importProfile(const QUrl &filePath);

signals:
    void activeProfileIndexChanged();
    void activeProfileIdChanged();
    void defaultProfileIdChanged();
    // An imported profile that would open files, folders or pages or run
    // shortcuts; the panel names them before the user activates it, as the
    // key-binding screens name the bindings and keys.
    void profileImported(QUuid id, QString profileName, QStringList externalActions);

private slots:
    void onProfileAboutToInsert(QUuid id, int row);
    void onProfileInserted(QUuid id, int row);
    void onProfileAboutToRemove(QUuid id, int row);
    void onProfileRemoved(QUuid id, int row);
    void onProfileAboutToMove(QUuid id, int from, int to);
    void onProfileMoved(QUuid id, int from, int to);
    void onActiveProfileIdChanged(QUuid id);
    void onDefaultProfileIdChanged(QUuid id);
    void onProfileNameChanged(QUuid id, const QString &name);

private:
    void followName(const QUuid &id);
    // One line per binding of the profile that opens or runs something.
    [[nodiscard]] QStringList externalActionTexts(const ::Profiles::Profile &profile) const;
    // The layout the keys of that model are named by: that of the first
    // connected one that reports a layout.
    [[nodiscard]] DeviceProtocol::DeviceLayout::VisualLayout visualLayoutOf(const QString &model) const;
    void updateActiveProfileIndex();
    [[nodiscard]] std::shared_ptr<::Profiles::ProfilesManager> manager() const;
    [[nodiscard]] std::shared_ptr<::Profiles::ProfilesOrderController> order() const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Profiles
