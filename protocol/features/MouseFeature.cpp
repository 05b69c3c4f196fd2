#include "protocol/features/MouseFeature.h"

#include "protocol/features/FeatureParsers.h"

#include "foundation/Logging.h"
#include "foundation/FutureUtils.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcMouse, "tandem.mouse")

namespace Tandem {

namespace FeatureParsers {

MouseConfig mouseConfig(PayloadReader &reader)
{
    MouseConfig config;
    config.Sensitivity = reader.readU8();
    config.Options = reader.read<TD_Mouse_Options>();
    config.LiftOffDistance = reader.read<TD_Mouse_LiftOffDistance>();
    config.ClickSpeed = reader.readU8();
    config.ResponseTime = reader.readU8();
    config.SoftSleep = reader.readU16();
    config.DeepSleep = reader.readU16();
    return config;
}

MouseDPIConfig mouseDpiLevels(PayloadReader &reader)
{
    const quint8 count = reader.readU8();
    MouseDPIConfig levels;
    levels.reserve(count);
    for (quint8 index = 0; index < count; ++index) {
        DPILevel level;
        level.Value = reader.readU16();
        level.Flags = reader.read<TD_Mouse_DPIFlags>();
        levels.append(level);
    }
    return levels;
}

} // namespace FeatureParsers

QDebug operator<<(QDebug debug, const MouseConfig &config)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "MouseConfig(Sensitivity: " << int(config.Sensitivity) << ", Options: " << int(config.Options)
                    << ", LiftOffDistance: " << int(config.LiftOffDistance) << ", ClickSpeed: "
                    << int(config.ClickSpeed) << ", ResponseTime: " << int(config.ResponseTime)
                    << ", SoftSleep: " << config.SoftSleep << ", DeepSleep: " << config.DeepSleep << ")";
    return debug;
}

QDebug operator<<(QDebug debug, const MouseDPIConfig &config)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "MouseDPIConfig(Levels: [";
    for (const DPILevel &level : config)
        debug << "{Value: " << level.Value << ", Flags: " << int(level.Flags) << "}, ";
    debug << "])";
    return debug;
}

MouseFeature::MouseFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

MouseFeature::~MouseFeature() = default;

QFuture<MouseConfig> MouseFeature::getConfig()
{
    qCDebug(lcMouse) << "Request GetConfig.";
    return FeatureReply::parse(sendRequest(TD_Mouse_Command_GetConfig), [](PayloadReader &reader) {
        const MouseConfig config = FeatureParsers::mouseConfig(reader);
        qCDebug(lcMouse) << "GetConfig succeeded:" << config;
        return config;
    });
}

QFuture<std::true_type> MouseFeature::setConfig(const MouseConfig &config)
{
    qCDebug(lcMouse) << "Request SetConfig:" << config;
    PayloadWriter writer;
    writer << config.Sensitivity << config.Options << config.LiftOffDistance << config.ClickSpeed
           << config.ResponseTime << config.SoftSleep << config.DeepSleep;
    return FeatureReply::complete(sendRequest(TD_Mouse_Command_SetConfig, writer.data()),
                                  [] { qCDebug(lcMouse) << "SetConfig succeeded."; });
}

QFuture<MouseDPIConfig> MouseFeature::getDPIConfig()
{
    qCDebug(lcMouse) << "Request GetDPIConfig.";
    return FeatureReply::parse(sendRequest(TD_Mouse_Command_GetDPIConfig), [](PayloadReader &reader) {
        const MouseDPIConfig levels = FeatureParsers::mouseDpiLevels(reader);
        qCDebug(lcMouse) << "GetDPIConfig succeeded:" << levels;
        return levels;
    });
}

QFuture<std::true_type> MouseFeature::setDPIConfig(const MouseDPIConfig &config)
{
    // The count is one byte: a longer list would go out with its count
    // wrapped, and the mouse would read another list.
    if (config.size() > MaxDpiLevels) {
        qCWarning(lcMouse) << "Refused SetDPIConfig of" << config.size() << "levels, at most" << MaxDpiLevels;
        return FutureUtils::makeExceptionalFuture<std::true_type>(ValueTooLong(config.size(), MaxDpiLevels));
    }
    qCDebug(lcMouse) << "Request SetDPIConfig:" << config;
    PayloadWriter writer;
    writer.write(quint8(config.size()));
    for (const DPILevel &level : config)
        writer << level.Value << level.Flags;
    return FeatureReply::complete(sendRequest(TD_Mouse_Command_SetDPIConfig, writer.data()),
                                  [] { qCDebug(lcMouse) << "SetDPIConfig succeeded."; });
}

void MouseFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcMouse, notificationId, params, mouseNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Mouse_Notification_ConfigChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const MouseConfig config = FeatureParsers::mouseConfig(reader);
            qCDebug(lcMouse) << "Mouse config changed:" << config;
            Q_EMIT configChanged(sessionId, config);
            return true;
        }
        case TD_Mouse_Notification_DPIConfigChanged: {
            // Some firmware sends the list without the session byte.
            const TD_SessionId sessionId =
                testFacadeOption(DpiNotificationWithoutSessionOption) ? TD_SessionId(0) : reader.readU8();
            const MouseDPIConfig levels = FeatureParsers::mouseDpiLevels(reader);
            qCDebug(lcMouse) << "Mouse DPI config changed:" << levels;
            Q_EMIT dpiConfigChanged(sessionId, levels);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem
