#include "protocol/features/KeyboardFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcKeyboard, "tandem.keyboard")

namespace Tandem {

namespace {

QByteArray oneByte(quint8 value)
{
    PayloadWriter writer;
    writer.write(value);
    return writer.data();
}

} // namespace

QDebug operator<<(QDebug debug, const KeyboardConfig &config)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "KeyboardConfig{" << flagNames<TD_Keyboard_ConfigFlag>(config.flags) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const KeyboardLayout &layout)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "KeyboardLayout{" << toString(layout.physicalLayout) << ";"
                              << toString(layout.visualLayout) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const KeyboardState &state)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "KeyboardState{" << flagNames<TD_Keyboard_StateFlag>(state.flags) << "}";
    return debug;
}

KeyboardFeature::KeyboardFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

KeyboardFeature::~KeyboardFeature() = default;

QFuture<KeyboardLayout> KeyboardFeature::getLayout()
{
    qCDebug(lcKeyboard) << "Request GetLayout";
    return FeatureReply::parse(sendRequest(TD_Keyboard_Command_GetLayout), [](PayloadReader &reader) {
        KeyboardLayout layout;
        layout.physicalLayout = reader.read<TD_Keyboard_PhysicalLayout>();
        layout.visualLayout = reader.read<TD_Keyboard_VisualLayout>();
        qCDebug(lcKeyboard).nospace() << "GetLayout succeed." << layout;
        return layout;
    });
}

QFuture<KeyboardConfig> KeyboardFeature::getConfig()
{
    qCDebug(lcKeyboard) << "Request GetConfig";
    return FeatureReply::parse(sendRequest(TD_Keyboard_Command_GetConfig), [](PayloadReader &reader) {
        const KeyboardConfig config { reader.readU8() };
        qCDebug(lcKeyboard).nospace() << "GetConfig succeed." << config;
        return config;
    });
}

QFuture<std::true_type> KeyboardFeature::setConfig(const KeyboardConfig &config)
{
    qCDebug(lcKeyboard) << "Request SetConfig." << config;
    return FeatureReply::complete(sendRequest(TD_Keyboard_Command_SetConfig, oneByte(config.flags)),
                                  [] { qCDebug(lcKeyboard) << "SetConfig succeed"; });
}

QFuture<KeyboardState> KeyboardFeature::getState()
{
    qCDebug(lcKeyboard) << "Request GetState";
    return FeatureReply::parse(sendRequest(TD_Keyboard_Command_GetState), [](PayloadReader &reader) {
        const KeyboardState state { reader.readU8() };
        qCDebug(lcKeyboard).nospace() << "GetState succeed." << state;
        return state;
    });
}

QFuture<std::true_type> KeyboardFeature::setState(const KeyboardState &state)
{
    qCDebug(lcKeyboard) << "Request SetState." << state;
    return FeatureReply::complete(sendRequest(TD_Keyboard_Command_SetState, oneByte(state.flags)),
                                  [] { qCDebug(lcKeyboard) << "SetState succeed"; });
}

void KeyboardFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcKeyboard, notificationId, params, keyboardNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Keyboard_Notification_ConfigChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const KeyboardConfig config { reader.readU8() };
            qCDebug(lcKeyboard) << "Keyboard config changed. SessionId:" << int(sessionId) << "Config:" << config;
            Q_EMIT configChanged(sessionId, config);
            return true;
        }
        case TD_Keyboard_Notification_StateChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const KeyboardState state { reader.readU8() };
            qCDebug(lcKeyboard) << int(sessionId) << state;
            Q_EMIT stateChanged(sessionId, state);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem
