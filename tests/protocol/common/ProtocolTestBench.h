#pragma once

// Test helpers for the Tandem host stack.
//
// ScriptedDevice is a transport whose far end is the test: it reassembles
// the host's frames with a frame core of its own, records every request and
// lets the test answer as it likes (any status, request id, session id or
// parameters), send notifications, fail writes or stay silent. Answers reach
// the host as frameReceived through the test thread's event loop, so a test
// spins it (waitFor, QTRY_*, QSignalSpy::wait).
//
//     auto device = std::make_shared<TandemTest::ScriptedDevice>();
//     Tandem::TandemFacade facade(device);
//     device->setHandler([](TandemTest::ScriptedDevice &d, const TandemTest::Request &r) {
//         d.reply(r, TD_Status_Busy);
//     });
//
// Link target: tavrin_test_protocol_bench.

#include "common/TestWait.h"
#include "protocol/engine/TandemFeature.h"
#include "protocol/engine/FacadeConfig.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/transport/Transport.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/FrameCore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QException>
#include <QFuture>
#include <QList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace TandemTest {

// Spins the event loop until `future` is finished or `timeoutMs` passed.
template <typename T>
bool waitFor(const QFuture<T> &future, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!future.isFinished() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    // The future can finish on the adapter's thread before this thread has
    // seen the signals queued ahead of it (requestSended, notifications):
    // deliver those, so counts taken right after a wait are complete.
    QCoreApplication::sendPostedEvents();
    return future.isFinished();
}

using TestSupport::spin;
using TestSupport::waitUntil;

// The message of the exception the finished `future` holds; empty when it
// holds none ("canceled" when it was canceled without one).
template <typename T>
QString failureText(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (const std::exception &error) {
        return QString::fromLatin1(error.what());
    }
    return future.isCanceled() ? QStringLiteral("canceled") : QString();
}

struct Request
{
    TD_SessionId sessionId = 0;
    quint8 requestId = 0;
    TD_FeatureId featureId = TD_FeatureId(0);
    TD_CommandId commandId = 0;
    QByteArray params;
    QThread *writerThread = nullptr; // the thread that wrote its last frame

    bool is(TD_FeatureId feature, TD_CommandId command) const
    {
        return featureId == feature && commandId == command;
    }
};

class ScriptedDevice : public Tandem::Transport
{
    Q_OBJECT

public:
    // Called on the writing (adapter's) thread for every complete request.
    using Handler = std::function<void(ScriptedDevice &device, const Request &request)>;

    explicit ScriptedDevice(quint16 frameSize = 61, QObject *parent = nullptr);
    ~ScriptedDevice() override;

    quint16 outgoingFrameSize() const override { return m_frameSize; }
    quint16 incomingFrameSize() const override { return m_frameSize; }
    Status writeFrame(const QByteArray &frame) override;
    // False unless set before the facade is made: the adapter reads it once.
    bool writeFrameReturnsAtOnce() const override { return m_writesReturnAtOnce; }
    void setWritesReturnAtOnce(bool atOnce) { m_writesReturnAtOnce = atOnce; }

    void setHandler(Handler handler);
    // The next `count` writes fail (their frames are lost).
    void failNextWrites(int count);
    // Every write fails from now on (true) or succeeds again (false).
    void setWritesFail(bool fail);

    // Any thread. The answer echoes the request's ids and session.
    void reply(const Request &request, TD_Status status = TD_Status_Success, const QByteArray &params = {});
    // A packet exactly as given.
    void sendPacket(TD_SessionId sessionId, quint8 requestId, TD_FeatureId featureId, TD_CommandId commandId,
                    TD_Status status, const QByteArray &params);
    void notify(TD_SessionId sessionId, TD_FeatureId featureId, TD_CommandId notificationId,
                const QByteArray &params = {});
    // One raw frame.
    void sendFrame(const QByteArray &frame);

    // An answer to OpenSession: the echoed connection id, then session id,
    // state and timeout.
    static QByteArray openSessionReply(const Request &request, TD_SessionId sessionId, quint8 state = 1,
                                       quint8 timeout = 0);

    QList<Request> requests() const;
    qsizetype requestCount() const;
    Request lastRequest() const;
    // Requests of one command.
    QList<Request> requests(TD_FeatureId featureId, TD_CommandId commandId) const;
    int writeAttempts() const;
    // Writes that began while another was still running.
    int overlappingWrites() const { return m_overlaps; }
    void clearRequests();

    bool waitForRequests(qsizetype count, int timeoutMs = 5000) const;

private:
    quint16 m_frameSize;
    mutable std::mutex m_lock;
    TD_FrameCore *m_core = nullptr;
    QByteArray m_area;
    Handler m_handler;
    QList<Request> m_requests;
    int m_failNext = 0;
    bool m_failAll = false;
    int m_writeAttempts = 0;
    std::atomic_bool m_writesReturnAtOnce = false;
    std::atomic_int m_writing = 0;
    std::atomic_int m_overlaps = 0;
};

// A facade over a scripted device; adapter kind, default time-out and frame
// size as given, the per-command table empty unless given.
struct ScriptedBench
{
    explicit ScriptedBench(Tandem::FacadeConfig::AdapterKind kind = Tandem::FacadeConfig::Sequential,
                           quint16 defaultTimeoutMs = 1000, quint16 frameSize = 61,
                           Tandem::RequestTimeouts timeouts = {}, bool writesReturnAtOnce = false);
    ~ScriptedBench();

    // Straight to the adapter, for any feature and command.
    QFuture<QByteArray> send(TD_FeatureId featureId, TD_CommandId commandId, const QByteArray &params = {});
    bool transportOk() const;
    // Opens session `id` through the root feature (the device answers it),
    // then clears the recorded requests and the handler.
    bool openSession(TD_SessionId id);
    // The barrier of the "nothing else happens" checks: delivers the device's
    // frames and runs a no-op through the adapter's thread, a few times
    // over, so that whatever the stack would still do in reply to what
    // happened so far has happened when it returns.
    void settle();

    std::shared_ptr<ScriptedDevice> device;
    std::unique_ptr<Tandem::TandemFacade> facade;
};

// A feature of any id that records its notifications (adapter's thread).
class ProbeFeature : public Tandem::TandemFeature
{
    Q_OBJECT

public:
    struct Notification
    {
        TD_CommandId id;
        QByteArray params;
    };

    ProbeFeature(Tandem::TandemFacade *facade, TD_FeatureId featureId);
    ~ProbeFeature() override;

    TD_FeatureId featureId() const override { return m_featureId; }
    QList<Notification> notifications() const;

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;

private:
    TD_FeatureId m_featureId;
    mutable std::mutex m_lock;
    QList<Notification> m_notifications;
};

} // namespace TandemTest
