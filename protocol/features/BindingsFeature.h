#pragma once

// Bindings feature (17): the action each key of the device performs, the
// switch that turns key bindings on or off, and the device's reports of a
// changed binding, a fired action and a changed switch.

#include "protocol/engine/ListPart.h"
#include "protocol/engine/TandemFeature.h"
#include "protocol/values/Action.h"
#include "protocol/values/BindingsTypes.h"

#include <QDebug>
#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>

// A key as the device numbers it; bit 15 is the Fn1 layer. Passed through
// unchanged.
typedef uint16_t TD_Bindings_KeyId;

// What happened to a key's binding; other bytes pass through unchanged.
enum TD_Bindings_ChangeType : uint8_t {
    TD_Bindings_ChangeType_Added = 0,
    TD_Bindings_ChangeType_Changed = 1,
    TD_Bindings_ChangeType_Cleared = 2,
};

// Circumstances of a fired action, a set of bits passed on as received. The
// program looks at bit 0 only.
enum TD_Bindings_ActionFiredFlag : uint8_t {
    TD_Bindings_ActionFiredFlag_Bit0 = 0x01,
};

namespace Tandem {

struct Binding
{
    TD_Bindings_KeyId key = 0;
    Action action;

    // "Binding{key:%1;%2}"
    QString toString() const;
    bool operator==(const Binding &other) const { return key == other.key && action.variant() == other.action.variant(); }
};

struct BindingsConfig
{
    TD_Bindings_State state = TD_Bindings_State_Disabled; // other bytes pass through unchanged

    bool operator==(const BindingsConfig &other) const = default;
};

QDebug operator<<(QDebug debug, const Binding &binding);
// BindingsConfig{Enabled}
QDebug operator<<(QDebug debug, const BindingsConfig &config);

// The device's binding table, read in pages of its own choosing.
using BindingsList = List<Binding, quint16, quint16>;
using BindingsPart = BindingsList::Part;

class BindingsFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit BindingsFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~BindingsFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Bindings; }

    // One page of the table from `offset` on; the page's offset is the one asked for.
    QFuture<BindingsPart> getBindings(quint16 offset);
    // Every binding, in table order, page after page.
    QFuture<QList<Binding>> getAllBindings();
    // An action whose text does not fit its length byte fails with ValueTooLong
    // before anything is sent.
    QFuture<std::true_type> setBinding(const Binding &binding);
    QFuture<std::true_type> clearBinding(TD_Bindings_KeyId key);
    QFuture<BindingsConfig> getConfig();
    QFuture<std::true_type> setConfig(const BindingsConfig &config);
    // The reply holds the action only; the key is the one asked for.
    QFuture<Binding> getBinding(TD_Bindings_KeyId key);

Q_SIGNALS:
    void bindingsChanged(TD_SessionId sessionId, TD_Bindings_KeyId key, TD_Bindings_ChangeType changeType);
    void actionFired(TD_Bindings_KeyId key, TD_Bindings_ActionFiredFlag flags, Tandem::Action action);
    void configChanged(TD_SessionId sessionId);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

Q_DECLARE_METATYPE(TD_Bindings_ChangeType)
Q_DECLARE_METATYPE(TD_Bindings_ActionFiredFlag)
Q_DECLARE_METATYPE(Tandem::Binding)
Q_DECLARE_METATYPE(Tandem::BindingsConfig)
