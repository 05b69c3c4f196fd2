#pragma once

#include "keys/ids/DeviceKey.h"
#include "profiles/core/IProfileProperty.h"
#include "profiles/properties/numpad/NumpadImage.h"

#include <memory>

namespace DeviceProtocol {
class INumpadModule;
}

namespace Profiles {

class ActualizedProfileController;
class NumpadSubproperty;

// Shows the key pictures of a device's actualized profile on its numpad
// module: all of them when it attaches or the module is plugged in, one
// when the profile changes that key's picture. Writes only.
class NumpadPropertyActualizer : public IProfilePropertyActualizer
{
    Q_OBJECT

public:
    NumpadPropertyActualizer(const DeviceControllerPtr &device,
                             const std::shared_ptr<ActualizedProfileController> &controller,
                             QObject *parent = nullptr);
    ~NumpadPropertyActualizer() override;

    void actualize() override;

private slots:
    void onImageChanged(DeviceKey::Id key, const Profiles::Numpad::Image &image);

private:
    [[nodiscard]] std::shared_ptr<DeviceProtocol::INumpadModule> activeFeature() const;
    [[nodiscard]] std::shared_ptr<NumpadSubproperty> subproperty() const;
    void attach();
    void detach();
    void actualizeImages();
    void actualizeImage(DeviceKey::Id key, const Numpad::Image &image);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
