#include "protocol/common/ProtocolTestBench.h"

#include "protocol/engine/RootFeature.h"
#include "protocol/engine/TandemAdapter.h"

#include <QScopeGuard>
#include <QtEndian>

namespace TandemTest {

ScriptedDevice::ScriptedDevice(quint16 frameSize, QObject *parent)
    : Tandem::Transport(parent)
    , m_frameSize(frameSize)
{
    m_core = TD_FrameCore_create(nullptr, 50, 0xFFFF, frameSize, frameSize, nullptr);
    m_area = QByteArray(50 * frameSize, '\0');
}

ScriptedDevice::~ScriptedDevice()
{
    TD_FrameCore_destroy(m_core);
}

Tandem::Transport::Status ScriptedDevice::writeFrame(const QByteArray &frame)
{
    if (m_writing.fetch_add(1) != 0)
        ++m_overlaps;
    const auto written = qScopeGuard([this] { --m_writing; });
    QList<Request> complete;
    Handler handler;
    {
        std::lock_guard lock(m_lock);
        ++m_writeAttempts;
        if (m_failAll)
            return Failed;
        if (m_failNext > 0) {
            --m_failNext;
            return Failed;
        }
        QByteArray copy = frame;
        TD_Buffer buffer { reinterpret_cast<uint8_t *>(copy.data()), uint16_t(copy.size()) };
        if (TD_FrameCore_processIncomingFrame(m_core, &buffer) != TD_ErrorCode_Success)
            return Ok;
        for (;;) {
            TD_Packet packet {};
            packet.parameters = reinterpret_cast<uint8_t *>(m_area.data());
            packet.parametersLength = uint16_t(m_area.size());
            TD_SessionId sessionId = 0;
            if (TD_FrameCore_getIncomingPacket(m_core, &sessionId, &packet) != TD_ErrorCode_Success)
                break;
            Request request;
            request.sessionId = sessionId;
            request.requestId = packet.requestId;
            request.featureId = packet.featureId;
            request.commandId = packet.commandId;
            request.params = QByteArray(reinterpret_cast<const char *>(packet.parameters), packet.parametersLength);
            request.writerThread = QThread::currentThread();
            m_requests.append(request);
            complete.append(request);
        }
        handler = m_handler;
    }
    if (handler) {
        for (const Request &request : complete)
            handler(*this, request);
    }
    return Ok;
}

void ScriptedDevice::setHandler(Handler handler)
{
    std::lock_guard lock(m_lock);
    m_handler = std::move(handler);
}

void ScriptedDevice::failNextWrites(int count)
{
    std::lock_guard lock(m_lock);
    m_failNext = count;
}

void ScriptedDevice::setWritesFail(bool fail)
{
    std::lock_guard lock(m_lock);
    m_failAll = fail;
}

void ScriptedDevice::reply(const Request &request, TD_Status status, const QByteArray &params)
{
    sendPacket(request.sessionId, request.requestId, request.featureId, request.commandId, status, params);
}

void ScriptedDevice::notify(TD_SessionId sessionId, TD_FeatureId featureId, TD_CommandId notificationId,
                            const QByteArray &params)
{
    sendPacket(sessionId, 0, featureId, notificationId, TD_Status_Success, params);
}

void ScriptedDevice::sendPacket(TD_SessionId sessionId, quint8 requestId, TD_FeatureId featureId,
                                TD_CommandId commandId, TD_Status status, const QByteArray &params)
{
    QList<QByteArray> frames;
    {
        std::lock_guard lock(m_lock);
        QByteArray copy = params;
        TD_Packet packet {};
        packet.status = status;
        packet.requestId = requestId;
        packet.featureId = featureId;
        packet.commandId = commandId;
        packet.parameters = reinterpret_cast<uint8_t *>(copy.data());
        packet.parametersLength = uint16_t(copy.size());
        if (TD_FrameCore_sendPacket(m_core, sessionId, &packet) != TD_ErrorCode_Success)
            return;
        QByteArray out(m_frameSize, '\0');
        for (;;) {
            TD_Buffer buffer { reinterpret_cast<uint8_t *>(out.data()), m_frameSize };
            if (TD_FrameCore_getOutgoingFrame(m_core, &buffer) != TD_ErrorCode_Success)
                break;
            frames.append(out.left(buffer.length));
        }
    }
    for (const QByteArray &frame : frames)
        sendFrame(frame);
}

void ScriptedDevice::sendFrame(const QByteArray &frame)
{
    QMetaObject::invokeMethod(
        this, [this, frame]() { Q_EMIT frameReceived(frame); }, Qt::QueuedConnection);
}

QByteArray ScriptedDevice::openSessionReply(const Request &request, TD_SessionId sessionId, quint8 state,
                                            quint8 timeout)
{
    QByteArray reply = request.params.left(4);
    reply.append(char(sessionId));
    reply.append(char(state));
    reply.append(char(timeout));
    return reply;
}

QList<Request> ScriptedDevice::requests() const
{
    std::lock_guard lock(m_lock);
    return m_requests;
}

qsizetype ScriptedDevice::requestCount() const
{
    std::lock_guard lock(m_lock);
    return m_requests.size();
}

Request ScriptedDevice::lastRequest() const
{
    std::lock_guard lock(m_lock);
    return m_requests.isEmpty() ? Request() : m_requests.last();
}

QList<Request> ScriptedDevice::requests(TD_FeatureId featureId, TD_CommandId commandId) const
{
    QList<Request> result;
    for (const Request &request : requests()) {
        if (request.is(featureId, commandId))
            result.append(request);
    }
    return result;
}

int ScriptedDevice::writeAttempts() const
{
    std::lock_guard lock(m_lock);
    return m_writeAttempts;
}

void ScriptedDevice::clearRequests()
{
    std::lock_guard lock(m_lock);
    m_requests.clear();
}

bool ScriptedDevice::waitForRequests(qsizetype count, int timeoutMs) const
{
    return waitUntil([this, count]() { return requestCount() >= count; }, timeoutMs);
}

ScriptedBench::ScriptedBench(Tandem::FacadeConfig::AdapterKind kind, quint16 defaultTimeoutMs, quint16 frameSize,
                             Tandem::RequestTimeouts timeouts, bool writesReturnAtOnce)
    : device(std::make_shared<ScriptedDevice>(frameSize))
{
    device->setWritesReturnAtOnce(writesReturnAtOnce);
    Tandem::FacadeConfig config;
    config.adapterKind = kind;
    config.defaultRequestTimeoutMs = defaultTimeoutMs;
    config.requestTimeouts = std::move(timeouts);
    facade = std::make_unique<Tandem::TandemFacade>(device, config);
}

ScriptedBench::~ScriptedBench() = default;

void ScriptedBench::settle()
{
    // Each round carries one more step of a chain of answer, next request
    // and answer; none of the checks needs more than two.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        Tandem::TandemAdapter *adapter = facade->lockedAdapter().get();
        if (adapter)
            QMetaObject::invokeMethod(adapter, [] {}, Qt::BlockingQueuedConnection);
    }
    QCoreApplication::processEvents();
}

QFuture<QByteArray> ScriptedBench::send(TD_FeatureId featureId, TD_CommandId commandId, const QByteArray &params)
{
    auto adapter = facade->lockedAdapter();
    return adapter->sendRequest(featureId, commandId, params);
}

bool ScriptedBench::transportOk() const
{
    auto adapter = facade->lockedAdapter();
    return adapter && adapter->isTransportOk();
}

bool ScriptedBench::openSession(TD_SessionId id)
{
    device->setHandler([id](ScriptedDevice &d, const Request &r) {
        if (r.is(TD_FeatureId_Root, TD_Root_Command_OpenSession))
            d.reply(r, TD_Status_Success, ScriptedDevice::openSessionReply(r, id));
    });
    auto opened = facade->rootFeature()->openSession(0x1235, TD_Root_ClientType_Dunmore);
    const bool ok = waitFor(opened) && failureText(opened).isEmpty();
    device->setHandler({});
    device->clearRequests();
    return ok && facade->rootFeature()->sessionId() == id;
}

ProbeFeature::ProbeFeature(Tandem::TandemFacade *facade, TD_FeatureId featureId)
    : Tandem::TandemFeature(facade)
    , m_featureId(featureId)
{
}

ProbeFeature::~ProbeFeature() = default;

QList<ProbeFeature::Notification> ProbeFeature::notifications() const
{
    std::lock_guard lock(m_lock);
    return m_notifications;
}

void ProbeFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    std::lock_guard lock(m_lock);
    m_notifications.append(Notification { notificationId, params });
}

} // namespace TandemTest
