#pragma once

#include "devices/abstraction/DeviceController.h"
#include "profiles/core/IProfileProperty.h"

#include <QObject>

#include <memory>
#include <vector>

namespace Profiles {

// Hands a device's applied profile to the device: once started it holds one
// actualizer per kind the device's model supports, and each writes its kind
// as it is made. Stops only by being destroyed.
class ProfileActualizingController : public QObject
{
    Q_OBJECT

public:
    ProfileActualizingController(const DeviceControllerPtr &dev, const ProfilePropertyFactoriesProviderPtr &fp,
                                 QObject *parent = nullptr);
    ~ProfileActualizingController() override;

    // Once in a controller's life.
    void start();
    [[nodiscard]] bool isStarted() const;
    [[nodiscard]] std::size_t actualizerCount() const;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
