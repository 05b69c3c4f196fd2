#pragma once

// Lightings feature (16): the device's own lighting — its mode, the ordered
// layers layout, each layer's configuration, mask and name — and realtime
// LED colours sent in pages (performRealtimeUpdates). Layer ids pass through
// unchecked; notifications name what changed, and a receiver asks for the
// new value.

#include "protocol/engine/TandemFeature.h"
#include "protocol/features/LightingProtocolTypes.h"
#include "protocol/wire/Names.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>

#include <type_traits>

namespace Tandem {

class LightingsFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit LightingsFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~LightingsFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Lightings; }

    QFuture<TD_Lightings_Mode> getLightingMode();
    QFuture<std::true_type> setLightingMode(TD_Lightings_Mode mode);
    QFuture<QList<TD_Lightings_LayerId>> getLayersLayout();
    // More than 255 ids: ValueTooLong, nothing sent.
    QFuture<std::true_type> setLayersLayout(const QList<TD_Lightings_LayerId> &layout);
    QFuture<LightingLayerConfig> getLayerConfig(TD_Lightings_LayerId layerId);
    // A gradient of more than 255 stops: ValueTooLong, nothing sent.
    QFuture<std::true_type> setLayerConfig(TD_Lightings_LayerId layerId, const LightingLayerConfig &config);
    QFuture<QByteArray> getLayerMask(TD_Lightings_LayerId layerId);
    // More than 255 bytes: ValueTooLong, nothing sent.
    QFuture<std::true_type> setLayerMask(TD_Lightings_LayerId layerId, const QByteArray &mask);
    QFuture<QString> getLayerName(TD_Lightings_LayerId layerId);
    // More than 255 UTF-8 bytes: ValueTooLong, nothing sent.
    QFuture<std::true_type> setLayerName(TD_Lightings_LayerId layerId, const QString &name);

    // Sends the commands in list order, in pages (see PagedUpdates.h), each
    // after the previous page's reply; finishes after the last reply, fails
    // with the first failure (later pages are not sent). Adds no commit of
    // its own. An empty list sends one empty page.
    QFuture<std::true_type> performRealtimeUpdates(const QList<LightingRealtimeCommand> &commands);

Q_SIGNALS:
    void lightingModeChanged(TD_SessionId sessionId, TD_Lightings_Mode mode);
    void layersLayoutChanged(TD_SessionId sessionId);
    void layerConfigChanged(TD_SessionId sessionId, TD_Lightings_LayerId layerId);
    void layerMaskChanged(TD_SessionId sessionId, TD_Lightings_LayerId layerId);
    void layerNameChanged(TD_SessionId sessionId, TD_Lightings_LayerId layerId);
    void playbackStateChanged(TD_SessionId sessionId, TD_Lightings_Timestamp timestamp);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem
