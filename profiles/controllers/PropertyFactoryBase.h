#pragma once

#include "profiles/core/IProfileProperty.h"

#include <QLoggingCategory>

#include <memory>
#include <typeindex>

namespace Profiles {

class ActualizedProfileController;
class ActualizedProfileControllersManager;

// What the factory of every property kind shares: the kind's type, the
// check that a model has the kind before anything is made for it, and the
// actualized-profile controller an actualizer works with. A kind supplies
// its support test and what it makes.
class PropertyFactoryBase : public IProfilePropertyFactory
{
public:
    ~PropertyFactoryBase() override;

    [[nodiscard]] std::type_index propertyType() const final;
    [[nodiscard]] std::unique_ptr<IProfileProperty> createProperty(const DeviceManifest::Manifest &manifest) const final;
    [[nodiscard]] std::unique_ptr<IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &dev) const final;
    [[nodiscard]] std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &dev) const final;

protected:
    using Category = const QLoggingCategory &(*)();

    // Failed checks are reported on the kind's own category.
    PropertyFactoryBase(std::type_index type, Category category,
                        const std::shared_ptr<ActualizedProfileControllersManager> &apcm);

    // Called only once the model is known to have the kind.
    [[nodiscard]] virtual std::unique_ptr<IProfileProperty> makeProperty() const = 0;
    [[nodiscard]] virtual std::unique_ptr<IProfilePropertyActualizer> makeActualizer(const DeviceControllerPtr &dev) const = 0;
    [[nodiscard]] virtual std::unique_ptr<IProfilePropertyResolver> makeResolver(const DeviceControllerPtr &dev) const = 0;

    // The manager must still be there.
    [[nodiscard]] std::shared_ptr<ActualizedProfileController> actualizedController(const DeviceControllerPtr &dev) const;

private:
    void requireSupported(const DeviceControllerPtr &dev, const char *what) const;

    std::type_index m_type;
    Category m_category;
    std::weak_ptr<ActualizedProfileControllersManager> m_apcm;
};

} // namespace Profiles
