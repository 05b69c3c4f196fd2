#pragma once

// Pairing feature (10) of a wireless receiver: its pairing state and the
// paired device's identity, starting and stopping a pairing, and the
// receiver's state changes with their reason.

#include "protocol/engine/TandemFeature.h"
#include "protocol/values/PairingTypes.h"
#include "protocol/wire/Names.h"

#include <QDebug>
#include <QFuture>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <type_traits>

// Passed to the device unchanged; the device decides what a mode means.
typedef uint8_t TD_Pairing_Mode;

namespace Tandem {

struct PairingState
{
    TD_Pairing_State state = TD_Pairing_State_NotPaired; // unknown values kept
    quint16 productId = 0; // USB product id of the paired device
    QString serialNumber;  // empty when the device reports none

    bool operator==(const PairingState &other) const = default;
};

// PairingState{Paired;sn="ABC"}; without a serial number PairingState{NotPaired}
QDebug operator<<(QDebug debug, const PairingState &state);

class PairingFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit PairingFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~PairingFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Pairing; }

    QFuture<PairingState> getState();
    QFuture<std::true_type> startPairing(TD_Pairing_Mode mode);
    QFuture<std::true_type> stopPairing();

Q_SIGNALS:
    void stateChanged(Tandem::PairingState state, TD_Pairing_StateChangeReason reason);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::PairingState)
