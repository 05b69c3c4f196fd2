#include "protocol/features/ArgbDeviceFeature.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/PagedUpdates.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcArgbDevices, "tandem.argb_devices")

namespace Tandem {

using namespace ArgbDevice;

namespace {

constexpr int PageHeaderBytes = 2; // channel index and command count
// A run must fit a page.
constexpr int MaxRunColors = (PagedUpdates::MaxPageBytes - PageHeaderBytes - 5) / 3;

} // namespace

ArgbDeviceFeature::ArgbDeviceFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

ArgbDeviceFeature::~ArgbDeviceFeature() = default;

QFuture<Info> ArgbDeviceFeature::getInfo()
{
    qCDebug(lcArgbDevices) << "Request GetInfo";
    return FeatureReply::parse(sendRequest(TD_ArgbDevice_Command_GetInfo), [](PayloadReader &reader) {
        const Info info = readInfo(reader);
        qCDebug(lcArgbDevices).nospace() << "GetInfo succeed." << info;
        return info;
    });
}

QFuture<ChannelConfig> ArgbDeviceFeature::getChannelConfig(Index index)
{
    qCDebug(lcArgbDevices) << "Request GetChannelConfig. Index:" << int(index);
    return FeatureReply::parse(sendRequest(TD_ArgbDevice_Command_GetChannelConfig, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const ChannelConfig config = readChannelConfig(reader);
                                   qCDebug(lcArgbDevices).nospace() << "GetChannelConfig succeed." << config;
                                   return config;
                               });
}

QFuture<std::true_type> ArgbDeviceFeature::setChannelConfig(Index index, const ChannelConfig &config)
{
    qCDebug(lcArgbDevices).nospace() << "Request SetChannelConfig. Index: " << int(index) << "; Config: " << config;
    PayloadWriter writer;
    writer << index << config;
    return FeatureReply::complete(sendRequest(TD_ArgbDevice_Command_SetChannelConfig, writer.data()),
                                  [] { qCDebug(lcArgbDevices) << "SetChannelConfig succeed."; });
}

QFuture<TD_ArgbDevice_ChannelMode> ArgbDeviceFeature::getChannelMode(Index index)
{
    qCDebug(lcArgbDevices) << "Request GetChannelMode. Index:" << int(index);
    return FeatureReply::parse(sendRequest(TD_ArgbDevice_Command_GetChannelMode, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const auto mode = reader.read<TD_ArgbDevice_ChannelMode>();
                                   qCDebug(lcArgbDevices) << "GetChannelMode succeed. Mode:" << toString(mode);
                                   return mode;
                               });
}

QFuture<std::true_type> ArgbDeviceFeature::setChannelMode(Index index, TD_ArgbDevice_ChannelMode mode)
{
    qCDebug(lcArgbDevices).nospace() << "Request SetChannelMode. Index: " << int(index) << "; Mode: "
                                     << toString(mode);
    PayloadWriter writer;
    writer << index << mode;
    return FeatureReply::complete(sendRequest(TD_ArgbDevice_Command_SetChannelMode, writer.data()),
                                  [] { qCDebug(lcArgbDevices) << "SetChannelMode succeed."; });
}

QFuture<ChannelEffect> ArgbDeviceFeature::getChannelEffect(Index index)
{
    qCDebug(lcArgbDevices) << "Request GetChannelEffect. Index:" << int(index);
    return FeatureReply::parse(sendRequest(TD_ArgbDevice_Command_GetChannelEffect, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const ChannelEffect effect = readChannelEffect(reader);
                                   qCDebug(lcArgbDevices) << "GetChannelEffect succeed." << effect;
                                   return effect;
                               });
}

QFuture<std::true_type> ArgbDeviceFeature::setChannelEffect(Index index, const ChannelEffect &effect)
{
    qCDebug(lcArgbDevices).nospace() << "Request SetChannelEffect. Index: " << int(index) << "; Effect: " << effect;
    PayloadWriter writer;
    try {
        writer << index << effect;
    } catch (const BaseException &error) {
        return FutureUtils::makeExceptionalFuture<std::true_type>(error);
    }
    return FeatureReply::complete(sendRequest(TD_ArgbDevice_Command_SetChannelEffect, writer.data()),
                                  [] { qCDebug(lcArgbDevices) << "SetChannelEffect succeed."; });
}

QFuture<std::true_type> ArgbDeviceFeature::performColorUpdates(Index index, const QList<ColorUpdateCommand> &commands)
{
    qCDebug(lcArgbDevices) << "Perform color updates. Index:" << int(index);
    const auto size = [](const ColorUpdateCommand &command) { return encodedSize(command); };
    const QList<QList<ColorUpdateCommand>> pages = PagedUpdates::cutPages(
        PagedUpdates::splitLongRuns<ColorsCommand>(commands, MaxRunColors), PageHeaderBytes, size);
    return PagedUpdates::sendPages(pages, [this, index](const QList<ColorUpdateCommand> &page) {
        PayloadWriter writer;
        writer << index << quint8(page.size());
        for (const ColorUpdateCommand &command : page)
            writer << command;
        return FeatureReply::complete(sendRequest(TD_ArgbDevice_Command_PerformColorUpdates, writer.data()), [] {});
    });
}

void ArgbDeviceFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcArgbDevices, notificationId, params, argbDeviceNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_ArgbDevice_Notification_InfoChanged: {
            const Info info = readInfo(reader);
            qCDebug(lcArgbDevices) << "Argb device info changed. Info:" << info;
            Q_EMIT infoChanged(info);
            return true;
        }
        case TD_ArgbDevice_Notification_ChannelConfigChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const Index index = reader.readU8();
            const ChannelConfig config = readChannelConfig(reader);
            qCDebug(lcArgbDevices) << "Channel config changed. SessionId:" << int(sessionId) << "Index:" << int(index)
                                   << "Config:" << config;
            Q_EMIT channelConfigChanged(sessionId, index, config);
            return true;
        }
        case TD_ArgbDevice_Notification_ChannelModeChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const Index index = reader.readU8();
            const auto mode = reader.read<TD_ArgbDevice_ChannelMode>();
            qCDebug(lcArgbDevices) << "Channel mode changed. SessionId:" << int(sessionId) << "Index:" << int(index)
                                   << "Mode:" << toString(mode);
            Q_EMIT channelModeChanged(sessionId, index, mode);
            return true;
        }
        case TD_ArgbDevice_Notification_ChannelEffectChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const Index index = reader.readU8();
            qCDebug(lcArgbDevices) << "Channel effect changed. SessionId:" << int(sessionId) << "Index:" << int(index);
            Q_EMIT channelEffectChanged(sessionId, index);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem
