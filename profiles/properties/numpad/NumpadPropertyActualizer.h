#pragma once

#include "keys/ids/DeviceKey.h"
#include "profiles/controllers/PropertyActualizerBase.h"
#include "profiles/properties/numpad/NumpadImage.h"

#include <memory>

namespace DeviceProtocol {
class INumpadModule;
}

namespace Profiles {

class NumpadSubproperty;

// Shows the key pictures of a device's actualized profile on its numpad
// module: all of them when it attaches or the module is plugged in, one
// when the profile changes that key's picture. Writes only.
class NumpadPropertyActualizer : public PropertyActualizerBase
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
    bool canAttach() override;
    void connectSubproperty() override;
    void actualizeImages();
    void actualizeImage(DeviceKey::Id key, const Numpad::Image &image);
};

} // namespace Profiles
