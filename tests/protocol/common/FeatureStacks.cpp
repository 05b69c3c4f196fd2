#include "protocol/common/FeatureBench.h"
#include "protocol/common/FeatureStacks.h"

#include "protocol/engine/RootFeature.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/wire/CommandIds.h"

#include <QCoreApplication>

namespace TandemTest {

RequestLog::RequestLog(Tandem::TandemFacade *facade)
{
    QObject::connect(facade, &Tandem::TandemFacade::requestSended, facade,
                     [this](TD_FeatureId featureId, TD_CommandId commandId, const QByteArray &params) {
                         QMutexLocker locker(&m_mutex);
                         m_sent.append({featureId, commandId, params});
                     },
                     Qt::DirectConnection);
}

QList<QByteArray> RequestLog::params(TD_FeatureId featureId, TD_CommandId commandId) const
{
    QCoreApplication::processEvents();
    QMutexLocker locker(&m_mutex);
    QList<QByteArray> result;
    for (const Sent &sent : m_sent) {
        if (sent.featureId == featureId && sent.commandId == commandId)
            result.append(sent.params);
    }
    return result;
}

int RequestLog::count(TD_FeatureId featureId, TD_CommandId commandId) const
{
    QMutexLocker locker(&m_mutex);
    int n = 0;
    for (const Sent &sent : m_sent)
        n += sent.featureId == featureId && sent.commandId == commandId ? 1 : 0;
    return n;
}

void RequestLog::clear()
{
    QMutexLocker locker(&m_mutex);
    m_sent.clear();
}

EmulatedStack::EmulatedStack(const EmulatedDeviceDescription &description, const EmulatedHubConfig *hubConfig,
                             const Tandem::TandemEmulationTransport::Options &options)
    : transport(std::make_shared<Tandem::TandemEmulationTransport>(description, hubConfig, options))
    , facade(std::make_unique<Tandem::TandemFacade>(transport))
    , requests(facade.get())
{
    opened = succeeds(facade->rootFeature()->openSession(0x0C0FFEE1, TD_Root_ClientType_Dunmore));
}

std::unique_ptr<Tandem::TandemFacade> EmulatedStack::secondClient() const
{
    auto second = std::make_unique<Tandem::TandemFacade>(transport);
    if (!succeeds(second->rootFeature()->openSession(0x0C0FFEE2, TD_Root_ClientType_Dunmore)))
        return nullptr;
    return second;
}

void settle(Tandem::TandemEmulationTransport *transport, Tandem::TandemFacade &facade)
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        if (transport)
            transport->waitForDelivery();
        if (Tandem::TandemAdapter *adapter = facade.lockedAdapter().get())
            QMetaObject::invokeMethod(adapter, [] {}, Qt::BlockingQueuedConnection);
    }
    QCoreApplication::processEvents();
}

void EmulatedStack::settle()
{
    TandemTest::settle(transport.get(), *facade);
}

TD_SessionId EmulatedStack::sessionId() const
{
    return facade->rootFeature()->sessionId();
}

namespace {

Tandem::TandemEmulationTransport::Options withResponseCapacity(quint16 responseCapacity)
{
    Tandem::TandemEmulationTransport::Options options;
    options.responseCapacity = responseCapacity;
    return options;
}

} // namespace

EmulatedBench::EmulatedBench(quint16 responseCapacity)
    : EmulatedStack(Tandem::EmulatedDevices::keyboard(), nullptr, withResponseCapacity(responseCapacity))
    , session(opened ? sessionId() : TD_SessionId(0))
{
}

ScriptedStack::ScriptedStack(quint16 frameSize)
    : ScriptedBench(Tandem::FacadeConfig::Sequential, Tandem::FacadeConfig().defaultRequestTimeoutMs, frameSize,
                    Tandem::defaultRequestTimeouts())
{
    device->setHandler([this](ScriptedDevice &scripted, const Request &request) {
        if (request.is(TD_FeatureId_Root, TD_Root_Command_OpenSession)) {
            scripted.reply(request, TD_Status_Success, ScriptedDevice::openSessionReply(request, Session));
            return;
        }
        std::optional<std::pair<TD_Status, QByteArray>> answer;
        {
            QMutexLocker locker(&mutex);
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
        }
        if (answer)
            scripted.reply(request, answer->first, answer->second);
    });
    opened = succeeds(facade->rootFeature()->openSession(1, TD_Root_ClientType_Dunmore));
}

void ScriptedStack::answer(TD_Status status, const QByteArray &params)
{
    QMutexLocker locker(&mutex);
    answers.emplace_back(status, params);
}

FeatureBench::FeatureBench(TD_FeatureId featureId, quint16 defaultTimeoutMs, Tandem::RequestTimeouts timeouts)
    : FeatureBench(QList<TD_FeatureId> {featureId}, defaultTimeoutMs, std::move(timeouts))
{
}

FeatureBench::FeatureBench(QList<TD_FeatureId> featureIds, quint16 defaultTimeoutMs,
                           Tandem::RequestTimeouts timeouts)
    : ScriptedBench(Tandem::FacadeConfig::Sequential, defaultTimeoutMs, 61, std::move(timeouts))
    , m_featureIds(std::move(featureIds))
{
    opened = openSession(Session);
}

void FeatureBench::answer(std::function<Reply(const Request &request, int index)> rule)
{
    auto counter = std::make_shared<int>(0);
    const QList<TD_FeatureId> featureIds = m_featureIds;
    device->setHandler([rule, counter, featureIds](ScriptedDevice &d, const Request &r) {
        if (!featureIds.contains(r.featureId))
            return;
        const Reply reply = rule(r, (*counter)++);
        d.reply(r, reply.status, reply.params);
    });
}

void FeatureBench::answerAll(const QByteArray &params, TD_Status status)
{
    answer([params, status](const Request &, int) { return Reply {status, params}; });
}

void FeatureBench::answerInTurn(const QList<QByteArray> &replies)
{
    answer([replies](const Request &, int index) { return Reply {TD_Status_Success, replies.value(index)}; });
}

void FeatureBench::notify(TD_CommandId notificationId, const QByteArray &params)
{
    notify(m_featureIds.first(), notificationId, params);
}

void FeatureBench::notify(TD_FeatureId featureId, TD_CommandId notificationId, const QByteArray &params)
{
    device->notify(Session, featureId, notificationId, params);
}

QList<Request> FeatureBench::requests() const
{
    QList<Request> result;
    for (const Request &request : device->requests()) {
        if (answers(request.featureId))
            result.append(request);
    }
    return result;
}

Request FeatureBench::last() const
{
    const QList<Request> all = requests();
    return all.value(all.size() - 1);
}

QList<QByteArray> FeatureBench::sentParams() const
{
    QList<QByteArray> result;
    for (const Request &request : requests())
        result.append(request.params);
    return result;
}

} // namespace TandemTest
