#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/NumpadModule.h"

#include <QHash>
#include <QImage>
#include <QSet>

namespace DeviceProtocol {

// The numpad module, whose keys show images. Setters behave as those of the
// media dock while the module is detached.
class INumpadModule : public IFeature
{
    Q_OBJECT

public:
    using Images = QHash<DeviceKey::Id, QImage>;

    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::Numpad; }
    QString name() const override { return QStringLiteral("NumpadModule"); }

    // The keys that show images.
    virtual QSet<DeviceKey::Id> imageKeys() const = 0;
    bool isConnected() const;
    virtual NumpadModule::Position position() const = 0;
    // `key` must be one of imageKeys.
    virtual QImage image(DeviceKey::Id key) const = 0;
    // Unknown while the module is detached.
    virtual NumpadModule::ImageState imageState(DeviceKey::Id key) const = 0;

    // `key` must be one of imageKeys.
    void setImage(DeviceKey::Id key, const QImage &image);
    void setImages(const Images &images);

signals:
    void isConnectedChanged(bool connected);
    void positionChanged(DeviceProtocol::NumpadModule::Position position);
    void imageChanged(DeviceKey::Id key, QImage image);
    void imageStateChanged(DeviceKey::Id key, DeviceProtocol::NumpadModule::ImageState state);

protected:
    virtual void writeImage(DeviceKey::Id key, const QImage &image) = 0;
};

} // namespace DeviceProtocol
