#pragma once

// ARGB device feature (50): the device's addressable-RGB channels — how many
// there are, each channel's LED count and colour order, its mode and its
// effect — and per-LED colours streamed to a channel in pages
// (performColorUpdates). Channel indexes pass through unchecked.

#include "protocol/engine/TandemFeature.h"
#include "protocol/features/ArgbProtocolTypes.h"
#include "protocol/wire/Names.h"

#include <QByteArray>
#include <QFuture>
#include <QList>

#include <type_traits>

namespace Tandem {

class ArgbDeviceFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit ArgbDeviceFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~ArgbDeviceFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_ArgbDevice; }

    QFuture<ArgbDevice::Info> getInfo();
    QFuture<ArgbDevice::ChannelConfig> getChannelConfig(Index index);
    QFuture<std::true_type> setChannelConfig(Index index, const ArgbDevice::ChannelConfig &config);
    QFuture<TD_ArgbDevice_ChannelMode> getChannelMode(Index index);
    QFuture<std::true_type> setChannelMode(Index index, TD_ArgbDevice_ChannelMode mode);
    QFuture<ArgbDevice::ChannelEffect> getChannelEffect(Index index);
    // A gradient of more than 255 stops: ValueTooLong, nothing sent.
    QFuture<std::true_type> setChannelEffect(Index index, const ArgbDevice::ChannelEffect &effect);

    // Sends the commands for one channel in list order, in pages (see
    // PagedUpdates.h), each after the previous page's reply; finishes after
    // the last reply, fails with the first failure (later pages are not
    // sent). Adds no commit of its own. An empty list sends one empty page.
    QFuture<std::true_type> performColorUpdates(Index index, const QList<ArgbDevice::ColorUpdateCommand> &commands);

Q_SIGNALS:
    void infoChanged(Tandem::ArgbDevice::Info info);
    void channelConfigChanged(TD_SessionId sessionId, Tandem::Index index, Tandem::ArgbDevice::ChannelConfig config);
    void channelModeChanged(TD_SessionId sessionId, Tandem::Index index, TD_ArgbDevice_ChannelMode mode);
    void channelEffectChanged(TD_SessionId sessionId, Tandem::Index index);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem
