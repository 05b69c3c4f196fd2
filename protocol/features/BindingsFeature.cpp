#include "protocol/features/BindingsFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/Names.h"
#include "protocol/wire/Payload.h"

NV_LOGGING_CATEGORY(lcBindings, "tandem.bindings")

namespace Tandem {

namespace {

QByteArray keyParameter(TD_Bindings_KeyId key)
{
    PayloadWriter writer;
    writer << key;
    return writer.data();
}

} // namespace

QString Binding::toString() const
{
    return QStringLiteral("Binding{key:%1;%2}").arg(QString::number(key), action.toString());
}

QDebug operator<<(QDebug debug, const Binding &binding)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << binding.toString();
    return debug;
}

QDebug operator<<(QDebug debug, const BindingsConfig &config)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << QStringLiteral("BindingsConfig{%1}").arg(toString(config.state));
    return debug;
}

BindingsFeature::BindingsFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

BindingsFeature::~BindingsFeature() = default;

QFuture<BindingsPart> BindingsFeature::getBindings(quint16 offset)
{
    qCDebug(lcBindings) << "Request GetBindings. Offset:" << offset;
    PayloadWriter writer;
    writer << offset;
    return FeatureReply::parse(sendRequest(TD_Bindings_Command_GetBindings, writer.data()), [offset](PayloadReader &reader) {
        BindingsPart page;
        page.count = reader.readU16();
        page.offset = offset;
        while (reader.bytesAvailable() > 0) {
            Binding binding;
            binding.key = reader.readU16();
            binding.action = Action::fromStream(reader);
            page.items.append(binding);
        }
        qCDebug(lcBindings) << "GetBindings succeed." << page;
        return page;
    });
}

QFuture<QList<Binding>> BindingsFeature::getAllBindings()
{
    return getFullList<BindingsList>([this](quint16 offset) { return getBindings(offset); });
}

QFuture<std::true_type> BindingsFeature::setBinding(const Binding &binding)
{
    QByteArray params;
    try {
        PayloadWriter writer;
        writer << binding.key << binding.action;
        params = writer.data();
    } catch (const BaseException &error) {
        return FutureUtils::makeExceptionalFuture<std::true_type>(error);
    }
    qCDebug(lcBindings) << "Request SetBinding. Binding:" << binding;
    return FeatureReply::complete(sendRequest(TD_Bindings_Command_SetBinding, params),
                                  [] { qCDebug(lcBindings) << "SetBinding succeed"; });
}

QFuture<std::true_type> BindingsFeature::clearBinding(TD_Bindings_KeyId key)
{
    qCDebug(lcBindings) << "Request ClearBinding. Key:" << key;
    return FeatureReply::complete(sendRequest(TD_Bindings_Command_ClearBinding, keyParameter(key)),
                                  [] { qCDebug(lcBindings) << "ClearBinding succeed"; });
}

QFuture<BindingsConfig> BindingsFeature::getConfig()
{
    qCDebug(lcBindings) << "Request GetConfig";
    return FeatureReply::parse(sendRequest(TD_Bindings_Command_GetConfig), [](PayloadReader &reader) {
        BindingsConfig config;
        config.state = reader.read<TD_Bindings_State>();
        qCDebug(lcBindings) << "GetConfig succeeded:" << config;
        return config;
    });
}

QFuture<std::true_type> BindingsFeature::setConfig(const BindingsConfig &config)
{
    qCDebug(lcBindings) << "Request SetConfig. Config:" << config;
    PayloadWriter writer;
    writer << config.state;
    return FeatureReply::complete(sendRequest(TD_Bindings_Command_SetConfig, writer.data()),
                                  [] { qCDebug(lcBindings) << "SetConfig succeed"; });
}

QFuture<Binding> BindingsFeature::getBinding(TD_Bindings_KeyId key)
{
    qCDebug(lcBindings) << "Request GetBinding. Key:" << key;
    return FeatureReply::parse(sendRequest(TD_Bindings_Command_GetBinding, keyParameter(key)), [key](PayloadReader &reader) {
        Binding binding;
        binding.key = key;
        binding.action = Action::fromStream(reader);
        qCDebug(lcBindings) << "GetBinding succeed. Binding:" << binding;
        return binding;
    });
}

void BindingsFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcBindings, notificationId, params, bindingsNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Bindings_Notification_BindingsChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const TD_Bindings_KeyId key = reader.readU16();
            const auto changeType = reader.read<TD_Bindings_ChangeType>();
            qCDebug(lcBindings) << "Bindings changed. SessionId: " << int(sessionId) << "Key:" << key << "change:"
                                << int(changeType);
            Q_EMIT bindingsChanged(sessionId, key, changeType);
            return true;
        }
        case TD_Bindings_Notification_ActionFired: {
            const TD_Bindings_KeyId key = reader.readU16();
            const auto flags = reader.read<TD_Bindings_ActionFiredFlag>();
            const Action action = Action::fromStream(reader);
            qCDebug(lcBindings) << "Action fired. Binding: " << key << "flags:" << int(flags) << "action:" << action;
            Q_EMIT actionFired(key, flags, action);
            return true;
        }
        case TD_Bindings_Notification_ConfigChanged: {
            const TD_SessionId sessionId = reader.readU8();
            qCDebug(lcBindings) << "Config changed. SessionId: " << int(sessionId);
            Q_EMIT configChanged(sessionId);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem
