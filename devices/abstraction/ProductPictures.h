#pragma once

#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/IProtocol.h"

#include <QObject>

#include <memory>

namespace DeviceProtocol {

// The home and selector pictures of a device as it is: those for the modules
// it reports attached (its numpad, its media dock), not the ones its model
// may have; follows their attaching and detaching. Made once the device's
// features are there. GUI thread only.
class ProductPictures : public QObject
{
    Q_OBJECT

public:
    // Without a device-info feature the pictures are empty.
    explicit ProductPictures(const IProtocolPtr &protocol, QObject *parent = nullptr);
    ~ProductPictures() override;

    [[nodiscard]] DeviceInfo::Pictures pictures() const;

signals:
    void picturesChanged();

private:
    void update();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceProtocol
