#include "protocol/features/ControlsFeature.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcControls, "tandem.controls")

namespace Tandem {

namespace {

QFuture<std::true_type> completed(QFuture<QByteArray> reply, const char *successLine)
{
    return FeatureReply::complete(std::move(reply), [successLine] { qCDebug(lcControls) << successLine; });
}

} // namespace

ControlsFeature::ControlsFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

ControlsFeature::~ControlsFeature() = default;

QFuture<ControlsInfo> ControlsFeature::getInfo()
{
    qCDebug(lcControls) << "Request GetInfo";
    return FeatureReply::parse(sendRequest(TD_Controls_Command_GetInfo), [](PayloadReader &reader) {
        const ControlsInfo info = readControlsInfo(reader);
        qCDebug(lcControls).nospace() << "GetInfo succeed." << info;
        return info;
    });
}

QFuture<ControlInfo> ControlsFeature::getControlInfo(unsigned char index)
{
    qCDebug(lcControls) << "Request GetControlInfo. Index: " << int(index);
    return FeatureReply::parse(sendRequest(TD_Controls_Command_GetControlInfo, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const ControlInfo info = readControlInfo(reader);
                                   qCDebug(lcControls).nospace() << "GetInfo succeed." << info;
                                   return info;
                               });
}

QFuture<Numeric> ControlsFeature::getControlValue(unsigned char index)
{
    qCDebug(lcControls) << "Request GetControlValue. Index: " << int(index);
    return FeatureReply::parse(sendRequest(TD_Controls_Command_GetControlValue, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const Numeric value(reader.readRaw(qsizetype(reader.bytesAvailable())));
                                   qCDebug(lcControls).nospace() << "GetControlValue succeed." << value;
                                   return value;
                               });
}

QFuture<std::true_type> ControlsFeature::setControlValue(unsigned char index, const Numeric &value)
{
    qCDebug(lcControls) << "Request SetControlValue. Index: " << int(index) << "; Value: " << value.bytes();
    PayloadWriter writer;
    writer << quint8(index);
    writer.writeRaw(value.bytes());
    return completed(sendRequest(TD_Controls_Command_SetControlValue, writer.data()), "SetControlValue succeed");
}

QFuture<TD_Controls_ControlMode> ControlsFeature::getControlConfig(unsigned char index)
{
    qCDebug(lcControls) << "Request GetControlConfig. Index: " << int(index);
    return FeatureReply::parse(sendRequest(TD_Controls_Command_GetControlConfig, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const auto mode = reader.read<TD_Controls_ControlMode>();
                                   qCDebug(lcControls).nospace() << "GetInfo succeed." << toString(mode);
                                   return mode;
                               });
}

QFuture<std::true_type> ControlsFeature::setControlConfig(unsigned char index, TD_Controls_ControlMode mode)
{
    qCDebug(lcControls) << "Request SetControlConfig. Index: " << int(index) << "; Mode: " << toString(mode);
    PayloadWriter writer;
    writer << quint8(index) << mode;
    return completed(sendRequest(TD_Controls_Command_SetControlConfig, writer.data()), "SetControlConfig succeed");
}

QFuture<ControlCurve> ControlsFeature::getControlCurve(unsigned char index)
{
    qCDebug(lcControls) << "Request GetControlCurve. Index: " << int(index);
    return FeatureReply::parse(sendRequest(TD_Controls_Command_GetControlCurve, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const ControlCurve curve = readControlCurve(reader);
                                   qCDebug(lcControls).nospace() << "GetControlCurve succeed." << curve;
                                   return curve;
                               });
}

QFuture<std::true_type> ControlsFeature::setControlCurve(unsigned char index, const ControlCurve &curve)
{
    qCDebug(lcControls) << "Request SetControlCurve. Index: " << int(index) << "; Curve: " << curve;
    PayloadWriter writer;
    try {
        writer << quint8(index) << curve;
    } catch (const BaseException &error) {
        return FutureUtils::makeExceptionalFuture<std::true_type>(error);
    }
    return completed(sendRequest(TD_Controls_Command_SetControlCurve, writer.data()), "SetControlCurve succeed");
}

QFuture<ControlPID> ControlsFeature::getControlPID(unsigned char index)
{
    qCDebug(lcControls) << "Request GetControlPID. Index: " << int(index);
    return FeatureReply::parse(sendRequest(TD_Controls_Command_GetControlPID, indexPayload(index)),
                               [](PayloadReader &reader) {
                                   const ControlPID pid = readControlPID(reader);
                                   qCDebug(lcControls).nospace() << "GetControlPID succeed." << pid;
                                   return pid;
                               });
}

QFuture<std::true_type> ControlsFeature::setControlPID(unsigned char index, const ControlPID &pid)
{
    qCDebug(lcControls) << "Request SetControlPID. Index: " << int(index) << "; PID: " << pid;
    PayloadWriter writer;
    writer << quint8(index) << pid;
    return completed(sendRequest(TD_Controls_Command_SetControlPID, writer.data()), "SetControlPID succeed");
}

void ControlsFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcControls, notificationId, params, controlsNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Controls_Notification_InfoChanged: {
            const ControlsInfo info = readControlsInfo(reader);
            qCDebug(lcControls) << "Controls info changed. Info:" << info;
            Q_EMIT infoChanged(info);
            return true;
        }
        case TD_Controls_Notification_ControlValueChanged: {
            const Index index = reader.readU8();
            if (reader.bytesAvailable() == 0)
                return true; // an index without a value is dropped quietly
            const Numeric value(reader.readRaw(qsizetype(reader.bytesAvailable())));
            qCDebug(lcControls) << "Control value changed. Index:" << int(index) << "Value:" << value;
            Q_EMIT controlValueChanged(index, value);
            return true;
        }
        case TD_Controls_Notification_ControlConfigChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const Index index = reader.readU8();
            const auto mode = reader.read<TD_Controls_ControlMode>();
            qCDebug(lcControls) << "Control config changed. SessionId:" << int(sessionId) << "Index:" << int(index)
                                << "Mode:" << toString(mode);
            Q_EMIT controlConfigChanged(sessionId, index, mode);
            return true;
        }
        case TD_Controls_Notification_ControlCurveChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const Index index = reader.readU8();
            qCDebug(lcControls) << "Control curve changed. SessionId:" << int(sessionId) << "Index:" << int(index);
            Q_EMIT controlCurveChanged(sessionId, index);
            return true;
        }
        case TD_Controls_Notification_ControlPIDChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const Index index = reader.readU8();
            const ControlPID pid = readControlPID(reader);
            qCDebug(lcControls) << "Control PID changed. SessionId:" << int(sessionId) << "Index:" << int(index)
                                << "PID:" << pid;
            Q_EMIT controlPIDChanged(sessionId, index, pid);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem
