#pragma once

// A facade over the scripted device with an open session whose requests of
// some features are answered by rule, for the feature tests that need
// answers the emulator never gives.
//
// Link target: tavrin_test_protocol_common.

#include "protocol/common/FeatureStacks.h"

#include <functional>

namespace TandemTest {

struct Reply
{
    TD_Status status = TD_Status_Success;
    QByteArray params;
};

class FeatureBench : public ScriptedBench
{
public:
    static constexpr TD_SessionId Session = 1;

    // Sequential adapter; the per-command time-outs as given (none by default).
    explicit FeatureBench(TD_FeatureId featureId, quint16 defaultTimeoutMs = 1000,
                          Tandem::RequestTimeouts timeouts = {});
    explicit FeatureBench(QList<TD_FeatureId> featureIds, quint16 defaultTimeoutMs = 1000,
                          Tandem::RequestTimeouts timeouts = {});

    // Every request of the features is answered with what `rule` returns;
    // the n-th such request gets index n. Other requests get no answer.
    void answer(std::function<Reply(const Request &request, int index)> rule);
    void answerAll(const QByteArray &params = {}, TD_Status status = TD_Status_Success);
    // The replies in turn; requests beyond them get an empty success.
    void answerInTurn(const QList<QByteArray> &replies);

    // A notification of the first feature, or of any.
    void notify(TD_CommandId notificationId, const QByteArray &params);
    void notify(TD_FeatureId featureId, TD_CommandId notificationId, const QByteArray &params);

    // The requests of the features, in sending order.
    QList<Request> requests() const;
    Request last() const;
    QList<QByteArray> sentParams() const;

    bool opened = false;

private:
    bool answers(TD_FeatureId featureId) const { return m_featureIds.contains(featureId); }

    QList<TD_FeatureId> m_featureIds;
};

} // namespace TandemTest
