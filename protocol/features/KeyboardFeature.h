#pragma once

// Keyboard feature (7): the keyboard's layout, the keys its game mode blocks
// (configuration) and whether game mode is on (state). Bytes and bits that
// name nothing are kept as they came and written back unchanged.

#include "protocol/engine/TandemFeature.h"
#include "protocol/values/KeyboardTypes.h"
#include "protocol/wire/Names.h"

#include <QDebug>
#include <QFuture>
#include <QMetaType>

#include <type_traits>

namespace Tandem {

struct KeyboardConfig
{
    quint8 flags = 0; // TD_Keyboard_ConfigFlag bits

    bool operator==(const KeyboardConfig &other) const = default;
};

struct KeyboardLayout
{
    TD_Keyboard_PhysicalLayout physicalLayout = TD_Keyboard_PhysicalLayout_ANSI;
    TD_Keyboard_VisualLayout visualLayout = TD_Keyboard_VisualLayout_US;

    bool operator==(const KeyboardLayout &other) const = default;
};

struct KeyboardState
{
    quint8 flags = 0; // TD_Keyboard_StateFlag bits

    bool operator==(const KeyboardState &other) const = default;
};

// KeyboardConfig{QList(ShiftTab, AltF4)}
QDebug operator<<(QDebug debug, const KeyboardConfig &config);
// KeyboardLayout{ISO;DE}
QDebug operator<<(QDebug debug, const KeyboardLayout &layout);
// KeyboardState{QList(GameModeEnabled)}
QDebug operator<<(QDebug debug, const KeyboardState &state);

class KeyboardFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit KeyboardFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~KeyboardFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Keyboard; }

    QFuture<KeyboardLayout> getLayout();
    QFuture<KeyboardConfig> getConfig();
    QFuture<std::true_type> setConfig(const KeyboardConfig &config);
    QFuture<KeyboardState> getState();
    QFuture<std::true_type> setState(const KeyboardState &state);

Q_SIGNALS:
    void configChanged(TD_SessionId sessionId, Tandem::KeyboardConfig config);
    void stateChanged(TD_SessionId sessionId, Tandem::KeyboardState state);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::KeyboardConfig)
Q_DECLARE_METATYPE(Tandem::KeyboardLayout)
Q_DECLARE_METATYPE(Tandem::KeyboardState)
