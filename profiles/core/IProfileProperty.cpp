#include "profiles/core/IProfileProperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QThread>

NV_STATIC_LOGGING_CATEGORY(lcProfileProperty, "profile")

namespace Profiles {

IProfileSubproperty::~IProfileSubproperty() = default;
IProfileProperty::~IProfileProperty() = default;
IProfilePropertyActualizer::~IProfilePropertyActualizer() = default;
IActiveProfilePropertyWatcher::~IActiveProfilePropertyWatcher() = default;
IProfilePropertyResolver::~IProfilePropertyResolver() = default;
IProfilePropertyFactory::~IProfilePropertyFactory() = default;

void IProfileProperty::handOverTo(QThread *thread)
{
    moveToThread(thread);
}

QStringList IProfileProperty::externalActions() const
{
    return {};
}

QString subpropertyKey(const DeviceManifest::Manifest &manifest)
{
    return manifest.modelName();
}

QString subpropertyKey(const DeviceControllerPtr &device)
{
    NV_ASSERT(device, "No device.");
    return subpropertyKey(device->manifest());
}

} // namespace Profiles
