#include "devices/abstraction/ProductPictures.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/INumpadModule.h"

namespace DeviceProtocol {

using DeviceLayout::ModuleId;
using DeviceManifest::FeatureId;

struct ProductPictures::Impl
{
    std::weak_ptr<IDeviceInfo> info;
    std::weak_ptr<INumpadModule> numpad;
    std::weak_ptr<IMediaDockModule> mediaDock;
    DeviceInfo::Pictures pictures;

    DeviceInfo::Pictures current() const
    {
        const auto shown = info.lock();
        if (!shown)
            return {};
        QSet<ModuleId> attached;
        if (const auto module = numpad.lock(); module && module->isConnected())
            attached.insert(ModuleId::Numpad);
        if (const auto module = mediaDock.lock(); module && module->isConnected())
            attached.insert(ModuleId::Media);
        return shown->pictures(attached);
    }
};

ProductPictures::ProductPictures(const IProtocolPtr &protocol, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    if (!protocol)
        return;
    m_impl->info = featureAs<IDeviceInfo>(*protocol, FeatureId::DeviceInfo);
    const auto numpad = featureAs<INumpadModule>(*protocol, FeatureId::Numpad);
    const auto mediaDock = featureAs<IMediaDockModule>(*protocol, FeatureId::MediaDock);
    m_impl->numpad = numpad;
    m_impl->mediaDock = mediaDock;
    if (numpad)
        connect(numpad.get(), &INumpadModule::isConnectedChanged, this, &ProductPictures::update);
    if (mediaDock)
        connect(mediaDock.get(), &IMediaDockModule::isConnectedChanged, this, &ProductPictures::update);
    m_impl->pictures = m_impl->current();
}

ProductPictures::~ProductPictures() = default;

DeviceInfo::Pictures ProductPictures::pictures() const
{
    return m_impl->pictures;
}

void ProductPictures::update()
{
    const DeviceInfo::Pictures now = m_impl->current();
    if (now == m_impl->pictures)
        return;
    m_impl->pictures = now;
    emit picturesChanged();
}

} // namespace DeviceProtocol
