#include "protocol/features/LightingsFeature.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/PagedUpdates.h"
#include "protocol/wire/CommandIds.h"

#include <algorithm>

NV_LOGGING_CATEGORY(lcLightings, "tandem.lightings")

namespace Tandem {

namespace {

constexpr int PageHeaderBytes = 1; // the page's command count
// A run's colour count is one byte, and the run must fit a page.
constexpr int MaxRunColors = std::min(255, (PagedUpdates::MaxPageBytes - PageHeaderBytes - 4) / 3);

QList<int> printable(const QList<TD_Lightings_LayerId> &layout)
{
    return QList<int>(layout.cbegin(), layout.cend());
}

// Builds a request payload; a value its count byte cannot describe fails the
// request before anything is sent.
template <typename Build>
QFuture<std::true_type> sendBuilt(TandemFeature *feature, TD_CommandId commandId, Build build,
                                  const char *successLine)
{
    PayloadWriter writer;
    try {
        build(writer);
    } catch (const BaseException &error) {
        return FutureUtils::makeExceptionalFuture<std::true_type>(error);
    }
    return FeatureReply::complete(feature->sendRequest(commandId, writer.data()),
                                  [successLine] { qCDebug(lcLightings).nospace() << successLine; });
}

} // namespace

LightingsFeature::LightingsFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

LightingsFeature::~LightingsFeature() = default;

QFuture<TD_Lightings_Mode> LightingsFeature::getLightingMode()
{
    qCDebug(lcLightings) << "Request GetLightingMode";
    return FeatureReply::parse(sendRequest(TD_Lightings_Command_GetLightingMode), [](PayloadReader &reader) {
        const auto mode = reader.read<TD_Lightings_Mode>();
        qCDebug(lcLightings).nospace() << "GetLightingMode succeed. LightingMode: " << mode;
        return mode;
    });
}

QFuture<std::true_type> LightingsFeature::setLightingMode(TD_Lightings_Mode mode)
{
    qCDebug(lcLightings) << "Request SetLightingMode";
    return sendBuilt(this, TD_Lightings_Command_SetLightingMode, [mode](PayloadWriter &writer) { writer << mode; },
                     "SetLightingMode succeed");
}

QFuture<QList<TD_Lightings_LayerId>> LightingsFeature::getLayersLayout()
{
    qCDebug(lcLightings) << "Request GetLayersLayout";
    return FeatureReply::parse(sendRequest(TD_Lightings_Command_GetLayersLayout), [](PayloadReader &reader) {
        const QList<TD_Lightings_LayerId> layout = readLightingLayersLayout(reader);
        qCDebug(lcLightings).nospace() << "GetLayersLayout succeed. Layout: " << printable(layout);
        return layout;
    });
}

QFuture<std::true_type> LightingsFeature::setLayersLayout(const QList<TD_Lightings_LayerId> &layout)
{
    qCDebug(lcLightings) << "Request SetLayersLayout";
    return sendBuilt(this, TD_Lightings_Command_SetLayersLayout,
                     [&layout](PayloadWriter &writer) { writeLightingLayersLayout(writer, layout); },
                     "SetLayersLayout succeed");
}

QFuture<LightingLayerConfig> LightingsFeature::getLayerConfig(TD_Lightings_LayerId layerId)
{
    qCDebug(lcLightings) << "Request GetLayerConfig. LayerId:" << int(layerId);
    PayloadWriter writer;
    writer << layerId;
    return FeatureReply::parse(sendRequest(TD_Lightings_Command_GetLayerConfig, writer.data()),
                               [](PayloadReader &reader) {
                                   const LightingLayerConfig config = readLightingLayerConfig(reader);
                                   qCDebug(lcLightings).nospace() << "GetLayerConfig succeed. Config: " << config;
                                   return config;
                               });
}

QFuture<std::true_type> LightingsFeature::setLayerConfig(TD_Lightings_LayerId layerId,
                                                         const LightingLayerConfig &config)
{
    qCDebug(lcLightings) << "Request SetLayerConfig. LayerId:" << int(layerId) << "Config:" << config;
    return sendBuilt(
        this, TD_Lightings_Command_SetLayerConfig,
        [layerId, &config](PayloadWriter &writer) { writer << layerId << config; }, "SetLayerConfig succeed");
}

QFuture<QByteArray> LightingsFeature::getLayerMask(TD_Lightings_LayerId layerId)
{
    qCDebug(lcLightings) << "Request GetLayerMask. LayerId:" << int(layerId);
    PayloadWriter writer;
    writer << layerId;
    return FeatureReply::parse(sendRequest(TD_Lightings_Command_GetLayerMask, writer.data()),
                               [](PayloadReader &reader) {
                                   const QByteArray mask = readLightingLayerMask(reader);
                                   qCDebug(lcLightings).nospace() << QString::fromLatin1(mask.toHex());
                                   return mask;
                               });
}

QFuture<std::true_type> LightingsFeature::setLayerMask(TD_Lightings_LayerId layerId, const QByteArray &mask)
{
    qCDebug(lcLightings) << "Request SetLayerMask. LayerId:" << int(layerId) << "Mask: "
                         << QString::fromLatin1(mask.toHex());
    return sendBuilt(this, TD_Lightings_Command_SetLayerMask,
                     [layerId, &mask](PayloadWriter &writer) {
                         writer << layerId;
                         writeLightingLayerMask(writer, mask);
                     },
                     "SetLayerMask succeed");
}

QFuture<QString> LightingsFeature::getLayerName(TD_Lightings_LayerId layerId)
{
    qCDebug(lcLightings) << "Request GetLayerName. LayerId:" << int(layerId);
    PayloadWriter writer;
    writer << layerId;
    return FeatureReply::parse(sendRequest(TD_Lightings_Command_GetLayerName, writer.data()),
                               [](PayloadReader &reader) {
                                   const QString name = readLightingLayerName(reader);
                                   qCDebug(lcLightings).nospace() << "GetLayerName succeed. Name:" << name;
                                   return name;
                               });
}

QFuture<std::true_type> LightingsFeature::setLayerName(TD_Lightings_LayerId layerId, const QString &name)
{
    qCDebug(lcLightings) << "Request SetLayerName. LayerId:" << int(layerId) << "Name:" << name;
    return sendBuilt(this, TD_Lightings_Command_SetLayerName,
                     [layerId, &name](PayloadWriter &writer) {
                         writer << layerId;
                         writeLightingLayerName(writer, name);
                     },
                     "SetLayerName succeed");
}

QFuture<std::true_type> LightingsFeature::performRealtimeUpdates(const QList<LightingRealtimeCommand> &commands)
{
    const auto size = [](const LightingRealtimeCommand &command) { return encodedSize(command); };
    const QList<QList<LightingRealtimeCommand>> pages =
        PagedUpdates::cutPages(PagedUpdates::splitLongRuns<RangeIndividualColorsCommand>(commands, MaxRunColors),
                                PageHeaderBytes, size);
    return PagedUpdates::sendPages(pages, [this](const QList<LightingRealtimeCommand> &page) {
        PayloadWriter writer;
        writer << quint8(page.size());
        for (const LightingRealtimeCommand &command : page)
            writer << command;
        return FeatureReply::complete(sendRequest(TD_Lightings_Command_PerformRealtimeUpdates, writer.data()), [] {});
    });
}

void LightingsFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcLightings, notificationId, params, lightingsNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Lightings_Notification_LightingModeChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const auto mode = reader.read<TD_Lightings_Mode>();
            qCDebug(lcLightings) << "Lighting mode changed. SessionId:" << int(sessionId) << "Mode: " << mode;
            Q_EMIT lightingModeChanged(sessionId, mode);
            return true;
        }
        case TD_Lightings_Notification_LayersLayoutChanged: {
            const TD_SessionId sessionId = reader.readU8();
            qCDebug(lcLightings) << "Layers layout changed. SessionId:" << int(sessionId);
            Q_EMIT layersLayoutChanged(sessionId);
            return true;
        }
        case TD_Lightings_Notification_LayerConfigChanged:
        case TD_Lightings_Notification_LayerMaskChanged:
        case TD_Lightings_Notification_LayerNameChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const TD_Lightings_LayerId layerId = reader.readU8();
            const char *text = notificationId == TD_Lightings_Notification_LayerConfigChanged
                ? "Layer config changed. SessionId:"
                : notificationId == TD_Lightings_Notification_LayerMaskChanged ? "Layer mask changed. SessionId:"
                                                                               : "Layer name changed. SessionId:";
            qCDebug(lcLightings) << text << int(sessionId) << "LayerId: " << int(layerId);
            if (notificationId == TD_Lightings_Notification_LayerConfigChanged)
                Q_EMIT layerConfigChanged(sessionId, layerId);
            else if (notificationId == TD_Lightings_Notification_LayerMaskChanged)
                Q_EMIT layerMaskChanged(sessionId, layerId);
            else
                Q_EMIT layerNameChanged(sessionId, layerId);
            return true;
        }
        case TD_Lightings_Notification_PlaybackStateChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const TD_Lightings_Timestamp timestamp = reader.readU32();
            qCDebug(lcLightings) << "Playback state changed. SessionId:" << int(sessionId) << "Timestamp: "
                                 << timestamp;
            Q_EMIT playbackStateChanged(sessionId, timestamp);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem
