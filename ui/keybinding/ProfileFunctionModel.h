#pragma once

#include "ui/keybinding/AbstractFunctionModel.h"

#include <QAbstractListModel>
#include <QUuid>

#include <memory>

namespace Ui::Profiles {
class ProfilesListModel;
}

namespace Ui::KeyBinding {

// The next or previous profile, or one chosen profile with its row.
class ProfileFunctionModel : public AbstractFunctionModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *actionsModel READ actionsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *profilesModel READ profilesModel CONSTANT)
    Q_PROPERTY(QUuid profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged)
    Q_PROPERTY(int profileIndex READ profileIndex NOTIFY profileIndexChanged)
    Q_PROPERTY(bool profilesVisible READ profilesVisible NOTIFY profilesVisibleChanged)

public:
    explicit ProfileFunctionModel(const std::shared_ptr<Ui::Profiles::ProfilesListModel> &profiles,
                                  QObject *parent = nullptr);
    ~ProfileFunctionModel() override;

    [[nodiscard]] QAbstractListModel *actionsModel() const;
    [[nodiscard]] QAbstractListModel *profilesModel() const;
    [[nodiscard]] QUuid profileId() const;
    void setProfileId(const QUuid &id);
    [[nodiscard]] int profileIndex() const;
    [[nodiscard]] bool profilesVisible() const;

    void retranslate() override;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;

signals:
    void profileIdChanged();
    void profileIndexChanged();
    void profilesVisibleChanged();

public slots:
    void onActionIndexChanged(int index);
    void updateProfileIndex();

private:
    void fillActionsModel();
    bool applyProfileId(const QUuid &id);
    void updateProfilesVisible();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
