#include "ui/qmlenums/QmlEnums.h"

#include <QtGlobal>

namespace {

// The six enumerations are known by name from the start, so that queued
// signals, model roles and data streams carry them before any QML import.
// The meta-objects live in this object file (moc below), so whatever uses
// the enumerations' namespaces links this registration too.
void registerEnumMetaTypes()
{
    qRegisterMetaType<Ui::DeviceTypeEnum>();
    qRegisterMetaType<Ui::DeviceSubscreenEnum>();
    qRegisterMetaType<Ui::DeviceStatus::EnumType>();
    qRegisterMetaType<Ui::DeviceBatteryChargingStateEnum>();
    qRegisterMetaType<Ui::AppScreenEnum>();
    qRegisterMetaType<Ui::AppScreenOverlayEnum>();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerEnumMetaTypes)

#include "moc_QmlEnums.cpp"
