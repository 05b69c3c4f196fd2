#pragma once

#include <QObject>
#include <QUrl>
#include <QUuid>

#include <memory>

class DevicesList;
namespace Profiles {
class ProfilesManager;
}

namespace Ui::Profiles {

class ProfileDevicesListModel;

// One profile as the active profile panel shows and edits it: reads go to the
// profile, changes through the collection, and the profile's own signals come
// back as this model's.
class ProfileModel : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/profiles/ProfileDevicesListModel.h")
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY isDefaultChanged FINAL)
    Q_PROPERTY(QUrl linkedAppPath READ linkedAppPath WRITE setLinkedAppPath NOTIFY linkedAppPathChanged FINAL)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged FINAL)
    Q_PROPERTY(Ui::Profiles::ProfileDevicesListModel *profileDevicesModel READ profileDevicesModel CONSTANT FINAL)

public:
    // What a file picked for the link is: a program or a script the system
    // starts, neither, or one that cannot be read to tell.
    enum LinkTarget { Program, Script, NotAProgram, Unreadable };
    Q_ENUM(LinkTarget)

    ProfileModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager, DevicesList *devicesList,
                 QObject *parent = nullptr);
    ~ProfileModel() override;

    [[nodiscard]] bool isDefault() const;
    [[nodiscard]] QUrl linkedAppPath() const;
    void setLinkedAppPath(const QUrl &url);
    [[nodiscard]] QString name() const;
    [[nodiscard]] ProfileDevicesListModel *profileDevicesModel() const;

    // Re-targets the model, the same id included.
    void setProfileId(const QUuid &id);

signals:
    void isDefaultChanged();
    void linkedAppPathChanged();
    void nameChanged();

public:
    Q_INVOKABLE void makeDefault();
    Q_INVOKABLE void reset();
    Q_INVOKABLE [[nodiscard]] bool isAppLinked(const QUrl &url) const;
    Q_INVOKABLE [[nodiscard]] QString linkedProfileName(const QUrl &url) const;
    Q_INVOKABLE [[nodiscard]] LinkTarget linkTargetOf(const QUrl &url) const;

private:
    void updateDefaultState();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Profiles
