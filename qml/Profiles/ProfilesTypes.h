#pragma once

#include "ui/profiles/ProfileDevicesListModel.h"
#include "ui/profiles/ProfileDisabledDeviceStateModel.h"
#include "ui/profiles/ProfileModel.h"
#include "ui/profiles/ProfileResolvingModel.h"
#include "ui/profiles/ProfilesListModel.h"

#include <QAbstractItemModel>
#include <QtQml/qqml.h>

// The profiles models by name for QML, which uses but never makes them: they
// come from "coreModel". The models stay free of QML.
namespace Nv::Profiles {

struct ProfileDisabledDeviceStateModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Profiles::ProfileDisabledDeviceStateModel)
    QML_NAMED_ELEMENT(ProfileDisabledDeviceStateModel)
    QML_UNCREATABLE("")
};

struct ProfileModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Profiles::ProfileModel)
    QML_NAMED_ELEMENT(ProfileModel)
    QML_UNCREATABLE("")
};

struct ProfileResolvingModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Profiles::ProfileResolvingModel)
    QML_NAMED_ELEMENT(ProfileResolvingModel)
    QML_UNCREATABLE("")
};

struct ProfilesListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Profiles::ProfilesListModel)
    QML_NAMED_ELEMENT(ProfilesListModel)
    QML_UNCREATABLE("")
};

// The devices list is reached through ProfileModel only.
struct AbstractItemModelForeign
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

} // namespace Nv::Profiles
