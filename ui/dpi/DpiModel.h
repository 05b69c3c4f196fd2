#pragma once

#include "profiles/properties/dpi/MouseDpiSubproperty.h"
#include "translations/ITranslatable.h"

#include <QAbstractListModel>

#include <memory>

namespace Profiles {
class ActiveProfileController;
} // namespace Profiles

namespace Ui::Dpi {

// The DPI levels of the active mouse as the active profile stores them, a row
// per level; edits go back to the profile, which saves them and sends them to
// the mouse.
class DpiModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT
    // True while fewer than two levels are enabled: none more may go off.
    Q_PROPERTY(bool lastEnabledLevelLeft READ lastEnabledLevelLeft NOTIFY lastEnabledLevelLeftChanged FINAL)

public:
    enum Roles {
        LevelValueRole = Qt::UserRole + 1,
        MinLevelValueRole,
        MaxLevelValueRole,
        LevelValueStepRole,
        LevelNameRole,
        LevelColorRole,
        LevelEnabledRole,
        LevelSelectedRole,
    };

    DpiModel();
    ~DpiModel() override;

    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;

    [[nodiscard]] bool lastEnabledLevelLeft() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Back to the default levels; only warns while no mouse is bound.
    Q_INVOKABLE void resetToDefault();

    void retranslate() override;

signals:
    void lastEnabledLevelLeftChanged();

public slots:
    void onProfileChanged();
    void onDpiConfigChanged(const ::Profiles::MouseDpi::DpiConfig &config);

private:
    void setSubproperty(const std::shared_ptr<::Profiles::MouseDpiSubproperty> &subproperty);
    void updateLevel(int row, const ::Profiles::MouseDpi::DpiLevel &level);
    void updateLastEnabledLevelLeft();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Dpi
