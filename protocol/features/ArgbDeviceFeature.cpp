#include "protocol/features/ArgbDeviceFeature.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/PagedUpdates.h"

#include <algorithm>

NV_LOGGING_CATEGORY(lcArgbDevices, "tandem.argb_devices")

namespace Tandem {

using namespace ArgbDevice;

namespace {

enum : TD_CommandId {
    GetInfo = 1,
    GetChannelConfig = 2,
    SetChannelConfig = 3,
    GetChannelMode = 4,
    SetChannelMode = 5,
    GetChannelEffect = 6,
    SetChannelEffect = 7,
    PerformColorUpdates = 8,
};

enum : TD_CommandId {
    InfoChanged = 1,
    ChannelConfigChanged = 2,
    ChannelModeChanged = 3,
    ChannelEffectChanged = 4,
};

constexpr int PageHeaderBytes = 2; // channel index and command count
// A run must fit a page.
constexpr int MaxRunColors = (PagedUpdates::MaxPageBytes - PageHeaderBytes - 5) / 3;

QByteArray indexPayload(Index index)
{
    PayloadWriter writer;
    writer << index;
    return writer.data();
}

QList<ColorUpdateCommand> withFittingRuns(const QList<ColorUpdateCommand> &commands)
{
    const auto tooLong = [](const ColorUpdateCommand &command) {
        const auto *run = std::get_if<ColorsCommand>(&command);
        return run && run->colors.size() > MaxRunColors;
    };
    if (std::none_of(commands.cbegin(), commands.cend(), tooLong))
        return commands;

    QList<ColorUpdateCommand> fitted;
    fitted.reserve(commands.size());
    for (const ColorUpdateCommand &command : commands) {
        if (!tooLong(command)) {
            fitted.append(command);
            continue;
        }
        const auto &run = std::get<ColorsCommand>(command);
        for (qsizetype from = 0; from < run.colors.size(); from += MaxRunColors)
            fitted.append(ColorsCommand{uint16_t(run.firstLedId + from), run.colors.mid(from, MaxRunColors)});
    }
    return fitted;
}

} // namespace

ArgbDeviceFeature::ArgbDeviceFeature(TandemFacade *facade, QObject *parent)
    : TandemFeature(facade, parent)
{
    qRegisterMetaType<TD_ArgbDevice_ChannelMode>("TD_ArgbDevice_ChannelMode");
    qRegisterMetaType<Tandem::ArgbDevice::Info>("Tandem::ArgbDevice::Info");
    qRegisterMetaType<Tandem::ArgbDevice::ChannelConfig>("Tandem::ArgbDevice::ChannelConfig");
    qRegisterMetaType<Tandem::ArgbDevice::ChannelEffect>();
}

ArgbDeviceFeature::~ArgbDeviceFeature() = default;

QFuture<Info> ArgbDeviceFeature::getInfo()
{
    qCDebug(lcArgbDevices) << "Request GetInfo";
    return FeatureReply::parse(sendRequest(GetInfo), [](PayloadReader &reader) {
        const Info info = readInfo(reader);
        qCDebug(lcArgbDevices).nospace() << "GetInfo succeed." << info;
        return info;
    });
}

QFuture<ChannelConfig> ArgbDeviceFeature::getChannelConfig(Index index)
{
    qCDebug(lcArgbDevices) << "Request GetChannelConfig. Index:" << int(index);
    return FeatureReply::parse(sendRequest(GetChannelConfig, indexPayload(index)), [](PayloadReader &reader) {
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
    return FeatureReply::complete(sendRequest(SetChannelConfig, writer.data()),
                                  [] { qCDebug(lcArgbDevices) << "SetChannelConfig succeed."; });
}

QFuture<TD_ArgbDevice_ChannelMode> ArgbDeviceFeature::getChannelMode(Index index)
{
    qCDebug(lcArgbDevices) << "Request GetChannelMode. Index:" << int(index);
    return FeatureReply::parse(sendRequest(GetChannelMode, indexPayload(index)), [](PayloadReader &reader) {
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
    return FeatureReply::complete(sendRequest(SetChannelMode, writer.data()),
                                  [] { qCDebug(lcArgbDevices) << "SetChannelMode succeed."; });
}

QFuture<ChannelEffect> ArgbDeviceFeature::getChannelEffect(Index index)
{
    qCDebug(lcArgbDevices) << "Request GetChannelEffect. Index:" << int(index);
    return FeatureReply::parse(sendRequest(GetChannelEffect, indexPayload(index)), [](PayloadReader &reader) {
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
    return FeatureReply::complete(sendRequest(SetChannelEffect, writer.data()),
                                  [] { qCDebug(lcArgbDevices) << "SetChannelEffect succeed."; });
}

QFuture<std::true_type> ArgbDeviceFeature::performColorUpdates(Index index, const QList<ColorUpdateCommand> &commands)
{
    qCDebug(lcArgbDevices) << "Perform color updates. Index:" << int(index);
    const auto size = [](const ColorUpdateCommand &command) { return encodedSize(command); };
    const QList<QList<ColorUpdateCommand>> pages =
        PagedUpdates::cutPages(withFittingRuns(commands), PageHeaderBytes, size);
    return PagedUpdates::sendPages(pages, [this, index](const QList<ColorUpdateCommand> &page) {
        PayloadWriter writer;
        writer << index << quint8(page.size());
        for (const ColorUpdateCommand &command : page)
            writer << command;
        return FeatureReply::complete(sendRequest(PerformColorUpdates, writer.data()), [] {});
    });
}

void ArgbDeviceFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcArgbDevices, notificationId, params, argbDeviceNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case InfoChanged: {
            const Info info = readInfo(reader);
            qCDebug(lcArgbDevices) << "Argb device info changed. Info:" << info;
            Q_EMIT infoChanged(info);
            return true;
        }
        case ChannelConfigChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const Index index = reader.readU8();
            const ChannelConfig config = readChannelConfig(reader);
            qCDebug(lcArgbDevices) << "Channel config changed. SessionId:" << int(sessionId) << "Index:" << int(index)
                                   << "Config:" << config;
            Q_EMIT channelConfigChanged(sessionId, index, config);
            return true;
        }
        case ChannelModeChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const Index index = reader.readU8();
            const auto mode = reader.read<TD_ArgbDevice_ChannelMode>();
            qCDebug(lcArgbDevices) << "Channel mode changed. SessionId:" << int(sessionId) << "Index:" << int(index)
                                   << "Mode:" << toString(mode);
            Q_EMIT channelModeChanged(sessionId, index, mode);
            return true;
        }
        case ChannelEffectChanged: {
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
