#include "devices/adapters/TandemMediaDockModuleFeature.h"
#include "devices/adapters/TandemAdapterLog.h"

#include "devices/adapters/TandemModuleImage.h"
#include "devices/adapters/TandemTypeTable.h"
#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "foundation/AsyncProperty.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/wire/Exceptions.h"

#include <QMetaEnum>
#include <QTimer>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>

using namespace DeviceProtocol::MediaDockModule;
using DeviceManifest::FeatureId;

NV_LOGGING_CATEGORY(lcMediaDock, "tandem_protocol.media_dock")
// The properties' own categories; the unit's is the one above.
Q_LOGGING_CATEGORY(lcMediaDockConfig, "tandem_protocol.media_dock.config", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMediaDockImages, "tandem_protocol.media_dock.images", QtInfoMsg)

namespace {

constexpr std::chrono::milliseconds ConfigWriteDelay(500);
constexpr int DateTimeIntervalMs = 60000;

constexpr TandemTypeTable imageTypes(std::array {
    std::pair {ImageType::Screensaver, TD_MediaDock_ImageType_Screensaver},
    std::pair {ImageType::Artwork, TD_MediaDock_ImageType_Artwork},
});

constexpr TandemTypeTable positions(std::array {
    std::pair {Position::None, TD_MediaDock_Position_None},
    std::pair {Position::Left, TD_MediaDock_Position_Left},
    std::pair {Position::Right, TD_MediaDock_Position_Right},
});

constexpr TandemTypeTable clockModes(std::array {
    std::pair {ClockMode::Clock12h, TD_MediaDock_ClockMode_12h},
    std::pair {ClockMode::Clock24h, TD_MediaDock_ClockMode_24h},
});

constexpr TandemTypeTable screensaverModes(std::array {
    std::pair {ScreensaverMode::Disabled, TD_MediaDock_ScreensaverMode_Disabled},
    std::pair {ScreensaverMode::Clock, TD_MediaDock_ScreensaverMode_Clock},
    std::pair {ScreensaverMode::Image, TD_MediaDock_ScreensaverMode_Image},
});

constexpr TandemTypeTable playbackStates(std::array {
    std::pair {PlaybackState::Stopped, TD_MediaDock_PlaybackState_Stopped},
    std::pair {PlaybackState::Playing, TD_MediaDock_PlaybackState_Playing},
    std::pair {PlaybackState::Paused, TD_MediaDock_PlaybackState_Paused},
});

// Program values without a device counterpart are a broken invariant.
template <typename Table, typename Program>
auto forward(const Table &table, Program value)
{
    const auto found = table.toDevice(value);
    NV_ASSERT_CAT(lcMediaDock(), found.has_value(), "");
    return *found;
}

// Any byte the device sends, known or not.
template <typename Table>
auto reverse(const Table &table, quint8 raw)
{
    using Device = std::decay_t<decltype(table.rows().front().second)>;
    return table.toProgram(Device(raw));
}

} // namespace

namespace TandemMediaDockConversion {

std::optional<Position> fromTandemPosition(quint8 position)
{
    return reverse(positions, position);
}

std::optional<Config> fromMediaDockConfig(const Tandem::MediaDockConfig &config)
{
    const auto clockMode = reverse(clockModes, config.clockMode);
    if (!clockMode) {
        qCWarning(lcMediaDock).noquote() << "Failed to parse clock mode: " << int(config.clockMode);
        return std::nullopt;
    }
    const auto screensaverMode = reverse(screensaverModes, config.screensaverMode);
    if (!screensaverMode) {
        qCWarning(lcMediaDock).noquote() << "Failed to parse screensaver mode: " << int(config.screensaverMode);
        return std::nullopt;
    }
    Config result;
    result.accentColor = QColor(config.accentColor.red, config.accentColor.green, config.accentColor.blue, 255);
    result.clockMode = *clockMode;
    result.screensaverMode = *screensaverMode;
    result.activateAfter = std::chrono::seconds(config.activateAfter);
    result.turnOffAfter = std::chrono::seconds(config.turnOffAfter);
    return result;
}

Tandem::MediaDockConfig toMediaDockConfig(const Config &config)
{
    Tandem::MediaDockConfig result;
    result.accentColor = {quint8(config.accentColor.red()), quint8(config.accentColor.green()),
                          quint8(config.accentColor.blue())};
    result.clockMode = forward(clockModes, config.clockMode);
    result.screensaverMode = forward(screensaverModes, config.screensaverMode);
    result.activateAfter = quint16(config.activateAfter.count());
    result.turnOffAfter = quint16(config.turnOffAfter.count());
    return result;
}

std::optional<QImage> fromMediaDockImage(const Tandem::MediaDockImage &image)
{
    const auto &header = image.header;
    if (header.format == TD_MediaDock_ImageFormat_None) {
        qCInfo(lcMediaDock) << "No screensaver image is stored on device.";
        return std::nullopt;
    }
    return TandemModuleImage::decode(quint8(header.format), header.width, header.height, image.data, lcMediaDock());
}

Tandem::MediaDockImage toMediaDockImage(const QImage &image)
{
    Tandem::MediaDockImage result;
    if (image.isNull())
        return result;
    result.data = TandemModuleImage::toRgb565(image);
    result.header.totalSize = quint32(result.data.size() + 9);
    result.header.width = quint16(image.width());
    result.header.height = quint16(image.height());
    result.header.format = TD_MediaDock_ImageFormat_Rgb565;
    return result;
}

namespace {

// Seconds as the module takes them, 16 bits: a longer time (an audiobook,
// a live stream's length) is the longest it shows, not its low bits.
quint16 wireSeconds(std::chrono::seconds time)
{
    return quint16(std::clamp<std::chrono::seconds::rep>(time.count(), 0, std::numeric_limits<quint16>::max()));
}

} // namespace

Tandem::MediaDockPlaybackInfo toMediaDockPlaybackInfo(const PlaybackInfo &info)
{
    Tandem::MediaDockPlaybackInfo result;
    result.state = forward(playbackStates, info.state);
    result.position = wireSeconds(info.position);
    result.duration = wireSeconds(info.duration);
    result.artist = info.artist;
    result.album = info.album;
    result.track = info.track;
    return result;
}

qint64 toDeviceClock(const QDateTime &dateTime)
{
    // The module has no time zone: it shows the seconds as a UTC clock.
    const QDateTime local = dateTime.toLocalTime();
    return local.toSecsSinceEpoch() + local.offsetFromUtc();
}

TD_MediaDock_ImageType toTandemImageType(ImageType type)
{
    return forward(imageTypes, type);
}

} // namespace TandemMediaDockConversion

using namespace TandemMediaDockConversion;

struct TandemMediaDockModuleFeature::Impl
{
    Position position = Position::None;
    std::map<ImageType, std::unique_ptr<FutureUtils::AsyncProperty<QImage>>> imageProps;
    std::unique_ptr<FutureUtils::AsyncProperty<Config>> configProp;
    QTimer dateTimeTimer;

    QList<FutureUtils::AsyncPropertyBase *> properties() const
    {
        QList<FutureUtils::AsyncPropertyBase *> all {configProp.get()};
        for (const auto &[type, property] : imageProps)
            all.append(property.get());
        return all;
    }
};

TandemMediaDockModuleFeature::TandemMediaDockModuleFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    const auto config = protocol->manifest().config<FeatureId::DeviceLayout>();
    NV_ASSERT(config.has_value() && config->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Media), "");

    for (ImageType type : {ImageType::Artwork, ImageType::Screensaver}) {
        const QString name = QStringLiteral("MediaDockImage{%1}")
                                 .arg(QLatin1String(QMetaEnum::fromType<ImageType>().valueToKey(int(type))));
        const TD_MediaDock_ImageType tandemType = toTandemImageType(type);
        auto property = std::make_unique<FutureUtils::AsyncProperty<QImage>>(
            name, [this, tandemType](const QImage &image) { return writeImageToDevice(tandemType, image); },
            std::chrono::milliseconds::zero(), &lcMediaDockImages());
        connect(property.get(), &FutureUtils::AsyncPropertyBase::valueChanged, this, [this, type, name] {
            qCDebug(lcMediaDock).noquote() << debugNameOf(this->protocol()) << name << "image changed";
            emit imageChanged(type, image(type));
        });
        connect(property.get(), &FutureUtils::AsyncPropertyBase::stateChanged, this,
                [this, type, name](FutureUtils::AsyncPropertyBase::State state) {
                    qCDebug(lcMediaDock).noquote() << debugNameOf(this->protocol()) << name << "image state changed"
                                                   << state;
                    emit imageStateChanged(type, imageState(type));
                });
        impl().imageProps.emplace(type, std::move(property));
    }
    impl().configProp = std::make_unique<FutureUtils::AsyncProperty<Config>>(
        QStringLiteral("MediaDockConfig"), [this](const Config &value) { return writeConfigToDevice(value); },
        ConfigWriteDelay, &lcMediaDockConfig());
    connect(impl().configProp.get(), &FutureUtils::AsyncPropertyBase::valueChanged, this,
            [this] { emit configChanged(this->config()); });

    impl().dateTimeTimer.setInterval(DateTimeIntervalMs);
    connect(&impl().dateTimeTimer, &QTimer::timeout, this, [this] { (void)actualizeDateTime(); });
    connect(protocol->facade()->mediaDockModuleFeature(), &Tandem::MediaDockModuleFeature::stateChanged, this,
            &TandemMediaDockModuleFeature::onModuleState);
}

TandemMediaDockModuleFeature::~TandemMediaDockModuleFeature() = default;

QFuture<std::true_type> TandemMediaDockModuleFeature::finishWrites()
{
    return FutureUtils::flushAll(impl().properties());
}

QStringList TandemMediaDockModuleFeature::unfinishedWrites() const
{
    return FutureUtils::namesWriting(impl().properties());
}

QFuture<std::true_type> TandemMediaDockModuleFeature::init()
{
    auto state = FutureUtils::then(facade()->mediaDockModuleFeature()->getState(), untilTeardown(),
                                   [this](const Tandem::MediaDockStateInfo &info) {
                                       if (const auto position = fromTandemPosition(info.pos))
                                           impl().position = *position;
                                       else
                                           qCWarning(lcMediaDock).noquote() << debugNameOf(protocol())
                                                                            << "Failed to parse position:" << int(info.pos);
                                       return std::true_type {};
                                   });
    auto configRead = FutureUtils::unwrap(FutureUtils::then(state, untilTeardown(), [this](std::true_type) { return fetchConfig(); }));
    auto clockSet = FutureUtils::unwrap(FutureUtils::then(configRead, untilTeardown(), [this](std::true_type) {
                        impl().dateTimeTimer.start();
                        return actualizeDateTime();
                    }));
    auto imageRead = FutureUtils::unwrap(FutureUtils::then(clockSet, untilTeardown(), [this](std::true_type) { return fetchScreensaverImage(); }));
    return FutureUtils::onFailed(imageRead, untilTeardown(), [this](const Tandem::BaseException &error) -> std::true_type {
        qCWarning(lcMediaDock).noquote() << debugNameOf(protocol()) << error.what();
        throw TandemFeatureStorageCorruptedException(FeatureId::MediaDock);
    });
}

Position TandemMediaDockModuleFeature::position() const
{
    return impl().position;
}

Config TandemMediaDockModuleFeature::config() const
{
    return impl().configProp->value().value_or(Config {});
}

QImage TandemMediaDockModuleFeature::image(ImageType type) const
{
    const auto found = impl().imageProps.find(type);
    NV_ASSERT(found != impl().imageProps.end(), QStringLiteral("%1 not found").arg(int(type)));
    return found->second->value().value_or(QImage());
}

ImageState TandemMediaDockModuleFeature::imageState(ImageType type) const
{
    if (!isConnected())
        return ImageState::Unknown;
    const auto found = impl().imageProps.find(type);
    NV_ASSERT(found != impl().imageProps.end(), QStringLiteral("%1 not found").arg(int(type)));
    return found->second->state() == FutureUtils::AsyncPropertyBase::InProgress ? ImageState::Uploading
                                                                                : ImageState::Ready;
}

QFuture<std::true_type> TandemMediaDockModuleFeature::actualizeDateTime()
{
    if (!isConnected())
        return FutureUtils::makeCompletionFuture();
    const QDateTime now = QDateTime::currentDateTime();
    qCDebug(lcMediaDock).noquote() << debugNameOf(protocol()) << "Actualize DateTime:" << now.toString();
    return facade()->mediaDockModuleFeature()->setDateTime(toDeviceClock(now));
}

QFuture<std::true_type> TandemMediaDockModuleFeature::fetchConfig()
{
    if (!isConnected())
        return FutureUtils::makeCompletionFuture();
    auto read = FutureUtils::then(facade()->mediaDockModuleFeature()->getConfig(), untilTeardown(),
                                  [this](const Tandem::MediaDockConfig &deviceConfig) {
                                      if (const auto value = fromMediaDockConfig(deviceConfig))
                                          impl().configProp->setValue(*value);
                                      else
                                          qCWarning(lcMediaDock).noquote() << debugNameOf(protocol())
                                                                           << "Failed to parse config.";
                                      return std::true_type {};
                                  });
    return FutureUtils::onFailed(read, untilTeardown(), [this](const QException &error) {
        qCWarning(lcMediaDock).noquote() << debugNameOf(protocol()) << "Failed to fetch config: " << error.what();
        return std::true_type {};
    });
}

QFuture<std::true_type> TandemMediaDockModuleFeature::fetchScreensaverImage()
{
    if (!isConnected())
        return FutureUtils::makeCompletionFuture();
    auto read = FutureUtils::then(facade()->mediaDockModuleFeature()->getImage(TD_MediaDock_ImageType_Screensaver), untilTeardown(),
                                  [this](const Tandem::MediaDockImage &deviceImage) {
                                      if (const auto picture = fromMediaDockImage(deviceImage))
                                          impl().imageProps.at(ImageType::Screensaver)->setValue(*picture);
                                      else
                                          qCWarning(lcMediaDock) << "Failed to parse screensaver image.";
                                      return std::true_type {};
                                  });
    return FutureUtils::onFailed(read, untilTeardown(), [this](const QException &error) {
        qCWarning(lcMediaDock).noquote() << debugNameOf(protocol()) << "Failed to fetch screensaver image: "
                                         << error.what();
        return std::true_type {};
    });
}

void TandemMediaDockModuleFeature::onModuleState(const Tandem::MediaDockStateInfo &info)
{
    const auto position = fromTandemPosition(info.pos);
    if (!position) {
        qCWarning(lcMediaDock).noquote() << debugNameOf(protocol()) << "Failed to parse position:" << int(info.pos);
        return;
    }
    setPosition(*position);
}

void TandemMediaDockModuleFeature::setPosition(Position position)
{
    const Position old = impl().position;
    if (old == position)
        return;
    qCInfo(lcMediaDock).noquote() << debugNameOf(protocol()) << "Position changed from" << old << "to" << position;
    const bool wasConnected = isConnected();
    impl().position = position;
    if (wasConnected != isConnected())
        emit isConnectedChanged(isConnected());
    emit positionChanged(position);
    if (isConnected())
        (void)actualizeDateTime();
}

QFuture<std::true_type> TandemMediaDockModuleFeature::writeImageToDevice(TD_MediaDock_ImageType type, const QImage &image)
{
    return facade()->mediaDockModuleFeature()->setImage(type, toMediaDockImage(image));
}

QFuture<std::true_type> TandemMediaDockModuleFeature::writeConfigToDevice(const Config &value)
{
    return facade()->mediaDockModuleFeature()->setConfig(toMediaDockConfig(value));
}

void TandemMediaDockModuleFeature::writeConfig(const Config &value)
{
    impl().configProp->update(value);
}

void TandemMediaDockModuleFeature::writeImage(ImageType type, const QImage &picture)
{
    const auto found = impl().imageProps.find(type);
    NV_ASSERT(found != impl().imageProps.end(), QStringLiteral("%1 not found").arg(int(type)));
    // A null picture has no record a transfer could end on.
    if (picture.isNull()) {
        qCWarning(lcMediaDock).noquote() << debugNameOf(protocol()) << "Null image not uploaded.";
        return;
    }
    found->second->update(picture);
}

void TandemMediaDockModuleFeature::writeDateTime(const QDateTime &dateTime)
{
    reportWrite(facade()->mediaDockModuleFeature()->setDateTime(toDeviceClock(dateTime)), "Date time set.",
                "Failed to set date time: ");
}

void TandemMediaDockModuleFeature::writeProfileInfo(const QString &profileName)
{
    reportWrite(facade()->mediaDockModuleFeature()->setProfileInfo(profileName), "Profile info set.",
                "Failed to set profile info: ");
}

void TandemMediaDockModuleFeature::writePlaybackInfo(const PlaybackInfo &info)
{
    // The texts themselves stay out of the log: only their lengths.
    const QString form = QStringLiteral("PlaybackInfo{%1;%2;%3;%4s;%5s;%6}")
                             .arg(info.artist.size())
                             .arg(info.album.size())
                             .arg(info.track.size())
                             .arg(info.duration.count())
                             .arg(info.position.count())
                             .arg(QLatin1String(QMetaEnum::fromType<PlaybackState>().valueToKey(int(info.state))));
    qCDebug(lcMediaDock).noquote() << debugNameOf(protocol()) << "Set playback info:" << this << form;
    reportWrite(facade()->mediaDockModuleFeature()->setPlaybackInfo(toMediaDockPlaybackInfo(info)),
                "Playback info set.", "Failed to set playback info: ");
}

void TandemMediaDockModuleFeature::reportWrite(const QFuture<std::true_type> &write, const char *done,
                                               const char *failed)
{
    auto logged = FutureUtils::then(write, this, [this, done](std::true_type) {
        qCDebug(lcMediaDock).noquote() << debugNameOf(protocol()) << done;
        return std::true_type {};
    });
    (void)FutureUtils::onFailed(logged, this, [this, failed](const QException &error) {
        qCWarning(lcMediaDock).noquote() << debugNameOf(protocol()) << failed << error.what();
        return std::true_type {};
    });
}
