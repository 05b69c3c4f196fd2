#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/MediaDockModule.h"
#include "devices/types/NumpadModule.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <chrono>

namespace DeviceProtocol {

namespace MediaDockModule {

struct Config
{
    QColor accentColor{255, 40, 0}; // of the display's menus
    ClockMode clockMode = ClockMode::Clock12h;
    ScreensaverMode screensaverMode = ScreensaverMode::Image;
    std::chrono::seconds activateAfter{0}; // idle time before the screensaver
    std::chrono::seconds turnOffAfter{0};  // 0 = never

    friend bool operator==(const Config &, const Config &) = default;
};

// What the computer is playing.
struct PlaybackInfo
{
    QString artist;
    QString album;
    QString track;
    std::chrono::seconds position{0}; // the device receives 16 bits
    std::chrono::seconds duration{0};
    PlaybackState state = PlaybackState::Stopped;

    friend bool operator==(const PlaybackInfo &, const PlaybackInfo &) = default;
};

} // namespace MediaDockModule

// The media-dock module with its display, attachable left or right of a keyboard.
//
// The setters may be called while the module is detached (a user can pull it
// off while a profile is applied): they then log a warning and change
// nothing; the implementation sees only calls for an attached module.
class IMediaDockModule : public IFeature
{
    Q_OBJECT

public:
    using IFeature::IFeature;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::MediaDock; }
    QString name() const override { return QStringLiteral("MediaDockModule"); }

    bool isConnected() const;
    virtual MediaDockModule::Position position() const = 0;
    // A default Config until the module's own was read.
    virtual MediaDockModule::Config config() const = 0;
    virtual QImage image(MediaDockModule::ImageType type) const = 0;
    // Unknown while the module is detached.
    virtual MediaDockModule::ImageState imageState(MediaDockModule::ImageType type) const = 0;

    void setConfig(const MediaDockModule::Config &config);
    void setImage(MediaDockModule::ImageType type, const QImage &image);
    // To the second.
    void setDateTime(const QDateTime &dateTime);
    void setProfileInfo(const QString &profileName);
    void setPlaybackInfo(const MediaDockModule::PlaybackInfo &info);

signals:
    void isConnectedChanged(bool connected);
    void positionChanged(DeviceProtocol::MediaDockModule::Position position);
    void configChanged(DeviceProtocol::MediaDockModule::Config config);
    void imageChanged(DeviceProtocol::MediaDockModule::ImageType type, QImage image);
    void imageStateChanged(DeviceProtocol::MediaDockModule::ImageType type,
                           DeviceProtocol::MediaDockModule::ImageState state);

protected:
    virtual void writeConfig(const MediaDockModule::Config &config) = 0;
    virtual void writeImage(MediaDockModule::ImageType type, const QImage &image) = 0;
    virtual void writeDateTime(const QDateTime &dateTime) = 0;
    virtual void writeProfileInfo(const QString &profileName) = 0;
    virtual void writePlaybackInfo(const MediaDockModule::PlaybackInfo &info) = 0;

private:
    bool acceptsWrites(const char *what) const;
};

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

Q_DECLARE_METATYPE(DeviceProtocol::MediaDockModule::Config)
Q_DECLARE_METATYPE(DeviceProtocol::MediaDockModule::PlaybackInfo)
