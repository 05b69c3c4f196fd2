#pragma once

#include "protocol/engine/ListPart.h"
#include "protocol/engine/TandemFeature.h"
#include "protocol/wire/Types.h"

#include <QDebug>
#include <QFuture>
#include <QList>
#include <QMetaType>

#include <chrono>
#include <memory>
#include <type_traits>

// Session timeout in seconds; 0 when the session needs no keep-alive.
typedef uint8_t TD_Root_SessionTimeout;

namespace Tandem {

class TandemPinger;

struct OpenSessionResult
{
    TD_SessionId sessionId = 0;
    TD_Root_SessionState state = TD_Root_SessionState_Inactive;
    TD_Root_SessionTimeout timeout = 0;

    bool operator==(const OpenSessionResult &other) const = default;
};

struct ActiveSessionInfo
{
    TD_SessionId sessionId = 0;
    quint8 timeout = 0;
    TD_Root_ClientType clientType = TD_Root_ClientType_Unspecified;

    bool operator==(const ActiveSessionInfo &other) const = default;
};

struct FeatureInfo
{
    TD_FeatureId id = TD_FeatureId(0);
    quint8 version = 0;

    bool operator==(const FeatureInfo &other) const = default;
};

using SupportedFeaturesPart = ListPart<FeatureInfo, quint8, quint8>;

QDebug operator<<(QDebug debug, const OpenSessionResult &result);
QDebug operator<<(QDebug debug, const ActiveSessionInfo &info);
QDebug operator<<(QDebug debug, const FeatureInfo &info);

// Feature 1: opens, keeps alive and closes this program's session with the
// device, and reads the protocol version and the supported features. The
// adapter sends every packet under sessionId() and accepts only packets of
// that session (or of session 0).
class RootFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit RootFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~RootFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Root; }

    QFuture<OpenSessionResult> openSession(quint32 connectionId, TD_Root_ClientType clientType);
    QFuture<std::true_type> closeSession();
    QFuture<std::true_type> keepAlive();
    QFuture<SupportedFeaturesPart> getSupportedFeatures(quint8 offset);
    // The raw BCD word (see versionFromBcd).
    QFuture<quint32> getTandemVersion();
    QFuture<ActiveSessionInfo> getActiveSessionInfo();
    QFuture<std::true_type> requestStateChange(TD_Root_SessionState state);
    QFuture<std::true_type> sendStateChangeDecision(TD_SessionId sessionId, TD_Root_Decision decision);

    // Every page of GetSupportedFeatures.
    QFuture<QList<FeatureInfo>> getAllSupportedFeatures();

    TD_SessionId sessionId() const;
    TD_Root_SessionState sessionState() const;
    TD_Root_SessionTimeout sessionTimeout() const;

    // A KeepAlive goes out on a tick only when nothing was written to the
    // device for longer than `interval`.
    void startPinger(std::chrono::milliseconds interval);
    void stopPinger();

Q_SIGNALS:
    void sessionStateChanged(TD_Root_SessionState state);
    void activeSessionChanged(Tandem::ActiveSessionInfo info);
    void stateChangeRequested(TD_SessionId sessionId, TD_Root_ClientType clientType, TD_Root_SessionState state,
                              TD_Root_SessionTimeout timeout);
    void stateChangeDecision(TD_SessionId sessionId, TD_Root_SessionState state, TD_Root_Decision decision);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;

private:
    void checkKeepAlive();

    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::OpenSessionResult)
Q_DECLARE_METATYPE(Tandem::ActiveSessionInfo)
Q_DECLARE_METATYPE(Tandem::FeatureInfo)
