#pragma once

#include "devices/abstraction/IMediaDockModule.h"
#include "devices/adapters/TandemFeatureBase.h"
#include "protocol/features/MediaDockModuleFeature.h"

#include <memory>
#include <optional>

// The media-dock module: its position and presence, its configuration and
// its two images cached in properties that write to the device, and the
// date and time kept current on the module's clock.
class TandemMediaDockModuleFeature : public TandemFeatureBase<DeviceProtocol::IMediaDockModule>
{
    Q_OBJECT

public:
    explicit TandemMediaDockModuleFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemMediaDockModuleFeature() override;

    // A protocol error while reading turns into a storage-corrupted failure.
    QFuture<std::true_type> init() override;
    QFuture<std::true_type> finishWrites() override;
    QStringList unfinishedWrites() const override;
    DeviceProtocol::MediaDockModule::Position position() const override;
    DeviceProtocol::MediaDockModule::Config config() const override;
    QImage image(DeviceProtocol::MediaDockModule::ImageType type) const override;
    DeviceProtocol::MediaDockModule::ImageState imageState(DeviceProtocol::MediaDockModule::ImageType type) const override;

    // Sends the local time when the module is attached.
    QFuture<std::true_type> actualizeDateTime();
    QFuture<std::true_type> fetchConfig();
    QFuture<std::true_type> fetchScreensaverImage();

protected:
    void writeConfig(const DeviceProtocol::MediaDockModule::Config &config) override;
    void writeImage(DeviceProtocol::MediaDockModule::ImageType type, const QImage &image) override;
    void writeDateTime(const QDateTime &dateTime) override;
    void writeProfileInfo(const QString &profileName) override;
    void writePlaybackInfo(const DeviceProtocol::MediaDockModule::PlaybackInfo &info) override;

private:
    void onModuleState(const Tandem::MediaDockStateInfo &info);
    void setPosition(DeviceProtocol::MediaDockModule::Position position);
    QFuture<std::true_type> writeImageToDevice(TD_MediaDock_ImageType type, const QImage &image);
    QFuture<std::true_type> writeConfigToDevice(const DeviceProtocol::MediaDockModule::Config &config);
    // Logs how a fire-and-forget write ended.
    void reportWrite(const QFuture<std::true_type> &write, const char *done, const char *failed);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// The value conversions of the media dock, both ways.
namespace TandemMediaDockConversion {

std::optional<DeviceProtocol::MediaDockModule::Position> fromTandemPosition(quint8 position);
std::optional<DeviceProtocol::MediaDockModule::Config> fromMediaDockConfig(const Tandem::MediaDockConfig &config);
Tandem::MediaDockConfig toMediaDockConfig(const DeviceProtocol::MediaDockModule::Config &config);
// Empty, with the reason logged, when the record holds no usable picture.
std::optional<QImage> fromMediaDockImage(const Tandem::MediaDockImage &image);
Tandem::MediaDockImage toMediaDockImage(const QImage &image);
Tandem::MediaDockPlaybackInfo toMediaDockPlaybackInfo(const DeviceProtocol::MediaDockModule::PlaybackInfo &info);
// The module's clock: the local wall-clock time, counted as UTC seconds.
qint64 toDeviceClock(const QDateTime &dateTime);
TD_MediaDock_ImageType toTandemImageType(DeviceProtocol::MediaDockModule::ImageType type);

} // namespace TandemMediaDockConversion
