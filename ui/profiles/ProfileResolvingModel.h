#pragma once

#include "ui/qmlenums/QmlEnums.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Profiles {
class ProfileResolvingManager;
}

namespace Ui::Profiles {

// The oldest pending conflict between a device and the active profile, and
// the three ways to settle it.
class ProfileResolvingModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasConflict READ hasConflict NOTIFY hasConflictChanged FINAL)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY deviceNameChanged FINAL)
    Q_PROPERTY(Ui::DeviceTypeEnum deviceType READ deviceType NOTIFY deviceTypeChanged FINAL)

public:
    ProfileResolvingModel(const std::shared_ptr<::Profiles::ProfileResolvingManager> &resolvingManager, QObject *parent = nullptr);
    ~ProfileResolvingModel() override;

    [[nodiscard]] bool hasConflict() const;
    [[nodiscard]] QString deviceName() const;
    [[nodiscard]] DeviceTypeEnum deviceType() const;

signals:
    void hasConflictChanged(bool state);
    void deviceNameChanged(QString name);
    void deviceTypeChanged();

private slots:
    void onConflictDiscarded();
    void onConflictQueued();
    void onConflictResolved();

public:
    Q_INVOKABLE void apply(bool rememberChoice);
    Q_INVOKABLE void import(bool rememberChoice);
    Q_INVOKABLE void ignore(bool rememberChoice);

private:
    void refresh();
    void resolve(int action, bool rememberChoice);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Profiles
