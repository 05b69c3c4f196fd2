#include "devices/abstraction/IHub.h"
#include "devices/abstraction/IMediaDockModule.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_STATIC_LOGGING_CATEGORY(lcDevProtoModules, "dev_proto")

namespace DeviceProtocol {

struct IHub::Impl
{
    Hub::HubState state = Hub::HubState::Overflow;
    Nodes nodes;
};

IHub::IHub(const IProtocolPtr &protocol)
    : IFeature(protocol)
    , m_impl(new Impl)
{
}

IHub::~IHub() = default;

Hub::HubState IHub::state() const
{
    return impl().state;
}

IHub::Nodes IHub::nodes() const
{
    return impl().nodes;
}

void IHub::setState(Hub::HubState state)
{
    if (impl().state == state)
        return;
    impl().state = state;
    emit stateChanged();
}

void IHub::setNodes(const Nodes &nodes)
{
    // Shared pointers compare by the object they point to.
    if (impl().nodes == nodes)
        return;
    impl().nodes = nodes;
    emit nodesChanged();
}

bool IMediaDockModule::isConnected() const
{
    return position() != MediaDockModule::Position::None;
}

bool IMediaDockModule::acceptsWrites(const char *what) const
{
    if (isConnected())
        return true;
    qCWarning(lcDevProtoModules) << modelName() << "Media dock module is not connected." << what << "ignored";
    return false;
}

void IMediaDockModule::setConfig(const MediaDockModule::Config &config)
{
    if (acceptsWrites("Config"))
        writeConfig(config);
}

void IMediaDockModule::setImage(MediaDockModule::ImageType type, const QImage &image)
{
    if (acceptsWrites("Image"))
        writeImage(type, image);
}

void IMediaDockModule::setDateTime(const QDateTime &dateTime)
{
    if (acceptsWrites("Date and time"))
        writeDateTime(dateTime);
}

void IMediaDockModule::setProfileInfo(const QString &profileName)
{
    if (acceptsWrites("Profile info"))
        writeProfileInfo(profileName);
}

void IMediaDockModule::setPlaybackInfo(const MediaDockModule::PlaybackInfo &info)
{
    if (acceptsWrites("Playback info"))
        writePlaybackInfo(info);
}

bool INumpadModule::isConnected() const
{
    return position() != NumpadModule::Position::None;
}

void INumpadModule::setImage(DeviceKey::Id key, const QImage &image)
{
    NV_ASSERT(imageKeys().contains(key), QStringLiteral("Invalid key: ") + DeviceKey::toString(key));
    if (!isConnected()) {
        qCWarning(lcDevProtoModules) << modelName() << "Numpad module is not connected. Image for"
                                     << DeviceKey::toString(key) << "ignored";
        return;
    }
    writeImage(key, image);
}

void INumpadModule::setImages(const Images &images)
{
    if (!isConnected()) {
        qCWarning(lcDevProtoModules) << modelName() << "Numpad module is not connected." << images.size()
                                     << "images ignored";
        return;
    }
    for (auto it = images.cbegin(); it != images.cend(); ++it)
        setImage(it.key(), it.value());
}

} // namespace DeviceProtocol
