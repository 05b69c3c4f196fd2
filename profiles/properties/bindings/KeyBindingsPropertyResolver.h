#pragma once

#include "devices/abstraction/MacroTypes.h"
#include "profiles/core/PropertyResolverBase.h"
#include "profiles/properties/bindings/KeyBindingTypes.h"

#include <memory>

namespace DeviceProtocol {
class IBindings;
class IMacros;
}

namespace Profiles {

class KeyBindingsSubproperty;
class MacrosSubproperty;

// Tells whether a device's own key bindings differ from a profile's, and
// copies them into a profile.
class KeyBindingsPropertyResolver : public PropertyResolverBase
{
    Q_OBJECT

public:
    explicit KeyBindingsPropertyResolver(const DeviceControllerPtr &dev, QObject *parent = nullptr);
    ~KeyBindingsPropertyResolver() override;

    QString propertyName() const override;
    // The enabled flag is not compared.
    bool hasConflict(const Profile &profile) const override;
    // Only the layers the model supports; not the flag, not the macros.
    void importFromDevice(Profile &profile) override;

private:
    std::shared_ptr<DeviceProtocol::IBindings> activeFeature() const;
    std::shared_ptr<KeyBindingsSubproperty> subproperty(Profile &profile) const;
    // The profile's bindings for the device, or the model's defaults when
    // the profile holds none; never adds to the profile.
    std::shared_ptr<KeyBindingsSubproperty> comparedSubproperty(const Profile &profile) const;
    // Empty when the profile holds no macros for the device's model.
    std::shared_ptr<MacrosSubproperty> macrosSubproperty(const Profile &profile) const;
    bool bindingsEqual(const Profile &profile, const KeyBindings::Bindings &profileLayer,
                       const KeyBindings::Bindings &deviceLayer) const;
    bool bindingEqual(const Profile &profile, const KeyBindings::Binding &profileBinding,
                      const KeyBindings::Binding &deviceBinding) const;
    bool macroBindingsEqual(const Profile &profile, const KeyBindings::Binding &profileBinding,
                            const KeyBindings::Binding &deviceBinding) const;
    static QUuid macroId(const KeyBindings::Binding &binding);
};

} // namespace Profiles
