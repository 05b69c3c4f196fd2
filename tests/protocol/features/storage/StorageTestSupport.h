#pragma once

// Shared by the DFU, storage and key-value storage feature tests: a facade
// over a scripted device with an open session that answers one feature's
// requests by rule, and a capture of the features' log lines.

#include "protocol/engine/ProtocolTestBench.h"
#include "protocol/facade/TandemFacade.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <mutex>

namespace StorageTest {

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

class FeatureBench : public TandemTest::ScriptedBench
{
public:
    static constexpr TD_SessionId Session = 1;

    explicit FeatureBench(TD_FeatureId featureId, quint16 defaultTimeoutMs = 1000,
                          Tandem::RequestTimeouts timeouts = {})
        : TandemTest::ScriptedBench(Tandem::FacadeConfig::Sequential, defaultTimeoutMs, 61, std::move(timeouts))
        , m_featureId(featureId)
    {
        opened = openSession(Session);
    }

    // Every request of the feature is answered with what `rule` returns; the
    // n-th such request gets index n.
    void answer(std::function<Reply(const Request &request, int index)> rule)
    {
        auto counter = std::make_shared<int>(0);
        const TD_FeatureId featureId = m_featureId;
        device->setHandler([rule, counter, featureId](ScriptedDevice &d, const Request &r) {
            if (r.featureId != featureId)
                return;
            const Reply reply = rule(r, (*counter)++);
            d.reply(r, reply.status, reply.params);
        });
    }
    void answerAll(const QByteArray &params = {}, TD_Status status = TD_Status_Success)
    {
        answer([params, status](const Request &, int) { return Reply {status, params}; });
    }
    // The replies in turn; requests beyond them get an empty success.
    void answerInTurn(const QList<QByteArray> &replies)
    {
        answer([replies](const Request &, int index) { return Reply {TD_Status_Success, replies.value(index)}; });
    }

    void notify(TD_CommandId notificationId, const QByteArray &params)
    {
        device->notify(Session, m_featureId, notificationId, params);
    }

    QList<Request> requests() const
    {
        QList<Request> result;
        for (const Request &request : device->requests()) {
            if (request.featureId == m_featureId)
                result.append(request);
        }
        return result;
    }
    QList<QByteArray> sentParams() const
    {
        QList<QByteArray> result;
        for (const Request &request : requests())
            result.append(request.params);
        return result;
    }

    bool opened = false;

private:
    TD_FeatureId m_featureId;
};

// The outcome of a finished future: its failure text, or empty.
template <typename T>
QString finish(const QFuture<T> &future)
{
    if (!TandemTest::waitFor(future))
        return QStringLiteral("unfinished");
    return TandemTest::failureText(future);
}

// Log lines ("category: message") of one category, debug lines included,
// from any thread.
class LogCapture
{
public:
    explicit LogCapture(const QString &category)
        : m_category(category)
    {
        std::lock_guard lock(mutex());
        instance() = this;
        QLoggingCategory::setFilterRules(category + QStringLiteral(".debug=true"));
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
        std::lock_guard lock(mutex());
        if (instance() && category == instance()->m_category)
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

    QString m_category;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace StorageTest
