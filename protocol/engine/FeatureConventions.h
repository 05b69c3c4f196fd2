#pragma once

// The shape every feature command and notification handler shares.
//
//     QFuture<BatteryStatus> BatteryFeature::getStatus()
//     {
//         qCDebug(lcBattery) << "Request GetStatus.";
//         return FeatureReply::parse(sendRequest(TD_Battery_Command_GetStatus), [](PayloadReader &reader) {
//             BatteryStatus status = readStatus(reader); // InvalidPacketSize when short
//             qCDebug(lcBattery) << "GetStatus succeeded:" << status;
//             return status;
//         });
//     }
//
//     void BatteryFeature::handleNotification(TD_CommandId id, const QByteArray &params)
//     {
//         dispatchNotification(lcBattery, id, params, batteryNotificationName, [&](PayloadReader &reader) {
//             if (id != TD_Battery_Notification_StatusChanged)
//                 return false; // "Invalid notification id"
//             Q_EMIT statusChanged(readStatus(reader));
//             return true;
//         });
//     }
//
// Continuations run synchronously on the thread that finishes the reply (the
// request adapter's), need no context object and use nothing of the feature.
// A failed request passes into the returned future unchanged and skips the
// parse; a cancelled one cancels it; an exception thrown by the parse fails
// it. Bytes after the last field read are ignored.

#include "foundation/FutureUtils.h"
#include "protocol/wire/Exceptions.h"
#include "protocol/wire/Payload.h"
#include "protocol/wire/Types.h"

#include <QByteArray>
#include <QFuture>
#include <QLoggingCategory>
#include <QString>

#include <type_traits>
#include <utility>

namespace Tandem {

namespace FeatureReply {

// `parse(PayloadReader &)` turns the reply parameters into the result.
template <typename Parse>
auto parse(QFuture<QByteArray> reply, Parse &&parse)
{
    return FutureUtils::thenSync(reply, [parse = std::forward<Parse>(parse)](const QByteArray &params) mutable {
        PayloadReader reader(params);
        return parse(reader);
    });
}

// A command without a result: the reply parameters are not looked at;
// `onSuccess()` writes the success line.
template <typename OnSuccess>
QFuture<std::true_type> complete(QFuture<QByteArray> reply, OnSuccess &&onSuccess)
{
    return FutureUtils::thenSync(reply, [onSuccess = std::forward<OnSuccess>(onSuccess)](const QByteArray &) mutable {
        onSuccess();
        return std::true_type {};
    });
}

} // namespace FeatureReply

// Runs `handler(PayloadReader &)` over a notification's parameters. The
// handler returns false for an id its feature does not define ("Invalid
// notification id" and the id); a protocol exception while it reads is
// logged as "Notification <name> parsing failed: <what>" and nothing else
// happens. `category` is the feature's category function (lcBattery).
template <typename Handler>
void dispatchNotification(const QLoggingCategory &(*category)(), TD_CommandId notificationId,
                          const QByteArray &params, QString (*notificationName)(TD_CommandId), Handler &&handler)
{
    try {
        PayloadReader reader(params);
        if (!handler(reader))
            qCWarning(category) << "Invalid notification id" << int(notificationId);
    } catch (const BaseException &error) {
        qCWarning(category) << "Notification" << notificationName(notificationId) << "parsing failed:" << error.what();
    }
}

} // namespace Tandem
