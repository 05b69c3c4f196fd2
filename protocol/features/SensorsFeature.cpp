#include "protocol/features/SensorsFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcSensors, "tandem.sensors")

namespace Tandem {

SensorsFeature::SensorsFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

SensorsFeature::~SensorsFeature() = default;

QFuture<SensorsInfo> SensorsFeature::getInfo()
{
    qCDebug(lcSensors) << "Request GetInfo";
    return FeatureReply::parse(sendRequest(TD_Sensors_Command_GetInfo), [](PayloadReader &reader) {
        const SensorsInfo info = readSensorsInfo(reader);
        qCDebug(lcSensors).nospace() << "GetInfo succeed." << info;
        return info;
    });
}

QFuture<SensorInfo> SensorsFeature::getSensorInfo(Index index)
{
    qCDebug(lcSensors) << "Request GetSensorInfo. Index: " << int(index);
    return FeatureReply::parse(sendRequest(TD_Sensors_Command_GetSensorInfo, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const SensorInfo info = readSensorInfo(reader);
                                   qCDebug(lcSensors).nospace() << "GetInfo succeed." << info;
                                   return info;
                               });
}

QFuture<Numeric> SensorsFeature::getSensorValue(Index index)
{
    qCDebug(lcSensors) << "Request GetSensorValue. Index: " << int(index);
    return FeatureReply::parse(sendRequest(TD_Sensors_Command_GetSensorValue, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const Numeric value(reader.readRaw(qsizetype(reader.bytesAvailable())));
                                   qCDebug(lcSensors).nospace() << "GetInfo succeed." << value;
                                   return value;
                               });
}

QFuture<SensorConfig> SensorsFeature::getSensorConfig(Index index)
{
    qCDebug(lcSensors) << "Request GetSensorConfig. Index: " << int(index);
    return FeatureReply::parse(sendRequest(TD_Sensors_Command_GetSensorConfig, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const SensorConfig config = readSensorConfig(reader);
                                   qCDebug(lcSensors).nospace() << "GetInfo succeed." << config;
                                   return config;
                               });
}

QFuture<std::true_type> SensorsFeature::setSensorConfig(Index index, const SensorConfig &config)
{
    qCDebug(lcSensors) << "Request SetSensorConfig. Index: " << int(index);
    PayloadWriter writer;
    writer << index << config;
    return FeatureReply::complete(sendRequest(TD_Sensors_Command_SetSensorConfig, writer.data()),
                                  [] { qCDebug(lcSensors).nospace() << "SetConfig succeed"; });
}

void SensorsFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcSensors, notificationId, params, sensorsNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Sensors_Notification_InfoChanged: {
            const SensorsInfo info = readSensorsInfo(reader);
            qCDebug(lcSensors) << "Sensors info changed. Info:" << info;
            Q_EMIT infoChanged(info);
            return true;
        }
        case TD_Sensors_Notification_SensorValueChanged:
            if (params.isEmpty()) {
                qCWarning(lcSensors) << "Invalid payload for SensorValueChanged notification";
                return true;
            }
            qCDebug(lcSensors) << "Sensor value changed. Payload:" << params.toHex();
            Q_EMIT sensorsValuesChanged(params);
            return true;
        case TD_Sensors_Notification_SensorConfigChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const Index index = reader.readU8();
            const SensorConfig config = readSensorConfig(reader);
            qCDebug(lcSensors) << "Sensor config changed. SessionId:" << int(sessionId) << "Index:" << int(index)
                               << "Config:" << config;
            Q_EMIT sensorConfigChanged(sessionId, index, config);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem
