#include "protocol/features/DeviceInfoFeature.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/CommandIds.h"

#include <QStringList>

#include <optional>

NV_LOGGING_CATEGORY(lcDeviceInfo, "tandem.device_info")

namespace Tandem {

namespace {

QStringList versionTexts(const QList<quint32> &versions)
{
    QStringList texts;
    texts.reserve(versions.size());
    for (quint32 version : versions)
        texts.append(bcdVersionToString(version));
    return texts;
}

DeviceInfo readDeviceInfo(PayloadReader &reader)
{
    DeviceInfo info;
    info.modelId = reader.readU16();
    info.hwRevision = reader.readU8();
    const quint8 count = reader.readU8();
    info.fwVersions.reserve(count);
    for (quint8 index = 0; index < count; ++index)
        info.fwVersions.append(reader.readU32());
    return info;
}

// A serial number that does not fit the length byte yields no field at all:
// the device would get a count that disagrees with the bytes after it.
std::optional<QByteArray> serialNumberField(const QString &serialNumber)
{
    const QByteArray bytes = serialNumber.toUtf8();
    if (bytes.size() > DeviceInfoFeature::MaxSerialNumberBytes)
        return std::nullopt;
    PayloadWriter writer;
    writer.write(quint8(bytes.size()));
    writer.writeRaw(bytes);
    return writer.data();
}

QFuture<std::true_type> serialTooLong(const QString &serialNumber)
{
    return FutureUtils::makeExceptionalFuture<std::true_type>(
        ValueTooLong(serialNumber.toUtf8().size(), DeviceInfoFeature::MaxSerialNumberBytes));
}

} // namespace

QDebug operator<<(QDebug debug, const DeviceInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "DeviceInfo{modelId: " << info.modelId << "; hwRevision: " << int(info.hwRevision)
                    << "; fwVersions: " << versionTexts(info.fwVersions) << "}";
    return debug;
}

DeviceInfoFeature::DeviceInfoFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

DeviceInfoFeature::~DeviceInfoFeature() = default;

QFuture<DeviceInfo> DeviceInfoFeature::getDeviceInfo()
{
    qCDebug(lcDeviceInfo) << "Request GetDeviceInfo";
    return FeatureReply::parse(sendRequest(TD_DeviceInfo_Command_GetDeviceInfo), [](PayloadReader &reader) {
        const DeviceInfo info = readDeviceInfo(reader);
        qCDebug(lcDeviceInfo).nospace().noquote()
            << "GetDeviceInfo succeed. ModelId: " << info.modelId << "; HwRevision: " << int(info.hwRevision)
            << "; FwVersions: " << versionTexts(info.fwVersions);
        return info;
    });
}

QFuture<QString> DeviceInfoFeature::getSerialNumber()
{
    qCDebug(lcDeviceInfo) << "Request GetSerialNumber";
    return FeatureReply::parse(sendRequest(TD_DeviceInfo_Command_GetSerialNumber), [](PayloadReader &reader) {
        const QString serialNumber = QString::fromUtf8(reader.readBytesU8());
        qCDebug(lcDeviceInfo).nospace() << "GetSerialNumber succeed. Serial:" << serialNumber;
        return serialNumber;
    });
}

QFuture<std::true_type> DeviceInfoFeature::setSerialNumber(const QString &serialNumber)
{
    qCDebug(lcDeviceInfo) << "Request SetSerialNumber. Serial:" << serialNumber;
    const std::optional<QByteArray> field = serialNumberField(serialNumber);
    if (!field)
        return serialTooLong(serialNumber);
    return FeatureReply::complete(sendRequest(TD_DeviceInfo_Command_SetSerialNumber, *field),
                                  [] { qCDebug(lcDeviceInfo) << "SetSerialNumber succeed"; });
}

QFuture<std::true_type> DeviceInfoFeature::resetSerialNumber()
{
    qCDebug(lcDeviceInfo) << "Request ResetSerialNumber";
    return FeatureReply::complete(sendRequest(TD_DeviceInfo_Command_ResetSerialNumber),
                                  [] { qCDebug(lcDeviceInfo) << "ResetSerialNumber succeed"; });
}

QFuture<std::true_type> DeviceInfoFeature::factoryReset(const QString &serialNumber)
{
    qCDebug(lcDeviceInfo) << "Request FactoryReset. Serial:" << serialNumber;
    const std::optional<QByteArray> field = serialNumberField(serialNumber);
    if (!field)
        return serialTooLong(serialNumber);
    return FeatureReply::complete(sendRequest(TD_DeviceInfo_Command_FactoryReset, *field),
                                  [] { qCDebug(lcDeviceInfo) << "FactoryReset succeed"; });
}

void DeviceInfoFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcDeviceInfo, notificationId, params, deviceInfoNotificationName, [&](PayloadReader &) {
        if (notificationId != TD_DeviceInfo_Notification_DeviceInfoChanged)
            return false;
        // Whatever parameters came are not read.
        qCDebug(lcDeviceInfo) << "Device info changed";
        Q_EMIT deviceInfoChanged();
        return true;
    });
}

} // namespace Tandem
