#pragma once

// Controls feature (49): a device's control slots — each control's kind,
// value type and two reported values, its current value, its mode, its curve
// and its PID coefficients. Nothing is remembered between calls; a caller
// that needs the count or a value type asks the device.

#include "protocol/engine/TandemFeature.h"
#include "protocol/features/ControlsProtocolTypes.h"
#include "protocol/wire/Names.h"

#include <QByteArray>
#include <QFuture>

#include <type_traits>

namespace Tandem {

class ControlsFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit ControlsFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~ControlsFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Controls; }

    QFuture<ControlsInfo> getInfo();
    QFuture<ControlInfo> getControlInfo(unsigned char index);
    // The whole reply, of whatever length.
    QFuture<Numeric> getControlValue(unsigned char index);
    // The value's bytes as they are, without type or length.
    QFuture<std::true_type> setControlValue(unsigned char index, const Numeric &value);
    QFuture<TD_Controls_ControlMode> getControlConfig(unsigned char index);
    QFuture<std::true_type> setControlConfig(unsigned char index, TD_Controls_ControlMode mode);
    QFuture<ControlCurve> getControlCurve(unsigned char index);
    // More than 255 points: ValueTooLong, nothing sent.
    QFuture<std::true_type> setControlCurve(unsigned char index, const ControlCurve &curve);
    QFuture<ControlPID> getControlPID(unsigned char index);
    QFuture<std::true_type> setControlPID(unsigned char index, const ControlPID &pid);

Q_SIGNALS:
    void infoChanged(Tandem::ControlsInfo info);
    void controlValueChanged(Tandem::Index index, Tandem::Numeric value);
    void controlConfigChanged(TD_SessionId sessionId, Tandem::Index index, TD_Controls_ControlMode mode);
    void controlCurveChanged(TD_SessionId sessionId, Tandem::Index index);
    void controlPIDChanged(TD_SessionId sessionId, Tandem::Index index, Tandem::ControlPID pid);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem
