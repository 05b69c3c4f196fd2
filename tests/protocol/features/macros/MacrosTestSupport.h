#pragma once

// Shared by the bindings and macros feature tests: a facade over a scripted
// device with an open session, answers by rule, and a capture of the
// features' log lines.

#include "protocol/engine/ProtocolTestBench.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/features/MacrosFeature.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <mutex>

namespace MacrosTest {

using TandemTest::Request;
using TandemTest::ScriptedDevice;

// "05 80" -> the two bytes 05 80.
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

struct Reply
{
    TD_Status status = TD_Status_Success;
    QByteArray params;
};

class ScriptedBench
{
public:
    static constexpr TD_SessionId Session = 1;

    ScriptedBench()
        : device(std::make_shared<ScriptedDevice>())
        , facade(std::make_unique<Tandem::TandemFacade>(device))
    {
        device->setHandler([](ScriptedDevice &d, const Request &r) {
            if (r.is(TD_FeatureId_Root, 1))
                d.reply(r, TD_Status_Success, ScriptedDevice::openSessionReply(r, Session));
        });
        auto opened = facade->rootFeature()->openSession(0x4242, TD_Root_ClientType_Dunmore);
        QVERIFY(TandemTest::waitFor(opened));
        QCOMPARE(facade->rootFeature()->sessionId(), Session);
        device->clearRequests();
    }

    // Every bindings or macros request is answered with what `rule` returns
    // for it; the n-th such request gets index n.
    void answer(std::function<Reply(const Request &request, int index)> rule)
    {
        auto counter = std::make_shared<int>(0);
        device->setHandler([rule, counter](ScriptedDevice &d, const Request &r) {
            if (r.featureId != TD_FeatureId_Bindings && r.featureId != TD_FeatureId_Macros)
                return;
            const Reply reply = rule(r, (*counter)++);
            d.reply(r, reply.status, reply.params);
        });
    }
    void answerAll(const QByteArray &params, TD_Status status = TD_Status_Success)
    {
        answer([params, status](const Request &, int) { return Reply{status, params}; });
    }
    // The pages in turn; requests beyond them get an empty success.
    void answerPages(const QList<QByteArray> &pages)
    {
        answer([pages](const Request &, int index) { return Reply{TD_Status_Success, pages.value(index)}; });
    }

    void notify(TD_FeatureId featureId, TD_CommandId notificationId, const QByteArray &params)
    {
        device->notify(Session, featureId, notificationId, params);
    }

    QList<Request> requests() const
    {
        QList<Request> result;
        for (const Request &request : device->requests()) {
            if (request.featureId == TD_FeatureId_Bindings || request.featureId == TD_FeatureId_Macros)
                result.append(request);
        }
        return result;
    }
    Request last() const { return requests().value(requests().size() - 1); }

    Tandem::BindingsFeature *bindings() const { return facade->bindingsFeature(); }
    Tandem::MacrosFeature *macros() const { return facade->macrosFeature(); }

    std::shared_ptr<ScriptedDevice> device;
    std::unique_ptr<Tandem::TandemFacade> facade;
};

// The outcome of a finished future: its failure text, or empty.
template <typename T>
QString finish(const QFuture<T> &future)
{
    if (!TandemTest::waitFor(future))
        return QStringLiteral("unfinished");
    return TandemTest::failureText(future);
}

// Log lines ("category: message") of the bindings and macros categories,
// with their debug lines switched on, from any thread.
class LogCapture
{
public:
    LogCapture()
    {
        std::lock_guard lock(mutex());
        instance() = this;
        QLoggingCategory::setFilterRules(QStringLiteral("tandem.bindings.debug=true\ntandem.macros.debug=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        std::lock_guard lock(mutex());
        instance() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(mutex());
        return m_lines;
    }
    void clear()
    {
        std::lock_guard lock(mutex());
        m_lines.clear();
    }
    bool waitFor(const QString &line, int timeoutMs = 3000) const
    {
        return TandemTest::waitUntil([&] { return lines().contains(line); }, timeoutMs);
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        const QString category = QString::fromLatin1(context.category ? context.category : "");
        if (category != QLatin1String("tandem.bindings") && category != QLatin1String("tandem.macros"))
            return;
        std::lock_guard lock(mutex());
        if (instance())
            instance()->m_lines.append(category + QStringLiteral(": ") + message);
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static LogCapture *&instance()
    {
        static LogCapture *current = nullptr;
        return current;
    }

    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace MacrosTest
