#pragma once

#include "profiles/core/PropertyBase.h"
#include "profiles/properties/bindings/KeyBindingsSubproperty.h"

#include <cereal/details/polymorphic_impl_fwd.hpp>

namespace Profiles {

// What a profile says about key remapping, one subproperty per device model.
class KeyBindingsProperty : public PropertyBase<KeyBindingsProperty, KeyBindingsSubproperty>
{
    Q_OBJECT

public:
    explicit KeyBindingsProperty(QObject *parent = nullptr);
    ~KeyBindingsProperty() override;

    [[nodiscard]] KeyBindingsSubpropertyPtr keyBindings(const QString &key) { return typedSubproperty(key); }

    // A binding that opens a file, folder or web page or runs a PC action.
    struct ExternalBinding
    {
        QString model;
        KeyBindings::KeyLayer layer;
        DeviceKey::Id key;
        KeyBindings::Binding binding;
    };
    // In model, layer and key order.
    [[nodiscard]] QList<ExternalBinding> externalBindings() const;

    // The external bindings, one line each for the log.
    [[nodiscard]] QStringList externalActions() const override;

private:
    friend class PropertyBase<KeyBindingsProperty, KeyBindingsSubproperty>;

    std::shared_ptr<KeyBindingsSubproperty> makeDefaultSubproperty(const QString &key);
    bool attachDataProvider(const QString &key, KeyBindingsSubproperty &sub);
};

} // namespace Profiles

// The stored names and versions live in the property's unit; this keeps
// that unit in every program that includes the header.
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_key_bindings)
