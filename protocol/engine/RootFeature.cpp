#include "protocol/engine/RootFeature.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/engine/TandemPinger.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/Names.h"
#include "protocol/wire/Payload.h"

#include <atomic>

NV_LOGGING_CATEGORY(lcRoot, "tandem.root")

namespace Tandem {

QDebug operator<<(QDebug debug, const OpenSessionResult &result)
{
    debug << "{" << int(result.sessionId) << ";" << toString(result.state) << ";" << int(result.timeout) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const ActiveSessionInfo &info)
{
    debug << "{" << int(info.sessionId) << ";" << toString(info.clientType) << ";" << int(info.timeout) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const FeatureInfo &info)
{
    debug << "{" << toString(info.id) << ";" << int(info.version) << "}";
    return debug;
}

struct RootFeature::Impl
{
    std::unique_ptr<TandemPinger> pinger;
    // Written on the adapter's thread, read on any.
    std::atomic<TD_SessionId> sessionId { 0 };
    std::atomic<quint8> sessionState { 0 };
    std::atomic<TD_Root_SessionTimeout> sessionTimeout { 0 };
};

RootFeature::RootFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
    , m_impl(std::make_unique<Impl>())
{
    Impl *d = impl();
    d->pinger = std::make_unique<TandemPinger>();
    connect(d->pinger.get(), &TandemPinger::pingRequested, this, &RootFeature::checkKeepAlive);
}

RootFeature::~RootFeature()
{
    Impl *d = impl();
    d->pinger.reset();
}

QFuture<OpenSessionResult> RootFeature::openSession(quint32 connectionId, TD_Root_ClientType clientType)
{
    qCDebug(lcRoot) << "Request OpenSession. Id:" << connectionId;
    PayloadWriter writer;
    writer << connectionId << clientType;
    return FeatureReply::parse(sendRequest(TD_Root_Command_OpenSession, writer.data()), [this](PayloadReader &reader) {
        reader.readU32(); // the echoed connection id
        OpenSessionResult result;
        result.sessionId = reader.read<TD_SessionId>();
        result.state = reader.read<TD_Root_SessionState>();
        result.timeout = reader.read<TD_Root_SessionTimeout>();
        // Stored only once every field has been read.
        Impl *d = impl();
        d->sessionId = result.sessionId;
        d->sessionState = result.state;
        d->sessionTimeout = result.timeout;
        qCDebug(lcRoot) << "OpenSession succeed." << result;
        return result;
    });
}

QFuture<std::true_type> RootFeature::closeSession()
{
    qCDebug(lcRoot) << "Request CloseSession. SessionId:" << int(sessionId());
    return FeatureReply::complete(sendRequest(TD_Root_Command_CloseSession), [this] {
        qCDebug(lcRoot) << "CloseSession succeed. SessionId:" << int(sessionId());
        impl()->sessionId = 0;
    });
}

QFuture<std::true_type> RootFeature::keepAlive()
{
    qCDebug(lcRoot) << "Request KeepAlive";
    return FeatureReply::complete(sendRequest(TD_Root_Command_KeepAlive),
                                  [] { qCDebug(lcRoot) << "KeepAlive succeed"; });
}

QFuture<SupportedFeaturesPart> RootFeature::getSupportedFeatures(quint8 offset)
{
    qCDebug(lcRoot) << "Request GetSupportedFeatures";
    PayloadWriter writer;
    writer << offset;
    return FutureUtils::thenSync(sendRequest(TD_Root_Command_GetSupportedFeatures, writer.data()),
                                 [offset](const QByteArray &reply) {
            // Entries are counted before anything is read, so a trailing odd
            // byte is never taken for half an entry.
            const qsizetype entries = (reply.size() - 1) / 2;
            PayloadReader reader(reply);
            SupportedFeaturesPart part;
            part.count = reader.readU8();
            part.offset = offset;
            for (qsizetype i = 0; i < entries; ++i) {
                FeatureInfo info;
                info.id = reader.read<TD_FeatureId>();
                info.version = reader.readU8();
                part.items.append(info);
            }
            qCDebug(lcRoot) << "GetSupportedFeatures succeed. Features:" << part;
            return part;
        });
}

QFuture<quint32> RootFeature::getTandemVersion()
{
    qCDebug(lcRoot) << "Request GetTandemVersion";
    return FeatureReply::parse(sendRequest(TD_Root_Command_GetTandemVersion), [](PayloadReader &reader) {
        const quint32 version = reader.readU32();
        qCDebug(lcRoot).noquote() << "GetTandemVersion succeed. Version:" << bcdVersionToString(version);
        return version;
    });
}

QFuture<ActiveSessionInfo> RootFeature::getActiveSessionInfo()
{
    qCDebug(lcRoot) << "Request GetActiveSessionInfo";
    return FeatureReply::parse(sendRequest(TD_Root_Command_GetActiveSessionInfo), [](PayloadReader &reader) {
        ActiveSessionInfo info;
        info.sessionId = reader.read<TD_SessionId>();
        info.timeout = reader.readU8();
        info.clientType = reader.read<TD_Root_ClientType>();
        qCDebug(lcRoot) << "GetActiveSessionInfo succeed. Info:" << info;
        return info;
    });
}

QFuture<std::true_type> RootFeature::requestStateChange(TD_Root_SessionState state)
{
    qCDebug(lcRoot) << "Request RequestStateChange";
    PayloadWriter writer;
    writer << state;
    return FeatureReply::complete(sendRequest(TD_Root_Command_RequestStateChange, writer.data()),
                                  [] { qCDebug(lcRoot) << "RequestStateChange succeed"; });
}

QFuture<std::true_type> RootFeature::sendStateChangeDecision(TD_SessionId sessionId, TD_Root_Decision decision)
{
    qCDebug(lcRoot) << "Request SendStateChangeDecision";
    PayloadWriter writer;
    writer << sessionId << decision;
    return FeatureReply::complete(sendRequest(TD_Root_Command_SendStateChangeDecision, writer.data()),
                                  [] { qCDebug(lcRoot) << "SendStateChangeDecision succeed"; });
}

QFuture<QList<FeatureInfo>> RootFeature::getAllSupportedFeatures()
{
    using Features = List<FeatureInfo, quint8, quint8>;
    QPointer<RootFeature> self(this);
    return getFullList<Features>([self](quint8 offset) {
        if (!self)
            return FutureUtils::makeExceptionalFuture<SupportedFeaturesPart>(InvalidTransport());
        return self->getSupportedFeatures(offset);
    });
}

TD_SessionId RootFeature::sessionId() const
{
    return impl()->sessionId;
}

TD_Root_SessionState RootFeature::sessionState() const
{
    return TD_Root_SessionState(impl()->sessionState.load());
}

TD_Root_SessionTimeout RootFeature::sessionTimeout() const
{
    return impl()->sessionTimeout;
}

void RootFeature::startPinger(std::chrono::milliseconds interval)
{
    Impl *d = impl();
    d->pinger->start(interval);
}

void RootFeature::stopPinger()
{
    Impl *d = impl();
    d->pinger->stop();
}

void RootFeature::checkKeepAlive()
{
    Impl *d = impl();
    const std::optional<std::chrono::milliseconds> idle = timeSinceLastWrite();
    if (!idle)
        return;
    if (*idle > d->pinger->interval())
        keepAlive(); // fire and forget
}

void RootFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcRoot, notificationId, params, rootNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Root_Notification_SessionStateChanged: {
            const auto state = reader.read<TD_Root_SessionState>();
            qCDebug(lcRoot) << "Session state changed. SID" << int(sessionId()) << toString(state);
            Q_EMIT sessionStateChanged(state);
            return true;
        }
        case TD_Root_Notification_ActiveSessionChanged: {
            ActiveSessionInfo info;
            info.sessionId = reader.read<TD_SessionId>();
            info.timeout = reader.readU8();
            info.clientType = reader.read<TD_Root_ClientType>();
            qCDebug(lcRoot) << "Active session changed:" << info;
            Q_EMIT activeSessionChanged(info);
            return true;
        }
        case TD_Root_Notification_StateChangeRequested: {
            const auto session = reader.read<TD_SessionId>();
            const auto clientType = reader.read<TD_Root_ClientType>();
            const auto state = reader.read<TD_Root_SessionState>();
            const auto timeout = reader.read<TD_Root_SessionTimeout>();
            qCDebug(lcRoot) << "State change requested: SID" << int(session) << toString(clientType)
                            << toString(state) << int(timeout);
            Q_EMIT stateChangeRequested(session, clientType, state, timeout);
            return true;
        }
        case TD_Root_Notification_StateChangeDecision: {
            const auto session = reader.read<TD_SessionId>();
            const auto state = reader.read<TD_Root_SessionState>();
            const auto decision = reader.read<TD_Root_Decision>();
            qCDebug(lcRoot) << int(session) << toString(state) << toString(decision);
            Q_EMIT stateChangeDecision(session, state, decision);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem
