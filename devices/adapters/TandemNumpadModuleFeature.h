#pragma once

#include "devices/abstraction/INumpadModule.h"
#include "devices/adapters/TandemFeatureBase.h"
#include "protocol/features/NumpadModuleFeature.h"

#include <memory>
#include <optional>

// The numpad module: on which side it is attached, and the pictures of its
// eight image keys, each a property that uploads it as a JPEG record. What
// image() returns is what this program last uploaded; nothing is read back.
class TandemNumpadModuleFeature : public TandemFeatureBase<DeviceProtocol::INumpadModule>
{
    Q_OBJECT

public:
    explicit TandemNumpadModuleFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemNumpadModuleFeature() override;

    // A protocol error while reading the position turns into a
    // storage-corrupted failure.
    QFuture<std::true_type> init() override;
    QFuture<std::true_type> finishWrites() override;
    QStringList unfinishedWrites() const override;
    QSet<DeviceKey::Id> imageKeys() const override;
    DeviceProtocol::NumpadModule::Position position() const override;
    QImage image(DeviceKey::Id key) const override;
    DeviceProtocol::NumpadModule::ImageState imageState(DeviceKey::Id key) const override;

protected:
    void writeImage(DeviceKey::Id key, const QImage &image) override;

private:
    void onPositionChanged(DeviceProtocol::NumpadModule::Position position);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// The value conversions of the numpad, both ways.
namespace TandemNumpadConversion {

std::optional<DeviceProtocol::NumpadModule::Position> fromTandemPosition(quint8 position);
std::optional<TD_Numpad_KeyId> toTandemKey(DeviceKey::Id key);
// The JPEG record of a non-null image.
Tandem::NumpadImage toNumpadImage(const QImage &image);
// Empty, with the reason logged, when the record holds no usable picture.
std::optional<QImage> fromNumpadImage(const Tandem::NumpadImage &image);

} // namespace TandemNumpadConversion
