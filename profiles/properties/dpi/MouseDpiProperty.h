#pragma once

#include "profiles/core/PropertyBase.h"
#include "profiles/properties/dpi/MouseDpiSubproperty.h"

namespace Profiles {

// The DPI levels of a profile, one list per mouse model.
class MouseDpiProperty : public PropertyBase<MouseDpiProperty, MouseDpiSubproperty>
{
    Q_OBJECT

public:
    explicit MouseDpiProperty(QObject *parent = nullptr);
    ~MouseDpiProperty() override;
};

} // namespace Profiles
