#pragma once

#include "profiles/controllers/PropertyActualizerBase.h"

#include <memory>

namespace DeviceProtocol {
class IMediaDockModule;
}

namespace Profiles {

class MediaDockSubproperty;

// Keeps a keyboard's media dock showing the settings and the screensaver
// picture of the profile applied to it, and the active profile's name.
// Writes while the dock is attached, and everything again when it comes back.
class MediaDockPropertyActualizer : public PropertyActualizerBase
{
    Q_OBJECT

public:
    MediaDockPropertyActualizer(const DeviceControllerPtr &dev, const std::shared_ptr<ProfilesManager> &pm,
                                const std::shared_ptr<ActualizedProfileController> &apc, QObject *parent = nullptr);
    ~MediaDockPropertyActualizer() override;

    void actualize() override;

private slots:
    void onConfigChanged();
    void onScreensaverImageChanged();
    void onActiveProfileChanged();

private:
    [[nodiscard]] std::shared_ptr<DeviceProtocol::IMediaDockModule> activeFeature() const;
    [[nodiscard]] std::shared_ptr<MediaDockSubproperty> subproperty() const;
    bool canAttach() override;
    void connectSubproperty() override;
    void followActiveProfile();
    void actualizeConfig();
    void actualizeScreensaverImage();
    void actualizeProfileInfo();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
