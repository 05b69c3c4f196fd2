#pragma once

// Mouse feature (8): the mouse configuration and the list of DPI levels. Every
// value is carried unchanged in both directions; the ranges are the device
// layer's to check.

#include "protocol/engine/FacadeConfig.h"
#include "protocol/engine/TandemFeature.h"
#include "protocol/wire/Names.h"

#include <QDebug>
#include <QFuture>
#include <QList>
#include <QMetaType>

#include <cstdint>
#include <type_traits>

// Mouse option switches (a bit set; other bits pass through).
enum TD_Mouse_Options : uint8_t {
    TD_Mouse_Options_AngleSnapping = 0x01,
    TD_Mouse_Options_RippleControl = 0x02,
    TD_Mouse_Options_MotionSync = 0x04,
    TD_Mouse_Options_PowerSavingMode = 0x08,
};

enum TD_Mouse_LiftOffDistance : uint8_t {
    TD_Mouse_LiftOffDistance_Low = 0,
    TD_Mouse_LiftOffDistance_Medium = 1,
    TD_Mouse_LiftOffDistance_High = 2,
};

// Flags of one DPI level (a bit set).
enum TD_Mouse_DPIFlags : uint8_t {
    TD_Mouse_DPIFlags_Enabled = 0x01,
    TD_Mouse_DPIFlags_Selected = 0x02,
};

namespace Tandem {

struct MouseConfig
{
    quint8 Sensitivity = 0;
    TD_Mouse_Options Options = TD_Mouse_Options(0);
    TD_Mouse_LiftOffDistance LiftOffDistance = TD_Mouse_LiftOffDistance_Low;
    quint8 ClickSpeed = 0;
    quint8 ResponseTime = 0; // ms
    quint16 SoftSleep = 0;   // s
    quint16 DeepSleep = 0;   // s

    bool operator==(const MouseConfig &other) const = default;
};

struct DPILevel
{
    quint16 Value = 0; // DPI
    TD_Mouse_DPIFlags Flags = TD_Mouse_DPIFlags(0);

    bool operator==(const DPILevel &other) const = default;
};

// The levels in the device's order; at most 255 (the count is one byte).
using MouseDPIConfig = QList<DPILevel>;

// MouseConfig(Sensitivity: 50, Options: 5, ..., DeepSleep: 600)
QDebug operator<<(QDebug debug, const MouseConfig &config);
// MouseDPIConfig(Levels: [{Value: 400, Flags: 1}, ])
QDebug operator<<(QDebug debug, const MouseDPIConfig &config);

class MouseFeature : public TandemFeature
{
    Q_OBJECT

public:
    // Facade option: DPIConfigChanged comes without its session byte.
    static constexpr quint32 DpiNotificationWithoutSessionOption = FacadeOption_DpiNotificationWithoutSession;
    // SetDPIConfig fails a longer list with ValueTooLong and sends nothing.
    static constexpr qsizetype MaxDpiLevels = 255;

    explicit MouseFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~MouseFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Mouse; }

    QFuture<MouseConfig> getConfig();
    QFuture<std::true_type> setConfig(const MouseConfig &config);
    QFuture<MouseDPIConfig> getDPIConfig();
    QFuture<std::true_type> setDPIConfig(const MouseDPIConfig &config);

Q_SIGNALS:
    void configChanged(TD_SessionId sessionId, Tandem::MouseConfig config);
    void dpiConfigChanged(TD_SessionId sessionId, Tandem::MouseDPIConfig config);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::MouseConfig)
Q_DECLARE_METATYPE(Tandem::DPILevel)
