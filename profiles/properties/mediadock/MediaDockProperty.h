#pragma once

#include "profiles/core/PropertyBase.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"

namespace Profiles {

// A profile's media-dock settings, one subproperty per keyboard model.
class MediaDockProperty : public PropertyBase<MediaDockProperty, MediaDockSubproperty>
{
    Q_OBJECT

public:
    explicit MediaDockProperty(QObject *parent = nullptr);
    ~MediaDockProperty() override;
};

} // namespace Profiles
