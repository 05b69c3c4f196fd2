#pragma once

// The host stacks the feature tests run on, and what they check futures and
// signals with.
//
// EmulatedStack: TandemFacade over TandemEmulationTransport into the device
// emulator, session open, every request it sends recorded. ScriptedStack:
// TandemFacade over the scripted device of the engine tests, for what the
// emulator never sends (short, long or odd replies, any status, malformed
// notifications); its session is 5.
//
// Signals are recorded on the test thread (queued from the adapter's), so a
// recording also proves that the argument types cross threads.
//
// Link target: tavrin_test_protocol_common.

#include "common/LogCapture.h"
#include "protocol/common/ProtocolTestBench.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/emulation/TandemEmulationFacade.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/wire/Exceptions.h"

#include <QDebug>
#include <QMutex>
#include <QStringList>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>
#include <tuple>

namespace TandemTest {

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The debug form of a value, as the features log it.
template <typename T>
QString printed(const T &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

// The printed result, or the failure's message, of a finished future.
template <typename T>
QString outcome(QFuture<T> future)
{
    if (!waitFor(future))
        return QStringLiteral("pending");
    const QString failure = failureText(future);
    if (!failure.isEmpty())
        return failure;
    return printed(future.result());
}

// The outcome of a finished future: its failure text, or empty.
template <typename T>
QString finish(const QFuture<T> &future)
{
    if (!waitFor(future))
        return QStringLiteral("unfinished");
    return failureText(future);
}

// The status of an InvalidStatusException the future failed with.
template <typename T>
std::optional<TD_Status> failedStatus(QFuture<T> future)
{
    if (!waitFor(future))
        return std::nullopt;
    try {
        future.waitForFinished();
    } catch (const Tandem::InvalidStatusException &error) {
        return error.status();
    } catch (...) {
    }
    return std::nullopt;
}

template <typename T>
bool succeeds(QFuture<T> future)
{
    return waitFor(future) && failureText(future).isEmpty();
}

// The result of a future that must succeed; ends the test run when it does not.
template <typename T>
T resultOf(QFuture<T> future)
{
    if (!succeeds(future))
        qFatal("future did not succeed: %s", qPrintable(failureText(future)));
    return future.result();
}

// Every emission of one signal, copied on the test thread.
template <typename... Args>
class Recorder : public QObject
{
public:
    template <typename Sender, typename Signal>
    Recorder(Sender *sender, Signal signal)
    {
        connect(sender, signal, this, [this](Args... args) { calls.append(std::make_tuple(args...)); });
    }

    bool waitForCount(qsizetype count, int timeoutMs = 5000)
    {
        return waitUntil([&] { return calls.size() >= count; }, timeoutMs);
    }

    QList<std::tuple<Args...>> calls;
};

// The parameters of every request one facade sends, by command; recorded on
// the adapter's thread as the facade reports them.
class RequestLog
{
public:
    explicit RequestLog(Tandem::TandemFacade *facade);

    // Test thread: delivers what the adapter has already reported.
    QList<QByteArray> params(TD_FeatureId featureId, TD_CommandId commandId) const;
    // How many were sent so far.
    int count(TD_FeatureId featureId, TD_CommandId commandId) const;
    void clear();

private:
    struct Sent
    {
        TD_FeatureId featureId;
        TD_CommandId commandId;
        QByteArray params;
    };
    mutable QMutex m_mutex;
    QList<Sent> m_sent;
};

// An emulated device's whole stack, with the session open.
// The barrier of the "nothing else happened" checks over an emulated device:
// the device's frames delivered, a no-op run through the adapter's thread and
// this thread's queued calls and signals handled, a few times over.
void settle(Tandem::TandemEmulationTransport *transport, Tandem::TandemFacade &facade);

struct EmulatedStack
{
    explicit EmulatedStack(const EmulatedDeviceDescription &description = Tandem::EmulatedDevices::keyboard(),
                           const EmulatedHubConfig *hubConfig = nullptr,
                           const Tandem::TandemEmulationTransport::Options &options = {});

    // A second host on the same device: its session is open but not active.
    std::unique_ptr<Tandem::TandemFacade> secondClient() const;

    Tandem::TandemEmulationFacade *emulation() const { return transport->emulationFacade(); }
    TD_SessionId sessionId() const;
    // The barrier of the "nothing else happens" checks: the device's frames
    // delivered, a no-op run through the adapter's thread and this thread's
    // queued signals delivered, a few times over.
    void settle();
    // How many requests of one command the stack has sent, the session's
    // opening included.
    int sentCount(TD_FeatureId featureId, TD_CommandId commandId) const { return requests.count(featureId, commandId); }

    std::shared_ptr<Tandem::TandemEmulationTransport> transport;
    std::unique_ptr<Tandem::TandemFacade> facade;
    RequestLog requests;
    bool opened = false;
};

// An emulated keyboard's stack. A small answer buffer makes the device hand
// its lists out in several pages.
struct EmulatedBench : EmulatedStack
{
    explicit EmulatedBench(quint16 responseCapacity = 1024);

    TD_SessionId session = 0; // 0 when it did not open
};

// The scripted device: OpenSession gets session 5, every other request the
// next queued answer (none queued: no answer at all).
struct ScriptedStack : ScriptedBench
{
    static constexpr TD_SessionId Session = 5;

    explicit ScriptedStack(quint16 frameSize = 61);

    void answer(TD_Status status, const QByteArray &params = {});
    void answer(const QByteArray &params) { answer(TD_Status_Success, params); }

    void notify(TD_FeatureId featureId, TD_CommandId notificationId, const QByteArray &params)
    {
        device->notify(Session, featureId, notificationId, params);
    }

    // The parameters of the last request the device got.
    QByteArray lastParams() const { return device->lastRequest().params; }

    QMutex mutex;
    std::deque<std::pair<TD_Status, QByteArray>> answers;
    bool opened = false;
};

} // namespace TandemTest
