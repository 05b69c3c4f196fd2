#pragma once

#include "profiles/core/PropertyBase.h"
#include "profiles/properties/numpad/NumpadSubproperty.h"

namespace Profiles {

// The numpad key pictures of a profile, one table per model.
class NumpadProperty : public PropertyBase<NumpadProperty, NumpadSubproperty>
{
    Q_OBJECT

public:
    explicit NumpadProperty(QObject *parent = nullptr);
    ~NumpadProperty() override;
};

} // namespace Profiles
