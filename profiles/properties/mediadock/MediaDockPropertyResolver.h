#pragma once

#include "profiles/core/PropertyResolverBase.h"

#include <memory>

namespace DeviceProtocol {
class IMediaDockModule;
}

namespace Profiles {

class MediaDockSubproperty;

// Compares a keyboard's media dock with a profile's media-dock settings and
// takes the dock's settings into a profile. The dock's picture counts only
// when it is one of the built-in pictures.
class MediaDockPropertyResolver : public PropertyResolverBase
{
    Q_OBJECT

public:
    MediaDockPropertyResolver(const DeviceControllerPtr &dev,
                              const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &assetsStorage,
                              QObject *parent = nullptr);
    ~MediaDockPropertyResolver() override;

    [[nodiscard]] QString propertyName() const override;
    // False while the dock is detached.
    [[nodiscard]] bool hasConflict(const Profile &profile) const override;
    // Nothing while the dock is detached.
    void importFromDevice(Profile &profile) override;

private:
    [[nodiscard]] std::shared_ptr<DeviceProtocol::IMediaDockModule> activeFeature() const;
    [[nodiscard]] std::shared_ptr<MediaDockSubproperty> subproperty(Profile &profile) const;
    [[nodiscard]] std::shared_ptr<const MediaDockSubproperty> comparedSubproperty(const Profile &profile) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
