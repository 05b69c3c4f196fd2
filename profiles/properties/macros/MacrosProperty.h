#pragma once

#include "profiles/core/PropertyBase.h"
#include "profiles/properties/macros/MacrosSubproperty.h"

namespace Profiles {

// The macros of a profile, one list per device model.
class MacrosProperty : public PropertyBase<MacrosProperty, MacrosSubproperty>
{
    Q_OBJECT

public:
    explicit MacrosProperty(QObject *parent = nullptr);
    ~MacrosProperty() override;

    // Hooks of PropertyBase.
    std::shared_ptr<MacrosSubproperty> makeDefaultSubproperty(const QString &key);
    bool attachDataProvider(const QString &key, MacrosSubproperty &sub);
};

} // namespace Profiles

CEREAL_CLASS_VERSION(Profiles::MacrosProperty, 1000)
